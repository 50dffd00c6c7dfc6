// The options menu, the option commands of play, and the operations the
// option parser calls for particular values.
#pragma once

struct fruit_entry;

// The "options" command; no game time passes.
int options_menu();
// The "autopickup" command: switches automatic pick-up; no game time passes.
int toggle_autopickup();

// "<name>オプションは否定できない．", or with a value given too the long form.
void report_bad_negation(const char* name, bool with_value);
// The packorder value: these classes first, the rest in their present order.
bool change_inventory_order(const char* symbols);
// A menu of the class symbols in classes (category 0 monster classes, 1
// object classes); the picked symbols go to result, which needs 256 bytes.
// The number picked, or -1 when cancelled (result then unchanged).
int choose_classes_menu(const char* prompt, int category, bool pick_many, const char* classes,
                        char* result);
// Escapes of an option value decoded; result needs strlen(source) + 1 bytes.
void decode_escapes(const char* source, char* result);
// The suppress_alert value; true when the version was stored.
bool set_feature_alert(const char* version, const char* name);
// Registers a fruit name (the player's own when it is user_fruit_name);
// the fruit id.
int add_fruit_name(const char* name, fruit_entry* replace);
