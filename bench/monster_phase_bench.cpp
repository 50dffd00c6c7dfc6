// One monster phase as the hero waits for it: a seeded first level of rooms
// and corridors holding 50 awake hostile jackals, each with the points for
// one action and a free step to take. Before every phase the pack is put
// back where it started, so that each phase times monsters that still have
// somewhere to go.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_data.h"
#include "core/display/light_source.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/objects/object_lists.h"

namespace {

constexpr int pack_size = 50;

struct start_spot {
    monst* m;
    int x, y;
};

struct hunted_level {
    bench_game_data data{"yd-monster-phase-bench"};
    std::vector<start_spot> pack;
    bool all_move = false;
    hunted_level()
    {
        make_seeded_first_level(7);
        // Only the pack is timed: what the level made is taken away.
        while (level.fmon)
            free_newest();
        hero.base_form = hero.cur_form = current_role.male_species;
        hero_monst.data = &species_table[hero.cur_form];
        hero.hp = hero.hp_max = 1000;
        hero.xray_range = -1;
        hero.night_vision_range = 1;
        level.traits.hero_memory = 1;
        hero.x = static_cast<std::uint8_t>((rooms[0].lx + rooms[0].hx) / 2);
        hero.y = static_cast<std::uint8_t>((rooms[0].ly + rooms[0].hy) / 2);
        init_vision();
        reset_vision();
        recalc_vision(0);
        // A jackal boxed in by the others takes no step: it is replaced
        // until one trial phase moves every member of the pack.
        for (int round = 0; round < 20; ++round) {
            fill_pack();
            reset();
            seed_rng_stream_with(11, rn2);
            monsters_take_turns();
            std::vector<start_spot> movers;
            for (const start_spot& s : pack)
                if (s.m->x != s.x || s.m->y != s.y)
                    movers.push_back(s);
                else
                    free_monster(s.m);
            const bool all_moved = movers.size() == pack.size();
            pack = movers;
            if (all_moved && static_cast<int>(pack.size()) == pack_size)
                break;
        }
        all_move = static_cast<int>(pack.size()) == pack_size;
    }
    void fill_pack()
    {
        species* jackal = &species_table[species_by_name("ジャッカル")];
        for (int tries = 0; tries < 1000 && static_cast<int>(pack.size()) < pack_size; ++tries) {
            monst* m = makemon(jackal, 0, 0, makemon_no_group | makemon_no_birth_count | makemon_angry);
            if (!m)
                continue;
            // Not next to the hero, where a jackal would attack, not move.
            if (dist_squared(m->x, m->y, hero.x, hero.y) <= 2) {
                free_monster(m);
                continue;
            }
            pack.push_back({m, m->x, m->y});
        }
    }
    ~hunted_level()
    {
        while (level.fmon)
            free_newest();
    }

    static void free_newest() { free_monster(level.fmon); }
    static void free_monster(monst* m)
    {
        relmon(m, nullptr);
        del_light_source(light_monster, owner_of(m));
        free_mon_inventory(m);
        dealloc_monst(m);
    }
    // Back to the starting squares, awake, hostile and ready to act.
    void reset()
    {
        for (const start_spot& s : pack)
            if (level.monster_grid[s.m->x][s.m->y] == s.m)
                level.monster_grid[s.m->x][s.m->y] = nullptr;
        for (const start_spot& s : pack) {
            monst* m = s.m;
            m->x = static_cast<std::int8_t>(s.x);
            m->y = static_cast<std::int8_t>(s.y);
            level.monster_grid[s.x][s.y] = m;
            m->move_points = 12;
            m->status1 = (m->status1 & ~(ms1_asleep | ms1_fleeing | ms1_flee_timer)) | ms1_can_see;
            m->status2 = (m->status2 & ~(ms2_peaceful | ms2_trapped | ms2_frozen_timer)) | ms2_can_move;
            m->strategy = 0;
            m->hit_points = m->max_hit_points;
        }
    }
    int moved() const
    {
        int count = 0;
        for (const start_spot& s : pack)
            count += s.m->x != s.x || s.m->y != s.y;
        return count;
    }
};

void BM_MonsterPhaseFiftyHunters(benchmark::State& state)
{
    static hunted_level setup;
    if (!setup.all_move) {
        state.SkipWithError("no pack of 50 jackals that all move was found");
        return;
    }
    long moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.reset();
        seed_rng_stream_with(11, rn2);
        state.ResumeTiming();
        benchmark::DoNotOptimize(monsters_take_turns());
        state.PauseTiming();
        moved += setup.moved();
        state.ResumeTiming();
    }
    // How many of the 50 took a step: what one phase was made of.
    state.counters["moved"] = benchmark::Counter(static_cast<double>(moved) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MonsterPhaseFiftyHunters)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
