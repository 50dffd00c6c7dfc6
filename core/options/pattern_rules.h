// The user's pattern rule lists. The message-type rules decide whether a
// message is shown, hidden, not repeated or held for a key; the newest rule is
// tried first and the first one that matches wins.
#pragma once

struct regex_object;

// Message types.
enum : int {
    msg_type_show = 0,
    msg_type_norep = 1,   // hidden when it repeats the previous message
    msg_type_hide = 2,
    msg_type_stop = 3,    // shown, then the port waits for a key
};

struct message_type_rule {
    int type;             // negated while the rule is set aside
    regex_object* regex;  // the compiled pattern
    char* pattern;        // an allocated copy of the pattern text
    message_type_rule* next;
};
extern message_type_rule* message_type_rules;

// Puts a rule at the head of the list; true when it was added.
bool message_type_add(int type, const char* pattern);
// The type of the first rule matching text; with none, msg_type_norep when the
// caller asked for no repeats, else msg_type_show.
int message_type_for(const char* text, bool no_repeat);
int count_message_types();
// Removes the rule at index (0 is the head).
void remove_message_type(int index);

// The colour and attribute of the first menu-colour rule matching a menu
// line, while the option menucolors is on; false otherwise.
bool menu_color_for(const char* text, int* colour, int* attr);
