// The timer queue: starting, cancelling and firing timers, moving them with
// their objects, their place in the save and level files, and the debug
// listing of the queue and of the hero's timed properties.
#include "core/hero/timer_queue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/stored_fields.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_rot.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"
#include "platform/host_files.h"

timer_element* timer_base = nullptr;
std::uint32_t timer_id = 1;

namespace {

using timeout_proc = void (*)(light_owner* arg, long timeout);

struct timer_function_row {
    timeout_proc function;
    timeout_proc cleanup;
    const char* name;
};

constexpr timer_function_row timer_functions[timer_function_count] = {
    {rot_organic, nullptr, "rot_organic"},
    {rot_corpse, nullptr, "rot_corpse"},
    {revive_mon, nullptr, "revive_mon"},
    {burn_object, cleanup_burn, "burn_object"},
    {hatch_egg, nullptr, "hatch_egg"},
    {fig_transform, nullptr, "fig_transform"},
    {melt_ice_away, nullptr, "melt_ice_away"},
};

long current_turn()
{
    return monster_turn_counter;
}

// In front of the first timer due on the same turn or later: of timers due
// together, the one started last fires first.
void insert_timer(timer_element* t)
{
    timer_element** link = &timer_base;
    while (*link && (*link)->timeout < t->timeout)
        link = &(*link)->next;
    t->next = *link;
    *link = t;
}

bool is_object_timer(const timer_element* t, const obj* o)
{
    return t->kind == TIMER_OBJECT && !t->needs_fixup && t->arg.object == o;
}

bool is_spot_timer(const timer_element* t, int x, int y, int func_index)
{
    return t->kind == TIMER_LEVEL && t->func_index == func_index && same_owner(t->arg, spot_as_arg(x, y));
}

void run_cleanup(timer_element* t)
{
    if (timeout_proc cleanup = timer_functions[t->func_index].cleanup)
        cleanup(&t->arg, t->timeout);
}

// Unlinks and frees every timer the test picks, running cleanups.
template <typename Test>
int stop_timers_where(Test picks)
{
    int stopped = 0;
    for (timer_element** link = &timer_base; *link;) {
        timer_element* t = *link;
        if (!picks(t)) {
            link = &t->next;
            continue;
        }
        *link = t->next;
        run_cleanup(t);
        std::free(t);
        ++stopped;
    }
    return stopped;
}

// The stored word of the argument: an object's or monster's id for the
// kinds that hold a pointer.
std::uint32_t stored_argument(const timer_element* t)
{
    if (t->needs_fixup)
        return t->arg.id_number;
    switch (t->kind) {
    case TIMER_LEVEL:
    case TIMER_GLOBAL:
        return static_cast<std::uint32_t>(t->arg.long_value);
    case TIMER_OBJECT:
        return t->arg.object->o_id;
    case TIMER_MONSTER:
        return t->arg.monster->mon_id;
    default:
        panic("write_timer");
    }
}

void put_timer(field_writer& out, const timer_element* t)
{
    const bool holds_id = t->needs_fixup || t->kind == TIMER_OBJECT || t->kind == TIMER_MONSTER;
    out.u32(0);
    out.i32(t->timeout);
    out.u32(t->tid);
    out.i16(t->kind);
    out.i16(t->func_index);
    out.u32(stored_argument(t));
    out.u32(holds_id ? timer_fixup_bit : 0);
}

bool in_part(const timer_element* t, int part)
{
    return timer_is_local(t) == (part == timer_part_level);
}

// What is left of the file from here, or -1 when the descriptor cannot say.
long long rest_of_file(int fd)
{
    const long long here = host_seek(fd, 0, 1);
    if (here < 0)
        return -1;
    const long long end = host_seek(fd, 0, 2);
    if (end < 0 || host_seek(fd, here, 0) != here)
        return -1;
    return end - here;
}

// One stored record made a timer, or the name of the field refused.
const char* take_timer(const unsigned char* bytes, bool ghost, long adjustment, timer_element* t)
{
    field_reader in(bytes, timer_record_size);
    in.u32();   // the link meant nothing once stored
    const std::int32_t timeout = in.i32();
    t->tid = in.u32();
    const std::int16_t kind = in.i16();
    const std::int16_t func_index = in.i16();
    const std::uint32_t argument = in.u32();
    const std::uint32_t bits = in.u32();
    // A kind or function off the tables would be called through a slot
    // that does not exist; no game keeps a monster timer.
    if (kind < 0 || kind >= timer_kind_count || kind == TIMER_MONSTER)
        return "timer kind";
    if (func_index < 0 || func_index >= timer_function_count)
        return "timer function";
    const bool holds_id = (bits & timer_fixup_bit) != 0;
    if ((bits & ~timer_fixup_bit) || holds_id != (kind == TIMER_OBJECT))
        return "timer fix-up bits";
    t->next = nullptr;
    t->timeout = static_cast<std::int32_t>(ghost ? timeout + adjustment : timeout);
    t->kind = kind;
    t->func_index = func_index;
    t->needs_fixup = holds_id;
    t->relink_pending = true;
    if (holds_id)
        t->arg = uint_as_arg(argument);
    else
        t->arg = long_as_arg(static_cast<std::int32_t>(argument));
    return nullptr;
}

// Reads one part's stream into a chain of its own; on refusal the chain is
// freed and the field refused named.
const char* read_timer_stream(int fd, int part, bool ghost, long adjustment, std::uint32_t* counter,
                              timer_element** chain)
{
    *chain = nullptr;
    long long rest = rest_of_file(fd);
    auto fits = [&rest](long long n) { return rest < 0 || n <= rest; };
    unsigned char word[4];
    if (part == timer_part_global) {
        if (!fits(4))
            return "timer id counter";
        restore_read_bytes(fd, word, 4);
        *counter = field_reader(word, 4).u32();
        if (rest >= 0)
            rest -= 4;
    }
    if (!fits(4))
        return "timer count";
    restore_read_bytes(fd, word, 4);
    const std::int32_t count = field_reader(word, 4).i32();
    if (rest >= 0)
        rest -= 4;
    if (count < 0 || !fits(static_cast<long long>(count) * timer_record_size))
        return "timer count";
    timer_element** tail = chain;
    // Read in blocks: one read per record is most of the time a level change
    // spends on its timers.
    constexpr std::int32_t block_records = 128;
    unsigned char block[block_records * timer_record_size];
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t in_block = i % block_records;
        if (in_block == 0) {
            const std::int32_t n = count - i < block_records ? count - i : block_records;
            restore_read_bytes(fd, block, static_cast<unsigned>(n * timer_record_size));
        }
        const unsigned char* bytes = block + in_block * timer_record_size;
        timer_element t{};
        if (const char* refused = take_timer(bytes, ghost, adjustment, &t)) {
            while (*chain) {
                timer_element* next = (*chain)->next;
                std::free(*chain);
                *chain = next;
            }
            return refused;
        }
        auto* record = static_cast<timer_element*>(alloc_or_panic(sizeof(timer_element)));
        *record = t;
        *tail = record;
        tail = &record->next;
    }
    return nullptr;
}

