// Waking and angering: the town watch's messages by where its members stand,
// a peaceful onlooker's reaction to an attack by the draws it makes, and the
// waking radius with the standing orders it cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_waking.h"
#include "tests/support/monster_fixture.h"

namespace {

// The tests place monsters on a small map, make one waking or angering call and read back status
// bits, hero.align_record and the recorded messages. SetUp fixes level 1 and alignment 10, because
// the expected radius and alignment losses are counted from them.
class MonsterWaking : public monster_fixture {
protected:
    void SetUp() override
    {
        monster_fixture::SetUp();
        hero.exp_level = 1;
        hero.align_record = 10;
        look();
        // Drops whatever look() sent to the port, so that messages() holds only what the test
        // itself causes.
        recording_port.calls.clear();
    }
    monst* peaceful(const char* name, int x, int y)
    {
        monst* m = add_monster(name, x, y);
        m->status2 |= ms2_peaceful;
        m->mon_id = next_id++;
        return m;
    }
    // Starts again at 1 for each test, since gtest builds a new fixture object every time.
    std::uint32_t next_id = 1;
};

TEST_F(MonsterWaking, AngeredWatchSpeaksByWhereItsMembersStand)
{
    struct watch_case {
        const char* label;
        int x, y;
        bool asleep;
        std::vector<std::string> expected;
    };
    // The hero stands at 40, 10, so 41, 11 is a diagonal neighbour and 45, 10 is five columns off.
    // The lists are compared whole and in order: the sleeper's waking must be told before its
    // anger.
    const watch_case cases[] = {
        {"out of sight", 60, 10, false, {"あなたは番兵の笛がけたたましく鳴るのを聞いた．"}},
        {"next to the hero", 41, 11, false, {"番兵は怒った！"}},
        {"in sight, farther", 45, 10, false, {"あなたは怒った番兵が近寄ってくるのを見た！"}},
        {"asleep next to him", 41, 11, true, {"番兵は目を覚ました！", "番兵は怒った！"}},
    };
    for (const watch_case& c : cases) {
        monst* w = peaceful("見張り", c.x, c.y);
        if (c.asleep)
            w->status1 |= ms1_asleep;
        recording_port.calls.clear();
        EXPECT_TRUE(anger_town_watch(false)) << c.label;
        EXPECT_EQ(messages(), c.expected) << c.label;
        EXPECT_FALSE(mon_peaceful(w)) << c.label;
        EXPECT_FALSE(w->status1 & ms1_asleep) << c.label;
        // A watchman left from this round would answer the next call too and spoil its exact
        // message list.
        free_test_monsters();
    }
}

TEST_F(MonsterWaking, WatchWithoutPeacefulMembersIsNotAngeredAndSilentWatchSaysNothing)
{
    // Already hostile, so there is nobody to anger and the call returns false.
    monst* hostile = add_monster("見張り", 41, 11);
    EXPECT_FALSE(anger_town_watch(false));
    EXPECT_TRUE(messages().empty());

    monst* w = peaceful("見張りの隊長", 45, 10);
    // The count sits in the low bits of status2, so 3 goes in unshifted; this relies on a new
    // monster's timer bits being zero.
    w->status2 = (w->status2 & ~ms2_can_move) | 3;   // frozen for three turns
    // The argument suppresses only the messages; the captain is still angered and unfrozen.
    EXPECT_TRUE(anger_town_watch(true));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(mon_peaceful(w));
    EXPECT_EQ(w->status2 & ms2_frozen_timer, 0u);
    EXPECT_TRUE(w->status2 & ms2_can_move) << "a woken member must be able to act";

    // Pacifying does not restore an earlier state: the first watchman, hostile from the start,
    // becomes peaceful as well.
    pacify_town_watch();
    EXPECT_TRUE(mon_peaceful(w));
    EXPECT_TRUE(mon_peaceful(hostile));
}

// A peaceful level-0 humanoid seeing a peaceful monster attacked: a cry
// 1 in 5, flight when the level is below rn2(10), and hostility always.
TEST_F(MonsterWaking, PeacefulHumanoidOnlookerFleesOrTurnsHostileByItsDraws)
{
    // Counted so that the test fails if the seeds happen to exercise only one of the two outcomes.
    int fled = 0, stayed = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        monst* victim = peaceful("人間", 43, 10);
        monst* onlooker = peaceful("コボルド", 37, 10);
        // The prediction below needs level 0: flight then means rn2(10) > 0, nine times in ten.
        ASSERT_EQ(onlooker->data->sp_level, 0);
        hero.align_record = 10;
        recording_port.calls.clear();

        // The expected outcome is found by making the same draws in the same order as the
        // onlooker's reaction, then reseeding so that anger_monster gets identical numbers. An
        // added, dropped or reordered draw in the game code breaks the match.
        seed_rng_stream_with(seed, rn2);
        const bool cries = rn2(5) == 0;
        const bool flees = rn2(10) > 0;
        // Drawn only when it flees; the length runs from 25 to 74 turns.
        const int flee_turns = flees ? rn2(50) + 25 : 0;
        seed_rng_stream_with(seed, rn2);
        anger_monster(victim, false);

        EXPECT_FALSE(mon_peaceful(victim));
        EXPECT_FALSE(mon_peaceful(onlooker)) << "seed " << seed;
        // From 10, one point goes for the peaceful victim and one more for the onlooker who turns
        // hostile; where onlookers stay peaceful the record stops at 9.
        EXPECT_EQ(hero.align_record, 8) << "seed " << seed;
        EXPECT_EQ((onlooker->status1 & ms1_fleeing) != 0, flees) << "seed " << seed;
        if (flees) {
            // The flee timer starts at bit 16 of status1, so the masked value is shifted down to
            // get turns.
            EXPECT_EQ(static_cast<int>((onlooker->status1 & ms1_flee_timer) >> 16), flee_turns);
        }
        const std::vector<std::string> shown = messages();
        bool saw_cry = false, saw_anger = false;
        for (const std::string& line : shown) {
            // rfind with position 0 tests only the start of the line, so a cry is a line that
            // opens with a quotation mark.
            saw_cry |= line.rfind("「", 0) == 0;
            // Both the name and the phrase must be in one line, so a line about the victim's anger
            // does not count for the onlooker.
            saw_anger |= line.find("コボルド") != std::string::npos
                && line.find("怒った！") != std::string::npos;
        }
        EXPECT_EQ(saw_cry, cries) << "seed " << seed;
        // Whoever cried out or ran needs no word that it is angry.
        EXPECT_EQ(saw_anger, !cries && !flees) << "seed " << seed;
        (flees ? fled : stayed)++;
        free_test_monsters();
    }
    EXPECT_GT(fled, 0);
    EXPECT_GT(stayed, 0);
}

