// Searching and uncovering on a hand-built level: secret doors and corridors
// found by search, by detection and by the opening magic, hidden traps and
// monsters, and the automatic search that never finds monsters.
#include <gtest/gtest.h>

#include <string>

#include "core/display/glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/frame/turn_loop.h"
#include "core/magic/magic.h"
#include "core/magic/searching.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "tests/support/moves_fixture.h"

namespace {

// Drives searching, detection and opening on a level whose secret doors, traps and hidden monsters
// are put down by hand around a hero at 40,10. Tests change a map cell or a monster's status bits,
// run a command, then read back the cell, the bits and the recorded messages. Searching depends on
// luck, so the fixture raises it and repeats the command until the thing is found or a limit is
// reached. Level identity is global state that some tests redirect, and TearDown puts it back.
class Searching : public moves_fixture {
protected:
    void SetUp() override
    {
        moves_fixture::SetUp();
        // Good luck makes nearly every luck-adjusted roll come out 0.
        hero.luck = 10;
    }
    void TearDown() override
    {
        // Tests point these at the hero's current level to switch on its special rules; left set,
        // they would change the next test.
        named_levels.rogue = level_id{};
        named_levels.water = level_id{};
        drop_hand_made_monsters();
        moves_fixture::TearDown();
    }

    // Searches by command until the test holds, at most 40 times.
    template <class Done>
    static int search_until(Done done)
    {
        int searches = 0;
        // The limit keeps a search that never succeeds from looping for ever. Reaching it is not a
        // failure here, so callers check the outcome themselves.
        while (!done() && searches < 40) {
            EXPECT_EQ(search_command(), 1);
            ++searches;
        }
        return searches;
    }
    static int count_of(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : messages())
            n += line == text;
        return n;
    }
    // The first monster kind that hides under things.
    static int first_hiding_kind()
    {
        // The result is an index into species_table, or -1 when no kind has the flag, so tests
        // assert that it is not negative before using it.
        for (int i = 0; i < species_count; ++i)
            if (species_table[i].sp_flags1 & m1_hides)
                return i;
        return -1;
    }
};

TEST_F(Searching, ASecretDoorBecomesADoorByItsStateAndTheLevel)
{
    struct row {
        unsigned before;
        bool rogue;
        unsigned after;
    };
    const row rows[] = {
        {0x1, false, door_closed},      // a wall mode is no door state
        {door_locked, false, door_locked},
        {door_trapped, false, door_closed | door_trapped},
        {door_locked | door_trapped, false, door_locked | door_trapped},
        {door_locked | door_trapped, true, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.before);
        // Both branches assign, so the rogue setting of one row cannot carry over into another.
        named_levels.rogue = r.rogue ? hero.cur_level : level_id{};
        map_cell c;
        c.typ = SDOOR;
        c.feature = r.before;
        // The call gets only the cell, without coordinates, so the rogue rule has to come from the
        // hero's current level.
        sdoor_becomes_door(c);
        EXPECT_EQ(c.typ, DOOR);
        EXPECT_EQ(c.feature, r.after);
    }
}

TEST_F(Searching, TheSearchFindsASecretDoorOrCorridorAndStopsTheCount)
{
    struct row {
        int secret, found;
        const char* told;
    };
    const row rows[] = {
        {SDOOR, DOOR, "あなたは隠された扉を見つけた．"},
        {SCORR, CORR, "あなたは隠された通路を見つけた．"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.told);
        cell(41, 10).typ = static_cast<std::int8_t>(r.secret);
        cell(41, 10).feature = 0;
        clear_calls();
        // A pending repeat count of 5 must drop to 0 once something is found, so that a counted
        // search does not run on.
        multi_count = 5;
        search_until([&] { return cell(41, 10).typ != r.secret; });
        EXPECT_EQ(cell(41, 10).typ, r.found);
        EXPECT_EQ(count_of(r.told), 1);
        EXPECT_EQ(multi_count, 0);
    }
}

TEST_F(Searching, WithBadLuckTheRollIsSeldomZero)
{
    // Luck -10 pushes rn_luck(7) up; the door stays hidden in most searches.
    hero.luck = -10;
    cell(41, 10).typ = SDOOR;
    int found = 0;
    for (int i = 0; i < 40; ++i) {
        // The door is hidden again on each pass, so the 40 searches are separate attempts. Plain
        // odds of one in seven would find about 6; bad luck has to stay below that.
        cell(41, 10).typ = SDOOR;
        search_command();
        found += cell(41, 10).typ == DOOR;
    }
    EXPECT_LT(found, 6);
}

TEST_F(Searching, OnTheRogueLevelAFoundSecretDoorIsAnEmptyDoorway)
{
    named_levels.rogue = hero.cur_level;
    cell(39, 9).typ = SDOOR;
    // The lock bit is set to show that it is dropped: elsewhere a locked secret door stays locked,
    // here the feature ends as 0.
    cell(39, 9).feature = door_locked;
    search_until([] { return cell(39, 9).typ == DOOR; });
    EXPECT_EQ(cell(39, 9).typ, DOOR);
    EXPECT_EQ(cell(39, 9).feature, 0u);
}

