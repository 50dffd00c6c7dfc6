// The emulated console: decoding a terminal's key bytes into input records,
// the cell model's double-width rules, and what the terminal back-end sends
// to a terminal (only changed cells, colours in the terminal's bit order,
// never a control character).
#include "platform/host_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/host_key_decoder.h"

namespace {

// Each call starts a fresh decoder, so no half-read sequence carries over from one case to the
// next. The finishing call matters for input such as a lone "\x1b": until it comes, the byte could
// still be the start of a longer sequence, and only then does it become the Escape key.
std::vector<host_input_record> decode(const std::string& bytes)
{
    host_key_decoder decoder;
    std::vector<host_input_record> out;
    decode_terminal_bytes(decoder, bytes.data(), bytes.size(), out);
    finish_terminal_bytes(decoder, out);
    return out;
}

// One row of the table below. The name also becomes part of the test's name. A key that types
// nothing, such as an arrow, expects character 0, and a character with no key of its own, such as
// hiragana, expects virtual key 0.
struct key_case {
    const char* name;
    std::string bytes;
    std::uint16_t virtual_key;
    std::uint32_t character;
    std::uint32_t state;   // the Shift, Ctrl and Alt bits expected
};

class DecodedKey : public testing::TestWithParam<key_case> {};

TEST_P(DecodedKey, GivesOneKeyRecord)
{
    const key_case& c = GetParam();
    std::vector<host_input_record> records = decode(c.bytes);
    // Stops the test here on any other count, since records[0] is read next.
    ASSERT_EQ(records.size(), 1u) << c.name;
    const host_input_record& r = records[0];
    EXPECT_EQ(r.event_type, host_key_event);
    EXPECT_TRUE(r.key_down);
    EXPECT_EQ(r.virtual_key, c.virtual_key) << c.name;
    EXPECT_EQ(r.character, c.character) << c.name;
    // Other bits of the control state are masked out and not judged. Ctrl and Alt are expected as
    // the left-hand keys.
    EXPECT_EQ(r.control_state & (host_shift | host_left_ctrl | host_left_alt), c.state) << c.name;
}

// In "\x1b[1;2A" the number after the semicolon is 1 plus the modifier bits, Shift 1, Alt 2 and
// Ctrl 4: 2 is Shift and 5 is Ctrl. F5 is expected four above F1. Literals such as "\x1b" "a" are
// split because a hex escape takes every hex digit after it, and 'a' and 'b' are hex digits.
INSTANTIATE_TEST_SUITE_P(
    TerminalBytes, DecodedKey,
    testing::Values(
        key_case{"up", "\x1b[A", host_vk_up, 0, 0},
        key_case{"left in cursor mode", "\x1bOD", host_vk_left, 0, 0},
        key_case{"shift up", "\x1b[1;2A", host_vk_up, 0, host_shift},
        key_case{"ctrl right", "\x1b[1;5C", host_vk_right, 0, host_left_ctrl},
        key_case{"home", "\x1b[H", host_vk_home, 0, 0},
        key_case{"end as tilde", "\x1b[4~", host_vk_end, 0, 0},
        key_case{"page down", "\x1b[6~", host_vk_next, 0, 0},
        key_case{"F5", "\x1b[15~", static_cast<std::uint16_t>(host_vk_f1 + 4), 0, 0},
        key_case{"keypad 1 in application mode", "\x1bOq", static_cast<std::uint16_t>(host_vk_numpad0 + 1), '1', 0},
        key_case{"keypad middle", "\x1b[E", host_vk_clear, 0, 0},
        key_case{"letter", "a", 'A', 'a', 0},
        key_case{"capital", "Q", 'Q', 'Q', host_shift},
        key_case{"alt letter", "\x1b" "a", 'A', 'a', host_left_alt},
        key_case{"ctrl c is a key", "\x03", 'C', 3, host_left_ctrl},
        key_case{"enter", "\r", host_vk_return, 13, 0},
        key_case{"backspace", "\x7f", host_vk_back, 8, 0},
        key_case{"lone escape", "\x1b", host_vk_escape, 27, 0},
        key_case{"hiragana", "\xe3\x81\x82", 0, 0x3042, 0},
        key_case{"alt hiragana", "\x1b\xe3\x81\x82", 0, 0x3042, host_left_alt},
        key_case{"invalid byte then a letter", "\xff" "b", 'B', 'b', 0}),
    [](const testing::TestParamInfo<key_case>& info) {
        // "ctrl c is a key" becomes CtrlCIsAKey.
        std::string name;
        // googletest accepts no spaces in a parameter's name, so they are dropped and the next
        // letter is raised. Two rows whose names differ only in spacing or punctuation would
        // collide.
        bool word_start = true;
        for (char ch : std::string(info.param.name)) {
            // std::isalnum is undefined for negative values, which a plain char may hold.
            unsigned char c = static_cast<unsigned char>(ch);
            if (!std::isalnum(c)) {
                word_start = true;
                continue;
            }
            name += word_start ? static_cast<char>(std::toupper(c)) : ch;
            word_start = false;
        }
        return name;
    });

TEST(TerminalBytes, ASequenceCutBetweenReadsWaitsForItsRest)
{
    host_key_decoder decoder;
    std::vector<host_input_record> out;
    // The "x" comes out at once, while the two bytes after it stay in the decoder. The second call
    // has to use the same decoder, or its "B" would be a plain letter instead of the end of a Down
    // key.
    decode_terminal_bytes(decoder, "x\x1b[", 3, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(terminal_bytes_unfinished(decoder));
    decode_terminal_bytes(decoder, "B", 1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].virtual_key, host_vk_down);
    EXPECT_FALSE(terminal_bytes_unfinished(decoder));
}

TEST(TerminalBytes, ACutSequenceThatNeverEndsIsEscapeAndPlainKeys)
{
    // The decode helper finishes the decoder after these three bytes, so what was held back comes
    // out byte by byte: Escape, '[' and '1'. Nothing typed is lost.
    std::vector<host_input_record> records = decode("\x1b[1");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].virtual_key, host_vk_escape);
    EXPECT_EQ(records[1].character, U'[');
    EXPECT_EQ(records[2].character, U'1');
}