// The object a loaded timer's id names, or null; *mapped false when a
// bones level's id has no entry in its id map.
obj* fixup_object(const timer_element* t, bool ghost, bool* mapped)
{
    std::uint32_t id = t->arg.id_number;
    *mapped = true;
    if (ghost) {
        std::uint32_t new_id = 0;
        *mapped = id_map_lookup(id, &new_id);
        if (!*mapped)
            return nullptr;
        id = new_id;
    }
    return find_obj_by_id(id);
}

// Drops a loaded timer that is never relinked: its object, when it has one,
// no longer counts it.
void drop_unlinked(timer_element** link, obj* o)
{
    timer_element* t = *link;
    *link = t->next;
    if (o && o->timed > 0)
        --o->timed;
    std::free(t);
}

// Drops every timer loaded since the last relink.
void drop_loaded(bool ghost)
{
    for (timer_element** link = &timer_base; *link;) {
        timer_element* loaded = *link;
        if (!loaded->relink_pending) {
            link = &loaded->next;
            continue;
        }
        bool mapped = true;
        obj* o = nullptr;
        if (loaded->kind == TIMER_OBJECT)
            o = loaded->needs_fixup ? fixup_object(loaded, ghost, &mapped) : loaded->arg.object;
        drop_unlinked(link, o);
    }
}

