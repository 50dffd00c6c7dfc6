// A fixture for the suites of monster movement: a lit room (inside 30..50
// by 5..15) with the hero at 40, 10 and the sight from there, the game's own
// species rows, and monsters laid out by hand that can see and move.
#pragma once
#include <gtest/gtest.h>

#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "tests/support/display_fixture.h"

class movement_fixture : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        species_table_init();
        hero_monst.data = &species_table[hero.cur_form];
        room(30, 5, 50, 15, true);
        look();
        seed_rng_stream_with(7, rn2);
    }

    monst& add(const char* name, int x, int y)
    {
        const int index = species_by_name(name);
        EXPECT_GE(index, 0) << name;
        monst& m = add_monster(x, y, index < 0 ? 0 : index);
        m.status1 = ms1_can_see;
        m.status2 = ms2_can_move;
        return m;
    }

    // Empties the level's chain and grid square at x, y, so that a loop can
    // lay out a fresh monster there.
    static void clear_spot(int x, int y)
    {
        level.fmon = nullptr;
        level.monster_grid[x][y] = nullptr;
    }

    static void door_at(int x, int y, std::uint8_t state)
    {
        cell(x, y).typ = DOOR;
        cell(x, y).feature = state;
    }
};
