// The turn loop's time: movement points per turn by speed and load, how often
// the hero acts, hit-point and energy regeneration, exertion, helplessness,
// occupations and their interruption, the moon at the start of play, and
// the random-monster odds.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/options/flags.h"
#include "sys/windows/system_layer.h"
#include "tests/support/recording_port.h"

namespace {

constexpr int kArcheologist = 327;
constexpr int kWizard = 341;

int actions_taken = 0;
// The return value 1 tells the turn loop that the occupation is not finished;
// FinishedOccupationIsCleared uses 0 for the opposite.
int count_action()
{
    ++actions_taken;
    return 1;
}

// Stands in for the key check and reports a key at every call, so the loop goes on to read
// recording_port.keys.
int key_waits() { return 1; }

class TurnLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        previous_message[0] = '\0';
        // The turn loop works on globals. Those with tables behind them are saved before the
        // assignments below overwrite them.
        saved_role = current_role;
        saved_species = species_table[kArcheologist];
        saved_wizard = species_table[kWizard];
        saved_hook = key_waiting_hook;

        // These resets clear whole structures, so they have to come before the single fields set
        // further down.
        hero = {};
        game_context = {};
        game_flags = {};
        iflags = {};
        program_state = {};
        named_levels = {};
        level = {};
        turn_counter = monster_turn_counter = 0;
        multi_count = 0;
        occupation = nullptr;
        occupation_text = nullptr;
        occupation_ticks = 0;
        actions_taken = 0;

        // Speed 12 gives exactly one action a turn without load, which keeps the counts in the
        // tests simple.
        species_table[kArcheologist].sp_speed = 12;
        species_table[kArcheologist].sp_class = 53;
        current_role.male_species = kArcheologist;
        hero.base_form = hero.cur_form = kArcheologist;
        hero.exp_level = 1;
        // Full hit points and energy mean that neither regenerates unless a test lowers it.
        hero.hp = hero.hp_max = 12;
        hero.energy = hero.energy_max = 5;
        hero.lycanthropy = -1;
        hero.x = 10;
        hero.y = 5;
        hero.cur_level = {0, 1};
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = 10;
        // The hero starts with the points for one action, so he acts before the first turn passes.
        hero_movement = NORMAL_SPEED;
        // Several tests count random outcomes; the fixed seed makes those counts the same on every
        // run.
        seed_rng_stream_with(12345, rn2);
    }

    void TearDown() override
    {
        current_role = saved_role;
        species_table[kArcheologist] = saved_species;
        species_table[kWizard] = saved_wizard;
        key_waiting_hook = saved_hook;
        // Occupation and repeat count are globals too, and a leftover one would carry on in
        // whatever test enters the loop next.
        occupation = nullptr;
        multi_count = 0;
    }

    // The hero spends one action, and new turns come until he can act again.
    void act_and_wait(int load)
    {
        // An action costs NORMAL_SPEED points whatever the hero's speed. A slow hero then needs
        // more than one turn to collect them again, and a fast one may need none.
        hero_movement = static_cast<std::int16_t>(hero_movement - NORMAL_SPEED);
        while (hero_movement < NORMAL_SPEED)
            run_new_turn(load);
    }

    // Enters the loop as for a restored game, forgetting what the real date
    // had it say about the moon.
    void start()
    {
        turn_loop_start(true);
        recording_port.calls.clear();
    }

    std::vector<std::string> messages() const { return recording_port.lines_on(message_window); }

    bool shown(const std::string& text) const
    {
        for (const std::string& line : messages())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    role_entry saved_role{};
    species saved_species{};
    species saved_wizard{};
    int (*saved_hook)() = nullptr;
};

TEST_F(TurnLoop, NormalSpeedHeroActsOncePerTurn)
{
    // An occupation that never ends lets the hero act in each pass without a key being read.
    occupation = count_action;
    occupation_text = "数える";
    start();
    for (int pass = 1; pass <= 60; ++pass) {
        turn_loop_pass();
        // The first action comes before any turn has passed.
        ASSERT_EQ(actions_taken, pass);
        ASSERT_EQ(turn_counter, pass - 1);
        ASSERT_EQ(monster_turn_counter, pass - 1);
    }
}

