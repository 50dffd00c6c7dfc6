// A monster's turn: the fear check's single draw and its reach, waiting
// monsters that never act, sleepers and the stealthy hero, the psychic
// blast's reach and victims, recovery, and a peaceful holder letting go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_turn.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "tests/support/monster_fixture.h"

namespace {

class MonsterTurn : public monster_fixture {
protected:
    void SetUp() override
    {
        monster_fixture::SetUp();
        hero.cur_form = hero.base_form = species_by_name("人間");
        hero.hp = hero.hp_max = 100;
        look();
        clear_calls();
    }
    void TearDown() override
    {
        wielded_weapon = nullptr;
        monster_fixture::TearDown();
    }

    // Takes a case's monster off the map, dead, so that the next case's
    // stands alone; the fixture frees it.
    static void take_off(monst* m)
    {
        level.monster_grid[m->x][m->y] = nullptr;
        m->x = 0;
        m->hit_points = 0;
    }
    bool said(const std::string& text) const
    {
        const std::vector<std::string> all = messages();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

// The next core draw after op ran from seed: equal for two ops exactly when
// they drew alike.
template <typename Op>
int draw_after(std::uint32_t seed, Op op)
{
    seed_rng_stream_with(seed, rn2);
    op();
    return rn2(1 << 30);
}

TEST_F(MonsterTurn, FearCheckDrawsOnceAndMeasuresFromTheBelievedSquare)
{
    struct reach_case {
        int x, y;
        bool in_range, nearby;
    };
    // The hero stands at 40,10 and the monster believes him there.
    const reach_case cases[] = {
        {41, 11, true, true},       // next to him
        {48, 10, true, false},      // squared distance 64
        {48, 11, false, false},     // 65
        {5, 2, false, false},       // across the map
    };
    for (const reach_case& c : cases) {
        monst* m = add_monster("ジャッカル", c.x, c.y);
        m->believed_x = static_cast<std::int8_t>(hero.x);
        m->believed_y = static_cast<std::int8_t>(hero.y);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            bool in_range = !c.in_range, nearby = !c.nearby, scared = true;
            const int after = draw_after(seed, [&] { check_monster_fear(m, &in_range, &nearby, &scared); });
            EXPECT_EQ(after, draw_after(seed, [] { rn2(5); })) << c.x << "," << c.y << " seed " << seed;
            EXPECT_EQ(in_range, c.in_range) << c.x << "," << c.y;
            EXPECT_EQ(nearby, c.nearby) << c.x << "," << c.y;
            EXPECT_FALSE(scared) << c.x << "," << c.y;
        }
    }
}

TEST_F(MonsterTurn, GremlinNextToALitSunswordIsScaredUnlessTheFirstDrawIsZero)
{
    obj sword{};
    sword.otyp = 1;
    sword.oclass = CLASS_WEAPON;
    sword.quan = 1;
    sword.artifact = 20;
    sword.state = os_lit;
    wielded_weapon = &sword;
    monst* m = add_monster("グレムリン", 41, 10);
    m->believed_x = static_cast<std::int8_t>(hero.x);
    m->believed_y = static_cast<std::int8_t>(hero.y);
    int scared_count = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const int first = rn2(5);
        seed_rng_stream_with(seed, rn2);
        bool in_range = false, nearby = false, scared = false;
        check_monster_fear(m, &in_range, &nearby, &scared);
        EXPECT_EQ(scared, first != 0) << "seed " << seed;
        scared_count += scared;
    }
    EXPECT_GT(scared_count, 0);
    EXPECT_LT(scared_count, 40);

    // Unlit, the sword frightens nobody.
    sword.state = 0;
    bool in_range = false, nearby = false, scared = true;
    check_monster_fear(m, &in_range, &nearby, &scared);
    EXPECT_TRUE(nearby);
    EXPECT_FALSE(scared);
}

TEST_F(MonsterTurn, WaitingMonstersDoNothingAndDrawNothing)
{
    struct wait_case {
        const char* what;
        std::uint32_t strategy;
        bool can_move;
        std::uint32_t strategy_after;
    };
    const wait_case cases[] = {
        // A guard at its post never moves or attacks, even next to the hero.
        {"post", strat_hold_post, true, strat_hold_post},
        // A waiter that sees the hero stops waiting; frozen, it still does
        // nothing this turn.
        {"sees the hero", strat_hold_for_hero, false, 0},
        {"frozen", 0, false, 0},
    };
    for (const wait_case& c : cases) {
        monst* m = add_monster("ジャッカル", 41, 10);
        m->strategy = c.strategy;
        if (!c.can_move)
            m->status2 &= ~ms2_can_move;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            m->strategy = c.strategy;
            int result = -1;
            const int after = draw_after(seed, [&] { result = monster_takes_turn(m); });
            EXPECT_EQ(result, 0) << c.what;
            EXPECT_EQ(after, draw_after(seed, [] {})) << c.what << " seed " << seed;
            EXPECT_EQ(m->x, 41) << c.what;
            EXPECT_EQ(m->y, 10) << c.what;
            EXPECT_EQ(m->strategy, c.strategy_after) << c.what;
        }
        EXPECT_EQ(hero.hp, 100) << c.what;
        EXPECT_TRUE(messages().empty()) << c.what;
    }
}

