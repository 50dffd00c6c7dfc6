// Hiding and its end: a revealed disguise opens the sight it blocked, hiders
// hide again only where and when they may, concealment under objects and in
// water, letting the hero go, and the smells and colours the hero is told of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_hiding.h"
#include "core/objects/objects.h"
#include "tests/support/monster_fixture.h"

namespace {

// Checks how monsters hide, come out of hiding and let go of the hero, who stands at 40, 10. A
// test shapes terrain or an object pile, adds a monster by species name, calls one core function,
// then compares its result with the state left in the monster, the hero or the recorded messages.
// The cases of a loop share one level and one hero, so a case has to undo what it placed before
// the next begins. Where hiding depends on chance, the rn2 stream is reseeded first.
class MonsterHiding : public monster_fixture {};

// The mimic at 43 stands on the line between the hero at 40 and the square at 46. Revealing it
// must take away only the block its disguise made: a shut door in the terrain goes on blocking
// after the mimic shows itself.
TEST_F(MonsterHiding, RevealedDoorMimicOpensSightUnlessTheSquareItselfBlocks)
{
    struct reveal_case {
        const char* label;
        int terrain;
        std::uint8_t door_state;
        bool seen_beyond;
    };
    const reveal_case cases[] = {
        {"on floor", ROOM, 0, true},
        {"in a shut doorway", DOOR, door_closed, false},
    };
    for (const reveal_case& c : cases) {
        cell(43, 10).typ = static_cast<std::int8_t>(c.terrain);
        cell(43, 10).feature = c.door_state;
        monst* m = add_monster("小さなミミック", 43, 10);
        m->m_ap_type = disguise_furniture;
        m->disguise = S_vcdoor;
        // Sight is worked out after the disguise is set, so the assertion that follows proves the
        // line was blocked before the reveal.
        look();
        ASSERT_FALSE(could_see(46, 10)) << c.label;
        reveal_disguised_monster(m);
        recalc_vision(0);
        EXPECT_EQ(m->m_ap_type, disguise_none) << c.label;
        EXPECT_EQ(could_see(46, 10), c.seen_beyond) << c.label;
        free_test_monsters();
    }
}

TEST_F(MonsterHiding, PiercerSensedNextToTheHeroDoesNotHideAgain)
{
    // Blind (the square is out of sight) but telepathic: sensed at distance 1.
    monst* piercer = add_monster("岩喰い", 41, 10);
    hero.props[prop_blinded].intrinsic = 5;
    hero.props[prop_telepathy].intrinsic = intrinsic_permanent;
    look();
    // Hiding otherwise succeeds one time in three, so twelve refusals by luck alone would have a
    // chance of about 0.8 percent, (2/3) to the 12th.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        seed_rng_stream_with(seed, rn2);
        EXPECT_FALSE(rehide_monster(piercer)) << "seed " << seed;
        EXPECT_FALSE(mon_hidden(piercer));
    }
}

TEST_F(MonsterHiding, PiercerOutOfSightHidesOnRoomFloorOneTimeInThree)
{
    hero.props[prop_blinded].intrinsic = 5;
    look();
    struct hide_case {
        const char* label;
        int terrain;
        bool may_hide;
    };
    for (const hide_case& c : {hide_case{"room floor", ROOM, true}, hide_case{"corridor", CORR, false}}) {
        cell(45, 12).typ = static_cast<std::int8_t>(c.terrain);
        int hid = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            // A new piercer for each seed, so one that hid under an earlier seed cannot affect the
            // result.
            monst* piercer = add_monster("岩喰い", 45, 12);
            seed_rng_stream_with(seed, rn2);
            // The draw is taken once here to learn its value, then the stream is reseeded so that
            // rehide_monster meets the same number. This works only while rn2(3) is the first draw
            // that decides the hiding.
            const bool drawn = rn2(3) == 0;
            seed_rng_stream_with(seed, rn2);
            const bool hidden = rehide_monster(piercer);
            EXPECT_EQ(hidden, drawn && c.may_hide) << c.label << " seed " << seed;
            EXPECT_EQ(mon_hidden(piercer), hidden);
            hid += hidden;
            free_test_monsters();
        }
        // Guards the comparison above: if no seed drew a zero, the room floor case would pass
        // without a single piercer hiding.
        EXPECT_EQ(hid > 0, c.may_hide) << c.label;
    }
}

TEST_F(MonsterHiding, ConcealmentUnderObjectsAndInWater)
{
    obj corpse{};
    corpse.otyp = KIND_CORPSE;
    corpse.species = PM_COCKATRICE;
    obj rock{};
    rock.otyp = KIND_BOULDER;
    struct conceal_case {
        const char* label;
        const char* species_name;
        int terrain;
        std::vector<obj*> pile;
        bool hidden;
    };
    const conceal_case cases[] = {
        {"snake under a boulder", "ヘビ", ROOM, {&rock}, true},
        {"snake on bare floor", "ヘビ", ROOM, {}, false},
        {"snake under a lone cockatrice corpse", "ヘビ", ROOM, {&corpse}, false},
        {"snake under the corpse and a boulder", "ヘビ", ROOM, {&corpse, &rock}, true},
        {"eel in a pool", "電気ウナギ", POOL, {}, true},
        {"eel on the floor", "電気ウナギ", ROOM, {}, false},
    };
    for (const conceal_case& c : cases) {
        cell(44, 9).typ = static_cast<std::int8_t>(c.terrain);
        obj* top = nullptr;
        // Links the pile from the bottom up, so the first listed object ends on top. For {corpse,
        // rock} the rock gets a null nexthere and the corpse then points to the rock. Both objects
        // serve several cases, so their links are rewritten each time.
        for (auto it = c.pile.rbegin(); it != c.pile.rend(); ++it) {
            (*it)->nexthere = top;
            top = *it;
        }
        level.object_grid[44][9] = top;
        monst* m = add_monster(c.species_name, 44, 9);
        // Starts out hidden, so the cases that expect false show that the flag is cleared, not
        // merely left unset.
        m->status1 |= ms1_hidden;
        EXPECT_EQ(try_conceal_monster(m), c.hidden) << c.label;
        EXPECT_EQ(mon_hidden(m), c.hidden) << c.label;
        // The pile consists of local objects, so the grid must let go of them before the test
        // ends.
        level.object_grid[44][9] = nullptr;
        free_test_monsters();
    }
}

