// The dungeon compiler: the exact bytes of a small source, the refusals
// with their lines, the program failing the build, and a mutation fuzz over
// the shipped source.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/frame/stored_fields.h"
#include "core/frame/version.h"
#include "tests/support/scratch_dir.h"
#include "tools/dungeon_compiler.h"

namespace {

// Reads in binary, so the compiler sees the bytes of the source tree unchanged. A file that cannot
// be opened gives an empty string, not an error, which is why callers assert that the text is not
// empty before using it.
std::string source_file(const std::string& name)
{
    std::ifstream in(std::string(YD_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sources are UTF-8, while narrow literals here are Shift_JIS.
std::string u8s(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// Writes a name as the record holds it: 24 bytes, padded with zeros. The text may have at most 23
// bytes if a terminator is to remain, the same limit the compiler sets for dungeon names; the copy
// loop itself does not check the length.
void text24(field_writer& out, const char* text)
{
    char field[24] = {};
    for (int i = 0; text[i]; ++i)
        field[i] = text[i];
    out.bytes(field, sizeof field);
}

TEST(DungeonCompiler, TwoDungeonsCompileToTheirRecords)
{
    const std::string source = u8s(
        u8"# two dungeons\n"
        u8"dungeon \"本筋\" bones=D levels=10 random=3 entry=1 align=lawful\n"
        u8"level oracle bones=O base=5 range=2 chance=60 variants=2 flags=town\n"
        u8"level next bones=N chain=oracle base=1\n"   // chains need chance 100: oracle is 60
        u8"branch \"支線\" base=-2 range=-1 type=no_up up\n"
        u8"dungeon \"支線\" bones=B levels=4 entry=-1 chance=50 proto=side flags=maze_like\n");
    std::string member;
    std::vector<std::string> errors;
    ASSERT_FALSE(compile_dungeon_source("two.def", source, false, member, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "two.def:4: chain \"oracle\" may be left out: its chance must be 100");

    std::string fixed = source;
    // The 9 is the length of "chance=60". The search stops at its first occurrence, the oracle
    // level, and leaves the second dungeon's chance=50 alone.
    fixed.replace(fixed.find("chance=60"), 9, "chance=100");
    ASSERT_TRUE(compile_dungeon_source("two.def", fixed, false, member, errors)) << errors[0];

    field_writer out;
    unsigned char version[version_record_size];
    version_record_to_bytes(current_version_record(), version);
    out.bytes(version, sizeof version);
    out.i32(2);
    text24(out, "本筋");
    // The second text field is the proto name, empty here and "side" for the other dungeon.
    text24(out, "");
    for (std::int16_t v : {10, 3})
        out.i16(v);
    // In order: flags, chance, number of levels, number of branches, entry level. The 0x40 comes
    // from align=lawful, as this dungeon names no flags. A dungeon without a chance stores 0,
    // whereas a level without one stores 100, as "next" shows below.
    for (std::int32_t v : {0x40, 0, 2, 1, 1})
        out.i32(v);
    // A bones id is one character in a four-byte field. The length is passed because the padding
    // zeros would end a C string.
    out.bytes("D\0\0\0", 4);
    text24(out, "oracle");
    for (std::int16_t v : {5, 2})
        out.i16(v);
    // Chance, variants, chain and flags. A chain of -1 means none; "next" stores 0 there, the
    // index of oracle among the levels of its dungeon.
    for (std::int32_t v : {100, 2, -1, 1})
        out.i32(v);
    out.bytes("O\0\0\0", 4);
    text24(out, "next");
    for (std::int16_t v : {1, 0})
        out.i16(v);
    for (std::int32_t v : {100, 0, 0, 0})
        out.i32(v);
    out.bytes("N\0\0\0", 4);
    text24(out, "支線");
    for (std::int16_t v : {-2, -1})
        out.i16(v);
    for (std::int32_t v : {-1, 1, 1})
        out.i32(v);
    text24(out, "支線");
    text24(out, "side");
    for (std::int16_t v : {4, 0})
        out.i16(v);
    // With 0 levels and 0 branches, nothing follows this dungeon's bones field, so the member ends
    // there.
    for (std::int32_t v : {0x4, 50, 0, 0, -1})
        out.i32(v);
    out.bytes("B\0\0\0", 4);
    EXPECT_EQ(member, std::string(out.data().begin(), out.data().end()));
}

// Builds a line several times over, putting the count from 0 in place of its first '@' only. In
// "dungeon \"d@\" bones=@" the name becomes d0, d1 and so on, while the bones id stays a plain
// '@'.
std::string repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        std::string one = line;
        const std::size_t at = one.find('@');
        if (at != std::string::npos)
            one.replace(at, 1, std::to_string(i));
        text += one;
    }
    return text;
}

TEST(DungeonCompiler, RefusalsNameTheirLine)
{
    const std::string root = u8s(u8"dungeon \"根\" bones=R levels=10\n");
    const struct {
        const char* what;
        std::string source;
        std::string error;
    } cases[] = {
        {"an unknown word on line 7", root + "\n\n# note\n\nlevel a bones=A base=2\nlevel b bones=B base=3 colour=red\n",
         "x.def:7: \"colour\" does not belong to level"},
        {"a 16th dungeon",
         root + repeated("branch \"d@\" base=2\n", 15) + repeated("dungeon \"d@\" bones=@ levels=1\n", 15),
         "x.def:31: more than 15 dungeons"},
        {"a 128th level", u8s(u8"dungeon \"根\" bones=R levels=32\n") + repeated("branch \"d@\" base=2\n", 3)
                              + repeated("dungeon \"d@\" bones=@ levels=32\n", 3),
         "x.def:7: more than 127 levels in all"},
        {"a name leaving the folder", root + "level ../x bones=X base=2\n",
         "x.def:2: level name \"../x\" may hold only A-Z, a-z, 0-9, '_' and '-'"},
        {"a long name", root + "level abcdefghijklmno bones=X base=2\n",
         "x.def:2: level name \"abcdefghijklmno\" is longer than 14 characters"},
        {"a level of chance 0", root + "level never bones=N base=2 chance=0\n", "x.def:2: chance 0 is outside 1..100"},
        {"a chain behind an optional dungeon",
         root + "branch \"opt\" base=2\nbranch \"late\" base=3\n"
                "dungeon \"opt\" bones=O levels=3 chance=50\nlevel o1 bones=A base=1\n"
                "dungeon \"late\" bones=L levels=3\nlevel l1 bones=A base=1\nlevel l2 bones=B chain=l1 base=1\n",
         "x.def:8: a chain behind an optional dungeon that holds special levels"},
        {"a chain to a later level", root + "level a bones=A chain=b base=1\nlevel b bones=B base=3\n",
         "x.def:2: chain \"b\" is no earlier level of this dungeon"},
        {"a repeated bones id", root + "level a bones=A base=2\nlevel b bones=A base=3\n",
         "x.def:3: bones id 'A' is taken by another level of this dungeon"},
        {"a path separator as bones id", root + "level a bones=/ base=2\n",
         "x.def:2: bones id must be printable and no path separator"},
        {"a dungeon name too long", u8s(u8"dungeon \"とても長いダンジョンの名前です\" bones=R levels=3\n"),
         "x.def:1: dungeon name is longer than 23 bytes in Shift_JIS"},
        {"a dungeon no branch leads into", root + u8s(u8"dungeon \"孤島\" bones=I levels=2\n"),
         "x.def:2: a dungeon needs exactly one branch into it from an earlier dungeon"},
        {"a special level on the invocation level",
         u8s(u8"dungeon \"根\" bones=R levels=10 flags=hellish\nlevel a bones=A base=-3 range=2\n"),
         "x.def:2: a special level may fall on the invocation level of a hellish dungeon"},
        {"an open quote", root + "branch \"x base=2\n", "x.def:2: a quote is not closed"},
    };
    for (const auto& c : cases) {
        std::string member;
        std::vector<std::string> errors;
        EXPECT_FALSE(compile_dungeon_source("x.def", c.source, false, member, errors)) << c.what;
        EXPECT_TRUE(member.empty()) << c.what;
        // The message is looked for among all errors, since one fault in a source may bring
        // further ones with it.
        bool found = false;
        for (const std::string& e : errors)
            found = found || e == c.error;
        EXPECT_TRUE(found) << c.what << ": " << (errors.empty() ? std::string("no error") : errors[0]);
    }
}

TEST(DungeonCompiler, TheProgramFailsTheBuildOnARefusal)
{
    const char* build = std::getenv("YD_TEST_BUILD_DIR");
    // A null value would be undefined behaviour in the std::string built from it below, so the
    // test stops here.
    ASSERT_NE(build, nullptr);
    scratch_dir dir;
    std::ofstream(dir.file("bad.def")) << u8s(u8"dungeon \"根\" bones=R levels=3\nlevel x bones=X base=9\n");
    const std::string command = std::string(build) + "/tools/dungeon_compile " + dir.file("bad.def") + " "
                                + dir.file("out") + " 2>" + dir.file("errors");
    EXPECT_NE(std::system(command.c_str()), 0);
    // The dungeon has 3 levels, so a base may run from -3 to 3, negative ones counting from the
    // bottom; 9 is refused. The whole error stream is compared, so the program must print nothing
    // else.
    EXPECT_EQ(read_file_bytes(dir.file("errors")), dir.file("bad.def") + ":2: base 9 is outside -3..3\n");
    EXPECT_FALSE(std::ifstream(dir.file("out")).good());
}

TEST(DungeonCompiler, TheShippedSourceCompilesWithEveryNameTheGameLooksFor)
{
    const std::string source = source_file("data/dungeon.def");
    ASSERT_FALSE(source.empty());
    std::string member;
    std::vector<std::string> errors;
    // The true asks for the check that the names the game looks for are present. The small sources
    // above pass false, as they hold none of them.
    EXPECT_TRUE(compile_dungeon_source("dungeon.def", source, true, member, errors))
        << (errors.empty() ? "" : errors[0]);
    // Without a quest, the game could not start.
    std::string no_quest = source;
    // Both names are 12 characters long. The shipped source must contain this text: otherwise find
    // gives npos and replace throws.
    no_quest.replace(no_quest.find("level x-goal"), 12, "level y-goal");
    EXPECT_FALSE(compile_dungeon_source("dungeon.def", no_quest, true, member, errors));
}

// Damaged copies of the shipped source compile or are refused with
// file:line: messages; none crashes the compiler.
TEST(DungeonCompiler, DamagedSourcesCompileOrAreRefusedByLine)
{
    const std::string source = source_file("data/dungeon.def");
    ASSERT_FALSE(source.empty());
    // A fixed seed makes a failing copy come up again on the next run. The low 8 bits are dropped
    // because they repeat quickly in a generator of this kind.
    std::uint32_t state = 99;
    auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    // Mostly the characters that shape a line, so that damage hits the syntax. The last three
    // bytes form one kana in UTF-8 but are picked singly, which also breaks the encoding. The
    // terminator is left out by the -1 below.
    const char alphabet[] = "\"=#-, \n0123456789abcdxyz\xe3\x81\x82";
    for (int n = 0; n < 400; ++n) {
        std::string damaged = source;
        for (int k = 0, changes = 1 + static_cast<int>(next() % 5); k < changes; ++k) {
            // The size must not be zero here. Five changes can erase at most 40 bytes, so a longer
            // source never runs empty.
            const std::size_t at = next() % damaged.size();
            switch (next() % 3) {
            case 0: damaged[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
            case 1: damaged.erase(at, 1 + next() % 8); break;
            // Copies 1 to 30 bytes from elsewhere in the text, which can repeat names and whole
            // settings.
            default: damaged.insert(at, damaged.substr(next() % damaged.size(), 1 + next() % 30)); break;
            }
        }
        std::string member;
        std::vector<std::string> errors;
        if (compile_dungeon_source("d.def", damaged, true, member, errors)) {
            EXPECT_GE(member.size(), 24u);
            continue;
        }
        EXPECT_TRUE(member.empty());
        ASSERT_FALSE(errors.empty());
        // rfind with position 0 looks only at the start of the string, so this is a test for the
        // prefix.
        for (const std::string& e : errors)
            EXPECT_EQ(e.rfind("d.def:", 0), 0u) << e;
    }
}

} // namespace
