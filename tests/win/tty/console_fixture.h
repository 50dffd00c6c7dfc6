// A started console on the recording back-end, with the built keystroke
// handler loaded and the port's screen cursor linked to the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/options/flags.h"
#include "platform/host_console.h"
#include "platform/host_library.h"
#include "platform/host_process.h"
#include "tests/support/recording_port.h"
#include "win/tty/console_keyboard.h"
#include "win/tty/console_screen.h"

// Where the build put the program and its keystroke handler.
inline std::string plugin_folder()
{
    const char* build = std::getenv("YD_TEST_BUILD_DIR");
    if (build && *build)
        return std::string(build) + "/bin";
    return host_program_folder() + "../bin";
}

// The text of a row of the console's screen as UTF-8.
inline std::string shown_row(int row)
{
    return host_console_row_text(row);
}

// UTF-8 text written in the source, for comparing with what a terminal shows
// (narrow literals are Shift_JIS).
inline std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

class console_test : public testing::Test {
protected:
    void start(int window_cols = 80, int window_rows = 24)
    {
        host_set_library_folder(plugin_folder());
        host_console_open_recording(window_cols, window_rows);
        install_recording_port(true);
        console.attribute_flags[attr_inverse] = false;
        console.attribute_flags[attr_bold] = false;
        console.current_colour = 8;
        iflags.use_inverse = true;
        iflags.number_pad_on = false;
        iflags.number_pad_mode = 0;
        iflags.mouse_support = 0;
        std::memset(key_substitution, 0, sizeof key_substitution);
        console_start();
        link_console_port({&cursor_col, &cursor_row, -1, nullptr});
    }
    void SetUp() override { start(); }
    void TearDown() override
    {
        link_console_port({});
        host_console_close();
        host_set_library_folder("");
    }
    // The port's screen cursor.
    void port_cursor(int col, int row)
    {
        cursor_col = static_cast<std::int16_t>(col);
        cursor_row = static_cast<std::int16_t>(row);
    }
    const console_cell& back(int col, int row) const
    {
        return console.back[static_cast<std::size_t>(row * console.width + col)];
    }

    std::int16_t cursor_col = 0;
    std::int16_t cursor_row = 0;
};
