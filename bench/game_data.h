// What a benchmark of play needs before its first level: the build's data
// library, a scratch trouble folder for the panic log (a level whose file is
// missing is reported there while it becomes a maze), the dungeon laid out
// once and the object kinds and species of a new game.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"

struct bench_game_data {
    explicit bench_game_data(const char* name)
    {
        live_port = *get_safe_port_record(0);
        trouble = std::filesystem::temp_directory_path() / (std::string(name) + "." + std::to_string(std::rand()));
        std::filesystem::create_directories(trouble);
        prefix_dirs[DATAPREFIX] = dup_string(YD_DATA_DIR "/");
        prefix_dirs[TROUBLEPREFIX] = dup_string((trouble.string() + "/").c_str());
        dlb_init();
        current_role = role_table[0];
        seed_rng_stream_with(1, rn2);
        init_dungeons();
        init_object_kinds();
        species_table_init();
    }
    ~bench_game_data()
    {
        std::error_code ignored;
        std::filesystem::remove_all(trouble, ignored);
    }
    std::filesystem::path trouble;
};

// A first level of the main dungeon made from the seed for a human valkyrie
// of experience level 1, as the play benchmarks start from.
inline void make_seeded_first_level(unsigned seed)
{
    current_role = role_table[role_valkyrie];
    current_race = race_table[race_human];
    hero = hero_record{};
    hero.exp_level = 1;
    hero.cur_level = {0, 1};
    seed_rng_stream_with(seed, rn2);
    create_level();
}
