// The command table, the key array and special keys, the layouts of the
// number_pad option, the autocomplete list and the written names of keys.
#include "core/commands/command_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

// A missing name only records a failure here, and the null pointer still goes back to the caller.
// Tests that use the result directly therefore rely on the name being in the table.
const extended_command* row_named(const char* name)
{
    const extended_command* row = find_extended_command(name);
    EXPECT_NE(row, nullptr) << name;
    return row;
}

// Every test starts from the initial layout and leaves the table, the
// options and the key array as it found them.
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bound is inclusive because the table has one more row after the counted ones, the
        // nameless row at index extended_command_count.
        for (int i = 0; i <= extended_command_count; ++i)
            saved_flags_[i] = extended_command_table[i].flags;
        // The options are copied before the layout is reset, so TearDown puts back the values from
        // before the fixture's own setup.
        saved_iflags_ = iflags;
        install_recording_port();
        reset_key_layout(true);
    }
    void TearDown() override
    {
        for (int i = 0; i <= extended_command_count; ++i)
            extended_command_table[i].flags = saved_flags_[i];
        iflags = saved_iflags_;
        // The reset comes after the options are back. With true it also returns the special keys
        // to their defaults, so a binding made by one test does not reach the next.
        reset_key_layout(true);
    }

    // Applies a number_pad option value as the option code does.
    static void set_number_pad(bool on, int mode)
    {
        // Both fields must be set before the reset, which reads them to choose the layout. The
        // meaning of the mode depends on the switch: mode 1 is the qwertz layout with the number
        // pad off and the old keypad habits with it on.
        iflags.number_pad_on = on;
        iflags.number_pad_mode = static_cast<std::uint8_t>(mode);
        reset_key_layout(false);
    }

    // One slot more than the count, to hold the flags of the nameless row as well.
    std::array<std::uint8_t, extended_command_count + 1> saved_flags_{};
    iflags_record saved_iflags_;
};

TEST_F(CommandTableTest, HoldsTheCommandsInOrderAndEndsWithTheNamelessRow)
{
    int rows = 0;
    // The null name ends the walk, so rows becomes the index of the nameless row. It must be 112,
    // which is why the next check looks for wait_command at that index.
    while (extended_command_table[rows].name)
        ++rows;
    EXPECT_EQ(rows, 112);
    EXPECT_EQ(extended_command_table[112].handler, &wait_command);
    EXPECT_STREQ(extended_command_table[0].name, "#");
    EXPECT_STREQ(extended_command_table[1].name, "?");
    // The first comparison is row 2 with row 3, because "#" and "?" stand in front of the sorted
    // part. The strict less-than also rules out two rows of the same name there.
    for (int i = 3; i < rows; ++i)
        EXPECT_LT(std::strcmp(extended_command_table[i - 1].name, extended_command_table[i].name), 0)
            << extended_command_table[i].name;
    for (int i = 0; i < rows; ++i) {
        EXPECT_NE(extended_command_table[i].handler, nullptr) << extended_command_table[i].name;
        EXPECT_NE(extended_command_table[i].description, nullptr) << extended_command_table[i].name;
    }
}

TEST_F(CommandTableTest, DebugOnlyRowsAreTheTwentyTwoDebugCommands)
{
    int debug_rows = 0;
    // Each comparison adds 0 or 1, so the sum is the number of rows with the flag. A new debug
    // command has to raise the expected 22.
    for (int i = 0; i < extended_command_count; ++i)
        debug_rows += (extended_command_table[i].flags & cmd_debug_only) != 0;
    EXPECT_EQ(debug_rows, 22);
}

