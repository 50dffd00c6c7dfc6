// The status highlight menus driven with scripted menu answers and typed
// lines: what each question offers, the rules the answers make, refusals
// that ask again, cancels that step back, and rules made here surviving a
// trip through their rule lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/display/status.h"
#include "core/display/status_highlight_menus.h"
#include "core/display/status_highlights.h"
#include "core/frame/game_context.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

using texts = std::vector<std::string>;

// Fixture that drives the dialogues without a user. A test queues picks, cancels and typed lines
// in the order the questions will come, calls one menu function, then compares the recorded menus,
// prompts and messages and the rule lines with what it expects. The script has to be queued before
// the call, because the call runs the whole dialogue. Rules, condition masks, flags and the
// recording port are globals, so SetUp and TearDown both put them back.
class HighlightMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port();
        // A question the script does not answer is cancelled, so that a
        // dialogue that asks more than expected ends instead of looping.
        recording_port.answer_when_none = -1;
        hero = hero_record{};
        hero.exp_level = 1;
        hero.hp = hero.hp_max = 10;
        // The title test depends on this role: its third rank has one title for men and another
        // for women.
        current_role = role_table[3];
        std::strcpy(player_name, "tester");
        game_flags = game_flags_record{};
        iflags = iflags_record{};
        // The condition masks are kept apart from the rule chains, and clearing the rules does not
        // zero them.
        std::memset(condition_colour_masks, 0, sizeof condition_colour_masks);
        status_initialize(false);
        // Lowered last, after the set-up calls, so that a test finding it raised knows the
        // dialogue did it.
        game_context.status_redraw_wanted = false;
    }
    void TearDown() override
    {
        // An answer left in a queue means the dialogue asked fewer questions than the test
        // scripted, which the test's own checks might miss.
        EXPECT_TRUE(recording_port.menu_answers.empty()) << "menu answers left";
        EXPECT_TRUE(recording_port.lines.empty()) << "typed lines left";
        EXPECT_EQ(recording_port.unmatched_picks, texts{});
        shut_down_status();
        rule_lines_free();
        std::memset(condition_colour_masks, 0, sizeof condition_colour_masks);
        current_role = role_entry{};
    }
    // One call answers one menu, and several items are several picks in that same menu. An empty
    // list is a menu closed with nothing chosen, which is not the same answer as cancel().
    static void pick(texts items) { recording_port.menu_answers.push_back({std::move(items)}); }
    static void cancel() { recording_port.menu_answers.push_back({{}, true}); }
    static void type(const std::string& line) { recording_port.lines.push_back(line); }
    // Gathers the rule lines, copies their texts out and frees the list again, so the result stays
    // valid while later dialogues change the rules. Lines come field by field in field order, and
    // newest first within a field.
    static texts rule_texts()
    {
        rule_lines_gather();
        texts out;
        for (const rule_line* l = rule_lines; l; l = l->next)
            out.push_back(l->text);
        rule_lines_free();
        return out;
    }
    static texts titles()
    {
        texts out;
        for (const recorded_menu& m : recording_port.menus)
            out.push_back(m.title);
        return out;
    }
    // Returns the first recorded menu with this title, or null if no such question was asked. The
    // pointer leads into recording_port.menus, so use it before the list is cleared or another
    // dialogue adds to it. A test that asks the same question twice must clear the list in between
    // to see the second one.
    static const recorded_menu* menu_titled(const std::string& title)
    {
        for (const recorded_menu& m : recording_port.menus)
            if (m.title == title)
                return &m;
        return nullptr;
    }
    // The lines are read from the recorded calls, so a test that wants the messages of one step
    // clears recording_port.calls first.
    static texts messages() { return recording_port.lines_on(message_window); }
};

