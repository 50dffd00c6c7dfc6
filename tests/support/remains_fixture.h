// A fixture for the suites of kills and remains: the object fixture's level
// and kind table, the species vitals of a new game (corpseless rows marked),
// monsters made by hand in a lit room around the hero, and a recorder of
// every blast in place of the blasts themselves.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/combat/combat.h"
#include "core/end_game/killer_record.h"
#include "core/frame/rng.h"
#include "core/monsters/monsters.h"
#include "tests/support/monster_fixture.h"
#include "tests/support/object_fixture.h"

struct recorded_blast {
    int x, y, type, damage, source, kind;
    std::string killer;         // the killer text while the blast went off
};

class remains_fixture : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        std::copy(std::begin(species_vitals), std::end(species_vitals), saved_vitals);
        for (int i = 0; i < species_count; ++i)
            species_vitals[i] = {0, 0,
                                 static_cast<std::uint8_t>(species_table[i].sp_gen & gen_no_corpse)};
        dead_monsters_pending = 0;
        migrating_monsters = nullptr;
        hero_monst.data = &species_table[0];
        hero.align_type = 1;
        hero.exp_level = 1;
        room(30, 5, 50, 15, true);
        look();
        blasts.clear();
        explosion_watch = record_blast;
    }
    void TearDown() override
    {
        explosion_watch = nullptr;
        free_test_monsters();
        std::copy(std::begin(saved_vitals), std::end(saved_vitals), species_vitals);
        object_fixture::TearDown();
    }

    static monst* add_monster(const char* name, int x, int y) { return add_test_monster(name, x, y); }

    // The objects lying at x, y, top first.
    static std::vector<const obj*> floor_at(int x, int y) { return pile(x, y); }
    static int count_kind_at(int kind, int x, int y)
    {
        int n = 0;
        for (const obj* o : pile(x, y))
            n += o->otyp == kind ? 1 : 0;
        return n;
    }
    static bool any_message_is(const std::string& text)
    {
        const std::vector<std::string> shown = messages();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // Clears the square's pile between the seeds of one case.
    static void clear_floor()
    {
        while (level.fobj) {
            obj* o = level.fobj;
            obj_extract_self(o);
            discard(o);
        }
    }

    static inline std::vector<recorded_blast> blasts;

private:
    static void record_blast(int x, int y, int type, int damage, int source, int kind)
    {
        blasts.push_back({x, y, type, damage, source, kind, current_killer.name});
    }
    species_vitals_entry saved_vitals[species_count];
};
