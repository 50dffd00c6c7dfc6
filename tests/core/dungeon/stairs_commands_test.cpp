// The stairs commands on a hand-built room: every refusal comes in its own
// order with its message and its use of the move, and none of them leaves
// the level or schedules a change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/display/glyphs.h"
#include "core/display/symbols.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/stairs_commands.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "tests/support/moves_fixture.h"

namespace {

// The stair records are globals shared by the cases, so both SetUp and TearDown blank them. A case
// stands on stairs only after stand_on has placed some under the hero, and the commands then run
// through stays, which checks that nothing moved.
class StairsCommands : public moves_fixture {
protected:
    void SetUp() override
    {
        moves_fixture::SetUp();
        forget_stairs();
    }
    // The pointers on the hero's side go first: ustuck may point at a monster that
    // drop_hand_made_monsters is about to drop, and wielded_weapon at an object the case has
    // freed.
    void TearDown() override
    {
        forget_stairs();
        wielded_weapon = nullptr;
        hero.ustuck = nullptr;
        drop_hand_made_monsters();
        moves_fixture::TearDown();
    }
    static void forget_stairs()
    {
        upstair = dnstair = upladder = dnladder = branch_stairs = stair_record{};
    }

    // Stairs or a ladder of that record under the hero.
    static void stand_on(stair_record& s, int typ)
    {
        // Record and map square must agree, so the position goes into the record and the terrain
        // type into the cell. Only the one record passed in is filled; a caller that changes from
        // down to up calls forget_stairs first, or the old record would still name this square.
        s.x = static_cast<std::int8_t>(hero.x);
        s.y = static_cast<std::int8_t>(hero.y);
        cell(hero.x, hero.y).typ = static_cast<std::int8_t>(typ);
    }

    // The command's result, with the hero still where he was and no level
    // change waiting.
    static int stays(int (*command)())
    {
        // A copy, not a reference, so the comparison below still sees the level as it was before
        // the command.
        const level_id before = hero.cur_level;
        const int x = hero.x, y = hero.y;
        const int result = command();
        EXPECT_TRUE(same_level(hero.cur_level, before));
        EXPECT_EQ(hero.x, x);
        EXPECT_EQ(hero.y, y);
        // These are EXPECT checks, so after a failure the result still reaches the caller, who
        // judges whether the move was used.
        EXPECT_EQ(hero.dest_flags, 0);
        return result;
    }

