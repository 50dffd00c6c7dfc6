// Kills by the hero: the kill message by what the hero perceives, the kill
// flags, treasure, a level that allows no remains, murder and the other luck
// and alignment consequences, experience, and a victim that lives on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/trap_list.h"
#include "core/monsters/monster_kills.h"
#include "core/monsters/monster_names.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "tests/support/remains_fixture.h"

namespace {

// Checks what follows when the hero kills a monster: messages, remains, treasure, luck, alignment,
// experience and conduct. A test sets the hero's counters to known values, adds a victim, calls
// slay_monster or slay_monster_flags, and reads the counters, the floor and the recorded messages.
// Loops over seeds reuse the same squares and the same hero, so counters are reset before a kill
// and the floor is cleared after one that may leave something. Many kills pass kill_no_corpse to
// keep remains out of the way.
class MonsterKills : public remains_fixture {
protected:
    void SetUp() override
    {
        remains_fixture::SetUp();
        // Set after the base SetUp so that the base cannot undo it; the pet test below expects a
        // message about something the hero hears.
        game_flags.acoustics = true;
    }
    // A watchman: human, not always hostile and not a role row.
    monst* peaceful_human(int x, int y)
    {
        monst* m = add_monster("見張り", x, y);
        m->status2 |= ms2_peaceful;
        // With no alignment of its own in play, the victim changes the record only by the fixed
        // penalty, as in 10 - 5 in the stoning test.
        m->kill_align = 0;
        return m;
    }
};

TEST_F(MonsterKills, KillMessageNamesWhatTheHeroPerceives)
{
    struct message_case {
        const char* what;
        bool out_of_sight;
        bool tame;
        const char* given_name;
        int flags;
        std::string shown;      // empty: no kill message
    };
    const message_case cases[] = {
        {"seen", false, false, nullptr, 0, "あなたはジャッカルを倒した！"},
        {"unseen, unsensed", true, false, nullptr, 0, "あなたは何者かを倒した！"},
        {"named pet", false, true, "ポチ", 0, "あなたはかわいそうなポチを倒した！"},
        {"quiet", false, false, nullptr, kill_quiet, ""},
    };
    for (const message_case& c : cases) {
        // 20, 3 lies in the rock outside the lit room.
        monst* m = c.out_of_sight ? add_monster("ジャッカル", 20, 3) : add_monster("ジャッカル", 41, 9);
        if (c.tame)
            m->tameness = 10;
        if (c.given_name)
            set_mon_given_name(m, c.given_name);
        // Clears the record just before the kill, so that the first message left is the one the
        // kill itself gave.
        clear_calls();
        slay_monster_flags(m, c.flags | kill_no_corpse);
        EXPECT_EQ(m->hit_points, 0) << c.what;
        const std::vector<std::string> shown = messages();
        if (c.shown.empty()) {
            // A quiet kill may still tell of other things, so only lines holding the kill verb are
            // ruled out.
            for (const std::string& line : shown)
                EXPECT_EQ(line.find("倒した"), std::string::npos) << c.what << ": " << line;
        } else {
            ASSERT_FALSE(shown.empty()) << c.what;
            EXPECT_EQ(shown.front(), c.shown) << c.what;
        }
    }
}

TEST_F(MonsterKills, NoCorpseFlagLeavesNothingYetLuckAlignmentAndExperienceApply)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // The counters are set anew for each seed, since the losses of thirty kills would
        // otherwise add up and the exact sum below would fail.
        hero.luck = 0;
        hero.align_record = 10;
        hero.experience = 0;
        monst* m = add_monster("ミノタウロス", 42, 10);   // large: a corpse every time it may
        m->status2 |= ms2_peaceful;
        m->kill_align = -3;
        seed_rng_stream_with(seed, rn2);
        slay_monster_flags(m, kill_no_corpse);
        EXPECT_TRUE(floor_at(42, 10).empty()) << "seed " << seed;
        EXPECT_LE(hero.luck, 0);
        // The peaceful victim costs 5 and its kill_align of -3 is added on top, so 10 becomes 2.
        // The missing corpse changes nothing in this.
        EXPECT_EQ(hero.align_record, 10 - 5 - 3) << "seed " << seed;
        EXPECT_GT(hero.experience, 0);
    }
    // The same kill without the flag leaves the corpse.
    monst* m = add_monster("ミノタウロス", 42, 10);
    slay_monster(m);
    EXPECT_EQ(count_kind_at(KIND_CORPSE, 42, 10), 1);
}