TEST(TerminalBytes, SgrMouseReportsGivePressAndRelease)
{
    // The fields are button, column and row, ended by M for a press and m for a release. The
    // report counts columns and rows from 1 and the record from 0, so 11;6 becomes column 10, row
    // 5. Button 0 is the left one and 2 the right, and a release leaves no button set.
    std::vector<host_input_record> records = decode("\x1b[<0;11;6M\x1b[<0;11;6m\x1b[<2;3;4M");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].event_type, host_mouse_event);
    EXPECT_EQ(records[0].column, 10);
    EXPECT_EQ(records[0].row, 5);
    EXPECT_EQ(records[0].button_state, host_button_left);
    EXPECT_EQ(records[0].event_flags, 0u);
    EXPECT_EQ(records[1].button_state, 0u);
    EXPECT_EQ(records[2].button_state, host_button_right);
}

TEST(TerminalBytes, UnknownSequencesAreDroppedWhole)
{
    // The first sequence is a terminal's answer about its attributes and the second the start of a
    // bracketed paste. If only their beginnings were skipped, digits or the final 'c' and '~'
    // would turn up as typed keys before the 'z'.
    std::vector<host_input_record> records = decode("\x1b[?1;2c\x1b[200~z");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].character, U'z');
}

// Mutated terminal input, fed whole and cut into reads at random places:
// never a crash, only key and mouse records, and the cuts change nothing,
// since a sequence cut between reads waits for its rest.
TEST(TerminalBytes, MutatedInputDecodesTheSameHoweverItIsCut)
{
    // Holds a sample of each kind of input tested above, and the older mouse report "\x1b[M" with
    // its three raw bytes. It ends in a lone Escape, so that the end of the input is unfinished
    // too.
    const std::string seed_bytes = "a\x1b[A\x1bOq\x1b[1;5C\x1b[15~\x1b[<0;11;6M\x1b[<0;11;6m\x1b[M !!"
                                   "\xe3\x81\x82\x1b\xe3\x81\x82\x1b[?1;2c\x1b[200~z\r\x7f\x03\x1b";
    const unsigned char interesting[] = {0x1b, '[', 'O', '<', ';', '~', 'M', 'm', '0', '9', 0x80, 0xC3, 0xE3, 0xFF, 0x00};
    // A fixed seed gives the same inputs in every run, so a round number in a failure message is
    // enough to find its input again.
    std::mt19937 random(20261227);
    for (int round = 0; round < 500; ++round) {
        std::string bytes = seed_bytes;
        // Makes one to six edits, each replacing, inserting or erasing at a random place. The
        // check for an empty string guards the modulo below, which would otherwise divide by zero.
        for (int e = 1 + static_cast<int>(random() % 6); e > 0 && !bytes.empty(); --e) {
            std::size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0: bytes[at] = static_cast<char>(interesting[random() % sizeof interesting]); break;
            case 1: bytes.insert(at, 1, static_cast<char>(random() % 256)); break;
            // Erases one to four bytes; near the end std::string::erase takes just what is left.
            default: bytes.erase(at, 1 + random() % 4); break;
            }
        }
        std::vector<host_input_record> whole = decode(bytes);

        // One decoder sees all the pieces, as it would over successive reads, and is finished once
        // after the last. Finishing it between pieces would break up sequences that were merely
        // cut.
        host_key_decoder decoder;
        std::vector<host_input_record> cut;
        for (std::size_t at = 0; at < bytes.size();) {
            // A piece is one to five bytes and never more than what remains: with 3 bytes left and
            // a draw of 5, the piece is 3.
            std::size_t n = std::min<std::size_t>(1 + random() % 5, bytes.size() - at);
            decode_terminal_bytes(decoder, bytes.data() + at, n, cut);
            at += n;
        }
        finish_terminal_bytes(decoder, cut);
        // Finishing has to empty the decoder, whatever the damaged input left in it.
        EXPECT_FALSE(terminal_bytes_unfinished(decoder)) << round;

        // The loop below indexes both lists by the same i, so differing sizes must end the test
        // first.
        ASSERT_EQ(cut.size(), whole.size()) << "round " << round;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            const host_input_record& w = whole[i];
            const host_input_record& c = cut[i];
            EXPECT_TRUE(w.event_type == host_key_event || w.event_type == host_mouse_event) << round;
            // 0x10FFFF is the highest Unicode code point, so damaged UTF-8 must not decode to
            // anything above it.
            EXPECT_LE(w.character, 0x10FFFFu) << round;
            EXPECT_TRUE(c.event_type == w.event_type && c.virtual_key == w.virtual_key &&
                        c.character == w.character && c.control_state == w.control_state &&
                        c.column == w.column && c.row == w.row && c.button_state == w.button_state)
                << "round " << round << ", record " << i;
        }
    }
}

