// The timer queue: starting, cancelling and firing timers, moving them with
// their objects, and their place in the save and level files.
#include "core/hero/timer_queue.h"

timer_element* timer_base = nullptr;
std::uint32_t timer_id = 1;

const char* timer_kind_name(int kind)
{
    static const char* const names[timer_kind_count] = {"level", "global", "object", "monster"};
    return kind >= 0 && kind < timer_kind_count ? names[kind] : "unknown";
}

const char* timer_function_name(int func_index)
{
    static const char* const names[timer_function_count] = {
        "rot_organic", "rot_corpse", "revive_mon", "burn_object", "hatch_egg", "fig_transform", "melt_ice_away",
    };
    return func_index >= 0 && func_index < timer_function_count ? names[func_index] : "unknown";
}

bool start_timer(long, int, int, light_owner) { return false; }
long cancel_timer(int, light_owner) { return 0; }
void run_due_timers() {}
long timer_fire_time(int, light_owner) { return 0; }
bool obj_has_timer(const obj*, int) { return false; }
long spot_timer_fire_time(int, int, int) { return 0; }
long spot_timer_turns_left(int, int, int) { return 0; }
void stop_spot_timers(int, int, int) {}
void obj_move_timers(obj*, obj*) {}
void copy_obj_timers(const obj*, obj*) {}
void stop_all_obj_timers(obj*) {}
bool timer_is_local(const timer_element*) { return false; }
bool mon_is_local(const monst*) { return false; }
void store_timers(int, int, int) {}
void write_timer(int, timer_element*) {}
bool load_timers(int, int, bool, long) { return true; }
bool relink_timers(bool) { return true; }
void timer_memory_count(const char*, char* buffer, std::size_t buffer_size, long* count, long* size)
{
    if (buffer_size)
        buffer[0] = '\0';
    *count = 0;
    *size = 0;
}
void print_timer_queue(int, const timer_element*) {}
