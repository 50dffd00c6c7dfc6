// The '#' command, the searchable command list, the step-by-step command
// menu, the key list and the meaning of one key.
#include "core/commands/extended_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/dispatch.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

// Menus as the core builds them, and the player's answers to them, on top
// of the recording port.
struct menu_entry {
    // Rows that only inform, such as headings and the lines of the command list, carry 0 here. The
    // helpers below and fake_select_menu rely on 0 meaning that nothing can be picked.
    std::intptr_t id;
    char key;
    char group;
    int attr;
    // Kept as a copy, so a row can still be read after the caller reuses its text buffer.
    std::string text;
};
struct menu_showing {
    int window;
    std::vector<menu_entry> entries;
    std::string prompt;
};
using chooser = std::function<std::intptr_t(const menu_showing&)>;

// Answers are scripted before the call under test and used up from the front, one per question.
// Showings pile up in the order the menus were opened, so a test can look back at each step.
struct menu_fake_record {
    std::vector<menu_showing> showings;
    std::deque<chooser> picks;          // none left: nothing is picked
    std::deque<std::string> lines;      // getlin answers; none left: escape
    std::deque<int> commands;           // get_ext_cmd answers; none left: -1
    int command_questions = 0;
};
// The fakes are plain functions with no context argument, so the script and the record have to be
// global. SetUp replaces the whole record, which keeps one test's leftover answers away from the
// next.
menu_fake_record menus;

// Each start opens a new showing even when the window number is the same, so a menu that is
// rebuilt in one window counts as several showings.
void fake_start_menu(int window)
{
    menus.showings.push_back({window, {}, ""});
}
void fake_add_menu(int, int, const menu_id* id, char key, char group, int attr, const char* text, bool)
{
    // The row goes to the newest showing, so a menu must have been started first. The id is read
    // through its integer member, the form in which fake_select_menu hands a pick back.
    menus.showings.back().entries.push_back({id->a_int, key, group, attr, text});
}
void fake_end_menu(int, const char* prompt)
{
    menus.showings.back().prompt = prompt ? prompt : "";
}
// Answers with at most one row. A script that has run out behaves like a player who picks nothing,
// which is what ends the loops in the code under test. The result comes from malloc and is never
// released here, so it belongs to the caller.
int fake_select_menu(int, int, menu_pick** picks)
{
    *picks = nullptr;
    if (menus.picks.empty())
        return 0;
    // The chooser runs on the showing that was just finished, so it can search the real rows for
    // an id the test does not know beforehand.
    std::intptr_t id = menus.picks.front()(menus.showings.back());
    menus.picks.pop_front();
    // A scripted 0 is used up like any other answer, so one menu can be left without a pick while
    // later ones still get theirs.
    if (id == 0)
        return 0;
    *picks = static_cast<menu_pick*>(std::malloc(sizeof(menu_pick)));
    (*picks)->item = menu_id_of_int(id);
    (*picks)->count = -1;
    return 1;
}
void fake_getlin(const char*, char* buf)
{
    std::string answer = "\033";
    if (!menus.lines.empty()) {
        answer = menus.lines.front();
        menus.lines.pop_front();
    }
    // 256 is the buffer size assumed of the caller; a longer answer would be cut to 255 bytes and
    // a terminator.
    std::snprintf(buf, 256, "%s", answer.c_str());
}
int fake_get_ext_cmd()
{
    // Counted before the script is looked at, so the final question that gets -1 is included in
    // the total.
    ++menus.command_questions;
    if (menus.commands.empty())
        return -1;
    int index = menus.commands.front();
    menus.commands.pop_front();
    return index;
}

// The id is captured by value, so the chooser stays valid in the queue after this call has
// returned.
chooser pick(std::intptr_t id)
{
    return [id](const menu_showing&) { return id; };
}
chooser pick_nothing()
{
    return pick(0);
}

// The index is the row's distance from the start of the table. It is the same number the scripted
// get_ext_cmd gives and choose_extended_command_menu returns, so the tests do not depend on where
// a command stands.
int row_index(const char* name)
{
    const extended_command* row = find_extended_command(name);
    EXPECT_NE(row, nullptr) << name;
    return static_cast<int>(row - extended_command_table);
}