// The first object of a loaded timer that counts fewer timers than the
// queue holds for it, or null.
const obj* miscounted_object()
{
    std::unordered_map<const obj*, long> named;
    for (const timer_element* t = timer_base; t; t = t->next)
        if (t->kind == TIMER_OBJECT)
            ++named[t->arg.object];
    for (const timer_element* t = timer_base; t; t = t->next)
        if (t->relink_pending && t->kind == TIMER_OBJECT && named[t->arg.object] > t->arg.object->timed)
            return t->arg.object;
    return nullptr;
}

} // namespace

const char* timer_kind_name(int kind)
{
    static const char* const names[timer_kind_count] = {"level", "global", "object", "monster"};
    return kind >= 0 && kind < timer_kind_count ? names[kind] : "unknown";
}

const char* timer_function_name(int func_index)
{
    return func_index >= 0 && func_index < timer_function_count ? timer_functions[func_index].name : "unknown";
}

bool start_timer(long turns, int kind, int func_index, light_owner arg)
{
    if (kind < 0 || kind >= timer_kind_count || func_index < 0 || func_index >= timer_function_count)
        panic("start_timer (%s: %d)", timer_kind_name(kind), func_index);
    // A monster timer could be saved but never restored: none is kept.
    if (kind == TIMER_MONSTER) {
        impossible("start_timer: monster timers are not kept (%s)", timer_function_name(func_index));
        return false;
    }
    for (const timer_element* t = timer_base; t; t = t->next)
        if (t->kind == kind && t->func_index == func_index && same_owner(t->arg, arg)) {
            char what[64];
            std::snprintf(what, sizeof what, "%s timer", timer_function_name(func_index));
            impossible("Attempted to start duplicate %s, aborted.", what);
            return false;
        }
    auto* t = static_cast<timer_element*>(alloc_or_panic(sizeof(timer_element)));
    *t = timer_element{};
    t->tid = timer_id++;
    t->timeout = static_cast<std::int32_t>(current_turn() + turns);
    t->kind = static_cast<std::int16_t>(kind);
    t->func_index = static_cast<std::int16_t>(func_index);
    t->arg = arg;
    insert_timer(t);
    if (kind == TIMER_OBJECT)
        ++arg.object->timed;
    return true;
}

long cancel_timer(int func_index, light_owner arg)
{
    for (timer_element** link = &timer_base; *link; link = &(*link)->next) {
        timer_element* t = *link;
        if (t->func_index != func_index || !same_owner(t->arg, arg))
            continue;
        *link = t->next;
        if (t->kind == TIMER_OBJECT)
            --t->arg.object->timed;
        run_cleanup(t);
        const long left = t->timeout - current_turn();
        std::free(t);
        return left;
    }
    return 0;
}

void run_due_timers()
{
    // The head leaves the queue before its function runs: the function may
    // start timers, due ones too, and they fire in this same pass.
    while (timer_base && timer_base->timeout <= current_turn()) {
        timer_element* t = timer_base;
        timer_base = t->next;
        if (t->kind == TIMER_OBJECT)
            --t->arg.object->timed;
        timer_functions[t->func_index].function(&t->arg, t->timeout);
        std::free(t);
    }
}

long timer_fire_time(int func_index, light_owner arg)
{
    for (const timer_element* t = timer_base; t; t = t->next)
        if (t->func_index == func_index && same_owner(t->arg, arg))
            return t->timeout;
    return 0;
}

bool obj_has_timer(const obj* o, int func_index)
{
    for (const timer_element* t = timer_base; t; t = t->next)
        if (t->func_index == func_index && is_object_timer(t, o))
            return true;
    return false;
}

long spot_timer_fire_time(int x, int y, int func_index)
{
    for (const timer_element* t = timer_base; t; t = t->next)
        if (is_spot_timer(t, x, y, func_index))
            return t->timeout;
    return 0;
}

long spot_timer_turns_left(int x, int y, int func_index)
{
    const long when = spot_timer_fire_time(x, y, func_index);
    return when < 1 ? 0 : when - current_turn();
}

