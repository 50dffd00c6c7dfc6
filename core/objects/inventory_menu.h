// The inventory display: the inventory menu and its one-line form, the
// inventory line used in messages and menus, the class headings of menus
// grouped by class, the sort every object menu goes through, and the second
// menu window kept while the inventory is shown permanently.
#pragma once
#include <cstdint>

#include "core/objects/object_counts.h"

// The debug identify command's key while it runs, 0 otherwise. While set,
// the inventory menu offers the objects to identify; the menu clears it.
extern int identify_override;

// The whole inventory, or the objects of the given letters (null or empty:
// all), as a menu or, for one object, a one-line choice. The chosen letter,
// 0 for none, or ESC.
char show_inventory(const char* letters, bool want_reply);
// show_inventory with an extra choice '-' (null: none) and a title; *count
// (when given) gets the count typed with the choice, -1 for all.
char inventory_menu(const char* letters, const char* extra_choice, const char* title,
                    bool want_reply, long* count);

// "a - 長剣．": the letter (the object's own while letters stick to objects,
// but for '>' and '-'), the text (null: the object's full name) and the
// period. With a cost, or the total letter '*', the text is padded and the
// cost and the currency word follow. quan (0: the object's own) stands in
// for the stack's count while the name is made. In a static buffer, valid
// until the next call.
const char* inv_line(obj* o, const char* text, char letter, bool period, long cost, long quan);

// The pseudo-class of class_header_text (core/objects/objects.h) that heads
// the objects inside containers.
constexpr int class_contained = '>';
// Lets go of the heading text; when the game's data is released.
void free_class_header_buffer();

// Modes of sort_objects.
constexpr int sort_by_class = 0x1;          // pack order
constexpr int sort_by_letter = 0x2;
constexpr int sort_by_name = 0x4;           // loot order
constexpr int sort_keep_petrifiers = 0x20;  // petrifying corpses pass any filter

// One object in sorted order. An entry whose object is null ends the array.
struct sort_entry {
    obj* object;
    char* name;                 // made while sorting by name; null afterwards
    std::int32_t position;      // in the list; -1 in the terminator
    std::int8_t class_key;      // 0 while not yet classified
    std::int8_t subclass_key;
    std::int8_t discovery_key;
};
// The objects of *head (along the square's pile when by_square) that accept
// takes (null: every one), sorted by mode (0: list order). The caller frees
// the array with free_sorted_objects.
sort_entry* sort_objects(obj** head, int mode, bool by_square, obj_accept accept);
void free_sorted_objects(sort_entry** entries);
