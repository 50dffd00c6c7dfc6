// Object menus and class filters: the list menu, the category menu and the
// one-line class question of the commands that take several objects, the
// filter that remembers which classes and curse states the player chose, and
// the tests that decide which objects are offered.
#pragma once
#include <cstddef>

#include "core/frame/port.h"
#include "core/objects/object_counts.h"

// Query flags of object_list_menu.
constexpr int olm_by_square = 0x1;          // follow nexthere, not nobj
constexpr int olm_auto_single = 0x2;        // one object offered: take it, no menu
constexpr int olm_own_letters = 0x4;        // the objects' inventory letters select
constexpr int olm_group_classes = 0x8;      // packorder groups with headings
constexpr int olm_tell_empty = 0x10;        // -1 when nothing is offered
constexpr int olm_tell_escape = 0x20;       // -2 when the player escapes
constexpr int olm_feel_petrifier = 0x40;    // stop before a petrifying corpse is felt
constexpr int olm_engulfer = 0x80;          // an engulfer's inventory: offer the hero too

// Category flags of query_category; the curse-state bits are buc_*.
constexpr int qc_by_square = 0x1;
constexpr int qc_unpaid = 0x2;
constexpr int qc_worn = 0x8;
constexpr int qc_all_types = 0x10;
constexpr int qc_used_up = 0x20;
constexpr int qc_select_all = 0x40;

// query_category's identifiers beyond the class numbers and the letters
// 'u', 'x', 'B', 'C', 'U', 'X'.
constexpr int category_everything = 'A';
constexpr int category_all_types = -2;

// One pick of object_list_menu: the object and how many of it.
struct obj_pick {
    obj* item;
    long count;
};

// The class list ask_object_classes fills: distinct class numbers, ended by 0.
constexpr std::size_t class_list_size = object_class_count + 1;

// Adds a class number or one of 'u', 'B', 'U', 'C', 'X' to the filter; 0
// empties it.
void menu_class_add(int code);
bool menu_class_chosen(int code);
// The object matches every kind of choice the filter holds.
bool category_filter(obj* o);
bool accept_any_object(obj* o);
// Everything but the chain attached to the hero.
bool not_attached_chain(obj* o);
// Not the attached chain, and at least at_least_threshold of it.
extern int at_least_threshold;
bool at_least_count(obj* o);
bool worn_and_in_category(obj* o);

// The distinct default class symbols of the chain's objects that test (null:
// every one) accepts, into out (at least object_class_count + 1 bytes, ended
// by NUL); *count gets the number of objects walked. Returns the number of
// symbols.
int list_class_symbols(char* out, obj* chain, bool by_square, obj_accept test, int* count);
// The classes of packorder present in the chain (with qc_worn only worn ones).
int count_class_groups(obj* chain, int flags);

// A menu of the objects of *head that test accepts. *picks gets an array the
// caller frees with std::free (null when nothing was picked). Returns the
// number of picks, 0, -1 (olm_tell_empty) or -2 (olm_tell_escape).
int object_list_menu(const char* prompt, obj** head, int flags, obj_pick** picks, int how,
                     obj_accept test);
// The menu of classes and categories present in chain. Each pick's item
// holds a class number or a category identifier (item.a_int); the caller
// frees *picks with std::free. Returns the number of picks, never negative.
int query_category(const char* prompt, obj* chain, int flags, menu_pick** picks, int how);
// The one-line question which classes to act on ("拾う", "取り出す", ...).
// classes receives class_list_size bytes. False when nothing is to be done,
// or when a menu was asked for (then *menu_on_demand is -2 for all objects,
// -3 for the chosen ones); true otherwise.
bool ask_object_classes(char* classes, bool* one_at_a_time, bool* everything, const char* action,
                        obj* chain, bool by_square, int* menu_on_demand);
// The chain's objects by their full names: one in a message, more in a window.
void simple_look(obj* chain, bool by_square);