TEST_F(MonsterKills, TreasureFallsOneTimeInSixButNotOnTheHeroNorFromAClone)
{
    struct treasure_case {
        const char* what;
        int x, y;
        bool cloned;
        bool may_drop;
    };
    const treasure_case cases[] = {
        {"ordinary", 42, 10, false, true},
        {"on the hero's square", 40, 10, false, false},
        {"clone", 42, 10, true, false},
    };
    for (const treasure_case& c : cases) {
        int dropped = 0;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            monst* m = add_monster("ミノタウロス", c.x, c.y);   // large: nothing is too big for it
            if (c.cloned)
                m->status1 |= ms1_cloned;
            // Looks ahead at the draw for treasure, then rewinds the stream so the kill meets the
            // same number. The check depends on that draw being the first one the kill takes from
            // rn2.
            seed_rng_stream_with(seed, rn2);
            const bool drawn = rn2(6) == 0;
            seed_rng_stream_with(seed, rn2);
            slay_monster(m);
            int others = 0;
            // The minotaur leaves a corpse as well, so only objects of another kind count as
            // treasure.
            for (const obj* o : floor_at(c.x, c.y))
                others += o->otyp != KIND_CORPSE ? 1 : 0;
            // A seed that draws treasure must still give none on the hero's square or from a
            // clone.
            EXPECT_EQ(others > 0, c.may_drop && drawn) << c.what << " seed " << seed;
            dropped += others > 0;
            // Objects left by one seed would be counted as treasure for the next.
            clear_floor();
        }
        // Shows that at least one seed drew treasure; without it the comparison in the loop could
        // hold with nothing ever dropped.
        if (c.may_drop) {
            EXPECT_GT(dropped, 0) << c.what;
        }
    }
}

TEST_F(MonsterKills, NoRemainsOnTheRogueLevel)
{
    // Makes the hero's present level count as the rogue level, so no other level has to be built.
    named_levels.rogue = hero.cur_level;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        monst* m = add_monster("ミノタウロス", 43, 11);   // large: a corpse every time it may
        seed_rng_stream_with(seed, rn2);
        slay_monster(m);
        EXPECT_TRUE(floor_at(43, 11).empty()) << "seed " << seed;
        clear_floor();
    }
    // named_levels outlives this test, so the mark is taken off again before other tests expect
    // remains on the same level.
    named_levels.rogue = level_id{};
}

TEST_F(MonsterKills, AVictimTrappedInAPitUnderABoulderLeavesNoCorpse)
{
    for (int pit : {TRAP_PIT, TRAP_SPIKED_PIT}) {
        for (bool boulder : {false, true}) {
            make_trap_at(42, 10, pit);
            if (boulder)
                place_object(make(KIND_BOULDER), 42, 10);
            monst* m = add_monster("ミノタウロス", 42, 10);   // large: a corpse every time it may
            // The pit and the boulder are not enough for this case: the victim must also be marked
            // as trapped. The run without a boulder shows that a trapped victim still leaves its
            // corpse.
            m->status2 |= ms2_trapped;
            slay_monster(m);
            EXPECT_EQ(count_kind_at(KIND_CORPSE, 42, 10), boulder ? 0 : 1) << pit << " " << boulder;
            // The boulder fills the pit or stays where it was; it is never lost.
            if (boulder) {
                EXPECT_TRUE(count_kind_at(KIND_BOULDER, 42, 10) == 1 || !trap_at(42, 10)) << pit;
            }
            // Both the floor and the traps are emptied, because the next round builds its own pit
            // on the same square and counts objects there.
            clear_floor();
            free_level_traps();
        }
    }
}

