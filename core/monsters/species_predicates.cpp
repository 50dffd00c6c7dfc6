// Species predicates: small tests of a species row or a monster record that
// the whole game asks. Species named here are tested by index, never by name:
// names are not unique.
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"

#include <cstring>
#include <initializer_list>

#include "core/display/show_monster.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/monsters/species_names.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

// Artifacts these tests name.
constexpr int ART_EXCALIBUR = 1;
constexpr int ART_EYES_OF_THE_OVERWORLD = 26;

// Compares addresses, not contents, so sp must point into species_table itself. A copy of a row,
// or the matching row of another table, never matches even when each field is equal.
bool is_species(const species* sp, int index)
{
    return sp == &species_table[index];
}

int index_of(const species* sp)
{
    return monsndx(sp);
}

bool is_hero(const monst* m)
{
    return m == &hero_monst;
}

// The two flag tests treat a mask of several bits differently: this one wants all of them, the
// next is content with one. With flags 0x1 and mask 0x3, has_flag1 is false and has_flag2 is true.
bool has_flag1(const species* sp, std::uint32_t bit) { return (sp->sp_flags1 & bit) == bit; }
bool has_flag2(const species* sp, std::uint32_t bit) { return (sp->sp_flags2 & bit) != 0; }

// The hero's objects hang on the global invent chain, so the inventory walks below start here and
// work for hero and monster alike. The result is null when nothing is carried.
const obj* inventory_of(const monst* m)
{
    return is_hero(m) ? invent : m->minvent;
}

// The first object of the creature's inventory worn in one of the slots.
const obj* worn_in(const monst* m, std::uint32_t mask)
{
    // When the mask covers several slots, the first match in inventory order is returned, not the
    // first by slot.
    for (const obj* o = inventory_of(m); o; o = o->nobj)
        if (o->wornmask & mask)
            return o;
    return nullptr;
}

// The hero's weapon is found through the worn mask, a monster's through its own wielded field.
// Either way the result may be null, and callers test it before asking about artifacts.
const obj* wielded_by(const monst* m)
{
    return is_hero(m) ? worn_in(m, mask_weapon) : m->wielded;
}

bool hero_wields_weapon_or_tool()
{
    const obj* w = worn_in(&hero_monst, mask_weapon);
    if (!w)
        return false;
    // The weapon slot can hold other things than weapons. A tool counts only when its kind has a
    // non-zero skill.
    return w->oclass == CLASS_WEAPON
        || (w->oclass == CLASS_TOOL && object_kinds[w->otyp].skill != 0);
}

// The slots whose items give their kind's property to the wearer for
// magic resistance and blinding.
std::uint32_t counted_slots(const monst* m)
{
    std::uint32_t slots = mask_any_armor | mask_amulet | mask_left_ring | mask_right_ring | mask_eyewear;
    // A monster's weapon slot counts whatever it holds, but the hero's only when the thing in hand
    // is a weapon or a tool with a skill. The swap slot is added for the hero alone, and only
    // while he fights with two weapons.
    if (!is_hero(m) || hero_wields_weapon_or_tool())
        slots |= mask_weapon;
    if (is_hero(m) && hero.two_weapon)
        slots |= mask_swap_weapon;
    return slots;
}

bool worn_item_gives(const monst* m, int property)
{
    const std::uint32_t slots = counted_slots(m);
    // The property comes from the object's kind, not from the single object. The range check on
    // otyp must stay ahead of the object_kinds look-up, which it keeps inside the table.
    for (const obj* o = inventory_of(m); o; o = o->nobj)
        if ((o->wornmask & slots) && o->otyp >= 0 && o->otyp < object_kind_count
            && object_kinds[o->otyp].property == property)
            return true;
    return false;
}

// Asks each object carried, worn or not, unlike worn_item_gives, which looks only at the counted
// slots.
bool carries_protecting_artifact(const monst* m, int damage_type)
{
    for (const obj* o = inventory_of(m); o; o = o->nobj)
        if (arti_carried_protects(damage_type, o))
            return true;
    return false;
}

bool carries_kind(const monst* m, int kind)
{
    for (const obj* o = inventory_of(m); o; o = o->nobj)
        if (o->otyp == kind)
            return true;
    return false;
}

