// The command dispatcher: counts and counted occupations, prefixes and the
// direction help, run modes, the repeat key, refusals, clicks, and the end of
// input with and without a game worth saving.
#include "core/commands/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/commands/command_table.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

// What the stand-in handlers saw: one entry per call.
struct handler_call {
    std::string name;
    // The count at the moment of the call, that is, the repetitions still to come after this one
    // for a freshly typed command.
    int multi;
    bool menu_prefix;
};
std::vector<handler_call> ran;

// Handlers take no arguments, so the name has to be part of the type. Each name gives a separate
// function that fits a table row and can be told apart in ran.
template <const char* Name>
int stand_in()
{
    ran.push_back({Name, multi_count, command_context.menu_prefix_given});
    // A result of 1 tells the dispatcher that the command took time.
    return 1;
}

// These are named arrays because a string literal cannot be a template argument.
constexpr char search_name[] = "search";
constexpr char wait_name[] = "wait";
constexpr char apply_name[] = "apply";
constexpr char pickup_name[] = "pickup";
constexpr char wizdetect_name[] = "wizdetect";

// A command that cannot be carried out: it takes no time.
int refusing_search()
{
    // The name differs from "search", so an entry shows which of the two handlers was in the row.
    ran.push_back({"refused", multi_count, command_context.menu_prefix_given});
    return 0;
}

// Stands in for the port's input function and reports the end of input with -1, leaving the click
// position alone.
int end_of_input(int*, int*, int*)
{
    return -1;
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        hero = {};
        game_context = {};
        game_flags = {};
        iflags = {};
        program_state = {};
        command_context = {};
        multi_count = 0;
        occupation = nullptr;
        occupation_text = nullptr;
        occupation_ticks = 0;
        click_queue = nullptr;
        hero.x = 10;
        hero.y = 5;
        // Two steps are needed: true sets the initial layout, in which letters such as 'h' still
        // carry extra commands, and false applies the option. As iflags was zeroed above, that is
        // the letter layout, and the letters are free for movement.
        reset_key_layout(true);
        reset_key_layout(false);
        record_key(0);
        push_back_key(0);
        ran.clear();
        stand_in_for("search", stand_in<search_name>);
        stand_in_for("wait", stand_in<wait_name>);
        stand_in_for("apply", stand_in<apply_name>);
        stand_in_for("pickup", stand_in<pickup_name>);
        stand_in_for("wizdetect", stand_in<wizdetect_name>);
    }

    void TearDown() override
    {
        restore_handlers();
        occupation = nullptr;
        multi_count = 0;
        command_context = {};
        // The options are cleared before the layout is reset, so no number pad setting outlives
        // the test.
        iflags = {};
        reset_key_layout(true);
    }

    // Click translation names commands by their real handlers.
    void restore_handlers()
    {
        // Newest first, so that a row stood in for twice gets its own back.
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
            it->first->handler = it->second;
        // Emptying the list makes a second call harmless: some tests restore the handlers
        // themselves, and TearDown does it again.
        replaced_.clear();
    }

    void stand_in_for(const char* name, command_handler handler)
    {
        extended_command* row = find_extended_command(name);
        // A fatal check in a helper leaves the helper alone; the test itself goes on with the row
        // unchanged.
        ASSERT_NE(row, nullptr) << name;
        replaced_.push_back({row, row->handler});
        row->handler = handler;
    }

    static void type(const std::string& keys)
    {
        // The loop variable is unsigned so that keys with Meta arrive as 128 to 255 and not as
        // negative numbers.
        for (unsigned char c : keys)
            recording_port.keys.push_back(c);
    }

    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }

    static bool shown(const std::string& text)
    {
        // The whole line must match; a message that merely contains the text does not count.
        for (const std::string& line : messages())
            if (line == text)
                return true;
        return false;
    }

    // The lines of the text windows created since the test began.
    static std::vector<std::string> text_window_lines()
    {
        std::vector<std::string> lines;
        for (const port_call& call : recording_port.calls) {
            // For a call that creates a window, attr holds the window's type. That picks out the
            // text windows, whose lines are then looked up by window.
            if (call.kind == port_call_kind::create_dvwindow && call.attr == WIN_TEXT) {
                for (const std::string& line : recording_port.lines_on(call.window))
                    lines.push_back(line);
            }
        }
        return lines;
    }

    // Each entry keeps a row with the handler it had before, in the order of the replacements.
    std::vector<std::pair<extended_command*, command_handler>> replaced_;
};

