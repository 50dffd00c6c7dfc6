// Monsters: the working table of monster rows, its growth links, and the
// monster services whose own modules are not written yet (their turns,
// pets, shape changing and more), each answering as a game without them
// would.
#include "core/monsters/monsters.h"

#include <algorithm>

#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_rows.h"
#include "core/display/show_square.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

species species_table[species_count + 1];
species_vitals_entry species_vitals[species_count];
monst* migrating_monsters = nullptr;
monst* mydogs = nullptr;

namespace {

// The working copy is filled before main runs, so that every caller, the
// start-up code included, sees real rows; the constant rows are constant
// data and complete by then.
struct species_table_filler {
    species_table_filler() { species_table_init(); }
} fill_species_table_at_start;

} // namespace

void species_table_init()
{
    std::copy(species_rows, species_rows + species_count + 1, species_table);
}

int monsndx(const species* row)
{
    // Compared as addresses: a pointer into some other array has no order
    // with the table's.
    const auto at = reinterpret_cast<std::uintptr_t>(row);
    const auto first = reinterpret_cast<std::uintptr_t>(species_table);
    if (at < first || at >= first + species_count * sizeof(species)
        || (at - first) % sizeof(species) != 0)
        panic("monsndx - could not index monster (%s)", ptr_to_text(row));
    return static_cast<int>((at - first) / sizeof(species));
}

void assign_mon_species(monst* m, species* row)
{
    const int old_speed = m->data ? m->data->sp_speed : 0;
    // An immobile old form has no speed to scale from.
    if (m->move_points > 0 && old_speed > 0 && row->sp_speed < old_speed)
        m->move_points = static_cast<std::int16_t>(m->move_points * row->sp_speed / old_speed);
    m->data = row;
    m->mnum = static_cast<std::int16_t>(monsndx(row));
}

int grown_form(int index)
{
    for (const growth_pair* p = species_growth; p->young >= 0; ++p)
        if (p->young == index)
            return p->grown;
    return index;
}

int younger_form(int index)
{
    for (const growth_pair* p = species_growth; p->young >= 0; ++p)
        if (p->grown == index)
            return p->young;
    return index;
}

bool form_chain_reaches(int from, int to, int (*step)(int))
{
    // A chain ends where a form steps to itself; none is longer than the table.
    for (int steps = 0, at = from; steps < species_count; ++steps) {
        const int next = step(at);
        if (next == at)
            return false;
        if (next == to)
            return true;
        at = next;
    }
    return false;
}

bool species_grow_related(int a, int b)
{
    if (a == b)
        return true;
    if (a < 0 || b < 0 || a >= species_count || b >= species_count
        || species_table[a].sp_class != species_table[b].sp_class)
        return false;
    return form_chain_reaches(a, b, grown_form) || form_chain_reaches(b, a, grown_form);
}

int monster_move_allowance(monst* m)
{
    int points = m->data->sp_speed;
    switch ((m->status1 & ms1_speed_mod) >> ms1_speed_shift) {
    case 1: points = (2 * points + 1) / 3; break;
    case 2: points = (4 * points + 2) / 3; break;
    default: break;
    }
    if (m == hero.usteed && hero.gallop_turns != 0 && game_context.keep_moving)
        points = rn2(2) == 0 ? points * 5 / 3 : points * 4 / 3;
    int rest = points % 12;
    points -= rest;
    if (rn2(12) < rest)
        points += 12;
    return points;
}

void make_starting_pet()
{
}

void hero_were_transform()
{
}

void wizard_intervention()
{
}

void amulet_warnings()
{
}

// No long worm grows a tail yet: a worm is its head alone.

bool worm_segment_in_sight(const monst* worm)
{
    return in_sight(worm->x, worm->y);
}

void redraw_worm_tail(monst* /*worm*/)
{
}

// ---------------------------------------------------------------------------
// Death services: no monster dies yet.

