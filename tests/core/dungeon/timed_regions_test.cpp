// Timed map regions: the gas cloud's shape and life, who is inside, and the
// stored regions read back with their time lowered by the turns that passed,
// every count and length checked.
#include <gtest/gtest.h>

#include "core/dungeon/timed_regions.h"
#include "core/frame/turn_loop.h"
#include "tests/support/level_fixture.h"
#include "tests/support/memory_source.h"

namespace {

using TimedRegions = level_fixture;

// Adds up the yes-or-no answer of region_contains over the whole map, so a square outside the
// expected shape raises the count as well.
int squares_of(const region* r)
{
    int n = 0;
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y)
            n += region_contains(r, x, y);
    return n;
}

// Written without the free mode, so the regions stay on the level. A caller that wants to read
// them back into an empty level calls regions_clear_all itself.
std::vector<unsigned char> stored_regions()
{
    field_writer out;
    write_regions(out, regions_mode_write);
    return out.data();
}

// Gives nullptr when the regions were loaded, otherwise the name of the field that was refused.
// With ghostly set the bytes are read as coming from a bones file.
const char* read_back(const std::vector<unsigned char>& bytes, bool ghostly = false)
{
    memory_source m{&bytes};
    stored_source in{memory_source::read, &m};
    return load_regions(in, ghostly);
}

TEST_F(TimedRegions, AGasCloudIsADiamondOfItsRadius)
{
    // The hero is kept far from the clouds, so none of them finds him inside.
    hero.x = 1;
    hero.y = 1;
    // A square belongs to the cloud when its steps across and down add up to less than the radius.
    // Radius 3 gives 1 + 4 + 8 = 13 squares, radius 1 only the centre.
    const struct {
        int radius, squares;
    } cases[] = {{1, 1}, {2, 5}, {3, 13}};
    for (const auto& c : cases) {
        region* r = make_gas_cloud(40, 10, c.radius, 5);
        EXPECT_EQ(squares_of(r), c.squares) << c.radius;
        EXPECT_TRUE(region_contains(r, 40, 10));
        // The first square at the full radius is already outside.
        EXPECT_EQ(region_contains(r, 40 + c.radius, 10), false);
        EXPECT_EQ(visible_region_at(40, 10), r);
        // Removed before the next radius, so that the lookup at the centre can find only the cloud
        // under test.
        region_remove_from_level(r);
    }
    EXPECT_EQ(region_count, 0);
    EXPECT_EQ(visible_region_at(40, 10), nullptr);
}

TEST_F(TimedRegions, APoisonCloudThinsTwiceAndThenIsGone)
{
    hero.x = 1;
    hero.y = 1;
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        // Each seed may draw another lifetime; the expected list below is built from the one
        // drawn, so the check holds for all of them.
        seed_rng_stream_with(seed, rn2);
        region* r = make_gas_cloud(40, 10, 2, 12);
        EXPECT_EQ(r->glyph, cmap_to_glyph(S_poisoncloud));
        const int first = r->time_to_live;
        ASSERT_TRUE(first >= 4 && first <= 6);
        std::vector<int> damage_by_turn;
        // The limit of 20 turns only stops a cloud that would never end; the longest expected life
        // is 7 + 4 = 11 turns.
        for (int turn = 0; turn < 20 && region_count; ++turn) {
            // The damage is noted before the turn runs, so the list holds what the cloud did in
            // each turn it began.
            damage_by_turn.push_back(timed_regions[0]->argument);
            regions_turn();
        }
        // A limit of 4 gives five turns at the full 12, as the turn that starts with 0 left still
        // counts. Then the damage halves twice, 12 to 6 to 3, with two turns each, which makes
        // nine entries.
        std::vector<int> expected(static_cast<std::size_t>(first) + 1, 12);
        expected.insert(expected.end(), {6, 6, 3, 3});
        EXPECT_EQ(damage_by_turn, expected) << "seed " << seed;
        EXPECT_EQ(region_count, 0);
    }
    // A cloud without damage takes the plain cloud symbol instead of the poison one.
    region* mist = make_gas_cloud(40, 10, 1, 0);
    EXPECT_EQ(mist->glyph, cmap_to_glyph(S_cloud));
}