TEST_F(MonsterTurn, WaiterHurtStopsWaitingEvenUnseen)
{
    struct unseen_case {
        const char* what;
        bool underwater, blind;
    };
    for (const unseen_case& c : {unseen_case{"hero under water", true, false},
                                 unseen_case{"blind waiter", false, true}}) {
        monst* m = add_monster("ジャッカル", 41, 10);
        m->strategy = strat_hold_for_hero;
        m->status2 &= ~ms2_can_move;
        if (c.blind)
            m->status1 &= ~ms1_can_see;
        if (c.underwater)
            hero.state_bits |= state_underwater;
        monster_takes_turn(m);
        EXPECT_EQ(m->strategy & strat_hold_for_hero, strat_hold_for_hero) << c.what;
        m->hit_points = 5;
        monster_takes_turn(m);
        EXPECT_EQ(m->strategy & strat_hold_for_hero, 0u) << c.what;
        hero.state_bits &= ~state_underwater;
        take_off(m);
    }
}

TEST_F(MonsterTurn, SleepersNoticeTheHeroOnlyWhenNearAndInSight)
{
    struct sleeper_case {
        const char* name;
        int x, y;
        bool stealthy;
        bool wakes;
    };
    // A human never needs the one-in-seven draw: what it notices depends on
    // sight, distance and stealth alone.
    const sleeper_case cases[] = {
        {"兵士", 45, 10, false, true},
        {"兵士", 50, 10, false, true},     // squared distance 100
        {"兵士", 50, 11, false, false},    // 101
        {"兵士", 20, 10, false, false},    // beyond the room's wall
        {"兵士", 45, 10, true, false},
        {"ジャッカル", 45, 10, true, false},
    };
    for (const sleeper_case& c : cases) {
        if (c.stealthy)
            hero.props[prop_stealth].intrinsic = intrinsic_permanent;
        monst* m = add_monster(c.name, c.x, c.y);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            m->status1 |= ms1_asleep;
            seed_rng_stream_with(seed, rn2);
            EXPECT_EQ(sleeper_notices_hero(m), c.wakes ? 1 : 0) << c.name << " " << c.x << "," << c.y;
            EXPECT_EQ((m->status1 & ms1_asleep) == 0, c.wakes) << c.name;
        }
        hero.props[prop_stealth].intrinsic = 0;
    }
}

TEST_F(MonsterTurn, StealthyHeroWakesOnlyAnEttinNineTimesInTen)
{
    // Aggravation takes the one-in-seven draw away, leaving stealth's own.
    hero.props[prop_stealth].intrinsic = intrinsic_permanent;
    hero.props[prop_aggravate_monster].intrinsic = intrinsic_permanent;
    monst* ettin = add_monster("エティン", 44, 10);
    monst* jackal = add_monster("ジャッカル", 44, 11);
    int woke = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const bool expected = rn2(10) != 0;
        ettin->status1 |= ms1_asleep;
        jackal->status1 |= ms1_asleep;
        seed_rng_stream_with(seed, rn2);
        EXPECT_EQ(sleeper_notices_hero(ettin) == 1, expected) << "seed " << seed;
        EXPECT_EQ(sleeper_notices_hero(jackal), 0) << "seed " << seed;
        woke += expected;
    }
    EXPECT_GT(woke, 80);
    EXPECT_LT(woke, 100);
}

TEST_F(MonsterTurn, SleepingNymphWakesOnlyThroughBothDraws)
{
    monst* m = add_monster("水のニンフ", 41, 10);
    int woke = 0;
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const bool first = rn2(50) == 0;
        const bool expected = first && rn2(7) == 0;
        m->status1 |= ms1_asleep;
        seed_rng_stream_with(seed, rn2);
        ASSERT_EQ(sleeper_notices_hero(m) == 1, expected) << "seed " << seed;
        woke += expected;
    }
    EXPECT_GT(woke, 0);
}