// A peaceful dog seeing a peaceful puppy attacked: its kin cares 1 in 3,
// then may growl 1 in 4 and back away 5 in 6, but never turns on the hero.
TEST_F(MonsterWaking, PeacefulKinOnlookerMayBackAwayButStaysPeaceful)
{
    int fled = 0, stayed = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        monst* victim = peaceful("仔犬", 43, 10);
        monst* onlooker = peaceful("犬", 37, 10);
        hero.align_record = 10;

        seed_rng_stream_with(seed, rn2);
        const bool cares = rn2(3) == 0;
        // The growl's result is not checked, but its draw must be made, or the flight draws after
        // it would read the wrong numbers.
        if (cares)
            rn2(4);
        const bool flees = cares && rn2(6) != 0;
        // Gives 15 to 39 turns, shorter than the humanoid's flight.
        const int flee_turns = flees ? rn2(25) + 15 : 0;
        seed_rng_stream_with(seed, rn2);
        anger_monster(victim, false);

        EXPECT_TRUE(mon_peaceful(onlooker)) << "seed " << seed;
        // Only the victim's point is lost, since the onlooker does not turn hostile.
        EXPECT_EQ(hero.align_record, 9) << "seed " << seed;
        EXPECT_EQ((onlooker->status1 & ms1_fleeing) != 0, flees) << "seed " << seed;
        if (flees) {
            EXPECT_EQ(static_cast<int>((onlooker->status1 & ms1_flee_timer) >> 16), flee_turns);
        }
        (flees ? fled : stayed)++;
        free_test_monsters();
    }
    EXPECT_GT(fled, 0);
    EXPECT_GT(stayed, 0);
}