TEST_F(HighlightMenus, PercentageTypedWithItsRelation)
{
    pick({"割合の閾値"});
    // Blanks around the typed text are dropped. As the relation <= is typed along with the number,
    // no direction question follows and the next answer is already the colour.
    type(" <=30% ");
    pick({"red"});
    pick({"bold"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_HP));

    EXPECT_EQ(rule_texts(), texts{"hitpoints/<=30%/red&bold"});
    const recorded_menu* kinds = menu_titled("hitpointsのハイライトの振る舞いを選択:");
    ASSERT_NE(kinds, nullptr);
    // Hitpoints is a number with a maximum, so both thresholds are offered and text matching is
    // not.
    EXPECT_EQ(kinds->texts(),
              (texts{"hitpointsを常にハイライト", "hitpointsの値の変更", "数値の閾値", "割合の閾値"}));
    EXPECT_EQ(recording_port.prompts, texts{"hitpointsの割合の閾値を入力してください:"});
    EXPECT_NE(menu_titled("hitpointsが30%以下場合の色を選んでください:"), nullptr);
    EXPECT_NE(menu_titled("hitpointsが30%以下場合の属性を選んでください:"), nullptr);
    EXPECT_EQ(messages(), texts{"ハイライトhitpoints/<=30%/red&boldを追加した．"});
    EXPECT_TRUE(game_context.status_redraw_wanted);
}

// A bare number leads to a menu of relations, cut down to those that make sense at the ends of the
// percentage range. At 100 the two upward relations are gone, and at 0 the two downward ones, so
// the first item offered for 0 is equality and the rule becomes power/=0%. Plain numbers keep all
// five, and +500 is shown and stored without its sign.
TEST_F(HighlightMenus, DirectionIsAskedWhenNoRelationIsTyped)
{
    const struct {
        int field;
        const char* kind;
        const char* typed;
        texts offered;
        const char* line;       // after picking the first item offered
    } cases[] = {
        {BL_ENE, "割合の閾値", "50",
         {"50%より小さい", "50%以下", "ちょうど50%", "50%以上", "50%より大きい"}, "power/<50%/blue"},
        {BL_ENE, "割合の閾値", "100", {"100%より小さい", "100%以下", "ちょうど100%"},
         "power/<100%/blue"},
        {BL_ENE, "割合の閾値", "0", {"ちょうど0%", "0%以上", "0%より大きい"}, "power/=0%/blue"},
        // Armour class is better when smaller: its words say so, and smaller
        // is offered even below zero.
        {BL_AC, "数値の閾値", "-3",
         {"-3より良い(小さい)", "-3より良い(以下)", "ちょうど-3", "-3より悪い(以上)",
          "-3より悪い(高い)"},
         "armor-class/<-3/blue"},
        {BL_GOLD, "数値の閾値", "+500", {"500より小さい", "500以下", "ちょうど500", "500以上",
                                          "500より大きい"}, "gold/<500/blue"},
    };
    for (const auto& c : cases) {
        // Rules and menus of the previous case must go, or rule_texts() would return two lines and
        // menu_titled() the older menu.
        clear_highlight_rules();
        recording_port.menus.clear();
        pick({c.kind});
        type(c.typed);
        pick({c.offered.front()});
        pick({"blue"});
        pick({"none"});
        EXPECT_TRUE(add_highlight_rule_menu(c.field)) << c.typed;
        const std::string title = std::string("フィールド") + status_field_name(c.field) + "の値:";
        const recorded_menu* asked = menu_titled(title);
        ASSERT_NE(asked, nullptr) << c.typed;
        EXPECT_EQ(asked->texts(), c.offered) << c.typed;
        // Picking "none" as the attribute is written out as &normal in the rule line, hence the
        // suffix shared by all cases.
        EXPECT_EQ(rule_texts(), texts{std::string(c.line) + "&normal"}) << c.typed;
    }
}

