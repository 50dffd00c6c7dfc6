// The status fields: evaluation and clamping, change detection and the
// flush and reset calls, conditions, rank titles and the two text lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/display/rank_titles.h"
#include "core/display/status.h"
#include "core/display/status_lines.h"
#include "core/frame/game_context.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monst.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

// One recorded call of the port's status hook. For the condition field the text is the mask in
// decimal; for a call without a value, or with a negative field number, it is empty.
struct sent_field {
    int field;
    std::string text;
    int change;
    int colour;
};
// Filled by record_update in the order of the calls, so tests can check order as well as content.
// SetUp() and start() empty it.
std::vector<sent_field> sent;

// Stands in for the port's status_update and has the parameters of that hook; the two without
// names are not recorded. The value is copied into a string at once, so a record stays good after
// the caller reuses its buffer.
void record_update(int field, void* value, int change, int, int colour, unsigned long*)
{
    std::string text;
    // The value is untyped: the condition field points at an unsigned long, the other fields at
    // characters. The field number has to be tested before the cast, and a negative one is not
    // read at all.
    if (field >= 0 && field != BL_CONDITION && value)
        text = static_cast<const char*>(value);
    else if (field == BL_CONDITION && value)
        text = std::to_string(*static_cast<unsigned long*>(value));
    sent.push_back({field, text, change, colour});
}

class Status : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recording port goes in first, because the capability bits and the hook below are
        // written into live_port.
        install_recording_port();
        // These bits make refreshes go field by field through the hook; with caps2 at 0 the status
        // comes out as two text lines instead.
        live_port.caps2 = WC2_HILITE_STATUS | WC2_FLUSH_STATUS;
        live_port.status_update = record_update;
        hero = hero_record{};
        hero.exp_level = 1;
        hero.hp = hero.hp_max = 10;
        hero.hunger_state = 1;
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = 10;
        current_role = role_table[3];
        std::strcpy(player_name, "tester");
        game_flags = game_flags_record{};
        iflags = iflags_record{};
        sent.clear();
    }
    void TearDown() override
    {
        // Runs after tests that never called start() too, such as those that ask bot2() for its
        // line directly.
        shut_down_status();
        current_role = role_entry{};
    }
    // Brings the display to a settled state: the first refresh sends the whole set of fields, and
    // dropping that record leaves just what later changes send. Values set on the hero before this
    // call are therefore not seen in sent, but can be read from blstats.
    void start()
    {
        status_initialize(false);
        refresh_status();
        sent.clear();
    }
    // Gives the first record of the field, or null if it was not sent. The pointer goes into the
    // vector, so another refresh or a clear may leave it dangling.
    const sent_field* find(int field) const
    {
        for (const sent_field& s : sent)
            if (s.field == field)
                return &s;
        return nullptr;
    }
};

TEST(StatusText, StrengthOnTheEighteenScale)
{
    // Up to 18 the value is shown as it is. From 19 to 117 the part after the slash is the value
    // less 18, in two digits: 19 gives 01 and 117 gives 99. 118 has its own text, and above it 100
    // comes off, so 125 gives 25.
    const struct { int value; const char* text; } cases[] = {
        {3, "3"}, {18, "18"}, {19, "18/01"}, {117, "18/99"}, {118, "18/**"}, {119, "19"},
        {125, "25"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(strength_text(c.value), c.text) << c.value;
}

TEST(StatusText, ConditionMaskTextUsesAliasesForWholeMasks)
{
    // 0x1120 is 0x1000 + 0x100 + 0x20, three bits and so three names joined by plus signs. 0x1FFF
    // is the thirteen lowest bits and 0x001F the five lowest; both match an alias as a whole and
    // give one word.
    EXPECT_STREQ(condition_mask_text(0x1120), "blind+conf+ride");
    EXPECT_STREQ(condition_mask_text(0x1FFF), "all");
    EXPECT_STREQ(condition_mask_text(0x001F), "major_troubles");
    EXPECT_STREQ(condition_mask_text(0x0004), "strngl");
    EXPECT_STREQ(condition_mask_text(0), "");
}

TEST_F(Status, HitPointsAreClampedAsSent)
{
    // One value below the lower bound and one above the upper, so a single refresh shows both
    // clamps: -5 goes out as 0 and 12000 as 9999.
    hero.hp = -5;
    hero.hp_max = 12000;
    // The first refresh after the set-up sends every field.
    status_initialize(false);
    refresh_status();
    ASSERT_NE(find(BL_HP), nullptr);
    EXPECT_EQ(find(BL_HP)->text, "0");
    EXPECT_EQ(find(BL_HPMAX)->text, "9999");
}

TEST_F(Status, UnchangedRefreshSendsNoFieldAndFlushesOnlyOnRedraw)
{
    start();
    refresh_status();
    EXPECT_TRUE(sent.empty());

    game_context.status_redraw_wanted = true;
    refresh_status();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field, BL_FLUSH);

    // A port that asks for resets gets the reset call instead.
    sent.clear();
    // The flush bit stays set beside the new one, so the single call expected below also shows
    // that reset takes the place of flush and does not come on top of it.
    live_port.caps2 |= WC2_RESET_STATUS;
    game_context.status_redraw_wanted = true;
    refresh_status();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field, BL_RESET);
}