TEST_F(CommandTableTest, RowsCarryTheirKeysFlagsAndTexts)
{
    struct expected_row {
        const char* name;
        // A key of 0 means that the row has no key of its own.
        int key;
        int flags;
    };
    // The flags are compared as whole values further down, so a row with an additional flag fails
    // just like one that lacks a flag.
    const expected_row cases[] = {
        {"#", '#', cmd_allowed_buried | cmd_general},
        {"?", meta_key('?'), cmd_allowed_buried | cmd_autocomplete | cmd_general},
        {"attributes", control_key('x'), cmd_allowed_buried},
        {"known", '\\', cmd_allowed_buried | cmd_general},
        {"knownclass", '`', cmd_allowed_buried | cmd_general},
        {"seeamulet", '"', cmd_allowed_buried},
        {"exploremode", 0, cmd_allowed_buried},
        {"shell", '!', cmd_allowed_buried | cmd_general | cmd_not_available},
        {"wizidentify", control_key('i'), cmd_allowed_buried | cmd_autocomplete | cmd_debug_only},
        {"wizmakemap", 0, cmd_allowed_buried | cmd_debug_only},
        {"zap", 'z', 0},
    };
    for (const expected_row& c : cases) {
        const extended_command* row = row_named(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->key, c.key) << c.name;
        EXPECT_EQ(row->flags, c.flags) << c.name;
    }
    EXPECT_STREQ(row_named("down")->description, "階段を降りるe");
    EXPECT_STREQ(row_named("apply")->description, "道具を使う．(つるはし, 鍵, ランプ…)");
    // Two names may lead to one handler, so a handler alone does not tell which row was meant.
    EXPECT_EQ(row_named("call")->handler, row_named("name")->handler);
}

TEST_F(CommandTableTest, SearchRunsAsAnOccupationWithItsText)
{
    const extended_command* search = row_named("search");
    // The text goes into a %s below, so the test must stop here if the pointer is null.
    ASSERT_NE(search->occupation_text, nullptr);
    char message[128];
    // The occupation text is just the front part of a sentence. For search it is "探す", which
    // together with the fixed ending gives the message expected below.
    std::snprintf(message, sizeof message, "%sのを中断した．", search->occupation_text);
    EXPECT_STREQ(message, "探すのを中断した．");
    EXPECT_EQ(row_named("drop")->occupation_text, nullptr);
}

TEST_F(CommandTableTest, EveryRowKeyLeadsBackToItsRow)
{
    bind_default_keys();
    for (int i = 0; i < extended_command_count; ++i) {
        extended_command& row = extended_command_table[i];
        // Rows without a key are passed over. They would otherwise point at slot 0, which the
        // check after the loop requires to stay empty.
        if (row.key) {
            // The slot must hold this very row. It follows that no two rows share a default key,
            // and that the extra bindings do not take over a key that a row claims for itself.
            EXPECT_EQ(command_keys[row.key], &row) << row.name;
        }
    }
    EXPECT_EQ(command_keys[0], nullptr);
}

TEST_F(CommandTableTest, DefaultBindingsAddTheExtraKeys)
{
    struct extra {
        int key;
        const char* name;
    };
    // These keys come on top of the one in the row itself, so a command can have several: "name"
    // is reached by both M-n and M-N here.
    const extra cases[] = {
        {control_key('l'), "redraw"}, {'h', "help"},          {'j', "jump"},
        {'k', "kick"},                {'l', "loot"},          {control_key('n'), "annotate"},
        {meta_key('n'), "name"},      {meta_key('N'), "name"}, {'u', "untrap"},
        {meta_key('O'), "overview"},  {meta_key('2'), "twoweapon"}, {' ', "wait"},
    };
    bind_default_keys();
    for (const extra& c : cases) {
        // The fatal check keeps the next line from reading a name through a null slot.
        ASSERT_NE(command_keys[c.key], nullptr) << c.name;
        EXPECT_STREQ(command_keys[c.key]->name, c.name);
    }
}

TEST_F(CommandTableTest, BindingAKeyToACommandOrToNothing)
{
    // Binding replaces what the slot held and leaves the command's other keys alone, so afterwards
    // both 'v' and 'z' zap.
    EXPECT_TRUE(bind_key_to_command('v', "zap"));
    EXPECT_EQ(command_keys['v'], row_named("zap"));
    EXPECT_EQ(command_keys['z'], row_named("zap"));

    // "nothing" is a valid name that empties the slot, so the call succeeds, unlike one with an
    // unknown command.
    EXPECT_TRUE(bind_key_to_command('z', "nothing"));
    EXPECT_EQ(command_keys['z'], nullptr);

    // The copy holds the 256 pointers of the key array. Comparing it afterwards shows that a
    // refused binding changed no slot at all, not just that 'q' kept its command.
    extended_command* before[256];
    std::memcpy(before, command_keys, sizeof before);
    EXPECT_FALSE(bind_key_to_command('q', "quaffle"));
    // Key 0 is refused even with a valid command name, as 0 is what key_from_text gives for a text
    // that names no key.
    EXPECT_FALSE(bind_key_to_command(0, "zap"));
    EXPECT_EQ(std::memcmp(before, command_keys, sizeof before), 0);
}