// The command names a showing of the command list lists.
std::vector<std::string> listed_names(const menu_showing& showing)
{
    std::vector<std::string> names;
    for (const menu_entry& entry : showing.entries) {
        // A command line has no id, starts with a blank and is long enough to hold the name
        // column. Headings have no id either but start with text, and the rows that switch or
        // search have an id, so both drop out.
        if (entry.id != 0 || entry.text.size() < 16 || entry.text[0] != ' ')
            continue;
        // The name fills bytes 1 to 14, padded with blanks. For " adjust         [A] ..." the
        // substring is "adjust" with eight blanks, and the next line cuts it to "adjust".
        std::string name = entry.text.substr(1, 14);
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

// Compares whole rows, padding included; a row that merely contains the text does not count.
bool has_text(const menu_showing& showing, const std::string& text)
{
    return std::any_of(showing.entries.begin(), showing.entries.end(),
                       [&](const menu_entry& e) { return e.text == text; });
}

// Returns the first match, as several rows may share an id. The pointer refers into the showing
// and lasts only as long as its entries are left alone.
const menu_entry* entry_with_id(const menu_showing& showing, std::intptr_t id)
{
    for (const menu_entry& entry : showing.entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

std::string trimmed(std::string text)
{
    // For a text of blanks only the search gives npos, and adding 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The command table, the options and the key layout are global and the tests change them. The
// fixture therefore saves the flags and options before each test and puts them back afterwards,
// also when an assertion ended the test early.
class ExtendedCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop runs up to and including the count, so the row behind the last command is saved
        // too. That is why saved_flags_ has one element more than there are commands.
        for (int i = 0; i <= extended_command_count; ++i)
            saved_flags_[i] = extended_command_table[i].flags;
        saved_game_flags_ = game_flags;
        saved_iflags_ = iflags;
        // The recording port goes in first and six of its entries are then replaced. The others
        // keep recording, which is how the tests count destroyed windows and read messages.
        install_recording_port();
        live_port.start_menu = fake_start_menu;
        live_port.add_menu = fake_add_menu;
        live_port.end_menu = fake_end_menu;
        live_port.select_menu = fake_select_menu;
        live_port.getlin = fake_getlin;
        live_port.get_ext_cmd = fake_get_ext_cmd;
        menus = menu_fake_record{};
        command_context.menu_prefix_given = false;
        reset_key_layout(true);
    }
    void TearDown() override
    {
        for (int i = 0; i <= extended_command_count; ++i)
            extended_command_table[i].flags = saved_flags_[i];
        // The options come back before the layout is reset, the same order as in set_number_pad:
        // first the option, then the layout that follows it.
        game_flags = saved_game_flags_;
        iflags = saved_iflags_;
        command_context.menu_prefix_given = false;
        reset_key_layout(true);
    }

    // Setting the two options alone is not enough; the layout has to be reset afterwards for the
    // keys to follow them.
    static void set_number_pad(bool on, int mode)
    {
        iflags.number_pad_on = on;
        iflags.number_pad_mode = static_cast<std::uint8_t>(mode);
        reset_key_layout(false);
    }

    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }

    std::uint8_t saved_flags_[extended_command_count + 1]{};
    game_flags_record saved_game_flags_;
    iflags_record saved_iflags_;
};

TEST_F(ExtendedCommandsTest, SearchListsTheCommandsContainingTheText)
{
    struct search_case {
        const char* text;
        std::vector<std::string> names;
    };
    // The cases cover part of a name, letter case, '*' for a run of characters, '?' for a single
    // one, surrounding blanks, and text found only in a description: "apply" is found by the ランプ
    // in its description.
    const search_case cases[] = {
        {"inv", {"inventory", "inventtype", "invoke"}},
        {"INV", {"inventory", "inventtype", "invoke"}},
        {"z*p", {"zap"}},
        {"  se?rings ", {"seerings"}},
        {"ランプ", {"apply", "rub"}},
    };
    for (const search_case& c : cases) {
        menus = menu_fake_record{};
        // Id 2 is the search row. The first showing is the whole list, the second the matches, and
        // leaving that one without a pick ends the list.
        menus.picks = {pick(2), pick_nothing()};
        menus.lines = {c.text};
        EXPECT_EQ(list_extended_commands(), 0);
        ASSERT_EQ(menus.showings.size(), 2u) << c.text;
        EXPECT_EQ(listed_names(menus.showings[1]), c.names) << c.text;
    }
}

TEST_F(ExtendedCommandsTest, SearchWithoutResultsSaysSoAndOffersToClearIt)
{
    // The picks search, then clear the search with id 3, then leave, which makes three showings.
    menus.picks = {pick(2), pick(3), pick_nothing()};
    menus.lines = {"qqq"};
    list_extended_commands();
    ASSERT_EQ(menus.showings.size(), 3u);
    const menu_showing& found = menus.showings[1];
    EXPECT_TRUE(listed_names(found).empty());
    EXPECT_TRUE(has_text(found, "一致なし"));
    const menu_entry* clear = entry_with_id(found, 3);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text, "全て表示; 検索をクリア (\"qqq\")");
    EXPECT_EQ(clear->key, 's');
    EXPECT_EQ(clear->group, ':');
    // While a search is active, the row that clears it stands in place of the row that starts one.
    EXPECT_EQ(entry_with_id(found, 2), nullptr);
    // Cleared, the whole list is back.
    EXPECT_GT(listed_names(menus.showings[2]).size(), 60u);
}

TEST_F(ExtendedCommandsTest, EmptyOrEscapedSearchEndsTheList)
{
    menus.picks = {pick(2)};
    // Blanks alone count as no search text. Had the list gone on, a second showing would have been
    // recorded before the empty script ended it.
    menus.lines = {"   "};
    list_extended_commands();
    EXPECT_EQ(menus.showings.size(), 1u);
    EXPECT_EQ(recording_port.count(port_call_kind::destroy_dvwindow), 1);
}

TEST_F(ExtendedCommandsTest, OnlyAutocompletedCommandsCanBeShownAndHiddenAgain)
{
    // Id 1 is a switch: the first pick hides the commands without autocompletion, the second
    // brings them back. "adjust" is autocompleted and stays, while "apply" comes and goes.
    menus.picks = {pick(1), pick(1), pick_nothing()};
    list_extended_commands();
    ASSERT_EQ(menus.showings.size(), 3u);
    auto names = [](const menu_showing& s) { return listed_names(s); };
    auto listed = [&](int showing, const char* name) {
        auto n = names(menus.showings[showing]);
        return std::find(n.begin(), n.end(), name) != n.end();
    };
    EXPECT_TRUE(listed(0, "apply"));
    EXPECT_TRUE(listed(0, "adjust"));
    EXPECT_FALSE(listed(1, "apply"));
    EXPECT_TRUE(listed(1, "adjust"));
    EXPECT_TRUE(listed(2, "apply"));
    // The row tells what a pick will do, not what is shown now: while everything is listed, it
    // offers to hide.
    EXPECT_EQ(entry_with_id(menus.showings[0], 1)->text,
              "自動補完されないコマンドを表示しない (これらは[A]マークがつかない)");
    EXPECT_EQ(entry_with_id(menus.showings[1], 1)->text, "自動補完されないコマンドを表示する");
}

TEST_F(ExtendedCommandsTest, ListLinesMarkAutocompletedCommands)
{
    list_extended_commands();
    ASSERT_EQ(menus.showings.size(), 1u);
    const menu_showing& list = menus.showings[0];
    // A command without autocompletion has three blanks where the other has [A], so the
    // descriptions start in the same column.
    EXPECT_TRUE(has_text(list, " adjust         [A] 持ち物一覧の調整"));
    EXPECT_TRUE(has_text(list, " apply              道具を使う．(つるはし, 鍵, ランプ…)"));
    const menu_entry& heading = list.entries[0];
    EXPECT_EQ(heading.text, "拡張コマンド一覧");
    EXPECT_EQ(heading.id, 0);
    auto names = listed_names(list);
    EXPECT_EQ(std::find(names.begin(), names.end(), "shell"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "wizwish"), names.end());
    // Id 4 arranges the debug commands and is offered only in debug mode.
    EXPECT_EQ(entry_with_id(list, 4), nullptr);
}

TEST_F(ExtendedCommandsTest, DebugModeListsDebugCommandsInTheirOwnSectionOrInOne)
{
    game_flags.debug_mode = true;
    // Any recognisable attribute would do; it is checked on the debug heading below, to show that
    // headings take theirs from this option.
    iflags.menu_headings = 4;
    menus.picks = {pick(4), pick_nothing()};
    list_extended_commands();
    ASSERT_EQ(menus.showings.size(), 2u);

    const menu_showing& split = menus.showings[0];
    auto heading = std::find_if(split.entries.begin(), split.entries.end(),
                                [](const menu_entry& e) { return e.text == "デバッグ拡張コマンド"; });
    // The heading is dereferenced next, so a missing one has to stop the test here.
    ASSERT_NE(heading, split.entries.end());
    EXPECT_EQ(heading->attr, 4);
    auto names = listed_names(split);
    auto wish = std::find(names.begin(), names.end(), "wizwish");
    auto zap = std::find(names.begin(), names.end(), "zap");
    ASSERT_NE(wish, names.end());
    // In alphabetical order "wizwish" would come before "zap". Here it comes after, because the
    // debug commands follow in a section of their own.
    EXPECT_LT(zap, wish);
    EXPECT_EQ(entry_with_id(split, 4)->text, "デバッグコマンドを含む全てのコマンドをアルファベット順に表示する");

    const menu_showing& merged = menus.showings[1];
    EXPECT_FALSE(has_text(merged, "デバッグ拡張コマンド"));
    // The assignment makes the iterators wish and zap invalid, so both names are searched again.
    // In the single list "wizwish" now stands before "zap".
    names = listed_names(merged);
    EXPECT_LT(std::find(names.begin(), names.end(), "wizwish"), std::find(names.begin(), names.end(), "zap"));
    EXPECT_EQ(entry_with_id(merged, 4)->text, "デバッグコマンドは別の節に表示する");
}

TEST_F(ExtendedCommandsTest, NamedCommandOfDebugModeIsRefusedOutsideIt)
{
    menus.commands = {row_index("wizwish")};
    EXPECT_EQ(run_extended_command(), 0);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "それはできません．");
    // One question only: a refused command ends the call instead of asking again.
    EXPECT_EQ(menus.command_questions, 1);
}

