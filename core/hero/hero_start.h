// The hero of a new game: the record filled for level 1, the starting
// inventory of the role with its random extras and race substitutions, and
// the object kinds the hero knows from the start. init_hero itself is
// declared with the hero's actions.
#pragma once
#include <cstdint>

struct start_item;

// Makes the objects of one starting list and adds them to the inventory,
// worn, wielded or quivered where they fit. The list is read, never written.
void ini_inv(const start_item* list);
// Every kind of the class that is not magical becomes known.
void know_class_kinds(int object_class);
// The kind is discovered and marked as known from the start.
void know_object_kind(int kind);
// The spellbook's school is not among the current role's skills (true for
// every book when the role has none).
bool spell_school_excluded(int kind);
// Forgets the kinds a random starting object must not be; once per game.
void reset_no_create_memory();

// The calendar time the game began, in seconds.
extern std::int64_t hero_birthday;
