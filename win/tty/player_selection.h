// The console port's questions before a new game: the player's name, and
// the hero's role, race, gender and alignment.
#pragma once

void tty_askname();
void tty_player_selection();

// Which rows a facet menu lists, and how: those the filter and the other
// facets allow, those the other facets allow without the filter, or every
// row for the filter menu (named by their names, marked when filtered out).
enum class line_kind { allowed, valid, filter_menu };
void add_role_items(int window, line_kind kind, int race, int gender, int align);
void add_race_items(int window, line_kind kind, int role, int gender, int align);
void add_gender_items(int window, line_kind kind, int role, int race, int align);
void add_align_items(int window, line_kind kind, int role, int race, int gender);
// The menu of unacceptable choices; true when the player picked something,
// which replaces the filter and unsets the four facets.
bool reset_role_filter_menu();