TEST_F(CommandTableTest, BindingASpecialKeyMovesOnlyThatKey)
{
    EXPECT_EQ(special_keys[SK_RUN], 'G');
    // Special keys live in an array of their own. The copy shows that giving 'R' to "run" leaves
    // the command slot of 'R' as it was.
    extended_command* before[256];
    std::memcpy(before, command_keys, sizeof before);

    EXPECT_TRUE(bind_special_key('R', "run"));
    EXPECT_EQ(special_keys[SK_RUN], 'R');
    EXPECT_TRUE(bind_special_key(meta_key('x'), "getpos.moveskip"));
    EXPECT_EQ(special_keys[SK_GETPOS_MOVESKIP], meta_key('x'));
    EXPECT_EQ(std::memcmp(before, command_keys, sizeof before), 0);

    // An unknown name returns false, as it does for ordinary commands.
    EXPECT_FALSE(bind_special_key('x', "sprint"));
    EXPECT_EQ(special_keys[SK_ESCAPE], 27);
}

TEST_F(CommandTableTest, InitialLayoutIsTheLetterLayoutWithDefaultSpecialKeys)
{
    // A binding is changed first, so that the reset has something to undo. Without it the check of
    // SK_RUN would also pass if the reset left the special keys alone.
    bind_special_key('R', "run");
    reset_key_layout(true);
    // The place in this string is the direction: west first, then clockwise to southwest, then
    // down and up. DIR_NW is place 1 and so gives 'y'.
    EXPECT_STREQ(key_layout.direction_keys, "hykulnjb><");
    EXPECT_STREQ(key_layout.letter_direction_keys, "hykulnjb><");
    EXPECT_EQ(key_layout.move_keys[DIR_NW], 'y');
    EXPECT_EQ(special_keys[SK_RUN], 'G');
    // Two special keys may share one character: 'm' asks for a menu and also moves without picking
    // up.
    EXPECT_EQ(special_keys[SK_REQMENU], 'm');
    EXPECT_EQ(special_keys[SK_NOPICKUP], 'm');
    EXPECT_EQ(special_keys[SK_GETPOS_VALID_NEXT], 'z');
    EXPECT_EQ(special_keys[SK_GETPOS_MENU], '!');
    // Until the option applies the layout, the letters keep their extra commands.
    ASSERT_NE(command_keys['h'], nullptr);
    EXPECT_STREQ(command_keys['h']->name, "help");
}

TEST_F(CommandTableTest, ApplyingTheLetterLayoutClearsTheMovementKeys)
{
    set_number_pad(false, 0);
    // Only the eight compass letters lose their commands. The string of directions also holds '>'
    // and '<', but '>' must still lead to "down".
    for (char key : std::string("hykulnjb"))
        EXPECT_EQ(command_keys[static_cast<unsigned char>(key)], nullptr) << key;
    EXPECT_EQ(command_keys['>'], row_named("down"));
    EXPECT_EQ(command_keys['z'], row_named("zap"));
}

