// Monster death: the amulet's rescue and its failure for a genocided kind,
// the death count's ceiling, the feelings and messages of other deaths, the
// police's return, a vampire's rising, leaving play, and the removal of
// genocided kinds with their eggs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/timer_queue.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/worn_slots.h"
#include "tests/support/monster_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

// Puts single monsters on a small room map, kills or removes them through the death routines, and
// checks the record, the map grid, the floor pile, the per-species counters and the recorded
// messages. Those routines work on global state, so SetUp brings the counters, flags and genocide
// marks back to a known start before a test runs. A dead monster's record stays linked in
// level.fmon until dmonsfree, which is why the tests can go on reading m after its death.
class MonsterDeath : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        dead_monsters_pending = 0;
        migrating_monsters = nullptr;
        hero_monst.data = &species_table[0];
        // Tests compare death counts with absolute numbers and set genocide marks, so both must
        // start out blank for the whole species table.
        for (auto& v : species_vitals)
            v = {};
        death_without_remains = false;
        vampire_rise_shown = false;
        // The room comes before look, so that what the hero sees is worked out on the finished
        // map; the expected messages depend on it.
        room(30, 5, 50, 15, true);
        look();
    }
    void TearDown() override
    {
        // The walk also reaches the dead, which are still linked. It must come before
        // free_test_monsters, because it needs the records to find their inventories.
        for (monst* m = level.fmon; m; m = m->nmon)
            free_mon_inventory(m);
        free_test_monsters();
        for (auto& v : species_vitals)
            v = {};
        object_fixture::TearDown();
    }

    static monst* add_monster(const char* name, int x, int y) { return add_test_monster(name, x, y); }
    static int species_index(const char* name)
    {
        const int index = species_by_name(name);
        EXPECT_GE(index, 0) << name;
        return index;
    }
    // Only the flag is added with an OR, so a death count already in the entry is kept.
    static void genocide(const char* name) { species_vitals[species_index(name)].vital_flags |= vital_genocided; }

    // An amulet of life saving worn in the monster's amulet slot.
    static obj* wear_lifesaver(monst* m)
    {
        obj* amulet = make(KIND_AMULET_OF_LIFE_SAVING);
        add_to_minv(m, amulet);
        // Wearing is recorded twice, on the object and in the monster's mask, and the two must
        // name the same slot.
        amulet->wornmask = mask_amulet;
        m->worn_mask |= mask_amulet;
        return amulet;
    }
    // Checks three signs of a finished death: no hit points, the detached mark, and a grid square
    // that no longer points at the record. It says nothing about the level list, where the record
    // may still be linked. The record must keep its old coordinates, since they index the grid.
    static bool detached_dead(const monst* m)
    {
        return m->hit_points == 0 && (m->mstate & mst_detached) && level.monster_grid[m->x][m->y] != m;
    }
};

TEST_F(MonsterDeath, LifeSavingShattersAndAGenocidedKindDiesAnyway)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    wear_lifesaver(m);
    genocide("ジャッカル");
    // The name is taken while the monster is alive, because the expected lines are built from it
    // after the death.
    const std::string name = mname_def(m);
    monster_dies(m);
    // The whole list is compared, so the order counts too: the rescue is told in full before the
    // line that undoes it.
    const std::vector<std::string> expected = {
        "ちょっとまった．．．",
        name + "の魔除けが輝きはじめた！",
        name + "はすっかり回復したようだ！",
        "魔除けはこなごなにくだけた！",
        "残念ながら" + name + "は虐殺されている．．．",
    };
    EXPECT_EQ(messages(), expected);
    EXPECT_TRUE(detached_dead(m));
    // The amulet is gone even though it did not save its wearer.
    EXPECT_EQ(m->minvent, nullptr);
    EXPECT_EQ(dead_monsters_pending, 1);
    // The failed rescue and the death that follows count as one death, not two.
    EXPECT_EQ(species_vitals[m->mnum].died, 1);
}