TEST_F(MonsterKills, MurderIsALawfulOrNeutralKillOfAPeacefulHumanNotOfARoleRow)
{
    struct murder_case {
        const char* what;
        const char* name;
        int hero_align;
        bool murder;
    };
    const murder_case cases[] = {
        {"lawful", "見張り", 1, true},
        {"neutral", "見張り", 0, true},
        {"chaotic", "見張り", -1, false},
        {"role row", "考古学者", 1, false},
    };
    for (const murder_case& c : cases) {
        // Gathers the different luck losses over the seeds, so that both outcomes of the random
        // extra loss can be checked together.
        std::set<int> losses;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            hero.align_type = static_cast<std::int8_t>(c.hero_align);
            hero.luck = 0;
            // Telepathy is given from two sources at once. Murder must strip the part from outside
            // and leave the part that comes from the hero's form.
            hero.props[prop_telepathy].intrinsic = from_outside | from_form;
            monst* m = add_monster(c.name, 44, 8);
            m->status2 |= ms2_peaceful;
            m->kill_align = 0;
            clear_calls();
            seed_rng_stream_with(seed, rn2);
            slay_monster_flags(m, kill_no_corpse);
            EXPECT_EQ(any_message_is("あなたは殺人鬼だ！"), c.murder) << c.what;
            EXPECT_EQ(hero.props[prop_telepathy].intrinsic,
                      c.murder ? from_form : (from_outside | from_form))
                << c.what;
            // Luck starts at 0 and falls, so the sign is turned: a luck of -3 is stored as a loss
            // of 3.
            losses.insert(-hero.luck);
        }
        // Half the time the peaceful victim costs one more.
        const std::set<int> expected = c.murder ? std::set<int>{2, 3} : std::set<int>{0, 1};
        EXPECT_EQ(losses, expected) << c.what;
    }
}

TEST_F(MonsterKills, KillingAPetAngersTheGodsAndCostsLuck)
{
    hero.align_record = 20;
    monst* pet = add_monster("ジャッカル", 41, 9);
    pet->tameness = 10;
    clear_calls();
    slay_monster_flags(pet, kill_no_corpse);
    EXPECT_EQ(hero.luck, -1);
    // Killing the pet takes 15 from the record, leaving 5 of the 20 it started with.
    EXPECT_EQ(hero.align_record, 20 - 15);
    EXPECT_TRUE(any_message_is("あなたは遠くで雷鳴を聞いた．．．"));
}

TEST_F(MonsterKills, LifeSavedVictimOutOfSightLeavesTheHeroInDoubt)
{
    struct saved_case {
        int x, y;
        bool doubt;
    };
    // 20, 3 lies in the rock outside the lit room.
    for (const saved_case& c : {saved_case{20, 3, true}, saved_case{45, 12, false}}) {
        monst* m = add_monster("ジャッカル", c.x, c.y);
        obj* amulet = make(KIND_AMULET_OF_LIFE_SAVING);
        add_to_minv(m, amulet);
        // The amulet is marked as worn on both sides, in the object's wornmask and in the
        // monster's worn_mask, after it has joined the monster's inventory.
        amulet->wornmask = mask_amulet;
        m->worn_mask |= mask_amulet;
        hero.experience = 0;
        clear_calls();
        slay_monster(m);
        // The victim must be alive again in both cases; only the one out of sight makes the hero
        // doubt his kill message.
        EXPECT_GT(m->hit_points, 0) << c.x;
        EXPECT_EQ(any_message_is("いや，違うかも．．．"), c.doubt) << c.x;
        EXPECT_EQ(hero.experience, 0) << "a kill that did not happen is worth nothing";
        EXPECT_TRUE(floor_at(c.x, c.y).empty());
    }
}

TEST_F(MonsterKills, StoningKillLeavesNoCorpseButCountsAsAKill)
{
    hero.align_record = 10;
    // The flag is set by whoever calls and used up by the kill: it must be false afterwards, or
    // the next victim would be treated as stoned too.
    game_context.stoning_kill = true;
    monst* m = peaceful_human(46, 9);
    slay_monster(m);
    EXPECT_FALSE(game_context.stoning_kill);
    EXPECT_EQ(count_kind_at(KIND_CORPSE, 46, 9), 0);
    EXPECT_TRUE(any_message_is("あなたは殺人鬼だ！"));
    // The murder is announced, yet the record falls only by the 5 for a peaceful victim.
    EXPECT_EQ(hero.align_record, 10 - 5);
    EXPECT_GT(hero.experience, 0);
}

TEST_F(MonsterKills, ConductCountsEveryKillButThoseTheCallerExcuses)
{
    for (int flags : {0, kill_no_conduct}) {
        hero.conduct_kills = 0;
        // kill_no_corpse is passed in both rounds, so kill_no_conduct is the only difference
        // between a count of 1 and a count of 0.
        slay_monster_flags(add_monster("ジャッカル", 41, 9), flags | kill_no_corpse);
        EXPECT_EQ(hero.conduct_kills, flags ? 0 : 1);
    }
}

} // namespace