namespace {

struct remains_pair {
    const char* dying;
    const char* corpse;
};
constexpr remains_pair undead_remains[] = {
    {"コボルドのミイラ", "コボルド"}, {"コボルドのゾンビ", "コボルド"},
    {"ノームのミイラ", "ノーム"},     {"ノームのゾンビ", "ノーム"},
    {"オークのミイラ", "オーク"},     {"オークのゾンビ", "オーク"},
    {"ドワーフのミイラ", "ドワーフ"}, {"ドワーフのゾンビ", "ドワーフ"},
    {"エルフのミイラ", "エルフ"},     {"エルフのゾンビ", "エルフ"},
    {"人間のミイラ", "人間"},         {"人間のゾンビ", "人間"},
    {"吸血鬼", "人間"},               {"吸血鬼の貴族", "人間"},
    {"エティンのミイラ", "エティン"}, {"エティンのゾンビ", "エティン"},
    {"巨人のミイラ", "巨人"},         {"巨人のゾンビ", "巨人"},
};
constexpr int undead_remains_count = sizeof undead_remains / sizeof undead_remains[0];

// The table by index, looked up once: the names are fixed, the indexes
// follow from the rows.
struct remains_index {
    int dying[undead_remains_count];
    int corpse[undead_remains_count];
    remains_index()
    {
        for (int i = 0; i < undead_remains_count; ++i) {
            dying[i] = species_by_name(undead_remains[i].dying);
            corpse[i] = species_by_name(undead_remains[i].corpse);
        }
    }
};

} // namespace

int corpse_species_of(int species_index)
{
    static const remains_index table;
    for (int i = 0; i < undead_remains_count; ++i)
        if (table.dying[i] == species_index)
            return table.corpse[i];
    return species_index;
}

int valid_egg_species(int species_index)
{
    static const int big_scorpion = species_by_name("大蠍");
    static const int scorpion = species_by_name("サソリ");
    static const int killer_bee = species_by_name("殺人蜂");
    static const int gargoyle = species_by_name("ガーゴイル");
    static const int queen_bee = species_by_name("女王蜂");
    static const int winged_gargoyle = species_by_name("羽のあるガーゴイル");
    if (species_index < 0 || species_index >= species_count)
        return -1;
    if (species_index == big_scorpion)
        species_index = scorpion;
    species_index = grown_form(species_index);
    if (species_index == killer_bee || species_index == gargoyle)
        return species_index;
    if (!(species_table[species_index].sp_flags1 & m1_lays_eggs))
        return -1;
    // Queens and winged gargoyles lay the eggs of their lesser kin, so an
    // egg of their own is rare.
    const int draw = rn2(77);
    if (species_index == queen_bee || species_index == winged_gargoyle)
        return draw == 0 ? species_index : -1;
    return species_index;
}

// ---------------------------------------------------------------------------
// Filled in by the owner's module: the monsters' own turns, their travels
// between levels and long worms' tails. Until they come a monster's turn
// passes with nothing done, and a worm is its head alone.

void shapechanger_maybe_change(monst* /*m*/, int /*message_flag*/)
{
}

void were_turn_change(monst* /*m*/)
{
}

void drop_special_items(monst* /*m*/)
{
}

monst* send_monster_to_level(monst* m, int /*ledger*/, int /*arrival_kind*/,
                             const map_spot* /*arrival*/)
{
    // Arrival on the other level comes with level changes; until then the
    // monster waits on the migrating chain.
    for (monst* at = level.fmon; at; at = at->nmon)
        if (at == m) {
            relmon(m, &migrating_monsters);
            return m;
        }
    m->nmon = migrating_monsters;
    migrating_monsters = m;
    return m;
}

void lift_worm_tail(monst* worm)
{
    if (worm->x > 0 && level.monster_grid[worm->x][worm->y] == worm)
        level.monster_grid[worm->x][worm->y] = nullptr;
}

void put_worm_tail_on_grid(monst* /*worm*/, monst* /*old_worm*/)
{
}

// Nothing is caught up yet: a monster comes back as it was left.
void catch_up_elapsed_turns(monst* /*m*/, long /*turns*/)
{
}

// Filled in by the owner's module: stoning. Until it comes nothing turns
// to stone.

void monster_turns_to_statue(monst* /*m*/)
{
}

// Filled in by the owner's module: guards, priests and shopkeepers.