    // The prompts are looked up here, in the message history, while the plain refusals are counted
    // with lines_containing.
    static std::string last_history_line()
    {
        // The history is a ring and next is the slot to be filled next, so the newest line lies
        // one before it. Adding the slot count first keeps the index from going negative: with
        // next at 0 it becomes the last slot. An empty slot gives an empty string.
        const char* line = msg_history.slots[(msg_history.next + msg_history_slots - 1) % msg_history_slots];
        return line ? line : "";
    }
};

TEST_F(StairsCommands, DownOffTheStairsGoesOnlyIntoAKnownPitOrHole)
{
    // A plunge is expected only where the trap is both a pit and seen. The unseen pit fails the
    // second condition, the seen bear trap the first.
    struct row {
        const char* name;
        int trap_kind;      // 0 for none
        bool seen;
        bool plunges;
    };
    const row rows[] = {
        {"plain floor", 0, false, false},
        {"unseen pit", TRAP_PIT, false, false},
        {"seen pit", TRAP_PIT, true, true},
        {"seen spiked pit", TRAP_SPIKED_PIT, true, true},
        {"seen bear trap", TRAP_BEAR, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A plunge in the row before may have left the hero held, and its trap on the level. Both
        // are cleared so that a row meets at most its own trap.
        hero.trap_turns = hero.trap_kind = 0;
        traps.clear();
        level_traps = nullptr;
        if (r.trap_kind)
            add_trap(hero.x, hero.y, r.trap_kind).seen = r.seen;
        clear_calls();

        // The result tells whether the move was used: going into the pit costs it, the refusal
        // does not.
        EXPECT_EQ(stays(stairs_down_command), r.plunges ? 1 : 0);
        EXPECT_EQ(lines_containing("ここでは降りることができない．"), r.plunges ? 0 : 1);
    }
    // The list head is a global, so the last row's trap must not stay reachable from it.
    level_traps = nullptr;
}

TEST_F(StairsCommands, DownWithAutodigDigsOnlyWithAPickInHandAndPickingUpAllowed)
{
    obj* pick = make(KIND_PICK_AXE);
    // The first row meets all three conditions; each later row breaks exactly one of them, so a
    // refusal there points at that condition alone.
    struct row {
        bool autodig;
        bool wielded;
        bool no_pickup;
        bool refused;
    };
    const row rows[] = {
        {true, true, false, false},
        {false, true, false, true},
        {true, false, false, true},
        {true, true, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.autodig << r.wielded << r.no_pickup);
        game_flags.autodig = r.autodig;
        wielded_weapon = r.wielded ? pick : nullptr;
        game_context.no_pickup = r.no_pickup;
        clear_calls();
        // The result is not compared here, since the refusal line alone separates digging from
        // refusing. The hero must stay on his square either way, which stays checks.
        stays(stairs_down_command);
        EXPECT_EQ(lines_containing("ここでは降りることができない．"), r.refused ? 1 : 0);
    }
    // The weapon pointer is cleared before the object it may point at is freed.
    wielded_weapon = nullptr;
    std::free(pick);
}

TEST_F(StairsCommands, DownWhileLevitatingTellsWhereTheHeroFloatsAndTakesNoMove)
{
    // Each row also has stairs or a ladder under the hero. The held row and the water row
    // therefore show that those two answers come before the one about stairs.
    struct row {
        const char* name;
        bool ladder;
        bool blind;
        int remembered;     // the map symbol the hero remembers there, -1 none
        bool water_level;
        bool held_in_floor;
        const char* text;
    };
    const row rows[] = {
        {"stairs", false, false, -1, false, false, "あなたは階段の遥か上方に浮いている．"},
        {"ladder", true, false, -1, false, false, "あなたははしごの遥か上方に浮いている．"},
        {"blind, stairs not remembered", false, true, S_room, false, false,
         "あなたは床の遥か上方に浮いている．"},
        {"blind, stairs remembered", false, true, S_dnstair, false, false,
         "あなたは階段の遥か上方に浮いている．"},
        {"held in the floor", false, false, -1, false, true, "あなたは床につかまっている．"},
        {"water level, out of the water", false, false, -1, true, false,
         "あなたは空気の泡の中に浮いている．"},
    };
    // Set once for the whole table; the loop sets the blindness, the water level and the hold anew
    // for each row.
    hero.props[prop_levitation].intrinsic = 20;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        forget_stairs();
        if (r.ladder)
            stand_on(dnladder, LADDER);
        else
            stand_on(dnstair, STAIRS);
        hero.props[prop_blinded].intrinsic = r.blind ? 50 : 0;
        // A row with -1 leaves the glyph of the row before in place. That does not matter, because
        // the rows with -1 have a seeing hero, whose answer names what is really there.
        if (r.remembered >= 0)
            cell(hero.x, hero.y).glyph = cmap_to_glyph(r.remembered);
        // Naming the hero's own level as the water level turns the test room into it; the blank id
        // takes that back for the other rows.
        named_levels.water = r.water_level ? hero.cur_level : level_id{};
        hero.trap_turns = r.held_in_floor ? 5 : 0;
        hero.trap_kind = r.held_in_floor ? hold_in_floor : 0;
        clear_calls();

        EXPECT_EQ(stays(stairs_down_command), 0);
        EXPECT_EQ(lines_containing(r.text), 1) << all_messages();
    }
    named_levels.water = level_id{};
}

TEST_F(StairsCommands, DownFromTheCeilingDropsTheHiddenHeroOntoTheFloorInstead)
{
    // Looks for a form that both hides and clings to the ceiling. Mimics are left out by class,
    // and a negative number would mean that no species fits.
    const int piercer = species_where([](const species& s) {
        return (s.sp_flags1 & m1_hides) && (s.sp_flags1 & m1_clings) && s.sp_class != S_mimic;
    });
    ASSERT_GE(piercer, 0);
    // The form number and the species pointer describe the same body, so they are changed
    // together.
    hero.cur_form = piercer;
    hero_monst.data = &species_table[piercer];
    stand_on(dnstair, STAIRS);

    // The hero is on down stairs and hidden at once. The command uses up the move on the drop
    // alone: the hidden bit goes, and the stairs stay unused.
    hero.state_bits = state_hidden;
    EXPECT_EQ(stays(stairs_down_command), 1);
    EXPECT_EQ(hero.state_bits & state_hidden, 0u);
    EXPECT_EQ(lines_containing("あなたは床に落ちた．"), 1) << all_messages();
}

TEST_F(StairsCommands, HeldByAMonsterNeitherCommandMovesButBothTakeTheMove)
{
    const int animal = species_where([](const species& s) { return (s.sp_flags1 & m1_animal) != 0; });
    const int other = species_where([](const species& s) { return (s.sp_flags1 & m1_animal) == 0; });
    ASSERT_GE(animal, 0);
    ASSERT_GE(other, 0);
    // The word depends on two facts: merely held, engulfed by an animal, or engulfed by something
    // that is no animal. Both commands share it and differ only in the ending.
    struct row {
        bool engulfed;
        int species;
        const char* word;
    };
    const row rows[] = {
        {false, animal, "つかまえられていて"},
        {true, animal, "飲み込まれていて"},
        {true, other, "巻き込まれていて"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.word);
        monst& m = add_monster(hero.x + 1, hero.y, r.species);
        hero.ustuck = &m;
        hero.state_bits = r.engulfed ? state_engulfed : 0;

        // Matching stairs are laid before each command, so that the refusal can come only from the
        // hold and not from missing stairs.
        forget_stairs();
        stand_on(dnstair, STAIRS);
        clear_calls();
        EXPECT_EQ(stays(stairs_down_command), 1);
        EXPECT_EQ(lines_containing(std::string("あなたは") + r.word + "降りることができない．"), 1);

        forget_stairs();
        stand_on(upstair, STAIRS);
        clear_calls();
        EXPECT_EQ(stays(stairs_up_command), 1);
        EXPECT_EQ(lines_containing(std::string("あなたは") + r.word + "上ることができない．"), 1);

        // Frees the square for the next row's monster, which is placed on the same spot. The
        // monster itself is kept until TearDown drops it.
        level.monster_grid[m.x][m.y] = nullptr;
    }
    hero.state_bits = 0;
}

TEST_F(StairsCommands, DownAtTheGateOfGehennomAsksAndANoStays)
{
    // Makes the hero's level the one where going down leads past the gate, without building that
    // level.
    named_levels.valley = hero.cur_level;
    stand_on(dnstair, STAIRS);
    recording_port.keys = {'n'};
    EXPECT_EQ(stays(stairs_down_command), 0);
    // An empty key list proves that the question was asked and the 'n' was read.
    EXPECT_TRUE(recording_port.keys.empty());
    EXPECT_EQ(lines_containing("あなたはゲヘナの門の前に立っている．"), 1) << all_messages();
    EXPECT_EQ(lines_containing("言葉にすらできない残虐と惨事がこの下に潜んでいる．"), 1);
    // rfind with position 0 tests for a prefix, so whatever follows the question in the history
    // line does not matter.
    EXPECT_EQ(last_history_line().rfind("本当に入りますか？", 0), 0u) << last_history_line();
    EXPECT_EQ(lines_containing("なら好きにすればよい．"), 0);
    EXPECT_EQ(hero.events & ev_entered_gehennom, 0u);
    named_levels.valley = level_id{};
}

TEST_F(StairsCommands, UpOffTheStairsIsRefusedWithoutTakingTheMove)
{
    // Down stairs and a branch that leads down are no way up.
    stand_on(dnstair, STAIRS);
    // The branch record is a copy of the down stairs and so names the hero's own square; standing
    // on it must still not count as a way up.
    branch_stairs = dnstair;
    EXPECT_EQ(stays(stairs_up_command), 0);
    EXPECT_EQ(lines_containing("あなたはここでは上ることができない．"), 1);
}

TEST_F(StairsCommands, UpFromAPitClimbsEvenOffTheStairs)
{
    // No stairs are placed at all, so the used move can only come from climbing out of the pit.
    hero.trap_turns = 3;
    hero.trap_kind = hold_pit;
    EXPECT_EQ(stays(stairs_up_command), 1);
    EXPECT_EQ(lines_containing("ここでは上ることができない．"), 0);
}

TEST_F(StairsCommands, UpStressedIsRefusedButTakesTheMove)
{
    struct row {
        int typ;
        const char* text;
    };
    const row rows[] = {
        {STAIRS, "あなたは物を持ちすぎて階段を上ることができない．"},
        {LADDER, "あなたは物を持ちすぎてはしごを上ることができない．"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        forget_stairs();
        // Both choices are globals, so the expression yields the record itself and stand_on fills
        // it in place, not a copy.
        stand_on(r.typ == STAIRS ? upstair : upladder, r.typ);
        load_to(2);
        clear_calls();
        EXPECT_EQ(stays(stairs_up_command), 1);
        EXPECT_EQ(lines_containing(r.text), 1) << all_messages();
    }
}

TEST_F(StairsCommands, UpFromTheTopLevelAsksFirstAndANoStays)
{
    // The question belongs to the first level alone; on any other the case would prove nothing, so
    // it stops here.
    ASSERT_EQ(ledger_number(hero.cur_level), 1);
    stand_on(upstair, STAIRS);
    load_to(1);     // burdened still climbs
    recording_port.keys = {'n'};
    EXPECT_EQ(stays(stairs_up_command), 0);
    EXPECT_TRUE(recording_port.keys.empty());
    EXPECT_EQ(last_history_line().rfind("気をつけろ，戻れないぞ！それでも上る？", 0), 0u)
        << last_history_line();
}

TEST_F(StairsCommands, UpFromTheTopLevelUnderTheFuzzerNeitherAsksNorLeaves)
{
    stand_on(upstair, STAIRS);
    program_state.debug_fuzzer = true;
    // A 'y' would agree to leave if the question came up. The key still waiting afterwards shows
    // that nobody asked.
    recording_port.keys = {'y'};
    EXPECT_EQ(stays(stairs_up_command), 0);
    EXPECT_EQ(recording_port.keys.size(), 1u);
    program_state.debug_fuzzer = false;
    // The unread key is taken out, so that no later prompt can pick it up.
    recording_port.keys.clear();
}

TEST_F(StairsCommands, WaitTakesTheMoveAndDoesNothingElse)
{
    // Stairs lie under the hero to show that waiting does not use them.
    stand_on(dnstair, STAIRS);
    EXPECT_EQ(stays(wait_command), 1);
    EXPECT_TRUE(messages().empty());
}

} // namespace