// --- The cell model (recording back-end) ---

class RecordedConsole : public testing::Test {
protected:
    // Each test gets its own 80 by 24 console with no terminal behind it. Columns run from 0 to 79
    // and rows from 0 to 23, and the tests read the cells back directly.
    void SetUp() override { host_console_open_recording(80, 24); }
    void TearDown() override { host_console_close(); }
};

TEST_F(RecordedConsole, ANarrowCharacterOverEitherHalfBlanksTheWideOne)
{
    // A wide character takes two cells: the first holds it with width 2 and the second is marked
    // with width 0.
    host_console_write_char(10, 3, U'あ', 2);
    EXPECT_EQ(host_console_cell_at(10, 3).width, 2);
    EXPECT_EQ(host_console_cell_at(11, 3).width, 0);

    // Overwriting the second half leaves the first with nothing to pair with, so cell 10 has to
    // turn into an ordinary space of width 1. Left at width 2, it would still claim the cell where
    // the 'x' now stands.
    host_console_write_char(11, 3, U'x', 1);
    EXPECT_EQ(host_console_cell_at(10, 3).character, U' ');
    EXPECT_EQ(host_console_cell_at(10, 3).width, 1);
    EXPECT_EQ(host_console_cell_at(11, 3).character, U'x');

    // The same from the other side: the first half is overwritten, and cell 21 must not keep width
    // 0 without a wide character before it.
    host_console_write_char(20, 3, U'い', 2);
    host_console_write_char(20, 3, U'y', 1);
    EXPECT_EQ(host_console_cell_at(21, 3).character, U' ');
    EXPECT_EQ(host_console_cell_at(21, 3).width, 1);
}

TEST_F(RecordedConsole, AWideCharacterWithNoRoomForItsSecondColumnIsNotShown)
{
    // Column 79 is the last of 80, so the second half would fall on column 80. The character is
    // neither cut in half nor wrapped to the next row, and the cell stays a blank of width 1.
    host_console_write_char(79, 0, U'あ', 2);
    EXPECT_EQ(host_console_cell_at(79, 0).character, U' ');
    EXPECT_EQ(host_console_cell_at(79, 0).width, 1);
}

