// Monster creation: makemon, the only constructor of monsters, with the spot
// finder, the level and hit-point rolls, peacefulness, births, the value of a
// kill, the mimic's disguise and companion groups; and map_place_mon, the one
// routine that puts a monster on the map grid.
#include "core/monsters/monster_creation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/display/sight.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/magic/placement.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/species_choice.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

constexpr const char* trace_tag = "core/monsters/monster_creation.cpp";

// Room kinds a mimic's disguise follows.
constexpr int room_vault = 4, room_zoo = 8, room_delphi = 9, room_temple = 10, room_shop = 14;

bool hero_has_amulet()
{
    return (hero.carrying & carry_amulet) != 0;
}

bool hero_on_level(const level_id& id)
{
    // An id whose dlevel is 0 is turned away before the comparison, so a named level with no place
    // in the dungeon never matches.
    return id.dlevel != 0 && hero_on_named_level(id);
}

bool in_sokoban()
{
    return hero.cur_level.dnum == named_levels.sokoban_dnum;
}

int sign_of(int v)
{
    return (v > 0) - (v < 0);
}

template <typename T>
T* zeroed(std::size_t size)
{
    // The memory is filled with zero bytes and no constructor runs, so this suits plain records
    // for which all-zero is a valid start. new_record relies on it for each field it does not set.
    void* p = alloc_or_panic(size);
    std::memset(p, 0, size);
    return static_cast<T*>(p);
}

// A record of the species on no chain, for the spot test of a species that
// has no monster yet.
monst scratch_of(species* sp)
{
    // With a null species the probe keeps a null data pointer, which is why spot_fits passes no
    // monster at all in that case.
    monst probe{};
    if (sp)
        assign_mon_species(&probe, sp);
    return probe;
}

bool spot_fits(int x, int y, species* sp, unsigned flags)
{
    monst probe = scratch_of(sp);
    return spot_is_suitable(x, y, sp ? &probe : nullptr, flags);
}