// Text that is no number, or a number out of range, brings the same prompt back, while a percent
// sign given to the plain number question returns to the choice of kind. The percentage messages
// quote the input in completed form: "<0" is reported as <0% and "-1" as =-1%, since a number
// without a relation is taken as equality.
TEST_F(HighlightMenus, RefusedNumbersAreReportedAndAskedAgain)
{
    const struct {
        int field;
        const char* kind;
        const char* typed;
        const char* message;
        bool asked_again;       // else the kind question comes back
    } cases[] = {
        {BL_GOLD, "数値の閾値", "abc", "これは見えない数字？", true},
        {BL_GOLD, "数値の閾値", "5x", "\"x\"は数値として認識できません．", true},
        {BL_GOLD, "数値の閾値", "<0", "hilite_status threshold '<0' is out of range", true},
        {BL_STR, "数値の閾値", ">40000", "hilite_status threshold '>40000' is out of range", true},
        {BL_GOLD, "数値の閾値", "5%", "割合を想定していません．", false},
        {BL_HP, "割合の閾値", ">100%", "'>100%'は有効な割合の値ではありません．", true},
        {BL_HP, "割合の閾値", "<0", "'<0%'は有効な割合の値ではありません．", true},
        {BL_HP, "割合の閾値", "-1", "'=-1%'は有効な割合の値ではありません．", true},
    };
    for (const auto& c : cases) {
        // Messages are read from the calls, so without this the message of the case before would
        // be counted too.
        recording_port.calls.clear();
        recording_port.prompts.clear();
        recording_port.menus.clear();
        pick({c.kind});
        type(c.typed);
        // The next question, typed or the kind again, is cancelled.
        EXPECT_FALSE(add_highlight_rule_menu(c.field)) << c.typed;
        EXPECT_EQ(messages(), texts{c.message}) << c.typed;
        EXPECT_EQ(recording_port.prompts.size(), c.asked_again ? 2u : 1u) << c.typed;
        // Both paths end at two menus. When the number is asked again, the second prompt is
        // cancelled, which steps back to the kind menu, and that is cancelled as well. Otherwise
        // the kind menu comes back straight after the first prompt.
        EXPECT_EQ(recording_port.menus.size(), 2u) << c.typed;
        EXPECT_EQ(rule_texts(), texts{}) << c.typed;
    }
}

TEST_F(HighlightMenus, ChangeRulesAskTheDirectionOnlyOfNumbers)
{
    pick({"timeの値の変更"});
    pick({"値の上昇"});
    pick({"green"});
    pick({"none"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_TIME));
    // Time never goes down.
    ASSERT_NE(menu_titled("フィールドtimeの値:"), nullptr);
    EXPECT_EQ(menu_titled("フィールドtimeの値:")->texts(), (texts{"値の変更", "値の上昇"}));
    EXPECT_NE(menu_titled("timeが増えたときの色を選んでください:"), nullptr);

    pick({"alignmentの値の変更"});
    pick({"red"});
    pick({"none"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_ALIGN));
    // Alignment is shown as text and cannot rise or fall, so the direction question is skipped and
    // the rule is written as changed.
    EXPECT_EQ(menu_titled("フィールドalignmentの値:"), nullptr);
    EXPECT_NE(menu_titled("alignmentが変わったときの色を選んでください:"), nullptr);
    // Alignment stands before time although its rule was made later, because the lines follow the
    // order of the fields.
    EXPECT_EQ(rule_texts(), (texts{"alignment/changed/red&normal", "time/up/green&normal"}));
}

// The menu offers the English state words, the stored rule carries the Japanese word the field
// displays, and the rule line goes back to English. Matching uses the state number, not either
// word.
TEST_F(HighlightMenus, StateTextRulesMatchTheStateTheyName)
{
    pick({"carrying-capacityのテキストのマッチング"});
    pick({"Stressed"});
    pick({"red"});
    pick({"none"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_CAP));
    const recorded_menu* words = menu_titled("carrying-capacityのテキスト値にマッチングする値を選んでください:");
    ASSERT_NE(words, nullptr);
    // The unburdened state is not offered. Burdened is state 1, so Stressed is state 2, the value
    // that must match below, while 3 must not.
    EXPECT_EQ(words->texts(), (texts{"Burdened", "Stressed", "Strained", "Overtaxed", "Overloaded"}));
    const highlight_rule* rule = blstats[0][BL_CAP].rules;
    ASSERT_NE(rule, nullptr);
    EXPECT_STREQ(rule->text, "圧迫");
    EXPECT_NE(menu_titled("carrying-capacityが'圧迫'の時の色を選択:"), nullptr);
    EXPECT_EQ(rule_texts(), texts{"carrying-capacity/Stressed/red&normal"});
    status_value level{};
    int colour = 0;
    level.a_int = 2;
    EXPECT_EQ(find_highlight_rule(0, BL_CAP, level, 0, 0, &colour), rule);
    level.a_int = 3;
    EXPECT_EQ(find_highlight_rule(0, BL_CAP, level, 0, 0, &colour), nullptr);

    // The not-hungry state is offered by the word its rule line carries.
    pick({"hungerのテキストのマッチング"});
    pick({"NotHungry"});
    pick({"green"});
    pick({"none"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_HUNGER));
    EXPECT_EQ(menu_titled("hungerのテキスト値にマッチングする値を選んでください:")->texts(),
              (texts{"Satiated", "NotHungry", "Hungry", "Weak", "Fainting", "Fainted", "Starved"}));
    // Satiated is state 0, which makes NotHungry state 1.
    level.a_int = 1;
    EXPECT_NE(find_highlight_rule(0, BL_HUNGER, level, 0, 0, &colour), nullptr);
}