TEST_F(Searching, AHiddenTrapIsFoundAndNamedEvenUnderAnObject)
{
    // Under a chest the square shows the chest, not the trap found.
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered);
        trap& t = add_trap(40, 11, TRAP_BEAR);
        obj* chest = covered ? put(190, 40, 11) : nullptr;
        look();
        clear_calls();
        search_until([&] { return t.seen != 0; });
        EXPECT_TRUE(t.seen);
        EXPECT_EQ(count_of("あなたは熊の罠を見つけた．"), 1) << all_messages();
        if (chest) {
            // The trap is marked as seen and named in the message, yet the map keeps showing what
            // lies on top.
            EXPECT_NE(cell(40, 11).glyph, trap_to_glyph(&t));
            // The chest has to leave the floor lists before it is freed, or they would still point
            // at it.
            obj_extract_self(chest);
            dealloc_obj(chest);
        }
    }
}

TEST_F(Searching, OnlyTheCommandFindsMonstersAndOneASearch)
{
    const int kind = first_hiding_kind();
    ASSERT_GE(kind, 0);
    monst& a = add_monster(41, 10, kind);
    monst& b = add_monster(39, 10, kind);
    a.status1 |= ms1_hidden;
    b.status1 |= ms1_hidden;
    // A marker of an unseen monster that has gone.
    cell(40, 9).glyph = glyph_invisible;
    // Twenty automatic searches leave both hiders hidden and even the stale marker in place.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(search_adjacent(1), 1);
    EXPECT_TRUE(mon_hidden(&a));
    EXPECT_TRUE(mon_hidden(&b));
    EXPECT_EQ(cell(40, 9).glyph, glyph_invisible);

    EXPECT_EQ(search_command(), 1);
    // One command brings out exactly one of the two; the test does not fix which. The second
    // command must then find the other, and by then the marker is gone too.
    EXPECT_NE(mon_hidden(&a), mon_hidden(&b));
    EXPECT_EQ(search_command(), 1);
    EXPECT_FALSE(mon_hidden(&a));
    EXPECT_FALSE(mon_hidden(&b));
    EXPECT_FALSE(glyph_is_invisible(cell(40, 9).glyph));
}

TEST_F(Searching, WarningBringsOutOnlyTheHidersItCovers)
{
    // Warning covers a hostile monster from level 4 up.
    struct row {
        int level;
        bool peaceful, out;
    };
    const row rows[] = {
        {8, false, true},
        {3, false, false},
        {8, true, false},
    };
    const int kind = first_hiding_kind();
    ASSERT_GE(kind, 0);
    hero.props[prop_warning].intrinsic = from_outside;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.level << r.peaceful);
        monst& m = add_monster(41, 10, kind);
        m.exp_level = static_cast<decltype(m.exp_level)>(r.level);
        m.status1 |= ms1_hidden;
        if (r.peaceful)
            m.status2 |= ms2_peaceful;
        clear_calls();
        reveal_warned_monsters();
        EXPECT_EQ(mon_hidden(&m), !r.out);
        EXPECT_EQ(count_of("あなたの警戒心が近くを見るのにしばらくかかった．"), r.out ? 1 : 0)
            << all_messages();
        // The square is emptied by hand so that the next row can put its own monster there.
        level.monster_grid[41][10] = nullptr;
    }
    hero.props[prop_warning].intrinsic = 0;
}

TEST_F(Searching, AnUnseenHiderIsMarkedOnceAndNotFoundAgain)
{
    const int kind = first_hiding_kind();
    ASSERT_GE(kind, 0);
    monst& m = add_monster(41, 10, kind);
    m.status1 |= ms1_hidden | ms1_invisible;
    EXPECT_EQ(search_command(), 1);
    // The monster stops hiding but cannot be seen, so the map gets the marker for an unseen
    // monster instead of its own glyph.
    EXPECT_FALSE(mon_hidden(&m));
    EXPECT_EQ(cell(41, 10).glyph, glyph_invisible);
    // Hidden again under its marker, it is not felt a second time and the
    // search goes on to the other squares.
    m.status1 |= ms1_hidden;
    // The door gives the later searches something to find. If the marked monster were felt again,
    // the message count below would exceed one.
    cell(41, 11).typ = SDOOR;
    search_until([] { return cell(41, 11).typ == DOOR; });
    EXPECT_EQ(cell(41, 11).typ, DOOR);
    EXPECT_EQ(count_of("あなたは見えない怪物の気配を感じた！"), 1) << all_messages();
}

