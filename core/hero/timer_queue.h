// The timer queue: delayed events of an object, a monster, a map position or
// the whole game, kept in one list sorted by the turn they fire on, and their
// place in the save and level files.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/display/light_source.h"

struct obj;
struct monst;

// What a timer belongs to (timer_element.kind).
enum timer_kind : std::int16_t {
    TIMER_LEVEL = 0,                // the argument is a packed map position
    TIMER_GLOBAL = 1,
    TIMER_OBJECT = 2,
    TIMER_MONSTER = 3,
};
constexpr int timer_kind_count = 4;

// Rows of the timer function table (timer_element.func_index).
enum timer_function : std::int16_t {
    ROT_ORGANIC = 0,
    ROT_CORPSE = 1,
    REVIVE_MON = 2,
    BURN_OBJECT = 3,
    HATCH_EGG = 4,
    FIG_TRANSFORM = 5,
    MELT_ICE_AWAY = 6,
};
constexpr int timer_function_count = 7;

// One timer. The files keep it as 24 bytes: a zero word where the link
// stood, timeout, id, kind, function, the argument (an id while fix-up is
// set) and the bits word.
struct timer_element {
    timer_element* next;
    std::int32_t timeout;           // the turn it fires on
    std::uint32_t tid;
    std::int16_t kind;              // timer_kind
    std::int16_t func_index;        // timer_function
    light_owner arg;
    bool needs_fixup;               // arg holds an object's or monster's id
    bool relink_pending;            // read from a file, its part not relinked yet
};
constexpr int timer_record_size = 24;
// Bit 0 of a stored record's last word; every other bit is 0.
constexpr std::uint32_t timer_fixup_bit = 0x1;

extern timer_element* timer_base;
extern std::uint32_t timer_id;

// The name of a kind: "level", "global", "object", "monster", else "unknown".
const char* timer_kind_name(int kind);
// The name of a function row; "unknown" outside the table.
const char* timer_function_name(int func_index);

// A monster timer or one the same as an existing timer is refused with a
// report; a kind or function outside the tables is fatal.
bool start_timer(long turns, int kind, int func_index, light_owner arg);
// The turns that were left; 0 when there was no such timer.
long cancel_timer(int func_index, light_owner arg);
void run_due_timers();
// The fire turn, 0 when none.
long timer_fire_time(int func_index, light_owner arg);
bool obj_has_timer(const obj* o, int func_index);
long spot_timer_fire_time(int x, int y, int func_index);
long spot_timer_turns_left(int x, int y, int func_index);
void stop_spot_timers(int x, int y, int func_index);
void obj_move_timers(obj* from, obj* to);
void copy_obj_timers(const obj* from, obj* to);
void stop_all_obj_timers(obj* o);

bool timer_is_local(const timer_element* t);
bool mon_is_local(const monst* m);

// Mode bits of store_timers, as the light sources': 0x1 count and 0x2 write
// (both write the records), 0x4 free. timer_part_global: the timers that
// travel with the game state (with the id counter first); timer_part_level:
// those of the level.
constexpr int timer_save_count = 0x1;
constexpr int timer_save_write = 0x2;
constexpr int timer_save_free = 0x4;
constexpr int timer_part_level = 0;
constexpr int timer_part_global = 1;
void store_timers(int fd, int mode, int part);
void write_timer(int fd, timer_element* t);
// Reads one part's timers into the queue; ghost: a bones level, whose fire
// turns move by adjustment. A refused stream is reported naming its field,
// and the queue (and the id counter) stay as they were: false.
bool load_timers(int fd, int part, bool ghost, long adjustment);
// Turns the loaded ids back into objects; a bones timer whose object has no
// id mapping is dropped with a report. False, with a report, when a loaded
// id names no object, or an object counts fewer timers than name it: every
// timer loaded since the last relink is dropped.
bool relink_timers(bool ghost);

// For the memory report: the heading "timers, size 24", the timer count and
// their bytes.
void timer_memory_count(char* header, std::size_t header_size, long* count, long* size);
void print_timer_queue(int window, const timer_element* first);
