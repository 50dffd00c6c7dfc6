// The console keyboard: keys read through the loaded keystroke handler from
// the recording console, the altkeyhandler and subkeyvalue options, the
// mouse mode, and the control events that end in the hang-up handling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "sys/windows/system_layer.h"
#include "tests/support/scratch_dir.h"
#include "tests/win/tty/console_fixture.h"

namespace {

using ConsoleKeyboard = console_test;

// Every putstr and raw print so far, joined: where configuration errors show.
std::string shown_messages()
{
    // Both kinds are gathered because the tests care about the words shown and not about which
    // port call carried them. Each text ends with a line feed, so a search cannot match across two
    // messages.
    std::string all;
    for (const port_call& call : recording_port.calls) {
        if (call.kind == port_call_kind::putstr || call.kind == port_call_kind::raw_print)
            all += call.text + "\n";
    }
    return all;
}

// The bytes are what a terminal sends for the key, and the key is the code the game must get for
// them with the number pad option as given.
struct typed_case {
    const char* name;
    std::string bytes;
    bool number_pad;
    int key;
};

class TypedKey : public console_test, public testing::WithParamInterface<typed_case> {};

TEST_P(TypedKey, ReachesTheGameAsItsKeyCode)
{
    const typed_case& c = GetParam();
    // Set after start(), which has turned the number pad off, and before the key is read.
    iflags.number_pad_on = c.number_pad;
    host_console_push_terminal_bytes(c.bytes);
    EXPECT_EQ(console_getch(), c.key) << c.name;
}

// Ctrl keeps the low five bits of the letter, so ctrl down is 'j' & 0x1F = 10, the same code as
// enter. Alt sets the top bit: 'a' | 0x80 = 0xE1. The alt literal is written in two parts because
// "\x1ba" would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(Keys, TypedKey,
    testing::Values(typed_case{"left", "\x1b[D", false, 'h'},
                    typed_case{"up", "\x1b[A", false, 'k'},
                    typed_case{"page up", "\x1b[5~", false, 'u'},
                    typed_case{"end", "\x1b[F", false, 'b'},
                    typed_case{"left with the number pad", "\x1b[D", true, '4'},
                    typed_case{"home with the number pad", "\x1b[H", true, '7'},
                    typed_case{"shift right", "\x1b[1;2C", false, 'L'},
                    typed_case{"ctrl down", "\x1b[1;5B", false, 'j' & 0x1F},
                    typed_case{"alt a", "\x1b" "a", false, 'a' | 0x80},
                    typed_case{"enter", "\r", false, 10},
                    typed_case{"ctrl c", "\x03", false, 3},
                    typed_case{"escape", "\x1b", false, 27},
                    typed_case{"backspace", "\x7f", false, 8}),
    [](const testing::TestParamInfo<typed_case>& info) {
        // Test names may not contain blanks, so they become underscores.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(ConsoleKeyboard, TypedJapaneseArrivesAsShiftJisLeadAndTrailBytes)
{
    // Each character comes as two reads, lead byte first: 82 A0 for the first and 8A BF for the
    // second.
    host_console_push_terminal_bytes(utf8(u8"あ漢"));
    EXPECT_EQ(console_getch(), 0x82);
    EXPECT_EQ(console_getch(), 0xA0);
    EXPECT_EQ(console_getch(), 0x8A);
    EXPECT_EQ(console_getch(), 0xBF);
}

TEST_F(ConsoleKeyboard, AClickOnTheMapGivesItsSquareAndButton)
{
    iflags.mouse_support = 1;
    // The option alone changes nothing in the console; start() ran with it off, so the mode has to
    // be set again.
    set_console_mouse_mode();
    // Terminal mouse reports hold button, column and row, counted from 1, and end in M for a press
    // and m for a release. These are a left press, its release, and a right press in the top left
    // corner of the map.
    host_console_push_terminal_bytes("\x1b[<0;11;6M\x1b[<0;11;6m\x1b[<2;1;2M");
    int x = -1, y = -1, modifier = 0;
    // A return of 0 means a click, with its place and button in the three variables.
    EXPECT_EQ(console_poskey(&x, &y, &modifier), 0);
    EXPECT_EQ(x, 11);   // column 10 shows square 11
    EXPECT_EQ(y, 4);    // the map starts on row 1
    EXPECT_EQ(modifier, 1);
    // The release makes nothing; the right button is the secondary click.
    EXPECT_EQ(console_poskey(&x, &y, &modifier), 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(modifier, 2);
}

TEST_F(ConsoleKeyboard, APlainKeyReadPassesOverClicks)
{
    host_console_push_terminal_bytes("\x1b[<0;11;6Mq");
    EXPECT_EQ(console_getch(), 'q');
}

TEST_F(ConsoleKeyboard, KbhitTellsWhetherAKeyWaitsWithoutTakingIt)
{
    EXPECT_EQ(console_kbhit(), 0);
    host_console_push_terminal_bytes("\x1b[<0;11;6Ms");
    EXPECT_NE(console_kbhit(), 0);
    EXPECT_EQ(console_getch(), 's');
    // Nothing is left, so the click ahead of the 's' was used up as well.
    EXPECT_EQ(console_kbhit(), 0);
}

// --- subkeyvalue ---

TEST_F(ConsoleKeyboard, AKeySubstitutionReplacesTheKeyRead)
{
    // 35 is '#' and 65 is 'A'. The 'b' below has a zero entry in the table, which means it is
    // passed on unchanged.
    set_key_substitution("35/65");
    EXPECT_EQ(key_substitution[35], 65);
    host_console_push_terminal_bytes("#b");
    EXPECT_EQ(console_getch(), 'A');
    EXPECT_EQ(console_getch(), 'b');
}

class BadSubstitution : public console_test, public testing::WithParamInterface<const char*> {};

TEST_P(BadSubstitution, ChangesNothing)
{
    // start() has zeroed the table, so an entry that is not 0 must come from this call.
    set_key_substitution(GetParam());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(key_substitution[i], 0) << GetParam() << " set entry " << i;
}

// In turn: a target of 0, a key beyond 255, a letter among the digits, no slash, too long a key, a
// missing key, a missing target, and a target out of range.
INSTANTIATE_TEST_SUITE_P(Values, BadSubstitution,
                         testing::Values("35/0", "256/65", "3a/65", "35", "1234/5", "/65", "35/", "35/2000"));

// --- altkeyhandler ---

class AltKeyHandler : public console_test {
protected:
    void SetUp() override
    {
        // The base starts the console first, because that needs the default handler from the
        // build's folder; only then is the folder switched to the scratch one.
        console_test::SetUp();
        // The copy under another name loads as a library of its own but treats keys as the default
        // does, so the tests can tell which module is in use and still read keys.
        std::filesystem::copy_file(plugin_folder() + "/libdvdefkey.so", folder.file("libmykeys.so"));
        host_set_library_folder(folder.prefix());
        alt_key_handler_name[0] = '\0';
        recording_port.calls.clear();
    }
    scratch_dir folder;
};

TEST_F(AltKeyHandler, LoadsTheNamedLibraryAndKeepsTheNameWithoutItsExtension)
{
    host_library* before = key_handler.module;
    // The name is given with the ".dll" ending, yet the file that loads is libmykeys.so: the
    // ending is taken off before the library is looked for.
    load_alt_key_handler("mykeys.dll");
    EXPECT_STREQ(alt_key_handler_name, "mykeys");
    EXPECT_NE(key_handler.module, before);
    EXPECT_NE(key_handler.CheckInput, nullptr);
    host_console_push_terminal_bytes("\x1b[A");
    EXPECT_EQ(console_getch(), 'k');
}

TEST_F(AltKeyHandler, ANameOver24CharactersIsRefused)
{
    host_library* before = key_handler.module;
    load_alt_key_handler("abcdefghijklmnopqrstuvwxy");   // 25
    EXPECT_EQ(key_handler.module, before);
    EXPECT_NE(shown_messages().find("altkeyhandler name 'abcdefghijklmnopqrstuvwxy' is too long"),
              std::string::npos)
        << shown_messages();

    // The first message is dropped, so the next search sees only what the second call says. That
    // name passes the length check and fails because there is no such library.
    recording_port.calls.clear();
    load_alt_key_handler("abcdefghijklmnopqrstuvwx");    // 24: tried
    EXPECT_NE(shown_messages().find("unable to load altkeyhandler 'abcdefghijklmnopqrstuvwx'"), std::string::npos)
        << shown_messages();
    EXPECT_EQ(key_handler.module, before);
    EXPECT_STREQ(alt_key_handler_name, "");
}

TEST_F(AltKeyHandler, ANameWithAPathIsRefusedAndTheHandlerStays)
{
    host_library* before = key_handler.module;
    std::filesystem::create_directories(folder.file("sub"));
    // The library does exist at that path, so the refusal is due to the folder in the name and not
    // to a missing file.
    std::filesystem::copy_file(folder.file("libmykeys.so"), folder.file("sub/libmykeys.so"));
    load_alt_key_handler("sub/mykeys");
    EXPECT_NE(shown_messages().find("unable to load altkeyhandler 'sub/mykeys'"), std::string::npos)
        << shown_messages();
    EXPECT_EQ(key_handler.module, before);
    host_console_push_terminal_bytes("x");
    EXPECT_EQ(console_getch(), 'x');
}

// --- The mouse mode ---

TEST_F(ConsoleKeyboard, TheMouseModeFollowsMouseSupportAndGivesQuickEditBack)
{
    iflags.mouse_support = 1;
    set_console_mouse_mode();
    std::uint32_t mode = host_console_input_mode();
    EXPECT_NE(mode & host_input_mouse, 0u);
    // With quick edit on, a Windows console takes clicks for selecting text, so it has to be off
    // while the game wants the mouse.
    EXPECT_EQ(mode & host_input_quick_edit, 0u);
    EXPECT_NE(mode & host_input_extended, 0u);

    iflags.mouse_support = 0;
    console_option_changed("MOUSE_SUPPORT");
    mode = host_console_input_mode();
    EXPECT_EQ(mode & host_input_mouse, 0u);
    EXPECT_NE(mode & host_input_quick_edit, 0u);   // it was on at the start

    iflags.mouse_support = 2;
    set_console_mouse_mode();
    EXPECT_NE(host_console_input_mode() & host_input_mouse, 0u);
}

// --- Control events ---

TEST_F(ConsoleKeyboard, ATerminationWithNothingToSaveEndsTheProgramAtTheKeyRead)
{
    // The death test runs in a child process, so neither the exit nor the changed state reaches
    // the other tests. Status 3 would show that the key read had returned.
    EXPECT_EXIT(
        {
            host_console_push_terminal_bytes("a");
            host_console_raise_control_event(6);
            console_getch();
            std::exit(3);   // not reached
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ConsoleKeyboard, AfterAHangUpEveryReadGivesEscapeAndTheInputIsClosed)
{
    // Failed expectations in the child would not be reported, so the checks are gathered in ok and
    // passed on as exit status 0 or 4. Both reads give 27 although "ab" is waiting, and
    // console_kbhit reports a key so that a loop polling for one can end.
    EXPECT_EXIT(
        {
            // A game worth saving ends at the next command instead.
            program_state.in_turn_loop = true;
            program_state.save_allowed = true;
            pause_at_exit = true;
            host_console_push_terminal_bytes("ab");
            host_console_raise_control_event(2);
            bool ok = console_getch() == 27;
            ok = ok && console_getch() == 27 && console_kbhit() != 0;
            ok = ok && !pause_at_exit && program_state.hangup && console_hung_up();
            ok = ok && host_console_input_ended();
            ok = ok && std::string(live_port.name) == "hup";
            std::_Exit(ok ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ConsoleKeyboard, TheEndOfInputIsAHangUp)
{
    // No bytes are pushed, so the first read already meets the end of the input.
    EXPECT_EXIT(
        {
            program_state.in_turn_loop = true;
            program_state.save_allowed = true;
            bool ok = console_getch() == 27;   // the recording has no keys
            ok = ok && console_hung_up() && program_state.hangup;
            std::_Exit(ok ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ConsoleKeyboard, ABreakClearsTheScreenBeforeTheHangUp)
{
    // No key is read here: polling with console_kbhit is enough for the event to be noticed. The
    // blank at the place of the 'Z' shows the cleared screen.
    EXPECT_EXIT(
        {
            program_state.in_turn_loop = true;
            program_state.save_allowed = true;
            move_cursor(3, 3);
            put_char_core('Z');
            host_console_raise_control_event(1);
            bool ok = console_kbhit() != 0;   // polled during an occupation
            ok = ok && back(3, 3).character == ' ' && console_hung_up();
            std::_Exit(ok ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ConsoleKeyboard, UnknownControlEventsAreNotHandled)
{
    // False tells the caller that the event was not taken, and no hang-up may be recorded for it.
    EXPECT_FALSE(console_ctrl_handler(0));
    EXPECT_FALSE(console_ctrl_handler(3));
    EXPECT_FALSE(console_hung_up());
}

} // namespace