TEST_F(MonsterDeath, LifeSavingRestoresHitPointsAndUsesTheAmuletUp)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    wear_lifesaver(m);
    // A maximum of 0 shows that the rescue raises the maximum as well; merely refilling to the old
    // maximum would leave the monster at 0.
    m->max_hit_points = 0;
    // Takes away the power to move and puts 5 in the low bits, so the rescue has a frozen state to
    // undo.
    m->status2 = (m->status2 & ~ms2_can_move) | 5;
    monster_dies(m);
    EXPECT_EQ(m->hit_points, 10);
    EXPECT_EQ(m->max_hit_points, 10);
    EXPECT_EQ(m->minvent, nullptr);
    // One masked comparison covers two facts: the monster can move again, and no frozen turns are
    // left.
    EXPECT_EQ(m->status2 & (ms2_can_move | ms2_frozen_timer), ms2_can_move);
    EXPECT_NE(m->worn_mask & 0x20000000u, 0u) << "redress request";
    EXPECT_EQ(level.monster_grid[40][8], m);
    EXPECT_EQ(dead_monsters_pending, 0);
    EXPECT_EQ(species_vitals[m->mnum].died, 0);
    // A second death finds no amulet.
    monster_dies(m);
    EXPECT_TRUE(detached_dead(m));
}

TEST_F(MonsterDeath, OutOfSightTheRescueIsSilent)
{
    monst* m = add_monster("ジャッカル", 40, 3);   // in the rock, out of sight
    // Checks the setup first, so a message below means that the rescue spoke out of sight, not
    // that the hero could see the square.
    ASSERT_FALSE(in_sight(40, 3));
    wear_lifesaver(m);
    monster_dies(m);
    // The full 10 hit points prove that the rescue took place, so the silence is not just a rescue
    // that never happened.
    EXPECT_EQ(m->hit_points, 10);
    EXPECT_TRUE(messages().empty());
}

TEST_F(MonsterDeath, NoAmuletSavesANonlivingKindButAVampireInItsForm)
{
    monst* zombie = add_monster("コボルドのゾンビ", 40, 8);
    wear_lifesaver(zombie);
    // The amulet is worn just as in the tests above, so the null result comes from the monster's
    // kind.
    EXPECT_EQ(worn_lifesaver_of(zombie), nullptr);
    monst* vampire = add_monster("吸血鬼", 41, 8);
    obj* amulet = wear_lifesaver(vampire);
    // The base form equals the current species, which marks a shape changer standing in its own
    // form.
    vampire->base_form = static_cast<std::int16_t>(vampire->mnum);
    EXPECT_EQ(worn_lifesaver_of(vampire), amulet);
    monst* jackal = add_monster("ジャッカル", 42, 8);
    obj* other = make(KIND_SACK);
    add_to_minv(jackal, other);
    other->wornmask = mask_amulet;     // not an amulet of life saving
    EXPECT_EQ(worn_lifesaver_of(jackal), nullptr);
}

TEST_F(MonsterDeath, DeathCountStopsAt255)
{
    struct count_case {
        int before, after;
    };
    // The counter is a single byte, so counting past 255 would wrap to 0. The middle row, 254 to
    // 255, shows that the last step still counts; the third shows that it then stays.
    for (const count_case& c : {count_case{0, 1}, count_case{254, 255}, count_case{255, 255}}) {
        monst* m = add_monster("ジャッカル", 40, 8);
        species_vitals[m->mnum].died = static_cast<std::uint8_t>(c.before);
        monster_dies(m);
        EXPECT_EQ(species_vitals[m->mnum].died, c.after) << c.before;
    }
}

TEST_F(MonsterDeath, DyingDropsWhatItCarriesAndLeavesTheRecordDetached)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    obj* sack = make(KIND_SACK);
    add_to_minv(m, sack);
    // Gives the death a wielded pointer to clear; left alone, it would point at an object that now
    // lies on the floor.
    m->wielded = sack;
    monster_dies(m);
    EXPECT_TRUE(detached_dead(m));
    EXPECT_EQ(level.fmon, m) << "stays linked for the purge";
    EXPECT_EQ(m->wielded, nullptr);
    // A size of 1 also shows that no corpse was left beside the sack, and it guards the index
    // below.
    ASSERT_EQ(pile(40, 8).size(), 1u);
    EXPECT_EQ(pile(40, 8)[0], sack);
    // The jackal was the only monster on the list, so purging it leaves the list empty.
    dmonsfree();
    EXPECT_EQ(level.fmon, nullptr);
}

