// The keys of the menu commands (first page, select all, search ...), as the
// key-binding option may change them, and their listing in the help.
#pragma once

// Writes the menu-control keys into a text window, under the heading
// "メニュー制御キー:"; short_form gives one line per menu command.
void list_menu_control_keys(int window, bool short_form);