TEST_F(CommandTableTest, NumberPadFreesTheLettersAndTakesTheDigits)
{
    // The letter layout comes first so that the letters are empty. The commands found on them
    // below must then have been put back by the change to the number pad.
    set_number_pad(false, 0);
    set_number_pad(true, 0);
    EXPECT_STREQ(key_layout.direction_keys, "47896321><");
    // The letter directions stay available in their own string while the digits are the active
    // ones.
    EXPECT_STREQ(key_layout.letter_direction_keys, "hykulnjb><");
    const std::pair<char, const char*> freed[] = {
        {'h', "help"}, {'j', "jump"}, {'k', "kick"}, {'l', "loot"}, {'u', "untrap"},
    };
    for (const auto& [key, name] : freed) {
        ASSERT_NE(command_keys[static_cast<unsigned char>(key)], nullptr) << key;
        EXPECT_STREQ(command_keys[static_cast<unsigned char>(key)]->name, name);
    }
    // The digit 5 is missing because it stands for no direction; "47896321" runs around it.
    for (char digit : std::string("12346789"))
        EXPECT_EQ(command_keys[static_cast<unsigned char>(digit)], nullptr) << digit;

    set_number_pad(false, 0);
    EXPECT_STREQ(key_layout.direction_keys, "hykulnjb><");
    EXPECT_EQ(command_keys['h'], nullptr);
}

TEST_F(CommandTableTest, QwertzSwapsYAndZOnceOnly)
{
    // Mode 1 with the number pad off exchanges y and z. 'z' then moves northwest, and zap is found
    // on 'y'. The capitals and the control keys are exchanged along with the small letters.
    set_number_pad(false, 1);
    EXPECT_TRUE(key_layout.qwertz);
    EXPECT_STREQ(key_layout.direction_keys, "hzkulnjb><");
    EXPECT_EQ(key_layout.move_keys[DIR_NW], 'z');
    EXPECT_EQ(command_keys['y'], row_named("zap"));
    EXPECT_EQ(command_keys['z'], nullptr);
    EXPECT_EQ(command_keys['Y'], row_named("cast"));
    EXPECT_EQ(command_keys[control_key('y')], row_named("suspend"));

    // The same option value is applied again. A second exchange would put zap back on 'z', so the
    // layout has to know that it is already swapped.
    set_number_pad(false, 1);
    EXPECT_EQ(command_keys['y'], row_named("zap"));
    EXPECT_EQ(command_keys['Y'], row_named("cast"));

    // Leaving the mode undoes the exchange first. After that 'y' is a movement key again and its
    // slot is empty.
    set_number_pad(false, 0);
    EXPECT_EQ(command_keys['z'], row_named("zap"));
    EXPECT_EQ(command_keys['y'], nullptr);
}

TEST_F(CommandTableTest, OldKeypadHabitsBindMetaZeroToInventType)
{
    set_number_pad(true, 1);
    EXPECT_TRUE(key_layout.old_keypad);
    EXPECT_FALSE(key_layout.qwertz);
    EXPECT_EQ(command_keys[meta_key('0')], row_named("inventtype"));
    // M-0 belongs to the old keypad mode alone, so leaving that mode must remove the binding
    // again.
    set_number_pad(true, 0);
    EXPECT_FALSE(key_layout.old_keypad);
    EXPECT_EQ(command_keys[meta_key('0')], nullptr);
}

TEST_F(CommandTableTest, TelephoneLayoutTurnsTheDigitRowsOver)
{
    set_number_pad(true, 2);
    EXPECT_TRUE(key_layout.phone_layout);
    // The rows 1-2-3 and 7-8-9 trade places, so north is '2' instead of '8'. The binding of M-2
    // moves to M-8 for the same reason.
    EXPECT_STREQ(key_layout.direction_keys, "41236987><");
    EXPECT_EQ(key_layout.move_keys[DIR_N], '2');
    EXPECT_EQ(command_keys[meta_key('8')], row_named("twoweapon"));
    EXPECT_EQ(command_keys[meta_key('2')], nullptr);

    set_number_pad(true, 0);
    EXPECT_STREQ(key_layout.direction_keys, "47896321><");
    EXPECT_EQ(command_keys[meta_key('2')], row_named("twoweapon"));
}

TEST_F(CommandTableTest, ChangeCounterRisesOnlyWhenTheLayoutChanges)
{
    set_number_pad(false, 0);
    // The counter is compared with its own earlier value, since resets in other tests of the same
    // run may already have raised it.
    std::uint32_t before = key_layout.change_counter;
    set_number_pad(false, 0);
    EXPECT_EQ(key_layout.change_counter, before);
    set_number_pad(true, 0);
    EXPECT_EQ(key_layout.change_counter, before + 1);
    // The reset leaves the number pad for the initial layout, which counts as one more change.
    reset_key_layout(true);
    EXPECT_EQ(key_layout.change_counter, before + 2);
}

