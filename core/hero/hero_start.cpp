// The hero of a new game: init_hero fills the hero record for level 1 and
// hands out the role's kit, the race's knowledge and the mode extras;
// ini_inv turns one starting list into inventory objects, worn and readied.
#include "core/hero/hero_start.h"

#include <initializer_list>

#include "core/combat/weapon_skills.h"
#include "core/display/rank_titles.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/capacity.h"
#include "core/hero/experience.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/start_kits.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/config_reader.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

// Zeroed by clear_hero_record and then set from current_time in start_at_level_one.
std::int64_t hero_birthday = 0;

namespace {

constexpr const char* trace_tag = "core/hero/hero_start.cpp";

// Kinds no random starting object may be, whatever the role and race.
constexpr int never_random[] = {
    KIND_WAND_WISHING, KIND_RING_LEVITATION, KIND_RING_HUNGER, KIND_RING_AGGRAVATE,
    KIND_POT_HALLUCINATION, KIND_POT_ACID, KIND_AMNESIA_SCROLL, KIND_FIRE_SCROLL, KIND_BLANK_SCROLL,
    KIND_SPE_BLANK, KIND_WAND_NOTHING,
};

// A role's filters could turn down every kind of a class; after this many
// draws the class's fixed kind is taken instead.
constexpr int max_random_draws = 1000;

// The fall-back kind of each class a random entry may name.
int fallback_kind(int object_class)
{
    switch (object_class) {
    case CLASS_FOOD: return 268;        // 食料
    case CLASS_POTION: return 282;      // 回復の薬
    case CLASS_SCROLL: return 311;      // 識別の巻物
    case CLASS_SPELLBOOK: return 348;   // 回復の魔法書
    case CLASS_WAND: return 383;        // 灯りの杖
    case CLASS_RING: return 158;        // 忍びの指輪
    // A class without a case of its own takes its entry in class_first_kind, so object_class must
    // be a valid index there.
    default: return class_first_kind[object_class];
    }
}

// Kinds a random pick must not produce: the polymorph kinds once one of
// them came up, and the last random ring or spellbook.
int no_create[4];

bool in_no_create(int kind)
{
    // Zero marks an empty slot, so kind 0 never counts as forbidden.
    for (int k : no_create)
        if (k != 0 && k == kind)
            return true;
    return false;
}

void note_random_pick(int kind, int object_class)
{
    // Slots 0 to 2 hold polymorph kinds and slot 3 the last ring or spellbook. The memory lasts
    // across lists until reset_no_create_memory, so a pick in the role's kit also limits a later
    // extra.
    if (kind == KIND_RING_POLYMORPH || kind == KIND_POT_POLYMORPH || kind == KIND_WAND_POLYMORPH) {
        no_create[0] = KIND_RING_POLYMORPH_CONTROL;
    } else if (kind == KIND_RING_POLYMORPH_CONTROL) {
        // Once the control ring has come up, the ring, spellbook and potion of polymorph are all
        // barred, which needs three slots; the other way round only the control ring is barred.
        no_create[0] = KIND_RING_POLYMORPH;
        no_create[1] = KIND_SPE_POLYMORPH;
        no_create[2] = KIND_POT_POLYMORPH;
    }
    // Two random rings in a row, or two random spellbooks, therefore differ. The slot is shared,
    // so a spellbook drawn after a ring replaces the ring in it.
    if (object_class == CLASS_RING || object_class == CLASS_SPELLBOOK)
        no_create[3] = kind;
}

// Only random draws come through here; an entry that names its kind is made without this test.
bool random_kind_refused(int kind)
{
    for (int k : never_random)
        if (k == kind)
            return true;
    if (in_no_create(kind))
        return true;
    // These three refusals depend on the current race and role, which must be chosen before any
    // kit is handed out.
    if (kind == KIND_RING_POISON_RESISTANCE && current_race.male_species == PM_ORC)
        return true;
    if (kind == KIND_ENCHANT_WEAPON && hero_role_is(PM_MONK))
        return true;
    if (kind == KIND_SPE_FORCE_BOLT && hero_role_is(PM_WIZARD))
        return true;
    const object_kind& k = object_kinds[kind];
    // A spellbook must pass two more tests: bonus2 of at most 3, and a school found in the current
    // role's skill table.
    return k.kind_class == CLASS_SPELLBOOK && (k.bonus2 > 3 || spell_school_excluded(kind));
}

obj* make_random_start_object(int object_class)
{
    obj* o = nullptr;
    for (int draw = 0; draw < max_random_draws; ++draw) {
        // An acceptable object ends the loop, and so does a null, which leads to the fall-back
        // just as running out of draws does.
        o = make_random_obj(object_class, false);
        if (!o || !random_kind_refused(o->otyp))
            break;
        // A refused object is freed and the pointer cleared, so that after the last draw o does
        // not point at a freed object.
        dealloc_obj(o);
        o = nullptr;
    }
    if (!o)
        o = mksobj(fallback_kind(object_class), true, false);
    if (!o)
        return nullptr;
    // A charged item made with an enchantment of zero or less gets a new roll, so a random ring
    // does not start out harmful or useless.
    if (kind_has(object_kinds[o->otyp], kb_has_charges) && o->enchant < 1)
        o->enchant = static_cast<std::int8_t>(rn_exp_level(3));
    // The pick is noted before any race substitution, so the memory holds the kind drawn and not
    // the kind handed out.
    note_random_pick(o->otyp, object_class);
    return o;
}

bool is_container_or_statue(int kind)
{
    return (kind >= 189 && kind <= 195) || kind == KIND_STATUE;
}

void set_start_knowledge(obj* o)
{
    const object_kind& k = object_kinds[o->otyp];
    // ini_inv tests this bit later when it decides whether to enter the kind as discovered, so
    // this must run before that.
    if (kind_has(k, kb_shows_stats))
        obj_set(o, os_stats_known, true);
    obj_set(o, os_proof_known | os_buc_known | os_appearance_seen, true);
    if (is_container_or_statue(o->otyp)) {
        // A container or statue uses os_trapped for a trap, so the bit is cleared here whatever
        // the alignment.
        obj_set(o, os_contents_known | os_lock_known, true);
        obj_set(o, os_trapped, false);
    }
    // mksobj may have made the object cursed; a starting kit drops the curse, and ini_inv may then
    // set the blessing.
    obj_set(o, os_cursed, false);
    // An alignment of -1 keeps whatever poison the object was made with. This reads
    // hero.align_type, so start_at_level_one has to run before any list is handed out.
    if (hero.align_type != -1)
        obj_set(o, os_trapped, false);       // the poison of a missile
}

bool is_two_handed(const obj* o)
{
    return kind_has(object_kinds[o->otyp], kb_bulky);
}

// The slot of each armour category but the shield.
struct armor_slot {
    int category;
    std::uint32_t mask;
};
constexpr armor_slot armor_slots[] = {
    {ARM_HELM, mask_helmet}, {ARM_GLOVES, mask_gloves}, {ARM_SHIRT, mask_shirt},
    {ARM_CLOAK, mask_cloak}, {ARM_BOOTS, mask_boots}, {ARM_SUIT, mask_armor},
};

// Worn in its slot when that is free; a shield only beside a one-handed
// weapon.
void wear_start_armor(obj* o)
{
    // For armour the skill field holds the armour category.
    const int category = object_kinds[o->otyp].skill;
    if (category == ARM_SHIELD) {
        // Entry order matters: a two-handed weapon wielded earlier keeps the shield in the pack,
        // and a shield worn earlier keeps such a weapon from being wielded.
        if (!worn_shield && !(wielded_weapon && is_two_handed(wielded_weapon))) {
            Setworn(o, mask_shield);
            hero.two_weapon = 0;
        }
        return;
    }
    // A piece whose slot is already filled is left in the pack unworn.
    for (const armor_slot& s : armor_slots)
        if (s.category == category && !worn_item_for_mask(s.mask))
            Setworn(o, s.mask);
}

void ready_start_weapon(obj* o)
{
    const int skill = object_kinds[o->otyp].skill;
    // A tool counts as a weapon only when its kind has a skill.
    const bool weapon_tool = o->oclass == CLASS_TOOL && skill != 0;
    const bool weapon_like = o->oclass == CLASS_WEAPON || weapon_tool;
    // A tin opener, flint or rock can be readied although it is not weapon-like; anything else
    // stops here.
    if (!weapon_like && o->otyp != KIND_TIN_OPENER && o->otyp != KIND_FLINT && o->otyp != KIND_ROCK)
        return;
    // Ammunition and missiles are told apart by negative skill numbers: -23 to -21 is ammunition,
    // -26 to -24 is a missile.
    const bool ammo = (o->oclass == CLASS_WEAPON || o->oclass == CLASS_GEM) && skill >= -23 && skill <= -21;
    const bool missile = weapon_like && skill >= -26 && skill <= -24;
    if (ammo || missile) {
        // With the quiver taken, a further stack of missiles stays in the pack; it is not offered
        // to the wield or swap slot.
        if (!quivered)
            set_quiver_slot(o);
    } else if (!wielded_weapon && (!worn_shield || !weapon_like || !is_two_handed(o))) {
        // The first suitable object is wielded and the next goes to the swap slot; a two-handed
        // weapon blocked by a worn shield also drops through to the swap slot.
        set_wield_slot(o);
    } else if (!swap_weapon) {
        set_swap_slot(o);
    }
}

// One object of an entry, made, substituted and checked; null when it is
// not to be given.
obj* make_start_object(const start_item& entry)
{
    // Kind 0 in an entry asks for a random object of the entry's class.
    obj* o = entry.kind != 0 ? mksobj(entry.kind, true, false) : make_random_start_object(entry.oclass);
    if (!o)
        return nullptr;
    if (current_race.male_species != PM_HUMAN) {
        const int used = race_substitute(current_race.male_species, o->otyp);
        if (used != o->otyp) {
            debug_trace(trace_tag, "ini_inv: substituting %s for %s%s", kind_name_known(used),
                        entry.kind == 0 ? "random " : "", kind_name_known(o->otyp));
            // Only the kind changes; class, quantity and enchantment stay as made. The substitute
            // must thus be of the same class, and the weight is put right when ini_inv recomputes
            // it.
            o->otyp = static_cast<std::int16_t>(used);
        }
    }
    // Armour for a nudist is freed, not handed over, and the null makes ini_inv drop the rest of
    // that entry.
    if (hero.nudist && o->oclass == CLASS_ARMOR) {
        dealloc_obj(o);
        return nullptr;
    }
    return o;
}

// The list is copied so that a role step can change counts and kinds
// without touching the constant rows.
struct kit {
    start_item items[max_start_items];
};

kit copy_kit(const start_item* list)
{
    kit k{};
    for (int i = 0; i < max_start_items; ++i) {
        // The end marker is copied too, so ini_inv can walk the copy just like the constant list.
        k.items[i] = list[i];
        if (list[i].oclass == 0)
            return k;
    }
    impossible("copy_kit: list without end");
    // The last entry is overwritten with an end marker so that walking the copy still stops inside
    // the array.
    k.items[max_start_items - 1] = start_item{};
    return k;
}

// The nth entry (0 first) of the kind.
start_item* kit_entry(kit& k, int kind, int nth = 0)
{
    for (start_item& e : k.items) {
        if (e.oclass == 0)
            break;
        // The count goes down only on a matching kind: with nth 1 the first match lowers it to 0
        // and the second is returned.
        if (e.kind == kind && nth-- == 0)
            return &e;
    }
    return nullptr;
}

void set_count(kit& k, int kind, int count, int nth = 0)
{
    // A kind missing from the list is passed over silently. The count is stored in eight bits, so
    // it must not exceed 255.
    if (start_item* e = kit_entry(k, kind, nth))
        e->count = static_cast<std::uint8_t>(count);
}

void give_extra(int extra)
{
    ini_inv(extra_start_list(extra));
}

// One chance of 1 in one_in for an extra list.
struct extra_chance {
    int one_in;
    int extra;
};

// Draws the chances in turn and gives the extra of the first that comes up.
void give_first_extra(std::initializer_list<extra_chance> chain)
{
    // Later chances depend on earlier misses. In a chain of 10, 4, 10 the first comes up 10% of
    // the time, the second 9/10 x 1/4 = 22.5% and the third 9/10 x 3/4 x 1/10 = 6.75%.
    for (const extra_chance& c : chain)
        if (rn2(c.one_in) == 0) {
            give_extra(c.extra);
            return;
        }
}

// The kinds of a race's own make.
constexpr int dwarf_known[] = {13, 32, 50, 73, 105, 120, 134};
constexpr int orc_known[] = {31, 3, 67, 12, 19, 108, 112, 72, 132, 131, 119};
constexpr int elf_known[] = {30, 2, 66, 11, 18, 36, 106, 71, 130, 146, 118};

// The length is taken from the array, so a race's list can grow without a count to maintain.
template <std::size_t n>
void know_kinds(const int (&kinds)[n])
{
    for (int kind : kinds)
        know_object_kind(kind);
}

void know_weapons_and_armor()
{
    know_class_kinds(CLASS_WEAPON);
    know_class_kinds(CLASS_ARMOR);
}

// The record zeroed but for what the options set before it.
void clear_hero_record()
{
    // These three values are saved before the record is wiped and put back afterwards; another
    // option stored in the record would need the same treatment.
    const std::uint8_t born_blind = hero.born_blind;
    const std::uint8_t nudist = hero.nudist;
    const std::int32_t bones_loaded = hero.bones_loaded;
    game_flags.female = game_flags.initial_gender == 1;
    game_flags.beginner = true;
    hero = hero_record{};
    hero.ustuck = nullptr;
    hero_birthday = 0;
    game_context.real_time = real_time_state{};
    hero.born_blind = born_blind;
    hero.nudist = nudist;
    hero.bones_loaded = bones_loaded;
}

void start_at_level_one()
{
    // The hero starts on level 1 of dungeon 0, with the scheduled level equal to the current one
    // so that no move is pending.
    hero.cur_level = {0, 1};
    hero.prev_level = {0, 0};
    hero.sched_level = hero.cur_level;
    hero.moved = 0;
    hero.deaths = 0;
    hero.rise_as = -1;

    // A role with no female species of its own, marked by -1, uses the male one for either sex.
    const bool female_form = game_flags.female && current_role.female_species != -1;
    hero.base_form = female_form ? current_role.female_species : current_role.male_species;
    hero.cur_form = hero.base_form;
    hero.lycanthropy = -1;
    apply_form_properties();

    // The level is 0 while the first hit points and energy are worked out, and becomes 1 only
    // after the intrinsics for the step from 0 to 1 have been given.
    hero.exp_level = 0;
    hero.hp_max = hero.hp = hp_for_new_level();
    hero.energy_max = hero.energy = energy_for_new_level();
    hero.spell_protection = 0;
    level_change_intrinsics(0, 1);
    hero.max_exp_level = hero.exp_level = 1;

    reset_hunger();
    // Kind 0 empties a spell slot; this must come before the kits, whose spellbooks add spells.
    for (spell_slot& s : spell_list)
        s.kind = 0;
    hero.prayer_timeout = 300;
    // Without a choice in 0 to 2, align_type keeps the zero left by clear_hero_record.
    if (game_flags.initial_alignment >= 0 && game_flags.initial_alignment < 3)
        hero.align_type = align_table[game_flags.initial_alignment].value;
    // Current, base and birth alignment start out equal, so this must follow the choice above.
    hero.align_birth = hero.align_base = hero.align_type;
    hero_birthday = current_time();
    hero.night_vision_range = 1;
    hero.xray_range = -1;
}

void role_step()
{
    const int role = current_role.male_species;
    const start_item* list = role_start_list(role);
    if (!list) {
        impossible("init_hero: no starting kit for role %d", role);
        return;
    }
    // The steps below change this copy, and must do so before ini_inv turns it into objects.
    kit k = copy_kit(list);
    switch (role) {
    case PM_ARCHEOLOGIST:
        ini_inv(k.items);
        give_first_extra({{10, extra_tin_opener}, {4, extra_oil_lamp}, {10, extra_magic_marker}});
        know_object_kind(KIND_SACK);
        know_object_kind(KIND_TOUCHSTONE);
        break;
    case PM_BARBARIAN:
        // An even chance, 50 to 99 out of 0 to 99, swaps the first two entries' kinds. It relies
        // on the two weapons standing first in the list.
        if (rn2(100) >= 50) {
            k.items[0].kind = KIND_BATTLE_AXE;
            k.items[1].kind = KIND_SHORT_SWORD;
        }
        ini_inv(k.items);
        give_first_extra({{6, extra_oil_lamp}});
        know_weapons_and_armor();
        break;
    case PM_CAVEMAN:
        // Gives 10 to 20 stones.
        set_count(k, KIND_FLINT, 10 + rn2(11));
        ini_inv(k.items);
        break;
    case PM_HEALER:
        // Sets 1001 to 2000 gold; only the amount is fixed here, and gold_step makes the coins
        // later.
        hero.start_gold = 1001 + rn2(1000);
        ini_inv(k.items);
        give_first_extra({{25, extra_oil_lamp}});
        know_object_kind(KIND_POT_FULL_HEALING);
        break;
    case PM_KNIGHT:
        ini_inv(k.items);
        know_weapons_and_armor();
        hero.props[prop_jumping].intrinsic |= from_outside;
        break;
    case PM_MONK:
        // The monk's first entry of kind 0 is his random one. Dividing 0 to 89 by 30 gives index
        // 0, 1 or 2 with equal chance; a draw of 45 gives 1.
        if (start_item* book = kit_entry(k, 0))
            book->kind = monk_spellbooks[rn2(90) / 30];
        ini_inv(k.items);
        give_first_extra({{5, extra_magic_marker}, {10, extra_oil_lamp}});
        know_class_kinds(CLASS_ARMOR);
        know_object_kind(KIND_SHURIKEN);
        break;
    case PM_PRIEST:
        ini_inv(k.items);
        give_first_extra({{10, extra_magic_marker}, {10, extra_oil_lamp}});
        know_object_kind(KIND_WATER);
        break;
    case PM_RANGER:
        // The list holds two arrow entries, told apart by position: the first gets 50 to 59 and
        // the second 30 to 39.
        set_count(k, KIND_ARROW, 50 + rn2(10), 0);
        set_count(k, KIND_ARROW, 30 + rn2(10), 1);
        ini_inv(k.items);
        break;
    case PM_ROGUE:
        // Gives 6 to 15 daggers, which ini_inv makes as a single stack.
        set_count(k, KIND_DAGGER, 6 + rn2(10));
        hero.start_gold = 0;
        ini_inv(k.items);
        give_first_extra({{5, extra_blindfold}});
        know_object_kind(KIND_SACK);
        break;
    case PM_SAMURAI:
        // Gives 26 to 45.
        set_count(k, KIND_YA, 26 + rn2(20));
        ini_inv(k.items);
        give_first_extra({{5, extra_blindfold}});
        know_weapons_and_armor();
        break;
    case PM_TOURIST:
        // Gives 21 to 40 darts.
        set_count(k, KIND_DART, 21 + rn2(20));
        hero.start_gold = 1 + rn2(1000);
        ini_inv(k.items);
        give_first_extra({{25, extra_tin_opener}, {25, extra_leash}, {25, extra_towel},
                          {25, extra_magic_marker}});
        break;
    case PM_VALKYRIE:
        ini_inv(k.items);
        give_first_extra({{6, extra_oil_lamp}});
        know_weapons_and_armor();
        break;
    case PM_WIZARD:
        ini_inv(k.items);
        // Two chances of their own.
        give_first_extra({{5, extra_magic_marker}});
        // A separate chain, so a wizard may get both the marker and the blindfold, or neither.
        give_first_extra({{5, extra_blindfold}});
        break;
    default:
        ini_inv(k.items);
        break;
    }
    skill_init(role_skill_table(role));
}

void race_step()
{
    const int role = current_role.male_species;
    switch (current_race.male_species) {
    case PM_DWARF:
        know_kinds(dwarf_known);
        break;
    case PM_ORC:
        if (role != PM_WIZARD)
            give_extra(extra_food);
        know_kinds(orc_known);
        break;
    case PM_ELF:
        if (role == PM_PRIEST || role == PM_WIZARD) {
            // The extra list is copied for the same reason as a role's kit: its first entry gets a
            // random elven instrument.
            kit k = copy_kit(extra_start_list(extra_instrument));
            k.items[0].kind = elven_instruments[rn2(elven_instrument_count)];
            ini_inv(k.items);
        }
        know_kinds(elf_known);
        break;
    default:
        break;
    }
}

void gold_step()
{
    // The coins take their amount from start_gold, so the contained gold is added only afterwards:
    // with 500 coins and 20 in containers the total becomes 520, while the pile stays at 500.
    if (hero.start_gold != 0)
        give_extra(extra_gold);
    hero.start_gold += static_cast<std::int32_t>(contained_gold_total());
}

void attribute_step()
{
    // Armour class is worked out here because the kit has been worn by now.
    recalc_hero_ac();
    init_attributes(75);
    max_rank_title_len();
    for (int attr = 0; attr < attr_count; ++attr) {
        if (rn2(20) != 0)
            continue;
        // About one attribute in twenty shifts by -2 to 4.
        adjust_attr(attr, rn2(7) - 2, 1);
        // A lowered attribute takes its maximum down with it, so the loss cannot simply be
        // regained.
        if (hero.attr_base[attr] < hero.attr_max[attr])
            hero.attr_max[attr] = hero.attr_base[attr];
    }
    // A hero who cannot carry his kit grows stronger, or tougher, until he
    // can or neither will rise further.
    while (inv_weight_over_cap() > 0) {
        // Constitution is raised only when strength refuses. Stopping when both refuse is what
        // keeps the loop from running forever.
        if (!adjust_attr(attr_str, 1, 1) && !adjust_attr(attr_con, 1, 1))
            break;
    }
}

} // namespace

