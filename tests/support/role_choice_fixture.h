// A fixture for the character choice suites: the choices, the filter, the
// species rows the quest cast rewrites, the current role and race and the
// names start clean and are put back; the recording port answers askname
// with a fixed name.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/role_choice.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/system_options.h"
#include "core/religion/religion.h"
#include "tests/support/reporting_fixture.h"

// Row numbers the suites name.
enum : int {
    arc = 0, bar = 1, cav = 2, hea = 3, kni = 4, mon = 5, pri = 6, rog = 7, ran = 8, sam = 9, tou = 10,
    val = 11, wiz = 12,
};
enum : int { human = 0, elf = 1, dwarf = 2, gnome = 3, orc = 4 };
enum : int { male = 0, female = 1 };
enum : int { lawful = 0, neutral = 1, chaotic = 2 };

// The four choices of the game flags, set and read together.
inline void choose_facets(int role, int race, int gender, int align)
{
    game_flags.initial_role = role;
    game_flags.initial_race = race;
    game_flags.initial_gender = gender;
    game_flags.initial_alignment = align;
}

inline std::vector<int> chosen_facets()
{
    const game_flags_record& f = game_flags;
    return {f.initial_role, f.initial_race, f.initial_gender, f.initial_alignment};
}

// What the fake askname gives, and how often it was asked.
inline const char* asked_name = "asked";
inline int ask_count = 0;

inline void fake_askname()
{
    ++ask_count;
    std::strcpy(player_name, asked_name);
}

class role_choice_test : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        live_port.askname = fake_askname;
        ask_count = 0;
        asked_name = "asked";
        game_flags = game_flags_record{};
        reset_choice_filter();
        std::copy(std::begin(species_table), std::end(species_table), saved_species);
        saved_role = current_role;
        saved_race = current_race;
        saved_generic = system_options.generic_users;
        quest_status = {};
        std::strcpy(player_name, "hero");
        role_text[0] = '\0';
        seed_rng_stream_with(5, rn2);
    }
    void TearDown() override
    {
        std::copy(std::begin(saved_species), std::end(saved_species), species_table);
        current_role = saved_role;
        current_race = saved_race;
        system_options.generic_users = saved_generic;
        reset_choice_filter();
        game_flags = game_flags_record{};
        player_name[0] = '\0';
        role_text[0] = '\0';
        ReportingFixture::TearDown();
    }

    void choose(int role, int race, int gender, int align) { choose_facets(role, race, gender, align); }

    species saved_species[species_count + 1];
    role_entry saved_role;
    race_entry saved_race;
    char* saved_generic = nullptr;
};
