// A hero of a chosen role and race with a seeded random stream and the
// recording port, for the suites of the hero's attributes and levels. The
// record, the role and race copies and the hero's body are put back
// afterwards.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame/game_context.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_status.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

class HeroFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_role = current_role;
        saved_race = current_race;
        saved_body = hero_monst;
        install_recording_port(true);
        program_state = {};
        game_flags = game_flags_record{};
        game_context = game_context_record{};
        turn_counter = 1;
        multi_count = 0;
        choose(role_valkyrie, race_human);
        init_isaac64(20261227, rn2);
    }
    void TearDown() override
    {
        hero = hero_record{};
        invent = nullptr;
        current_role = saved_role;
        current_race = saved_race;
        hero_monst = saved_body;
    }

    // A fresh hero of the role and race in his own form at level 1.
    void choose(int role, int race)
    {
        current_role = role_table[role];
        current_race = race_table[race];
        hero = hero_record{};
        hero.base_form = hero.cur_form = current_role.male_species;
        hero.exp_level = hero.max_exp_level = 1;
        hero.lycanthropy = -1;
        hero_monst = monst{};
        hero_monst.data = &species_table[hero.cur_form];
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = hero.attr_max[i] = 10;
    }

    // The texts shown on the message window since the last call.
    std::vector<std::string> messages()
    {
        std::vector<std::string> shown = recording_port.lines_on(1);
        recording_port.calls.clear();
        return shown;
    }

    role_entry saved_role{};
    race_entry saved_race{};
    monst saved_body{};
};
