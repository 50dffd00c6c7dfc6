// Timed map regions of the current level: making, adding and removing them,
// who is inside, their ageing every turn, the gas cloud, and their stored
// form at the end of a level file. The record is in core/dungeon/dungeon.h.
#pragma once
#include <cstdint>

#include "core/dungeon/dungeon.h"
#include "core/frame/stored_fields.h"
#include "core/objects/object_store.h"

struct monst;

extern region** timed_regions;
extern std::int32_t region_count;
extern std::int32_t region_capacity;

region* region_create(const region_rect* rects, int count);
void region_add_rect(region* r, const region_rect& rect);
void region_add_to_level(region* r);
void region_remove_from_level(region* r);
void region_free(region* r);
void regions_clear_all();
bool rect_contains(const region_rect& rect, int x, int y);
bool region_contains(const region* r, int x, int y);
bool region_has_monster(const region* r, const monst* m);
void region_add_monster(region* r, const monst* m);
void region_remove_monster(region* r, const monst* m);
// The hero or a monster is about to stand on x, y: false forbids it.
bool region_move_hero(int x, int y);
bool region_move_monster(monst* m, int x, int y);
void region_update_hero();
void region_update_monster(monst* m);
region* make_gas_cloud(int x, int y, int radius, int damage);
bool hero_in_harmful_cloud();
void clear_hero_cloud_trouble();

// Save mode bits: 1 count and 2 write both write the regions; 4 frees them.
constexpr int regions_mode_count = 1;
constexpr int regions_mode_write = 2;
constexpr int regions_mode_free = 4;
void write_regions(field_writer& out, int mode);
// Reads the regions stored at saved turn; ghostly for a bones level. Null
// once read, else the name of the field refused; a refused stream leaves
// no region.
const char* load_regions(stored_source& in, bool ghostly);
// The stored form through the save and restore layers of the level files;
// a refused stream is a corrupt level file.
void regions_save(int fd, int mode);
void regions_restore(int fd, bool ghostly);
// For the memory statistics: header holds format filled with the record and
// rectangle sizes.
void region_memory_stats(const char* format, char* header, long* count, long* size)
    __attribute__((format(printf, 1, 0)));
