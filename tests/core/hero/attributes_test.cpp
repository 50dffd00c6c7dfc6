// The hero's attributes, exercise, luck and level intrinsics: the strength
// scale, what a change says and when it says nothing, the exercise check's
// limits, temporary changes wearing off, the rolls of a new hero, poison,
// the luck bonus of carried luck stones and the alignment record's cap.
#include <gtest/gtest.h>

#include <climits>

#include "core/hero/attributes.h"
#include "core/objects/worn_slots.h"
#include "tests/support/hero_fixture.h"

namespace {

using Attributes = HeroFixture;

// The pairs mark the steps of the scale: 49 still counts as 19 and 50 as 20, 99 as 20 and 100 as
// 21. At the top, 122 to 125 come out as 22 to 25.
TEST_F(Attributes, StrengthIsScaledToThreeToTwentyFive)
{
    const struct {
        int strength, scaled;
    } cases[] = {{3, 3}, {18, 18}, {19, 19}, {49, 19}, {50, 20}, {99, 20}, {100, 21},
                 {121, 21}, {122, 22}, {125, 25}};
    for (const auto& c : cases) {
        hero.attr_base[attr_str] = static_cast<std::int8_t>(c.strength);
        EXPECT_EQ(str_scaled(), c.scaled) << c.strength;
    }
}

// The sum of base and bonus is held between 3 and 25: 20 + 10 = 30 reads as 25, and 20 - 30 = -10
// reads as 3. Certain worn items replace the sum altogether.
TEST_F(Attributes, CurrentValueIsClampedAndWornItemsFixIt)
{
    hero.attr_base[attr_dex] = 20;
    hero.attr_bonus[attr_dex] = 10;
    EXPECT_EQ(attr_current(attr_dex), 25);
    hero.attr_bonus[attr_dex] = -30;
    EXPECT_EQ(attr_current(attr_dex), 3);

    obj gauntlets{};
    gauntlets.otyp = 138;
    // The slot points at a local object, so it has to be cleared again before the test returns.
    worn_gloves = &gauntlets;
    hero.attr_base[attr_str] = 5;
    // The base of 5 plays no part while the gloves are worn: the value is 125 and counts as being
    // at its limit.
    EXPECT_EQ(attr_current(attr_str), 125);
    EXPECT_TRUE(attr_at_limit(attr_str));
    worn_gloves = nullptr;
    // Taking them off changes the value, not the base.
    EXPECT_EQ(attr_current(attr_str), 5);
    EXPECT_EQ(hero.attr_base[attr_str], 5);

    obj dunce_cap{};
    dunce_cap.otyp = 76;
    worn_helmet = &dunce_cap;
    hero.attr_base[attr_int] = 18;
    EXPECT_EQ(attr_current(attr_int), 6);
    // At the limit although 6 is far below the base of 18, because the cap fixes the value. The
    // raise below is therefore refused, with the cap's own message instead of the usual one.
    EXPECT_TRUE(attr_at_limit(attr_int));
    EXPECT_FALSE(adjust_attr(attr_int, 1, 0));
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたの帽子がしばらくの間キュっと締めつけ，そしてゆるんだ．"});
    worn_helmet = nullptr;
}

TEST_F(Attributes, ChangesSayWhatHappened)
{
    // Base, peak and bonus are set before the call; changed, new_base and text are what must come
    // out. Mode 0 speaks in both outcomes, 1 keeps a change quiet, and -1 silences the text for no
    // change. The result tells whether the visible value moved, not the base: with base 10 and
    // bonus 20 it reads 25, and with base 11 it still reads 25, so the answer is false although
    // the base rose.
    const struct {
        const char* what;
        int attr, base, peak, bonus, change, mode;
        bool changed;
        int new_base;
        const char* text;           // null: nothing shown
    } cases[] = {
        {"no change", attr_dex, 10, 10, 0, 0, 0, false, 10, nullptr},
        {"a point", attr_dex, 10, 10, 0, 1, 0, true, 11, "あなたは機敏になったような気がした！"},
        {"two points", attr_wis, 10, 10, 0, 2, 0, true, 12, "あなたはとても賢くなったような気がした！"},
        {"lowered", attr_cha, 10, 10, 0, -1, 0, true, 9, "あなたは醜くなったような気がした！"},
        {"quiet", attr_dex, 10, 10, 0, 1, 1, true, 11, nullptr},
        {"at the race maximum", attr_int, 18, 18, 0, 1, 0, false, 18, "あなたは既に十分に賢明だ．"},
        {"held down for now", attr_int, 18, 18, -2, 1, 0, false, 18, "あなたは今のところ十分に賢明だ．"},
        {"base moved, value did not", attr_dex, 10, 10, 20, 1, 0, false, 11,
         "あなたの本質的な素早さが向上した．"},
        {"no-change text kept quiet", attr_int, 18, 18, 0, 1, -1, false, 18, nullptr},
        {"a large raise stops at the race maximum", attr_str, 110, 110, 0, 100, 1, true, 118, nullptr},
    };
    for (const auto& c : cases) {
        hero.attr_base[c.attr] = static_cast<std::int8_t>(c.base);
        hero.attr_max[c.attr] = static_cast<std::int8_t>(c.peak);
        hero.attr_bonus[c.attr] = static_cast<std::int8_t>(c.bonus);
        // Read and dropped, so that lines left from before are not taken for this row's.
        messages();
        EXPECT_EQ(adjust_attr(c.attr, c.change, c.mode), c.changed) << c.what;
        EXPECT_EQ(hero.attr_base[c.attr], c.new_base) << c.what;
        const std::vector<std::string> shown = messages();
        if (c.text)
            EXPECT_EQ(shown, std::vector<std::string>{c.text}) << c.what;
        else
            EXPECT_TRUE(shown.empty()) << c.what;
        // A row sets the bonus of its own attribute only, so the 20 given to dexterity would
        // otherwise stay while other attributes are tried.
        hero.attr_bonus[c.attr] = 0;
    }
}

TEST_F(Attributes, FixedAbilitiesRefuseEveryChangeSilently)
{
    // One extrinsic source is enough to block raising and lowering alike. Mode 0 is used because
    // it would normally speak, which makes the silence worth checking.
    hero.props[prop_fixed_abilities].extrinsic = mask_amulet;
    EXPECT_FALSE(adjust_attr(attr_str, 3, 0));
    EXPECT_FALSE(adjust_attr(attr_con, -3, 0));
    EXPECT_EQ(hero.attr_base[attr_str], 10);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Attributes, LoweringBelowTheRaceMinimumStopsThereAndTakesThePeakDown)
{
    // 5 - 4 would be 1, so the base stops at the minimum of 3. How far the peak follows is not a
    // fixed number, hence thirty rounds and bounds of 3 and 5 instead of one value.
    for (int round = 0; round < 30; ++round) {
        hero.attr_base[attr_dex] = 5;
        hero.attr_max[attr_dex] = 5;
        adjust_attr(attr_dex, -4, 1);
        EXPECT_EQ(hero.attr_base[attr_dex], 3);
        EXPECT_GE(hero.attr_max[attr_dex], 3);
        EXPECT_LE(hero.attr_max[attr_dex], 5);
    }
}

// Luck is held between -10 and 10 after the sum is made: -10 + 25 = 15 ends as 10.
TEST_F(Attributes, LuckStaysWithinTen)
{
    hero.luck = 10;
    adjust_luck(3);
    EXPECT_EQ(hero.luck, 10);
    hero.luck = -10;
    adjust_luck(-1);
    EXPECT_EQ(hero.luck, -10);
    adjust_luck(25);
    EXPECT_EQ(hero.luck, 10);
}

// At 18 the positive exercise cannot buy another point, yet the check still runs and halves the 30
// to 15.
TEST_F(Attributes, ExerciseNeverRaisesPastEighteenAndHalvesAtTheCheck)
{
    hero.attr_base[attr_str] = hero.attr_max[attr_str] = 18;
    hero.attr_exercise[attr_str] = 30;
    // Off the turns of the periodic exercise, which would add its own.
    turn_counter = game_context.next_attr_check = 601;
    exerchk();
    EXPECT_EQ(hero.attr_base[attr_str], 18);
    EXPECT_EQ(hero.attr_exercise[attr_str], 15);
    // The next check is set 800 to 999 turns ahead by chance, so only the range can be tested.
    EXPECT_GE(game_context.next_attr_check, 601 + 800);
    EXPECT_LT(game_context.next_attr_check, 601 + 1000);
}

// A full count of 50 raises the base from 10 to 11 and is then used up, going to 0 instead of
// being halved. The reason must follow the change text, so the order of the two lines matters.
TEST_F(Attributes, FullExerciseRaisesWisdomWithItsReason)
{
    hero.attr_exercise[attr_wis] = 50;
    turn_counter = game_context.next_attr_check = 601;
    messages();
    exerchk();
    EXPECT_EQ(hero.attr_base[attr_wis], 11);
    EXPECT_EQ(hero.attr_exercise[attr_wis], 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたは賢くなったような気がした！",
                                                    "あなたは慎重に行動していたに違いない．"}));
}

