// The user's pattern rule lists: autopickup exceptions (which objects the
// automatic pick-up takes or leaves), menu colours (how menu lines are drawn)
// and message types (whether a message is shown, hidden, not repeated or held
// for a key). Each list is a chain; the newest rule is at its head and is
// tried first, and the first rule whose pattern is found in the text wins.
#pragma once

struct regex_object;

// Message types.
enum : int {
    msg_type_show = 0,
    msg_type_norep = 1,   // hidden when it repeats the previous message
    msg_type_hide = 2,
    msg_type_stop = 3,    // shown, then the port waits for a key
};

struct pickup_rule {
    regex_object* regex;
    char* pattern;        // an allocated copy of the pattern text
    bool grab;            // pick matching objects up (else leave them)
    pickup_rule* next;
};
extern pickup_rule* pickup_rules;

struct menu_color_rule {
    regex_object* regex;
    char* pattern;
    int colour;           // 0..15
    int attr;             // a text attribute
    menu_color_rule* next;
};
extern menu_color_rule* menu_color_rules;

struct message_type_rule {
    int type;             // negated while the rule is set aside
    regex_object* regex;  // the compiled pattern
    char* pattern;        // an allocated copy of the pattern text
    message_type_rule* next;
};
extern message_type_rule* message_type_rules;

// The colour names, in the order they are tried; several names share a value.
struct colour_name_row {
    const char* name;
    int value;
};
extern const colour_name_row colour_names[];
extern const int colour_name_count;

struct attribute_name_row {
    const char* name;
    int value;
};
extern const attribute_name_row attribute_names[];
extern const int attribute_name_count;

struct message_type_name_row {
    const char* name;
    int type;
    const char* description;   // null for an alias
};
extern const message_type_name_row message_type_names[];
extern const int message_type_name_count;

// Autopickup exceptions: "<pattern" picks up, ">pattern" or a plain quoted
// pattern leaves; a '#' comment may follow after blanks. 1 when added.
int add_pickup_rule(const char* text);
// The first rule whose pattern is found in an object's name, or null.
const pickup_rule* pickup_rule_for(const char* name);
int count_pickup_rules();
void free_pickup_rules();

// Menu colours: pattern=colour or pattern=colour&attribute.
bool add_menu_color(const char* text);
bool add_parsed_menu_color(const char* pattern, int colour, int attr);
// The colour and attribute of the first menu-colour rule matching a menu
// line, while the option menucolors is on; false otherwise.
bool menu_color_for(const char* text, int* colour, int* attr);
int count_menu_colors();
void remove_menu_color(int index);
void free_menu_colors();

// Message types: a type word, blanks and a double-quoted pattern.
bool add_message_type(const char* text);
// Puts a rule at the head of the list; true when it was added.
bool message_type_add(int type, const char* pattern);
// The type of the first rule matching text; with none, msg_type_norep when the
// caller asked for no repeats, else msg_type_show.
int message_type_for(const char* text, bool no_repeat);
// Sets aside (hide) or brings back the rules whose type's bit is in mask.
void set_message_types_hidden(bool hide, unsigned mask);
int count_message_types();
// Removes the rule at index (0 is the head).
void remove_message_type(int index);
void free_message_types();

// The first name of a colour or attribute value, or null.
const char* color_name(int value);
const char* attribute_name(int value);

// What the player wants to do with a rule list: list_add, list_show,
// list_remove or list_close.
enum : int { list_add = 0, list_show = 1, list_remove = 2, list_close = 3 };
int list_action_menu(const char* list_name, bool has_rules);