TEST_F(TurnLoop, BurdenedHeroActsThreeTimesInFourTurns)
{
    std::vector<int> action_turns;
    // With load 1 the hero gains 9 points a turn. After acting on turn 0 he has 0, then 9, then 18
    // on turn 2, where he acts and keeps 6. He acts again with 15 on turn 3 and with 12 on turn 4,
    // is back at 0, and the pattern repeats.
    while (turn_counter <= 400) {
        action_turns.push_back(turn_counter);
        act_and_wait(1);
    }
    // Each window leaves out its start and includes its end, so the action on turn 0, before any
    // turn had passed, is not counted.
    for (int start = 0; start + 4 <= 400; start += 4) {
        int in_window = 0;
        for (int t : action_turns)
            in_window += t > start && t <= start + 4;
        ASSERT_EQ(in_window, 3) << "turns " << start + 1 << ".." << start + 4;
    }
}

struct load_case {
    int load;
    int points;
};

// Deriving from TurnLoop gives each parameter value a fresh SetUp, so one load cannot affect the
// next.
class MovementByLoad : public TurnLoop, public ::testing::WithParamInterface<load_case> {};

TEST_P(MovementByLoad, SpeedTwelveLosesItsShare)
{
    EXPECT_EQ(hero_turn_movement(GetParam().load), GetParam().points);
}

// Loads 1 to 3 leave three quarters, a half and a quarter of 12, and load 4 leaves 2 points. Load
// 5 takes nothing off in this calculation.
INSTANTIATE_TEST_SUITE_P(Loads, MovementByLoad,
                         ::testing::Values(load_case{0, 12}, load_case{1, 9}, load_case{2, 6},
                                           load_case{3, 3}, load_case{4, 2}, load_case{5, 12}));

// How many of n new turns give the hero a second action.
int double_turns(int n)
{
    int doubles = 0;
    for (int i = 0; i < n; ++i)
        doubles += hero_turn_movement(0) == 2 * NORMAL_SPEED;
    return doubles;
}

TEST_F(TurnLoop, VeryFastHeroGetsTwoActionsInTwoTurnsOfThree)
{
    // An extrinsic source makes the hero very fast. Two turns in three should give a second
    // action, about 2000 of 3000, and the bounds allow 150 either way.
    hero.props[prop_fast].extrinsic = 0x1;
    int doubles = double_turns(3000);
    EXPECT_GT(doubles, 1850);
    EXPECT_LT(doubles, 2150);
}

TEST_F(TurnLoop, PermanentSpeedIsFastButNotVeryFast)
{
    hero.props[prop_fast].intrinsic = from_role_level;
    int doubles = double_turns(3000);
    // One turn in three is expected here, about 1000 of 3000. The range does not overlap the very
    // fast one, so the two kinds of speed cannot be confused.
    EXPECT_GT(doubles, 850);
    EXPECT_LT(doubles, 1150);

    // A timeout on top makes it very fast.
    hero.props[prop_fast].intrinsic = from_role_level | 20;
    // The timeout shares the intrinsic field with the flags that say where the speed comes from,
    // so both have to be read out of the same number.
    EXPECT_GT(double_turns(3000), 1850);
}

TEST_F(TurnLoop, RidingHeroWhoMovedUsesTheSteedsMovement)
{
    species steed_kind{};
    steed_kind.sp_speed = 24;
    monst steed{};
    steed.data = &steed_kind;
    hero.usteed = &steed;
    hero.moved = 1;
    EXPECT_EQ(hero_turn_movement(0), 24);
    // The load weighs on the steed's points just as on the hero's own: 24 less a quarter is 18.
    EXPECT_EQ(hero_turn_movement(1), 18);
    hero.moved = 0;
    // A rider who did not move gets the points of his own speed, 12, and not the steed's.
    EXPECT_EQ(hero_turn_movement(0), 12);
}

