// A window port that records what the core asks of it, for suites that check
// what reaches the player. Every procedure of the table is filled, so any
// call is safe; keys and answers come from a queue the test fills.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/frame/port.h"

enum class port_call_kind {
    putstr, raw_print, raw_print_bold, display_dvwindow, clear_dvwindow, create_dvwindow,
    destroy_dvwindow, wait_synch, exit_dvwindows, print_glyph, curs,
};

struct port_call {
    port_call_kind kind = port_call_kind::putstr;
    int window = WIN_NONE;
    int attr = 0;           // putstr's attribute, or the kind given to create_dvwindow
    std::string text;       // putstr, raw_print, raw_print_bold, exit_dvwindows (null as "")
    bool blocking = false;  // display_dvwindow
    int x = 0, y = 0, glyph = 0;
    int bkglyph = 0;        // print_glyph's background glyph
};

// A menu as the core built it, and the answer the test scripted for it.
struct recorded_menu_item {
    std::intptr_t id = 0;       // 0: the line cannot be picked
    char letter = 0;
    int attr = 0;
    std::string text;
    bool preselected = false;
};
struct recorded_menu {
    int window = WIN_NONE;
    int how = PICK_NONE;
    std::string title;
    std::vector<recorded_menu_item> items;
    // The texts of the lines, in order.
    std::vector<std::string> texts() const;
};
// The lines picked by their texts, or a cancel.
struct menu_answer {
    std::vector<std::string> picks;
    bool cancel = false;
};

struct recording_port_record {
    std::vector<port_call> calls;
    std::vector<recorded_menu> menus;
    // One answer per select_menu call; with none left the menu answers
    // answer_when_none picks (0) or a cancel (-1). A pick naming no line of
    // the menu is noted in unmatched_picks.
    std::deque<menu_answer> menu_answers;
    int answer_when_none = 0;
    std::vector<std::string> unmatched_picks;
    // Typed lines for getlin, and the prompts it was given; with none left
    // getlin answers ESC.
    std::deque<std::string> lines;
    std::vector<std::string> prompts;
    // Keys for dvgetch, yn_function and dv_poskey; an empty queue answers ESC
    // (yn_function: its default).
    std::deque<int> keys;
    // Raw prints also go to standard error, where a death test can read them.
    bool echo_raw_to_stderr = false;
    int next_window = 1;

    // The texts of every call of one kind, in order.
    std::vector<std::string> texts(port_call_kind kind) const;
    // putstr texts on one window.
    std::vector<std::string> lines_on(int window) const;
    int count(port_call_kind kind) const;
};
extern recording_port_record recording_port;

// The recording table itself, named "recording".
const port_procs& recording_port_procs();
// Clears the record and makes the recording port live with the standing
// windows 1 (message), 2 (status), 3 (map) and 4 (inventory); windows_up as given.
void install_recording_port(bool windows_are_up = true);
