// A one-use menu window: lines added in order, one question asked, and the
// window gone as soon as the player has answered. The dialogs of the options
// and of the status highlights are built on it.
#pragma once
#include <cstdint>

#include "core/frame/port.h"

struct one_use_menu {
    int window = WIN_NONE;
    menu_pick* picks = nullptr;
    int count = 0;

    one_use_menu();
    ~one_use_menu();
    one_use_menu(const one_use_menu&) = delete;
    one_use_menu& operator=(const one_use_menu&) = delete;

    // A line the player may pick, named by a nonzero id; letter 0 lets the
    // port choose one.
    void add(std::intptr_t id, char letter, const char* text, int attr = 0,
             bool preselected = false);
    // A line that cannot be picked.
    void add_info(const char* text, int attr = 0);
    // Shows the menu under its title and destroys the window: the number of
    // lines picked, 0 for none, -1 when cancelled (or no window was made).
    int ask(const char* title, int how);
    std::intptr_t picked(int i) const { return picks[i].item.a_int; }
};