// A rank whose title differs by sex gives three items: the hero's own form, the other form, and
// both joined by " or ". Picking the joined item makes one rule for each title, so there are two
// lines and two messages.
TEST_F(HighlightMenus, TitleChoicesOfBothSexesMakeTwoRules)
{
    const struct {
        bool female;
        texts third_rank;
    } cases[] = {
        {false, {"\"看護師\"", "\"看護婦\"", "\"看護師\" or \"看護婦\""}},
        {true, {"\"看護婦\"", "\"看護師\"", "\"看護婦\" or \"看護師\""}},
    };
    for (const auto& c : cases) {
        clear_highlight_rules();
        recording_port.menus.clear();
        recording_port.calls.clear();
        game_flags.female = c.female;
        pick({"titleのテキストのマッチング"});
        pick({c.third_rank.back()});
        pick({"cyan"});
        pick({"none"});
        EXPECT_TRUE(add_highlight_rule_menu(BL_TITLE));
        const recorded_menu* list = menu_titled("titleのテキスト値にマッチングする値を選んでください:");
        ASSERT_NE(list, nullptr);
        const texts offered = list->texts();
        // Nine ranks, two more items for the one rank with two forms, and the closing entry for
        // none of the titles.
        ASSERT_EQ(offered.size(), 9u + 2u + 1u);
        // The two ranks before it have a single title each, so the third rank's items start at
        // index 2.
        EXPECT_EQ(texts(offered.begin() + 2, offered.begin() + 5), c.third_rank);
        EXPECT_EQ(offered.back(), "\"上のどれでもない(変化中)\"");
        // Newest first: the title after " or " was added last.
        EXPECT_EQ(rule_texts(), (texts{"title/" + c.third_rank[1] + "/cyan&normal",
                                       "title/" + c.third_rank[0] + "/cyan&normal"}));
        EXPECT_EQ(messages().size(), 2u);
    }
}

TEST_F(HighlightMenus, ConditionRuleFillsTheMaskWords)
{
    pick({"blind", "conf"});
    pick({"red"});
    pick({"bold"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_CONDITION));
    // The condition field has one kind: it is taken without a question.
    EXPECT_EQ(titles(), (texts{"Choose status conditions", "条件blind+confのときの色を選んでください:",
                               "条件blind+confのときの属性を選んでください:"}));
    // Red is colour 1, so word 1 takes the bits of both conditions, and the word for bold takes
    // the same bits. Here 0x120 is 0x020 for blind and 0x100 for conf.
    EXPECT_EQ(condition_colour_masks[1], 0x120ul);
    EXPECT_EQ(condition_colour_masks[cond_word_bold], 0x120ul);
    EXPECT_EQ(messages(), texts{"ハイライト条件/blind+conf/red&boldを追加した．"});

    // "none" alone takes the attributes away again.
    pick({"blind"});
    pick({"red"});
    pick({"none"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_CONDITION));
    // Only the bit of the condition just picked is cleared: 0x120 loses blind's 0x020, and conf
    // stays bold with 0x100.
    EXPECT_EQ(condition_colour_masks[cond_word_bold], 0x100ul);

    // Choosing no condition builds nothing.
    pick({});
    // An empty pick ends the dialogue with false before any colour is asked.
    EXPECT_FALSE(add_highlight_rule_menu(BL_CONDITION));
}

TEST_F(HighlightMenus, CancelsStepBackOneQuestion)
{
    pick({"goldを常にハイライト"});
    cancel();                           // colour: back to the kind
    pick({"goldを常にハイライト"});
    pick({"red"});
    cancel();                           // attributes: back to the colour
    pick({"yellow"});
    pick({"bold"});
    EXPECT_TRUE(add_highlight_rule_menu(BL_GOLD));
    const std::string kind = "goldのハイライトの振る舞いを選択:";
    const std::string colour = "常にgoldをハイライトする色を選択:";
    const std::string attributes = "常にgoldをハイライトする属性を選択:";
    // Each cancel returns to the question before it, and that question is put again in full. The
    // cancelled colour repeats the kind menu, the cancelled attributes repeat the colour menu, and
    // the red picked first is replaced by yellow.
    EXPECT_EQ(titles(), (texts{kind, colour, kind, colour, attributes, colour, attributes}));
    EXPECT_EQ(rule_texts(), texts{"gold/always/yellow&bold"});

    // Asked for the field first, a kind question left unanswered goes back to it.
    recording_port.menus.clear();
    pick({"gold"});
    pick({});
    pick({"hitpoints"});
    pick({"hitpointsを常にハイライト"});
    pick({"green"});
    pick({"none"});
    // A field of -1 makes the dialogue begin with the field question. The empty answer to gold's
    // kind menu, title 1, leads back to the field menu at title 2.
    EXPECT_TRUE(add_highlight_rule_menu(-1));
    EXPECT_EQ(titles().front(), "Select a hilite field:");
    EXPECT_EQ(titles()[2], "Select a hilite field:");
}