// The turn loop around the dispatcher, for a hero of normal speed.
class DispatchInTurnLoop : public Dispatch {
protected:
    static constexpr int kHeroSpecies = 327;

    void SetUp() override
    {
        Dispatch::SetUp();
        // The species table is shared with other tests, so the row is saved before its speed is
        // changed, and TearDown writes it back.
        saved_species_ = species_table[kHeroSpecies];
        species_table[kHeroSpecies].sp_speed = 12;
        species_table[kHeroSpecies].sp_class = 53;
        level = {};
        turn_counter = monster_turn_counter = 0;
        hero.base_form = hero.cur_form = kHeroSpecies;
        hero.exp_level = 1;
        hero.hp = hero.hp_max = 12;
        hero.energy = hero.energy_max = 5;
        hero.lycanthropy = -1;
        hero.cur_level = {0, 1};
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = 10;
        // The hero starts with one normal move in hand, which goes with the speed of 12 set above.
        hero_movement = NORMAL_SPEED;
        // A fixed seed keeps what the turn loop draws at random the same in each run.
        seed_rng_stream_with(4242, rn2);
        turn_loop_start(true);
        // Calls made while the loop started are dropped, so the tests see only what their own
        // passes cause.
        recording_port.calls.clear();
    }

    void TearDown() override
    {
        species_table[kHeroSpecies] = saved_species_;
        Dispatch::TearDown();
    }

    species saved_species_{};
};

TEST_F(DispatchInTurnLoop, CountedSearchRunsOnceAtOnceAndTheRestAsAnOccupation)
{
    type("12s");
    turn_loop_pass();
    ASSERT_EQ(ran.size(), 1u);
    // The first search belongs to the dispatch itself, so 12 - 1 = 11 are left when the handler
    // looks at the count.
    EXPECT_EQ(ran[0].multi, 11);
    EXPECT_NE(occupation, nullptr);
    EXPECT_NE(occupation_text, nullptr);

    // One pass runs one step: the search above and these eleven make twelve.
    for (int pass = 0; pass < 11; ++pass)
        turn_loop_pass();
    ASSERT_EQ(ran.size(), 12u);
    // Each step of the occupation counts the rest down before it ends.
    for (std::size_t i = 1; i < ran.size(); ++i)
        EXPECT_EQ(ran[i].multi, 12 - static_cast<int>(i)) << "step " << i;
    EXPECT_EQ(multi_count, 0);
    EXPECT_EQ(occupation, nullptr);

    // Nothing is left over: the next pass reads a new command.
    turn_loop_pass();
    EXPECT_EQ(ran.size(), 12u);
}

TEST_F(DispatchInTurnLoop, CountedCommandThatTakesNoTimeIsNotRepeated)
{
    stand_in_for("search", refusing_search);
    type("12s");
    turn_loop_pass();
    // The handler returned 0, so the other eleven searches are dropped: no occupation is set and
    // the count is back at 0.
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(occupation, nullptr);
    EXPECT_EQ(multi_count, 0);
    EXPECT_FALSE(game_context.time_passed);

    // The next passes read new commands (none are typed): no second try, and
    // no turn goes by.
    turn_loop_pass();
    turn_loop_pass();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(turn_counter, 0);
}