// Callers pass a monster's base_form, not the row in its data field, so a vampire is still
// recognised while its current species is another one.
bool is_vampire_kind(int index)
{
    return index == PM_VAMPIRE || index == PM_VAMPIRE_LORD || index == PM_VLAD;
}

bool is_rider(const species* sp)
{
    return is_species(sp, PM_DEATH) || is_species(sp, PM_PESTILENCE) || is_species(sp, PM_FAMINE);
}

const obj* hero_eyewear()
{
    return worn_in(&hero_monst, mask_eyewear);
}

bool hero_has_cream_on_face()
{
    return hero.face_blind_turns > 0;
}

bool visor_allows(const monst* victim)
{
    const obj* helmet = which_armor(victim, mask_helmet);
    if (!helmet)
        return true;
    // The visor is recognised by the helmet's descriptive text, compared byte for byte. This
    // literal must change together with the description in the object data, or no helmet will keep
    // anything out. No helmet, or one without a description, lets the attack through.
    const char* look = kind_description(helmet->otyp);
    return !(look && std::strcmp(look, "面頬付きの兜") == 0);
}

bool mon_is_cancelled(const monst* m)
{
    // A null monster counts as not cancelled; can_be_blinded_by relies on this, since its attacker
    // may be null.
    return m && (m->status1 & ms1_cancelled) != 0;
}

} // namespace

const species* race_species_of(const monst* m)
{
    if (is_hero(m) && !hero_is_polymorphed()) {
        // A negative female_species means the race has no separate female row, and the male row
        // then serves both. With female -1 and male 256, a female hero gets row 256. If the chosen
        // index falls outside the table, the current species is used instead.
        const int female = current_race.female_species;
        const int index = game_flags.female && female >= 0 ? female : current_race.male_species;
        if (index >= 0 && index < species_count)
            return &species_table[index];
    }
    return m->data;
}

bool has_attack_type(const species* sp, int type)
{
    return find_attack_slot(sp, type, -1) != nullptr;
}

const species_attack* find_attack_slot(const species* sp, int type, int damage_type)
{
    // Slots are searched in row order. Only a negative damage type means any; 0 is a real value
    // and filters like the others.
    for (const species_attack& a : sp->sp_attacks)
        if (a.type == type && (damage_type < 0 || a.damage_type == damage_type))
            return &a;
    return nullptr;
}

bool has_damage_type(const species* sp, int damage_type)
{
    return find_damage_slot(sp, damage_type, -1) != nullptr;
}

const species_attack* find_damage_slot(const species* sp, int damage_type, int type)
{
    for (const species_attack& a : sp->sp_attacks)
        if (a.damage_type == damage_type && (type < 0 || a.type == type))
            return &a;
    return nullptr;
}

bool lacks_real_attacks(const species* sp)
{
    // The two types let through here are the ones max_passive_damage treats as the passive
    // defence, so a species with nothing but passive slots has no real attacks.
    for (const species_attack& a : sp->sp_attacks)
        if (a.type != AT_NONE && a.type != AT_BOOM)
            return false;
    return true;
}

bool has_ranged_attack(const species* sp)
{
    // Looks at the row alone: AT_WEAPON counts even if the monster has nothing to throw or shoot.
    for (int type : {AT_SPIT, AT_BREATH, AT_GAZE, AT_WEAPON, AT_MAGIC})
        if (has_attack_type(sp, type))
            return true;
    return false;
}

bool holds_victims(const species* sp)
{
    return has_damage_type(sp, AD_STICKY) || has_damage_type(sp, AD_WRAP) || has_attack_type(sp, AT_HUG);
}

bool species_gives_light(const species* sp)
{
    constexpr int light_class = 25;
    // The names are looked up once, on the first call, and the indexes kept for later calls. A
    // name that finds no species is stored as -1, which equals no row's index, so it lights
    // nothing.
    static const int lit_species[] = {
        species_by_name("炎の球体"), species_by_name("電撃の球体"),
        species_by_name("炎の渦"), species_by_name("火の精"),
    };
    if (sp->sp_class == light_class)
        return true;
    const int index = monsndx(sp);
    for (int lit : lit_species)
        if (lit == index)
            return true;
    return false;
}

