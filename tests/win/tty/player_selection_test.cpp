// The console port's questions before a new game on the recording console:
// what the typed keys leave as the player's name, two-byte characters kept
// whole; which questions and menus the hero's choice asks, and what it
// settles; renaming at the confirmation; giving up on empty names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/frame/rng.h"
#include "core/hero/role_choice.h"
#include "core/options/file_names.h"
#include "platform/host_console.h"
#include "tests/support/role_choice_fixture.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/player_selection.h"

namespace {

struct name_case {
    const char* name;
    std::string typed;
    std::string kept;
};

class TypedName : public tty_port_test, public testing::WithParamInterface<name_case> {};

TEST_P(TypedName, BecomesThePlayersName)
{
    keys(GetParam().typed);
    tty_askname();
    EXPECT_EQ(std::string(player_name), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Names, TypedName,
    testing::Values(name_case{"plain", "Ann\n", "Ann"},
                    name_case{"thirty_one_bytes_and_no_more", std::string(32, 'a') + "\n", std::string(31, 'a')},
                    name_case{"a_two_byte_character_in_the_last_two_bytes", std::string(29, 'a') + "漢\n",
                              std::string(29, 'a') + "漢"},
                    // Its first byte would be the 31st: neither byte is kept,
                    // and what is typed after it still counts.
                    name_case{"a_two_byte_character_with_one_byte_of_room_is_refused",
                              std::string(30, 'a') + "漢b\n", std::string(30, 'a') + "b"},
                    name_case{"backspace_takes_a_two_byte_character_whole", "x漢\b\n", "x"},
                    name_case{"esc_starts_again", "ab\033cd\n", "cd"}),
    [](const testing::TestParamInfo<name_case>& info) { return std::string(info.param.name); });

// --- The hero's choice ---

class HeroChoice : public tty_port_test {
protected:
    void SetUp() override
    {
        tty_port_test::SetUp();
        reset_choice_filter();
        hero_name_changed = false;
        name_typed_in_port = false;
        std::strcpy(player_name, "hero");
        seed_rng_stream_with(11, rn2);
    }
    void TearDown() override
    {
        reset_choice_filter();
        hero_name_changed = false;
        name_typed_in_port = false;
        player_name[0] = '\0';
        tty_port_test::TearDown();
    }
    void choose(int role, int race, int gender, int align) { choose_facets(role, race, gender, align); }
    std::vector<int> facets() const { return chosen_facets(); }
    // Whether any row of any screen the player saw holds the text.
    bool ever_shown(const std::string& text) const
    {
        for (const auto& screen : script.screens)
            for (const std::string& row : screen)
                if (row.find(text) != std::string::npos)
                    return true;
        return false;
    }
    // What follows the text on the first row that holds it at the n-th
    // read, up to a gap of two blanks: a menu may stand on the same row.
    std::string after_on_screen(std::size_t n, const std::string& text) const
    {
        if (n >= script.screens.size())
            return "<no such read>";
        for (const std::string& row : script.screens[n]) {
            const std::size_t at = row.find(text);
            if (at == std::string::npos)
                continue;
            const std::string rest = row.substr(at + text.size());
            return trimmed(rest.substr(0, rest.find("  ", 1)));
        }
        return "<not shown>";
    }
};

TEST_F(HeroChoice, WithEveryFacetGivenNothingIsAsked)
{
    choose(kni, human, 0, 0);
    tty_player_selection();
    EXPECT_TRUE(script.screens.empty());
    EXPECT_EQ(facets(), (std::vector<int>{kni, human, 0, 0}));
}

TEST_F(HeroChoice, WithTheRandomAllFlagNothingIsAskedAndAllIsSettled)
{
    game_flags.random_all = true;
    choose(-1, -1, -1, -1);
    tty_player_selection();
    EXPECT_TRUE(script.screens.empty());
    const game_flags_record& f = game_flags;
    EXPECT_TRUE(align_valid_for(f.initial_role, f.initial_race, f.initial_alignment));
    EXPECT_TRUE(gender_valid_for(f.initial_role, f.initial_race, f.initial_gender));
}

TEST_F(HeroChoice, EscapeAtTheQuestionPicksAtRandomAndAsksToConfirm)
{
    choose(-1, -1, -1, -1);
    keys({27, '\n'});
    tty_player_selection();
    ASSERT_EQ(script.screens.size(), 2u);
    EXPECT_EQ(after_on_screen(0, utf8(u8"キャラクターの種族，職業，性別，属性を適当に選んでよろしいですか？[ynq]")), "");
    EXPECT_TRUE(ever_shown(utf8(u8"これでよい？ [ynq]")));
    EXPECT_FALSE(ever_shown(utf8(u8"まだ; 名前を変える")));   // no name was typed here
    const game_flags_record& f = game_flags;
    EXPECT_TRUE(race_valid_for(f.initial_role, f.initial_race));
    EXPECT_TRUE(align_valid_for(f.initial_role, f.initial_race, f.initial_alignment));
    EXPECT_TRUE(gender_valid_for(f.initial_role, f.initial_race, f.initial_gender));
}

struct menu_flow {
    const char* what;
    std::string keys;
    std::vector<int> settled;
    std::vector<std::string> asked, not_asked;
};

TEST_F(HeroChoice, TheMenusAskOnlyWhatTheOtherFacetsLeaveOpen)
{
    const std::string role_menu = utf8(u8"職業を選んでください");
    const std::string race_menu = utf8(u8"種族を選んでください");
    const std::string gender_menu = utf8(u8"性別を選んでください");
    const std::string align_menu = utf8(u8"属性を選んでください");
    const menu_flow flows[] = {
        {"a samurai can only be a lawful human", "nsm\n", {sam, human, 0, 0}, {role_menu, gender_menu},
         {race_menu, align_menu}},
        {"a valkyrie dwarf is female and lawful", "nvd\n", {val, dwarf, 1, 0}, {role_menu, race_menu},
         {gender_menu, align_menu}},
        // "/" chooses the race first; the role menu then offers only roles
        // an elf can take, and an elf is chaotic.
        {"the race chosen before the role", "n/ewf\n", {wiz, elf, 1, 2}, {role_menu, race_menu, gender_menu},
         {align_menu}},
        // "n" at the confirmation starts again from the role.
        {"chosen again", "nsmnvd\n", {val, dwarf, 1, 0}, {role_menu, race_menu, gender_menu}, {align_menu}},
    };
    for (const menu_flow& flow : flows) {
        script = key_script{};
        choose(-1, -1, -1, -1);
        keys(flow.keys);
        tty_player_selection();
        EXPECT_EQ(facets(), flow.settled) << flow.what;
        for (const std::string& prompt : flow.asked)
            EXPECT_TRUE(ever_shown(prompt)) << flow.what << ": " << prompt;
        for (const std::string& prompt : flow.not_asked)
            EXPECT_FALSE(ever_shown(prompt)) << flow.what << ": " << prompt;
        EXPECT_TRUE(script.keys.empty()) << flow.what;
    }
    script = key_script{};
}

TEST_F(HeroChoice, TheRaceMenuListsTheRacesTheRoleAllows)
{
    choose(val, -1, -1, -1);
    keys("nd\n");
    tty_player_selection();
    ASSERT_GE(script.screens.size(), 2u);
    EXPECT_EQ(after_on_screen(1, "h - "), utf8(u8"人間"));
    EXPECT_EQ(after_on_screen(1, "d - "), utf8(u8"ドワーフ"));
    EXPECT_EQ(after_on_screen(1, "e - "), "<not shown>");
    // Random is preselected; a valkyrie's gender is no choice.
    EXPECT_EQ(after_on_screen(1, "* + "), utf8(u8"ランダム"));
    EXPECT_TRUE(ever_shown(utf8(u8"    この職業では女性のみ")));
    EXPECT_EQ(after_on_screen(1, utf8(u8"職業: ")), utf8(u8"ワルキューレ"));
}

TEST_F(HeroChoice, RenamingAtTheConfirmationAsksTheNameAgainAndKeepsTheFacets)
{
    keys("Ann\n");
    tty_askname();
    choose(val, -1, -1, -1);
    // The new name's suffix names the samurai; the facets stay as they were.
    keys("ya");
    keys("Bob-sam\n");
    keys("\n");
    tty_player_selection();
    EXPECT_STREQ(player_name, "Bob");
    EXPECT_TRUE(hero_name_changed);
    EXPECT_EQ(game_flags.initial_role, val);
    ASSERT_GE(script.screens.size(), 2u);
    const std::size_t last = script.screens.size() - 1;
    const std::string before = after_on_screen(5, "Ann, ");
    EXPECT_NE(before, "<not shown>");
    EXPECT_EQ(after_on_screen(last, "Bob, "), before);
    EXPECT_TRUE(ever_shown(utf8(u8"a - まだ; 名前を変える")));
}

void expect_giving_up_text()
{
    const bool said = host_console_take_text().find("Giving up after 10 tries.\n") != std::string::npos;
    std::_Exit(said ? 0 : 9);
}

using HeroChoiceDeathTest = HeroChoice;

TEST_F(HeroChoiceDeathTest, TenEmptyNamesEndTheProgram)
{
    EXPECT_EXIT(
        {
            keys(std::string(10, '\n'));
            std::atexit(expect_giving_up_text);
            tty_askname();
            std::_Exit(4);   // not reached
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