TEST_F(Dispatch, LookAtClickKeyTakesNoTime)
{
    // The key must cost no time whether the option is on or off, and must leave no message in
    // either case.
    for (bool clicklook : {false, true}) {
        iflags.clicklook = clicklook;
        // The key is taken from the table of special keys, so the test holds whatever its default
        // is.
        recording_port.keys.push_back(special_keys[SK_LOOK_CLICK]);
        dispatch_command(nullptr);
        EXPECT_FALSE(game_context.time_passed) << "clicklook " << clicklook;
        EXPECT_TRUE(ran.empty());
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(Dispatch, CountFollowedByEscapeTakesNoTime)
{
    type("25\033");
    dispatch_command(nullptr);
    EXPECT_FALSE(game_context.time_passed);
    // Escape throws the count away, in the running counter and in the remembered one, so that 25
    // cannot leak into the next command.
    EXPECT_EQ(multi_count, 0);
    EXPECT_EQ(command_context.last_multi_count, 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(command_context.saved_command, nullptr);
}

TEST_F(Dispatch, CountedCommandWithoutOccupationKeepsItsKeysForTheTurnLoop)
{
    type("3.");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 1u);
    ASSERT_NE(command_context.saved_command, nullptr);
    // The saved keys leave out the count, which lives on in multi_count: of three waits one is
    // done and two remain. Wait has no occupation here, so the turn loop needs the keys to repeat
    // it.
    EXPECT_STREQ(command_context.saved_command, ".");
    EXPECT_EQ(multi_count, 2);
}

TEST_F(Dispatch, SpaceRestsOnlyWithRestOnSpace)
{
    // Space is bound to "wait" in the key array, yet without the option the dispatcher treats it
    // as an unknown key.
    type(" ");
    dispatch_command(nullptr);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(shown("' 'コマンド？"));
    EXPECT_FALSE(game_context.time_passed);

    game_flags.rest_on_space = true;
    type(" ");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].name, "wait");
}

TEST_F(Dispatch, FightPrefixWithoutDirectionOffersTheDirectionHelp)
{
    iflags.cmdassist = true;
    // 'x' is not a direction, so the prefix is left without one.
    type("Fx");
    dispatch_command(nullptr);
    std::vector<std::string> lines = text_window_lines();
    // The test must stop here if no window was shown, because the first line is read next.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "cmdassist: 無効な方向指定です！");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "戦うための有効な方向指定は:"), lines.end());
    EXPECT_FALSE(game_context.time_passed);
    // The help window takes the place of the one-line message; the two are not shown together.
    EXPECT_TRUE(messages().empty());
}

TEST_F(Dispatch, FightPrefixWithoutDirectionAndWithoutCmdassistSaysSoInOneLine)
{
    iflags.cmdassist = false;
    type("Fx");
    dispatch_command(nullptr);
    EXPECT_TRUE(shown("'F'接頭辞には不正な方向．"));
    EXPECT_TRUE(text_window_lines().empty());
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_EQ(multi_count, 0);
}

TEST_F(Dispatch, PrefixFollowedByEscapeDoesNothingAtAll)
{
    // SetUp leaves cmdassist off, so a wrong direction would bring the one-line complaint. The
    // empty message window shows that escape counts as giving up and not as a wrong direction.
    type("m\033");
    dispatch_command(nullptr);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(text_window_lines().empty());
    EXPECT_FALSE(game_context.time_passed);
}

TEST_F(Dispatch, MenuPrefixReachesACommandThatOffersAMenu)
{
    type("m,");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].name, "pickup");
    EXPECT_TRUE(ran[0].menu_prefix);
    // The request is for that command alone.
    type(",");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_FALSE(ran[1].menu_prefix);
}

struct motion_case {
    const char* keys;
    bool number_pad;
    int number_pad_mode;
    int dx, dy;
    // 0 is a single step; the other values tell apart the kinds of run that the prefixes and
    // shifted keys start.
    int run_mode;
    int multi;          // after the dispatch
    bool keep_moving;
    bool no_pickup;
};

class DispatchMotion : public Dispatch, public ::testing::WithParamInterface<motion_case> {};

