// The keys of the menu commands (first page, select all, search ...), as the
// key-binding option and the menu command options change them, the BINDINGS
// statement, and their listing in the help.
#pragma once

// The eleven menu commands in table order: option name, default key and
// the description of the short listing.
struct menu_command_row {
    const char* name;
    char key;
    const char* description;
};
constexpr int menu_command_count = 11;
extern const menu_command_row menu_command_rows[menu_command_count];

// Writes the menu-control keys into a text window, under the heading
// "メニュー制御キー:"; short_form gives one line per menu command.
void list_menu_control_keys(int window, bool short_form);

// The default key of the menu command the user bound to key, or key itself.
char map_menu_key(char key);
// Every key the user bound to a menu command, as one text.
const char* menu_key_aliases();
// Adds the user's key for the menu command whose default key is command;
// the number of aliases. With 32 already, none is added.
int add_menu_key_alias(char key, char command);
// The key the user bound to that menu command, or its default key.
char menu_command_key(char command);
// True (after saying why) when key may not be bound to a menu command.
bool refused_menu_key(char key);

// One BINDINGS value: "key:function", several separated by commas.
bool parse_key_bindings(char* text);