TEST_F(MonsterWaking, OnlookersWhoCannotSeeOrAreOfOtherKindsStayPeaceful)
{
    // The same victim as in the humanoid test, but each onlooker lacks one condition: being awake,
    // having sight, or being of a kind that cares.
    monst* victim = peaceful("人間", 43, 10);
    monst* sleeper = peaceful("コボルド", 37, 10);
    sleeper->status1 |= ms1_asleep;
    monst* blind = peaceful("コボルド", 38, 12);
    blind->status1 &= ~ms1_can_see;
    monst* animal = peaceful("ジャッカル", 36, 8);
    anger_monster(victim, false);
    EXPECT_TRUE(mon_peaceful(sleeper));
    EXPECT_TRUE(mon_peaceful(blind));
    EXPECT_TRUE(mon_peaceful(animal)) << "a jackal cares only for its own kin";
    EXPECT_EQ(hero.align_record, 9);
}

TEST_F(MonsterWaking, MonstersAngeredWhileMonstersMoveDrawNoOnlookers)
{
    monst* victim = peaceful("人間", 43, 10);
    monst* onlooker = peaceful("コボルド", 37, 10);
    // The flag is global and is lowered right after the call, so that it does not leak into later
    // tests.
    game_context.monsters_moving = true;
    anger_monster(victim, false);
    game_context.monsters_moving = false;
    EXPECT_FALSE(mon_peaceful(victim));
    EXPECT_TRUE(mon_peaceful(onlooker));
}

// The squared distance is compared with 20 times the level, strictly: at level 2 a monster at 29
// wakes and one at exactly 40 sleeps on.
TEST_F(MonsterWaking, HeroWakesThoseWithinTwentyTimesHisLevelSquared)
{
    hero.exp_level = 2;     // squared distance below 40
    monst* near = add_monster("ジャッカル", 46, 8);     // 36 + 4 = 40: not below
    monst* nearer = add_monster("ジャッカル", 45, 12);  // 25 + 4 = 29
    for (monst* m : {near, nearer}) {
        m->status1 |= ms1_asleep;
        // Both orders are set on both monsters, so the checks show that waking cancels them and
        // that a monster out of reach keeps its own.
        m->strategy |= strat_hold_post | strat_hold_for_hero;
    }
    wake_monsters_near_hero();
    EXPECT_TRUE(near->status1 & ms1_asleep);
    EXPECT_TRUE(near->strategy & strat_hold_post);
    EXPECT_FALSE(nearer->status1 & ms1_asleep);
    EXPECT_FALSE(nearer->strategy & (strat_hold_post | strat_hold_for_hero));

    // With distance 0 the spot does not matter, so the sleeper left over from above wakes although
    // it is far from 0, 0.
    wake_monsters_near_spot(0, 0, 0);
    EXPECT_FALSE(near->status1 & ms1_asleep) << "distance 0 wakes the whole level";
}

TEST_F(MonsterWaking, WakingByAttackRevealsTheDisguiseAndAngers)
{
    monst* m = peaceful("小さなミミック", 42, 10);
    m->status1 |= ms1_asleep;
    m->m_ap_type = disguise_object;
    m->disguise = 1;
    // One call must do three things: end the sleep, drop the disguise and, because the waking is
    // an attack, end the peace.
    wake_monster(m, true);
    EXPECT_FALSE(m->status1 & ms1_asleep);
    EXPECT_EQ(m->m_ap_type, disguise_none);
    EXPECT_FALSE(mon_peaceful(m));
}

} // namespace