TEST_P(DispatchMotion, KeysGiveTheirStepAndRunMode)
{
    const motion_case& c = GetParam();
    // The options must be set before the layout is applied, as the digits become directions only
    // through that call.
    iflags.number_pad_on = c.number_pad;
    iflags.number_pad_mode = static_cast<std::uint8_t>(c.number_pad_mode);
    reset_key_layout(false);
    // Open floor all round, so that the first step is taken and a run or a
    // count goes on after it.
    level = level_record{};
    // The floor reaches five squares to either side of the hero at column 10 and four up and down
    // from row 5.
    for (int x = 5; x <= 15; ++x)
        for (int y = 1; y <= 9; ++y)
            level.levl[x][y].typ = ROOM;
    type(c.keys);
    dispatch_command(nullptr);
    EXPECT_EQ(hero.dx, c.dx);
    EXPECT_EQ(hero.dy, c.dy);
    EXPECT_EQ(game_context.run_mode, c.run_mode);
    EXPECT_EQ(multi_count, c.multi);
    EXPECT_EQ(game_context.keep_moving, c.keep_moving);
    EXPECT_EQ(game_context.no_pickup, c.no_pickup);
    // Movement does not go through any of the handlers stood in for.
    EXPECT_TRUE(ran.empty());
}

// A count keeps what is left after the first step, so "3j" ends with 2. The rows that run end with
// a count of 80 and keep_moving set. A capital letter gives run mode 1, control or 'G' gives 3,
// and 'g' gives 2. 'M' runs like a capital letter but also sets no_pickup. In the last two rows
// '5' is a prefix and '4' means west; the mode alone changes the run from 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, DispatchMotion,
    ::testing::Values(
        motion_case{"h", false, 0, -1, 0, 0, 0, false, false},
        motion_case{"3j", false, 0, 0, 1, 0, 2, true, false},
        motion_case{"L", false, 0, 1, 0, 1, 80, true, false},
        motion_case{"\x0b", false, 0, 0, -1, 3, 80, true, false},   // ^K
        motion_case{"Gy", false, 0, -1, -1, 3, 80, true, false},
        motion_case{"gn", false, 0, 1, 1, 2, 80, true, false},
        motion_case{"Mb", false, 0, -1, 1, 1, 80, true, true},
        motion_case{"mu", false, 0, 1, -1, 0, 0, false, true},
        motion_case{"Fh", false, 0, -1, 0, 0, 0, false, false},
        motion_case{"54", true, 0, -1, 0, 3, 80, true, false},
        motion_case{"54", true, 1, -1, 0, 2, 80, true, false}));  // old keypad: '5' rushes

TEST_F(Dispatch, DiagonalInAnOrthogonalFormTakesNoTime)
{
    // 'y' asks for a step of -1, -1, which this form cannot make because it moves in straight
    // lines only.
    hero.cur_form = PM_GRID_BUG;
    type("y");
    dispatch_command(nullptr);
    EXPECT_TRUE(shown("あなたはここからそこへは行けません．．．"));
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_EQ(game_context.run_mode, 0);
    // The refused direction is wiped as well, so that nothing later takes it for a step still to
    // be made.
    EXPECT_EQ(hero.dx, 0);
    EXPECT_EQ(hero.dy, 0);
}

TEST_F(Dispatch, RepeatKeyReplaysTheRecordedKeys)
{
    type("s");
    dispatch_command(nullptr);
    // This is ^A, the default repeat key. It is the only key typed for the second dispatch, so the
    // 's' must come from the record.
    type("\x01");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].name, "search");
    // The replay came from the recorded keys, not from the port.
    EXPECT_TRUE(recording_port.keys.empty());
    EXPECT_FALSE(command_context.replaying);
}

TEST_F(Dispatch, RepeatKeyReplaysAPrefixWithItsDirection)
{
    type("Fh");
    dispatch_command(nullptr);
    // The direction is cleared so that the -1 below can come only from the replay and not from the
    // first dispatch.
    hero.dx = hero.dy = 0;
    type("\x01");
    dispatch_command(nullptr);
    EXPECT_EQ(hero.dx, -1);
    EXPECT_EQ(hero.dy, 0);
    EXPECT_TRUE(recording_port.keys.empty());
}

TEST_F(Dispatch, RepeatKeyRepeatsTheCountToo)
{
    type("12s");
    dispatch_command(nullptr);
    // The first dispatch left an occupation and eleven searches to go. Both are cleared so that
    // what follows is a new command and not the rest of the old one.
    occupation = nullptr;
    multi_count = 0;
    ran.clear();

    type("\x01");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 1u);
    // The digits are recorded with the command, so the replay starts from 12 again and leaves 11.
    EXPECT_EQ(ran[0].multi, 11);
    EXPECT_NE(occupation, nullptr);
}