TEST_F(RecordedConsole, TheBufferCanGrowPastTheWindowButNotOnATerminal)
{
    // The window was opened with 24 rows, so 30 is larger than it.
    EXPECT_TRUE(host_console_set_buffer_size(80, 30));
    int cols, rows;
    host_console_buffer_size(&cols, &rows);
    EXPECT_EQ(rows, 30);

    // /dev/null takes whatever is drawn. The window is 70 by 20 here, so 80 by 24 is refused as
    // larger than it, while its own size is accepted.
    int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    host_console_open_output(fd, 70, 20);
    EXPECT_FALSE(host_console_set_buffer_size(80, 24));
    EXPECT_TRUE(host_console_set_buffer_size(70, 20));
    // The test opened the descriptor and closes it itself, after the console that draws to it.
    host_console_close();
    ::close(fd);
}

TEST_F(RecordedConsole, ReadingPastTheRecordsIsTheConsoleClosing)
{
    host_input_record r;
    r.event_type = host_key_event;
    r.key_down = true;
    r.character = 'q';
    host_console_push_input(r);
    const host_input_source* input = host_console_input();
    host_input_record got;
    // Peeking leaves the record in place, so the read after it still gets the same 'q'.
    EXPECT_TRUE(input->peek(&got));
    EXPECT_TRUE(input->read(&got));
    EXPECT_EQ(got.character, U'q');
    EXPECT_FALSE(input->peek(&got));
    EXPECT_FALSE(host_console_input_ended());   // looking is not waiting
    // With no records left, a peek just reports that there are none, but a read would have to wait
    // for input that cannot come. So it fails, marks the input as ended and raises a control
    // event, which is handed out once: 2 at the first call and 0 at the next.
    EXPECT_FALSE(input->read(&got));
    EXPECT_TRUE(host_console_input_ended());
    EXPECT_EQ(host_console_take_control_event(), 2);
    EXPECT_EQ(host_console_take_control_event(), 0);
}

TEST_F(RecordedConsole, MainScreenTextLosesItsControlCharacters)
{
    // Escape, the bell and U+009B, which some terminals take as "\x1b[", are removed, while
    // newline and tab stay. Without its Escape, "[2J" is ordinary text. The last "d" stands in its
    // own literal because it would otherwise be read as part of the hex escape.
    host_console_write_text("a\x1b[2Jb\n\tc\x07\xc2\x9b" "d");
    EXPECT_EQ(host_console_take_text(), "a[2Jb\n\tcd");
}

// --- What reaches a terminal ---

