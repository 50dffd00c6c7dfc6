// Builds "dungeon" members for the layout suites, written field by field
// from the stored format itself rather than by the build's compiler, so the
// reader and the compiler are each checked against the format.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/frame/stored_fields.h"
#include "core/frame/version.h"

struct member_level {
    std::string name;
    int base = 1, random = 0, chance = 100, variants = 0, chain = -1, flags = 0;
    char bones = 'L';
};
struct member_branch {
    std::string name;       // the child dungeon
    int base = 1, random = 0, chain = -1, type = 0, up = 0;
};
struct member_dungeon {
    std::string name;
    int base = 1, random = 0, flags = 0, chance = 0, entry = 0;
    char bones = 'D';
    std::vector<member_level> levels;
    std::vector<member_branch> branches;
    std::string proto;
};

inline member_dungeon dungeon_named(const std::string& name, int levels, char bones = 'D')
{
    member_dungeon d;
    d.name = name;
    d.base = levels;
    d.bones = bones;
    return d;
}
inline member_branch branch_to(const std::string& name, int base)
{
    member_branch b;
    b.name = name;
    b.base = base;
    return b;
}

inline void member_text(field_writer& out, const std::string& text)
{
    char field[24] = {};
    text.copy(field, sizeof field - 1);
    out.bytes(field, sizeof field);
}

// The whole member; count overrides the stored number of dungeons.
inline std::string dungeon_member(const std::vector<member_dungeon>& dungeons, int count = -1)
{
    field_writer out;
    unsigned char version[version_record_size];
    version_record_to_bytes(current_version_record(), version);
    out.bytes(version, sizeof version);
    out.i32(count >= 0 ? count : static_cast<int>(dungeons.size()));
    for (const member_dungeon& d : dungeons) {
        member_text(out, d.name);
        member_text(out, d.proto);
        out.i16(static_cast<std::int16_t>(d.base));
        out.i16(static_cast<std::int16_t>(d.random));
        out.i32(d.flags);
        out.i32(d.chance);
        out.i32(static_cast<int>(d.levels.size()));
        out.i32(static_cast<int>(d.branches.size()));
        out.i32(d.entry);
        out.u8(static_cast<std::uint8_t>(d.bones));
        out.bytes("\0\0\0", 3);
        for (const member_level& l : d.levels) {
            member_text(out, l.name);
            out.i16(static_cast<std::int16_t>(l.base));
            out.i16(static_cast<std::int16_t>(l.random));
            out.i32(l.chance);
            out.i32(l.variants);
            out.i32(l.chain);
            out.i32(l.flags);
            out.u8(static_cast<std::uint8_t>(l.bones));
            out.bytes("\0\0\0", 3);
        }
        for (const member_branch& b : d.branches) {
            member_text(out, b.name);
            out.i16(static_cast<std::int16_t>(b.base));
            out.i16(static_cast<std::int16_t>(b.random));
            out.i32(b.chain);
            out.i32(b.type);
            out.i32(b.up);
        }
    }
    return std::string(out.data().begin(), out.data().end());
}

// The four dungeons every game looks up by name, one level each, entered
// from the root's levels 2..5 by stairs going down; a root of root_levels.
inline std::vector<member_dungeon> minimal_game(int root_levels = 10)
{
    std::vector<member_dungeon> all = {dungeon_named("root", root_levels)};
    const char* names[] = {"クエスト", "倉庫番", "ノームの鉱山", "ヴラド侯の塔"};
    char bones = 'A';
    for (int i = 0; i < 4; ++i) {
        all[0].branches.push_back(branch_to(names[i], 2 + i));
        all.push_back(dungeon_named(names[i], 1, bones++));
    }
    return all;
}

// The dungeon member the build compiled from data/dungeon.def.
inline std::string shipped_dungeon_member()
{
    const char* build = std::getenv("YD_TEST_BUILD_DIR");
    std::ifstream in(std::string(build ? build : ".") + "/data/dungeon", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
