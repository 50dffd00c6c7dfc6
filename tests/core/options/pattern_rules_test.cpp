// Message-type rules are regular expressions over whole characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/options/flags.h"
#include "core/options/pattern_rules.h"
#include "tests/support/recording_port.h"

namespace {

// Covers the pattern rules for message types, automatic pickup and menu colours, and the list menu
// used to edit such rules. Each kind keeps a global list that an add call extends and a lookup
// searches with a text, so teardown empties all three lists and switches menucolors off again. The
// PickupRules and MenuColors suites are aliases of this fixture and share that cleanup. Refusals
// show up as raw prints on the recording port.
class MessageTypeRules : public ::testing::Test {
protected:
    void SetUp() override { install_recording_port(false); }
    void TearDown() override
    {
        free_message_types();
        free_pickup_rules();
        free_menu_colors();
        iflags.menucolors = false;
    }
    // Returns the raw prints recorded so far; a loop over rows clears recording_port.calls first,
    // so that it sees only the current row's complaint.
    std::vector<std::string> printed() const
    {
        return recording_port.texts(port_call_kind::raw_print);
    }
};

TEST_F(MessageTypeRules, PatternsAreRegularExpressions)
{
    ASSERT_TRUE(message_type_add(msg_type_hide, "扉.*開"));
    EXPECT_EQ(message_type_for("扉が静かに開いた．", false), msg_type_hide);
    // The text has 扉 but no 開, so the pattern fails and the message keeps the ordinary show type.
    EXPECT_EQ(message_type_for("扉は閉まっている．", false), msg_type_show);
}

TEST_F(MessageTypeRules, NewestRuleWinsAndNoRuleFallsBackToTheCallersWish)
{
    // Without a matching rule the second argument decides: true gives norep, false gives show.
    EXPECT_EQ(message_type_for("何か", true), msg_type_norep);
    EXPECT_EQ(message_type_for("何か", false), msg_type_show);
    ASSERT_TRUE(message_type_add(msg_type_hide, "何"));
    ASSERT_TRUE(message_type_add(msg_type_stop, "何か"));
    // Both patterns match 何か and the one added last wins; 何も matches only the older pattern, so it
    // is still hidden.
    EXPECT_EQ(message_type_for("何か", false), msg_type_stop);
    EXPECT_EQ(message_type_for("何も", false), msg_type_hide);
}

TEST_F(MessageTypeRules, ASecondByteIsNeverTakenForAnAsciiCharacter)
{
    // The second byte of "表" is 0x5C and of "ポ" 0x7C: neither is '\' nor '|'.
    ASSERT_TRUE(message_type_add(msg_type_hide, "\\\\"));
    // The rule's source literal is the two-character expression \\, which matches one backslash; a
    // match here would mean that half of 表 had been read as a character.
    EXPECT_EQ(message_type_for("表示", false), msg_type_show);
    ASSERT_TRUE(message_type_add(msg_type_hide, "x|y"));
    EXPECT_EQ(message_type_for("ポ", false), msg_type_show);
    // A lone y matches, which shows that the '|' in the rule itself does work as alternation.
    EXPECT_EQ(message_type_for("y", false), msg_type_hide);
}

TEST_F(MessageTypeRules, APatternThatDoesNotCompileIsRefusedAsAConfigurationError)
{
    EXPECT_FALSE(message_type_add(msg_type_hide, "(unclosed"));
    EXPECT_EQ(count_message_types(), 0);
    auto printed = recording_port.texts(port_call_kind::raw_print);
    ASSERT_EQ(printed.size(), 1u);
    // Only the start of the message is compared; the wording after the prefix is left open.
    EXPECT_EQ(printed[0].rfind("config_error_add: MSGTYPE regex error: ", 0), 0u) << printed[0];
}

TEST_F(MessageTypeRules, TypeWordsMatchTheFirstNameTheyBegin)
{
    struct row {
        const char* text;
        int type;           // -1: refused
        const char* error;
    };
    // A type word may be any beginning of a name, in either case, and the first name that fits
    // wins, so "n" means noshow and hides. An unknown word and a malformed line give different
    // errors: "x" is unknown, while a missing quote, an empty pattern or the twelve-letter word
    // counts as malformed.
    const row rows[] = {
        {"hide \"a\"", msg_type_hide, nullptr},
        {"n \"a\"", msg_type_hide, nullptr},        // noshow comes before norep
        {"STO \"a\"", msg_type_stop, nullptr},
        {"nor \"a\"", msg_type_norep, nullptr},
        {"x \"a\"", -1, "config_error_add: Unknown message type 'x'."},
        {"hide a", -1, "config_error_add: Malformed MSGTYPE."},
        {"hide \"\"", -1, "config_error_add: Malformed MSGTYPE."},
        {"toolongword1 \"a\"", -1, "config_error_add: Malformed MSGTYPE."},
    };
    for (const row& r : rows) {
        // Every accepted row uses the pattern "a", so the previous row's rule has to go before the
        // lookup below can speak for this one.
        free_message_types();
        recording_port.calls.clear();
        EXPECT_EQ(add_message_type(r.text), r.type >= 0) << r.text;
        if (r.type >= 0) {
            EXPECT_EQ(message_type_for("a", false), r.type) << r.text;
        } else {
            EXPECT_EQ(printed(), (std::vector<std::string>{r.error})) << r.text;
        }
    }
}

TEST_F(MessageTypeRules, HiddenTypesStepAsideAndComeBack)
{
    ASSERT_TRUE(message_type_add(msg_type_hide, "x"));
    ASSERT_TRUE(message_type_add(msg_type_stop, "y"));
    // The second argument is a mask with one bit per type. A hidden rule stays in the list and
    // still matches, but the lookup returns its type negated; the rule of type stop, whose bit is
    // not set, is unaffected.
    set_message_types_hidden(true, 1u << msg_type_hide);
    EXPECT_EQ(message_type_for("x", false), -msg_type_hide);
    EXPECT_EQ(message_type_for("y", false), msg_type_stop);
    set_message_types_hidden(false, 1u << msg_type_hide);
    EXPECT_EQ(message_type_for("x", false), msg_type_hide);
}

using PickupRules = MessageTypeRules;

TEST_F(PickupRules, SyntaxOfTheThreeKinds)
{
    struct row {
        const char* text;
        bool added;
        bool grab;
        const char* pattern;
    };
    // After the opening quote, '<' means pick up, while '>' or no mark means leave. A comment may
    // follow the closing quote, but other text there is a syntax error, as are missing quotes or a
    // mark with no pattern behind it.
    const row rows[] = {
        {"\"<金貨\"", true, true, "金貨"},
        {"\">岩\"   # heavy", true, false, "岩"},
        {"\"岩\" #plain", true, false, "岩"},
        {"\"<金貨\" extra", false, false, nullptr},
        {"<金貨", false, false, nullptr},
        {"\"<\"", false, false, nullptr},
    };
    for (const row& r : rows) {
        free_pickup_rules();
        recording_port.calls.clear();
        EXPECT_EQ(add_pickup_rule(r.text), r.added ? 1 : 0) << r.text;
        if (!r.added) {
            EXPECT_EQ(printed(), (std::vector<std::string>{
                                     "config_error_add: syntax error in AUTOPICKUP_EXCEPTION."}))
                << r.text;
            continue;
        }
        ASSERT_NE(pickup_rules, nullptr);
        // The list was emptied at the top of the loop, so its head is the rule just added.
        EXPECT_EQ(pickup_rules->grab, r.grab) << r.text;
        EXPECT_STREQ(pickup_rules->pattern, r.pattern) << r.text;
    }
}

TEST_F(PickupRules, TheLaterRuleForTheSameObjectsWins)
{
    ASSERT_EQ(add_pickup_rule("\"<石\""), 1);
    ASSERT_EQ(add_pickup_rule("\">石\""), 1);
    const pickup_rule* rule = pickup_rule_for("灰色の石");
    ASSERT_NE(rule, nullptr);
    // Both rules match the stone and the later '>' one decides. It does not replace the first, so
    // the count below is 2.
    EXPECT_FALSE(rule->grab);
    EXPECT_EQ(pickup_rule_for("金貨"), nullptr);
    EXPECT_EQ(count_pickup_rules(), 2);
}

using MenuColors = MessageTypeRules;

TEST_F(MenuColors, PatternColourAndAttribute)
{
    struct row {
        const char* text;
        bool added;
        const char* pattern;
        int colour, attr;
    };
    // Quotes of either kind are dropped from the pattern, but an unquoted pattern runs right up to
    // the '=', so "cursed =12" keeps its trailing blank. Colours may be names, with a blank or an
    // underscore between words, or numbers: "light blue" and 12 give the same value. A hyphenated
    // name, the number 17, an unknown attribute or a missing '=' refuses the line.
    const row rows[] = {
        {"\"blessed\"=green&bold", true, "blessed", 2, 1},
        {"cursed=bright_red", true, "cursed", 9, 0},
        {"cursed =12", true, "cursed ", 12, 0},
        {"'x' = light blue & underline", true, "x", 12, 4},
        {"cursed=Light-Red", false, nullptr, 0, 0},
        {"cursed=17", false, nullptr, 0, 0},
        {"cursed=red&sparkly", false, nullptr, 0, 0},
        {"no equals sign", false, nullptr, 0, 0},
    };
    for (const row& r : rows) {
        free_menu_colors();
        EXPECT_EQ(add_menu_color(r.text), r.added) << r.text;
        if (!r.added)
            continue;
        ASSERT_NE(menu_color_rules, nullptr);
        EXPECT_STREQ(menu_color_rules->pattern, r.pattern) << r.text;
        EXPECT_EQ(menu_color_rules->colour, r.colour) << r.text;
        EXPECT_EQ(menu_color_rules->attr, r.attr) << r.text;
    }
}

TEST_F(MenuColors, OnlyWhileTheOptionIsOnAndRemovalCountsFromTheNewest)
{
    ASSERT_TRUE(add_menu_color("呪=red"));
    ASSERT_TRUE(add_menu_color("祝=green"));
    int colour = -1, attr = -1;
    // The rule for 呪 is already in the list; the lookup still fails because the option is off.
    EXPECT_FALSE(menu_color_for("呪われた剣", &colour, &attr));
    iflags.menucolors = true;
    EXPECT_TRUE(menu_color_for("呪われた剣", &colour, &attr));
    EXPECT_EQ(colour, 1);
    // Index 0 is the newest rule, the one for 祝, so the older rule for 呪 is left.
    remove_menu_color(0);
    EXPECT_EQ(count_menu_colors(), 1);
    EXPECT_STREQ(menu_color_rules->pattern, "呪");
}

TEST(RuleNames, ValuesTurnBackIntoTheirFirstNames)
{
    EXPECT_STREQ(color_name(8), "no color");
    EXPECT_STREQ(color_name(13), "light magenta");
    // 16 is past the last colour and 3 is no attribute value; both give null, so a caller has to
    // check before printing the name.
    EXPECT_EQ(color_name(16), nullptr);
    EXPECT_STREQ(attribute_name(7), "inverse");
    EXPECT_STREQ(attribute_name(0), "none");
    EXPECT_EQ(attribute_name(3), nullptr);
}

// The list menu's items as a port sees them, and the player's picks.
std::vector<std::string> menu_items;
// Runs parallel to menu_items: entry i tells whether item i was preselected.
std::vector<bool> menu_preselected;
std::vector<int> picks_to_return;   // item identifiers

// Takes the place of the port's add_menu and stores each item as its letter, a blank and its text,
// so one string comparison covers both.
void record_item(int, int, const menu_id* id, char letter, char, int, const char* text, bool pre)
{
    menu_items.push_back(std::string(1, letter) + " " + text);
    menu_preselected.push_back(pre);
    (void)id;
}

int return_picks(int, int, menu_pick** picks)
{
    // There is room for four picks, so picks_to_return must not hold more than that.
    auto* out = static_cast<menu_pick*>(std::malloc(sizeof(menu_pick) * 4));
    int n = 0;
    for (int id : picks_to_return)
        out[n++] = menu_pick{menu_id_of_int(id), -1};
    *picks = out;
    return n;
}

TEST_F(MessageTypeRules, TheListMenuOffersListAndRemoveOnlyWithRules)
{
    live_port.add_menu = record_item;
    live_port.select_menu = return_picks;
    menu_items.clear();
    menu_preselected.clear();
    picks_to_return.clear();
    // With no picks returned, the menu counts as closed.
    EXPECT_EQ(list_action_menu("メッセージ種別", false), list_close);
    EXPECT_EQ(menu_items, (std::vector<std::string>{"a 新しいメッセージ種別を追加",
                                                    "x このメニューを閉じる"}));
    EXPECT_EQ(menu_preselected, (std::vector<bool>{false, true}));

    menu_items.clear();
    // The preselected close comes back beside the real choice: the choice counts.
    picks_to_return = {list_close + 1, list_remove + 1};
    // Menu identifiers are the action value plus one, as in list_close + 1, and the result is the
    // plain action again. Passing true adds the list and remove items, which makes four items
    // instead of two.
    EXPECT_EQ(list_action_menu("色", true), list_remove);
    EXPECT_EQ(menu_items.size(), 4u);
    EXPECT_EQ(menu_items[2], "r 既にある色を削除");
}

} // namespace