TEST_F(ExtendedCommandsTest, TheListCommandAsksForACommandAgain)
{
    // Each "?" shows the list once, left at once because no pick is scripted, and then the command
    // is asked for again. The third question finds no answer, gets -1 and ends the loop: three
    // questions, two showings.
    menus.commands = {row_index("?"), row_index("?")};
    EXPECT_EQ(run_extended_command(), 0);
    EXPECT_EQ(menus.command_questions, 3);
    EXPECT_EQ(menus.showings.size(), 2u);
}

TEST_F(ExtendedCommandsTest, MenuPrefixIsDroppedForACommandThatTakesNoMenu)
{
    command_context.menu_prefix_given = true;
    menus.commands = {row_index("adjust")};
    run_extended_command();
    auto shown = messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "'m'接頭辞はadjustコマンドには無効．");
    // Only the prefix is dropped. The command itself still runs after the notice and gives its own
    // message.
    EXPECT_EQ(shown[1], "そのコマンドはまだ実装されていない．");
    EXPECT_FALSE(command_context.menu_prefix_given);

    // Without this, messages() would still hold the two lines of the first run. The prefix has to
    // be set again as well, since that run cleared it.
    recording_port.calls.clear();
    command_context.menu_prefix_given = true;
    menus.commands = {row_index("pickup")};
    run_extended_command();
    // "pickup" takes a menu, so the prefix is still set after the run and no notice appears.
    EXPECT_TRUE(command_context.menu_prefix_given);
    EXPECT_EQ(messages(), std::vector<std::string>{"ここには拾えるものはない．"});
}

