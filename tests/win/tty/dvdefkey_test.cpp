// The default keystroke handler, loaded from the build as the program loads
// it, fed input records from a queue of the test's own.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/host_library.h"
#include "platform/host_text.h"
#include "tests/win/tty/console_fixture.h"
#include "win/tty/dvdefkey/dvdefkey.h"

namespace {

// Front is the oldest record, so tests push to the back in the order the handler should see them.
// The source's functions take only a record, so the queue has to live outside the fixture.
std::deque<host_input_record> queued;

// Gives the oldest record and takes it off the queue. On an empty queue it returns false at once,
// without waiting, and leaves the caller's record untouched.
bool queue_read(host_input_record* record)
{
    if (queued.empty())
        return false;
    *record = queued.front();
    queued.pop_front();
    return true;
}

// Copies the oldest record but leaves it queued, so a later read returns the same one.
bool queue_peek(host_input_record* record)
{
    if (queued.empty())
        return false;
    *record = queued.front();
    return true;
}

// Writes the character's code page 932 bytes to out, with no terminator, and returns how many
// there are. 0x3042 gives 0x82 0xA0 and a return of 2; 0 means it could not be encoded.
int queue_encode(std::uint32_t character, char* out)
{
    std::string bytes;
    // The length is tested before copying, so no more than two bytes are ever written to out.
    if (!host_wide_to_cp932(std::wstring(1, static_cast<wchar_t>(character)), bytes) || bytes.size() > 2)
        return 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = bytes[i];
    return static_cast<int>(bytes.size());
}

// The handler gets its input through these three functions alone, so the tests need no real
// console.
const host_input_source queue_source = {queue_read, queue_peek, queue_encode};

// A single press with a repeat count of 1. A character of 0 stands for a key that types no text,
// such as a cursor key, which leaves the handler only the virtual key to go by.
host_input_record key_down(std::uint16_t vk, std::uint32_t character = 0, std::uint32_t state = 0)
{
    host_input_record r;
    r.event_type = host_key_event;
    r.key_down = true;
    r.repeat_count = 1;
    r.virtual_key = vk;
    r.character = character;
    r.control_state = state;
    return r;
}

host_input_record click(int column, int row, std::uint32_t buttons, std::uint32_t flags = 0)
{
    host_input_record r;
    r.event_type = host_mouse_event;
    r.column = static_cast<std::int16_t>(column);
    r.row = static_cast<std::int16_t>(row);
    r.button_state = buttons;
    r.event_flags = flags;
    return r;
}

// The library is loaded once per suite and stays loaded between tests, so whatever it remembers
// carries over from one test to the next; SetUp drains that.
class KeystrokeHandler : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        host_set_library_folder(plugin_folder());
        std::string why;
        library = host_load_library("dvdefkey", &why);
        host_set_library_folder("");
        // A fatal assertion returns from this function, so the symbol lookups below never run on a
        // null library.
        ASSERT_NE(library, nullptr) << why;
        // The casts are unchecked: the procedure types in dvdefkey.h must match what the library
        // really exports under these names.
        check_input = reinterpret_cast<CheckInput_proc>(host_library_symbol(library, "CheckInput"));
        kbhit = reinterpret_cast<DVkbhit_proc>(host_library_symbol(library, "DVkbhit"));
        process = reinterpret_cast<ProcessKeystroke_proc>(host_library_symbol(library, "ProcessKeystroke"));
        ASSERT_NE(check_input, nullptr);
        ASSERT_NE(kbhit, nullptr);
        ASSERT_NE(process, nullptr);
    }
    static void TearDownTestSuite() { host_unload_library(library); }
    void SetUp() override
    {
        // Emptied first, so that anything kbhit still reports below can only come from inside the
        // library.
        queued.clear();
        // A pending second byte from an earlier test is taken first.
        while (kbhit(&queue_source, &record))
            next(0);
    }

    // Asks the handler for one key. Modifier and position are reset first, so a test never sees
    // values left by an earlier click. The result is a key code, 0 for a click in position mode
    // (mode 1), or -1 when input runs out.
    int next(signed char number_pad, int mode = 0)
    {
        unsigned long count = 0;
        modifier = 0;
        position = {0, 0};
        return check_input(&queue_source, &record, &count, number_pad, mode, &modifier, &position);
    }

    static host_library* library;
    static CheckInput_proc check_input;
    static DVkbhit_proc kbhit;
    static ProcessKeystroke_proc process;
    host_input_record record;
    int modifier = 0;
    key_position position = {0, 0};
};

