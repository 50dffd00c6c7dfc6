// Light sources: ranges of candles, the candelabrum and the light-giving
// artifact; making, deleting, splitting, merging, moving and snuffing;
// lighting around the hero and elsewhere; saving, loading and relinking;
// the consistency check and the debug listing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/display/light_source.h"
#include "core/display/vision.h"
#include "core/frame/stored_fields.h"
#include "core/magic/magic.h"
#include "platform/host_files.h"
#include "tests/support/display_fixture.h"

namespace {

// The artifact number the tests give an object to make it the one that shines by itself.
constexpr int light_artifact = 20;

// The light list and the monster chains are globals, so this fixture empties them after each test.
// Its helpers make lit objects with known ids and read back the list, the messages and the debug
// listing.
class LightSource : public display_fixture {
protected:
    void TearDown() override
    {
        free_all_lights();
        // Tests hang monsters from their own local variables on these chains; the pointers must
        // not outlive them.
        mydogs = nullptr;
        migrating_monsters = nullptr;
        display_fixture::TearDown();
    }

    static void free_all_lights()
    {
        while (light_source_list) {
            // The link is read before the record is freed.
            light_source* next = light_source_list->next;
            std::free(light_source_list);
            light_source_list = next;
        }
    }
    // A snapshot in list order. new_light_source puts a record at the head, so index 0 is the
    // newest light.
    static std::vector<light_source*> lights()
    {
        std::vector<light_source*> found;
        for (light_source* ls = light_source_list; ls; ls = ls->next)
            found.push_back(ls);
        return found;
    }

    // A lit object of the kind, free of any list.
    obj& lit(int kind, int quantity = 1, std::uint32_t id = 0)
    {
        obj& o = loose.emplace_back();
        o.otyp = static_cast<std::int16_t>(kind);
        o.quan = quantity;
        o.species = -1;
        // An id of 0 asks for the next number; a test that needs a particular id passes it.
        o.o_id = id ? id : next_id++;
        o.state = os_lit;
        return o;
    }
    // A lit lamp on the floor at x, y with its light source.
    obj& floor_lamp(int x, int y, int range)
    {
        obj& o = add_object(x, y, KIND_OIL_LAMP);
        // The id is what a saved light record stores in place of the pointer, so each lamp needs
        // its own number.
        o.o_id = next_id++;
        o.state = os_lit;
        new_light_source(x, y, range, light_object, owner_of(&o));
        return o;
    }
    // A lit lamp in the hero's pack.
    obj& carried_lamp(int range)
    {
        obj& o = lit(KIND_BRASS_LANTERN);
        // Set before the light source is made. The lamp is marked as carried by its where field
        // alone; no inventory chain is touched.
        o.where = OBJ_INVENT;
        new_light_source(hero.x, hero.y, range, light_object, owner_of(&o));
        return o;
    }
    // What the debug listing shows.
    std::vector<std::string> listing_lines()
    {
        // Earlier output is dropped first, so the lines come from this listing alone.
        clear_calls();
        lightsources_command();
        return window_lines();
    }
    std::string impossible_reports()
    {
        // Joins the messages recorded since the last clear_calls. Tests search this text for a
        // fragment, so other messages around it do no harm.
        std::string all;
        for (const std::string& line : messages())
            all += line + "\n";
        return all;
    }