TEST_F(ExtendedCommandsTest, MenuRequestIsAcceptedByItsElevenCommands)
{
    const char* takes_menu[] = {"pickup", "tip", "eat", "offer", "apply", "loot",
                                "travel", "wizlevelport", "teleport", "#", "?"};
    int accepted = 0;
    for (int i = 0; i < extended_command_count; ++i) {
        const extended_command& row = extended_command_table[i];
        bool listed = std::find_if(std::begin(takes_menu), std::end(takes_menu), [&](const char* n) {
                          // Compares the characters; comparing two const char pointers would only
                          // compare addresses.
                          return std::string(n) == row.name;
                      }) != std::end(takes_menu);
        // "call" and "name" share a handler, so test by row.
        EXPECT_EQ(accepts_menu_request(row.handler), listed) << row.name;
        accepted += listed;
    }
    // The loop alone would not notice a name in takes_menu that matches no row. The count does,
    // since every name has to be found once.
    EXPECT_EQ(accepted, 11);
}

TEST_F(ExtendedCommandsTest, StepMenuGroupsManyCommandsByTheirNextLetter)
{
    // The id of a row is the next letter of the names it stands for. Only "wipe" is left under 'w'
    // outside debug mode, so one pick already settles the command.
    menus.picks = {pick('w')};
    EXPECT_EQ(choose_extended_command_menu(), row_index("wipe"));
    ASSERT_EQ(menus.showings.size(), 1u);
    const menu_showing& first = menus.showings[0];
    EXPECT_EQ(first.prompt, "拡張コマンド: ");

    const menu_entry* a = entry_with_id(first, 'a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->key, 'a');
    // A letter shared by several commands lists their names, while a letter with a single command,
    // such as 'i', also shows its description.
    EXPECT_EQ(trimmed(a->text), "adjustまたはannotate");
    EXPECT_EQ(trimmed(entry_with_id(first, 't')->text), "terrainまたはtip または turn または twoweapon");
    EXPECT_EQ(trimmed(entry_with_id(first, 'i')->text), "invoke [物の特別な力を使う]");
    EXPECT_EQ(entry_with_id(first, 'k'), nullptr);

    // Rows are padded to one common width, which depends on the longest description among the
    // commands this menu may offer. Sizes are in bytes: with a longest description of 40, every
    // row has 55. The flag test has to pick the same commands as the menu does.
    std::size_t widest = 0;
    for (int i = 0; i < extended_command_count; ++i) {
        const extended_command& row = extended_command_table[i];
        if ((row.flags & cmd_autocomplete) && !(row.flags & (cmd_debug_only | cmd_not_available)))
            widest = std::max(widest, std::string(row.description).size());
    }
    for (const menu_entry& entry : first.entries)
        EXPECT_EQ(entry.text.size(), widest + 15) << entry.text;
}

TEST_F(ExtendedCommandsTest, StepMenuGivesFewCommandsALineEach)
{
    // 't' leaves four commands, few enough for a line each with its description. Their keys are
    // now the second letters, so 'w' means "twoweapon".
    menus.picks = {pick('t'), pick('w')};
    EXPECT_EQ(choose_extended_command_menu(), row_index("twoweapon"));
    ASSERT_EQ(menus.showings.size(), 2u);
    const menu_showing& t = menus.showings[1];
    EXPECT_EQ(t.prompt, "拡張コマンド: t");
    std::vector<std::string> lines;
    // Key and text are joined so that one comparison covers both as well as the order of the rows.
    for (const menu_entry& entry : t.entries)
        lines.push_back(std::string(1, entry.key) + ":" + trimmed(entry.text));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "e:terrain [邪魔されずに地図を見る]",
                         "i:tip [入れ物を空にする]",
                         "u:turn [アンデットを土に返す]",
                         "w:twoweapon [両手持ちの切り替え]",
                     }));
}

