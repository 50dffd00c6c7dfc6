// The constant object-kind rows: the names and columns every game starts
// from. init_object_kinds copies them into the working table.
#pragma once
#include <cstdint>

#include "core/objects/objects.h"

// One row in the field order of the stored kind record, with its name and
// description beside it.
struct kind_row {
    const char* name;               // null: the row only lends its description
    const char* description;        // null: no unidentified appearance
    std::uint32_t kind_bits;
    std::int8_t skill;
    std::uint8_t property;
    std::int8_t kind_class;
    std::int8_t delay;
    std::uint8_t color;
    std::int16_t prob;
    std::uint16_t weight;
    std::int16_t cost;
    std::int8_t small_damage, large_damage;
    std::int8_t bonus1, bonus2;
    std::uint16_t nutrition;
};
extern const kind_row kind_rows[object_kind_count];

// The working table as a new game starts it, before any shuffle: the rows
// copied, each index its own row, the terminator after them (table holds
// object_kind_count + 1 rows).
void constant_kind_table(object_kind* table);
// The range of rows whose descriptions may be shuffled with the kind's, in
// the given table with its class starts.
void shuffle_range_in(const object_kind* table, const std::int32_t* firsts, int kind, int* low,
                      int* high);
// init_object_kinds over the given rows (object_kind_count of them) in
// place of the constant ones.
void init_object_kinds_from(const kind_row* rows);