bool slips_out_of_armor(const species* sp)
{
    return sp->sp_class == S_vortex || is_species(sp, PM_AIR_ELEMENTAL) || sp->sp_size <= 1
        || sp->sp_class == S_ghost;
}

bool bursts_out_of_armor(const species* sp)
{
    // Slipping out is settled first, so a ghost or vortex of size 3 never bursts anything. Of the
    // rest, size 3 and up bursts, and size 2 bursts unless humanoid; the marilith and the winged
    // gargoyle burst in any case. A size 2 humanoid not named here does neither.
    if (slips_out_of_armor(sp))
        return false;
    return sp->sp_size >= 3 || (sp->sp_size == 2 && !has_flag1(sp, m1_humanoid))
        || is_species(sp, PM_MARILITH) || is_species(sp, PM_WINGED_GARGOYLE);
}

int horn_count(const species* sp)
{
    for (int one : {PM_WHITE_UNICORN, PM_GRAY_UNICORN, PM_BLACK_UNICORN, PM_KI_RIN})
        if (is_species(sp, one))
            return 1;
    for (int two : {PM_MINOTAUR, PM_HORNED_DEVIL, PM_BALROG, PM_ASMODEUS})
        if (is_species(sp, two))
            return 2;
    return 0;
}

bool no_vomit_kind(const species* sp)
{
    return sp->sp_class == S_rodent && !is_species(sp, PM_ROCK_MOLE) && !is_species(sp, PM_SQUIRREL);
}

bool silver_harms_species(const species* sp)
{
    // The tengu is left out of the imp clause only; a flag tested earlier in the line would still
    // count for it.
    return has_flag2(sp, m2_lycanthrope) || sp->sp_class == S_vampire || has_flag2(sp, m2_demon)
        || is_species(sp, PM_SHADE) || (sp->sp_class == S_imp && !is_species(sp, PM_TENGU));
}

bool hates_light(const monst* m)
{
    return is_species(m->data, PM_GREMLIN);
}

bool has_sense_of_smell(const species* sp)
{
    for (int cls : {S_golem, S_eye, S_jelly, S_pudding, S_blob, S_vortex, S_elemental, S_fungus, S_light})
        if (sp->sp_class == cls)
            return false;
    return true;
}

bool passes_iron_bars(const species* sp)
{
    // Any one clause is enough. A slithy body helps only below size 3: a slithy species of size 2
    // passes, one of size 3 needs another clause, such as a corroding or rusting attack in one of
    // its slots.
    return has_flag1(sp, m1_passes_walls) || has_flag1(sp, m1_amorphous) || has_flag1(sp, m1_unsolid)
        || sp->sp_class == S_vortex || is_species(sp, PM_AIR_ELEMENTAL) || sp->sp_size == 0
        || has_damage_type(sp, AD_CORRODE) || has_damage_type(sp, AD_RUST)
        || (has_flag1(sp, m1_slithy) && sp->sp_size < 3);
}

bool becomes_stone_golem(const species* sp)
{
    return sp->sp_class == S_golem && !is_species(sp, PM_STONE_GOLEM)
        && (species_vitals[PM_STONE_GOLEM].vital_flags & vital_genocided) == 0;
}

bool can_follow_tracks(const species* sp)
{
    // This looks at the hero's weapon, not at anything the species holds: while he wields
    // Excalibur the answer is true for each species, eyes or not.
    const obj* w = worn_in(&hero_monst, mask_weapon);
    if (w && w->artifact == ART_EXCALIBUR)
        return true;
    return !has_flag1(sp, m1_no_eyes);
}

bool is_unicorn(const species* sp)
{
    return sp->sp_class == S_unicorn && has_flag2(sp, m2_likes_gems);
}