    // A deque, because its elements stay in place when more are added at the end: light records
    // and tests keep pointers to them.
    std::deque<obj> loose;
    // The first object numbered in a test gets id 100, a value the file tests rely on.
    std::uint32_t next_id = 100;
};

struct radius_case {
    int kind;
    int quantity;
    int enchant;
    int radius;
};

TEST_F(LightSource, CandlesAndTheCandelabrumGiveTheirRanges)
{
    // For candles the range grows by one at each power of 7: below 7 gives 2, from 7 gives 3, from
    // 49 gives 4 and from 343 gives 5. The candelabrum goes by its enchant field instead: up to 3
    // gives 2, 4 to 6 give 3 and 7 gives 4. The lamps have a fixed 3.
    const radius_case cases[] = {
        {KIND_TALLOW_CANDLE, 1, 0, 2},
        {KIND_TALLOW_CANDLE, 6, 0, 2},
        {KIND_TALLOW_CANDLE, 7, 0, 3},
        {KIND_WAX_CANDLE, 48, 0, 3},
        {KIND_WAX_CANDLE, 49, 0, 4},
        {KIND_WAX_CANDLE, 342, 0, 4},
        {KIND_WAX_CANDLE, 343, 0, 5},
        {KIND_CANDELABRUM, 1, 0, 2},
        {KIND_CANDELABRUM, 1, 3, 2},
        {KIND_CANDELABRUM, 1, 4, 3},
        {KIND_CANDELABRUM, 1, 6, 3},
        {KIND_CANDELABRUM, 1, 7, 4},
        {KIND_OIL_LAMP, 1, 0, 3},
        {KIND_MAGIC_LAMP, 1, 0, 3},
    };
    for (const radius_case& c : cases) {
        obj& o = lit(c.kind, c.quantity);
        o.enchant = static_cast<std::int8_t>(c.enchant);
        EXPECT_EQ(candle_radius(&o), c.radius) << "kind " << c.kind << " x" << c.quantity << " +" << c.enchant;
    }
}

TEST_F(LightSource, TheArtifactShinesByItsCurseState)
{
    struct artifact_case {
        std::uint32_t state;
        int radius;
        const char* word;
    };
    const artifact_case cases[] = {
        {os_lit | os_blessed, 3, "キラキラと"},
        {os_lit, 2, "明るく"},
        {os_lit | os_cursed, 1, "薄暗く"},
        {0, 0, "不思議に"},
    };
    for (const artifact_case& c : cases) {
        // Kind 17 does not burn by itself; the artifact number set next makes it count as burning
        // while the lit bit is on.
        obj& o = lit(17);
        o.artifact = light_artifact;
        o.state = c.state;
        EXPECT_EQ(artifact_light_radius(&o), c.radius);
        EXPECT_STREQ(artifact_light_word(&o), c.word);
        EXPECT_EQ(obj_is_burning(&o), (c.state & os_lit) != 0);
    }
    // The same lit kind without the artifact number gives neither a range nor a flame.
    obj& sword = lit(17);
    EXPECT_EQ(artifact_light_radius(&sword), 0) << "an ordinary lit object";
    EXPECT_FALSE(obj_is_burning(&sword)) << "a kind that does not burn";
    EXPECT_TRUE(obj_gives_light(&lit(KIND_POT_OIL)));
    // The reverse case: a kind that can burn, but with the lit bit off.
    obj& cold = lit(KIND_OIL_LAMP);
    cold.state = 0;
    EXPECT_FALSE(obj_is_burning(&cold));
}

TEST_F(LightSource, ARangeOffTheDiscTablesIsRefused)
{
    obj& lamp = lit(KIND_OIL_LAMP);
    // The values just outside both ends: ranges 1 to 15 are accepted. A refused range leaves no
    // record behind.
    for (int range : {0, 16}) {
        new_light_source(40, 10, range, light_object, owner_of(&lamp));
        EXPECT_FALSE(light_sources_exist()) << range;
        EXPECT_NE(impossible_reports().find("new_light_source:  illegal range " + std::to_string(range)),
                  std::string::npos);
    }
    // Cleared first, so that the flag seen below was raised by this call.
    sight_update_due = false;
    new_light_source(40, 10, 15, light_object, owner_of(&lamp));
    ASSERT_TRUE(light_sources_exist());
    EXPECT_TRUE(sight_update_due);
    EXPECT_EQ(light_source_list->range, 15);
}

TEST_F(LightSource, DeletingFindsTheRecordByOwnerAndReportsAMissingOne)
{
    obj& a = lit(KIND_OIL_LAMP);
    obj& b = lit(KIND_OIL_LAMP);
    monst m{};
    m.mon_id = 5;
    // All three stand on the same square with the same range, so only type and owner can tell them
    // apart. Newest first, the list is b, m, a.
    new_light_source(1, 1, 2, light_object, owner_of(&a));
    new_light_source(1, 1, 2, light_monster, owner_of(&m));
    new_light_source(1, 1, 2, light_object, owner_of(&b));
    del_light_source(light_object, owner_of(&a));
    ASSERT_EQ(lights().size(), 2u);
    EXPECT_EQ(lights()[0]->id.object, &b);
    EXPECT_EQ(lights()[1]->id.monster, &m);

    // A loaded record not relinked yet is matched by its id number.
    lights()[1]->flags |= light_needs_relink;
    // This overwrites the pointer, as number and pointer share the id field; the flag tells which
    // of the two it holds.
    lights()[1]->id.id_number = 5;
    del_light_source(light_monster, owner_of(&m));
    EXPECT_EQ(lights().size(), 1u);

    // The record of a is already gone: the call is reported and the list keeps its one record.
    del_light_source(light_object, owner_of(&a));
    EXPECT_NE(impossible_reports().find("del_light_source: not found type=0, id="), std::string::npos);
    EXPECT_EQ(lights().size(), 1u);
}

TEST_F(LightSource, SplittingTenCandlesIntoThreeAndSevenGivesRangesTwoAndThree)
{
    obj& candles = lit(KIND_WAX_CANDLE, 10);
    new_light_source(40, 10, candle_radius(&candles), light_object, owner_of(&candles));
    ASSERT_EQ(light_source_list->range, 3);
    // The copy starts unlit and without a record; split_object_light gives it both.
    obj& split = lit(KIND_WAX_CANDLE, 7);
    split.state = 0;
    // Both counts must be final before the call, because the ranges are worked out from them: 7
    // candles give 3, the 3 that remain give 2.
    candles.quan = 3;
    sight_update_due = false;
    split_object_light(&candles, &split);
    ASSERT_EQ(lights().size(), 2u);
    EXPECT_EQ(lights()[0]->id.object, &split) << "the copy goes first";
    EXPECT_EQ(lights()[0]->range, 3);
    EXPECT_EQ(lights()[1]->range, 2);
    EXPECT_EQ(lights()[0]->x, 40);
    EXPECT_TRUE(split.state & os_lit);
    EXPECT_TRUE(sight_update_due);

    // Merging them back: the absorbed stack stops burning, the survivor's
    // range grows with its count.
    candles.quan = 10;
    // The absorbed stack comes first, the survivor second.
    obj_merge_light(&split, &candles);
    ASSERT_EQ(lights().size(), 1u);
    EXPECT_EQ(lights()[0]->id.object, &candles);
    EXPECT_EQ(lights()[0]->range, 3);
    EXPECT_FALSE(split.state & os_lit);
}

TEST_F(LightSource, MovingAndAdjustingALight)
{
    obj& from = lit(KIND_OIL_LAMP);
    obj& to = lit(KIND_OIL_LAMP);
    to.state = 0;
    new_light_source(40, 10, 2, light_object, owner_of(&from));
    // The record changes owner and the lit bit goes with it, so exactly one of the two objects
    // burns afterwards.
    move_object_light(&from, &to);
    EXPECT_EQ(light_source_list->id.object, &to);
    EXPECT_FALSE(from.state & os_lit);
    EXPECT_TRUE(to.state & os_lit);

    sight_update_due = false;
    // Setting the range it already has must not cost a new calculation of sight.
    obj_adjust_light_radius(&to, 2);
    EXPECT_FALSE(sight_update_due) << "no change";
    obj_adjust_light_radius(&to, 3);
    EXPECT_TRUE(sight_update_due);
    EXPECT_EQ(light_source_list->range, 3);
    // Its record moved away above, so this object has nothing left to adjust.
    obj_adjust_light_radius(&from, 3);
    EXPECT_NE(impossible_reports().find("obj_adjust_light_radius: can't find "), std::string::npos);
}

TEST_F(LightSource, SnuffingPutsOutTheFirstBurningObjectButNotTheArtifact)
{
    fill(30, 5, 50, 15, ROOM);
    obj& first = floor_lamp(41, 10, 2);
    obj& second = floor_lamp(41, 10, 2);
    obj& sunlit = add_object(41, 10, 17);
    sunlit.artifact = light_artifact;
    sunlit.state = os_lit;
    // Made last, the artifact heads the list. Snuffing therefore has to pass over it, puts out the
    // second lamp and stops before the first: three records become two.
    new_light_source(41, 10, 2, light_object, owner_of(&sunlit));
    look();                         // the records learn where they stand
    snuff_lights_at(41, 10);
    EXPECT_TRUE(sunlit.state & os_lit) << "the artifact goes out only when unwielded";
    EXPECT_TRUE(first.state & os_lit) << "only one is put out";
    EXPECT_FALSE(second.state & os_lit) << "the newer record comes first";
    EXPECT_EQ(lights().size(), 2u);
    snuff_lights_at(40, 10);
    EXPECT_EQ(lights().size(), 2u) << "nothing burns there";
}

TEST_F(LightSource, OfTheLightsTheHeroCarriesOnlyTheWidestShines)
{
    // Open floor everywhere, so no wall cuts into the disc of light.
    fill(1, 0, 79, 20, ROOM);
    carried_lamp(2);
    carried_lamp(3);
    carried_lamp(3);
    look();
    // Newest first: the two lamps of range 3, then the one of range 2.
    std::vector<light_source*> list = lights();
    EXPECT_TRUE(list[0]->flags & light_shown);
    EXPECT_FALSE(list[1]->flags & light_shown) << "equal ranges: only the first in the list";
    EXPECT_FALSE(list[2]->flags & light_shown) << "the narrower one";
    for (int y = 0; y < MAP_ROWS; ++y)
        for (int x = 0; x < MAP_COLUMNS; ++x) {
            int dy = std::abs(y - hero.y);
            // circle_offset gives the half-width of the disc in the row dy away from the centre.
            // The test on dy comes first, so the table is asked only for rows inside the radius.
            bool in_disc = dy <= 3 && std::abs(x - hero.x) <= circle_offset(3, dy);
            // Asserts stop at the first wrong square instead of reporting a whole map of them.
            ASSERT_EQ(temp_lit(x, y), in_disc) << x << "," << y;
            ASSERT_EQ(in_sight(x, y), in_disc) << x << "," << y;
        }
    EXPECT_EQ(list[2]->x, hero.x) << "located at the hero";
}

TEST_F(LightSource, TheHerosLightStopsAtWallsWhileAnotherLightsAllItHasALineTo)
{
    // The hero stands in a dark room next to its west wall; a lamp burns in
    // the dark room beyond that wall.
    room(41, 7, 45, 13, false);
    room(33, 7, 38, 13, false);
    // Column 41 is the westmost floor of his room. His wall is column 40, the other room's wall is
    // column 39 and its floor runs from 33 to 38.
    hero.x = 41;
    hero.y = 10;
    // Without night vision, what he sees in the dark comes from the lights alone.
    hero.night_vision_range = 0;
    carried_lamp(3);
    floor_lamp(36, 10, 2);
    look();
    EXPECT_TRUE(temp_lit(43, 10));
    EXPECT_TRUE(temp_lit(40, 10)) << "the hero's light reaches his room's wall";
    EXPECT_FALSE(temp_lit(39, 10)) << "but not the wall behind it";
    EXPECT_TRUE(temp_lit(37, 10)) << "the lamp lights its room though the hero cannot see it";
    EXPECT_TRUE(temp_lit(36, 10)) << "and its own square";
    // Being lit and being seen are separate: the two walls hide a square that the lamp does light.
    EXPECT_FALSE(in_sight(37, 10));
    EXPECT_TRUE(in_sight(43, 10));
}

TEST_F(LightSource, AFloorLampIsSavedWithTheLevelAndACarriedOneWithTheGameState)
{
    fill(30, 5, 50, 15, ROOM);
    obj& lamp = floor_lamp(42, 11, 2);
    monst& pet = add_monster(0, 0, 60);
    // The pet is taken off the level again by hand, so that it is found only through mydogs.
    level.fmon = nullptr;
    level.monster_grid[0][0] = nullptr;
    pet.mon_id = 9;
    mydogs = &pet;
    obj& carried = lit(KIND_BRASS_LANTERN);
    carried.where = OBJ_MINVENT;
    // The lantern belongs to the pet's load. As the pet is travelling with the hero and not on the
    // level, its light goes into the game state.
    carried.carrier = &pet;
    pet.minvent = &carried;
    new_light_source(0, 0, 3, light_object, owner_of(&carried));
    // Vision marks the floor lamp as shown, which is the low bit of the 0x0003 expected in the
    // file.
    look();

    const std::string level_file = trouble.file("level"), state_file = trouble.file("state");
    int fd = host_open(level_file, host_open_mode::create);
    ASSERT_GE(fd, 0);
    // The last argument chooses the scope: 0 for lights that stay with the level, 1 for those that
    // travel with the hero. Here the written records are also freed; the second save only writes,
    // so the lantern's record lives on.
    save_light_sources(fd, light_save_write | light_save_free, 0);
    host_close(fd);
    fd = host_open(state_file, host_open_mode::create);
    save_light_sources(fd, light_save_write, 1);
    host_close(fd);

    ASSERT_EQ(lights().size(), 1u) << "the level's source was freed with it";
    EXPECT_EQ(lights()[0]->id.object, &carried);

    std::string bytes = read_file_bytes(level_file);
    // A count of 4 bytes and one record of 16.
    ASSERT_EQ(bytes.size(), 4u + 16u);
    // The length is given explicitly, since the text contains zero bytes that would otherwise end
    // it.
    const std::string expected("\x01\x00\x00\x00"          // the count
                               "\x00\x00\x00\x00"          // no link
                               "\x2a\x0b"                  // x 42, y 11
                               "\x02\x00"                  // range
                               "\x03\x00"                  // shown, holds an id
                               "\x00\x00"                  // an object
                               "\x64\x00\x00\x00", 20);    // id 100
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(lamp.o_id, 100u);
    std::string state = read_file_bytes(state_file);
    ASSERT_EQ(state.size(), 20u);
    EXPECT_EQ(state.substr(0, 8), std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
    // The id is the last field of a record: 4 bytes of count plus 12 bytes of other fields put it
    // at 16.
    EXPECT_EQ(static_cast<unsigned char>(state[16]), 101u) << "the carried lantern's id";

    fd = host_open(level_file, host_open_mode::read);
    load_light_sources(fd);
    host_close(fd);
    // Loading adds to the list that is there: the lamp's record goes in front of the lantern's.
    ASSERT_EQ(lights().size(), 2u);
    EXPECT_TRUE(lights()[0]->flags & light_needs_relink);
    // With false the stored ids are looked up as they are; true, used for bones, asks for an id
    // mapping.
    relink_light_sources(false);
    EXPECT_EQ(lights()[0]->id.object, &lamp) << "linked to its object again";
    EXPECT_FALSE(lights()[0]->flags & light_needs_relink);
    EXPECT_EQ(lights()[0]->range, 2);
    EXPECT_EQ(lights()[1]->id.object, &carried);
}

TEST_F(LightSource, ARestoredListHoldsTheRecordsInReverseFileOrder)
{
    fill(30, 5, 50, 15, ROOM);
    obj& older = floor_lamp(35, 6, 1);
    obj& newer = floor_lamp(36, 6, 2);
    const std::string path = trouble.file("level");
    int fd = host_open(path, host_open_mode::create);
    // The list holds newer before older and is written in that order. Loading puts each record at
    // the head, so the last one read, older, ends up first.
    save_light_sources(fd, light_save_write | light_save_free, 0);
    host_close(fd);
    ASSERT_FALSE(light_sources_exist());

    fd = host_open(path, host_open_mode::read);
    load_light_sources(fd);
    host_close(fd);
    relink_light_sources(false);
    ASSERT_EQ(lights().size(), 2u);
    EXPECT_EQ(lights()[0]->id.object, &older);
    EXPECT_EQ(lights()[1]->id.object, &newer);
}

TEST_F(LightSource, ARecordWhoseThingIsGoneIsReportedAndDropped)
{
    fill(30, 5, 50, 15, ROOM);
    obj& lamp = floor_lamp(35, 6, 1);
    const std::string path = trouble.file("level");
    int fd = host_open(path, host_open_mode::create);
    save_light_sources(fd, light_save_write | light_save_free, 0);
    host_close(fd);
    lamp.o_id = 555;                // no object has the saved id any more
    // Its record lies behind the loaded one, so dropping the loaded record must leave the rest of
    // the chain intact.
    obj& other = floor_lamp(36, 6, 1);

    fd = host_open(path, host_open_mode::read);
    load_light_sources(fd);
    host_close(fd);
    // The report redraws the map, walking the list while it is relinked.
    sight_update_due = true;
    relink_light_sources(false);
    ASSERT_EQ(lights().size(), 1u);
    EXPECT_EQ(lights()[0]->id.object, &other);
    // A deletion that finds its record and empties the list proves that the links were mended
    // after the drop.
    del_light_source(light_object, owner_of(&other));
    EXPECT_FALSE(light_sources_exist());
    EXPECT_NE(impossible_reports().find("relink_light_sources: cant find o_id 100"), std::string::npos);

    // A bones level without an id mapping: reported, and the record dropped.
    lamp.o_id = 100;
    fd = host_open(path, host_open_mode::read);
    load_light_sources(fd);
    host_close(fd);
    relink_light_sources(true);
    EXPECT_FALSE(light_sources_exist());
    EXPECT_NE(impossible_reports().find("relink_light_sources: no id mapping"), std::string::npos);
}

// Between loading and relinking a record holds an id number where the
// pointer stands: the listing and the consistency check must not follow it.
// Writes a level file's light records at 7, 8 with range 2, each waiting
// to be relinked to the owner of its type and id.
struct stored_light {
    // The owner type is taken as any number, so that unknown types can be written too.
    std::int16_t type;
    std::uint32_t id;
};
// Writes the layout that save_light_sources produces: link, x, y, range, flags, type and id, 4 + 1
// + 1 + 2 + 2 + 2 + 4 = 16 bytes after the count. The result tells whether the bytes were written.
bool write_relink_records(const std::string& path, std::initializer_list<stored_light> records)
{
    field_writer file;
    file.i32(static_cast<std::int32_t>(records.size()));
    for (const stored_light& r : records) {
        file.u32(0);
        file.i8(7);
        file.i8(8);
        file.i16(2);
        file.u16(light_needs_relink);
        file.i16(r.type);
        file.u32(r.id);
    }
    const int fd = host_open(path, host_open_mode::create);
    const bool written = file.write_to(fd);
    host_close(fd);
    return written;
}

TEST_F(LightSource, ALoadedRecordNotYetRelinkedIsListedAndCheckedByItsNumber)
{
    const std::string path = trouble.file("level");
    // The bad record stands in the middle, so the one after it shows that reading goes on past a
    // refusal.
    ASSERT_TRUE(write_relink_records(path, {{light_monster, 9}, {5, 10}, {light_object, 0x41}}));

    const int fd = host_open(path, host_open_mode::read);
    load_light_sources(fd);
    host_close(fd);
    EXPECT_NE(impossible_reports().find("load_light_sources: bad type (5)"), std::string::npos);
    ASSERT_EQ(lights().size(), 2u) << "the record of no known owner type is refused at load";

    // Must return without ending the program, although no object or monster has these ids.
    check_light_sources();
    std::vector<std::string> lines = listing_lines();
    // Four lines of heading and two lights. The object was last in the file and is therefore
    // listed first, its id 0x41 printed as 65.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "   7, 8    2   0x0002  obj  #65");
    EXPECT_EQ(lines[5], "   7, 8    2   0x0002  <m>  #9");
}

TEST_F(LightSource, ANegativeStoredCountIsRefused)
{
    const std::string path = trouble.file("level");
    field_writer file;
    file.i32(-1);
    const int out = host_open(path, host_open_mode::create);
    ASSERT_TRUE(file.write_to(out));
    host_close(out);
    const int fd = host_open(path, host_open_mode::read);
    // Refused as a whole: the function returns false and adds no record.
    EXPECT_FALSE(load_light_sources(fd));
    host_close(fd);
    EXPECT_FALSE(light_sources_exist());
    EXPECT_NE(impossible_reports().find("load_light_sources: bad count -1"), std::string::npos);
}

// Level files with bytes of their records changed: owners, ranges, flags and
// types of any value. Loading and relinking keep only records of a known
// type and a good range whose thing is found, and what is kept can be shown,
// listed and checked.
TEST_F(LightSource, MutatedRecordsLoadIntoAListThatCanBeShownAndChecked)
{
    fill(30, 5, 50, 15, ROOM);
    // The lamp gets id 100 and the monster is given 9, matching the first two stored records; 0x41
    // belongs to nothing.
    obj& lamp = floor_lamp(35, 6, 2);
    monst& glowing = add_monster(41, 10, 60);
    glowing.mon_id = 9;
    // Drops the lamp's own record but not the lamp, so later lists hold only what came from the
    // file.
    free_all_lights();

    const std::string path = trouble.file("level");
    ASSERT_TRUE(write_relink_records(path, {{light_object, 100}, {light_monster, 9}, {light_object, 0x41}}));
    const std::string seed = read_file_bytes(path);
    ASSERT_EQ(seed.size(), 4u + 3u * 16u);

    // A fixed seed makes the run repeatable, so the case number in a failure leads back to the
    // same bytes.
    std::mt19937 random(20261227u);
    for (int n = 0; n < 1500; ++n) {
        std::string bytes = seed;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Edits begin after the count and may hit the same byte more than once.
        for (int e = 0; e < edits; ++e)
            bytes[4 + random() % (bytes.size() - 4)] = static_cast<char>(random() % 256);
        // A count past the records would read past the end, which ends the
        // restore: the count only ever shrinks here.
        if (random() % 4 == 0)
            bytes[0] = static_cast<char>(random() % 4);
        const std::string mutated = path + ".m";
        int fd = host_open(mutated, host_open_mode::create);
        ASSERT_EQ(host_write(fd, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
        host_close(fd);

        fd = host_open(mutated, host_open_mode::read);
        load_light_sources(fd);
        host_close(fd);
        relink_light_sources(false);
        // Whatever survives must be fully linked, with a range from 1 to max_sight_range and an
        // owner that exists.
        for (const light_source* ls : lights()) {
            ASSERT_FALSE(ls->flags & light_needs_relink) << "case " << n;
            ASSERT_GE(ls->range, 1) << "case " << n;
            ASSERT_LE(ls->range, max_sight_range) << "case " << n;
            if (ls->type == light_object)
                ASSERT_EQ(ls->id.object, &lamp) << "case " << n;
            else  // id 0 is the hero
                ASSERT_TRUE(ls->id.monster == &glowing || ls->id.monster == &hero_monst) << "case " << n;
        }
        // Showing, listing and checking follow the pointers of the kept records, so a bad link
        // would come to light here.
        look();
        listing_lines();
        check_light_sources();
        // Loading adds to the list, so each case needs an empty one.
        free_all_lights();
    }
}

// The second argument is a set of places to search: 1 the level, 2 the migrating monsters, 4 those
// following the hero. A monster in a place that was not asked for is not found.
TEST_F(LightSource, MonstersAreFoundByIdWhereAsked)
{
    monst& here = add_monster(41, 10, 60);
    here.mon_id = 1;
    monst& dead = add_monster(42, 10, 60);
    dead.mon_id = 2;
    dead.hit_points = 0;
    monst away{};
    away.mon_id = 3;
    migrating_monsters = &away;
    monst following{};
    following.mon_id = 4;
    mydogs = &following;

    // Found even with no place asked for.
    EXPECT_EQ(find_monster_by_id(0, 0), &hero_monst) << "id 0 is the hero";
    EXPECT_EQ(find_monster_by_id(1, 0x1), &here);
    EXPECT_EQ(find_monster_by_id(2, 0x7), nullptr) << "dead monsters are not looked at";
    EXPECT_EQ(find_monster_by_id(3, 0x1), nullptr);
    EXPECT_EQ(find_monster_by_id(3, 0x2), &away);
    EXPECT_EQ(find_monster_by_id(4, 0x3), nullptr);
    EXPECT_EQ(find_monster_by_id(4, 0x4), &following);
}

TEST_F(LightSource, TheConsistencyCheckStopsAtALightWhoseObjectIsLost)
{
    fill(30, 5, 50, 15, ROOM);
    obj& lamp = floor_lamp(35, 6, 1);
    // With one sound lamp the check returns; the failure below therefore comes from the stray.
    check_light_sources();
    // It lies in no object chain, so its light has an owner that the search cannot reach.
    obj& stray = lit(KIND_OIL_LAMP, 1, 77);
    new_light_source(40, 10, 1, light_object, owner_of(&stray));
    // The exit check matches its text against standard error, so the port has to copy its raw
    // output there.
    recording_port.echo_raw_to_stderr = true;
    // Any exit status is accepted; the message is what identifies the stop.
    EXPECT_EXIT(check_light_sources(), [](int) { return true; }, "insane light source: can't find obj #77!");
    (void)lamp;
}

TEST_F(LightSource, TheDebugListingAndTheMemoryCount)
{
    std::vector<std::string> empty = listing_lines();
    EXPECT_EQ(empty, (std::vector<std::string>{"Mobile light sources: hero @ (40,10)", "", "<none>"}));

    clear_calls();
    monst pet{};
    pet.x = 0;
    // Made in the order pet, hero, lamp, so they are listed as lamp, hero, pet. The hero's own
    // record is shown as "you", another monster's as <m>.
    new_light_source(0, 0, 1, light_monster, owner_of(&pet));
    new_light_source(0, 0, 2, light_monster, owner_of(&hero_monst));
    obj& lamp = lit(KIND_OIL_LAMP);
    new_light_source(3, 4, 5, light_object, owner_of(&lamp));
    EXPECT_EQ(lightsources_command(), 0) << "no time passes";
    std::vector<std::string> lines = window_lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], "location range flags  type    id");
    EXPECT_EQ(lines[3], "-------- ----- ------ ----  -------");
    EXPECT_EQ(lines[4], std::string("   3, 4    5   0x0000  obj  ") + ptr_to_text(&lamp));
    // Only the first 27 characters are compared, which stops just before the id, a pointer that
    // varies from run to run.
    EXPECT_EQ(lines[5].substr(0, 27), "   0, 0    2   0x0000  you ");
    EXPECT_EQ(lines[6].substr(0, 27), "   0, 0    1   0x0000  <m> ");
    // The listing closes the window it opened.
    EXPECT_EQ(recording_port.count(port_call_kind::destroy_dvwindow), 1);

    char header[64];
    long count = 0, size = 0;
    light_memory_stats(header, sizeof header, &count, &size);
    EXPECT_STREQ(header, "light sources, size 16");
    EXPECT_EQ(count, 3);
    // Three records of 16 bytes each.
    EXPECT_EQ(size, 48);
}

TEST_F(LightSource, APassingLightMustBelongToAFreeObject)
{
    fill(30, 5, 50, 15, ROOM);
    // It already lies on the floor, whereas a passing light must be in no chain when it is handed
    // over.
    obj& on_floor = floor_lamp(45, 10, 2);
    show_passing_light(&on_floor, 45, 10);
    // The name is asked from the game rather than written out, so the test does not depend on its
    // wording.
    const std::string lamp = obj_base_name(&on_floor);
    EXPECT_NE(impossible_reports().find("transient light lit " + lamp + " is not free?"), std::string::npos);
    // Free this time but not burning, which is the other condition.
    obj& unlit = lit(KIND_OIL_LAMP);
    unlit.state = 0;
    show_passing_light(&unlit, 45, 10);
    EXPECT_NE(impossible_reports().find("transient light unlit " + std::string(obj_base_name(&unlit))
                                        + " is not a light source?"),
              std::string::npos);
}

TEST_F(LightSource, APassingLightShowsTheMonstersItPasses)
{
    room(35, 7, 45, 13, false);
    hero.night_vision_range = 0;
    monst& m = add_monster(44, 10, 60);
    look();
    // The monster stands four squares away in the dark; unless it is unseen to begin with, the
    // mark checked later proves nothing.
    ASSERT_FALSE(sees_monster(&m));
    obj& flying = lit(KIND_OIL_LAMP);
    // Range 1 around the monster's own square; its light source must exist before the light is
    // shown passing.
    new_light_source(44, 10, 1, light_object, owner_of(&flying));
    beam_pos = {44, 10};
    show_passing_light(&flying, 44, 10);
    // The object is put on the map only for the moment of showing. Afterwards it must be free and
    // the square's object chain empty, or later code would find it there.
    EXPECT_EQ(flying.where, OBJ_FREE) << "taken off the map again";
    EXPECT_EQ(level.object_grid[44][10], nullptr);
    EXPECT_TRUE(m.status1 & ms1_temp_lit) << "seen in the passing light";

    // The light flew on: the square is dark again.
    del_light_source(light_object, owner_of(&flying));
    // Sight is recalculated without the light before the cleanup, which then finds the monster
    // marked but no longer seen, clears the mark and leaves the remembered glyph.
    recalc_vision(0);
    passing_light_cleanup();
    EXPECT_FALSE(m.status1 & ms1_temp_lit);
    EXPECT_EQ(cell(44, 10).glyph, glyph_invisible) << "remembered as an unseen monster";
}

} // namespace
