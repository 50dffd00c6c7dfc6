// A fixture for the suites of the hero's moves: the object fixture's level and
// kinds, a human valkyrie in her own form standing in a lit, walled room
// (inside 30..50 by 5..15) with her vision up, and helpers for her load, her
// form and the messages of one step.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/attributes.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "tests/support/object_fixture.h"

class moves_fixture : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        species_table_init();
        current_role = role_table[role_valkyrie];
        current_race = race_table[race_human];
        hero.base_form = hero.cur_form = current_role.male_species;
        hero.exp_level = hero.max_exp_level = 1;
        hero.lycanthropy = -1;
        hero.hp = hero.hp_max = 16;
        for (int a = 0; a < attr_count; ++a) {
            hero.attr_base[a] = 16;
            hero.attr_max[a] = 18;
        }
        hero_monst.data = &species_table[hero.cur_form];
        hero_monst.mnum = static_cast<std::int16_t>(hero.cur_form);
        multi_count = 0;
        turn_counter = 100;
        invent = nullptr;
        room(30, 5, 50, 15, true);
        level.traits.hero_memory = 1;
        hero.x = 40;
        hero.y = 10;
        look();
        seed_rng_stream_with(7, rn2);
        clear_calls();
    }
    void TearDown() override
    {
        while (invent) {
            obj* o = invent;
            invent = o->nobj;
            std::free(o);
        }
        object_fixture::TearDown();
    }

    // A heap boulder (or other kind) on the floor at x, y, as the game places
    // it.
    static obj* put(int kind, int x, int y)
    {
        obj* o = make(kind);
        place_object(o, x, y);
        return o;
    }

    // The hero carries one object of that weight, in place of anything else.
    static void carry_weight(int weight)
    {
        if (!invent) {
            invent = make(KIND_BOULDER);
            invent->where = OBJ_INVENT;
            invent->nobj = nullptr;
        }
        invent->owt = static_cast<std::uint32_t>(weight);
    }

    // Loads the hero until her encumbrance is exactly level.
    static void load_to(int level_wanted)
    {
        for (int w = 0; w < 20000; w += 5) {
            carry_weight(w);
            if (current_encumbrance() == level_wanted)
                return;
        }
        FAIL() << "no load gives encumbrance " << level_wanted;
    }

    // The first species matching the test, or -1.
    template <class Test>
    static int species_where(Test test)
    {
        for (int i = 0; i < species_count; ++i)
            if (test(species_table[i]))
                return i;
        return -1;
    }

    // One step in direction dx, dy, as the dispatcher starts it: time is
    // taken unless the step gives it back.
    static void step(int dx, int dy)
    {
        hero.dx = static_cast<std::int8_t>(dx);
        hero.dy = static_cast<std::int8_t>(dy);
        game_context.time_passed = true;
        game_context.move_attempt = 1;
        hero_move_step();
    }

    static std::string all_messages()
    {
        std::string text;
        for (const std::string& line : messages())
            text += line + "\n";
        return text;
    }

    static void blind() { hero.props[prop_blinded].intrinsic = 50; }
};