TEST_F(ExtendedCommandsTest, StepMenuStartsOverWhenNothingIsPicked)
{
    // Leaving the menu at prefix "t" goes back to the empty prefix instead of giving up. Only
    // leaving it there, with nothing chosen yet, returns -1.
    menus.picks = {pick('t'), pick_nothing(), pick_nothing()};
    EXPECT_EQ(choose_extended_command_menu(), -1);
    ASSERT_EQ(menus.showings.size(), 3u);
    EXPECT_EQ(menus.showings[0].prompt, "拡張コマンド: ");
    EXPECT_EQ(menus.showings[1].prompt, "拡張コマンド: t");
    EXPECT_EQ(menus.showings[2].prompt, "拡張コマンド: ");
}

TEST_F(ExtendedCommandsTest, StepMenuContinuesALongLineOnTheNext)
{
    // Debug mode adds the many "wiz" commands under 'w', too many names for one row.
    game_flags.debug_mode = true;
    choose_extended_command_menu();
    ASSERT_EQ(menus.showings.size(), 1u);
    std::vector<std::string> w_lines;
    // Continued rows keep the id of the first, so all rows of the letter are found by it, and
    // picking any of them gives the same answer.
    for (const menu_entry& entry : menus.showings[0].entries)
        if (entry.id == 'w')
            w_lines.push_back(trimmed(entry.text));
    ASSERT_EQ(w_lines.size(), 3u);
    EXPECT_EQ(w_lines[0], "wipeまたはwizbury または wizdetect または wizgenesis または wizidentify");
    // Searching backwards from position 0 can only match at the start, so this tests how the row
    // begins: a continued row opens with the joining word.
    EXPECT_EQ(w_lines[1].rfind("またはwizintrinsicまたはwizlevelport", 0), 0u) << w_lines[1];
    for (const std::string& line : w_lines)
        EXPECT_LE(line.size(), 73u) << line;
}

