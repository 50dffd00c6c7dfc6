// Experience and levels: the thresholds, one level per rise, a drain that
// gives back exactly what the rise brought, saturating experience and score,
// and the worth of a kill.
#include <gtest/gtest.h>

#include <climits>

#include "core/hero/experience.h"
#include "core/objects/worn_slots.h"
#include "tests/support/hero_fixture.h"

namespace {

using Experience = HeroFixture;

// Three rules meet in this table. Below level 10 the threshold is 10 doubled once per level, so 9
// gives 10 * 512 = 5120, while level 0 is 0 and not 10. From 10 to 19 it is 10000 doubled from
// level 10 on, so 19 gives 10000 * 512. From 20 on it grows in steps of 10000000, so 29 gives ten
// steps.
TEST_F(Experience, ThresholdsDoubleThenGrowByTenMillion)
{
    const struct {
        int level;
        long points;
    } cases[] = {{0, 0}, {1, 20}, {2, 40}, {9, 5120}, {10, 10000}, {19, 5120000},
                 {20, 10000000}, {29, 100000000}};
    for (const auto& c : cases)
        EXPECT_EQ(exp_for_level(c.level), c.points) << c.level;
}

// The threshold of a level is where the next one begins: 19 stays at level 1, and 20 reaches level
// 2. With 100 points the hero has passed the thresholds 20, 40 and 80, yet one check grants one
// level and cuts the experience to 39, one short of level 3.
TEST_F(Experience, OneRisePerCheckAndTheExperienceCappedBelowTheNext)
{
    const struct {
        int experience;
        int level, kept;
    } cases[] = {{19, 1, 19}, {20, 2, 20}, {100, 2, 39}};
    for (const auto& c : cases) {
        choose(role_valkyrie, race_human);
        hero.experience = c.experience;
        check_level_up();
        EXPECT_EQ(hero.exp_level, c.level) << c.experience;
        EXPECT_EQ(hero.experience, c.kept) << c.experience;
    }
}

TEST_F(Experience, APotionRiseSetsTheBottomOfTheNewLevel)
{
    hero.experience = 7;
    // Reading the messages also empties them, so this call drops whatever was shown before the
    // rise.
    messages();
    gain_exp_level(false);
    EXPECT_EQ(hero.exp_level, 2);
    EXPECT_EQ(hero.experience, 20);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたはより経験をつんだような気がした．",
                                                    "レベル2にようこそ．"}));
    // The highest level ever held is now above the coming level 3, which turns the greeting into a
    // welcome back.
    hero.max_exp_level = 5;
    gain_exp_level(true);
    EXPECT_EQ(messages(), std::vector<std::string>{"再びレベル3にようこそ．"});
}

TEST_F(Experience, ADrainGivesBackWhatTheRiseBrought)
{
    for (int round = 0; round < 20; ++round) {
        choose(round % 2 ? role_wizard : role_barbarian, race_human);
        hero.hp = hero.hp_max = 30;
        hero.energy = hero.energy_max = 10;
        for (int rise = 0; rise < 4; ++rise)
            gain_exp_level(true);
        ASSERT_EQ(hero.exp_level, 5);
        // The gains are indexed by the level left behind: entry 4 holds what the rise from 4 to 5
        // brought. The drain must subtract exactly this entry.
        const int hp_max_at_4 = hero.hp_max - hero.hp_gains[4];
        const int energy_max_at_4 = hero.energy_max - hero.energy_gains[4];
        // 200 lies within level 5, which runs from 160 to 319. After the drain it must sit at the
        // top of level 4, 160 - 1 = 159.
        hero.experience = 200;
        messages();
        lose_exp_level("#levelchange");
        EXPECT_EQ(hero.exp_level, 4);
        EXPECT_EQ(hero.hp_max, hp_max_at_4);
        EXPECT_EQ(hero.energy_max, energy_max_at_4);
        EXPECT_EQ(hero.experience, exp_for_level(4) - 1);
        EXPECT_EQ(messages(), std::vector<std::string>{"さようならレベル5．"});
        while (hero.exp_level > 1)
            lose_exp_level("#levelchange");
        EXPECT_EQ(hero.hp_max, 30);
        EXPECT_EQ(hero.energy_max, 10);
    }
}

// At level 1 there is no level to take, so the drain only empties the experience and must leave at
// least one hit point.
TEST_F(Experience, TheDebugDrainAtLevelOneNeverKills)
{
    hero.experience = 15;
    hero.hp = hero.hp_max = 12;
    lose_exp_level("#levelchange");
    EXPECT_EQ(hero.exp_level, 1);
    EXPECT_EQ(hero.experience, 0);
    EXPECT_GE(hero.hp, 1);
}

TEST_F(Experience, ExperienceAndScoreSaturate)
{
    hero.experience = INT_MAX - 5;
    hero.score_points = INT_MAX - 30;     // 40 more would pass the largest int
    EXPECT_EQ(add_exp_and_score(10, 0), INT_MAX);
    EXPECT_EQ(hero.experience, INT_MAX);
    EXPECT_EQ(hero.score_points, INT_MAX);

    choose(role_valkyrie, race_human);
    game_flags.beginner = true;
    // The score grows by four times the experience plus the second argument: 400 + 1599 = 1999.
    // One more point makes 2000 and ends the beginner state.
    EXPECT_EQ(add_exp_and_score(100, 1599), 1999);
    EXPECT_TRUE(game_flags.beginner);
    add_exp_and_score(0, 1);
    EXPECT_FALSE(game_flags.beginner);
}