TEST_F(MonsterDeath, OtherDeathsTellWhatTheHeroSawOrFelt)
{
    struct slain_case {
        const char* label;
        int x, y;
        const char* cause;
        bool tame;
        // A plain function pointer is enough because the lambdas capture nothing; the monster's
        // name is known only once the row runs, so it is passed in.
        std::vector<std::string> (*expected)(const std::string& name);
    };
    // A null cause and an empty one differ. The empty string gives the plain killed line, while
    // null gives no such line, so a tame monster then leaves only the sad feeling even in plain
    // sight.
    const slain_case cases[] = {
        {"tame, unseen, by a trap", 40, 3, "落とし穴", true,
         [](const std::string&) {
             return std::vector<std::string>{"あなたは悲しい気持におそわれたが，すぐに過ぎさった．"};
         }},
        {"tame, seen, with a cause", 40, 8, "落とし穴", true,
         [](const std::string& name) { return std::vector<std::string>{name + "は落とし穴によって殺された！"}; }},
        {"seen, empty cause", 40, 8, "", false,
         [](const std::string& name) { return std::vector<std::string>{name + "は殺された！"}; }},
        {"tame, seen, no cause", 40, 8, nullptr, true,
         [](const std::string&) {
             return std::vector<std::string>{"あなたは悲しい気持におそわれたが，すぐに過ぎさった．"};
         }},
        {"wild, unseen", 40, 3, "落とし穴", false,
         [](const std::string&) { return std::vector<std::string>{}; }},
    };
    for (const slain_case& c : cases) {
        clear_calls();
        monst* m = add_monster("ジャッカル", c.x, c.y);
        m->tameness = c.tame ? 10 : 0;
        const std::string name = mname_def_cap(m);
        monster_slain_otherwise(m, c.cause, AD_PHYS);
        EXPECT_EQ(messages(), c.expected(name)) << c.label;
        EXPECT_EQ(m->hit_points, 0) << c.label;
    }
}

TEST_F(MonsterDeath, NonlivingKindsAreDestroyedAndDigestionLeavesNoRemainsFlagBehind)
{
    monst* golem = add_monster("藁のゴーレム", 40, 8);
    const std::string name = mname_def_cap(golem);
    monster_slain_otherwise(golem, "", 26);
    EXPECT_EQ(messages(), std::vector<std::string>{name + "は倒された！"});
    // The flag is global and monster_dies reads it, so it must be down again on return or it would
    // affect the next death.
    EXPECT_FALSE(death_without_remains);
    EXPECT_TRUE(detached_dead(golem));
}

TEST_F(MonsterDeath, APoliceMemberComesBackAtTheUpStairsOneTimeInFive)
{
    upstair = {45, 12, {}, 0};
    int at_stairs = 0, elsewhere = 0, none = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Finds out beforehand what the death will draw: the stream is seeded, one draw is taken,
        // and the same seed is set again. This works only while add_monster takes nothing from
        // that stream and the return roll is the first draw of the death.
        seed_rng_stream_with(seed, rn2);
        const int draw = rn_1_to(5);
        seed_rng_stream_with(seed, rn2);
        monst* kop = add_monster("警備員", 40, 8);
        monster_dies(kop);
        int made = 0;
        monst* newcomer = nullptr;
        // The dead officer is still on the list, so it is left out both by address and by the hit
        // point test.
        for (monst* m = level.fmon; m; m = m->nmon)
            if (m != kop && m->hit_points > 0) {
                ++made;
                newcomer = m;
            }
        if (draw == 1) {
            // Must stop the test on failure, since newcomer would be null in the lines below.
            ASSERT_EQ(made, 1) << "seed " << seed;
            EXPECT_EQ(newcomer->mnum, kop->mnum);
            EXPECT_EQ(newcomer->x, 45);
            EXPECT_EQ(newcomer->y, 12);
            ++at_stairs;
        } else if (draw == 2) {
            EXPECT_EQ(made, 1) << "seed " << seed;
            ++elsewhere;
        } else {
            EXPECT_EQ(made, 0) << "seed " << seed;
            ++none;
        }
        for (monst* m = level.fmon; m; m = m->nmon)
            free_mon_inventory(m);
        free_test_monsters();
        // The whole grid is cleared because a newcomer may have been placed away from the stairs,
        // and no entry may outlast the records just freed.
        for (int x = 0; x < MAP_COLUMNS; ++x)
            for (int y = 0; y < MAP_ROWS; ++y)
                level.monster_grid[x][y] = nullptr;
    }
    // Makes sure that the 40 seeds reached all three outcomes; otherwise a branch above could pass
    // without having run.
    EXPECT_GT(at_stairs, 0);
    EXPECT_GT(elsewhere, 0);
    EXPECT_GT(none, 0);
    upstair = {};
}

