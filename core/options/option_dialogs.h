// The small choosers of the options dialogs, which the status highlight
// menus use too: a colour, and a text attribute or a set of highlight
// attributes.
#pragma once

// How ask_text_attribute answers: one attribute (none preselected, or the
// present menu_headings for the menu-headings question), or several as
// highlight attribute bits.
enum class attribute_answer { one, one_for_menu_headings, several };

// A text attribute value (one answer) or highlight attribute bits (several:
// 0x01 for "none" picked alone); -1 when cancelled, and for several answers
// also when nothing was picked.
int ask_text_attribute(const char* prompt, attribute_answer answer);
// A colour 0..15 (8 "no color" when nothing was picked), or -1 when cancelled.
int ask_colour(const char* prompt);
