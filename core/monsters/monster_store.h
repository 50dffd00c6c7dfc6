// The stored form of one monster: the 100-byte record field by field, the
// pointer words as 0 or 1 and the padding as zeros, then its extra block.
// The checked reader runs over any source of bytes, so the save code and
// the tests read it alike.
#pragma once
#include <cstdint>

#include "core/frame/stored_fields.h"
#include "core/monsters/monst.h"
#include "core/objects/object_store.h"

constexpr std::int32_t stored_monster_size = 100;

// Which pointer words of the record were set: the inventory chain (written
// by the chain code after the monster) and the weapon, found again in it.
struct stored_monster_links {
    bool inventory;
    bool weapon;
};

// Appends the size word, the record and the extras of m (see save_monster).
void write_monster(field_writer& out, monst* m);

// Reads one monster whose size word was already taken: 0 gives *out null,
// 100 a new record with nmon cleared and data rebuilt from mnum, minvent and
// wielded null (links tells what followed). Null once taken, else the name
// of the field refused, and then nothing is left allocated.
const char* load_monster_after_size(stored_source& in, std::int32_t size_word, monst** out,
                                    stored_monster_links* links);
// The same with the size word read first.
const char* load_monster(stored_source& in, monst** out, stored_monster_links* links);