// Two separate reasons to hold back: turn 600 is one short of 601, and then the turn is right but
// multi_count is negative. In both cases the exercise stays whole, and the due turn does not move
// either, so the check is put off and not skipped.
TEST_F(Attributes, TheCheckWaitsForItsTurnAndForHelplessnessToEnd)
{
    hero.attr_exercise[attr_wis] = 50;
    turn_counter = 600;
    game_context.next_attr_check = 601;
    exerchk();
    EXPECT_EQ(hero.attr_exercise[attr_wis], 50);
    turn_counter = 601;
    multi_count = -3;
    exerchk();
    EXPECT_EQ(hero.attr_exercise[attr_wis], 50);
    EXPECT_EQ(game_context.next_attr_check, 601);
}

TEST_F(Attributes, APolymorphedHeroExercisesOnlyWisdom)
{
    // A current form different from the base form is what makes the hero polymorphed here.
    hero.cur_form = hero.base_form + 1;
    hero.attr_base[attr_wis] = 3;
    // Gains are not the same on each call, so a hundred tries are made and wisdom is only held to
    // the range above 0 and up to 50.
    for (int i = 0; i < 100; ++i) {
        exercise_attr(attr_str, true);
        exercise_attr(attr_dex, false);
        exercise_attr(attr_wis, true);
    }
    EXPECT_EQ(hero.attr_exercise[attr_str], 0);
    EXPECT_EQ(hero.attr_exercise[attr_dex], 0);
    EXPECT_GT(hero.attr_exercise[attr_wis], 0);
    EXPECT_LE(hero.attr_exercise[attr_wis], 50);
}