int gd_move(monst* /*guard*/)
{
    return 0;
}

void reset_priest_msg_times(monst* /*priest*/)
{
}

void replace_shopkeeper_record(monst* /*old_keeper*/, monst* /*new_keeper*/)
{
}

// Filled in by the owner's module: fighting under conflict and armour.

bool mon_fights_under_conflict(monst* /*m*/)
{
    return false;
}

void mon_wear_best(monst* /*m*/, bool /*creation*/)
{
}

// Filled in by the owner's module: shape-changers, starting inventories,
// long worms' tails, riding and migrating objects. Until they come no
// species changes shape, a new monster carries nothing, a long worm is its
// head alone and no object waits for it.

int shapechanger_kind_of(int /*species_index*/)
{
    return -1;
}

bool change_monster_form(monst* /*m*/, species* /*sp*/, bool /*polymorph_spot*/, bool /*shown*/)
{
    return false;
}

int give_mon_object(monst* /*m*/, int /*kind*/)
{
    return 0;
}

void give_starting_weapons(monst* /*m*/)
{
}

void give_starting_items(monst* /*m*/)
{
}

int free_worm_number()
{
    return 0;
}

void init_worm_segments(monst* /*worm*/, int /*count*/)
{
}

int worm_tail_length(const monst* /*worm*/)
{
    return 0;
}

void place_worm_tail_randomly(monst* /*worm*/, int /*x*/, int /*y*/)
{
}

void change_mon_speed(monst* /*m*/, int /*change*/, obj* /*cause*/)
{
}

void hand_migrating_objects_to(monst* /*m*/, int /*count*/, int /*flags*/)
{
}

bool mon_can_be_saddled(const monst* /*m*/)
{
    return false;
}

void fit_saddle_on(obj* /*saddle*/, monst* /*m*/)
{
}

species* quest_enemy_species()
{
    return nullptr;
}

int shop_random_stock_item(int /*room_kind*/)
{
    return 0;
}

// Filled in by the owner's module.

void set_pet_whistle_turn(monst* /*m*/, long /*turn*/)
{
}

void note_pet_killed_by_hero(monst* /*m*/)
{
}

void end_monster_meal(monst* /*m*/)
{
}

void rouse_all_monsters()
{
}

// Filled in by the owner's module: item use, bribes and the arch-enemy's
// tactics. Until they come a monster uses no item, no demon bargains and
// none covets.

bool pick_defensive_item(monst* /*m*/)
{
    return false;
}

int apply_defensive_item(monst* /*m*/)
{
    return 0;
}

bool pick_misc_item(monst* /*m*/)
{
    return false;
}

int apply_misc_item(monst* /*m*/)
{
    return 0;
}

bool pick_offensive_item(monst* /*m*/)
{
    return false;
}

int apply_offensive_item(monst* /*m*/)
{
    return 0;
}

void summon_minion_help(monst* /*m*/)
{
}

void were_change_shape(monst* /*m*/)
{
}

int call_were_pack(monst* /*m*/, char* /*name*/, int /*name_size*/, int* seen)
{
    *seen = 0;
    return 0;
}

const char* growl_word(const monst* m)
{
    switch (m->data->sp_sound) {
    case 0: return "興奮した";
    case 1: case 4: return "はげしく吠えた";
    case 2: case 7: return "シーッと鳴いた";
    case 3: return "吠えた";
    case 5: return "キーキー鳴いた";
    case 6: return "金切り声を立てた";
    case 8: return "ブーッと鳴いた";
    case 10: return "いなないた";
    case 11: return "悲しく鳴いた";
    default: return "金切り声をあげた";
    }
}

int demon_parley(monst* /*demon*/)
{
    return 0;
}

int covetous_tactics(monst* /*m*/)
{
    return 0;
}

void taunt_hero(monst* /*m*/)
{
}

void worm_tail_strikes_hero(monst* /*worm*/)
{
}

// Filled in by the owner's module: monster inventories, the arch-enemy,
// pets and long worms' tails. Until they come a dying monster's things fall
// to its square one by one, no pet changes its mind and a worm has no tail.

