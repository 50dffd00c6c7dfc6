// What ended the game, and what will end it some turns from now: the
// current killer record and the list of delayed killers headed by its next
// field (petrification, sliming, fatal illness, the return to a wiped-out
// own form).
#pragma once
#include <cstdint>

// name holds up to 255 bytes of Shift_JIS text, cut on a whole character.
// format says how the death text goes on after the name: 0 the end
// reason's own suffix, 1 the same for a name without article, 2 nothing,
// 3 "に殺された".
struct killer_record {
    killer_record* next;
    std::int32_t id;                // of a delayed killer: the property whose timer kills
    std::int32_t format;
    char name[256];
};
extern killer_record current_killer;

// The ids of delayed killers: the hero property whose timer kills.
constexpr int delayed_sickness = 17;
constexpr int delayed_stoning = 18;
constexpr int delayed_sliming = 22;
// A hero who wiped out his own kind while polymorphed dies on returning.
constexpr int delayed_own_form = 60;

// Copies text (null as empty) into a killer name, cut on a character
// boundary so that no half of a two-byte character is left at the end.
void copy_killer_name(char* name, const char* text);
// Appends text to a killer name the same way.
void append_killer_name(char* name, const char* text);
// The current killer's name emptied and its format back to 0.
void clear_current_killer();

// Finds or makes (at the head of the list) the delayed killer with this id,
// gives it format and name, and empties the current killer's name so that a
// later direct death does not inherit it. Returns 1.
int set_delayed_killer(int id, int format, const char* name);
// The first delayed killer with this id, or null.
killer_record* lookup_delayed_killer(int id);
// Unlinks and frees one delayed killer; null is ignored, and a record that
// is not on the list is reported and left alone.
void dealloc_killer(killer_record* record);
// Frees every delayed killer; the current killer stays.
void free_delayed_killers();