TEST_F(MonsterDeath, AVampireAwayFromItsFormRisesWithTheNameAsPlainText)
{
    struct rise_case {
        const char* label;
        bool without_remains;
        const char* opening;
        const char* verb;
    };
    // The digested row has an empty opening, so its message must begin directly with the given
    // name.
    for (const rise_case& c : {rise_case{"killed", false, "死んだように思われた", "変化し"},
                               rise_case{"digested", true, "", "再構成され"}}) {
        clear_calls();
        monst* m = add_monster("吸血こうもり", 40, 8);
        m->base_form = PM_VAMPIRE_LORD;
        m->max_hit_points = 0;
        // A name a format would read as a conversion.
        set_mon_given_name(m, "100%s%n");
        // monster_dies is called directly here, so the test raises the flag itself, and lowers it
        // again right after the call.
        death_without_remains = c.without_remains;
        monster_dies(m);
        death_without_remains = false;
        EXPECT_EQ(m->hit_points, 10) << c.label;
        EXPECT_EQ(m->mstate & mst_detached, 0u) << c.label;
        const std::vector<std::string> shown = messages();
        ASSERT_EQ(shown.size(), 1u) << c.label;
        const std::string lead = std::string(c.opening) + "100%s%n";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. For the digested row the prefix is just "100%s%n", which must come out unchanged.
        EXPECT_EQ(shown[0].rfind(lead, 0), 0u) << shown[0];
        EXPECT_NE(shown[0].find(std::string("は突然") + c.verb + "，"), std::string::npos) << shown[0];
        EXPECT_TRUE(vampire_rise_shown);
    }
}

TEST_F(MonsterDeath, AVampireWhoseOwnKindIsGenocidedDiesForGood)
{
    monst* m = add_monster("吸血こうもり", 40, 8);
    m->base_form = PM_VAMPIRE;
    // The mark is on the base form, not on the bat it currently is, so the true kind decides
    // whether it can rise.
    genocide("吸血鬼");
    monster_dies(m);
    EXPECT_TRUE(detached_dead(m));
    // It dies as its own kind, so that kind's count goes up.
    EXPECT_EQ(m->mnum, PM_VAMPIRE);
    EXPECT_EQ(species_vitals[PM_VAMPIRE].died, 1);
    // With -1 there is no form left to return to.
    EXPECT_EQ(m->base_form, -1);
}

TEST_F(MonsterDeath, ALycanthropeInAnimalFormDiesInItsHumanForm)
{
    int animal = -1, human = -1;
    // Two table entries share this name, so a search by name could not tell them apart; the human
    // flag sorts them into the two indexes.
    for (int i = 0; i < species_count; ++i)
        if (std::string(species_table[i].sp_name) == "狼人間")
            (species_table[i].sp_flags2 & m2_human ? human : animal) = i;
    ASSERT_GE(animal, 0);
    ASSERT_GE(human, 0);
    monst* m = add_test_monster("ジャッカル", 40, 8);
    // The jackal is only a carrier, turned into the exact table entry found above.
    assign_mon_species(m, &species_table[animal]);
    monster_dies(m);
    EXPECT_EQ(m->mnum, human);
    EXPECT_EQ(species_vitals[human].died, 1);
    EXPECT_EQ(species_vitals[animal].died, 0);
}

