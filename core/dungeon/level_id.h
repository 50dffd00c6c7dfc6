// The two-byte name of one level: the dungeon it belongs to and its place in
// that dungeon. Every record that remembers a level (the hero, the dungeon
// overview, stairs, the named-level slots) holds one of these.
#pragma once
#include <cstdint>

// {0, 0} is the unset name; no level has dlevel 0.
struct level_id {
    std::int8_t dnum;    // dungeon number, index into the dungeon table
    std::int8_t dlevel;  // level within that dungeon, 1 = its first level
};
