// The console port live on the recording console, with its standing
// windows, and a keystroke handler that plays scripted keys and keeps a
// picture of the screen at every key read.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/frame/new_game.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/options/flags.h"
#include "platform/host_console.h"
#include "platform/host_library.h"
#include "tests/support/recording_port.h"
#include "tests/win/tty/console_fixture.h"
#include "win/tty/console_keyboard.h"
#include "win/tty/console_screen.h"
#include "win/tty/tty_port.h"
#include "win/tty/tty_windows.h"

// The keys the scripted handler hands out, and the screen (as UTF-8 rows)
// at each read. With no key left it answers ESC and notes it.
struct key_script {
    std::deque<int> keys;
    std::vector<std::vector<std::string>> screens;
    std::vector<std::pair<int, int>> cursors;   // column and row of the cursor at each read
    bool ran_out = false;
};
inline key_script script;

inline std::vector<std::string> screen_rows()
{
    int cols = 0, rows = 0;
    host_console_buffer_size(&cols, &rows);
    std::vector<std::string> shown;
    for (int y = 0; y < rows; ++y)
        shown.push_back(host_console_row_text(y));
    return shown;
}

extern "C" inline int scripted_check_input(const host_input_source*, host_input_record*, unsigned long* count,
                                           signed char, int, int*, key_position*)
{
    // The console flushed its buffer before asking: the rows are what the
    // player sees while the program waits.
    script.screens.push_back(screen_rows());
    int x = 0, y = 0;
    host_console_cursor(&x, &y);
    script.cursors.emplace_back(x, y);
    if (count)
        *count = 1;
    if (script.keys.empty()) {
        script.ran_out = true;
        return 27;
    }
    int key = script.keys.front();
    script.keys.pop_front();
    return key;
}

class tty_port_test : public testing::Test {
protected:
    void start(int window_cols = 80, int window_rows = 24)
    {
        host_set_library_folder(plugin_folder());
        host_console_open_recording(window_cols, window_rows);
        install_recording_port(false);
        program_state = {};
        iflags = iflags_record{};
        game_flags = game_flags_record{};
        std::memset(key_substitution, 0, sizeof key_substitution);
        console.attribute_flags[attr_inverse] = false;
        console.attribute_flags[attr_bold] = false;
        console.current_colour = 8;
        script = key_script{};
        message_window = status_window = map_window = inventory_window = WIN_NONE;
        windows_up = false;

        live_port = tty_port_record;
        console_start();
        key_handler.CheckInput = scripted_check_input;
        tty_init_dvwindows(nullptr, nullptr);
        create_standing_windows();
        // A game clears the banner with its first map.
        tty_clear_dvwindow(map_window);
    }
    void SetUp() override { start(); }
    void TearDown() override
    {
        if (tty_display)
            tty_exit_dvwindows(nullptr);
        link_console_port({});
        host_console_close();
        host_set_library_folder("");
        windows_up = false;
        EXPECT_TRUE(script.keys.empty()) << "keys left unread";
    }

    void keys(std::initializer_list<int> list)
    {
        for (int key : list)
            script.keys.push_back(key);
    }
    void keys(const std::string& text)
    {
        for (char c : text)
            script.keys.push_back(static_cast<unsigned char>(c));
    }
    // A row of the screen now.
    std::string row(int y)
    {
        flush_back_buffer();
        return host_console_row_text(y);
    }
    // A row as it was at the n-th key read (from 0).
    std::string row_at_read(std::size_t n, int y) const
    {
        if (n >= script.screens.size())
            return "<no such read>";
        return script.screens[n][static_cast<std::size_t>(y)];
    }
    tty_window& message() { return *tty_window_of(message_window); }
};

// Trailing blanks of a shown row do not matter to the player.
inline std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}
