// The rules of the character choice: which role, race, gender and alignment
// go together and pass the player's filter, the random picks, the name
// parsers and name suffixes, the settling of the choice into the current role
// and race records, and the texts the selection dialogs show.
//
// A choice is a row number, -1 for not chosen or -2 for random. Wherever a
// test takes the other facets, a number outside its table counts as open.
#pragma once
#include <cstdint>

#include "core/hero/hero_actions.h"

// The filter: roles, and race, gender and alignment bits, the player does not
// want. It lives for the whole run.
extern bool choice_filter_roles[14];
extern std::uint16_t choice_filter_mask;

// The items build_char_description found still open, for the question of
// build_random_pick_prompt.
struct open_choice_marks_record {
    bool alignment, gender, race, role;
    int count;
};
extern open_choice_marks_record open_choice_marks;

// Pick modes: loose picks among any number of allowed rows, rigid only when
// exactly one is allowed.
constexpr int pick_loose = 0;
constexpr int pick_rigid = 1;

// With the filter.
bool role_allowed(int role, int race, int gender, int align);
bool race_allowed(int role, int race, int gender, int align);
bool gender_allowed(int role, int race, int gender, int align);
bool align_allowed(int role, int race, int gender, int align);

// Without the filter; the role must be valid.
bool race_valid_for(int role, int race);
bool gender_valid_for(int role, int race, int gender);
bool align_valid_for(int role, int race, int align);

// A random allowed row, or -1.
int pick_random_role(int race, int gender, int align, int mode);
int pick_random_race(int role, int gender, int align, int mode);
int pick_random_gender(int role, int race, int align, int mode);
int pick_random_align(int role, int race, int gender, int mode);
// A random row that the role (and race) allow, or any row when none does.
int random_race_for(int role);
int random_gender_for(int role, int race);
int random_align_for(int role, int race);
// 0..12, from the display stream when display is set.
int random_role_index(bool display);
int pick_any_role();

// Completes the four choices of the game flags in place: random ones are
// picked, and unchosen ones that the others force are filled in.
void resolve_random_choices();

bool role_index_valid(int role);
int role_gender_count(int role);
int race_align_count(int race);

// Row number, -2 for random, -1 for a text that names nothing.
int parse_race_name(const char* text);
int parse_gender_name(const char* text);
int parse_align_name(const char* text);

void reset_choice_filter();
bool choice_filter_active();

// Settles player_name, asking the port for one while it is empty, and takes
// the choices its "-" suffixes name.
void split_name_suffixes();

// The description of a hero with these choices ("秩序の人間の騎士"), marking in
// open_choice_marks what is still open; "キャラクターの" when it does not fit.
const char* build_char_description(char* buffer, int size, int role, int race, int gender, int align);
// The question whether the open choices may be picked at random.
const char* build_random_pick_prompt(char* buffer, int size, int role, int race, int gender, int align);

// Menu items of the selection dialogs.
enum : int {
    choice_item_quit = -1,
    choice_item_random = -2,
    choice_item_name = 0,
    choice_item_role = 1,
    choice_item_race = 2,
    choice_item_gender = 3,
    choice_item_align = 4,
    choice_item_filter = 5,
};
// Adds one line for the item to the menu of window.
void role_menu_extra(int item, int window, bool preselected);
// Writes the choices so far as five lines into window; item is the one being
// chosen (-1 for none).
void show_choice_summary(int item, int window);

// The farewell at the end of the game; a static buffer.
const char* role_farewell();