TEST_F(MonsterHiding, HolderOfTheHeroNeverHides)
{
    obj rock{};
    rock.otyp = KIND_BOULDER;
    level.object_grid[41][10] = &rock;
    monst* m = add_monster("ヘビ", 41, 10);
    // The boulder alone would let the snake hide. Only ustuck differs between the two attempts,
    // which pins the refusal on the hold.
    hero.ustuck = m;
    EXPECT_FALSE(try_conceal_monster(m));
    hero.ustuck = nullptr;
    EXPECT_TRUE(try_conceal_monster(m));
    level.object_grid[41][10] = nullptr;
}

TEST_F(MonsterHiding, EngulferLetsTheHeroOutAndRestsOnlyWhenItHadNoCooldown)
{
    for (int cooldown : {0, 7}) {
        monst* m = add_monster("蒸気の渦", 44, 12);
        m->ability_cooldown = cooldown;
        hero.ustuck = m;
        hero.state_bits |= state_engulfed;
        hero.engulfed_turns = 5;
        // The hero comes out on the engulfer's own square, 44, 12, with the engulfed bit and the
        // turn count cleared along with ustuck.
        release_hero_hold(m);
        EXPECT_EQ(hero.ustuck, nullptr);
        EXPECT_EQ(hero.x, 44);
        EXPECT_EQ(hero.y, 12);
        EXPECT_FALSE(hero.state_bits & state_engulfed);
        EXPECT_EQ(hero.engulfed_turns, 0);
        if (cooldown == 0) {
            // No seed is set here, so either length of rest is accepted; a cooldown already
            // running, such as 7, must stay as it was.
            EXPECT_TRUE(m->ability_cooldown == 1 || m->ability_cooldown == 2);
        } else {
            EXPECT_EQ(m->ability_cooldown, 7);
        }
        free_test_monsters();
        // Puts the hero back at his usual place for the next case and for the two jackals placed
        // on either side of him below.
        hero.x = 40;
        hero.y = 10;
    }
    monst* other = add_monster("ジャッカル", 41, 10);
    monst* holder = add_monster("ジャッカル", 39, 10);
    hero.ustuck = holder;
    release_hero_hold(other);
    EXPECT_EQ(hero.ustuck, holder) << "only the holder lets go";
}

TEST_F(MonsterHiding, SmellsByKindAndClass)
{
    struct smell_case {
        const char* species_name;
        const char* expected;       // null: nothing told
    };
    const smell_case cases[] = {
        {"狼人間", "動物のねぐらを思い出すようなにおいがした．"},
        {"ミノタウロス", "あなたは牛のようなにおいに気付いた．"},
        {"白ユニコーン", nullptr},
        {"仔馬", "馬小屋を思い出すようなにおいがした．"},
        {"ジャッカル", "あなたは犬のにおいに気付いた．"},
        {"ゴブリン", "むかつくような悪臭で少し気分が悪くなった．"},
        {"電気ウナギ", "魚のにおいがした．"},
        {"人間", nullptr},
    };
    // The hero's own form matters: as a human he smells the jackal, but in the form set after the
    // loop he does not.
    hero_monst.data = species_named("人間");
    for (const smell_case& c : cases) {
        recording_port.calls.clear();
        // The return value must agree with the message: true exactly when a line was told.
        EXPECT_EQ(smell_monster(species_named(c.species_name)), c.expected != nullptr)
            << c.species_name;
        const std::vector<std::string> expected =
            c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(messages(), expected) << c.species_name;
    }
    hero_monst.data = species_named("黄色い光");
    EXPECT_FALSE(smell_monster(species_named("ジャッカル"))) << "a form without a nose";
    EXPECT_FALSE(smell_monster(nullptr));
}

TEST_F(MonsterHiding, HealingLightBrightensOnlyAMimicPosingAsAnObject)
{
    monst* m = add_monster("小さなミミック", 42, 10);
    m->m_ap_type = disguise_object;
    m->disguise = KIND_BOULDER;
    mimic_healing_message(m, 1);
    EXPECT_TRUE(messages().empty()) << "not a healing spell";
    mimic_healing_message(m, 348);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("は以前よりより鮮やかな"), std::string::npos);
    m->m_ap_type = disguise_furniture;
    // Drops the line recorded for the object disguise, which would otherwise make the check for
    // silence fail.
    recording_port.calls.clear();
    mimic_healing_message(m, 365);
    EXPECT_TRUE(messages().empty());
}

} // namespace