TEST_F(MonsterTurn, PsychicBlastReachesToSquaredDistanceSixtyFour)
{
    struct blast_case {
        int x, y;
        bool hits;
    };
    for (const blast_case& c : {blast_case{48, 10, true}, blast_case{48, 11, false}}) {
        clear_calls();
        monst* flayer = add_monster("マインドフレア", c.x, c.y);
        psychic_blast(flayer);
        EXPECT_EQ(said("あなたはサイコエネルギーの波動を浴びた！"), c.hits) << c.x << "," << c.y;
        EXPECT_EQ(said("あなたはサイコエネルギーの波動を感じた．"), !c.hits) << c.x << "," << c.y;
        take_off(flayer);
    }
}

TEST_F(MonsterTurn, PeacefulFlayerCalmsTheHeroAndStrikesTheOtherSide)
{
    monst* flayer = add_monster("マインドフレア", 44, 10);
    flayer->status2 |= ms2_peaceful;
    // A blinded psychic monster of the other side is always struck.
    monst* eye = add_monster("さまよう目", 44, 12);
    eye->status1 |= ms1_asleep | (3u << 24);
    eye->hit_points = eye->max_hit_points = 40;
    monst* friend_eye = add_monster("さまよう目", 44, 13);
    friend_eye->status1 |= ms1_asleep | (3u << 24);
    friend_eye->status2 |= ms2_peaceful;
    seed_rng_stream_with(3, rn2);
    psychic_blast(flayer);
    EXPECT_TRUE(said("心がなごんだ．"));
    EXPECT_EQ(hero.hp, 100);
    EXPECT_LT(eye->hit_points, 40);
    EXPECT_GE(eye->hit_points, 25);
    EXPECT_EQ(eye->status1 & ms1_asleep, 0u);
    EXPECT_EQ(friend_eye->hit_points, 10);
    EXPECT_NE(friend_eye->status1 & ms1_asleep, 0u);
}

TEST_F(MonsterTurn, HostileBlastStrikesASensingHero)
{
    // Blind and telepathic, the hero senses the flayer: the blast always
    // finds him, halved under half spell damage.
    hero.props[prop_blinded].intrinsic = 50;
    hero.props[prop_telepathy].intrinsic = intrinsic_permanent;
    hero.props[prop_half_spell_damage].extrinsic = 1;
    monst* flayer = add_monster("マインドフレア", 44, 10);
    psychic_blast(flayer);
    EXPECT_TRUE(said("それはあなたのテレパシー能力を直撃した！"));
    EXPECT_LT(hero.hp, 100);
    EXPECT_GE(hero.hp, 92);
}

TEST_F(MonsterTurn, TelepathicHeroIsStruckInHisLatentPowerByEitherDraw)
{
    // Not blind, he does not sense the flayer: the one-in-two draw or, that
    // failing, the one-in-ten finds him, and either way it is his latent
    // power that is struck.
    hero.props[prop_telepathy].intrinsic = intrinsic_permanent;
    monst* flayer = add_monster("マインドフレア", 44, 10);
    int by_second_draw = 0;
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const bool first = rn2(2) != 0;
        const bool second = !first && rn2(10) == 0;
        clear_calls();
        hero.hp = 100;
        seed_rng_stream_with(seed, rn2);
        psychic_blast(flayer);
        EXPECT_EQ(said("それはあなたの潜在能力を直撃した！"), first || second) << "seed " << seed;
        EXPECT_FALSE(said("それはあなたの精神を直撃した！")) << "seed " << seed;
        EXPECT_EQ(hero.hp < 100, first || second) << "seed " << seed;
        by_second_draw += second;
    }
    EXPECT_GT(by_second_draw, 0);
}