TEST_F(Dispatch, RebindingRepeatMovesTheReplayToTheNewKey)
{
    // The special key moves as a whole: ^Y now replays, and ^A loses that meaning without getting
    // another.
    ASSERT_TRUE(bind_special_key(control_key('y'), "repeat"));
    type("s");
    dispatch_command(nullptr);
    type("\x19");  // ^Y
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 2u);
    // ^A is now an ordinary key without a command.
    type("\x01");
    dispatch_command(nullptr);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(shown("'^A'コマンド？"));
}

TEST_F(Dispatch, DebugOnlyCommandNeedsDebugMode)
{
    // ^E leads to wizdetect, a row for debug mode only. The refusal comes before the handler, so
    // ran stays empty.
    type("\x05");  // ^E
    dispatch_command(nullptr);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(shown("それはできません！"));
    EXPECT_FALSE(game_context.time_passed);

    // Debug mode is the one thing changed between the two attempts with the same key.
    game_flags.debug_mode = true;
    type("\x05");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].name, "wizdetect");
}

TEST_F(Dispatch, BuriedHeroMayGiveOnlyTheCommandsAllowedBuried)
{
    // The buried hero is refused apply, whose row lacks the flag for it, while search has the flag
    // and runs.
    hero.state_bits |= state_buried;
    type("a");
    dispatch_command(nullptr);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(shown("あなたは埋まっている時にそんなことはできない！"));

    type("s");
    dispatch_command(nullptr);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].name, "search");
}

// This lies outside the test because the bell function below captures nothing and so cannot reach
// a local variable.
int bells = 0;

TEST_F(Dispatch, KeyFFRingsTheBellAndTakesNoTime)
{
    bells = 0;
    live_port.dvbell = [] { ++bells; };
    // The key is pushed directly as 0xff; it must be taken as a key of its own and not as an
    // unknown command with a message.
    recording_port.keys.push_back(0xff);
    dispatch_command(nullptr);
    EXPECT_EQ(bells, 1);
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(Dispatch, KeyOfCommandIsTheFirstKeyBoundToTheHandler)
{
    EXPECT_EQ(key_of_command(find_extended_command("search")->handler), 's');
    // "call" and "name" share one handler; 'C' comes first.
    EXPECT_EQ(key_of_command(find_extended_command("name")->handler), 'C');
    // A command without a key gives 0.
    EXPECT_EQ(key_of_command(find_extended_command("exploremode")->handler), 0);
}

TEST_F(Dispatch, KeyOfWaitIsSpaceOnlyWhenSpaceRests)
{
    restore_handlers();
    command_handler wait = find_extended_command("wait")->handler;
    EXPECT_EQ(key_of_command(wait), '.');
    game_flags.rest_on_space = true;
    // Space (32) comes before '.' (46) in the key array and would be found first every time. It is
    // passed over unless the option lets it rest.
    EXPECT_EQ(key_of_command(wait), ' ');
}

struct click_case {
    bool travel;
    // The position is an offset from the hero, and click is the button: 1 for the first, 2 for the
    // second.
    int x, y, click;
    const char* keys;
};

class DispatchClick : public Dispatch, public ::testing::WithParamInterface<click_case> {
protected:
    void SetUp() override
    {
        Dispatch::SetUp();
        restore_handlers();
    }
};

TEST_P(DispatchClick, ClickBecomesKeys)
{
    const click_case& c = GetParam();
    game_flags.travel = c.travel;
    EXPECT_STREQ(click_to_keys(hero.x + c.x, hero.y + c.y, c.click), c.keys);
}

// Offsets such as 5, 2 or -7, 3, where one side is more than twice the other, give a straight
// step, while 3, 3 and -3, 2 give a diagonal. The second button turns the letter into a capital,
// which runs. With travel on, both buttons give the travel key for a square out of reach of one
// step.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DispatchClick,
    ::testing::Values(
        click_case{false, 5, 2, 1, "l"},    // mostly east
        click_case{false, 2, 5, 1, "j"},
        click_case{false, -7, 3, 1, "h"},
        click_case{false, 0, -4, 1, "k"},
        click_case{false, 3, 3, 1, "n"},
        click_case{false, -3, 2, 2, "B"},   // secondary button: run
        click_case{false, 0, 0, 1, "."},
        click_case{true, 7, 0, 1, "\x90"},  // far away: travel there
        click_case{true, -2, 5, 2, "\x90"}));

