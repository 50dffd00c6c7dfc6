// Light sources: the lamps, candles, burning objects and glowing monsters
// that light the squares around them, one record each on one global list,
// and their place in the save file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

struct obj;
struct monst;
struct sight_matrix;

// What a light source belongs to (light_source.type).
enum light_type : std::int16_t {
    light_object = 0,
    light_monster = 1,
};

// Bits of light_source.flags.
constexpr std::uint16_t light_shown = 0x1;      // applied in the current recalculation
constexpr std::uint16_t light_needs_relink = 0x2;   // id holds an id number, not a pointer

// The one-word value a light source or a timer carries: the object or
// monster it belongs to, or, between loading and relinking, its id number; a
// timer may carry a number or a map position instead. Each maker starts from
// the all-zero word, so two values made alike compare equal byte for byte.
union light_owner {
    obj* object;
    monst* monster;
    std::uint32_t id_number;
    long long_value;                // also a position: x * 65536 + y
    unsigned uint_value;
};
static_assert(sizeof(light_owner) == sizeof(void*), "the value is one pointer-sized word");

// One light source. The save file keeps it as 16 bytes: 4 zero bytes where
// the link stood, x, y, range, flags, type and the owner's id number.
struct light_source {
    light_source* next;
    std::int8_t x, y;               // where it was last located; 0, 0 when not
    std::int16_t range;             // 1..15
    std::uint16_t flags;
    std::int16_t type;              // light_type
    light_owner id;
};
constexpr int light_record_size = 16;

// The list, newest first.
extern light_source* light_source_list;

inline light_owner owner_of(obj* o)
{
    light_owner owner{};
    owner.object = o;
    return owner;
}
inline light_owner owner_of(monst* m)
{
    light_owner owner{};
    owner.monster = m;
    return owner;
}
inline light_owner long_as_arg(long value)
{
    light_owner owner{};
    owner.long_value = value;
    return owner;
}
inline light_owner uint_as_arg(unsigned value)
{
    light_owner owner{};
    owner.uint_value = value;
    return owner;
}
// A map position, as level timers carry it.
inline light_owner spot_as_arg(int x, int y)
{
    return long_as_arg(static_cast<long>(x) * 65536 + y);
}
inline bool same_owner(const light_owner& a, const light_owner& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool light_sources_exist();
// A range outside 1..15 is reported and nothing is made.
void new_light_source(int x, int y, int range, int type, light_owner id);
void del_light_source(int type, light_owner id);

// Lit and of a kind that burns (or the light-giving artifact).
bool obj_is_burning(const obj* o);
bool obj_gives_light(const obj* o);
// The range of a lamp, a candelabrum by its candles, or a stack of candles.
int candle_radius(const obj* o);
// 0 unless the object is the lit light-giving artifact; then 1..3 by its
// curse state.
int artifact_light_radius(const obj* o);
// The adverb messages use for the artifact's light.
const char* artifact_light_word(const obj* o);
void obj_adjust_light_radius(obj* o, int range);
// Two lit objects merged into survivor; absorbed stops burning.
void obj_merge_light(obj* absorbed, obj* survivor);
// A lit stack was split: the new part gets lights of its own.
void split_object_light(obj* source, obj* split_off);
// The lights of source now belong to dest.
void move_object_light(obj* source, obj* dest);
// Puts out the first burning object whose light stands at x, y (the
// light-giving artifact only goes out when unwielded).
void snuff_lights_at(int x, int y);

// Locates every source and marks temp_lit in the matrix where it shines.
void apply_light_sources(sight_matrix& matrix);

// A lit object flying past x, y lights the squares around it for a moment;
// the cleanup afterwards marks the monsters it showed that are unseen again.
void show_passing_light(obj* o, int x, int y);
void passing_light_cleanup();

// Where bits: 0x1 the level's living monsters, 0x2 the migrating ones, 0x4
// those following the hero; id 0 is the hero's own record.
monst* find_monster_by_id(std::uint32_t id, int where);

// Mode bits: 0x1 count and 0x2 write (both write the records), 0x4 free.
// Range 0: the sources that stay with the level; 1: those that travel with
// the game state.
constexpr int light_save_count = 0x1;
constexpr int light_save_write = 0x2;
constexpr int light_save_free = 0x4;
void save_light_sources(int fd, int mode, int range);
// Reads the records onto the head of the list, in reverse file order;
// false for a count no writer stores.
bool load_light_sources(int fd);
// Turns the loaded id numbers back into pointers; ghost: through the id map
// of the bones level being loaded.
void relink_light_sources(bool ghost);

// The debug consistency check of the light sources.
void check_light_sources();
// For the memory report: the heading "light sources, size 16", the record
// count and their bytes.
void light_memory_stats(char* header, std::size_t header_size, long* count, long* size);
// The "lightsources" command of debug mode: lists them; no game time passes.
int lightsources_command();