TEST_F(Attributes, TemporaryChangesWearOffByConstitution)
{
    // The restart values fit 100 divided by constitution, rounded down: 100 / 25 = 4 and 100 / 3 =
    // 33. A tough hero therefore loses a temporary change sooner.
    const struct {
        int constitution, restart;
    } cases[] = {{25, 4}, {3, 33}};
    for (const auto& c : cases) {
        hero.attr_base[attr_con] = static_cast<std::int8_t>(c.constitution);
        hero.attr_temp[attr_dex] = 2;
        // One turn left, so this tick ends the countdown: the change goes from 2 to 1 and a new
        // countdown begins.
        hero.attr_temp_turns[attr_dex] = 1;
        tick_attr_timers();
        EXPECT_EQ(hero.attr_temp[attr_dex], 1);
        EXPECT_EQ(hero.attr_temp_turns[attr_dex], c.restart) << c.constitution;
    }
    // The last step takes the change from 1 to 0, and then no new countdown is started.
    hero.attr_temp_turns[attr_dex] = 1;
    tick_attr_timers();
    EXPECT_EQ(hero.attr_temp[attr_dex], 0);
    EXPECT_EQ(hero.attr_temp_turns[attr_dex], 0);
}

// In hunger state 3 a lowered strength is left alone. Even the countdown stays at 1, so the loss
// cannot run out while the hunger lasts.
TEST_F(Attributes, HungerWeaknessDoesNotWearOff)
{
    hero.hunger_state = 3;
    hero.attr_temp[attr_str] = -1;
    hero.attr_temp_turns[attr_str] = 1;
    tick_attr_timers();
    EXPECT_EQ(hero.attr_temp[attr_str], -1);
    EXPECT_EQ(hero.attr_temp_turns[attr_str], 1);
}

// Whatever limits a race has, the 75 points must all be placed: points that no longer fit in one
// attribute have to go to another. The limits are read after choose has set the race, and base and
// peak start out equal.
TEST_F(Attributes, ANewHeroSpendsEveryPointWithinHisRace)
{
    const int races[] = {race_human, race_elf, race_dwarf, race_gnome, race_orc};
    for (int role = 0; role < role_count; ++role)
        for (int race : races) {
            // Skips the pairs of role and race that the role's mask does not allow.
            if (!(role_table[role].allow & race_table[race].self_mask))
                continue;
            choose(role, race);
            init_attributes(75);
            int sum = 0;
            for (int i = 0; i < attr_count; ++i) {
                sum += hero.attr_base[i];
                EXPECT_EQ(hero.attr_base[i], hero.attr_max[i]);
                EXPECT_LE(hero.attr_base[i], current_race.attr_max[i]) << role << " " << race;
                EXPECT_GE(hero.attr_base[i], current_race.attr_min[i]) << role << " " << race;
            }
            EXPECT_EQ(sum, 75) << role << " " << race;
        }
}

TEST_F(Attributes, PoisonOfNoDeadlinessTakesExactlyOnePoint)
{
    // Repeated because poison may involve chance, while a deadliness of 0 must give the same
    // result each time: one point of strength and no hit points. Both are reset for each round.
    for (int round = 0; round < 20; ++round) {
        hero.attr_base[attr_str] = 10;
        hero.hp = 20;
        hero_poisoned("毒矢", attr_str, "毒矢", 0, false);
        EXPECT_EQ(hero.attr_base[attr_str], 9);
        EXPECT_EQ(hero.hp, 20);
    }
    messages();
    // With resistance even a deadliness of 30 takes nothing, though the hero is still told of the
    // poison first.
    hero.props[prop_poison_resistance].intrinsic = from_outside;
    hero_poisoned("蛇", attr_con, "蛇", 30, false);
    EXPECT_EQ(hero.attr_base[attr_con], 10);
    EXPECT_EQ(messages(), (std::vector<std::string>{"蛇は毒におかされている！", "毒は効かなかったようだ．"}));
}