TEST_F(CommandTableTest, AutocompleteListSetsAndClearsTheFlag)
{
    set_command_autocomplete("!adjust", true);
    EXPECT_FALSE(row_named("adjust")->flags & cmd_autocomplete);
    // Items are parted by commas or colons, and blanks and tabs around them are dropped. A blank
    // may also follow the '!', so "! chat" clears the flag of chat.
    set_command_autocomplete(" apply ,\tdrop:  ! chat ", true);
    EXPECT_TRUE(row_named("apply")->flags & cmd_autocomplete);
    EXPECT_TRUE(row_named("drop")->flags & cmd_autocomplete);
    EXPECT_FALSE(row_named("chat")->flags & cmd_autocomplete);
    // With false as the second argument, a plain name clears the flag instead of setting it.
    set_command_autocomplete("apply", false);
    EXPECT_FALSE(row_named("apply")->flags & cmd_autocomplete);
    // The leftmost mention of a command is handled last and decides.
    set_command_autocomplete("eat,!eat", true);
    EXPECT_TRUE(row_named("eat")->flags & cmd_autocomplete);
    EXPECT_TRUE(recording_port.texts(port_call_kind::raw_print).empty());
}

TEST_F(CommandTableTest, AutocompleteReportsAnUnknownCommandAndKeepsTheOthers)
{
    // The empty item between the two commas passes without a message; only foo is reported. Names
    // on both sides of it still take effect.
    set_command_autocomplete("apply,foo,,eat", true);
    EXPECT_TRUE(row_named("apply")->flags & cmd_autocomplete);
    EXPECT_TRUE(row_named("eat")->flags & cmd_autocomplete);
    auto printed = recording_port.texts(port_call_kind::raw_print);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "Bad autocomplete: invalid extended command 'foo'.");
    EXPECT_EQ(recording_port.count(port_call_kind::wait_synch), 1);

    // A percent sign in the list is shown, never expanded.
    set_command_autocomplete("%s%n", true);
    // The list is fetched again because printed is a copy, and it still holds the first message,
    // so the new one is at index 1.
    printed = recording_port.texts(port_call_kind::raw_print);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1], "Bad autocomplete: invalid extended command '%s%n'.");
}

TEST(KeyFromText, ReadsEveryWrittenForm)
{
    struct written_key {
        const char* text;
        // 0 stands for a text that names no key.
        int key;
    };
    // Three digits are read as a decimal number, so "033" is 33, and 999 wraps to 999 - 3 * 256 =
    // 231. A fourth digit is ignored, but two digits give nothing. Control keeps the low five
    // bits: 'x' is 0x78 and gives 0x18, or 24. Meta adds 0x80. The dash after C or M may be left
    // out, and when nothing follows it, the dash is itself the character: "C-" gives 0x2d & 0x1f =
    // 13.
    const written_key cases[] = {
        {" ^x ", 24},   {"M-a", 0xe1}, {"033", 33},   {"33", 0},     {"0335", 33},
        {"999", 231},   {"^a", 1},     {"C-a", 1},    {"c-a", 1},    {"Ca", 1},
        {"^-", 13},     {"C-", 13},    {"M-", 0x80 + '-'}, {"m-A", 0xc1}, {"Ma", 0xe1},
        {"Ctrl", 0},    {"M-ab", 0},   {"", 0},       {"  \t", 0},   {"x", 'x'},
        {"C", 'C'},     {"^", '^'},    {"<enter>", 10}, {"<space>", 32}, {"\t<esc> ", 27},
        {"<tab>", 0},   {"ab", 0},     {"3a3", 0},
    };
    for (const written_key& c : cases)
        EXPECT_EQ(key_from_text(c.text), c.key) << '"' << c.text << '"';
    EXPECT_EQ(key_from_text(nullptr), 0);
}

