// A fixture for the level-generation suites: the display fixture's empty
// level and recording port, the build's own dungeon laid out from a fixed
// seed, and helpers that build a level and read it back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_creation.h"
#include "core/dungeon/mazes.h"
#include "core/dungeon/timed_regions.h"
#include "core/frame/rng.h"
#include "core/hero/roles.h"
#include "core/hero/trap_list.h"
#include "core/objects/objects.h"
#include "tests/support/data_archive.h"
#include "tests/support/display_fixture.h"
#include "tests/support/dungeon_member.h"

class level_fixture : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        current_role = role_table[0];
        // Levels are stocked with objects of the game's kinds.
        init_object_kinds();
        seed_rng_stream_with(1, rn2);
        seed_rng_stream_with(1, rn2_display);
        data_folder data(std::vector<archive_member>{{"dungeon", shipped_dungeon_member()}});
        ASSERT_TRUE(data.ready());
        init_dungeons();
        hero.cur_level = {0, 1};
        clear_level();
        up_arrival = down_arrival = {};
    }
    void TearDown() override
    {
        // The last level built takes its objects and monsters with it.
        drop_hand_made_monsters();
        clear_level();
        save_kind_data(-1, SAVE_FREE);
        free_level_traps();
        regions_clear_all();
        free_dungeon_layout();
        dungeon_count = 0;
        named_levels = {};
        invocation_spot = {0, 0};
        maze_max_x = 78;
        maze_max_y = 20;
        display_fixture::TearDown();
    }

    // Builds the level of dungeon dnum, level dlevel from that seed, with the
    // traps of any level built before it forgotten.
    static void build(int dnum, int dlevel, std::uint32_t seed)
    {
        free_level_traps();
        hero.cur_level = {static_cast<std::int8_t>(dnum), static_cast<std::int8_t>(dlevel)};
        seed_rng_stream_with(seed, rn2);
        create_level();
    }

    // The level's terrain codes, column by column.
    static std::vector<std::int8_t> terrain()
    {
        std::vector<std::int8_t> all;
        for (int x = 0; x < MAP_COLUMNS; ++x)
            for (int y = 0; y < MAP_ROWS; ++y)
                all.push_back(level.levl[x][y].typ);
        return all;
    }
};
