// The start of a game: which standing windows the port is asked for, the
// greeting after a new game and after a restore, and what a new game sets
// up before greeting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/dungeon/level_creation.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/new_game.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "sys/windows/game_in_progress.h"
#include "tests/support/data_archive.h"
#include "tests/support/dungeon_member.h"
#include "tests/support/game_folder.h"
#include "tests/support/recording_port.h"

namespace {

class NewGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        previous_message[0] = '\0';
        saved_role = current_role;
        saved_race = current_race;
        std::strcpy(saved_name, player_name);
        hero = {};
        game_context = {};
        game_flags = {};
        iflags = {};
        program_state = {};
        // A new game rewrites its level and its lock, which start-up made.
        const int fd = level_file_create(0);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(write_own_process_id(fd));
        level_file_close(fd);
    }

    void TearDown() override
    {
        // The first level's objects go with it.
        clear_level();
        forget_level_files();
        current_role = saved_role;
        current_race = saved_race;
        std::strcpy(player_name, saved_name);
        for (species_vitals_entry& v : species_vitals)
            v = {};
        // Settling the role rewrote the quest cast's rows.
        species_table_init();
    }

    // A role row with what the greeting reads.
    void choose(int species, const char* name_male, const char* name_female, std::uint16_t allow,
                const char* race_adjective)
    {
        current_role.male_species = static_cast<std::int16_t>(species);
        current_role.name_male = name_male;
        current_role.name_female = name_female;
        current_role.allow = allow;
        current_race.adjective = race_adjective;
        current_race.male_species = 256;
        // A new game settles the role again from the choices: the same role,
        // a human.
        for (int i = 0; i < role_count; ++i)
            if (role_table[i].male_species == species)
                game_flags.initial_role = i;
        game_flags.initial_race = 0;
    }

    std::vector<std::string> messages() const { return recording_port.lines_on(message_window); }

    std::vector<int> created_kinds() const
    {
        std::vector<int> kinds;
        for (const port_call& call : recording_port.calls)
            if (call.kind == port_call_kind::create_dvwindow)
                kinds.push_back(call.attr);
        return kinds;
    }

    role_entry saved_role{};
    race_entry saved_race{};
    char saved_name[32] = "";
    game_folder folder;
    // A new game lays out its dungeon from the data library.
    data_folder data{std::vector<archive_member>{{"dungeon", dungeon_member(minimal_game())}}};
};

TEST_F(NewGame, StandingWindowsAreMessageStatusMapAndInventory)
{
    create_standing_windows();
    EXPECT_EQ(created_kinds(), (std::vector<int>{WIN_MESSAGE, WIN_STATUS, WIN_MAP, WIN_MENU}));
    EXPECT_EQ(message_window, 5);
    EXPECT_EQ(status_window, 6);
    EXPECT_EQ(map_window, 7);
    EXPECT_EQ(inventory_window, 8);

    std::vector<int> shown;
    for (const port_call& call : recording_port.calls)
        if (call.kind == port_call_kind::display_dvwindow) {
            EXPECT_FALSE(call.blocking);
            shown.push_back(call.window);
        }
    EXPECT_EQ(shown, (std::vector<int>{message_window, map_window}));
}

TEST_F(NewGame, FieldWiseStatusPortsGetNoStatusWindow)
{
    for (std::uint32_t bit : {WC2_HILITE_STATUS, WC2_FLUSH_STATUS}) {
        install_recording_port(true);
        live_port.caps2 = bit;
        create_standing_windows();
        EXPECT_EQ(created_kinds(), (std::vector<int>{WIN_MESSAGE, WIN_MAP, WIN_MENU}));
    }
}

struct greeting_case {
    const char* what;
    int species;
    const char* name_male;
    const char* name_female;
    std::uint16_t allow;
    const char* race_adjective;
    bool female;
    int alignment;
    const char* expected;
};

class NewGameGreeting : public NewGame, public ::testing::WithParamInterface<greeting_case> {};