TEST_F(MonsterDeath, LeavingPlayCountsNoDeathAndDiscardsTheInventory)
{
    monst* m = add_monster("ジャッカル", 40, 8);
    add_to_minv(m, make(KIND_SACK));
    remove_monster_from_play(m);
    EXPECT_TRUE(detached_dead(m));
    EXPECT_EQ(m->minvent, nullptr);
    // An empty pile shows that the sack was discarded, whereas an ordinary death drops it.
    EXPECT_TRUE(pile(40, 8).empty());
    EXPECT_EQ(species_vitals[m->mnum].died, 0);
    // No death is counted, yet the record still waits for the purge like that of a dead monster.
    EXPECT_EQ(dead_monsters_pending, 1);
}

TEST_F(MonsterDeath, AMonsterOffTheMapLeavesNoEntryAtTheGridOrigin)
{
    monst* m = add_monster("ジャッカル", 0, 0);
    // With x at 0 and y at 7, clearing only the monster's own square would touch 0, 7 and leave
    // the entry at 0, 0 behind.
    m->y = 7;
    level.monster_grid[0][0] = m;
    remove_monster_from_play(m);
    EXPECT_EQ(level.monster_grid[0][0], nullptr);
    EXPECT_EQ(m->mstate & mst_detached, mst_detached);
}

TEST_F(MonsterDeath, WipedOutKinds)
{
    // A grown form whose young form the genocide took.
    int young = -1, adult = -1;
    // Stops at the first kind that grows from another one; adult and young are then a matching
    // pair.
    for (int i = 0; i < species_count && young < 0; ++i)
        if (younger_form(i) != i) {
            adult = i;
            young = younger_form(i);
        }
    ASSERT_GE(young, 0);
    species_vitals[young].vital_flags |= vital_genocided;
    struct wiped_case {
        int index;
        bool young_too, wiped;
    };
    // The numbers -1 and species_count lie just outside the table and count as wiped out. The
    // adult has no mark of its own, so its answer changes only when its young form is asked about
    // too.
    for (const wiped_case& c : {wiped_case{-1, false, true}, wiped_case{young, false, true},
                                wiped_case{adult, false, false}, wiped_case{adult, true, true},
                                wiped_case{species_count, false, true}})
        EXPECT_EQ(species_wiped_out(c.index, c.young_too), c.wiped) << c.index << " " << c.young_too;
}

TEST_F(MonsterDeath, ClearingGenocidedKindsKillsThemAndStopsTheirEggsEverywhere)
{
    monst* doomed = add_monster("ジャッカル", 40, 8);
    monst* spared = add_monster("コボルド", 41, 8);
    genocide("ジャッカル");
    const int jackal = doomed->mnum;

    // The eggs lie in three kinds of place: in a living monster's inventory, inside a container on
    // the floor, and on the floor itself. The first is carried by a kobold, so the egg's own
    // species must decide, not its carrier.
    obj* carried = make(KIND_EGG);
    carried->species = jackal;
    add_to_minv(spared, carried);
    obj* sack = make(KIND_SACK);
    obj* packed = make(KIND_EGG);
    packed->species = jackal;
    add_to_container(sack, packed);
    place_object(sack, 42, 9);
    obj* other = make(KIND_EGG);
    other->species = spared->mnum;
    place_object(other, 43, 9);
    // All three timers must be running first; otherwise the zeros below would prove nothing.
    for (obj* egg : {carried, packed, other})
        ASSERT_TRUE(start_timer(100, TIMER_OBJECT, HATCH_EGG, owner_of(egg)));

    clear_genocided_kinds();
    EXPECT_TRUE(detached_dead(doomed));
    EXPECT_EQ(spared->hit_points, 10);
    EXPECT_EQ(timer_fire_time(HATCH_EGG, owner_of(carried)), 0);
    EXPECT_EQ(timer_fire_time(HATCH_EGG, owner_of(packed)), 0);
    // An egg of a kind that is not genocided keeps its timer, so the sweep does not simply stop
    // them all.
    EXPECT_NE(timer_fire_time(HATCH_EGG, owner_of(other)), 0);
    EXPECT_EQ(spared->minvent, carried) << "the egg stays";
}

} // namespace
