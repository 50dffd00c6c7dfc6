// One-use menu windows over the live port.
#include "core/frame/one_use_menu.h"

#include <cstdlib>

// Carries one menu from creation to answer through the live port: the constructor opens the
// window, the add calls fill it, and ask shows and destroys it. Without a window the adds do
// nothing and ask gives -1. The picks array belongs to this object and goes back through
// std::free, so picked is valid only for indexes below count.
one_use_menu::one_use_menu()
{
    window = live_port.create_dvwindow ? live_port.create_dvwindow(WIN_MENU) : WIN_NONE;
    if (window != WIN_NONE)
        live_port.start_menu(window);
}

one_use_menu::~one_use_menu()
{
    if (window != WIN_NONE)
        live_port.destroy_dvwindow(window);
    std::free(picks);
}

void one_use_menu::add(std::intptr_t id, char letter, const char* text, int attr, bool preselected)
{
    if (window == WIN_NONE)
        return;
    const menu_id item = menu_id_of_int(id);
    live_port.add_menu(window, NO_GLYPH, &item, letter, 0, attr, text, preselected);
}

void one_use_menu::add_info(const char* text, int attr)
{
    if (window == WIN_NONE)
        return;
    const menu_id none = menu_id_of_int(0);
    live_port.add_menu(window, NO_GLYPH, &none, 0, 0, attr, text, false);
}

int one_use_menu::ask(const char* title, int how)
{
    if (window == WIN_NONE)
        return -1;
    live_port.end_menu(window, title);
    count = live_port.select_menu(window, how, &picks);
    live_port.destroy_dvwindow(window);
    // Keeps the destructor from destroying the window a second time; a later ask gives -1.
    window = WIN_NONE;
    if (count <= 0) {
        // An empty array a port may hand back is freed, never read.
        std::free(picks);
        picks = nullptr;
        count = count < 0 ? -1 : 0;
    }
    return count;
}