TEST_F(MonsterTurn, RecoveryEveryTwentiethTurnOrEveryTurnForRegenerators)
{
    struct recovery_case {
        const char* name;
        int turn, hp, cooldown;
        int hp_after, cooldown_after;
    };
    const recovery_case cases[] = {
        {"ジャッカル", 40, 5, 3, 6, 2},
        {"ジャッカル", 41, 5, 0, 5, 0},
        {"ジャッカル", 40, 10, 1, 10, 0},   // full already
        {"トロル", 41, 5, 0, 6, 0},
    };
    for (const recovery_case& c : cases) {
        monst* m = add_monster(c.name, 41, 10);
        turn_counter = c.turn;
        m->hit_points = c.hp;
        m->ability_cooldown = c.cooldown;
        monster_recovers(m, false);
        EXPECT_EQ(m->hit_points, c.hp_after) << c.name << " turn " << c.turn;
        EXPECT_EQ(m->ability_cooldown, c.cooldown_after) << c.name << " turn " << c.turn;
        take_off(m);
    }
    turn_counter = 0;
}

TEST_F(MonsterTurn, PeacefulHolderLetsGoUnlessTheHeroIsTheHolder)
{
    monst* m = add_monster("アウルベア", 41, 10);
    m->status2 |= ms2_peaceful;
    hero.ustuck = m;
    // In a hugging form the hero holds the bear, not the reverse.
    hero.cur_form = species_by_name("アウルベア");
    holder_lets_go(m);
    EXPECT_EQ(hero.ustuck, m);
    EXPECT_FALSE(said("あなたは解放された！"));

    hero.cur_form = hero.base_form;
    EXPECT_EQ(monster_takes_turn(m), 0);
    EXPECT_EQ(hero.ustuck, nullptr);
    EXPECT_TRUE(said("あなたは解放された！"));
}

TEST_F(MonsterTurn, FightsInPlaceOnlyNextToTheHeroAndUnafraid)
{
    struct place_case {
        const char* what;
        int x, y;
        bool fleeing;
        bool stays;
    };
    const place_case cases[] = {
        {"next to him", 41, 10, false, true},
        {"next to him and fleeing", 41, 10, true, false},
        {"two squares off", 42, 10, false, false},
    };
    for (const place_case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            clear_calls();
            hero.hp = 100;
            monst* m = add_monster("ジャッカル", c.x, c.y);
            if (c.fleeing)
                m->status1 |= ms1_fleeing | (20u << 16);
            const std::string name = mname_def_cap(m);
            seed_rng_stream_with(seed, rn2);
            EXPECT_EQ(monster_takes_turn(m), 0) << c.what;
            const bool stayed = m->x == c.x && m->y == c.y;
            EXPECT_EQ(stayed, c.stays) << c.what << " seed " << seed;
            // The one that stays bites, hit or miss, and is told of; one that
            // stepped has used its action and attacks nothing.
            const std::vector<std::string> shown = messages();
            EXPECT_EQ(shown.size(), c.stays ? 1u : 0u) << c.what << " seed " << seed;
            for (const std::string& line : shown)
                EXPECT_EQ(line.rfind(name, 0), 0u) << c.what << " seed " << seed;
            take_off(m);
        }
    }
}

int rest_occupation()
{
    return 1;
}

TEST_F(MonsterTurn, HostileComingIntoViewBreaksOffTheHerosRest)
{
    struct alert_case {
        const char* what;
        bool confused, telepathic;
        bool stops;
    };
    const alert_case cases[] = {
        {"a hostile out of the dark", false, false, true},
        {"the hero is confused", true, false, false},
        // Sensed all along from where it stood in his line of sight.
        {"already sensed", false, true, false},
    };
    // An empty doorway in the east wall, a dark corridor behind it: the
    // jackal in the corridor is in the hero's line, within reach, but unseen.
    hero.x = 45;
    cell(51, 10).typ = DOOR;
    cell(51, 10).feature = 0;
    fill(52, 10, 56, 10, CORR);
    look();
    for (const alert_case& c : cases) {
        clear_calls();
        monst* m = add_monster("ジャッカル", 52, 10);
        hero.props[prop_confused].intrinsic = c.confused ? 20 : 0;
        hero.props[prop_telepathy].extrinsic = c.telepathic ? 1 : 0;
        occupation = rest_occupation;
        occupation_text = "休憩する";
        seed_rng_stream_with(5, rn2);
        EXPECT_EQ(monster_turn_with_alert(m), 0) << c.what;
        // Every row has the jackal step into the lit doorway.
        EXPECT_EQ(m->x, 51) << c.what;
        EXPECT_EQ(occupation == nullptr, c.stops) << c.what;
        EXPECT_EQ(said("あなたは休憩するのを中断した．"), c.stops) << c.what;
        occupation = nullptr;
        take_off(m);
    }
    hero.props[prop_confused].intrinsic = 0;
    hero.props[prop_telepathy].extrinsic = 0;
}

} // namespace