void stop_spot_timers(int x, int y, int func_index)
{
    stop_timers_where([=](const timer_element* t) { return is_spot_timer(t, x, y, func_index); });
}

void obj_move_timers(obj* from, obj* to)
{
    int moved = 0;
    for (timer_element* t = timer_base; t; t = t->next)
        if (is_object_timer(t, from)) {
            t->arg = owner_of(to);
            ++to->timed;
            ++moved;
        }
    if (moved != from->timed)
        panic("obj_move_timers");
    from->timed = 0;
}

void copy_obj_timers(const obj* from, obj* to)
{
    // A copy may go in anywhere in the queue; it belongs to the other object
    // and is passed over when the walk reaches it.
    for (const timer_element* t = timer_base; t; t = t->next)
        if (is_object_timer(t, from))
            start_timer(t->timeout - current_turn(), TIMER_OBJECT, t->func_index, owner_of(to));
}

void stop_all_obj_timers(obj* o)
{
    stop_timers_where([o](const timer_element* t) { return is_object_timer(t, o); });
    o->timed = 0;
}

bool obj_is_local(const obj* o)
{
    switch (o->where) {
    case OBJ_INVENT:
    case OBJ_MIGRATING:
        return false;
    case OBJ_FLOOR:
    case OBJ_BURIED:
        return true;
    case OBJ_CONTAINED:
        return obj_is_local(o->container);
    case OBJ_MINVENT:
        return mon_is_local(o->carrier);
    default:
        panic("obj_is_local");
    }
}

bool mon_is_local(const monst* m)
{
    for (const monst* other = migrating_monsters; other; other = other->nmon)
        if (other == m)
            return false;
    for (const monst* other = mydogs; other; other = other->nmon)
        if (other == m)
            return false;
    return true;
}

bool timer_is_local(const timer_element* t)
{
    // A timer still holding an id came with the game state and waits for
    // its object there.
    if (t->needs_fixup && (t->kind == TIMER_OBJECT || t->kind == TIMER_MONSTER))
        return false;
    switch (t->kind) {
    case TIMER_LEVEL:
        return true;
    case TIMER_GLOBAL:
        return false;
    case TIMER_OBJECT:
        return obj_is_local(t->arg.object);
    case TIMER_MONSTER:
        return mon_is_local(t->arg.monster);
    default:
        panic("timer_is_local");
    }
}

void write_timer(int fd, timer_element* t)
{
    field_writer out;
    put_timer(out, t);
    save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
}

void store_timers(int fd, int mode, int part)
{
    if (mode & (timer_save_count | timer_save_write)) {
        field_writer out;
        if (part == timer_part_global)
            out.u32(timer_id);
        std::int32_t count = 0;
        for (const timer_element* t = timer_base; t; t = t->next)
            if (in_part(t, part))
                ++count;
        out.i32(count);
        for (const timer_element* t = timer_base; t; t = t->next)
            if (in_part(t, part))
                put_timer(out, t);
        save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
    }
    if (mode & timer_save_free) {
        for (timer_element** link = &timer_base; *link;) {
            timer_element* t = *link;
            if (!in_part(t, part)) {
                link = &t->next;
                continue;
            }
            *link = t->next;
            std::free(t);
        }
    }
}

bool load_timers(int fd, int part, bool ghost, long adjustment)
{
    std::uint32_t counter = timer_id;
    timer_element* chain = nullptr;
    if (const char* refused = read_timer_stream(fd, part, ghost, adjustment, &counter, &chain)) {
        impossible("load_timers: refused a bad %s", refused);
        return false;
    }
    timer_id = counter;
    while (chain) {
        timer_element* next = chain->next;
        insert_timer(chain);
        chain = next;
    }
    return true;
}

