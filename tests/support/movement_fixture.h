// A fixture for the suites of monster movement: the monster fixture's lit
// room (inside 30..50 by 5..15) with the hero at 40, 10 and the sight from
// there, the game's own species rows, and monsters laid out by hand that can
// see and move. The hand-made monsters are the display fixture's own; any a
// test's moves made are freed with the monster fixture's.
#pragma once
#include <gtest/gtest.h>

#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "tests/support/monster_fixture.h"

class movement_fixture : public monster_fixture {
protected:
    void SetUp() override
    {
        monster_fixture::SetUp();
        species_table_init();
        hero_monst.data = &species_table[hero.cur_form];
        look();
        seed_rng_stream_with(7, rn2);
    }
    void TearDown() override
    {
        drop_hand_made_monsters();
        monster_fixture::TearDown();
    }

    monst& add(const char* name, int x, int y)
    {
        monst& m = display_fixture::add_monster(x, y, species_index_named(name));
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