TEST_P(NewGameGreeting, NamesRaceRoleAndAlignment)
{
    const greeting_case& c = GetParam();
    std::strcpy(player_name, "Alice");
    choose(c.species, c.name_male, c.name_female, c.allow, c.race_adjective);
    game_flags.female = c.female;
    hero.align_birth = hero.align_base = static_cast<std::int8_t>(c.alignment);
    greet_player(true);
    EXPECT_EQ(messages(), std::vector<std::string>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Roles, NewGameGreeting,
    ::testing::Values(
        // Only female heroes: no gender word.
        greeting_case{"valkyrie", 340, "ワルキューレ", nullptr, 0x202e, "人間の", true, 1,
                      "魂の守護者Aliceよ，Delvoraの世界へ！このゲームではあなたは人間のワルキューレ(秩序)だ．"},
        // Both genders, no female title: the gender is added.
        greeting_case{"wizard", 341, "魔法使い", nullptr, 0x30db, "エルフの", true, -1,
                      "ようこそAlice，Delvoraの世界へ！このゲームではあなたはエルフの魔法使い(混沌の女性)だ．"},
        greeting_case{"knight", 332, "騎士", nullptr, 0x300c, "人間の", false, 1,
                      "よくぞ参ったAliceよ，Delvoraの世界へ！このゲームではあなたは人間の騎士(秩序の男性)だ．"},
        // A female title says the gender itself.
        greeting_case{"priestess", 334, "僧侶", "尼僧", 0x301f, "エルフの", true, 0,
                      "ようこそAlice，Delvoraの世界へ！このゲームではあなたはエルフの尼僧(中立)だ．"}),
    [](const ::testing::TestParamInfo<greeting_case>& info) { return std::string(info.param.what); });

TEST_F(NewGame, RestoredGameGreetsWithoutTheDescription)
{
    std::strcpy(player_name, "Bob");
    choose(339, "観光客", nullptr, 0x300a, "人間の");
    game_flags.initial_gender = 0;
    game_flags.female = true;  // changed sex since the start
    hero.align_birth = 0;
    hero.align_base = -1;
    greet_player(false);
    EXPECT_EQ(messages(), std::vector<std::string>{"アローハBob，Delvoraの世界へ！あなたは人間の観光客だ！"});
}

TEST_F(NewGame, RestoredPolymorphedHeroOfAGenocidedKindOnlyHearsAboutHisSoul)
{
    std::strcpy(player_name, "Bob");
    choose(341, "魔法使い", nullptr, 0x30db, "人間の");
    species_vitals[256].vital_flags |= vital_genocided;
    hero.base_form = 341;
    hero.cur_form = 20;
    greet_player(false);
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたは帰ってきたが，魂が死んだままだ．"});
}

TEST_F(NewGame, GenocidedKindAloneDoesNotStopTheGreetingOfAnUnchangedHero)
{
    std::strcpy(player_name, "Bob");
    choose(341, "魔法使い", nullptr, 0x30db, "人間の");
    species_vitals[256].vital_flags |= vital_genocided;
    hero.base_form = hero.cur_form = 341;
    greet_player(false);
    EXPECT_EQ(messages(), std::vector<std::string>{"ようこそBob，Delvoraの世界へ！あなたは人間の魔法使いだ！"});
}

TEST_F(NewGame, SetUpFillsTheContextAndGreetsLast)
{
    std::strcpy(player_name, "Carol");
    choose(332, "騎士", nullptr, 0x300c, "人間の");
    hero.align_birth = hero.align_base = 1;
    iflags.news = false;
    game_flags.legacy = false;
    std::int64_t before = current_time();

    start_new_game();

    // Ids count from 1 for the game: its first object has id 1.
    std::uint32_t lowest_id = game_context.next_id;
    for (obj* list : {level.fobj, level.buried_objects, invent})
        for (const obj* o = list; o; o = o->nobj)
            lowest_id = std::min(lowest_id, o->o_id);
    EXPECT_EQ(lowest_id, 1u);
    EXPECT_EQ(game_context.stethoscope.turn, -1);
    EXPECT_EQ(game_context.warning_level, 1);
    EXPECT_EQ(game_context.warning.species_index, -1);
    EXPECT_EQ(game_context.next_attr_check, 600);
    EXPECT_TRUE(game_context.tribute.enabled);
    EXPECT_EQ(game_context.tribute.size, 12);
    EXPECT_EQ(game_context.real_time.accumulated, 0);
    EXPECT_GE(game_context.real_time.start_timing, before);
    EXPECT_LE(game_context.real_time.start_timing, current_time());
    EXPECT_EQ(game_flags.pantheon, 4);   // the knight's own gods
    EXPECT_TRUE(program_state.save_allowed);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(),
              "よくぞ参ったCarolよ，Delvoraの世界へ！このゲームではあなたは人間の騎士(秩序の男性)だ．");
}