// What lies on a square decides what a click there asks for.
struct square_click_case {
    int x, y;           // from the hero
    std::int8_t typ;
    std::uint8_t feature;
    int click;
    const char* keys;
};

class DispatchSquareClick : public Dispatch,
                            public ::testing::WithParamInterface<square_click_case> {
protected:
    void SetUp() override
    {
        Dispatch::SetUp();
        restore_handlers();
        // Room floor everywhere means that the one square a case changes is the only thing that
        // can decide the outcome.
        level = level_record{};
        for (int x = 0; x < MAP_COLUMNS; ++x)
            for (int y = 0; y < MAP_ROWS; ++y)
                level.levl[x][y].typ = ROOM;
    }
    void TearDown() override
    {
        // The map is shared by all tests, so it is cleared again before the base class cleans up.
        level = level_record{};
        Dispatch::TearDown();
    }
};

TEST_P(DispatchSquareClick, TravelClickNearTheHero)
{
    const square_click_case& c = GetParam();
    game_flags.travel = true;
    map_cell& cell = level.levl[hero.x + c.x][hero.y + c.y];
    cell.typ = c.typ;
    // The mask keeps the low five bits of the value for the cell's feature field.
    cell.feature = c.feature & 0x1f;
    EXPECT_STREQ(click_to_keys(hero.x + c.x, hero.y + c.y, c.click), c.keys);
}

// On the hero's own square the button can matter: a fountain gives 'q' for the first and M-d (0x64
// + 0x80 = 0xe4) for the second. Next to the hero, the command is followed by the direction it
// needs: ^D and 'l' for the locked door to the east, 'o' and 'k' for the closed door to the north.
// A wall needs no direction, as 's' searches all around.
INSTANTIATE_TEST_SUITE_P(
    Squares, DispatchSquareClick,
    ::testing::Values(
        square_click_case{0, 0, FOUNTAIN, 0, 1, "q"},
        square_click_case{0, 0, FOUNTAIN, 0, 2, "\xe4"},      // M-d: dip
        square_click_case{0, 0, THRONE, 0, 1, "\xf3"},        // M-s: sit
        square_click_case{0, 0, STAIRS, stairs_down, 1, ">"},
        square_click_case{0, 0, LADDER, stairs_up, 1, "<"},
        square_click_case{0, 0, ROOM, 0, 1, "."},
        square_click_case{1, 0, DOOR, door_locked, 1, "\x04l"},  // ^D: kick it
        square_click_case{0, -1, DOOR, door_closed, 1, "ok"},
        square_click_case{-1, 1, VWALL, 0, 1, "s"}));

// With herecmd_menu a click near the hero asks the here or there menu for
// its command; a menu left without a choice gives no key.
TEST_F(Dispatch, ClickNearTheHeroAsksTheActionMenus)
{
    restore_handlers();
    level = level_record{};
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y)
            level.levl[x][y].typ = ROOM;
    level.levl[hero.x][hero.y].typ = FOUNTAIN;
    level.levl[hero.x + 1][hero.y].typ = DOOR;
    level.levl[hero.x + 1][hero.y].feature = door_locked;
    game_flags.travel = true;
    iflags.herecmd_menu = true;

    // Nothing is chosen in the menu here, so the result is an empty string and not a null pointer.
    EXPECT_STREQ(click_to_keys(hero.x, hero.y, 1), "");
    EXPECT_STREQ(click_to_keys(hero.x + 1, hero.y, 1), "");
    // Far away it is still a travel.
    EXPECT_STREQ(click_to_keys(hero.x + 5, hero.y, 1), "\x90");

    // The same two squares without the menu give the direct keys again, which shows that the
    // option made the difference.
    iflags.herecmd_menu = false;
    EXPECT_STREQ(click_to_keys(hero.x, hero.y, 1), "q");
    EXPECT_STREQ(click_to_keys(hero.x + 1, hero.y, 1), "\x04l");
    // The plain fixture does not clear the map in its TearDown, so the test does it itself.
    level = level_record{};
}

