// A fixture for the suites of the monster chain and of placement: the
// display fixture's empty level, a room to stand in, and monsters made by
// hand (not by creation, so the suites depend on nothing it draws), linked
// at the head of fmon and put on the grid. Every monster left is freed.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/dungeon/level.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "tests/support/display_fixture.h"

// The row of the species named; a name missing from the table fails the
// test and stands in as row 0.
inline int species_index_named(const char* name)
{
    const int index = species_by_name(name);
    EXPECT_GE(index, 0) << name;
    return index < 0 ? 0 : index;
}

// A living monster of the species, linked at the head of fmon; x 0 leaves
// it off the map.
inline monst* add_test_monster(const char* name, int x, int y)
{
    monst* m = static_cast<monst*>(std::calloc(1, sizeof(monst)));
    assign_mon_species(m, &species_table[species_index_named(name)]);
    m->base_form = -1;
    m->hit_points = m->max_hit_points = 10;
    m->status1 = ms1_can_see;
    m->status2 = ms2_can_move;
    m->nmon = level.fmon;
    level.fmon = m;
    if (x > 0) {
        m->x = static_cast<std::int8_t>(x);
        m->y = static_cast<std::int8_t>(y);
        level.monster_grid[x][y] = m;
    }
    return m;
}

// Frees every monster left on fmon and on the migrating chain.
inline void free_test_monsters()
{
    for (monst** chain : {&level.fmon, &migrating_monsters})
        while (monst* m = *chain) {
            *chain = m->nmon;
            m->nmon = nullptr;
            dealloc_monst(m);
        }
    dead_monsters_pending = 0;
}

class monster_fixture : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        dead_monsters_pending = 0;
        migrating_monsters = nullptr;
        hero_monst.data = &species_table[0];
        room(30, 5, 50, 15, true);
    }
    void TearDown() override
    {
        free_test_monsters();
        display_fixture::TearDown();
    }

    static species* species_named(const char* name) { return &species_table[species_index_named(name)]; }
    static monst* add_monster(const char* name, int x, int y) { return add_test_monster(name, x, y); }
};