host_library* KeystrokeHandler::library = nullptr;
CheckInput_proc KeystrokeHandler::check_input = nullptr;
DVkbhit_proc KeystrokeHandler::kbhit = nullptr;
ProcessKeystroke_proc KeystrokeHandler::process = nullptr;

// The expected key is an int because the meta bit takes it past 127: '4' | 0x80 is 180.
struct movement_case {
    std::uint16_t vk;
    std::uint32_t state;
    signed char number_pad;
    int key;
};

// Inherits the suite set-up too, so this suite loads the library again for itself and refills the
// shared static pointers.
class MovementKeys : public KeystrokeHandler, public testing::WithParamInterface<movement_case> {};

TEST_P(MovementKeys, FollowTheNumberPadMode)
{
    const movement_case& c = GetParam();
    // The enhanced flag is added to each case's own state, marking the key as one of the separate
    // cursor keys.
    queued.push_back(key_down(c.vk, 0, c.state | host_enhanced_key));
    EXPECT_EQ(next(c.number_pad), c.key);
}

// Mode 0 gives letters, -1 letters with 'y' and 'z' swapped, and 1 to 4 digits. Modes 3 and 4 turn
// the digit rows over, so Up is '2' rather than '8'. With Ctrl, 'h' & 0x1F is 8.
INSTANTIATE_TEST_SUITE_P(CursorKeys, MovementKeys,
    testing::Values(
        movement_case{host_vk_left, 0, 0, 'h'}, movement_case{host_vk_down, 0, 0, 'j'},
        movement_case{host_vk_up, 0, 0, 'k'}, movement_case{host_vk_right, 0, 0, 'l'},
        movement_case{host_vk_home, 0, 0, 'y'}, movement_case{host_vk_prior, 0, 0, 'u'},
        movement_case{host_vk_end, 0, 0, 'b'}, movement_case{host_vk_next, 0, 0, 'n'},
        movement_case{host_vk_home, 0, -1, 'z'},                        // 'y' and 'z' swapped
        movement_case{host_vk_left, 0, 1, '4'}, movement_case{host_vk_up, 0, 1, '8'},
        movement_case{host_vk_home, 0, 2, '7'}, movement_case{host_vk_next, 0, 1, '3'},
        movement_case{host_vk_up, 0, 3, '2'}, movement_case{host_vk_home, 0, 4, '1'},   // telephone
        movement_case{host_vk_clear, 0, 1, '5'},
        movement_case{host_vk_left, host_shift, 0, 'H'},                // run
        movement_case{host_vk_left, host_shift, 1, '4' | 0x80},
        movement_case{host_vk_left, host_left_ctrl, 0, 'h' & 0x1F},     // rush
        movement_case{host_vk_up, host_left_alt, 0, 'k' | 0x80}));

TEST_F(KeystrokeHandler, KeypadDigitsMoveWithoutTheNumberPadAndAreDigitsWithIt)
{
    queued.push_back(key_down(host_vk_numpad0 + 4, '4'));
    queued.push_back(key_down(host_vk_numpad0 + 9, '9'));
    EXPECT_EQ(next(0), 'h');
    EXPECT_EQ(next(0), 'u');
    // Mode 3 turns cursor keys over but must leave a keypad digit as typed.
    queued.push_back(key_down(host_vk_numpad0 + 4, '4'));
    EXPECT_EQ(next(3), '4');   // the digit on the key, whatever its layout
}

TEST_F(KeystrokeHandler, AltGivesTheMetaBitToTypedCharacters)
{
    queued.push_back(key_down('A', 'a', host_left_alt));
    queued.push_back(key_down('X', 'X', host_right_alt | host_shift));
    // The same key without Alt shows that the meta bit does not stick to later keys.
    queued.push_back(key_down('A', 'a'));
    EXPECT_EQ(next(0), 'a' | 0x80);
    EXPECT_EQ(next(0), 'X' | 0x80);
    EXPECT_EQ(next(0), 'a');
}