bool relink_timers(bool ghost)
{
    // A bones object that did not come with its level cannot take its timer.
    for (timer_element** link = &timer_base; *link;) {
        timer_element* t = *link;
        bool mapped = true;
        if (t->needs_fixup && t->kind == TIMER_OBJECT && !fixup_object(t, ghost, &mapped) && !mapped) {
            const std::uint32_t id = t->arg.id_number;
            drop_unlinked(link, nullptr);
            impossible("relink_timers: no id mapping for o_id %u, timer dropped", id);
            continue;
        }
        link = &t->next;
    }
    // Every id must name an object before any timer takes one: a stream
    // with an id found nowhere is refused whole.
    for (const timer_element* t = timer_base; t; t = t->next) {
        bool mapped = true;
        if (t->needs_fixup && !fixup_object(t, ghost, &mapped)) {
            const std::uint32_t id = t->arg.id_number;
            drop_loaded(ghost);
            impossible("relink_timers: refused a bad object id: cant find o_id %u", id);
            return false;
        }
    }
    for (timer_element* t = timer_base; t; t = t->next) {
        bool mapped = true;
        if (t->needs_fixup) {
            t->arg = owner_of(fixup_object(t, ghost, &mapped));
            t->needs_fixup = false;
        }
    }
    // An object freed by one of its timers stops the others only when it
    // counts them all: a stream naming an object more often than the object
    // counts would leave a timer on the freed object.
    if (const obj* o = miscounted_object()) {
        const std::uint32_t id = o->o_id;
        drop_loaded(ghost);
        impossible("relink_timers: refused a bad timer count of o_id %u", id);
        return false;
    }
    for (timer_element* t = timer_base; t; t = t->next)
        t->relink_pending = false;
    return true;
}

void timer_sanity()
{
    for (const timer_element* t = timer_base; t; t = t->next)
        if (t->kind == TIMER_OBJECT && !t->needs_fixup && t->arg.object->timed == 0)
            impossible("timer sanity: untimed obj %s, timer %ld", ptr_to_text(t->arg.object),
                       static_cast<long>(t->tid));
}

void timer_memory_count(char* header, std::size_t header_size, long* count, long* size)
{
    std::snprintf(header, header_size, "timers, size %d", timer_record_size);
    *count = 0;
    for (const timer_element* t = timer_base; t; t = t->next)
        ++*count;
    *size = *count * timer_record_size;
}

void print_timer_queue(int window, const timer_element* first)
{
    if (!first) {
        live_port.putstr(window, 0, " <empty>");
        return;
    }
    live_port.putstr(window, 0, "timeout  id   kind   call");
    char line[256];
    for (const timer_element* t = first; t; t = t->next) {
        std::snprintf(line, sizeof line, " %4ld   %4ld  %-6s %s(%s)", static_cast<long>(t->timeout),
                      static_cast<long>(t->tid), timer_kind_name(t->kind), timer_function_name(t->func_index),
                      ptr_to_text(t->arg.object));
        live_port.putstr(window, 0, line);
    }
}

int timeout_command()
{
    const int window = live_port.create_dvwindow(WIN_TEXT);
    if (window == WIN_NONE)
        return 0;
    char line[256];
    std::snprintf(line, sizeof line, "Current time = %ld.", current_turn());
    live_port.putstr(window, 0, line);
    live_port.putstr(window, 0, "Active timeout queue:");
    print_timer_queue(window, timer_base);
    live_port.putstr(window, 0, "");

    int width = 0;
    for (const timed_property_name* row = timed_property_names; row->name; ++row)
        if (prop_timeout(row->prop)) {
            const int length = static_cast<int>(std::strlen(row->name));
            if (length > width)
                width = length;
        }
    if (width == 0) {
        live_port.putstr(window, 0, "No timed properties.");
    } else {
        live_port.putstr(window, 0, "Timed properties:");
        const timed_property_name* settable_from = timed_property_names;
        while (settable_from->name && settable_from->prop != prop_fire_resistance)
            ++settable_from;
        bool settable_said = false;
        for (const timed_property_name* row = timed_property_names; row->name; ++row) {
            const long left = static_cast<long>(prop_timeout(row->prop));
            if (!left)
                continue;
            if (!settable_said && row >= settable_from) {
                live_port.putstr(window, 0, " -- settable via #wizintrinsic only --");
                settable_said = true;
            }
            std::snprintf(line, sizeof line, " %-*s %4ld", width, row->name, left);
            live_port.putstr(window, 0, line);
        }
    }
    live_port.display_dvwindow(window, true);
    live_port.destroy_dvwindow(window);
    return 0;
}