TEST_F(TimedRegions, TheHeroStandingInACloudIsNotedAndTheMessagesFollowHisMoves)
{
    hero.x = 40;
    hero.y = 10;
    region* r = make_gas_cloud(40, 10, 2, 0);
    EXPECT_TRUE(r->hero_flags & region_hero_inside);
    // Made outside level creation by the hero: the hero's doing.
    EXPECT_FALSE(r->hero_flags & region_not_hero_made);
    // The message is put on the heap with strdup because the region holds it as its own string.
    r->leave_message = strdup("霧を抜けた．");
    // The new position is passed in and hero.x stays 40. Column 45 is five away from a centre of
    // radius 2, so the hero leaves, and true means that the region lets him go.
    EXPECT_TRUE(region_move_hero(45, 10));
    EXPECT_FALSE(r->hero_flags & region_hero_inside);
    EXPECT_EQ(messages(), std::vector<std::string>{"霧を抜けた．"});
    // The same call made while a level is being built marks the cloud as not the hero's.
    level_building = true;
    EXPECT_TRUE(make_gas_cloud(60, 10, 1, 4)->hero_flags & region_not_hero_made);
    level_building = false;
}

TEST_F(TimedRegions, RestoredTenTurnsLaterTheLimitedRegionsHaveAgedAndTheSpentAreGone)
{
    hero.x = 1;
    hero.y = 1;
    turn_counter = 100;
    // Ten turns pass between writing at 100 and reading at 110: 25 becomes 15, 6 is used up and
    // the region is dropped, and -1 stands for no limit and is not lowered.
    make_gas_cloud(20, 10, 2, 5)->time_to_live = 25;
    make_gas_cloud(40, 10, 2, 5)->time_to_live = 6;
    region* forever = make_gas_cloud(60, 10, 2, 5);
    forever->time_to_live = -1;
    forever->enter_message = strdup("入った．");
    add_monster(60, 10, 50).mon_id = 7;
    // Enters the monster into the regions that cover its square, so that the stored cloud carries
    // one monster whose number must survive the reading.
    region_update_monster(&monsters.back());
    const std::vector<unsigned char> bytes = stored_regions();
    // This ends the clouds made above, forever included; from here on the regions are looked up
    // again in the table.
    regions_clear_all();

    turn_counter = 110;
    ASSERT_EQ(read_back(bytes), nullptr);
    ASSERT_EQ(region_count, 2);
    std::vector<int> left;
    for (int i = 0; i < region_count; ++i)
        left.push_back(timed_regions[i]->time_to_live);
    // Sorted, so the check does not depend on the order in which the regions sit in the table.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int>{-1, 15}));
    const region* kept = visible_region_at(60, 10);
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->enter_message, "入った．");
    EXPECT_EQ(kept->monster_count, 1);

    // From a bones file no time has passed, and no region is the hero's.
    ASSERT_EQ(read_back(bytes, true), nullptr);
    // All three are back, the one with 6 turns left included. Three and not five also shows that
    // loading replaces the two regions of the first reading.
    EXPECT_EQ(region_count, 3);
    for (int i = 0; i < region_count; ++i)
        EXPECT_TRUE(timed_regions[i]->hero_flags & region_not_hero_made);
    turn_counter = 0;
}

TEST_F(TimedRegions, AStoredRegionOutOfBoundsIsRefusedByName)
{
    hero.x = 1;
    hero.y = 1;
    make_gas_cloud(20, 10, 2, 5);
    const std::vector<unsigned char> good = stored_regions();
    regions_clear_all();
    // Offsets: turn 0, count 4, bounds 8, rect count 12, two rectangles 14,
    // attached 22, monster 23, messages 27 and 31, time 35, callbacks 39.
    const struct {
        const char* field;
        // The value overwrites the stored bytes from this offset on, low byte first: 0xe9, 0x03,
        // 0, 0 at offset 4 turns the region count into 0x03e9.
        std::size_t at;
        std::vector<unsigned char> value;
    } cases[] = {
        {"region count", 4, {0xff, 0xff, 0xff, 0xff}},
        {"region count", 4, {0xe9, 0x03, 0, 0}},               // 1001
        {"region rectangle count", 12, {0xff, 0xff}},
        {"region rectangles", 12, {0x80, 0x06}},               // 1664, past the end
        {"region attachment", 22, {2}},
        {"region enter message", 27, {0x01, 0x01, 0, 0}},      // 257 bytes
        {"region leave message", 31, {0xff, 0xff, 0xff, 0xff}},
        {"region time to live", 35, {0xfd, 0xff, 0xff, 0xff}}, // -3
        {"region callback", 39, {2, 0}},
        {"region callback", 49, {0xfe, 0xff}},                 // inside callback -2
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so just one field is wrong at a time and the name
        // returned must be that field's.
        std::vector<unsigned char> bytes = good;
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<long>(c.at));
        EXPECT_STREQ(read_back(bytes), c.field) << c.at;
        // Fields late in the record fail after earlier ones were read, and even then no
        // half-loaded region may be left.
        EXPECT_EQ(region_count, 0);
    }
}

} // namespace