// Works as a chain of groups: the first group that a belongs to settles the answer by whether b is
// in it too, and later tests are not reached. The order of the tests is therefore part of the
// result, and a new group must be placed with care.
bool races_match(const species* a, const species* b)
{
    if (a == b)
        return true;
    // The first race bit found on a decides. An undead row that carries such a bit is settled here
    // by race and never reaches the test by undead class further down.
    for (std::uint32_t race : {m2_human, m2_elf, m2_dwarf, m2_gnome, m2_orc, m2_giant})
        if (has_flag2(a, race))
            return has_flag2(b, race);
    if (a->sp_class == S_golem)
        return b->sp_class == S_golem;
    auto mind_flayer = [](const species* s) {
        return is_species(s, PM_MIND_FLAYER) || is_species(s, PM_MASTER_MIND_FLAYER);
    };
    if (mind_flayer(a))
        return mind_flayer(b);
    // Joins the kobold class with its zombie and mummy, which must happen before the undead test,
    // as that one compares classes.
    auto koboldish = [](const species* s) {
        return s->sp_class == S_kobold || is_species(s, PM_KOBOLD_ZOMBIE) || is_species(s, PM_KOBOLD_MUMMY);
    };
    if (koboldish(a))
        return koboldish(b);
    for (int cls : {S_ogre, S_nymph, S_centaur, S_dragon, S_naga})
        if (a->sp_class == cls)
            return b->sp_class == cls;
    if (is_unicorn(a))
        return is_unicorn(b);
    if (is_rider(a))
        return is_rider(b);
    if (has_flag2(a, m2_minion))
        return has_flag2(b, m2_minion);
    // A tengu has already matched itself at the top. Each other pairing that gets this far fails
    // here, before the imp class test could join it to the imps.
    if (is_species(a, PM_TENGU) || is_species(b, PM_TENGU))
        return false;
    if (a->sp_class == S_imp)
        return b->sp_class == S_imp;
    if (b->sp_class == S_imp)
        return false;
    if (has_flag2(a, m2_demon))
        return has_flag2(b, m2_demon);
    // Undead match only within their own class, zombie with zombie but not with mummy. An undead a
    // of none of these classes falls through to the growth tests, while an undead b against a
    // living a fails at once.
    if (has_flag2(a, m2_undead)) {
        for (int cls : {S_zombie, S_mummy, S_vampire, S_lich, S_wraith, S_ghost})
            if (a->sp_class == cls)
                return b->sp_class == cls;
    } else if (has_flag2(b, m2_undead)) {
        return false;
    }
    // Either one may be the younger, so the growth chain is followed from a in both directions.
    if (a->sp_class == b->sp_class
        && (form_chain_reaches(index_of(a), index_of(b), younger_form)
            || form_chain_reaches(index_of(a), index_of(b), grown_form)))
        return true;
    auto pair_of = [](const species* x, const species* y, int p, int q) {
        return (is_species(x, p) || is_species(x, q)) && (is_species(y, p) || is_species(y, q));
    };
    if (pair_of(a, b, PM_GARGOYLE, PM_WINGED_GARGOYLE) || pair_of(a, b, PM_KILLER_BEE, PM_QUEEN_BEE))
        return true;
    // The tail is named by its row, so it matches the worm whatever class its row holds.
    auto long_worm = [](const species* s) {
        return is_species(s, PM_LONG_WORM_YOUNG) || is_species(s, PM_LONG_WORM)
            || is_species(s, PM_LONG_WORM_TAIL);
    };
    return long_worm(a) && long_worm(b);
}

int max_passive_damage(const monst* defender, const monst* attacker)
{
    int count = 0;
    // Counts the attacker's melee slots, each of which may touch the defender once. The span from
    // AT_CLAW to AT_HUG relies on the numeric order of the attack types.
    for (const species_attack& a : attacker->data->sp_attacks)
        if ((a.type >= AT_CLAW && a.type <= AT_HUG) || a.type == AT_ENGULF || a.type == AT_TENTACLE
            || a.type == AT_WEAPON)
            ++count;
    // The species' own resistances and those from worn items are joined, so either source cancels
    // the matching damage. Physical damage has no resistance bit here and always hurts.
    const unsigned resists = attacker->data->sp_resists | attacker->worn_resists;
    for (const species_attack& p : defender->data->sp_attacks) {
        if (p.type != AT_NONE && p.type != AT_BOOM)
            continue;
        // The first slot of type 0 decides, an empty one too.
        const bool hurts = (p.damage_type == AD_ACID && !(resists & res_acid))
            || (p.damage_type == AD_COLD && !(resists & res_cold))
            || (p.damage_type == AD_FIRE && !(resists & res_fire))
            || (p.damage_type == AD_SHOCK && !(resists & res_shock))
            || p.damage_type == AD_PHYS;
        if (!hurts)
            return 0;
        // Zero dice in the row means the dice grow with level. For a level 4 defender with sides 6
        // and an attacker with three melee slots, dice is 5 and the result 3 * 5 * 6 = 90.
        const int dice = p.dice != 0 ? p.dice : defender->exp_level + 1;
        return count * dice * p.sides;
    }
    return 0;
}

