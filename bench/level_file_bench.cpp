// Writing and reading the file of a full level, as every level change does
// on leaving and on coming back: a seeded first level of the build's own
// dungeon with its rooms, filled up to 50 monsters carrying three things
// each, 200 objects on the floor and a dozen traps.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_data.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/hero/attributes.h"
#include "core/end_game/level_file.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/hero/trap_list.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "platform/host_files.h"

namespace {

constexpr int monsters_wanted = 50;
constexpr int carried_each = 3;
constexpr int floor_objects_wanted = 200;
constexpr int traps_wanted = 12;

// The step to the next node is passed in because the lists link through different fields: nmon,
// nobj and next. A null head gives 0.
template <typename T, typename Next>
int chain_length(const T* head, Next next)
{
    int n = 0;
    for (const T* p = head; p; p = next(p))
        ++n;
    return n;
}

// A random floor square of a random room.
bool room_spot(map_spot* spot)
{
    // The room count is tested first so that rn2 is not asked to choose among no rooms. False
    // means that spot must not be used.
    return room_count > 0 && random_spot_in_room(&rooms[rn2(room_count)], spot);
}

// Member order matters: path is built from data.trouble, so data must be declared first. On
// destruction the body removes the level file, then data removes the folder that held it.
struct full_level {
    bench_game_data data{"yd-level-file-bench"};
    std::string path = (data.trouble / "level.1").string();
    bool full = false;

    full_level()
    {
        make_seeded_first_level(3);
        hero.x = static_cast<std::uint8_t>((rooms[0].lx + rooms[0].hx) / 2);
        hero.y = static_cast<std::uint8_t>((rooms[0].ly + rooms[0].hy) / 2);

        // Counting starts from what the level was created with, so the wanted numbers are
        // minimums. makemon may return null; such a try adds 0, and the limit on tries ends the
        // loop on a level that cannot take more.
        int monsters = chain_length(level.fmon, [](const monst* m) { return m->nmon; });
        for (int tries = 0; tries < 10000 && monsters < monsters_wanted; ++tries)
            monsters += makemon(nullptr, 0, 0, makemon_no_group) != nullptr;
        for (monst* m = level.fmon; m; m = m->nmon)
            for (int i = chain_length(m->minvent, [](const obj* o) { return o->nobj; }); i < carried_each; ++i)
                add_to_minv(m, make_random_obj(0, false));

        int objects = chain_length(level.fobj, [](const obj* o) { return o->nobj; });
        map_spot spot{};
        for (int tries = 0; tries < 10000 && objects < floor_objects_wanted; ++tries)
            if (room_spot(&spot) && make_random_obj_at(0, spot.x, spot.y, false))
                ++objects;

        int traps = chain_length(level_traps, [](const trap* t) { return t->next; });
        // Squares that already have a trap are passed over, which costs a try but keeps the count
        // to new traps. The kind is drawn from 1 to 12.
        for (int tries = 0; tries < 1000 && traps < traps_wanted; ++tries)
            if (room_spot(&spot) && !trap_at(spot.x, spot.y) && make_trap_at(spot.x, spot.y, 1 + rn2(12)))
                ++traps;

        // The loops above can run out of tries, so both benchmarks check this flag and report an
        // error instead of timing a smaller level.
        full = monsters >= monsters_wanted && objects >= floor_objects_wanted && traps >= traps_wanted;
    }
    ~full_level() { host_remove(path); }
};

full_level& level_once()
{
    // Built on the first call and shared by both benchmarks, so whichever runs must leave the
    // level in memory for the other.
    static full_level setup;
    return setup;
}

void BM_WriteLevelFile(benchmark::State& state)
{
    full_level& setup = level_once();
    if (!setup.full) {
        state.SkipWithError("the level could not be filled");
        return;
    }
    long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = host_open(setup.path, host_open_mode::create);
        state.ResumeTiming();
        // Writing without level_save_free keeps the level in memory, so each pass writes the same
        // contents. Opening, measuring and closing the file are left out of the time.
        putlev(fd, 1, level_save_write);
        state.PauseTiming();
        // Seeking to the end (origin 2) returns the offset there, which is the file's size.
        bytes = host_seek(fd, 0, 2);
        host_close(fd);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteLevelFile)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelFile(benchmark::State& state)
{
    full_level& setup = level_once();
    if (!setup.full) {
        state.SkipWithError("the level could not be filled");
        return;
    }
    // The file is written here again so that this benchmark also works when run alone. Saving with
    // the free flag empties the level from memory, ready for the first getlev.
    int fd = host_open(setup.path, host_open_mode::create);
    putlev(fd, 1, level_save_write | level_save_free);
    host_close(fd);
    fd = host_open(setup.path, host_open_mode::read);
    bool read = true;
    for (auto _ : state) {
        state.PauseTiming();
        // One descriptor serves every pass, so it must be rewound or the second read would start
        // at the end of the level's data.
        host_seek(fd, 0, 0);
        state.ResumeTiming();
        // getlev stands before the && so that it runs on every pass, even after a failure; one
        // refusal keeps read false to the end.
        read = getlev(fd, 0, 0, false) && read;
        state.PauseTiming();
        // With only the free flag nothing is written, so no real descriptor is needed. The level
        // just read is released before the next pass loads another over it.
        putlev(-1, 1, level_save_free);
        state.ResumeTiming();
    }
    // The level is left in memory for whatever runs next.
    host_seek(fd, 0, 0);
    // The last pass freed its level, so one more read is needed, outside the timing.
    getlev(fd, 0, 0, false);
    host_close(fd);
    if (!read)
        state.SkipWithError("the level file was refused");
}
BENCHMARK(BM_ReadLevelFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