void mon_drops_inventory(monst* m, bool redisplay, bool /*pet*/)
{
    while (obj* o = m->minvent) {
        obj_extract_self(o);
        if (o == m->wielded)
            m->wielded = nullptr;
        m->worn_mask &= ~o->wornmask;
        o->wornmask = 0;
        if (m->x > 0) {
            place_object(o, m->x, m->y);
            merge_into_floor_pile(o);
        } else {
            obfree(o, nullptr);
        }
    }
    if (redisplay && m->x > 0 && in_sight(m->x, m->y))
        display_location(m->x, m->y);
}

void note_wizard_death()
{
}

void reassess_revived_pet(monst* /*m*/, bool /*genocided*/)
{
}

void release_worm_number(monst* worm)
{
    worm->status2 &= ~ms2_worm_number;
}

// Filled in by the owner's module: pets, eating, picking up, wanting and
// long worms' tails. Until they come a pet stays where it is, no monster
// eats, picks up or wants anything, and a worm has no tail to move.

int mon_weight_capacity(const monst* m)
{
    const species* sp = m->data;
    int cap;
    if (sp->sp_corpse_wt == 0) {
        cap = 500 * sp->sp_size;
    } else if ((sp->sp_flags2 & m2_strong) && sp->sp_corpse_wt <= 1450) {
        cap = 1000;
    } else {
        cap = sp->sp_corpse_wt * 1000 / 1450;
    }
    if (!(sp->sp_flags2 & m2_strong))
        cap /= 2;
    return std::max(cap, 1);
}

int pet_move_step(monst* /*pet*/, int /*after*/)
{
    return 0;
}

bool mon_wants_item(const monst* /*m*/, const obj* /*o*/)
{
    return false;
}

int eat_metal_at_spot(monst* /*m*/)
{
    return 0;
}

int engulf_objects_at_spot(monst* /*m*/)
{
    return 0;
}

void mon_picks_up_gold(monst* /*m*/)
{
}

bool mon_picks_up_items(monst* /*m*/, const char* /*classes*/)
{
    return false;
}

long mon_can_carry_count(monst* /*m*/, obj* /*o*/)
{
    return 0;
}

void advance_worm(monst* /*worm*/)
{
}

void worm_stays_put(monst* /*worm*/)
{
}

// Filled in by the owner's module: no worm grows a tail yet.
void cutworm(monst* /*worm*/, int /*x*/, int /*y*/, bool /*slice*/)
{
}

// Filled in by the owner's module: no monster splits or cures itself yet.
monst* clone_mon(monst* /*m*/, int /*x*/, int /*y*/)
{
    return nullptr;
}

bool mon_cures_stoning(monst* /*m*/, bool /*by_hero*/)
{
    return false;
}

// Filled in by the owner's module: nothing is stolen, no lycanthropy is
// caught, and a new pet stays as it was made.
void mon_snatches_gold(monst* /*m*/)
{
}

int mon_steals_from_hero(monst* /*m*/, char* /*taken*/)
{
    return 0;
}

void set_hero_lycanthropy(int /*species_index*/)
{
}

void init_pet_state(monst* /*m*/)
{
}

void mon_steals_quest_item(monst* /*m*/)
{
}

// Filled in by the owner's module: no monster splits yet.
bool divide_monster(monst* /*m*/, monst* /*cause*/)
{
    return false;
}

// Filled in by the owner's module: no lycanthrope form exists yet, so only
// the disease is forgotten.
void cure_hero_lycanthropy(bool /*tell*/)
{
    hero.lycanthropy = -1;
}

void stamp_monsters_last_move()
{
    for (monst* m = level.fmon; m; m = m->nmon)
        if (m->hit_points > 0)
            m->last_move_turn = monster_turn_counter;
}

// Filled in by the owner's module: no pet follows the hero yet, so one
// stays behind on its level and is kept with it; nothing migrates, and the
// endgame brings no one.
void gather_followers(bool /*pets_only*/)
{
}

void losedogs()
{
}

void populate_player_monsters(int /*count*/, bool /*special*/)
{
}

void grant_guardian_angel()
{
}

void arch_wizard_returns()
{
}