const char* burn_description(const species* sp, const species_attack* attack)
{
    struct burn_line {
        int species;
        const char* text;
    };
    static constexpr burn_line lines[] = {
        {PM_FLAMING_SPHERE, "すでに炎につつまれている"}, {PM_FIRE_VORTEX, "すでに炎につつまれている"},
        {PM_FIRE_ELEMENTAL, "すでに炎につつまれている"}, {PM_SALAMANDER, "すでに炎につつまれている"},
        {PM_FOG_CLOUD, "沸騰した"}, {PM_STEAM_VORTEX, "沸騰した"}, {PM_WATER_ELEMENTAL, "沸騰した"},
        {PM_DUST_VORTEX, "熱くなった"}, {PM_ENERGY_VORTEX, "熱くなった"}, {PM_AIR_ELEMENTAL, "熱くなった"},
        {PM_EARTH_ELEMENTAL, "熱くなった"}, {PM_GOLD_GOLEM, "熱くなった"}, {PM_CLAY_GOLEM, "熱くなった"},
        {PM_STONE_GOLEM, "熱くなった"}, {PM_ICE_VORTEX, "溶けた"}, {PM_GLASS_GOLEM, "溶けた"},
    };
    for (const burn_line& line : lines)
        if (is_species(sp, line.species))
            return line.text;
    // Reached only by species without a line of their own. The attack may be null, which gives the
    // general wording.
    return attack && attack->type == AT_HUG ? "丸焼けになった" : "火だるまになった";
}

namespace {

struct verb_line {
    bool (*test)(const species*);
    const char* move;
    const char* stagger;
    const char* emerge;         // null: the line is not in the emerge table
};

// The first line whose test passes wins, so narrow lines stand before wide ones. A flier of size 1
// takes the second line and one of size 2 the third, which differ in the stagger verb; swapping
// them would leave the small fliers' line unused.
constexpr verb_line verb_table[] = {
    {[](const species* s) { return s->sp_class == S_eye || s->sp_class == S_light; },
     "浮く", "よろめく", "浮き出た"},
    {[](const species* s) { return has_flag1(s, m1_flies) && s->sp_size < 2; },
     "飛ぶ", "おののく", "飛び出た"},
    {[](const species* s) { return has_flag1(s, m1_flies); }, "飛ぶ", "よろめく", "飛び出た"},
    {[](const species* s) { return has_flag1(s, m1_slithy); }, "滑る", "たじろぐ", "滑り出た"},
    {[](const species* s) { return has_flag1(s, m1_amorphous); }, "にじみ出る", "身震いする", "にじみ出た"},
    {[](const species* s) { return s->sp_speed == 0; }, "動く", "震える", nullptr},
    {[](const species* s) { return has_flag1(s, m1_no_limbs); }, "はいずる", "たじろぐ", "はいずり出た"},
};

const verb_line* verb_line_for(const species* sp, bool emerging)
{
    // When emerging, lines without an emerge verb are passed over instead of ending the search. A
    // limbless species of speed 0 that fits no earlier line thus moves by the speed line but
    // emerges by the limbless one.
    for (const verb_line& line : verb_table)
        if ((!emerging || line.emerge) && line.test(sp))
            return &line;
    return nullptr;
}

} // namespace

const char* movement_verb(const species* sp, const char* default_verb)
{
    const verb_line* line = verb_line_for(sp, false);
    // The default is handed back as given, so a caller may pass null to learn that no line
    // matched.
    return line ? line->move : default_verb;
}