// Text that is too long is not asked for again, unlike a refused number: one prompt is recorded,
// the call returns false and no rule is left behind.
TEST_F(HighlightMenus, TypedTextOfEightyBytesEndsTheDialogue)
{
    pick({"dungeon-levelのテキストのマッチング"});
    type(std::string(80, 'a'));
    EXPECT_FALSE(add_highlight_rule_menu(BL_LEVELDESC));
    EXPECT_EQ(recording_port.prompts,
              texts{"dungeon-levelのテキスト値にマッチングする値を入力してください:"});
    EXPECT_EQ(rule_texts(), texts{});
}

TEST_F(HighlightMenus, FieldWithoutRulesOpensTheNewRuleDialogueFirst)
{
    // With no rules to list, the new-rule dialogue opens at once. Its first question has no
    // scripted answer and is cancelled, so the result is false after a single menu.
    EXPECT_FALSE(rules_of_field_menu(BL_GOLD));
    EXPECT_EQ(titles(), texts{"goldのハイライトの振る舞いを選択:"});

    recording_port.menus.clear();
    pick({"goldの値の変更"});
    pick({"値の上昇"});
    pick({"green"});
    pick({"none"});
    pick({});                           // the field's menu, left without a pick
    EXPECT_TRUE(rules_of_field_menu(BL_GOLD));
    const recorded_menu* rules = menu_titled("現在のgoldのハイライト:");
    ASSERT_NE(rules, nullptr);
    // The rule lines come first, then an empty separator line, then the two actions.
    EXPECT_EQ(rules->texts(), (texts{"gold/up/green&normal", "", "選択したハイライトを削除",
                                     "新しいハイライトを追加"}));
    // Several rules have to be pickable together with the action that applies to them.
    EXPECT_EQ(rules->how, PICK_ANY);
}

TEST_F(HighlightMenus, DeletingPickedRulesComesBeforeAdding)
{
    ASSERT_TRUE(parse_hilite_status_option("hp/<30%/red hp/always/blue hp/up/green", false));
    // Parsing the rules may have raised the flag, so it is lowered to show that the deletion
    // raises it.
    game_context.status_redraw_wanted = false;
    // The picks are not in the order of the menu, and both actions are chosen. Deletion takes
    // effect and the request to add is dropped.
    pick({"hitpoints/up/green", "hitpoints/<30%/red", "新しいハイライトを追加",
          "選択したハイライトを削除"});
    EXPECT_TRUE(rules_of_field_menu(BL_HP));
    EXPECT_EQ(rule_texts(), texts{"hitpoints/always/blue"});
    // No new-rule dialogue followed.
    EXPECT_EQ(recording_port.menus.size(), 1u);
    EXPECT_TRUE(game_context.status_redraw_wanted);
}

