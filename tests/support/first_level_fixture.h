// A first level made as a new game makes it, in a folder of its own with the
// game's lock file and the hero on its up stairs: a level change from here
// really writes the level left into its file and reads it back.
#pragma once
#include <gtest/gtest.h>

#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level_overview.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/options/level_files.h"
#include "sys/windows/game_in_progress.h"
#include "tests/support/game_folder.h"
#include "tests/support/level_fixture.h"

class first_level_fixture : public level_fixture {
protected:
    void SetUp() override
    {
        level_fixture::SetUp();
        folder.name_player("first-level");
        const int fd = level_file_create(0);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(write_own_process_id(fd));
        level_file_close(fd);

        lay_out();
        hero.hp = hero.hp_max = 20;
        seed_rng_stream_with(11, rn2);
        create_level();
        place_hero_at_up_stairs();
        reset_vision();
        recalc_vision(0);
    }
    void TearDown() override
    {
        free_level_overviews();
        forget_level_files();
        level_fixture::TearDown();
    }

    // The dungeon the suite plays in: the build's own unless a suite asks
    // for another.
    virtual void lay_out() {}

    game_folder folder;
};