TEST_F(Status, OneChangeSendsThatFieldAndAFlush)
{
    start();
    hero.hp = 7;
    refresh_status();
    // Two records mean that the unchanged fields, the maximum among them, stayed silent. Hit
    // points fell from 10 to 7, so the change is -1, the direction and not the amount.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field, BL_HP);
    EXPECT_EQ(sent[0].text, "7");
    EXPECT_EQ(sent[0].change, -1);
    EXPECT_EQ(sent[1].field, BL_FLUSH);
}

TEST_F(Status, ConditionMaskOfBlindConfusedRiding)
{
    monst steed{};
    hero.props[prop_blinded].intrinsic = 5;
    hero.props[prop_confused].intrinsic = 5;
    hero.usteed = &steed;
    start();
    // Read from the current set in blstats, since start() has already emptied the record.
    EXPECT_EQ(blstats[current_status_set][BL_CONDITION].value.a_mask, 0x1120u);
    // The steed is a local of this test, while TearDown() runs after the body has ended; the hero
    // must not still point at it then.
    hero.usteed = nullptr;
}

TEST_F(Status, TitleKeepsWholeCharactersAndTheRank)
{
    // 25 bytes of name with an 8-byte rank: cut to 21 bytes.
    std::strcpy(player_name, "abcdefghijklmnopqrstuvwxy");
    current_role = role_table[12];
    hero.exp_level = 29;   // "魔法使い", 8 bytes
    start();
    // The title is 21 bytes of name, one blank at offset 21, and the rank from offset 22: 21 + 1 +
    // 8 makes 30 bytes.
    std::string title = blstats[current_status_set][BL_TITLE].text;
    EXPECT_EQ(title.substr(0, 22), std::string("Abcdefghijklmnopqrstu ") );
    EXPECT_EQ(title.substr(22, 8), std::string("魔法使い"));
    // Under a two-byte character at the cut, '_' stands for its lead byte.
    std::strcpy(player_name, "abcdefghijklmnopqrst名前ab");
    // Twenty ASCII bytes put the lead byte of the next character at byte 21, the last one kept.
    // Its second byte would be cut off, so the lead byte is replaced and the blank still lands at
    // offset 21.
    refresh_status();
    title = blstats[current_status_set][BL_TITLE].text;
    EXPECT_EQ(title.substr(0, 22), std::string("Abcdefghijklmnopqrst_ "));
}

TEST_F(Status, PercentageRoundsUpFromZeroAndLevelProgressReachesAHundred)
{
    blstat value{}, maximum{};
    value.kind = maximum.kind = kind_int;
    // 1 of 1000 is a tenth of a percent and must not show as 0. A maximum of 0 gives 0, with no
    // division by it.
    value.value.a_int = 1;
    maximum.value.a_int = 1000;
    EXPECT_EQ(percentage(&value, &maximum), 1);
    maximum.value.a_int = 0;
    EXPECT_EQ(percentage(&value, &maximum), 0);

    // Plain division would give 95 for 19 of 20; one point short of the next level is expected to
    // count as full.
    hero.exp_level = 1;
    hero.experience = 19;   // 19 of the 20 points for level 2
    EXPECT_EQ(level_progress_percent(), 100);
}

