// Random byte changes to the three stored parts of a level that level and
// bones files carry: the room table, the trap chain and the regions. Every
// damaged copy is read back or refused with the name of a field, and a
// refused copy leaves nothing behind; the sanitizer pass runs it too.
#include <gtest/gtest.h>

#include <random>

#include "core/dungeon/room_table.h"
#include "core/dungeon/rooms.h"
#include "core/dungeon/timed_regions.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/trap_list.h"
#include "tests/support/level_fixture.h"
#include "tests/support/memory_source.h"

namespace {

using StoredLevelParts = level_fixture;

constexpr int mutation_cases = 3000;

// A copy with one to four bytes changed, or cut short, or grown by one.
std::vector<unsigned char> damaged(const std::vector<unsigned char>& good, std::mt19937& random)
{
    std::vector<unsigned char> bytes = good;
    switch (random() % 6) {
    case 0:
        bytes.resize(random() % bytes.size());
        break;
    case 1:
        bytes.insert(bytes.begin() + static_cast<long>(random() % bytes.size()),
                     static_cast<unsigned char>(random()));
        break;
    default:
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
            const unsigned char values[] = {0, 0xff, 0x7f, 0x80, 1, static_cast<unsigned char>(random())};
            bytes[random() % bytes.size()] = values[random() % 6];
        }
    }
    return bytes;
}

TEST_F(StoredLevelParts, DamagedCopiesAreReadOrRefusedByName)
{
    build(0, 3, 11);
    ASSERT_GT(room_count, 1);
    ASSERT_TRUE(append_subroom(&rooms[0], rooms[0].lx, rooms[0].ly, rooms[0].lx, rooms[0].ly, false,
                               ordinary_room, true));
    field_writer table;
    write_room_table(table);

    fill(1, 0, 79, 20, ROOM);
    for (int kind = 1; kind <= trap_kind_count; ++kind)
        make_trap_at(kind + 3, 7, kind);
    field_writer chain;
    write_trap_chain(chain, false);
    free_level_traps();

    hero.x = hero.y = 1;
    turn_counter = 50;
    make_gas_cloud(30, 10, 3, 8)->enter_message = strdup("毒だ！");
    make_gas_cloud(50, 10, 1, 0)->time_to_live = -1;
    field_writer stored_regions;
    write_regions(stored_regions, regions_mode_write | regions_mode_free);

    // A damaged cloud may choke hard: the hero resists its poison, so a run of
    // bad clouds never kills him in the middle of the cases.
    hero.props[prop_poison_resistance].intrinsic = intrinsic_permanent;
    std::mt19937 random(20261227);
    const std::vector<unsigned char>* goods[3] = {&table.data(), &chain.data(), &stored_regions.data()};
    int refused[3] = {};
    for (int i = 0; i < mutation_cases; ++i) {
        const int part = i % 3;
        const std::vector<unsigned char> bytes = damaged(*goods[part], random);
        memory_source m{&bytes};
        stored_source in{memory_source::read, &m};
        const char* field = nullptr;
        switch (part) {
        case 0:
            field = load_room_table(in, i % 2 == 0);
            if (field) {
                EXPECT_EQ(room_count, 0);
            } else {
                ASSERT_LE(room_count, 61);
                EXPECT_EQ(rooms[room_count].hx, -1);
                for (int r = 0; r < room_count; ++r)
                    EXPECT_EQ(rooms[r].resident, nullptr);
            }
            break;
        case 1:
            field = load_trap_chain(in);
            if (field) {
                EXPECT_EQ(level_traps, nullptr);
            }
            for (const trap* t = level_traps; t; t = t->next)
                ASSERT_TRUE(t->kind >= 1 && t->kind <= 23 && valid_map_xy(t->x, t->y));
            free_level_traps();
            break;
        default:
            field = load_regions(in, i % 2 == 0);
            if (field) {
                EXPECT_EQ(region_count, 0);
            }
            regions_turn();
            regions_clear_all();
            break;
        }
        if (field) {
            ++refused[part];
            EXPECT_NE(field[0], '\0');
        }
    }
    for (int part = 0; part < 3; ++part)
        EXPECT_GT(refused[part], 0) << part;
    turn_counter = 0;
    hero.props[prop_poison_resistance].intrinsic = 0;
}

} // namespace