// Three records give five results, since a two-byte character comes out over two calls, lead byte
// first, and its second byte must come before the next record.
TEST_F(KeystrokeHandler, TypedUnicodeBecomesShiftJisBytes)
{
    queued.push_back(key_down(0, 0x3042));   // あ
    queued.push_back(key_down(0, 0xFF71));   // ｱ, one byte
    queued.push_back(key_down(0, 0x5F1F));   // 弟
    EXPECT_EQ(next(0), 0x82);
    EXPECT_NE(kbhit(&queue_source, &record), 0);   // the second byte waits
    EXPECT_EQ(next(0), 0xA0);
    EXPECT_EQ(next(0), 0xB1);
    EXPECT_EQ(next(0), 0x92);
    EXPECT_EQ(next(0), 0xED);
}

// A character that encodes to nothing is passed over within the same call, which goes on to return
// 'q'.
TEST_F(KeystrokeHandler, ACharacterOutsideTheCodePageGivesNoKey)
{
    queued.push_back(key_down(0, 0x1F600));   // an emoji
    queued.push_back(key_down('Q', 'q'));
    EXPECT_EQ(next(0), 'q');
}

// Six records give four keys. Enter arrives as 13 and is turned into 10, the same code Ctrl-J
// gives; the release is skipped.
TEST_F(KeystrokeHandler, EnterEscapeAndKeyReleases)
{
    host_input_record release = key_down('A', 'a');
    release.key_down = false;
    queued.push_back(release);
    queued.push_back(key_down(host_vk_return, 13));
    queued.push_back(key_down('J', 10, host_left_ctrl));
    queued.push_back(key_down(host_vk_escape, 27));
    queued.push_back(key_down(host_vk_f1, 0));
    queued.push_back(key_down(host_vk_back, 8));
    EXPECT_EQ(next(0), 10);
    EXPECT_EQ(next(0), 10);
    EXPECT_EQ(next(0), 27);
    EXPECT_EQ(next(0), 8);   // the function key made nothing
}

// Screen cells become map positions by adding 1 to the column and taking 1 from the row: column
// 10, row 5 gives x 11, y 4. The first call passes over two records before it finds a click on the
// map. The modifier is 1 for the left button and 2 for the right.
TEST_F(KeystrokeHandler, PositionModeReportsMapClicks)
{
    queued.push_back(click(10, 5, host_button_left, host_mouse_moved));   // a move is no click
    queued.push_back(click(10, 0, host_button_left));                     // the message line
    queued.push_back(click(10, 5, host_button_left));
    EXPECT_EQ(next(0, 1), 0);
    EXPECT_EQ(position.x, 11);
    EXPECT_EQ(position.y, 4);
    EXPECT_EQ(modifier, 1);
    queued.push_back(click(0, 21, host_button_right));
    EXPECT_EQ(next(0, 1), 0);
    EXPECT_EQ(position.x, 1);
    EXPECT_EQ(position.y, 20);
    EXPECT_EQ(modifier, 2);
}

TEST_F(KeystrokeHandler, KeyModePassesOverClicks)
{
    queued.push_back(click(10, 5, host_button_left));
    queued.push_back(key_down('B', 'b'));
    EXPECT_EQ(next(0, 0), 'b');
}

// A poll discards a mouse move but leaves the key press queued for the next read, hence the size
// of 1 at the end.
TEST_F(KeystrokeHandler, KbhitTakesOffRecordsThatMakeNoKey)
{
    queued.push_back(click(10, 5, 0, host_mouse_moved));
    EXPECT_EQ(kbhit(&queue_source, &record), 0);
    EXPECT_TRUE(queued.empty());
    queued.push_back(click(10, 5, 0, host_mouse_moved));
    queued.push_back(key_down('C', 'c'));
    EXPECT_NE(kbhit(&queue_source, &record), 0);
    EXPECT_EQ(queued.size(), 1u);
}

TEST_F(KeystrokeHandler, TheEndOfInputIsMinusOne)
{
    EXPECT_EQ(next(0), -1);
}

// The record is passed in directly and not through the queue. The valid flag, not the returned 0,
// tells that no key was made; it is still true from the first call, so the second must clear it.
TEST_F(KeystrokeHandler, ProcessKeystrokeTranslatesOneRecord)
{
    bool valid = false;
    host_input_record r = key_down(host_vk_right, 0, host_enhanced_key);
    EXPECT_EQ(process(&queue_source, &r, &valid, 0, 0), 'l');
    EXPECT_TRUE(valid);
    r = key_down(host_vk_f1 + 2);
    EXPECT_EQ(process(&queue_source, &r, &valid, 0, 0), 0);
    EXPECT_FALSE(valid);
}

} // namespace