TEST_F(Dispatch, ClickFarAwayWithTravelSetsTheTarget)
{
    game_flags.travel = true;
    // These are map positions and not offsets. They lie 20 columns and 7 rows from the hero, far
    // enough for a travel.
    click_to_keys(30, 12, 1);
    EXPECT_EQ(hero.travel_x, 30);
    EXPECT_EQ(hero.travel_y, 12);
}

TEST_F(Dispatch, ClickFillsTheClickQueue)
{
    game_flags.travel = false;
    // A result of 0 with a position filled in is how the port reports a click. Six squares west
    // with the second button becomes a run to the west, 'H'.
    live_port.dv_poskey = [](int* x, int* y, int* click) {
        *x = hero.x - 6;
        *y = hero.y;
        *click = 2;
        return 0;
    };
    EXPECT_EQ(read_input_key(), 'H');
    // The one key was handed out at once, so the queue is either unset or already at its
    // terminating zero. A longer translation would leave its other keys here.
    EXPECT_FALSE(click_queue && *click_queue);
}

// The end of input.

TEST_F(Dispatch, EndOfInputDuringPlayDefersTheEndToTheNextDispatch)
{
    program_state.in_turn_loop = true;
    // With a game worth saving, the first dispatch only notes the hangup and switches the port.
    // The end itself waits for the next dispatch.
    program_state.save_allowed = true;
    live_port.dv_poskey = end_of_input;
    dispatch_command(nullptr);
    EXPECT_TRUE(program_state.hangup);
    EXPECT_STREQ(live_port.name, "hup");
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_TRUE(ran.empty());
    // The check runs the call in a child process, so the exit does not end the test program.
    EXPECT_EXIT(dispatch_command(nullptr), ::testing::ExitedWithCode(0), "");
}

TEST_F(Dispatch, EndOfInputWithNothingWorthSavingEndsAtOnce)
{
    program_state.in_turn_loop = true;
    // Here there is nothing to save, so the end is not put off: the read itself exits, without a
    // further dispatch.
    program_state.save_allowed = false;
    live_port.dv_poskey = end_of_input;
    EXPECT_EXIT(read_input_key(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Dispatch, HangupFromAnotherThreadIsHandledOnTheMainThread)
{
    program_state.in_turn_loop = true;
    program_state.save_allowed = true;
    std::thread handler(request_hangup);
    // Joining first makes sure that the request is complete before the flags are read.
    handler.join();
    // Nothing has changed yet: the port is switched by the main thread.
    EXPECT_FALSE(program_state.hangup);
    EXPECT_STREQ(live_port.name, "recording");
    // The main thread acts on the request when it next reads a key. The caller gets an escape, so
    // that whatever was asking for input gives up.
    EXPECT_EQ(read_input_key(), '\033');
    EXPECT_TRUE(program_state.hangup);
    EXPECT_STREQ(live_port.name, "hup");
}

TEST_F(Dispatch, FuzzerLinesStopAtNewlineAndEscapeEmptiesThem)
{
    seed_rng_stream_with(99, rn2);
    for (int i = 0; i < 200; ++i) {
        char line[8];
        random_test_line(line, sizeof line);
        // The line must end within its 8 bytes, which leaves room for at most 7 characters.
        ASSERT_LT(std::strlen(line), sizeof line);
        ASSERT_EQ(std::strchr(line, '\n'), nullptr);
        ASSERT_EQ(std::strchr(line, '\033'), nullptr);
    }
    for (int i = 0; i < 500; ++i) {
        int index = random_command_index();
        // The index may be -1, which is no row of the table, so a caller has to check before using
        // it. The upper bound keeps the nameless last row out.
        ASSERT_GE(index, -1);
        ASSERT_LE(index, extended_command_count - 1);
    }
}

} // namespace