void reset_no_create_memory()
{
    for (int& k : no_create)
        k = 0;
}

void init_hero()
{
    // The order matters: the memory is cleared before the first random pick, the record is filled
    // before kits read it, and gold and attributes come last because they depend on what the hero
    // carries.
    reset_no_create_memory();
    clear_hero_record();
    start_at_level_one();
    role_step();
    race_step();
    // Explore mode wins when both modes are set.
    if (game_flags.explore_mode)
        give_extra(extra_wishing);
    else if (game_flags.debug_mode)
        load_wizard_kit();
    gold_step();
    attribute_step();
}

void ini_inv(const start_item* list)
{
    if (!list)
        return;
    for (const start_item* entry = list; entry->oclass != 0; ++entry) {
        // Each pass makes one object, and an entry with count 0 gives nothing.
        for (int left = entry->count; left > 0; --left) {
            obj* o = make_start_object(*entry);
            if (!o)
                break;
            if (o->oclass == CLASS_COIN) {
                // Gold takes its amount and goes straight into the pack:
                // the knowledge and blessing steps have nothing to say
                // about coins.
                o->quan = hero.start_gold;
                o->owt = static_cast<std::uint32_t>(object_weight(o));
                addinv(o);
                continue;
            }
            set_start_knowledge(o);
            if (o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL) {
                // One stack for the whole entry.
                o->quan = left;
                // Setting left to 1 ends the loop after this pass: a count of 20 darts gives one
                // object with a quantity of 20, not twenty objects.
                left = 1;
            } else if (o->otyp == KIND_LUCKSTONE || o->otyp == KIND_LOADSTONE || o->otyp == KIND_TOUCHSTONE) {
                o->quan = 1;
            }
            // The start_as_made and start_bless_as_made markers leave what mksobj rolled; any
            // other value overrides it.
            if (entry->enchant != start_as_made)
                o->enchant = entry->enchant;
            if (entry->blessing != start_bless_as_made)
                obj_set(o, os_blessed, entry->blessing == start_blessed);
            // The weight depends on kind and quantity, so it is computed after the substitution
            // and the stacking.
            o->owt = static_cast<std::uint32_t>(object_weight(o));
            // Everything below works on the object addinv returns, which may be a stack already in
            // the pack that took this one in.
            o = addinv(o);

            // Only a kind with a description of its own is entered as a discovery; an oil lamp
            // also reveals the potion of oil.
            if (kind_description(o->otyp) && obj_has(o, os_stats_known)) {
                note_discovery(o->otyp, true, false);
                if (o->otyp == KIND_OIL_LAMP)
                    note_discovery(KIND_POT_OIL, true, false);
            }
            if (o->oclass == CLASS_ARMOR)
                wear_start_armor(o);
            ready_start_weapon(o);
            // The hero already knows the spell of each starting book, except for a blank one.
            if (o->oclass == CLASS_SPELLBOOK && o->otyp != KIND_SPE_BLANK)
                grant_starting_spell(o);
        }
    }
}

void know_class_kinds(int object_class)
{
    for (int kind = 0; kind < object_kind_count; ++kind) {
        const object_kind& k = object_kinds[kind];
        if (k.kind_class == object_class && !kind_has(k, kb_magical))
            know_object_kind(kind);
    }
}

void know_object_kind(int kind)
{
    // The discovery is entered first, then the kind is marked as known from the start.
    note_discovery(kind, true, false);
    kind_set(object_kinds[kind], kb_known_at_start, true);
}

bool spell_school_excluded(int kind)
{
    const skill_pair* table = role_skill_table(current_role.male_species);
    if (!table)
        return true;
    const int school = spellbook_skill(kind);
    // The table ends at skill 0, so a school is excluded only after every pair has been compared.
    for (const skill_pair* s = table; s->skill != 0; ++s)
        if (s->skill == school)
            return false;
    return true;
}
