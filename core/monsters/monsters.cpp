// Monsters: the working species table, its growth links, and what the rest
// of the game calls on while no monster is ever created, so every walk
// over the level's monsters finds none.
#include "core/monsters/monsters.h"

#include <algorithm>

#include "core/display/vision.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_rows.h"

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

bool monsters_take_turns()
{
    return false;
}

void monster_timers_tick()
{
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

monst* makemon(species* /*sp*/, int /*x*/, int /*y*/, int /*flags*/)
{
    return nullptr;
}

void make_starting_pet()
{
}

void move_monster_next_to_hero(monst* /*m*/)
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

void monster_list_sanity()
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
// Creation and death services: no monster is made yet.

species* mkclass(int /*monster_class*/, int /*flags*/)
{
    return nullptr;
}

species* rndmonst()
{
    return nullptr;
}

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

void park_monster_in_limbo(monst* /*m*/)
{
}

void dmonsfree()
{
}

void remove_monster_from_play(monst* /*m*/)
{
}

void choose_mimic_disguise(monst* /*m*/)
{
}

void anger_monster(monst* /*m*/, bool /*by_attack*/)
{
}

void slay_monster(monst* /*m*/)
{
}

void monster_slain_otherwise(monst* /*m*/, const char* /*reason*/, int /*damage_type*/)
{
}

bool spot_scares_monster(int /*x*/, int /*y*/, monst* /*m*/)
{
    // What frightens a monster comes with the monsters' movement; until
    // then no square does.
    return false;
}

// Filled in by the owner's module: priests.

void reset_priest_msg_times(monst* /*priest*/)
{
}