// The news comes before the level is drawn, the legacy flush (cursor on the
// hero) after the first redraw, and the greeting last of all.
void news_shown(const char* name, bool)
{
    port_call call;
    call.text = std::string("file:") + name;
    call.window = -100;
    recording_port.calls.push_back(call);
}

TEST_F(NewGame, SetUpShowsTheNewsThenTheMapThenGreets)
{
    std::strcpy(player_name, "Dan");
    choose(332, "騎士", nullptr, 0x300c, "人間の");
    hero.align_birth = hero.align_base = 1;
    upstair = {10, 5, {0, 0}, 0};
    iflags.news = true;
    game_flags.legacy = true;
    live_port.display_file = news_shown;

    start_new_game();

    auto first = [&](auto matches) {
        const auto& calls = recording_port.calls;
        return std::find_if(calls.begin(), calls.end(), matches) - calls.begin();
    };
    auto news = first([](const port_call& c) { return c.window == -100 && c.text == "file:news"; });
    // Laying out the dungeon clears the map window too, before the news.
    auto redraw = std::find_if(recording_port.calls.begin() + news, recording_port.calls.end(),
                               [](const port_call& c) {
                                   return c.kind == port_call_kind::clear_dvwindow && c.window == map_window;
                               })
                  - recording_port.calls.begin();
    auto cursor = first([](const port_call& c) {
        // The hero stands where the level just made put him.
        return c.kind == port_call_kind::curs && c.window == map_window && c.x == hero.x && c.y == hero.y;
    });
    auto greeting = first([](const port_call& c) {
        return c.kind == port_call_kind::putstr && c.window == message_window;
    });
    const auto end = static_cast<std::ptrdiff_t>(recording_port.calls.size());
    ASSERT_LT(news, end);
    ASSERT_LT(redraw, end);
    ASSERT_LT(cursor, end);
    ASSERT_LT(greeting, end);
    EXPECT_LT(news, redraw);
    EXPECT_LT(redraw, cursor);
    EXPECT_LT(cursor, greeting);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "よくぞ参ったDanよ，Delvoraの世界へ！このゲームではあなたは人間の騎士(秩序の男性)だ．"});
    upstair = {};
}

TEST_F(NewGame, VitalsTakeTheNoCorpseMarkFromTheSpecies)
{
    // The straw and rope golems leave no corpse; the flesh golem does. A row
    // an earlier game changed starts the new game as built.
    species_vitals[245].vital_flags = vital_eggs_known;
    species_vitals[251].vital_flags = vital_no_corpse | vital_genocided;
    species_table[342].sp_sound = 0;
    start_new_game();
    EXPECT_EQ(species_vitals[245].vital_flags, vital_eggs_known | vital_no_corpse);
    EXPECT_EQ(species_vitals[247].vital_flags, vital_no_corpse);
    EXPECT_EQ(species_vitals[251].vital_flags, vital_genocided);
    EXPECT_EQ(species_table[342].sp_sound, 31);
}

} // namespace
