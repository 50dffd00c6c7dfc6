// The hero's overview of every level he has been on: remembered features,
// visited rooms, the branch he took, and the player's own annotation. The
// records are saved with the dungeon layout.
#pragma once

#include <cstdint>

#include "core/dungeon/level.h"
#include "core/dungeon/level_id.h"

struct branch;
class field_writer;

// Counts of the features word saturate at 3 ("many").
enum overview_feature_shift : int {
    ov_fountains = 0,
    ov_sinks = 2,
    ov_altars = 4,
    ov_thrones = 6,
    ov_graves = 8,
    ov_trees = 10,
    ov_shops = 18,
    ov_temples = 20,
    ov_altar_alignment = 22,  // 0 none or mixed, 1 chaotic, 2 neutral, 3 lawful
    ov_shop_type = 24,        // 5 bits: one room kind, 13 untended, 0 mixed
};
constexpr std::uint32_t ov_shop_untended = 13;

// Bits of the flags word.
constexpr std::uint32_t ov_unreachable = 1u << 0;
constexpr std::uint32_t ov_forgotten = 1u << 1;
constexpr std::uint32_t ov_bones_known = 1u << 2;
constexpr std::uint32_t ov_oracle_seen = 1u << 3;
constexpr std::uint32_t ov_sokoban_solved = 1u << 4;
constexpr std::uint32_t ov_bigroom_seen = 1u << 5;
constexpr std::uint32_t ov_drawbridge_seen = 1u << 6;
constexpr std::uint32_t ov_drawbridge_tune_hint = 1u << 7;
constexpr std::uint32_t ov_valley_temple = 1u << 8;
constexpr std::uint32_t ov_sanctum_temple = 1u << 9;
constexpr std::uint32_t ov_knox_fort = 1u << 10;
constexpr std::uint32_t ov_rogue_level = 1u << 11;
constexpr std::uint32_t ov_quest_summons = 1u << 12;
constexpr std::uint32_t ov_quest_given = 1u << 13;

// Bits of a room word.
constexpr std::uint32_t ov_room_visited = 0x1;
constexpr std::uint32_t ov_room_untended = 0x2;

// The longest annotation a stored record may hold.
constexpr int max_annotation_length = 255;

struct level_overview {
    level_overview* next;
    branch* branch_taken;        // toward its child end, set once
    level_id level;
    std::uint32_t features;
    std::uint32_t flags;
    char* annotation;            // owned; null when none
    std::int32_t annotation_length;
    std::uint32_t rooms[room_slots];
    cemetery_entry* graves;      // the record's own copy of the cemetery
};

// Sorted by dungeon, then level; at most one record per level.
inline level_overview* overview_chain = nullptr;

// A count field of the features word.
inline int overview_count(const level_overview& r, int shift)
{
    return static_cast<int>((r.features >> shift) & 0x3);
}

// A zeroed record for a newly created level, in its place in the chain; the
// remembered terrain of the current level starts empty.
void add_level_overview(const level_id& level);
level_overview* find_level_overview(const level_id& level);
// The first record whose annotation equals text, ignoring case.
level_overview* find_overview_by_annotation(const char* text);
const char* level_annotation(const level_id& level);
// Going from one dungeon into another by a branch records the branch on the
// level left; coming back records nothing.
void note_branch_taken(const level_id& from, const level_id& to);
void mark_dungeon_unreachable(int dnum);
void note_special_temple();
// Amnesia: the record stays but loses its annotation, branch and rooms.
void forget_level_overview(int ledger);
void remove_level_overview(int ledger);
// The player's command to name the current level; takes no time.
void annotate_level();
// Frees every record of a list; free_level_overviews the chain.
void free_overview_list(level_overview* list);
void free_level_overviews();

// The stored form of one record, field by field.
void write_level_overview(field_writer& out, const level_overview& r);
// Reads one record, its branch taken from branches by position; null, with
// nothing left allocated, when the stored form cannot be one.
level_overview* read_level_overview(int fd, branch* branches);
