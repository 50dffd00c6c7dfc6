// The move test: shut doors in the real step and in travel, squeezing between
// rock diagonally, and chewing through rock.
#include <gtest/gtest.h>

#include "core/hero/move_test.h"
#include "core/monsters/species_predicates.h"
#include "core/options/flags.h"
#include "tests/support/moves_fixture.h"

namespace {

// Every test here starts with the hero at the east end of the room's row 10 and a closed door one
// step further east, at (51, 10).
class MoveTest : public moves_fixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the door, the hero's place and the option below are
        // laid over what it prepares.
        moves_fixture::SetUp();
        cell(51, 10).typ = DOOR;
        cell(51, 10).feature = door_closed;
        hero.x = 50;
        game_flags.autoopen = false;
    }
};

TEST_F(MoveTest, AShutDoorStopsTheStepWithTheRightWords)
{
    struct row {
        bool blind;
        const char* shown;
    };
    const row rows[] = {{false, "扉は閉まっている．"}, {true, "いてっ！頭を扉にぶつけた．"}};
    for (const row& r : rows) {
        // The timeout is written for both rows, so the sighted row cannot inherit blindness from
        // another one.
        hero.props[prop_blinded].intrinsic = r.blind ? 50 : 0;
        clear_calls();
        EXPECT_FALSE(check_move_allowed(50, 10, 1, 0, 0));
        EXPECT_NE(all_messages().find(r.shown), std::string::npos) << all_messages();
    }
}

TEST_F(MoveTest, AShutDoorIsALegalTravelStepButNeverASilentOne)
{
    // The last argument picks the mode: 0 is the real step and explains a refusal, 1 only tests, 2
    // plans travel. The same shut door passes in mode 2, since it can be opened on the way, and
    // fails in mode 1; neither call may print.
    EXPECT_TRUE(check_move_allowed(50, 10, 1, 0, 2));
    EXPECT_FALSE(check_move_allowed(50, 10, 1, 0, 1));
    EXPECT_TRUE(messages().empty());
    // Diagonally into a door square that keeps its door is never a step.
    EXPECT_FALSE(check_move_allowed(50, 11, 1, -1, 2));
}

TEST_F(MoveTest, SomeCreaturesSqueezeDiagonallyAndNoHeavyLoadDoes)
{
    const auto big = [](const species& s) { return s.sp_size >= 3; };
    // A reason of 0 lets the creature through, 1 means its body is too big and 2 that its load is
    // too heavy.
    struct row {
        const char* what;
        int species_index;
        int reason;
    };
    const row rows[] = {
        {"amorphous", species_where([&](const species& s) {
             return big(s) && (s.sp_flags1 & m1_amorphous) != 0;
         }), 0},
        {"vortex", species_where([&](const species& s) { return big(s) && s.sp_class == 22; }), 0},
        {"ghost", species_where([&](const species& s) { return s.sp_class == 54; }), 0},
        {"air elemental", species_where([](const species& s) {
             return s.sp_name && std::string(s.sp_name) == "風の精";
         }), 0},
        {"plain big", species_where([&](const species& s) {
             return big(s) && (s.sp_flags1 & (m1_amorphous | m1_slithy)) == 0 && s.sp_class != 22
                 && s.sp_class != 54 && std::string(s.sp_name) != "風の精";
         }), 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // A negative index means that no species matched; stopping here keeps it from being used
        // as a table row.
        ASSERT_GE(r.species_index, 0);
        monst& m = add_monster(60, 3, r.species_index);
        EXPECT_EQ(squeeze_block_reason(&m), r.reason);
        if (r.reason == 0) {
            obj* load = make(KIND_BOULDER);
            // The limit itself is still allowed: 601 gives reason 2 and 600 gives 0, even for
            // bodies that squeeze through anything.
            load->owt = 601;
            m.minvent = load;
            EXPECT_EQ(squeeze_block_reason(&m), 2);
            load->owt = 600;
            EXPECT_EQ(squeeze_block_reason(&m), 0);
            // The load is unhooked before it is freed, so the monster is not left pointing at
            // released memory.
            m.minvent = nullptr;
            std::free(load);
        }
    }
}

TEST_F(MoveTest, ChewingRockBreaksThroughOnTheFourthMove)
{
    // The form must dig without a tool, so tunnelling species that need a pick are left out.
    const int mole = species_where([](const species& s) {
        return (s.sp_flags1 & m1_tunnels) != 0 && (s.sp_flags1 & m1_needs_pick) == 0;
    });
    ASSERT_GE(mole, 0);
    // The hero's form is held both as an index and as a species pointer; the two must name the
    // same species.
    hero.cur_form = mole;
    hero_monst.data = &species_table[mole];
    hero.x = 40;
    hero.y = 5;
    // Chewing adds up over calls with the same target. Three calls refuse the step and leave the
    // wall whole; the fourth turns it into a doorway and allows the step.
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE(move);
        EXPECT_FALSE(check_move_allowed(40, 5, 0, -1, 0));
        EXPECT_EQ(cell(40, 4).typ, HWALL);
    }
    EXPECT_TRUE(check_move_allowed(40, 5, 0, -1, 0));
    EXPECT_EQ(cell(40, 4).typ, DOOR);
    EXPECT_NE(all_messages().find("壁に穴を開けた．"), std::string::npos) << all_messages();
}

TEST_F(MoveTest, RockBlocksBySpeciesAndSokobanBouldersBlockEveryone)
{
    const int phaser = species_where([](const species& s) {
        return (s.sp_flags1 & m1_passes_walls) != 0;
    });
    ASSERT_GE(phaser, 0);
    EXPECT_TRUE(rock_blocks_species(hero.cur_form, 29, 10));
    EXPECT_FALSE(rock_blocks_species(phaser, 29, 10));
    // The flag on the wall square overrides the species' power to pass through walls.
    cell(29, 10).feature = wall_nonpassable;
    EXPECT_TRUE(rock_blocks_species(phaser, 29, 10));

    // A boulder alone does not hold a wall-passer; the same boulder does once the level follows
    // the Sokoban rules.
    put(KIND_BOULDER, 35, 10);
    EXPECT_FALSE(rock_blocks_species(phaser, 35, 10));
    level.traits.sokoban_rules = 1;
    EXPECT_TRUE(rock_blocks_species(phaser, 35, 10));
}

} // namespace