// The base victim earns a single point: level 0, armour class 10 and speed 12 add nothing. Tests
// alter row and victim in place, and victim.data keeps pointing at row.
class KillWorth : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        row = species{};
        row.sp_ac = 10;
        row.sp_speed = 12;
        victim = monst{};
        victim.data = &row;
    }
    species row{};
    monst victim{};
};

TEST_F(KillWorth, EachTraitAddsItsShare)
{
    // Flat shares are tested at level 0, where only the base point is added. Level 2 starts from 1
    // + 4 = 5, so the fire bite adds 4, the level drain 50, the big roll 2 and the nasty flag 14.
    const struct {
        const char* what;
        int level, ac, speed;
        species_attack attack;
        std::uint32_t flags2;
        int points;
    } cases[] = {
        {"plain", 0, 10, 12, {}, 0, 1},
        {"level 3", 3, 10, 12, {}, 0, 10},
        {"armour class 2", 0, 2, 12, {}, 0, 6},
        {"armour class 0", 0, 0, 12, {}, 0, 8},
        {"armour class -1", 0, -1, 12, {}, 0, 17},
        {"speed 13", 0, 10, 13, {}, 0, 4},
        {"speed 19", 0, 10, 19, {}, 0, 6},
        {"weapon attack", 0, 10, 12, {AT_WEAPON, AD_PHYS, 1, 6}, 0, 6},
        {"spell attack", 0, 10, 12, {AT_MAGIC, AD_PHYS, 0, 0}, 0, 11},
        {"a bite of fire", 2, 10, 12, {AT_BITE, AD_FIRE, 1, 4}, 0, 9},
        {"level drain", 2, 10, 12, {AT_BITE, AD_DRAIN_LEVEL, 1, 4}, 0, 55},
        {"a big roll", 2, 10, 12, {AT_CLAW, AD_PHYS, 4, 6}, 0, 7},
        {"nasty", 2, 10, 12, {}, m2_nasty, 19},
        {"level 9", 9, 10, 12, {}, 0, 132},
    };
    for (const auto& c : cases) {
        // Clearing the row keeps one case's attack or flags from adding to the next.
        row = species{};
        row.sp_ac = static_cast<std::int8_t>(c.ac);
        row.sp_speed = static_cast<std::int8_t>(c.speed);
        row.sp_attacks[0] = c.attack;
        row.sp_flags2 = c.flags2;
        victim.exp_level = static_cast<std::uint8_t>(c.level);
        EXPECT_EQ(exp_for_kill(&victim, 1), c.points) << c.what;
    }
}

TEST_F(KillWorth, ASeaMonsterWrapIsWorthMostToAHeroWhoCannotBreatheWater)
{
    row.sp_class = S_eel;
    row.sp_attacks[0] = {AT_TENTACLE, AD_WRAP, 1, 4};
    victim.exp_level = 1;
    hero_monst.data = nullptr;
    EXPECT_EQ(exp_for_kill(&victim, 1), 1 + 1 + 3 + 1 + 1000);
    hero.props[prop_magical_breathing].extrinsic = mask_amulet;
    EXPECT_EQ(exp_for_kill(&victim, 1), 1 + 1 + 3 + 1);
}

TEST_F(KillWorth, RevivedMonstersAreWorthLessTheMoreOfThemDie)
{
    victim.exp_level = 9;       // 1 + 81 + 50 = 132 points
    victim.status1 = ms1_revived;
    // Each halving rounds up: 132, 66, 33, 17, 9, 5. The steps come after 20, 40, 80, 120 and 180
    // deaths, so the bands widen from 20 to 40 to 60.
    const struct {
        int count, points;
    } cases[] = {{20, 132}, {21, 66}, {40, 66}, {41, 33}, {80, 33}, {81, 17}, {121, 9}, {181, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(exp_for_kill(&victim, c.count), c.points) << c.count;
    // A single point is never halved away, and without the revived mark the count of deaths does
    // not matter.
    victim.exp_level = 0;
    EXPECT_EQ(exp_for_kill(&victim, 500), 1);
    victim.status1 = 0;
    victim.exp_level = 9;
    EXPECT_EQ(exp_for_kill(&victim, 500), 132);
}

TEST_F(Experience, RandomExperienceStaysInTheLevel)
{
    // Level 5, for example, must give 160 to 319.
    for (int level : {1, 5, 14, 25}) {
        hero.exp_level = level;
        for (int i = 0; i < 50; ++i) {
            const int points = random_exp_in_level(false);
            EXPECT_GE(points, level == 1 ? 0 : exp_for_level(level - 1));
            EXPECT_LT(points, exp_for_level(level));
        }
    }
    // With the experience this close to the largest int, a sum that overflowed would likely come
    // out negative and fail the lower bound.
    hero.exp_level = 30;
    hero.experience = INT_MAX - 10;
    for (int i = 0; i < 50; ++i)
        EXPECT_GE(random_exp_in_level(true), INT_MAX - 10);
}

} // namespace
