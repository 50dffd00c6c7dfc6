// What a moving monster does at doors and iron bars, and the small tests
// its mover asks, on a lit room (inside 30..50 by 5..15) with the hero at
// 40, 10.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/commands/input.h"
#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_doors.h"
#include "core/monsters/monster_movement.h"
#include "core/monsters/move_choices.h"
#include "core/objects/objects.h"
#include "tests/support/movement_fixture.h"

namespace {

using MonsterDoors = movement_fixture;

// Places a monster beside or on a door, bars or other ground, calls one of the mover's helper
// functions, and checks the return value together with the changed square, the monster's state or
// the messages. Tests mostly run through a table of rows on one shared map, so a row sets its
// square up again before use. Where chance decides, the call is repeated over many fixed seeds of
// the rn2 stream, which keeps the results repeatable.
struct door_case {
    const char* what;
    const char* species;
    std::uint8_t door;
    bool may_unlock, may_open;
    std::set<int> left;                 // the door states it may leave
};

TEST_F(MonsterDoors, DoorsUnderAMonster)
{
    // The two giant rows differ in their outcome: the closed door always ends up broken, while the
    // locked one is either broken or gone altogether, which is feature 0.
    const door_case cases[] = {
        {"a fog cloud flows under a locked door", "霧の雲", door_locked, false, false, {door_locked}},
        {"a kobold opens a closed door", "コボルド", door_closed, false, true, {door_open}},
        {"a kobold with a key opens a locked door", "コボルド", door_locked, true, true, {door_open}},
        {"a giant breaks a closed door it cannot open", "巨人", door_closed, false, false,
         {door_broken}},
        {"a giant breaks a locked door, at times away", "巨人", door_locked, false, true,
         {0, door_broken}},
    };
    for (const door_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Collects the door states left over 200 seeds. Comparing the whole set works both ways:
        // no other state may turn up, and each listed state must turn up at least once.
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            seed_rng_stream_with(seed, rn2);
            // The previous pass may have opened or broken the door, so it is put back for every
            // seed.
            door_at(45, 10, c.door);
            clear_spot(45, 10);
            monst& m = add(c.species, 45, 10);
            EXPECT_EQ(monster_passes_door(&m, c.may_unlock, c.may_open), 0);
            seen.insert(cell(45, 10).feature);
        }
        EXPECT_EQ(seen, c.left);
    }
}

TEST_F(MonsterDoors, LockedDoorBreaksAwayHalfTheTime)
{
    int gone = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        seed_rng_stream_with(seed, rn2);
        door_at(45, 10, door_locked);
        clear_spot(45, 10);
        monst& m = add("巨人", 45, 10);
        monster_passes_door(&m, false, true);
        // Feature 0 means that nothing of the door is left, as opposed to door_broken; the
        // comparison adds 1 or 0.
        gone += cell(45, 10).feature == 0;
    }
    // With an even chance, 400 seeds should give about 200, with a standard deviation of 10, so
    // the limits lie five deviations away on either side.
    EXPECT_GT(gone, 150);
    EXPECT_LT(gone, 250);
}

TEST_F(MonsterDoors, FogFlowsUnderTheDoorInSight)
{
    door_at(41, 10, door_closed);
    look();
    // Drops whatever the setup and look recorded, so that messages holds only what the passing
    // itself says.
    recording_port.calls.clear();
    monst& m = add("霧の雲", 41, 10);
    monster_passes_door(&m, false, false);
    // The door is neither opened nor broken; the cloud is told of as flowing out beneath it.
    EXPECT_EQ(cell(41, 10).feature, door_closed);
    const std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "霧の雲は扉の下から流れでた．");
}

struct bars_case {
    const char* what;
    bool in_room;
    bool undiggable;
    int result;
    int terrain;
};

TEST_F(MonsterDoors, RustMonsterEatsIronBars)
{
    const bars_case cases[] = {
        {"bars in a room become floor", true, false, move_stop, ROOM},
        {"bars outside a room become corridor", false, false, move_stop, CORR},
        {"undiggable bars stay", true, true, 0, IRONBARS},
    };
    for (const bars_case& c : cases) {
        SCOPED_TRACE(c.what);
        map_cell& bars = cell(45, 10);
        bars.typ = IRONBARS;
        // The field that holds a door's state holds the wall bit here, so it is written anew for
        // each row.
        bars.feature = c.undiggable ? wall_nondiggable : 0;
        // The room number alone makes the difference between floor and corridor once the bars are
        // eaten.
        bars.room_number = c.in_room ? room_number_base : no_room;
        clear_spot(45, 10);
        monst& m = add("錆の怪物", 45, 10);
        EXPECT_EQ(monster_passes_iron_bars(&m), c.result);
        EXPECT_EQ(bars.typ, c.terrain);
        // The undiggable bars are left out because their feature still holds the bit that
        // protected them.
        if (c.terrain != IRONBARS) {
            EXPECT_EQ(bars.feature, 0);
        }
    }
}

TEST_F(MonsterDoors, TrappedDoorBlowsUpInTheMonstersFace)
{
    // The trap is an extra bit on top of the locked state, so the door is both at once.
    door_at(41, 10, door_locked | door_trapped);
    look();
    recording_port.calls.clear();
    monst& m = add("コボルド", 41, 10);
    // Enough hit points to survive the blast. The limits below allow a loss of 1 to 15, which
    // leaves 25 to 39.
    m.hit_points = m.max_hit_points = 40;
    EXPECT_EQ(monster_passes_door(&m, true, true), 0);
    // The blast removes the door entirely rather than leaving it broken.
    EXPECT_EQ(cell(41, 10).feature, 0);
    EXPECT_TRUE(m.status1 & ms1_stunned);
    EXPECT_GE(m.hit_points, 25);
    EXPECT_LT(m.hit_points, 40);
    const std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ちゅどーん！ドアが爆発するのを見た．");
}

