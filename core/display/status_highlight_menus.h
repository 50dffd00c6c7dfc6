// The status highlight menus of play: every field with its number of rules,
// one field's rules to remove or add to, and the dialogue that builds one
// new rule from its kind, threshold or text, colour and attributes.
#pragma once
#include <cstdint>

// The top menu, shown again after each pick until it is closed; always true.
bool status_highlight_menu();
// One field's rules; true when something changed.
bool rules_of_field_menu(int field);
// Builds and adds one rule for the field, or for a field asked first when
// field is -1; true when a rule was added.
bool add_highlight_rule_menu(int field);

// The field picked, or -1.
int choose_highlight_field();
// A rule kind (hl_always …), 0 when nothing was picked, -1 when cancelled.
int choose_rule_kind(int field);
// A relation (rel_eq …) or -1. With a threshold text the items name it;
// without one they speak of the value falling, changing and rising.
int choose_direction_of_change(int field, const char* threshold, bool offer_smaller,
                               bool offer_larger);
// The index of the word picked among words[first..end), or first - 1.
int choose_from_word_list(const char* prompt, const char* const* words, int first, int end);
// The condition bits picked, 0 for none.
std::uint32_t choose_conditions();
