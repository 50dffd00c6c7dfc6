// The hero record's stored form: the bytes sit at their fixed offsets, a
// record read back writes the same bytes again, the monster words are 0 or
// 1, and the reader refuses by name every value later code cannot index
// by, leaving the live record as it was. A seeded mutation run closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/hero/hero_record_store.h"
#include "core/monsters/monst.h"
#include "tests/support/memory_source.h"

namespace {

using bytes_t = std::vector<unsigned char>;

// The 18 bytes that no field occupies. valid_image zeroes them, because the writer puts zero there
// and the round trip compares whole images byte by byte.
constexpr int reserved_offsets[] = {5, 18, 19, 75, 1042, 1043, 1085, 1086, 1087, 1102, 1103,
                                    1200, 1201, 1202, 1203, 1473, 1474, 1475};

bytes_t stored(const hero_record& h)
{
    field_writer out;
    write_hero_record(out, h);
    return out.data();
}

// Reads four bytes with the lowest first, so 23 01 00 04 (hex) gives 0x04000123. The top byte is
// cast before its shift, since a promoted int of 0x80 or more would run into the sign bit at 24.
std::uint32_t u32_at(const bytes_t& b, int at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void put32(bytes_t& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Random bytes wherever a field lies, each checked value within its range,
// the reserved bytes zero: an image any game could have written.
bytes_t valid_image(std::mt19937& random)
{
    // The order matters: random bytes go everywhere first, and the lines below then overwrite the
    // places where a random value could be refused.
    bytes_t b(stored_hero_size);
    for (auto& v : b)
        v = static_cast<unsigned char>(random());
    for (int at : reserved_offsets)
        b[at] = 0;
    // The remainders give x 0 to 79 and y 0 to 20. The first refused values, 80 and 21, stand in
    // the table of UnusableValuesAreRefusedByName, so the two must change together.
    b[0] = static_cast<unsigned char>(random() % 80);
    b[1] = static_cast<unsigned char>(random() % 21);
    put32(b, 24, random() % 31);
    // Zeroes every fifth byte from 44 to 74 (44, 49, 54 and so on), since the reader refuses the
    // image when 44 or 74 holds anything else.
    for (int list = 0; list < 7; ++list)
        b[44 + 5 * list] = 0;
    put32(b, 932, random() % 381);
    put32(b, 936, random() % 381);
    put32(b, 1224, random() % 2);
    put32(b, 1228, random() % 2);
    // The count may be 0 to 60, yet all 60 entries get a skill number from 0 to 38, so the image
    // is valid whatever count was drawn.
    put32(b, 1252, random() % 61);
    for (int i = 0; i < 60; ++i)
        b[1256 + i] = static_cast<unsigned char>(random() % 39);
    // Each of the 39 skills takes four bytes: two checked ones kept within 0 to 6, then two of
    // practice that may hold anything. The last skill starts at 1316 + 4 * 38 = 1468 and ends just
    // before two_weapon at 1472.
    for (int i = 0; i < 39; ++i) {
        b[1316 + 4 * i] = static_cast<unsigned char>(random() % 7);
        b[1317 + 4 * i] = static_cast<unsigned char>(random() % 7);
    }
    b[1472] = static_cast<unsigned char>(random() % 2);
    return b;
}

// The record as read, written again with its monster words put back.
bytes_t rewritten(hero_record h, const stored_hero_links& links, monst* someone)
{
    // The reader leaves both pointers null and reports presence through the links. Without putting
    // a monster back, a stored 1 would be written as 0. The record is taken by value, so the
    // caller's copy stays as it was.
    h.ustuck = links.stuck ? someone : nullptr;
    h.usteed = links.steed ? someone : nullptr;
    return stored(h);
}

// load_hero_record fills the global hero, so it is reset around each test. The reset afterwards
// also drops pointers to someone, which dies with the fixture.
class HeroRecordStore : public ::testing::Test {
protected:
    void SetUp() override { hero = hero_record{}; }
    void TearDown() override { hero = hero_record{}; }
    monst someone{};
};

TEST_F(HeroRecordStore, FieldsLieAtTheirOffsets)
{
    hero_record h{};
    h.hp = 7;
    h.props[prop_blinded].intrinsic = 0x04000123;
    h.x = 12;
    h.exp_level = 3;
    h.cur_level = {2, 5};
    h.attr_base[attr_str] = 18;
    h.luck = -4;
    h.skills[38].skill_practice = 0x1234;
    h.two_weapon = 1;
    const bytes_t b = stored(h);
    ASSERT_EQ(b.size(), 1476u);
    EXPECT_EQ(bytes_t(b.begin() + 1104, b.begin() + 1108), (bytes_t{7, 0, 0, 0}));
    EXPECT_EQ(u32_at(b, 272), 0x04000123u);
    // Single bytes to look up. The luck of -4 is stored as 0xfc, and the practice 0x1234 of skill
    // 38 has its low byte 0x34 at 1470 and its high byte 0x12 at 1471.
    const struct {
        int offset;
        unsigned value;
    } at[] = {{0, 12}, {24, 3}, {10, 2}, {11, 5}, {1048, 18}, {1094, 0xfc},
              {1316 + 4 * 38 + 2, 0x34}, {1316 + 4 * 38 + 3, 0x12}, {1472, 1}};
    for (const auto& c : at)
        EXPECT_EQ(b[c.offset], c.value) << "offset " << c.offset;
}

TEST_F(HeroRecordStore, MonsterWordsAreStoredAsPresenceOnly)
{
    hero_record h{};
    h.base_form = h.cur_form = 5;
    h.ustuck = &someone;
    bytes_t b = stored(h);
    EXPECT_EQ(u32_at(b, 1224), 1u);
    EXPECT_EQ(u32_at(b, 1228), 0u);

    // Both links start as the opposite of what is stored, and usteed starts non-null, so a reader
    // that left either of them untouched would fail here.
    stored_hero_links links{false, true};
    hero_record back{};
    back.usteed = &someone;
    ASSERT_EQ(read_hero_record(b.data(), b.size(), back, &links), nullptr);
    EXPECT_TRUE(links.stuck);
    EXPECT_FALSE(links.steed);
    // Restoring links the monsters from their stored ids; the read record
    // never points anywhere by itself.
    EXPECT_EQ(back.ustuck, nullptr);
    EXPECT_EQ(back.usteed, nullptr);
}

TEST_F(HeroRecordStore, ReadRecordWritesTheSameBytesAgain)
{
    // A fixed seed makes mt19937 give the same images on each run, so the image number in a
    // failure message is enough to find it again.
    std::mt19937 random(1476);
    for (int i = 0; i < 50; ++i) {
        const bytes_t b = valid_image(random);
        memory_source m{&b};
        stored_source in{memory_source::read, &m};
        stored_hero_links links{};
        ASSERT_EQ(load_hero_record(in, &links), nullptr) << "image " << i;
        EXPECT_EQ(rewritten(hero, links, &someone), b) << "image " << i;
    }
}

TEST_F(HeroRecordStore, ReservedBytesAreWrittenZeroAndIgnoredOnReading)
{
    std::mt19937 random(75);
    const bytes_t good = valid_image(random);
    bytes_t noisy = good;
    for (int at : reserved_offsets)
        noisy[at] = 0xa5;
    hero_record h{};
    stored_hero_links links{};
    ASSERT_EQ(read_hero_record(noisy.data(), noisy.size(), h, &links), nullptr);
    EXPECT_EQ(rewritten(h, links, &someone), good);
}

TEST_F(HeroRecordStore, UnusableValuesAreRefusedByName)
{
    std::mt19937 random(930);
    const bytes_t good = valid_image(random);
    // Most rows take the first value past a limit, such as 31 for exp_level. The 0xffffffff rows
    // would be -1 as a signed number, which a check of the upper limit alone would let through.
    const struct {
        int offset;
        int width;
        std::uint32_t value;
        const char* field;
    } cases[] = {
        {0, 1, 80, "x"},
        {1, 1, 21, "y"},
        {24, 4, 31, "exp_level"},
        {24, 4, 0xffffffff, "exp_level"},
        {44, 1, 'a', "rooms"},
        {74, 1, 1, "left_shops"},
        {932, 4, 381, "base_form"},
        {936, 4, 0xffffffff, "cur_form"},
        {1224, 4, 2, "ustuck"},
        {1228, 4, 0x80000000, "usteed"},
        {1252, 4, 61, "skills_advanced_count"},
        {1252, 4, 0xffffffff, "skills_advanced_count"},
        {1316, 1, 7, "skills"},
        {1317 + 4 * 38, 1, 0xff, "skills"},
        {1472, 1, 2, "two_weapon"},
    };
    // Gives the live record a value of its own, so that a refused load which had already reset or
    // partly filled it would show in the comparison with before.
    hero.hp = 99;
    const bytes_t before = stored(hero);
    for (const auto& c : cases) {
        bytes_t b = good;
        if (c.width == 4)
            put32(b, c.offset, c.value);
        else
            b[c.offset] = static_cast<unsigned char>(c.value);
        memory_source m{&b};
        stored_source in{memory_source::read, &m};
        const char* field = load_hero_record(in, nullptr);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_STREQ(field, c.field);
        EXPECT_EQ(stored(hero), before) << c.field;
    }
}

TEST_F(HeroRecordStore, AnAdvanceEntryCountsOnlyWithinTheCount)
{
    std::mt19937 random(39);
    bytes_t b = valid_image(random);
    // With a count of 3 only entries 0 to 2 are checked. Entry 3 may hold 200, while 39 in entry 2
    // is one past the last skill, 38, and is refused.
    put32(b, 1252, 3);
    b[1256 + 3] = 200;      // past the count: never read as a skill
    hero_record h{};
    EXPECT_EQ(read_hero_record(b.data(), b.size(), h, nullptr), nullptr);
    b[1256 + 2] = 39;
    EXPECT_STREQ(read_hero_record(b.data(), b.size(), h, nullptr), "skill_advance_order");
}

TEST_F(HeroRecordStore, ShortOrLongInputIsRefused)
{
    std::mt19937 random(3);
    bytes_t b = valid_image(random);
    hero_record h{};
    EXPECT_STREQ(read_hero_record(b.data(), b.size() - 1, h, nullptr), "hero record");
    b.push_back(0);
    EXPECT_STREQ(read_hero_record(b.data(), b.size(), h, nullptr), "hero record");
    b.resize(100);
    memory_source m{&b};
    stored_source in{memory_source::read, &m};
    EXPECT_STREQ(load_hero_record(in, nullptr), "hero record");
}

constexpr int mutation_cases = 4000;

TEST_F(HeroRecordStore, MutatedRecordsAreReadWholeOrRefusedByName)
{
    std::mt19937 random(20261227);
    int taken = 0, refused = 0;
    for (int i = 0; i < mutation_cases; ++i) {
        bytes_t b = valid_image(random);
        // Changes one to four bytes, mostly to edge values that sit at sign and range limits. The
        // same byte may be hit twice.
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
            const unsigned char values[] = {0, 0xff, 0x7f, 0x80, 1, static_cast<unsigned char>(random())};
            b[random() % b.size()] = values[random() % 6];
        }
        if (random() % 8 == 0)
            b.resize(random() % b.size());

        hero = hero_record{};
        hero.hp = 12345;
        hero.ustuck = &someone;
        const bytes_t before = stored(hero);
        memory_source m{&b};
        stored_source in{memory_source::read, &m};
        stored_hero_links links{};
        if (const char* field = load_hero_record(in, &links)) {
            ++refused;
            EXPECT_GT(std::string(field).size(), 0u);
            EXPECT_EQ(stored(hero), before) << "case " << i << " refused " << field;
            // The stored bytes show only that some monster was there, so the pointer itself is
            // compared separately.
            EXPECT_EQ(hero.ustuck, &someone);
            continue;
        }
        // Only an uncut image can be taken, since a short one is refused, so the reserved offsets
        // up to 1475 are within b here.
        ++taken;
        // Nothing of a taken record is lost: it writes back as it came, but
        // for the reserved bytes, which become zero.
        for (int at : reserved_offsets)
            b[at] = 0;
        EXPECT_EQ(rewritten(hero, links, &someone), b) << "case " << i;
    }
    // Both outcomes must occur, or half of the checks above would never have run.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