const char* stagger_verb(const species* sp, const char* default_verb)
{
    const verb_line* line = verb_line_for(sp, false);
    return line ? line->stagger : default_verb;
}

const char* emerge_verb(const species* sp, const char* default_verb)
{
    const verb_line* line = verb_line_for(sp, true);
    return line ? line->emerge : default_verb;
}

bool silver_hurts_monster(const monst* m)
{
    // A vampire in another shape is still hurt, so the base form is asked before the current
    // species.
    if (is_vampire_kind(m->base_form))
        return true;
    return silver_harms_species(m->data);
}

int mon_gender(const monst* m)
{
    if (has_flag2(m->data, m2_neuter))
        return 2;
    return (m->status1 & ms1_is_female) ? 1 : 0;
}

int mon_pronoun_kind(const monst* m, bool ignore_sight)
{
    if (!ignore_sight && !sees_monster(m) && !senses_monster(m))
        return 2;
    const species* sp = m->data;
    if (has_flag2(sp, m2_neuter))
        return 2;
    // Others stay neuter here even with the female bit set: for a plain female animal this gives 2
    // where mon_gender gives 1.
    if (has_flag1(sp, m1_humanoid) || (sp->sp_gen & gen_unique) || has_flag2(sp, m2_proper_name))
        return (m->status1 & ms1_is_female) ? 1 : 0;
    return 2;
}

bool strangulation_possible(const monst* m)
{
    const species* sp = m->data;
    if (has_flag1(sp, m1_no_head))
        return false;
    bool breathless = has_flag1(sp, m1_breathless);
    if (is_hero(m)) {
        breathless = breathless || prop_in_force(prop_magical_breathing);
    } else {
        const obj* amulet = which_armor(m, mask_amulet);
        breathless = breathless || (amulet && amulet->otyp == KIND_AMULET_OF_BREATHING);
    }
    // Only a creature both mindless and breathless is spared. One that needs no breath but has a
    // mind can still be strangled, and so can a mindless one that breathes.
    return !(has_flag1(sp, m1_mindless) && breathless);
}

bool can_blow_horn(const monst* m)
{
    const species* sp = m->data;
    if (sp->sp_sound == 0 || sp->sp_sound == 8 || has_flag1(sp, m1_breathless) || sp->sp_size == 0
        || has_flag1(sp, m1_no_head) || sp->sp_class == S_eel)
        return false;
    return !(is_hero(m) && prop_held(prop_strangled));
}

bool can_speak_aloud(const monst* m)
{
    if (is_hero(m) && prop_held(prop_strangled))
        return false;
    const species* sp = m->data;
    // Bars one sound value more than can_blow_horn, but does not ask about breath, size or class.
    if (sp->sp_sound == 0 || sp->sp_sound == 8 || sp->sp_sound == 13 || has_flag1(sp, m1_no_head))
        return false;
    return true;
}

bool follows_hero_between_levels(const monst* m)
{
    if (m == hero.usteed)
        return true;
    const bool archwizard = (m->status2 & ms2_is_archwizard) != 0;
    // Must stand before the next test, which would let any archwizard follow. Holding the Amulet
    // keeps him behind, even if he is tame; only the hero's steed is settled earlier.
    if (archwizard && carries_kind(m, KIND_AMULET_OF_YENDOR))
        return false;
    if (m->tameness > 0 || archwizard || shk_following_hero(m))
        return true;
    // A fleeing follower stays behind unless the hero carries the Amulet, in which case flight
    // does not stop it.
    if (has_flag2(m->data, m2_follows))
        return !((m->status1 & ms1_fleeing) && !(hero.carrying & carry_amulet));
    return false;
}

bool immune_to_level_drain(const monst* m)
{
    const species* sp = m->data;
    if (has_flag2(sp, m2_undead) || has_flag2(sp, m2_demon) || has_flag2(sp, m2_lycanthrope))
        return true;
    // The field is negative when the hero has no lycanthropy; zero and up count as infected,
    // whatever form he is in.
    if (is_hero(m) && hero.lycanthropy >= 0)
        return true;
    if (is_species(sp, PM_DEATH) || is_vampire_kind(m->base_form))
        return true;
    const obj* w = wielded_by(m);
    return w && arti_defends_against(AD_DRAIN_LEVEL, w);
}