TEST_F(HighlightMenus, TopMenuCountsEachFieldsRulesAndReminds)
{
    pick({});
    EXPECT_TRUE(status_highlight_menu());
    texts offered = recording_port.menus.back().texts();
    EXPECT_EQ(offered.front(), "title             ");
    EXPECT_EQ(offered.size(), 22u);     // score stays out while it has no rules
    EXPECT_EQ(messages(), texts{});

    ASSERT_TRUE(parse_hilite_status_option("gold/up/green gold/down/red score/always/red "
                                           "condition/blind/red",
                                           false));
    recording_port.menus.clear();
    pick({"設定ファイル形式で全てのハイライトを表示"});
    // After the text window the top menu is shown again, so this second answer is needed to leave
    // it.
    pick({});
    EXPECT_TRUE(status_highlight_menu());
    ASSERT_EQ(recording_port.menus.size(), 2u);
    offered = recording_port.menus.front().texts();
    EXPECT_EQ(offered[0], "設定ファイル形式で全てのハイライトを表示");
    EXPECT_EQ(offered[1], "");
    // The entry for showing all rules and the separator come first, hence the offset of 2. Score
    // now has a rule and is listed, so each field's row is its index plus 2.
    EXPECT_EQ(offered[2 + BL_SCORE], "score              (1個設定中)");
    EXPECT_EQ(offered[2 + BL_GOLD], "gold               (2個設定中)");
    EXPECT_EQ(offered.back(), "condition          (1個設定中)");
    EXPECT_EQ(recording_port.menus.front().title, "ステータスハイライト:");
    int text_window = WIN_NONE;
    // The window number is not known beforehand, so it is taken from the recorded call that
    // created a text window.
    for (const port_call& call : recording_port.calls)
        if (call.kind == port_call_kind::create_dvwindow && call.attr == WIN_TEXT)
            text_window = call.window;
    const texts shown = recording_port.lines_on(text_window);
    EXPECT_EQ(shown, (texts{"OPTIONS=hilite_status: score/always/red",
                            "OPTIONS=hilite_status: gold/down/red",
                            "OPTIONS=hilite_status: gold/up/green",
                            "OPTIONS=hilite_status: condition/blind/red"}));
    // The reminder appears because rules exist while statushilites is 0. The first visit, with no
    // rules, gave no message, and neither does the last one, with the option set to 3.
    EXPECT_EQ(messages(),
              texts{"ハイライトを有効にするには，'statushilites'オプションを0以外にしてください．"});

    recording_port.calls.clear();
    iflags.statushilites = 3;
    pick({});
    status_highlight_menu();
    EXPECT_EQ(messages(), texts{});
}

// Makes rules of several kinds through the menus, writes them as lines, wipes everything and
// parses the lines back. Lines and condition masks must both come out the same, which fails if a
// menu builds a rule that its own line cannot express.
TEST_F(HighlightMenus, RulesMadeHereParseBackToTheSameRules)
{
    pick({"carrying-capacityのテキストのマッチング"});
    pick({"Overloaded"});
    pick({"magenta"});
    pick({"blink", "underline"});
    ASSERT_TRUE(add_highlight_rule_menu(BL_CAP));
    pick({"titleのテキストのマッチング"});
    pick({"\"看護師\" or \"看護婦\""});
    pick({"light cyan"});
    pick({"none"});
    ASSERT_TRUE(add_highlight_rule_menu(BL_TITLE));
    pick({"数値の閾値"});
    type("-3");
    pick({"-3より良い(以下)"});
    pick({"no color"});
    pick({"inverse"});
    ASSERT_TRUE(add_highlight_rule_menu(BL_AC));
    pick({"hungerのテキストのマッチング"});
    pick({"NotHungry"});
    pick({"green"});
    pick({"dim"});
    ASSERT_TRUE(add_highlight_rule_menu(BL_HUNGER));
    pick({"stone", "ride"});
    pick({"brown"});
    pick({"underline", "dim"});
    ASSERT_TRUE(add_highlight_rule_menu(BL_CONDITION));

    const texts first = rule_texts();
    // The masks are compared on their own, since equal lines alone would not prove that the parser
    // sets the same bits.
    unsigned long masks[condition_mask_words];
    std::memcpy(masks, condition_colour_masks, sizeof masks);
    clear_highlight_rules();
    std::memset(condition_colour_masks, 0, sizeof condition_colour_masks);
    // The lines are newest first. Parsing them from the end adds the oldest first, which restores
    // the original stacking.
    for (auto it = first.rbegin(); it != first.rend(); ++it)
        ASSERT_TRUE(parse_hilite_status_option(it->c_str(), false)) << *it;
    EXPECT_EQ(rule_texts(), first);
    EXPECT_EQ(std::memcmp(masks, condition_colour_masks, sizeof masks), 0);
    status_value level{};
    level.a_int = 5;
    int colour = 0;
    EXPECT_NE(find_highlight_rule(0, BL_CAP, level, 0, 0, &colour), nullptr);
    // The low byte is the colour, 5 for magenta, and the two bits above it in 0x1800 are blink and
    // underline.
    EXPECT_EQ(colour, 0x1805);
}

} // namespace