class TerminalOutput : public testing::Test {
protected:
    // A pipe stands in for the terminal. The screen is entered before the first present, as
    // nothing is drawn off it, and the drain then throws away that first full picture, so a test
    // sees just what its own steps send. Only the read end is non-blocking: a step that sent more
    // than the pipe can hold would wait forever, since the same thread does the reading.
    void SetUp() override
    {
        ASSERT_EQ(::pipe(pipe_), 0);
        ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
        host_console_open_output(pipe_[1], 80, 24);
        host_console_enter_screen();
        host_console_present();
        drain();
    }
    void TearDown() override
    {
        // The console closes while the read end is still open, because writing to a pipe without a
        // reader raises SIGPIPE, which by default ends the process.
        host_console_close();
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    // Returns everything sent since the last call. On an empty pipe the non-blocking read gives
    // -1, which ends the loop, so an empty string means that nothing was sent.
    std::string drain()
    {
        std::string got;
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(pipe_[0], buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    int pipe_[2] = {-1, -1};
};

TEST_F(TerminalOutput, OnlyTheChangedCellIsSent)
{
    host_console_write_char(5, 2, U'x', 1);
    host_console_present();
    std::string sent = drain();
    // The cell is given as column 5, row 2 counted from 0; the terminal wants the row first and
    // counts from 1, hence 3;6.
    EXPECT_NE(sent.find("\x1b[3;6H"), std::string::npos) << sent;
    EXPECT_NE(sent.find('x'), std::string::npos);
    // Nothing else was drawn: the sequence holds no other printable text
    // than the cursor placements and colours.
    EXPECT_EQ(sent.find(' '), std::string::npos) << sent;

    host_console_present();
    EXPECT_EQ(drain(), "");   // nothing changed, the cursor did not move
}

TEST_F(TerminalOutput, AttributeWordsBecomeTerminalColours)
{
    // The low four bits of an attribute are the foreground and the next four the background, with
    // 8 as the bright bit in each. 0x0E is bright plus green and red, 2 + 1 = 3 in terminal order,
    // so 93. In 0xC0 the background is bright red, 100 + 1 = 101, and the foreground black, 30.
    struct colour_case {
        std::uint16_t attribute;
        const char* sgr;
    };
    // Console bits blue 1, green 2, red 4; the terminal's red 1, green 2, blue 4.
    const colour_case cases[] = {
        {0x08, "\x1b[90;40m"},   // dark grey
        {0x07, "\x1b[37;40m"},   // gray on black
        {0x04, "\x1b[31;40m"},   // red
        {0x01, "\x1b[34;40m"},   // blue
        {0x0E, "\x1b[93;40m"},   // yellow
        {0xC0, "\x1b[30;101m"},  // black on bright red
        {0x30, "\x1b[30;46m"},   // black on cyan
    };
    // The cell gets the same '#' in every round, and each attribute in the table differs from the
    // one before, so the colour is what changes between rounds.
    for (const colour_case& c : cases) {
        host_console_write_char(0, 0, U'#', 1);
        host_console_write_attributes(0, 0, &c.attribute, 1);
        host_console_present();
        std::string sent = drain();
        EXPECT_NE(sent.find(c.sgr), std::string::npos) << "attribute " << c.attribute << ": " << sent;
    }
}

TEST_F(TerminalOutput, AnAttributeChangeRedrawsTheCharacterItColours)
{
    host_console_write_char(3, 3, U'@', 1);
    host_console_present();
    // Takes the first drawing of the '@' out of the pipe, so that the one found below can only
    // come from the attribute change.
    drain();
    const std::uint16_t red = 0x04;
    host_console_write_attributes(3, 3, &red, 1);
    host_console_present();
    std::string sent = drain();
    std::size_t colour = sent.find("\x1b[31;40m");
    ASSERT_NE(colour, std::string::npos) << sent;
    // The search begins at the colour sequence, since a character sent before it would keep its
    // old colour.
    EXPECT_NE(sent.find('@', colour), std::string::npos) << sent;
}

TEST_F(TerminalOutput, ControlCharactersNeverReachTheTerminal)
{
    host_console_write_char(0, 1, U'\x1b', 1);
    host_console_write_char(1, 1, U'\x9b', 1);
    host_console_present();
    std::string sent = drain();
    // U+009B is 0xC2 0x9B in UTF-8, so looking for the single byte finds it both raw and encoded.
    EXPECT_EQ(sent.find('\x9b'), std::string::npos);
    // Counts Escape bytes not followed by '['. The console's own placements and colours here all
    // begin with "\x1b[", so any other Escape must have come from a cell.
    std::size_t escapes = 0;
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (sent[i] == '\x1b' && (i + 1 >= sent.size() || sent[i + 1] != '['))
            ++escapes;
    EXPECT_EQ(escapes, 0u) << sent;
    // The two cells are neighbours, and each shows '?' in place of its control character.
    EXPECT_NE(sent.find("??"), std::string::npos) << sent;
}

TEST_F(TerminalOutput, ACharacterOfUncertainWidthIsPlacedWithoutTrustingTheTerminal)
{
    // "○" is one column in some terminals and two in others: its second
    // column is blanked first and the next cell is placed explicitly.
    host_console_write_char(10, 4, U'○', 2);
    host_console_write_char(12, 4, U'A', 1);
    host_console_present();
    std::string sent = drain();
    // Cells 10, 11 and 12 are terminal columns 11, 12 and 13. The blank has to come before the
    // circle: on a terminal that draws the circle two columns wide, a blank sent afterwards would
    // wipe out its right half.
    std::size_t blank = sent.find("\x1b[5;12H ");
    std::size_t circle = sent.find("\x1b[5;11H\xe2\x97\x8b");
    std::size_t letter = sent.find("\x1b[5;13H" "A");
    ASSERT_NE(blank, std::string::npos) << sent;
    ASSERT_NE(circle, std::string::npos) << sent;
    ASSERT_NE(letter, std::string::npos) << sent;
    EXPECT_LT(blank, circle);
    EXPECT_LT(circle, letter);
}

TEST_F(TerminalOutput, ANarrowCharacterOfAmbiguousWidthDoesNotMoveTheCellsAfterIt)
{
    // The middle dot of a line-drawing floor is two columns wide on a
    // terminal set up for Japanese: the cell after it is placed explicitly.
    host_console_write_char(10, 4, U'·', 1);
    host_console_write_char(11, 4, U'A', 1);
    host_console_present();
    std::string sent = drain();
    // Cell 11 is terminal column 12. Without a placement of its own, the 'A' would land one column
    // too far right wherever the dot takes two.
    EXPECT_NE(sent.find("\x1b[5;12H" "A"), std::string::npos) << sent;
}

TEST_F(TerminalOutput, OffTheAlternateScreenNothingIsDrawnAndTextGoesOut)
{
    host_console_leave_screen();
    std::string left = drain();
    EXPECT_NE(left.find("\x1b[?1049l"), std::string::npos);
    // The cell is changed in the buffer although nothing may be drawn now; the 'z' has to be there
    // when the screen comes back.
    host_console_write_char(0, 0, U'z', 1);
    host_console_present();
    host_console_write_text("Oops\n");
    EXPECT_EQ(drain(), "Oops\n");

    // Back on it, everything is drawn again, the change included.
    host_console_enter_screen();
    host_console_present();
    std::string sent = drain();
    EXPECT_NE(sent.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(sent.find('z'), std::string::npos);
}

TEST_F(TerminalOutput, BelowTheBufferOnlyTheNoticeIsShownAndBackToSizeAllIsDrawn)
{
    host_console_set_size_notice("make it 80x24");
    host_console_write_char(5, 2, U'x', 1);
    host_console_present();
    drain();

    // One column short of the buffer's 80 is enough to bring up the notice, although there are
    // more rows than needed.
    host_console_resize_window(79, 30);
    host_console_present();
    std::string sent = drain();
    EXPECT_NE(sent.find("\x1b[2J\x1b[Hmake it 80x24"), std::string::npos) << sent;
    // Starts searching after the five characters of "80x24", because the notice has an 'x' of its
    // own.
    EXPECT_EQ(sent.find('x', sent.find("80x24") + 5), std::string::npos) << sent;

    // Drawing goes on in the buffer but nothing of it reaches the terminal.
    host_console_write_char(6, 2, U'y', 1);
    host_console_present();
    EXPECT_EQ(drain(), "");

    host_console_resize_window(100, 30);
    host_console_present();
    sent = drain();
    EXPECT_EQ(sent.find("make it"), std::string::npos) << sent;
    // The old notice is cleared first. Row 3 then starts with five blanks for columns 0 to 4,
    // followed by the 'x' of column 5 and the 'y' of column 6. The last row is sent as 80 spaces,
    // as blank cells are not skipped here.
    EXPECT_NE(sent.find("\x1b[2J"), std::string::npos) << sent;
    // Every cell again, the ones drawn while it was small and the ones
    // drawn before, row by row.
    EXPECT_NE(sent.find("\x1b[3;1H     xy "), std::string::npos) << sent;
    EXPECT_NE(sent.find("\x1b[24;1H" + std::string(80, ' ')), std::string::npos) << sent;
}

TEST_F(TerminalOutput, TheNoticeIsCutAtWholeCharactersToTheTerminalsWidth)
{
    // "8×2" on 3 columns keeps "8×", since 1 + 2 fills them; on 2 columns the "×" no longer fits
    // after the "8" and is left out whole. Two "あ" need 4 columns, so 3 columns show one and leave
    // the last column empty.
    struct notice_case {
        const char* notice;
        int cols;
        const char* shown;
    };
    // "あ" is two columns; "×" may be either, so it counts two.
    const notice_case cases[] = {
        {"abcdef", 4, "abcd"},
        {"\xe3\x81\x82\xe3\x81\x82", 3, "\xe3\x81\x82"},
        {"8\xc3\x97" "2", 3, "8\xc3\x97"},
        {"8\xc3\x97" "2", 2, "8"},
        {"\xe3\x81", 10, ""},   // a character cut off at the end is left out
    };
    for (const notice_case& c : cases) {
        host_console_set_size_notice(c.notice);
        // All widths in the table are below 80, and 5 rows are below 24, so the notice is shown in
        // each case.
        host_console_resize_window(c.cols, 5);
        host_console_present();
        std::string sent = drain();
        std::size_t home = sent.find("\x1b[H");
        ASSERT_NE(home, std::string::npos) << c.cols << ": " << sent;
        // Skips the three bytes of "\x1b[H" and compares all the rest, so nothing may be sent
        // after the notice either.
        EXPECT_EQ(sent.substr(home + 3), c.shown) << c.cols;
    }
}

} // namespace