void set_bit(std::uint32_t& word, std::uint32_t bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

void set_peaceful(monst* m, bool on)
{
    set_bit(m->status2, ms2_peaceful, on);
}

// 1 female, else male: the quest status codes the cast's sexes in two bits.
bool quest_cast_female(int shift)
{
    return ((quest_status.bits >> shift) & 0x3) == 1;
}

void choose_sex(monst* m)
{
    // A sex fixed by the species flags comes first, then the quest cast's recorded sexes; a random
    // draw is used up only when neither decides.
    const species* sp = m->data;
    bool female;
    if (sp->sp_flags2 & m2_female)
        female = true;
    else if (sp->sp_flags2 & m2_male)
        female = false;
    else if (m->mnum == current_role.leader_species)
        female = quest_cast_female(quest_leader_gender_shift);
    else if (m->mnum == current_role.nemesis_species)
        female = quest_cast_female(quest_nemesis_gender_shift);
    else
        female = rn2(2) == 1;
    set_bit(m->status1, ms1_is_female, female);
}

void apply_class_rules(monst* m, int given_x, int given_y)
{
    // Runs after makemon has placed the monster and rolled its peacefulness: the cases read m->x
    // and m->y, and the orc and unicorn cases override that roll. given_x and given_y are the
    // coordinates makemon was called with, not the ones it settled on.
    const species* sp = m->data;
    switch (sp->sp_class) {
    case S_leprechaun:
        m->status1 |= ms1_asleep;
        break;
    case S_mimic:
        choose_mimic_disguise(m);
        break;
    case S_nymph:
    case S_jabberwock:
        // Four in five start asleep, but none of them once the hero carries the Amulet.
        if (rn2(5) != 0 && !hero_has_amulet())
            m->status1 |= ms1_asleep;
        break;
    case S_orc:
        if (current_race.male_species == PM_ELF)
            set_peaceful(m, false);
        break;
    case S_spider:
    case S_snake:
        // Holds only for a spot the caller named while a level is being built; a random spot
        // arrives here as 0, 0. The object goes down first so that the concealment attempt finds
        // it on the square.
        if (level_building && given_x != 0 && given_y != 0) {
            make_random_obj_at(0, m->x, m->y, true);
            try_conceal_monster(m);
        }
        break;
    case S_unicorn:
        // Signs are compared, not sizes: a species alignment of 5 matches a hero alignment type of
        // 1, and 0 matches only 0.
        if ((sp->sp_flags2 & m2_likes_gems) && sign_of(sp->sp_align) == sign_of(hero.align_type))
            set_peaceful(m, true);
        break;
    case S_light:
    case S_elemental:
        if (m->mnum == PM_STALKER || m->mnum == PM_BLACK_LIGHT)
            m->status1 |= ms1_invisible | ms1_perm_invisible;
        break;
    case S_bat:
        if (in_hellish_dungeon(hero.cur_level)
            && (m->mnum == PM_BAT || m->mnum == PM_GIANT_BAT || m->mnum == PM_VAMPIRE_BAT))
            change_mon_speed(m, 1, nullptr);
        break;
    case S_eel:
        try_conceal_monster(m);
        break;
    default:
        break;
    }
}

// The extra item, shape-changing and the uniques' own items. False when the
// monster changed form and so takes no starting inventory.
bool shapes_and_uniques(monst* m, int flags, bool inventory_allowed)
{
    int extra_item = 0;
    if (m->mnum == PM_VLAD)
        extra_item = KIND_CANDELABRUM;
    // Set before the shapechanger test because the record starts zeroed and 0 would count as a
    // real base form; -1 means the monster is not a shapechanger.
    m->base_form = -1;
    // Protection from shape changers yields -1 here, so such a monster keeps its form and has no
    // base form to return to.
    const int kind = hero_protected_from_shape_changers() ? -1 : shapechanger_kind_of(m->mnum);
    if (kind >= 0) {
        m->base_form = static_cast<std::int16_t>(kind);
        // Vlad records his base form but is born in his own shape, which leaves the inventory
        // allowed so that the candelabrum can be handed over below.
        if (m->mnum != PM_VLAD && change_monster_form(m, nullptr, false, false))
            inventory_allowed = false;
    } else if (m->mnum == PM_WIZARD_OF_YENDOR) {
        m->status2 |= ms2_is_archwizard;
        // The increment stands left of the && so that each archwizard is counted on any level; the
        // book goes to the first one, and only on the Earth level.
        if (++game_context.arch_wizards == 1 && hero_on_level(named_levels.earth))
            extra_item = KIND_SPE_DIG;
    } else if (m->mnum == PM_GHOST && !(flags & makemon_no_name)) {
        set_mon_given_name(m, random_ghost_name());
    } else if (m->mnum == PM_CROESUS) {
        extra_item = KIND_TWO_HANDED_SWORD;
    } else if (m->data->sp_sound == voice_nemesis) {
        // Matched by voice rather than by species number, so one test serves whichever nemesis the
        // role has.
        extra_item = KIND_BELL_OF_OPENING;
    } else if (m->mnum == PM_PESTILENCE) {
        extra_item = KIND_POT_SICKNESS;
    }
    if (inventory_allowed && extra_item)
        give_mon_object(m, extra_item);
    return inventory_allowed;
}

void give_minion_role(monst* m, int flags)
{
    bool runs = false;
    // A caller that asked for priest or minion data fills in the role itself, so nothing is drawn
    // over it. An angel without minion data becomes a minion one time in three.
    if (m->mnum == PM_ALIGNED_PRIEST || m->mnum == PM_HIGH_PRIEST)
        runs = !(flags & (makemon_with_epri | makemon_with_emin));
    else if (m->mnum == PM_ANGEL)
        runs = !(flags & makemon_with_emin) && rn2(3) == 0;
    if (!runs)
        return;
    // Must come before the emin pointer is read, since m->extra is null when makemon was given
    // none of the extra-data flags.
    alloc_minion_extra(m);
    m->status2 |= ms2_is_minion;
    emin* e = m->extra->emin;
    // rn2(3) - 1 gives -1, 0 or 1, the three alignments a god can have here.
    e->god_align = static_cast<std::int8_t>(rn2(3) - 1);
    e->rebel = (flags & makemon_angry) ? 1 : (rn2(3) == 0);
    // Replaces the earlier peacefulness: a minion of the hero's own alignment is peaceful unless
    // it is a rebel, one of another alignment only if it is.
    set_peaceful(m, e->god_align == hero.align_type ? !e->rebel : e->rebel != 0);
}

void give_inventory(monst* m, bool allowed)
{
    // Not just a skipped step: whatever the monster has picked up so far is freed, and the list
    // head is cleared so that nothing points at the freed objects.
    if (!allowed) {
        free_mon_inventory(m);
        m->minvent = nullptr;
        return;
    }
    // The break hands out weapons once, however many weapon attacks the species has.
    for (int i = 0; i < species_attack_count; ++i)
        if (m->data->sp_attacks[i].type == AT_WEAPON) {
            give_starting_weapons(m);
            break;
        }
    give_starting_items(m);
    // Comes after both gift steps so that the armour just given can be put on.
    mon_wear_best(m, true);
    // One domestic monster in a hundred, provided it can carry a saddle and does not wear one
    // already.
    if (rn2(100) == 0 && (m->data->sp_flags2 & m2_domestic) && mon_can_be_saddled(m)
        && !which_armor(m, mask_saddle))
        if (obj* saddle = mksobj(KIND_SADDLE, true, false))
            fit_saddle_on(saddle, m);
}

void set_strategy(monst* m, int flags)
{
    // The bits add up: a species that waits for the hero gets both the hold and the announce
    // strategy, while one that is merely covetous gets the announce strategy alone.
    const std::uint16_t f3 = m->data->sp_flags3;
    if (f3 == 0 || (flags & makemon_no_wait))
        return;
    if (f3 & m3_waits_for_hero)
        m->strategy |= strat_hold_for_hero;
    if (f3 & m3_keeps_close)
        m->strategy |= strat_hold_post;
    if (f3 & (m3_covetous | m3_waits_for_hero | m3_keeps_close))
        m->strategy |= strat_announce_on_sight;
}

// The species for a random monster at x, y: redrawn while it does not fit,
// the 51st draw taken as it comes. Null when rndmonst offers none.
species* draw_species_for(int x, int y, unsigned spot_flags)
{
    // In Sokoban just the first draw is refused for throwing rocks, so such a species can still
    // come from a later one. The refused draw counts as a try.
    for (int tries = 0;; ++tries) {
        species* sp = rndmonst();
        if (!sp) {
            debug_trace(trace_tag, "Warning: no monster.");
            return nullptr;
        }
        if (tries >= 50)
            return sp;
        // Boulder-throwers would spoil Sokoban's puzzles.
        if (tries == 0 && in_sokoban() && (sp->sp_flags2 & m2_throws_rocks))
            continue;
        if (spot_fits(x, y, sp, spot_flags))
            return sp;
    }
}

monst* new_record(int flags)
{
    // makemon calls this after its last refusal, so a record that joins the level's chain is never
    // taken off again for a failed creation.
    monst* m = zeroed<monst>(sizeof(monst));
    const bool any_extra = flags & (makemon_with_egd | makemon_with_epri | makemon_with_eshk
                                    | makemon_with_emin | makemon_with_edog);
    // The extra block is allocated before the parts that hang from it, and just when a flag asks
    // for one; otherwise m->extra stays null.
    if (any_extra)
        m->extra = alloc_mon_extra();
    if (flags & makemon_with_egd)
        m->extra->egd = zeroed<egd>(sizeof(egd));
    if (flags & makemon_with_epri)
        m->extra->epri = zeroed<epri>(sizeof(epri));
    if (flags & makemon_with_eshk)
        m->extra->eshk = zeroed<eshk>(sizeof(eshk));
    if (flags & makemon_with_emin)
        alloc_minion_extra(m);
    if (flags & makemon_with_edog)
        m->extra->edog = zeroed<edog>(sizeof(edog));
    if (flags & makemon_make_asleep)
        m->status1 |= ms1_asleep;
    // The record goes in at the head of the chain, still without species or position; makemon
    // fills those in next.
    m->nmon = level.fmon;
    level.fmon = m;
    m->mon_id = take_next_id();
    return m;
}

bool sweep_finds(monst* m, unsigned flags, int round, int x0, int y0, int* x, int* y)
{
    // Starts near x0, y0 and wraps round columns 1 to 79 and rows 1 to 20. With x0 at 78 the first
    // column is 79 and the next is 1. The last step of both loops repeats the starting column or
    // row, and row 0 is not visited. *x and *y are written for each square tried, so after a
    // failure they hold the last one.
    for (int dx = 0; dx <= 79; ++dx) {
        const int cx = ((dx + x0) % 79) + 1;
        for (int dy = 0; dy <= 20; ++dy) {
            const int cy = ((dy + y0) % 20) + 1;
            *x = cx;
            *y = cy;
            // Round 0 passes over squares the hero can see; round 1 accepts them.
            if (round == 0 && in_sight(cx, cy))
                continue;
            if (spot_is_suitable(cx, cy, m, flags))
                return true;
        }
    }
    return false;
}

bool stairs_spot_fits(monst* m, unsigned flags, int* x, int* y)
{
    // Each stair or ladder that exists gets a coin toss in turn, so the down stairs win half the
    // time and the up stairs a quarter. If no toss succeeds, the test runs on the square already
    // in *x and *y, which pick_spawn_spot's sweep left there.
    if (dnstair.x && rn2(2) == 0) {
        *x = dnstair.x, *y = dnstair.y;
    } else if (upstair.x && rn2(2) == 0) {
        *x = upstair.x, *y = upstair.y;
    } else if (dnladder.x && rn2(2) == 0) {
        *x = dnladder.x, *y = dnladder.y;
    } else if (upladder.x && rn2(2) == 0) {
        *x = upladder.x, *y = upladder.y;
    }
    return spot_is_suitable(*x, *y, m, flags);
}

// The disguise a mimic's spot suggests: the kind written in *kind, with the
// object or furniture kind as the result.
int mimic_class_disguise(int object_class, std::uint32_t* what)
{
    // 18, 19 and 60 are markers from mimic_classes, caught here before they could reach
    // make_random_obj as a class.
    switch (object_class) {
    case 18: *what = S_upstair; return disguise_furniture;
    case 19: *what = S_dnstair; return disguise_furniture;
    case 60: *what = KIND_STRANGE_OBJECT; return disguise_object;
    case CLASS_COIN: *what = KIND_GOLD_PIECE; return disguise_object;
    default: break;
    }
    // Only the kind is wanted: the object is made to draw one and let go.
    obj* sample = make_random_obj(object_class, false);
    *what = sample ? static_cast<std::uint32_t>(sample->otyp) : KIND_STRANGE_OBJECT;
    // The sample was needed for its otyp alone; letting it go keeps a stray object from outliving
    // the choice.
    if (sample)
        dealloc_obj(sample);
    return disguise_object;
}

// The order matters: choose_mimic_disguise draws from all 17 entries outside shops, but from index
// 2 on inside them, which leaves out the two stair markers in front. An entry listed twice, like
// 60, has double the chance.
constexpr int mimic_classes[17] = {
    18, 19, CLASS_RING, CLASS_WAND, CLASS_WEAPON, CLASS_FOOD, CLASS_COIN, CLASS_SCROLL,
    CLASS_POTION, CLASS_ARMOR, CLASS_AMULET, CLASS_TOOL, CLASS_ROCK, CLASS_GEM,
    CLASS_SPELLBOOK, 60, 60,
};

bool joins_from_left(int typ)
{
    // Asked of the square west of the mimic: these wall types carry on to the east, so a door or
    // wall beside them is drawn horizontally.
    return typ == HWALL || typ == TLCORNER || typ == BLCORNER || typ == CROSSWALL
           || typ == TUWALL || typ == TDWALL || typ == TRWALL;
}

int room_kind_at(int x, int y)
{
    // Numbers below room_number_base do not belong to a room and give -1; the base itself maps to
    // rooms[0].
    const int n = level.levl[x][y].room_number;
    return n >= room_number_base ? rooms[n - room_number_base].rtype : -1;
}

void set_disguise_species(monst* m, std::int32_t value)
{
    // The slot must exist before the write because m->extra may still be null. The value's meaning
    // follows the disguise: a species, a fruit or an altar mask.
    ensure_corpse_species_slot(m);
    m->extra->corpse_species = value;
}

void disguise_species_after(monst* m)
{
    const std::uint32_t kind = m->disguise;
    if (m->m_ap_type == disguise_object
        && (kind == KIND_FIGURINE || kind == KIND_CORPSE || kind == KIND_EGG || kind == KIND_TIN
            || kind == KIND_STATUE)) {
        // A drawn species that leaves no corpse is swapped for one of the 15 starting at
        // PM_ARCHEOLOGIST when a corpse is imitated; for a tin, or an egg of a species that lays
        // none, -1 stands for no species. Statues and figurines take the draw as it is.
        int s = random_statue_species();
        if (kind == KIND_CORPSE && (species_vitals[s].vital_flags & vital_no_corpse))
            s = PM_ARCHEOLOGIST + rn2(15);
        else if (kind == KIND_EGG && valid_egg_species(s) == -1)
            s = -1;
        else if (kind == KIND_TIN && (species_vitals[s].vital_flags & vital_no_corpse))
            s = -1;
        set_disguise_species(m, s);
    } else if (m->m_ap_type == disguise_object && kind == KIND_SLIME_MOLD) {
        set_disguise_species(m, game_context.current_fruit);
    } else if (m->m_ap_type == disguise_furniture && kind == S_altar) {
        static constexpr int masks[3] = {1, 2, 4};
        int mask = masks[rn2(3)];
        // In the hellish dungeon two altars in three lose their alignment mask.
        if (in_hellish_dungeon(hero.cur_level) && rn2(3) != 0)
            mask = 0;
        set_disguise_species(m, mask);
    } else {
        // Removes a value left by an earlier disguise, which would otherwise be read as belonging
        // to the new one.
        clear_corpse_species(m);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Spot, level and hit points.

bool pick_spawn_spot(monst* m, unsigned spot_flags, int* x, int* y)
{
    // Tries 50 random squares in columns 2 to 78 and rows 0 to 20, then sweeps the map from the
    // last one tried. The result is false only when the sweep that ignores sight fails too.
    int tx = 0, ty = 0;
    for (int tries = 0; tries < 50; ++tries) {
        tx = 2 + rn2(77);
        ty = rn2(21);
        if (spot_is_suitable(tx, ty, m, spot_flags) && (level_building || !in_sight(tx, ty))) {
            *x = tx;
            *y = ty;
            return true;
        }
    }
    // The round that avoids the hero's sight is skipped during level building and for a blind
    // hero.
    const int start = (level_building || hero_is_blind()) ? 1 : 0;
    for (int round = start; round < 2; ++round) {
        if (sweep_finds(m, spot_flags, round, tx, ty, x, y))
            return true;
        // Tried between the two sweeps, before a square in plain view is accepted. A species that
        // cannot move is not put on stairs.
        if (round == 0 && (!m || m->data->sp_speed != 0) && stairs_spot_fits(m, spot_flags, x, y))
            return true;
    }
    return false;
}

int scaled_monster_level(const species* sp)
{
    // Example: base 4, difficulty 20 and hero level 14 give 4 + 16/5 = 7, then 7 + 10/4 = 9, which
    // the ceiling of 3 * 4 / 2 cuts to 6. A level easier than the species takes off one, whatever
    // the gap.
    const int base = sp->sp_level;
    // The Wizard gains a level for each of his deaths, up to 49, and ignores the depth and the
    // hero.
    if (monsndx(sp) == PM_WIZARD_OF_YENDOR)
        return std::min(base + species_vitals[PM_WIZARD_OF_YENDOR].died, 49);
    // Levels above 49 do not scale; roll_new_mon_hit_points replaces this 50 with a value worked
    // out from the hit points.
    if (base > 49)
        return 50;
    int level = base;
    const int difficulty = level_difficulty();
    if (difficulty < base)
        --level;
    else
        level += (difficulty - base) / 5;
    if (hero.exp_level > base)
        level += (hero.exp_level - base) / 4;
    const int ceiling = std::min(3 * base / 2, 49);
    return std::clamp(level, 0, std::max(ceiling, 0));
}

int golem_hit_points(int species_index)
{
    // The cases are indices into species_table, so they must be changed together with any
    // reordering of that table.
    switch (species_index) {
    case 245: case 246: return 20;              // straw, paper
    case 247: return 30;                        // rope
    case 248: case 249: case 251: return 40;    // gold, leather, flesh
    case 250: case 252: return 50;              // wood, clay
    case 253: case 254: return 60;              // stone, glass
    case 255: return 80;                        // iron
    default: return 0;
    }
}

bool elemental_in_own_plane(const species* sp)
{
    if (sp->sp_class != S_elemental)
        return false;
    switch (monsndx(sp)) {
    case PM_AIR_ELEMENTAL: return hero_on_level(named_levels.air);
    case PM_FIRE_ELEMENTAL: return hero_on_level(named_levels.fire);
    case PM_EARTH_ELEMENTAL: return hero_on_level(named_levels.earth);
    case PM_WATER_ELEMENTAL: return hero_on_level(named_levels.water);
    default: return false;
    }
}

void roll_new_mon_hit_points(monst* m, int species_index)
{
    const species* sp = &species_table[species_index];
    // The level comes first because most of the branches below roll from it.
    m->exp_level = static_cast<std::uint8_t>(scaled_monster_level(sp));
    int hp;
    if (sp->sp_class == S_golem) {
        hp = golem_hit_points(species_index);
    } else if (species_index >= 308 && species_index <= 310) {
        hp = rn_dice(10, 8);
    } else if (sp->sp_level > 49) {
        // A species level above 49 encodes fixed hit points: 106 gives 2 * 100 = 200, and the
        // experience level then becomes 200 / 4 = 50.
        hp = 2 * (sp->sp_level - 6);
        m->exp_level = static_cast<std::uint8_t>(hp / 4);
    } else if (sp->sp_class == S_dragon && species_index > PM_BABY_YELLOW_DRAGON) {
        // A grown dragon of level 15 gets 60 plus 15d4, that is 75 to 120; in the endgame it gets
        // the full 120.
        hp = in_endgame_dungeon() ? 8 * m->exp_level : 4 * m->exp_level + rn_dice(m->exp_level, 4);
    } else if (m->exp_level == 0) {
        // Level 0 would roll no dice at all, so it gets 1 to 4 points instead.
        hp = rn_1_to(4);
    } else {
        hp = rn_dice(m->exp_level, 8);
        if (elemental_in_own_plane(sp))
            hp *= 3;
    }
    m->hit_points = m->max_hit_points = hp;
}

int mon_level_hp_roll(monst* m)
{
    // The gain for a single level, with branches that mirror roll_new_mon_hit_points. This roll is
    // made first and dropped when a special case applies, so one random number is used up either
    // way.
    const int roll = rn_1_to(8);
    // A record without species data is taken to be the hero's, and the hero's current form is
    // used.
    const species* sp = m->data ? m->data : &species_table[hero.cur_form];
    const int index = monsndx(sp);
    // The fixed total is spread over the species level: 80 points at level 18 add 4 per level. The
    // test for 0 prevents a division by zero.
    if (sp->sp_class == S_golem)
        return sp->sp_level > 0 ? golem_hit_points(index) / sp->sp_level : golem_hit_points(index);
    if (sp->sp_level > 49)
        return 4 + rn_1_to(4);
    if (sp->sp_class == S_dragon && index > PM_BABY_YELLOW_DRAGON)
        return 4 + rn2(5);
    if (m->exp_level == 0)
        return rn_1_to(4);
    return roll;
}

// ---------------------------------------------------------------------------
// Peace, births and the value of a kill.

bool decide_peaceful(const species* sp)
{
    // The first rule that applies wins: species flags, quest voices, the hero's race, then
    // alignment. Chance comes in only for a species whose alignment sign matches the hero's.
    const std::uint32_t f2 = sp->sp_flags2;
    if (f2 & m2_always_peaceful)
        return true;
    if (f2 & m2_always_hostile)
        return false;
    if (sp->sp_sound == voice_leader || sp->sp_sound == voice_guardian)
        return true;
    if (sp->sp_sound == voice_nemesis)
        return false;
    if (f2 & current_race.friendly_mask)
        return true;
    if (f2 & current_race.hostile_mask)
        return false;
    if (sign_of(sp->sp_align) != sign_of(hero.align_type))
        return false;
    // The signs are known to match here, so this concerns a hero of negative alignment who carries
    // the Amulet.
    if (sp->sp_align < 0 && hero_has_amulet())
        return false;
    if (f2 & m2_minion)
        return hero.align_record >= 0;
    // The worse the hero's record, the likelier a hostile; below -15 always.
    if (rn2(16 + std::max(hero.align_record, -15)) == 0)
        return false;
    // Two rolls must both go well. A record of 0 fails the first one time in 16, and -15 always
    // fails it because rn2(1) is 0. This second one passes half the time for alignment 0 and four
    // times in five for alignment 3 or -3.
    return rn2(2 + std::abs(sp->sp_align)) != 0;
}

int birth_limit(int species_index)
{
    // Each limit must stay below the 255 at which the born counter stops, or note_monster_birth
    // could not reach it.
    if (species_index == PM_NAZGUL)
        return 9;
    if (species_index == PM_ERINYS)
        return 3;
    return 120;
}

bool note_monster_birth(int species_index, bool count_it, bool from_bones)
{
    species_vitals_entry& v = species_vitals[species_index];
    const species& sp = species_table[species_index];
    const int limit = birth_limit(species_index);
    // Taken before the counter and flags change, so it tells whether this birth was still within
    // the limit: the first birth of a unique species gives true although the next lines mark it
    // extinct.
    const bool result = v.born < limit && !(v.vital_flags & (vital_extinct | vital_genocided));
    // Applies even when the birth is not counted. The high priest is exempt, so several can be
    // born.
    if ((sp.sp_gen & gen_unique) && species_index != PM_HIGH_PRIEST)
        v.vital_flags |= vital_extinct;
    // A monster from bones adds to the count only while the species may still be born.
    if (v.born < 255 && count_it && (!from_bones || result))
        ++v.born;
    // With a limit of 120 the 120th counted birth still returns true, then marks the species
    // extinct. The cached species choice is flushed along with it, since it was built while the
    // species was available.
    if (v.born >= limit && !(sp.sp_gen & gen_never_random) && !(v.vital_flags & vital_extinct)) {
        if (game_flags.debug_mode)
            debug_trace(trace_tag, "Automatically extinguished %s.", sp.sp_name);
        v.vital_flags |= vital_extinct;
        flush_species_choice_cache(species_index);
    }
    return result;
}

void set_mon_kill_alignment(monst* m)
{
    // Depends on peacefulness and on the minion's god, so it has to run again whenever either
    // changes, as create_companion_group does after making a member hostile.
    int a = m->data->sp_align;
    // A minion counts by its god, not its species: -5, 0 or 5.
    if ((m->status2 & ms2_is_minion) && m->extra && m->extra->emin)
        a = static_cast<std::int8_t>(m->extra->emin->god_align * 5);
    const bool coaligned = sign_of(a) == sign_of(hero.align_type);
    const bool peaceful = mon_peaceful(m);
    const std::uint32_t f2 = m->data->sp_flags2;
    int value;
    // For alignment 2 the same as the hero's, killing a peaceful monster costs 9 and killing a
    // hostile one earns 3. An always-peaceful species uses at least 5, so -15 or 15, and a leader
    // costs 20 in any mood.
    if (m->data->sp_sound == voice_leader)
        value = -20;
    else if (a == -128)
        value = peaceful ? 0 : 20;
    else if (f2 & m2_always_peaceful)
        value = (peaceful ? -3 : 3) * std::max(5, std::abs(a));
    else if (f2 & m2_always_hostile)
        value = coaligned ? 0 : std::max(5, std::abs(a));
    else if (coaligned)
        value = peaceful ? -3 * std::max(3, std::abs(a)) : std::max(3, std::abs(a));
    else
        value = std::abs(a);
    m->kill_align = static_cast<std::int8_t>(value);
}

// ---------------------------------------------------------------------------
// The mimic's disguise and companion groups.

void choose_mimic_disguise(monst* m)
{
    if (!m || hero_protected_from_shape_changers())
        return;
    // The monster must already be on the map, since its square decides the disguise. The first
    // case that fits wins, so an object lying there outranks the terrain and the room.
    const int x = m->x, y = m->y;
    const int t = level.levl[x][y].typ;
    const int r = room_kind_at(x, y);
    std::uint32_t what = 0;
    int kind = disguise_object;
    if (obj* o = level.object_grid[x][y]) {
        what = static_cast<std::uint32_t>(o->otyp);
    } else if (is_wall_type(t) || t == SDOOR || t == SCORR || t == DOOR) {
        kind = disguise_furniture;
        // The x > 0 test keeps the look at the western neighbour inside the grid.
        const bool horizontal = x > 0 && joins_from_left(level.levl[x - 1][y].typ);
        if (hero_on_rogue_level())
            what = horizontal ? S_hwall : S_vwall;
        else
            what = horizontal ? S_hcdoor : S_vcdoor;
    } else if (level.traits.maze_level && !in_sokoban() && rn2(2) == 1) {
        what = KIND_STATUE;
    } else if (r < 0 && !trap_at(x, y)) {
        // Outside any room a trap on the square rules out the boulder; the choice then falls
        // through to the random class at the end.
        what = KIND_BOULDER;
    } else if (r == room_vault || r == room_zoo) {
        what = KIND_GOLD_PIECE;
    } else if (r == room_delphi) {
        if (rn2(2) == 1) {
            what = KIND_STATUE;
        } else {
            kind = disguise_furniture;
            what = S_fountain;
        }
    } else if (r == room_temple) {
        kind = disguise_furniture;
        what = S_altar;
    } else if (r >= room_shop) {
        // The sign carries the meaning: a negative value is an object kind, a positive one is an
        // object class, and 0 asks for a random class without the stair markers.
        const int stock = shop_random_stock_item(r);
        if (stock < 0)
            what = static_cast<std::uint32_t>(-stock);
        else
            kind = mimic_class_disguise(stock > 0 ? stock : mimic_classes[rn2(15) + 2], &what);
    } else {
        kind = mimic_class_disguise(mimic_classes[rn2(17)], &what);
    }
    m->m_ap_type = static_cast<std::uint8_t>(kind);
    m->disguise = what;
    disguise_species_after(m);
    // Comes after the disguise is stored, so that vision is updated for the square as it now
    // appears.
    if (blocks_sight(x, y, level.levl[x][y]))
        block_sight_at(x, y);
}

void create_companion_group(monst* m, int x, int y, int size, int flags)
{
    // With size 10 and a hero below level 3, a roll of 10 gives 2 companions, and a roll of 3
    // gives 0, which is raised to 1.
    int count = rn_1_to(size);
    if (hero.exp_level < 3)
        count /= 4;
    else if (hero.exp_level < 5)
        count /= 2;
    count = std::max(count, 1);
    species* sp = m->data;
    map_spot at = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
    while (count-- > 0) {
        // A peaceful roll uses up one place in the count, so the group can come out smaller than
        // rolled, or empty.
        if (decide_peaceful(sp))
            continue;
        map_spot next;
        if (!enexto(&next, at.x, at.y, sp))
            continue;
        // The search for the next member starts from this one's square, so the group trails away
        // from the leader rather than ringing it.
        at = next;
        if (monst* member = makemon(sp, at.x, at.y, flags | makemon_no_group)) {
            // makemon rolls peacefulness anew, so a member may come back peaceful. It is made
            // hostile here, and its kill value, worked out for the old state, is set again.
            set_peaceful(member, false);
            member->status1 &= ~ms1_wants_revenge;
            set_mon_kill_alignment(member);
        }
    }
}

// ---------------------------------------------------------------------------
// makemon.

monst* makemon(species* sp, int x, int y, int flags)
{
    // These values are taken from the arguments before the code below rewrites sp, x and y; later
    // steps still need to know whether the species was random and which spot was asked for.
    const bool by_chance = sp == nullptr;
    const bool on_hero = x == hero.x && y == hero.y;
    bool inventory_allowed = !(flags & makemon_no_inventory);
    const bool count_birth = !(flags & makemon_no_birth_count);
    const unsigned spot_flags = flags & makemon_ignore_water;
    const int given_x = x, given_y = y;

    // 0, 0 asks for a random spot. If the species is random too, the search runs for any creature,
    // and the species is chosen afterwards to suit the square.
    if (x == 0 && y == 0) {
        monst probe = scratch_of(sp);
        if (!pick_spawn_spot(sp ? &probe : nullptr, spot_flags, &x, &y))
            return nullptr;
    } else if (on_hero && !level_building) {
        map_spot near;
        if (!enexto_flags(&near, hero.x, hero.y, sp, spot_flags))
            return nullptr;
        x = near.x;
        y = near.y;
    }
    if (!valid_map_xy(x, y)) {
        impossible("makemon trying to create a monster at <%d,%d>?", x, y);
        return nullptr;
    }
    // A taken square is refused unless the caller allows a neighbouring one.
    if (level.monster_grid[x][y]) {
        map_spot near;
        if (!(flags & makemon_adjacent_ok) || !enexto_flags(&near, x, y, sp, spot_flags))
            return nullptr;
        x = near.x;
        y = near.y;
    }
    if (sp) {
        const int index = monsndx(sp);
        // A genocided species cannot be made even by name, but an extinct one can: extinction only
        // leads to a trace line in debug mode.
        if (species_vitals[index].vital_flags & vital_genocided)
            return nullptr;
        if ((species_vitals[index].vital_flags & vital_extinct) && game_flags.debug_mode)
            debug_trace(trace_tag, "Explicitly creating extinct monster %s.", sp->sp_name);
    } else {
        sp = draw_species_for(x, y, spot_flags);
        if (!sp)
            return nullptr;
    }
    const int index = monsndx(sp);
    // The result is ignored because the creation has already been decided; the call is made for
    // its counting and extinction marks.
    note_monster_birth(index, count_birth, false);

    monst* m = new_record(flags);
    assign_mon_species(m, sp);
    if (sp->sp_sound == voice_leader && index == current_role.leader_species)
        quest_status.leader_id = m->mon_id;
    roll_new_mon_hit_points(m, index);
    choose_sex(m);
    if (in_sokoban() && !(sp->sp_flags1 & m1_mindless))
        m->traps_seen = 0x1400;         // holes and boulder-filled pits
    // Comes after the Sokoban line so that a leader or nemesis ends up knowing all trap kinds.
    if (sp->sp_sound == voice_leader || sp->sp_sound == voice_nemesis)
        m->traps_seen = 0xffffffffu;

    // Must follow the hit-point roll, because map_place_mon refuses a monster with less than 1
    // point, and precede the class rules, which read the position.
    map_place_mon(m, x, y);
    m->status1 |= ms1_can_see;
    m->status2 |= ms2_can_move;
    // This is the default; the class rules, the bribable demon prince and the minion role below
    // can each overturn it.
    set_peaceful(m, !(flags & makemon_angry) && decide_peaceful(sp));

    apply_class_rules(m, given_x, given_y);
    if (species_gives_light(m->data))
        new_light_source(m->x, m->y, 1, light_monster, owner_of(m));
    inventory_allowed = shapes_and_uniques(m, flags, inventory_allowed);

    // Four in five of these sleep when made with the level. One created later on the hero's own
    // square has been moved beside the hero, and is shown at once and told where the hero is.
    if (level_building) {
        const std::uint32_t f2 = sp->sp_flags2;
        const bool sleeper = ((f2 & m2_demon) && !(f2 & (m2_lord | m2_prince)))
                             || index == PM_WUMPUS || index == PM_LONG_WORM
                             || index == PM_GIANT_EEL;
        if (sleeper && !hero_has_amulet() && rn2(5) != 0)
            m->status1 |= ms1_asleep;
    } else if (on_hero) {
        display_location(m->x, m->y);
        guess_hero_position(m);
    }
    // Demon princes who take bribes arrive unseen and peaceful whatever was rolled, unless the
    // hero wields the artifact numbered 1.
    if ((sp->sp_flags2 & m2_demon) && (sp->sp_flags2 & m2_prince) && sp->sp_sound == voice_bribe) {
        m->status1 |= ms1_invisible | ms1_perm_invisible;
        set_peaceful(m, true);
        m->status1 &= ~ms1_wants_revenge;
        if (wielded_weapon && wielded_weapon->artifact == 1) {
            m->tameness = 0;
            set_peaceful(m, false);
        }
    }
    if (index == PM_LONG_WORM) {
        const int number = free_worm_number();
        // The old number is cleared before the new one is masked in, which leaves the other status
        // bits alone. A number of 0 means none was free, and the worm then gets no tail.
        m->status2 = (m->status2 & ~ms2_worm_number)
                     | ((static_cast<std::uint32_t>(number) << ms2_worm_shift) & ms2_worm_number);
        if (number != 0) {
            init_worm_segments(m, rn2(5));
            if (worm_tail_length(m) > 0)
                place_worm_tail_randomly(m, m->x, m->y);
        }
    }
    give_minion_role(m, flags);
    // Follows the last step here that can change peacefulness or the minion's god.
    set_mon_kill_alignment(m);
    // Only a randomly chosen species brings company. One marked for both group sizes falls through
    // to the large test when the coin for the small group fails; a large group has size 10 two
    // times in three, otherwise 3.
    if (by_chance && !(flags & makemon_no_group)) {
        if ((sp->sp_gen & gen_small_groups) && rn2(2) == 1)
            create_companion_group(m, m->x, m->y, 3, flags);
        else if (sp->sp_gen & gen_large_groups)
            create_companion_group(m, m->x, m->y, rn2(3) != 0 ? 10 : 3, flags);
    }
    // Left until after the form change, so the gifts suit the shape the monster now has.
    give_inventory(m, inventory_allowed);
    set_strategy(m, flags);
    if (inventory_allowed && migrating_objects)
        hand_migrating_objects_to(m, 1, 0);
    if (!level_building)
        display_location(m->x, m->y);
    return m;
}

// ---------------------------------------------------------------------------
// Putting a monster on the grid.

void map_place_mon(monst* m, int x, int y)
{
    char where[96];
    // A guard may be parked at 0, 0, off the valid map, and is excused from the hit-point test
    // below as well.
    const bool parked_guard = x == 0 && y == 0 && (m->status2 & ms2_is_guard);
    if (!valid_map_xy(x, y) && !parked_guard) {
        level_status_text(where);
        impossible("trying to place %s at <%d,%d> mstate:%lx on %s", m->data->sp_name, x, y,
                   static_cast<unsigned long>(m->mstate), where);
        // Bad coordinates are reported and replaced by 0, 0, so the grid is not indexed outside
        // its bounds.
        x = y = 0;
    }
    // The hero's steed has no square of its own while ridden. Here the call returns with the grid
    // and the monster unchanged.
    if (m == hero.usteed || (m->hit_points < 1 && !parked_guard)) {
        level_status_text(where);
        impossible("placing %s onto map, mstate:%lx, on %s?",
                   m == hero.usteed ? "steed" : "defunct monster",
                   static_cast<unsigned long>(m->mstate), where);
        return;
    }
    // An occupied square is reported but not refused: the new monster takes over the grid entry,
    // while the other keeps its own coordinates.
    if (monst* other = level.monster_grid[x][y]) {
        level_status_text(where);
        impossible("placing %s over %s at <%d,%d>, mstates:%lx %lx on %s?", m->data->sp_name,
                   other == m ? "itself" : other->data->sp_name, x, y,
                   static_cast<unsigned long>(other->mstate), static_cast<unsigned long>(m->mstate),
                   where);
    }
    // The record's coordinates and the grid entry are set together because they must agree; code
    // that finds a monster by square relies on the grid. Map columns end at 79, so they fit in
    // eight signed bits.
    m->x = static_cast<std::int8_t>(x);
    m->y = static_cast<std::int8_t>(y);
    level.monster_grid[x][y] = m;
    m->mstate &= ~mst_cleared_on_placing;
}