TEST_F(Searching, EngulfedThereIsNothingToFind)
{
    hero.state_bits |= state_engulfed;
    cell(41, 10).typ = SDOOR;
    EXPECT_EQ(search_command(), 1);
    EXPECT_EQ(count_of("何を探すんだい？非常口？"), 1);
    clear_calls();
    // Inside an engulfer the automatic search still returns 1 but says nothing, unlike the
    // command, and detection reports 0 finds.
    EXPECT_EQ(search_adjacent(1), 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(uncover_hidden_nearby(), 0);
    EXPECT_EQ(cell(41, 10).typ, SDOOR);
    hero.state_bits &= ~state_engulfed;
}

TEST_F(Searching, DetectionUncoversWhatLiesInSightButNoStatueTrap)
{
    cell(40, 16).typ = SDOOR;           // in the south wall, in sight
    cell(40, 4).typ = SCORR;            // in the north wall
    trap& pit = add_trap(44, 12, TRAP_PIT);
    trap& statue = add_trap(36, 8, TRAP_STATUE);
    // Column 49 is 9 squares from the hero's column 40, one more than the range.
    trap& far = add_trap(49, 14, TRAP_PIT);    // beyond range 8
    look();
    // The three finds are the door, the corridor and the near pit. The statue trap is neither
    // marked as seen nor counted.
    EXPECT_EQ(uncover_hidden_nearby(), 3);
    EXPECT_EQ(cell(40, 16).typ, DOOR);
    EXPECT_EQ(cell(40, 16).feature, door_closed);
    EXPECT_EQ(cell(40, 4).typ, CORR);
    EXPECT_TRUE(pit.seen);
    EXPECT_FALSE(statue.seen);
    EXPECT_FALSE(far.seen);
}

TEST_F(Searching, DetectionBringsOutHidingAndDisguisedMonsters)
{
    const int kind = first_hiding_kind();
    ASSERT_GE(kind, 0);
    monst& hider = add_monster(43, 10, kind);
    hider.status1 |= ms1_hidden;
    monst& mimic = add_monster(37, 12, kind);
    // This one is disguised instead of hidden, so detection has to clear the disguise and not the
    // hidden bit. Both kinds add to the returned count.
    mimic.m_ap_type = disguise_object;
    mimic.disguise = 190;
    look();
    EXPECT_EQ(uncover_hidden_nearby(), 2);
    EXPECT_FALSE(mon_hidden(&hider));
    EXPECT_EQ(mimic.m_ap_type, disguise_none);
}

TEST_F(Searching, OpeningATrappedDoorExplodesOnTheHeroOnlyWhenNextToIt)
{
    struct row {
        int x;
        bool hurt;
    };
    // Column 41 touches the hero at column 40, while 43 is three squares away, so there he only
    // sees the blast.
    const row rows[] = {{41, true}, {43, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.x);
        cell(r.x, 10).typ = SDOOR;
        cell(r.x, 10).feature = door_locked | door_trapped;
        hero.hp = hero.hp_max = 100;
        clear_calls();
        int opened = 0;
        open_one_spot(r.x, 10, &opened);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(cell(r.x, 10).typ, DOOR);
        // The explosion takes the door with it: the square becomes a doorway with neither lock nor
        // trap left.
        EXPECT_EQ(cell(r.x, 10).feature, 0u);
        EXPECT_EQ(hero.hp < 100, r.hurt);
        EXPECT_EQ(count_of("あなたは爆発を見た！"), r.hurt ? 0 : 1) << all_messages();
        cell(r.x, 10).typ = ROOM;
    }
}

TEST_F(Searching, OpeningUnlocksBoxesAndOpensAPlainDoor)
{
    obj* chest = put(190, 42, 10);
    obj_set(chest, os_locked, true);
    cell(41, 10).typ = DOOR;
    cell(41, 10).feature = door_locked;
    // One counter serves both calls, and its final value of 2 shows that each call adds to it
    // instead of overwriting it.
    int opened = 0;
    open_one_spot(42, 10, &opened);
    open_one_spot(41, 10, &opened);
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(obj_has(chest, os_locked));
    EXPECT_EQ(cell(41, 10).feature, door_open);
}

TEST_F(Searching, OnTheWaterPlaneDetectionAndOpeningReachBeyondSight)
{
    // A trap behind the south wall, within range but out of the hero's sight.
    struct row {
        bool water_plane, opening, found;
    };
    const row rows[] = {
        {false, false, false},
        {true, false, true},
        {true, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.water_plane << r.opening);
        named_levels.water = r.water_plane ? hero.cur_level : level_id{};
        // Row 17 is 7 squares below the hero's row 10, inside the range of 8, so only the wall at
        // row 16 keeps the trap from being found.
        trap& hidden = add_trap(40, 17, TRAP_PIT);
        hidden.seen = 0;
        if (r.opening)
            open_everything_nearby();
        else
            uncover_hidden_nearby();
        EXPECT_EQ(hidden.seen != 0, r.found);
    }
}

} // namespace
