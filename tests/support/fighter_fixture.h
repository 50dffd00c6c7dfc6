// A lit room with a valkyrie of experience level 3 at 40, 10 facing east
// and a sturdy jackal east of him: the ground the hero's blows are tried
// on. Objects a test makes and keeps are let go of with the fixture.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/frame/rng.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "tests/support/monster_fixture.h"
#include "tests/support/object_fixture.h"

class fighter_fixture : public object_fixture {
protected:
    // The room and the hero, the random numbers seeded; what a suite sets
    // of its own comes between this and place_target.
    void set_up_hero(unsigned seed)
    {
        species_table_init();
        object_fixture::SetUp();
        room(30, 5, 50, 15, true);
        look();
        seed_rng_stream_with(seed, rn2);
        saved_role = current_role;
        current_role.male_species = PM_VALKYRIE;
        hero.base_form = hero.cur_form = PM_VALKYRIE;
        hero_monst.data = &species_table[PM_VALKYRIE];
        hero.exp_level = 3;
        for (int a : {attr_str, attr_dex, attr_con})
            hero.attr_base[a] = 10;
        hero.dx = 1;
        hero.dy = 0;
        hero.align_record = 10;
    }
    void place_target()
    {
        target = add_test_monster("ジャッカル", 41, 10);
        target->hit_points = target->max_hit_points = 1000;
        look();
    }
    void TearDown() override
    {
        free_test_monsters();
        invent = nullptr;
        for (obj* o : made) {
            o->where = OBJ_FREE;
            o->wornmask = 0;
            dealloc_obj(o);
        }
        wielded_weapon = swap_weapon = worn_armor = thrownobj = nullptr;
        current_role = saved_role;
        object_fixture::TearDown();
    }
    obj* keep(obj* o)
    {
        made.push_back(o);
        return o;
    }

    monst* target = nullptr;
    std::vector<obj*> made;
    role_entry saved_role{};
};