TEST_F(Attributes, LuckBonusFollowsTheCarriedStones)
{
    obj stones[2]{};
    for (obj& s : stones) {
        s.otyp = 442;
        s.oclass = CLASS_GEM;
        s.quan = 1;
    }
    // Chains the first stone to the second, so starting the inventory at the second one gives a
    // pack with a single stone.
    stones[0].nobj = &stones[1];
    // The sign follows the balance of blessed and cursed stones: 3 when it is even or better, -3
    // when cursed ones prevail, and 0 only without a stone. One blessed and one cursed cancel out,
    // which still leaves the 3 for carrying them.
    const struct {
        const char* what;
        std::uint32_t first, second;
        int count;                  // stones carried
        int bonus;
    } cases[] = {
        {"none", 0, 0, 0, 0},
        {"uncursed", 0, 0, 1, 3},
        {"blessed", os_blessed, 0, 1, 3},
        {"cursed", os_cursed, 0, 1, -3},
        {"two cursed", os_cursed, os_cursed, 2, -3},
        {"blessed and cursed cancel, a stone is still carried", os_blessed, os_cursed, 2, 3},
    };
    for (const auto& c : cases) {
        stones[0].state = c.first;
        stones[1].state = c.second;
        invent = c.count == 0 ? nullptr : c.count == 1 ? &stones[1] : &stones[0];
        // A row with one stone keeps its state in the first field, but the stone carried is the
        // second one.
        if (c.count == 1)
            stones[1].state = c.first;
        update_luck_bonus();
        EXPECT_EQ(hero.luck_bonus, c.bonus) << c.what;
    }
    // The stones are locals, so the global inventory must let go of them before the test ends.
    invent = nullptr;
}

TEST_F(Attributes, AlignmentRecordIsCappedByTimeAndNeverWraps)
{
    // At turn 400 the cap is 12, so 5 + 100 ends there.
    turn_counter = 400;
    hero.align_record = 5;
    adjust_align_record(100);
    EXPECT_EQ(hero.align_record, 12);
    // One above the lowest value, so that taking 5 would overflow; the record has to stop at the
    // bottom and not jump to a large positive number.
    hero.align_record = INT32_MIN + 1;
    adjust_align_record(-5);
    EXPECT_EQ(hero.align_record, INT32_MIN);
    hero.align_record = 3;
    adjust_align_record(-2);
    EXPECT_EQ(hero.align_record, 1);
}

TEST_F(Attributes, LevelIntrinsicsComeAndGoWithTheirTexts)
{
    // Going from level 0 to 1 stands for the start of the game. These intrinsics get the outside
    // bit as well as the level bit and come without a text.
    level_change_intrinsics(0, 1);
    EXPECT_EQ(hero.props[prop_cold_resistance].intrinsic, from_role_level | from_outside);
    EXPECT_EQ(hero.props[prop_stealth].intrinsic, from_role_level | from_outside);
    EXPECT_EQ(hero.props[prop_fast].intrinsic, 0u);
    EXPECT_TRUE(messages().empty());

    hero.exp_level = 7;
    // Crossing into level 7 grants speed with the level bit alone, so crossing back takes it away
    // entirely and says so.
    level_change_intrinsics(6, 7);
    EXPECT_EQ(hero.props[prop_fast].intrinsic, from_role_level);
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたは素早さを得たような気がした！"});
    EXPECT_EQ(intrinsic_origin(prop_fast), 4);
    level_change_intrinsics(7, 6);
    EXPECT_EQ(hero.props[prop_fast].intrinsic, 0u);
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたは遅くなったような気がした！"});

    // Held from outside too: the loss takes only the level's bit, silently.
    hero.props[prop_fast].intrinsic = from_role_level | from_outside;
    level_change_intrinsics(7, 6);
    EXPECT_EQ(hero.props[prop_fast].intrinsic, from_outside);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Attributes, OnlyElvesAndOrcsTakeTheirRaceRows)
{
    // The role is the same for both races, so the difference comes from the race. The elf gains
    // sleep resistance on reaching level 4, while the dwarf's infravision is not granted by this
    // route at all.
    choose(role_valkyrie, race_elf);
    level_change_intrinsics(3, 4);
    EXPECT_EQ(hero.props[prop_sleep_resistance].intrinsic, from_race_level);
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたは目が覚めたような気がした！"});
    choose(role_valkyrie, race_dwarf);
    level_change_intrinsics(0, 1);
    EXPECT_EQ(hero.props[prop_infravision].intrinsic, 0u);
}

} // namespace
