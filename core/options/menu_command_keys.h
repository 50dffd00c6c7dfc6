// The keys of the menu commands (first page, select all, search ...), as the
// key-binding option may change them, and their listing in the help.
#pragma once

// Writes the menu-control keys into a text window, under the heading
// "メニュー制御キー:"; short_form gives one line per menu command.
void list_menu_control_keys(int window, bool short_form);

// The default key of the menu command the user bound to key, or key itself.
char map_menu_key(char key);
// Every key the user bound to a menu command, as one text.
const char* menu_key_aliases();