TEST(KeyFromText, MutatedTextsGiveAKeyOrNothing)
{
    // Bindings are read from the user's file: any bytes may arrive.
    const std::string seeds[] = {"M-a", "^x", "C-a", "033", "<enter>", " <esc> "};
    const char pieces[] = "CcMm^-<>0123456789 \tax\x80\x82\xff";
    // The fixed seed gives the same sequence in every run, so a failing text can be produced
    // again.
    std::mt19937 random(20261227);
    for (int round = 0; round < 5000; ++round) {
        std::string text = seeds[random() % std::size(seeds)];
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            // An empty text gets position 0, as a remainder by its size would divide by zero.
            // Inserting at 0 still works there, while the other two edits need a character and are
            // passed over.
            const std::size_t at = text.empty() ? 0 : random() % text.size();
            // The minus one leaves out the terminating zero of the array. No zero byte gets into
            // the text, so c_str() below hands over the whole of it.
            const char piece = pieces[random() % (sizeof pieces - 1)];
            switch (random() % 3) {
            case 0: text.insert(at, 1, piece); break;
            case 1: if (!text.empty()) text.erase(at, 1); break;
            default: if (!text.empty()) text[at] = piece; break;
            }
        }
        const int key = key_from_text(text.c_str());
        // The result must fit the 256 slots of the key array, with 0 for no key. Bytes from 0x80
        // up are negative where char is signed, which could show here as a negative key.
        ASSERT_GE(key, 0) << '"' << text << '"';
        ASSERT_LE(key, 0xff) << '"' << text << '"';
    }
}

TEST(KeyNames, ShowMetaAndControlKeys)
{
    struct named_key {
        int key;
        const char* name;
    };
    // Names in angle brackets are for plain keys alone. With Meta the same key is written out: 27
    // is "<esc>", but 0x80 + 27 = 0x9b is "M-^[", and 0xa0 is "M- " with a real blank.
    const named_key cases[] = {
        {0xe1, "M-a"}, {1, "^A"}, {0, "^@"}, {27, "<esc>"}, {0x9b, "M-^["}, {0x81, "M-^A"},
        {127, "<del>"}, {0xff, "M-^?"}, {' ', "<space>"}, {0xa0, "M- "}, {'\n', "<enter>"},
        {'a', "a"}, {'~', "~"}, {control_key('z'), "^Z"},
    };
    for (const named_key& c : cases) {
        char buffer[key_display_name_size];
        EXPECT_STREQ(key_display_name(c.key, buffer), c.name) << c.key;
    }
    // ctrl_char_text uses no bracketed names, so escape is "^[" and a space is itself.
    EXPECT_STREQ(ctrl_char_text(127), "^?");
    EXPECT_STREQ(ctrl_char_text(' '), " ");
    EXPECT_STREQ(ctrl_char_text(27), "^[");
}

TEST(KeyNames, FiveTextsStayValidAtOnce)
{
    const char* texts[5];
    for (int i = 0; i < 5; ++i)
        texts[i] = ctrl_char_text('a' + i);
    // The texts are read only after the last call, so a buffer shared by two of the five calls
    // would show up as a wrong letter.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts[i][0], 'a' + i);
    const char* sixth = ctrl_char_text('z');
    // The sixth call gets the storage of the first again. A text must therefore not be kept over
    // five further calls.
    EXPECT_EQ(sixth, texts[0]);
}

TEST(KeyNames, PrintedKeysReadBackAsTheSameKey)
{
    // Keys a player sees printed can be written back in BINDINGS; only the
    // blank-ended ones and the Meta-control keys have no written form.
    for (int key = 1; key < 256; ++key) {
        // Space and 0xa0 lose their blank when the text is trimmed. "^?" for 127 would read back
        // as '?' & 0x1f = 31, and "M-^A" has too many characters after the dash.
        bool writable = (key >= 1 && key <= 31) || (key >= 33 && key <= 126) || (key >= 0xa1 && key <= 0xfe);
        if (writable) {
            EXPECT_EQ(key_from_text(ctrl_char_text(key)), key) << ctrl_char_text(key);
        }
    }
}

} // namespace
