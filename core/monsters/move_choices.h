// Where a monster may step: the neighbouring squares open to it, with the
// permission bits its mover passes in and the information bits each square
// comes back with, and the two tests of one monster against another.
#pragma once
#include <cstdint>

struct monst;
struct map_spot;

// Permission bits (passed in) and information bits (returned per square)
// share one word.
constexpr std::uint32_t allow_displace = 0x1000;
constexpr std::uint32_t allow_traps = 0x20000;
constexpr std::uint32_t allow_hero = 0x40000;
constexpr std::uint32_t allow_monsters = 0x80000;
constexpr std::uint32_t allow_tame = 0x100000;
constexpr std::uint32_t not_in_line = 0x200000;
constexpr std::uint32_t open_doors = 0x400000;
constexpr std::uint32_t unlock_doors = 0x800000;
constexpr std::uint32_t break_doors = 0x1000000;
constexpr std::uint32_t allow_boulder = 0x2000000;
constexpr std::uint32_t pass_walls = 0x4000000;
constexpr std::uint32_t allow_dig = 0x8000000;
constexpr std::uint32_t pass_bars = 0x10000000;
constexpr std::uint32_t allow_sanctuary = 0x20000000;
constexpr std::uint32_t allow_scary = 0x40000000;
constexpr std::uint32_t no_garlic = 0x80000000;

// Up to eight neighbours of the monster, in order of increasing x and then
// y, with an information word for each; the number of squares.
int list_monster_moves(monst* m, map_spot squares[8], std::uint32_t info[8], std::uint32_t flags);
// allow_monsters | allow_tame when m preys on other by nature, else 0.
std::uint32_t mon_hunts_mon(const monst* m, const monst* other);
// allow_displace when m may swap places with other, else 0.
std::uint32_t mon_can_displace(const monst* m, const monst* other);