TEST_F(ExtendedCommandsTest, StepMenuCanPickACommandWhoseNameIsThePrefix)
{
    // By default the step menu has nothing under 'k'. Marking both commands makes one name the
    // beginning of the other; TearDown puts the flags back.
    set_command_autocomplete("known,knownclass", true);
    // 'k', then 'n' four times: the prefix grows to "known".
    menus.picks = {pick('k'), pick('n'), pick('o'), pick('w'), pick('n')};
    // At prefix "known" the command "known" has no next letter to serve as its key, while
    // "knownclass" goes on with 'c'. The finished name is thus the row with an id but no key, and
    // the chooser finds it that way.
    menus.picks.push_back([](const menu_showing& s) {
        for (const menu_entry& e : s.entries)
            if (e.key == 0 && e.id != 0)
                return e.id;
        // Written as intptr_t because both returns of the lambda must have the same type.
        return std::intptr_t{0};
    });
    EXPECT_EQ(choose_extended_command_menu(), row_index("known"));
    EXPECT_EQ(menus.showings.back().prompt, "拡張コマンド: known");
}

TEST_F(ExtendedCommandsTest, KeyListWithoutNumberPad)
{
    set_number_pad(false, 0);
    // In the letter layout 'h' moves west. The binding is made so the test can check below that
    // the list does not show it as a command key.
    bind_key_to_command('h', "help");
    show_key_list();
    // The newest window is the one before the next free number, so this reads the window the list
    // was written to.
    auto lines = recording_port.lines_on(recording_port.next_window - 1);
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    // A line that is missing gives lines.size(), a position after every real line.
    auto index_of = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };

    EXPECT_EQ(lines[1], "             現在の完全なキー割り当て一覧");
    EXPECT_TRUE(has("方向キー:"));
    EXPECT_TRUE(has("Shift-<方向> は、壁にぶつかるか何かがあるまで指定された方向に"));
    EXPECT_TRUE(has("<esc>    現在の行動を中断する"));
    EXPECT_TRUE(has("m        接頭辞: メニューを要求する"));
    EXPECT_FALSE(has("0        持物を表示する"));
    EXPECT_TRUE(has("メニュー制御キー:"));
    EXPECT_TRUE(has("?        help         ヘルプメッセージを表示する"));
    EXPECT_LT(index_of("一般コマンド:"), index_of("?        help         ヘルプメッセージを表示する"));
    EXPECT_LT(index_of("ゲームコマンド:"), index_of("a        apply        道具を使う．(つるはし, 鍵, ランプ…)"));
    EXPECT_FALSE(has("h        help         ヘルプメッセージを表示する"));
    EXPECT_FALSE(has("<space>  wait         一歩分何もしない"));
    EXPECT_FALSE(has("ウィザードモードコマンド:"));
    EXPECT_EQ(recording_port.count(port_call_kind::display_dvwindow), 1);
    EXPECT_EQ(recording_port.count(port_call_kind::destroy_dvwindow), 1);
}

