// The hero record's stored form: 1,476 bytes, field by field in the record's
// order, little-endian, reserved bytes zero, and the two monster words as
// 0 or 1. The reader checks every value later code indexes or counts by.
#pragma once
#include <cstddef>

#include "core/frame/stored_fields.h"
#include "core/hero/hero.h"
#include "core/objects/object_store.h"

constexpr std::size_t stored_hero_size = 1476;

// Which of the two monster words were set when the record was written. The
// record itself cannot hold the monsters: the game state stores their ids
// beside it, and restoring links ustuck and usteed again from those.
struct stored_hero_links {
    bool stuck;
    bool steed;
};

void write_hero_record(field_writer& out, const hero_record& h);

// Decodes and checks one stored record from exactly stored_hero_size bytes.
// Null once taken, else the name of the field refused; into is changed only
// when the record is taken, and then with ustuck and usteed null. links,
// when given, receives the two monster words.
const char* read_hero_record(const unsigned char* bytes, std::size_t size, hero_record& into,
                             stored_hero_links* links);

// Reads one stored record from the source into hero, as read_hero_record.
const char* load_hero_record(stored_source& in, stored_hero_links* links);