struct hold_case {
    const char* what;
    // The shape the hero has taken, not the species of the monster, which is a kobold in each row.
    const char* form;
    bool stuck, engulfed;
    bool held;
};

TEST_F(MonsterDoors, HeroHoldsWhatHisFormGrips)
{
    const hold_case cases[] = {
        {"a hugging form holds the monster stuck to it", "アウルベア", true, false, true},
        {"nothing holds a monster that is not stuck", "アウルベア", false, false, false},
        {"an engulfed hero holds nothing", "アウルベア", true, true, false},
        {"a form that cannot grip holds nothing", "コボルド", true, false, false},
    };
    for (const hold_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_spot(41, 10);
        recording_port.calls.clear();
        monst& m = add("コボルド", 41, 10);
        hero.cur_form = species_by_name(c.form);
        hero.ustuck = c.stuck ? &m : nullptr;
        // Overwrites the whole field, so the engulfed state of one row does not carry over into
        // the next.
        hero.state_bits = c.engulfed ? state_engulfed : 0;
        EXPECT_EQ(held_by_hero(&m), c.held);
        // The question is not silent: a held monster gives one message, and any other answer gives
        // none.
        EXPECT_EQ(messages().size(), c.held ? 1u : 0u);
        // The pointer must not outlast the row, since the next row clears the square and adds
        // another monster.
        hero.ustuck = nullptr;
    }
}

struct dig_case {
    const char* what;
    int terrain;
    bool door;
    bool wields_pick;
    int wanted;                         // weapon_check afterwards
};

TEST_F(MonsterDoors, DiggerAsksForTheToolTheSquareNeeds)
{
    // A pick-axe in hand is enough for rock and for a door but not for a tree, so only the tree
    // row still asks for a tool when one is wielded.
    const dig_case cases[] = {
        {"rock wants a pick-axe", STONE, false, false, 4},
        {"a tree wants an axe", TREE, false, false, 5},
        {"a shut door wants either", ROOM, true, false, 6},
        {"open floor wants nothing", ROOM, false, false, 0},
        {"rock wants nothing more of a pick-axe in hand", STONE, false, true, 0},
        {"a shut door wants nothing more of a pick-axe in hand", ROOM, true, true, 0},
        {"a tree still wants an axe of one holding a pick-axe", TREE, false, true, 5},
    };
    init_object_kinds();
    // A local object that is never put in an inventory; the monster only points at it through
    // wielded.
    obj pick{};
    pick.otyp = KIND_PICK_AXE;
    pick.oclass = CLASS_TOOL;
    for (const dig_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_spot(44, 10);
        cell(45, 10).typ = static_cast<std::int8_t>(c.terrain);
        // Without this, the closed door of the third row would still stand in the fourth, which
        // needs open floor.
        cell(45, 10).feature = 0;
        if (c.door)
            door_at(45, 10, door_closed);
        monst& m = add("ドワーフ", 44, 10);
        m.wielded = c.wields_pick ? &pick : nullptr;
        // No weapon can be wielded yet, so the move is never spent.
        EXPECT_FALSE(choose_digging_tool(&m, 45, 10));
        EXPECT_EQ(m.weapon_check, c.wanted);
    }
}

struct displace_case {
    const char* what;
    map_spot squares[2];
    // Runs parallel to squares: bits[i] describes squares[i], and only the first count entries are
    // in use.
    std::uint32_t bits[2];
    int count;
    bool better;
};

TEST_F(MonsterDoors, DisplacingOnlyWhenStrictlyNearer)
{
    const std::uint32_t swap = allow_displace;
    // Distances are judged from the hero at 40, 10. A swap at 41, 10 beats a free square at 43,
    // 10, while 41, 9 and 41, 11 are equally far, and a tie goes to the free square. In the last
    // row the swap square is the nearer one, but the permission to attack there keeps it from
    // counting as a swap.
    const displace_case cases[] = {
        {"the swap square is nearer", {{41, 10}, {43, 10}}, {swap, 0}, 2, true},
        {"the swap square is farther", {{43, 10}, {41, 10}}, {swap, 0}, 2, false},
        {"equally near is not better", {{41, 9}, {41, 11}}, {swap, 0}, 2, false},
        {"the swap is the only way", {{41, 10}, {0, 0}}, {swap, 0}, 1, true},
        {"a monster it may attack is no swap", {{41, 10}, {43, 10}}, {swap | allow_monsters, 0}, 2,
         false},
    };
    monst& m = add("コボルド", 42, 10);
    for (const displace_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(displacing_is_better(&m, c.squares, c.bits, c.count, 40, 10), c.better);
    }
}

TEST_F(MonsterDoors, DisplacementOntoBadGroundIsUndesirable)
{
    monst& m = add("コボルド", 42, 10);
    // The same square is asked about twice, so the closed door put there in between is all that
    // changes the answer.
    EXPECT_FALSE(displacement_undesirable(&m, 41, 10));
    door_at(41, 10, door_closed);
    EXPECT_TRUE(displacement_undesirable(&m, 41, 10));
}

} // namespace
