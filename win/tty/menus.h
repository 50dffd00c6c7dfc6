// The console port's menus and text windows: menu items collected in
// memory, cut into pages with their selectors, picked with letters, group
// keys, counts and the menu command keys; text windows paged with
// "--More--"; and data files shown in a text window.
#pragma once

#include <cstdint>

#include "core/frame/port.h"

struct tty_window;

struct tty_menu_item {
    tty_menu_item* next;
    menu_id identifier;       // all zero for a line that cannot be picked
    std::int32_t count;       // typed for the item; -1 for all
    char* text;               // as drawn; a selectable item begins "x - "
    int attribute;
    bool selected;
    char selector;            // 0 until assigned
    char group_selector;
};

void tty_start_menu(int window);
void tty_add_menu(int window, int glyph, const menu_id* id, char selector, char group,
                  int attr, const char* text, bool preselected);
void tty_end_menu(int window, const char* prompt);
int tty_select_menu(int window, int how, menu_pick** picks);
void tty_display_file(const char* name, bool complain);

void process_menu_window(int window, tty_window* record);
void process_text_window(int window, tty_window* record);
void show_window_more(tty_window* record, const char* allowed);
// Frees an item list.
void free_menu_items(tty_menu_item* items);