TEST_F(TurnLoop, MonstersOnTheLevelReceiveMovementEachTurn)
{
    species slow_kind{};
    slow_kind.sp_speed = 12;
    monst a{}, b{};
    a.data = b.data = &slow_kind;
    // The monsters form a linked list from level.fmon through nmon. Two of them show that the loop
    // goes past the first.
    a.nmon = &b;
    level.fmon = &a;
    run_new_turn(0);
    run_new_turn(0);
    // Two turns at speed 12 add 24 points. Nothing here spends them, because run_new_turn hands
    // out movement and the monsters take no action.
    EXPECT_EQ(a.move_points, 24);
    EXPECT_EQ(b.move_points, 24);
    // The list points at local variables, so it is emptied before they go out of scope.
    level.fmon = nullptr;
}

struct hp_case {
    int level;
    int period;
};

class HitPointRegeneration : public TurnLoop, public ::testing::WithParamInterface<hp_case> {};

TEST_P(HitPointRegeneration, LowLevelsHealOnePointEveryPeriod)
{
    hero.exp_level = GetParam().level;
    hero.hp = 2;
    // The maximum is far above what 100 turns can heal, so healing does not stop early by reaching
    // it.
    hero.hp_max = 200;
    std::vector<int> heal_turns;
    for (int i = 0; i < 100; ++i) {
        int before = hero.hp;
        run_new_turn(0);
        if (hero.hp != before) {
            ASSERT_EQ(hero.hp, before + 1);
            heal_turns.push_back(turn_counter);
        }
    }
    ASSERT_FALSE(heal_turns.empty());
    for (int t : heal_turns)
        EXPECT_EQ(t % GetParam().period, 0) << "healed on turn " << t;
    // One heal falls on each multiple of the period from turn 1 to 100. At level 1 these are turns
    // 15 to 90, and 100 / 15 = 6.
    EXPECT_EQ(static_cast<int>(heal_turns.size()), 100 / GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(Levels, HitPointRegeneration,
                         ::testing::Values(hp_case{1, 15}, hp_case{5, 7}, hp_case{9, 4}));

TEST_F(TurnLoop, HighLevelsHealEveryThirdTurnByConstitution)
{
    hero.exp_level = 12;
    hero.attr_base[attr_con] = 18;
    hero.hp = 2;
    hero.hp_max = 500;
    // Ninety turns contain 30 healing turns, each with a gain that may differ from the last but
    // must stay between 1 and 3.
    for (int i = 0; i < 90; ++i) {
        int before = hero.hp;
        run_new_turn(0);
        int gained = hero.hp - before;
        if (turn_counter % 3 != 0)
            ASSERT_EQ(gained, 0) << "turn " << turn_counter;
        else
            ASSERT_TRUE(gained >= 1 && gained <= 3) << "turn " << turn_counter;
    }
}

TEST_F(TurnLoop, HeavyLoadStopsHealingOnlyWhileMoving)
{
    hero.hp = 2;
    hero.hp_max = 20;
    hero.moved = 1;
    // Calls the healing step by itself and uses the turn counter as loop variable. Turns 0 and 15
    // are healing turns at level 1, so it is the load that holds healing back.
    for (turn_counter = 0; turn_counter < 30; ++turn_counter)
        regenerate_hp(2);
    EXPECT_EQ(hero.hp, 2);

    hero.moved = 0;
    // Same load and again a healing turn, but the hero stands still, and he gains a point.
    turn_counter = 15;
    regenerate_hp(2);
    EXPECT_EQ(hero.hp, 3);

    // Regeneration heals whatever the load.
    hero.moved = 1;
    hero.props[prop_regeneration].intrinsic = from_outside;
    // Turn 16 is not a multiple of 15, so a point gained here comes from the regeneration property
    // and not from ordinary healing.
    turn_counter = 16;
    regenerate_hp(4);
    EXPECT_EQ(hero.hp, 4);
}

TEST_F(TurnLoop, FullHealthStopsACountedCommand)
{
    hero.hp = 11;
    hero.hp_max = 12;
    multi_count = 20;
    // The new turn will be 15, a healing turn at level 1. The point gained fills the hit points,
    // and that ends the repeat count.
    turn_counter = 14;
    run_new_turn(0);
    EXPECT_EQ(hero.hp, 12);
    EXPECT_EQ(multi_count, 0);
    EXPECT_TRUE(shown("体力が完全回復した．"));
}

TEST_F(TurnLoop, PrayingHeroNeitherHealsNorTires)
{
    hero.state_bits |= state_invulnerable;
    hero.hp = 1;
    hero.hp_max = 12;
    hero.moved = 1;
    // Load 4 while moving is what makes the hero pass out in
    // OvertaxedHeroWithoutHitPointsToSparePassesOut. Sixty turns cover many chances for that and
    // several healing turns, and neither may happen.
    for (int i = 0; i < 60; ++i)
        run_new_turn(4);
    EXPECT_EQ(hero.hp, 1);
    EXPECT_EQ(multi_count, 0);
}

struct energy_case {
    int role_species;
    int period;
};

class EnergyRegeneration : public TurnLoop, public ::testing::WithParamInterface<energy_case> {};

TEST_P(EnergyRegeneration, LevelOneRegainsEnergyEveryPeriod)
{
    // The period depends on the role, which is recognised by its species number, so changing this
    // field is enough to switch roles.
    current_role.male_species = static_cast<std::int16_t>(GetParam().role_species);
    hero.energy = 0;
    hero.energy_max = 100;
    std::vector<int> gain_turns;
    for (int i = 0; i < 150; ++i) {
        int before = hero.energy;
        run_new_turn(0);
        if (hero.energy != before) {
            // Wisdom and intelligence 10: 1 + rn2(2).
            ASSERT_TRUE(hero.energy - before == 1 || hero.energy - before == 2);
            gain_turns.push_back(turn_counter);
        }
    }
    // Gains fall on multiples of the period: 150 / 24 = 6 for the first role and 150 / 18 = 8 for
    // the second.
    ASSERT_EQ(static_cast<int>(gain_turns.size()), 150 / GetParam().period);
    for (int t : gain_turns)
        EXPECT_EQ(t % GetParam().period, 0) << "gained on turn " << t;
}

INSTANTIATE_TEST_SUITE_P(Roles, EnergyRegeneration,
                         ::testing::Values(energy_case{kArcheologist, 24}, energy_case{kWizard, 18}));

TEST_F(TurnLoop, StressedHeroRegainsNoEnergy)
{
    hero.energy = 0;
    hero.energy_max = 100;
    for (int i = 0; i < 100; ++i)
        run_new_turn(2);
    EXPECT_EQ(hero.energy, 0);
}

TEST_F(TurnLoop, StrainedHeroLosesAHitPointEveryThirtiethTurn)
{
    hero.hp = hero.hp_max = 10;
    hero.moved = 1;
    for (int i = 0; i < 60; ++i)
        run_new_turn(3);
    // One point goes on turn 30 and one on turn 60. The load also stops healing while he moves; a
    // point healed on turn 45 would have left 9.
    EXPECT_EQ(hero.hp, 8);
}

TEST_F(TurnLoop, OvertaxedHeroWithoutHitPointsToSparePassesOut)
{
    hero.hp = hero.hp_max = 1;
    hero.moved = 1;
    // The exertion falls due on turn 10, which the next call begins. With a single hit point there
    // is none to lose, so the hero faints instead.
    turn_counter = 9;
    run_new_turn(4);
    EXPECT_TRUE(shown("疲労で意識を失った！"));
    // Asleep for 10 turns, the first of which is this one.
    EXPECT_EQ(multi_count, -9);
}

TEST_F(TurnLoop, HelplessHeroReadsNoCommandUntilHeWakes)
{
    // The queued key is a probe: as long as it is still in the queue, no command has been read.
    recording_port.keys = {27};
    start();
    set_multi_count(-3);
    // The first pass takes no time; each later one is a turn.
    for (int pass = 0; pass < 3; ++pass) {
        turn_loop_pass();
        ASSERT_EQ(recording_port.keys.size(), 1u) << "a command was read on pass " << pass;
    }
    // Three passes make two turns, so the count has gone from -3 to -1.
    EXPECT_EQ(turn_counter, 2);
    EXPECT_EQ(multi_count, -1);

    // The third turn ends the helplessness, and the hero acts at once.
    turn_loop_pass();
    EXPECT_EQ(turn_counter, 3);
    EXPECT_EQ(multi_count, 0);
    EXPECT_TRUE(shown("また動けるようになった．"));
    // The pass in which the hero wakes also reads the key, so no pass is lost between waking and
    // acting.
    EXPECT_TRUE(recording_port.keys.empty());
}

TEST_F(TurnLoop, KeyOneAbortsTheOccupation)
{
    occupation = count_action;
    occupation_text = "探す";
    key_waiting_hook = key_waits;
    // Key code 1 is the one that stops an occupation; the next test shows another key leaving it
    // alone.
    recording_port.keys = {1};
    start();
    turn_loop_pass();
    // The key is looked at before the occupation runs, so not even one more step of it is done.
    EXPECT_EQ(actions_taken, 0);
    EXPECT_EQ(occupation, nullptr);
    EXPECT_TRUE(shown("あなたは探すのを中断した．"));
}

TEST_F(TurnLoop, OtherWaitingKeysLeaveTheOccupationRunning)
{
    occupation = count_action;
    occupation_text = "探す";
    key_waiting_hook = key_waits;
    recording_port.keys = {'x'};
    start();
    turn_loop_pass();
    EXPECT_EQ(actions_taken, 1);
    EXPECT_EQ(occupation, count_action);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TurnLoop, FinishedOccupationIsCleared)
{
    // Returning 0 reports the work as finished, and the loop must then drop the pointer or it
    // would call it again in the next pass.
    occupation = [] { return 0; };
    start();
    turn_loop_pass();
    EXPECT_EQ(occupation, nullptr);
}

TEST_F(TurnLoop, StoppingWithoutAnOccupationLeavesHelplessnessAlone)
{
    // A positive count is a repeated command and is cleared. A negative one is helplessness, and
    // clearing it would wake the hero early.
    multi_count = 7;
    stop_current_occupation();
    EXPECT_EQ(multi_count, 0);

    multi_count = -4;
    stop_current_occupation();
    EXPECT_EQ(multi_count, -4);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TurnLoop, InterruptRepeatSparesRunsAndTravel)
{
    multi_count = 5;
    game_context.run_mode = 1;
    interrupt_repeat("止まれ");
    EXPECT_EQ(multi_count, 5);

    game_context.run_mode = 0;
    game_context.travel_active = true;
    interrupt_repeat("止まれ");
    EXPECT_EQ(multi_count, 5);

    game_context.travel_active = false;
    // Without verbose the repeat still stops, but the text is held back. The two effects are
    // independent.
    game_flags.verbose = false;
    interrupt_repeat("止まれ");
    EXPECT_EQ(multi_count, 0);
    EXPECT_TRUE(messages().empty());

    multi_count = 5;
    game_flags.verbose = true;
    interrupt_repeat("止まれ");
    EXPECT_EQ(multi_count, 0);
    EXPECT_TRUE(shown("止まれ"));
}

TEST_F(TurnLoop, FullMoonBringsLuckAndFridayTheThirteenthTakesIt)
{
    note_moon_and_calendar(4, false);
    EXPECT_EQ(game_flags.moon_phase, 4);
    EXPECT_EQ(hero.luck, 1);
    EXPECT_TRUE(shown("ラッキー！今晩は満月だ．"));

    hero.luck = 0;
    recording_port.calls.clear();
    note_moon_and_calendar(4, true);
    // The full moon adds 1 and the date takes 1 away, so the luck ends at 0 while both messages
    // appear.
    EXPECT_EQ(hero.luck, 0);
    EXPECT_TRUE(game_flags.friday_13th);
    EXPECT_TRUE(shown("ラッキー！今晩は満月だ．"));
    EXPECT_TRUE(shown("用心しろ！１３日の金曜日にはよくないことがある．"));
}

std::tm local_date(int year, int month, int day)
{
    std::tm date{};
    // The structure counts years from 1900 and months from 0, so January 2024 is year 124, month
    // 0.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    // Noon keeps the date clear of midnight, so a clock change cannot push mktime into the
    // neighbouring day. The -1 below lets it work out summer time itself.
    date.tm_hour = 12;
    date.tm_isdst = -1;
    std::mktime(&date);  // fills in the weekday and the day of the year
    return date;
}

TEST_F(TurnLoop, CalendarDatesDecideTheStartMessages)
{
    std::tm full_moon = local_date(2024, 1, 25);
    note_moon_and_calendar(moon_phase_on(full_moon), is_friday_13th_on(full_moon));
    // Comparing the whole list also shows that no Friday message came with it; 25 January 2024 was
    // a Thursday.
    EXPECT_EQ(messages(), std::vector<std::string>{"ラッキー！今晩は満月だ．"});
    EXPECT_EQ(hero.luck, 1);

    hero.luck = 0;
    recording_port.calls.clear();
    std::tm friday = local_date(2024, 9, 13);
    note_moon_and_calendar(moon_phase_on(friday), is_friday_13th_on(friday));
    EXPECT_EQ(messages(), std::vector<std::string>{"用心しろ！１３日の金曜日にはよくないことがある．"});
    EXPECT_EQ(hero.luck, -1);
}

TEST_F(TurnLoop, NewMoonWarnsWithoutChangingLuck)
{
    note_moon_and_calendar(0, false);
    EXPECT_EQ(hero.luck, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"注意しろ！今晩は新月だ．"});

    recording_port.calls.clear();
    // Phase 2 is neither new nor full, so nothing is said.
    note_moon_and_calendar(2, false);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TurnLoop, StartOfANewGameSetsUpThePasses)
{
    // The level number 7 differs from the fixture's 1, so the check below shows that the previous
    // level is taken from the current one.
    hero.cur_level = {2, 7};
    turn_loop_start(false);
    EXPECT_GE(game_context.random_encoding, 1);
    EXPECT_LE(game_context.random_encoding, 9000);
    EXPECT_EQ(hero.prev_level.dlevel, 7);
    EXPECT_EQ(hero_movement, NORMAL_SPEED);
    EXPECT_FALSE(game_context.time_passed);
    EXPECT_TRUE(program_state.in_turn_loop);
    EXPECT_TRUE(game_context.status_redraw_wanted);
}

TEST_F(TurnLoop, RandomMonstersComeMoreOftenBelowTheCastle)
{
    EXPECT_EQ(random_monster_odds(), 70);  // no castle level at all

    named_levels.castle = {0, 25};
    // The castle level itself still has the ordinary odds; the change begins one level further
    // down, at 26.
    hero.cur_level = {0, 25};
    EXPECT_EQ(random_monster_odds(), 70);
    hero.cur_level = {0, 26};
    EXPECT_EQ(random_monster_odds(), 50);

    // Harassment takes precedence over depth: level 3 lies above the castle and would otherwise
    // give 70. The smaller the figure, the more often monsters come.
    hero.events |= ev_harassment;
    hero.cur_level = {0, 3};
    EXPECT_EQ(random_monster_odds(), 25);
}

TEST_F(TurnLoop, DemigodIsVisitedWhenTheCountdownRunsOut)
{
    hero.events |= ev_harassment;
    // The first turn lowers the countdown to 1. The second brings it to its end and draws a new
    // one, from 50 to 249.
    hero.harass_countdown = 2;
    run_new_turn(0);
    EXPECT_EQ(hero.harass_countdown, 1);
    run_new_turn(0);
    EXPECT_GE(hero.harass_countdown, 50);
    EXPECT_LT(hero.harass_countdown, 250);
}

TEST_F(TurnLoop, PrayerTimeoutCountsDown)
{
    // Three turns for a timeout of 2: the third checks that it stays at 0 and does not go
    // negative.
    hero.prayer_timeout = 2;
    run_new_turn(0);
    run_new_turn(0);
    run_new_turn(0);
    EXPECT_EQ(hero.prayer_timeout, 0);
}

} // namespace