bool has_magic_resistance(const monst* m)
{
    const species* sp = m->data;
    // A species that deals this damage itself is taken as resistant. The baby gray dragon is named
    // by row, so it needs no such attack.
    if (has_damage_type(sp, AD_MAGIC_MISSILE) || has_damage_type(sp, AD_RANDOM_BREATH)
        || is_species(sp, PM_BABY_GRAY_DRAGON))
        return true;
    const obj* w = wielded_by(m);
    if (w && arti_defends_against(AD_MAGIC_MISSILE, w))
        return true;
    return worn_item_gives(m, prop_magic_resistance) || carries_protecting_artifact(m, AD_MAGIC_MISSILE);
}

bool immune_to_blinding(const monst* m)
{
    if (is_hero(m)) {
        const obj* eyes = hero_eyewear();
        const bool overworld = eyes && eyes->artifact == ART_EYES_OF_THE_OVERWORLD;
        // A hero already blind or unaware cannot be blinded further and counts as immune. Wearing
        // the Eyes of the Overworld lifts the blindness part only, and the later tests then
        // decide.
        if ((hero_is_blind() && !overworld) || hero_unaware())
            return true;
    } else if ((m->status1 & ms1_blind_timer) || !(m->status1 & ms1_can_see)
               || has_flag1(m->data, m1_no_eyes) || (m->status1 & ms1_asleep)) {
        return true;
    }
    if (find_attack_slot(m->data, AT_EXPLODE, AD_BLIND) || find_attack_slot(m->data, AT_GAZE, AD_BLIND))
        return true;
    const obj* w = wielded_by(m);
    if (w && arti_defends_against(AD_BLIND, w))
        return true;
    return worn_item_gives(m, prop_blinded) || carries_protecting_artifact(m, AD_BLIND);
}

bool can_be_blinded_by(const monst* attacker, const monst* victim, int attack_type, const obj* item)
{
    if (has_flag1(victim->data, m1_no_eyes))
        return false;
    const bool victim_hero = is_hero(victim);
    const bool attacker_engulfed_hero = attacker && is_hero(attacker) && hero_is_engulfed();
    // Eyewear is looked up for the hero alone. For a monster victim it stays null, and
    // eyewear_covers_eyes is called with that null, so it has to accept it.
    const obj* eyewear = victim_hero ? hero_eyewear() : nullptr;
    switch (attack_type) {
    case AT_NONE:
    case AT_SPIT:
    case AT_WEAPON:
        if (!item)
            return false;
        if (item->otyp == KIND_CREAM_PIE)
            return !(eyewear_covers_eyes(eyewear) || attacker_engulfed_hero);
        // Any eyewear stops venom, while a cream pie is stopped only by eyewear that covers the
        // eyes. The visor matters for venom and claws but not for the pie.
        if (item->otyp == KIND_BLINDING_VENOM) {
            if ((victim_hero && (eyewear || hero_has_cream_on_face())) || attacker_engulfed_hero)
                return false;
            return visor_allows(victim);
        }
        return item->otyp == KIND_POT_BLINDNESS;
    case AT_CLAW:
        if (eyewear || attacker_engulfed_hero)
            return false;
        return visor_allows(victim);
    case AT_TOUCH:
    case AT_STING:
        // A null attacker counts as not cancelled, so a touch or sting without a known source
        // blinds.
        return !mon_is_cancelled(attacker);
    case AT_ENGULF:
        if (victim_hero)
            return !(eyewear_covers_eyes(eyewear) || hero_unaware() || hero_has_cream_on_face());
        return (victim->status1 & ms1_asleep) == 0;
    case AT_BREATH:
    case AT_EXPLODE:
    case AT_BOOM:
    case AT_GAZE:
    case AT_MAGIC:
        // These types go through the full immunity test, so a victim that is already blind or
        // asleep gives false here.
        return !mon_is_cancelled(attacker) && !immune_to_blinding(victim);
    default:
        return true;
    }
}