TEST(RankTitles, ByLevelAndSex)
{
    // From level 3 the index is (level + 2) / 4, at most 8: 3 gives 1, 29 gives 7 and 30 gives 8.
    // Level 2 would give 1 by that rule but belongs to rank 0.
    const struct { int level; int rank; } cases[] = {{1, 0}, {2, 0}, {3, 1}, {29, 7}, {30, 8}, {31, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(rank_index_for_level(c.level), c.rank) << c.level;

    // The healer's third rank has a female title; the second has none.
    EXPECT_STREQ(rank_title(6, 331, true), "看護婦");
    // Level 6 gives rank index 2 and level 3 index 1, so this one asks for the rank without a
    // female title and gets the common one.
    EXPECT_STREQ(rank_title(3, 331, true), "医師見習い");
    // A species of no role gives the hero's role.
    current_role = role_table[4];
    EXPECT_STREQ(rank_title(1, 9999, false), "見習い");
    // This test has no fixture to tidy up after it, so it empties the role itself.
    current_role = role_entry{};
}

TEST(RankTitles, FromTitleBackToTheRole)
{
    // Starting values that a match cannot leave behind, so the checks below prove that both were
    // written.
    int rank = -1, length = 0;
    // The title has to match only the start of the text; the length tells the caller where the
    // rest, here from the blank on, begins.
    EXPECT_EQ(role_from_rank_title("くノ一 の影", &rank, &length), 338);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(length, static_cast<int>(std::strlen("くノ一")));
    EXPECT_EQ(role_from_rank_title("僧侶", nullptr, nullptr), 334);
    EXPECT_EQ(role_from_rank_title("修道女", nullptr, nullptr), 335);
    // A female title of a role without a female form gives the male form.
    EXPECT_EQ(role_from_rank_title("プー子", nullptr, nullptr), 339);
    EXPECT_EQ(role_from_rank_title("nobody", nullptr, nullptr), -1);
}

TEST_F(Status, PortWithoutFieldsGetsTheTwoTextLines)
{
    live_port.caps2 = 0;
    start();
    // Only the second refresh is looked at. Nothing has changed since start(), yet both lines are
    // expected, since this path compares no fields.
    recording_port.calls.clear();
    refresh_status();
    const std::vector<std::string> lines = recording_port.lines_on(status_window);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first_status_line());
    EXPECT_EQ(lines[1].substr(0, 5), "地下:");
    std::vector<std::pair<int, int>> places;
    for (const port_call& c : recording_port.calls)
        if (c.kind == port_call_kind::curs)
            places.push_back({c.x, c.y});
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
}

TEST_F(Status, FirstLineCutsTheNameOnACharacterBoundary)
{
    // Nine ASCII bytes, then a two-byte character at the tenth byte.
    std::strcpy(player_name, "abcdefghi名前");
    std::string line = first_status_line();
    // The name is cut to ten bytes: nine letters and the '_' for the split character, then a
    // blank, eleven in all.
    EXPECT_EQ(line.substr(0, 11), "Abcdefghi_ ");
}

TEST_F(Status, SecondLineEndsWithBlanksForEmptyParts)
{
    std::string line = bot2();
    // Without this the subtraction below would wrap round on a line shorter than two bytes.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "  ");
}

TEST_F(Status, SecondLineWithEveryConditionStaysWithinTheLimit)
{
    // Together with both kinds of sickness, hunger, the time and ten digits of experience, this
    // makes the line long enough to need squeezing.
    for (int p : {prop_stoned, prop_slimed, prop_strangled, prop_sick, prop_blinded, prop_stunned,
                  prop_confused, prop_hallucination, prop_levitation, prop_flying, prop_deaf})
        hero.props[p].intrinsic = 5;
    hero.sick_kind = sick_food_poisoning | sick_illness;
    hero.hunger_state = 3;
    game_flags.time = true;
    game_flags.showexp = true;
    hero.experience = 2000000000;
    std::string line = bot2();
    EXPECT_LE(line.size(), 200u);
    // Squeezed: the hunger word's padding is one blank.
    EXPECT_EQ(line.find("  "), std::string::npos);
}

TEST(StatusLineCut, NeverInsideAPair)
{
    // One ASCII byte first, so the 200th byte is the lead byte of a pair.
    std::string text = "x";
    // Ends at 261 bytes, one plus 130 pairs, which fits the 300-byte buffer with its terminator.
    while (text.size() < 260)
        text += "地";
    char line[300];
    std::strcpy(line, text.c_str());
    cut_status_line(line);
    EXPECT_EQ(std::strlen(line), 199u);
    // A second ASCII byte moves the pairs on by one, so bytes 199 and 200 are a whole pair and the
    // cut may use the full 200.
    std::strcpy(line, ("xx" + text.substr(1)).c_str());
    cut_status_line(line);
    EXPECT_EQ(std::strlen(line), 200u);
}

} // namespace