TEST_F(ExtendedCommandsTest, KeyListWithNumberPadRestOnSpaceAndDebugMode)
{
    set_number_pad(true, 0);
    game_flags.rest_on_space = true;
    game_flags.debug_mode = true;
    show_key_list();
    auto lines = recording_port.lines_on(recording_port.next_window - 1);
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_FALSE(has("Shift-<方向> は、壁にぶつかるか何かがあるまで指定された方向に"));
    EXPECT_TRUE(has("0        持物を表示する"));
    // With the number pad on, 'h' is no longer a direction, so its command now appears in the
    // list.
    EXPECT_TRUE(has("h        help         ヘルプメッセージを表示する"));
    EXPECT_TRUE(has("<space>  wait         一歩分何もしない"));
    EXPECT_TRUE(has("ウィザードモードコマンド:"));
    EXPECT_TRUE(has("^W       wizwish      wish for something"));
}

TEST_F(ExtendedCommandsTest, KeyActionsInTheLetterLayout)
{
    set_number_pad(false, 0);
    struct key_case {
        int key;
        const char* text;
    };
    // The plain letter moves, the capital runs and the control key rushes. Digits begin a count
    // here because the number pad is off.
    const key_case cases[] = {
        {'h', "move west (screen left)"},
        {'y', "move northwest (screen upper left)"},
        {'J', "run south (screen down)"},
        {control_key('b'), "rush southwest (screen lower left)"},
        {'5', "start of, or continuation of, a count"},
        {'e', "何かを食べる"},
        {'>', "階段を降りるe"},
    };
    for (const key_case& c : cases) {
        const char* text = describe_key_action(c.key);
        ASSERT_NE(text, nullptr) << c.key;
        EXPECT_STREQ(text, c.text) << c.key;
    }
    // Keys without any action give null, and so does the key 0.
    EXPECT_EQ(describe_key_action('G'), nullptr);
    EXPECT_EQ(describe_key_action(0), nullptr);
}

TEST_F(ExtendedCommandsTest, KeyActionsFollowTheLayout)
{
    struct layout_case {
        bool number_pad;
        int mode;
        int key;
        const char* text;
    };
    // Mode 1 swaps what '5' and meta '5' do. Mode 2 turns the pad upside down, so '7' points
    // southwest and '1' northwest. Without the pad, mode 1 exchanges 'y' and 'z': 'z' moves and
    // 'y' zaps.
    const layout_case cases[] = {
        {true, 0, '4', "move west (screen left)"},
        {true, 0, meta_key('8'), "run north (screen up)"},
        {true, 0, '5', "rush prefix"},
        {true, 0, meta_key('5'), "run prefix"},
        {true, 0, '0', "synonym for 'i'"},
        {true, 0, 'h', "ヘルプメッセージを表示する"},
        {true, 1, '5', "run prefix"},
        {true, 1, meta_key('5'), "rush prefix"},
        {true, 1, meta_key('0'), "synonym for 'i'"},
        {true, 2, '7', "move southwest (screen lower left)"},
        {true, 2, '1', "move northwest (screen upper left)"},
        {false, 1, 'z', "move northwest (screen upper left)"},
        {false, 1, 'y', "杖を振る"},
    };
    for (const layout_case& c : cases) {
        // A full reset comes first, so bindings left by the previous row cannot decide the result
        // of this one.
        reset_key_layout(true);
        set_number_pad(c.number_pad, c.mode);
        const char* text = describe_key_action(c.key);
        ASSERT_NE(text, nullptr) << c.key << " mode " << c.mode;
        EXPECT_STREQ(text, c.text) << c.key << " mode " << c.mode;
    }
}

} // namespace
