// Making a random monster at a random spot, as each turn may: a seeded first
// level of the build's own dungeon, filled up to 50 monsters; each new one is
// freed again so the count stays at 50.
#include <benchmark/benchmark.h>

#include "bench/game_data.h"
#include "core/display/light_source.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/frame/rng.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"

namespace {

void free_newest()
{
    monst* m = level.fmon;
    level.fmon = m->nmon;
    m->nmon = nullptr;
    level.monster_grid[m->x][m->y] = nullptr;
    del_light_source(light_monster, owner_of(m));
    free_mon_inventory(m);
    dealloc_monst(m);
}

int monsters_on_level()
{
    int count = 0;
    for (const monst* m = level.fmon; m; m = m->nmon)
        ++count;
    return count;
}

struct filled_level {
    bench_game_data data{"yd-monster-bench"};
    bool filled = false;
    filled_level()
    {
        make_seeded_first_level(3);
        hero.x = static_cast<std::uint8_t>((rooms[0].lx + rooms[0].hx) / 2);
        hero.y = static_cast<std::uint8_t>((rooms[0].ly + rooms[0].hy) / 2);
        flush_species_choice_cache(-1);
        int count = monsters_on_level();
        for (int tries = 0; tries < 10000 && count < 50; ++tries)
            count += makemon(nullptr, 0, 0, makemon_no_group) != nullptr;
        filled = count >= 50;
    }
    ~filled_level()
    {
        while (level.fmon)
            free_newest();
    }
};

void BM_RandomMonsterAtRandomSpot(benchmark::State& state)
{
    static filled_level setup;
    if (!setup.filled) {
        state.SkipWithError("the level could not be filled with 50 monsters");
        return;
    }
    // Births are not counted: a million of them would leave every species
    // extinct, and later draws would time only the refusal.
    long made = 0;
    for (auto _ : state) {
        monst* m = makemon(nullptr, 0, 0, makemon_no_group | makemon_no_birth_count);
        benchmark::DoNotOptimize(m);
        if (m) {
            free_newest();
            ++made;
        }
    }
    // A refusal is quicker than a monster: the share made tells what was timed.
    state.counters["made"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomMonsterAtRandomSpot)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
