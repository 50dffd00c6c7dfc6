// Weight, splitting and globs: the weights of coins, a bag of holding by its
// curse state and a heavy corpse stack; a split stack keeps its place in the
// pile; melding globs keeps the weight and the weighted age of both.
#include <gtest/gtest.h>

#include "core/frame/game_context.h"
#include "core/frame/turn_loop.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/stack_split.h"
#include "tests/support/object_fixture.h"

namespace {

// The tests build objects through the fixture, call object_weight, splitobj and the glob functions
// directly, and check the numbers and chain links that result. Splits and melds are checked on
// floor piles, because both must leave the place's chains right as well as the counts. Shared
// tables and counters are set before the call that reads them.
constexpr int PM_HEAVY = 0;     // any species: its corpse weight is scaled

class ObjectWeight : public object_fixture {
protected:
    // A glob keeps its weight in owt itself, so the helper writes it there; after a meld
    // object_weight returns the same 80 that owt holds.
    static obj* glob_of(int weight, int age)
    {
        obj* g = make(KIND_FIRST_GLOB);
        obj_set(g, os_glob, true);
        g->owt = static_cast<std::uint32_t>(weight);
        g->age = age;
        return g;
    }
};

TEST_F(ObjectWeight, CoinsWeighOneForEachHundredRounded)
{
    // Half a hundred rounds up: 149 coins give 1 and 150 give 2, while 49 weigh nothing and 50
    // already weigh 1.
    const struct {
        long quan;
        int weight;
    } cases[] = {{149, 1}, {150, 2}, {49, 0}, {50, 1}};
    for (const auto& c : cases) {
        obj* gold = make(KIND_GOLD_PIECE, c.quan);
        EXPECT_EQ(object_weight(gold), c.weight) << c.quan;
        discard(gold);
    }
}

TEST_F(ObjectWeight, BagOfHoldingLightensByItsCurseState)
{
    // The totals below rest on this base of 15 and on ten arrows weighing 10: plain 15 + 5,
    // blessed 15 + 3 (a quarter, rounded up), cursed 15 + 20.
    ASSERT_EQ(object_kinds[KIND_BAG_OF_HOLDING].weight, 15);
    const struct {
        std::uint32_t state;
        int weight;
    } cases[] = {{0, 20}, {os_blessed, 18}, {os_cursed, 35}};
    for (const auto& c : cases) {
        obj* bag = make(KIND_BAG_OF_HOLDING);
        bag->state = c.state;
        add_to_container(bag, make(KIND_ARROW, 10));
        EXPECT_EQ(object_weight(bag), c.weight) << c.state;
        discard(bag);
    }
}

TEST_F(ObjectWeight, CorpseStackWeightIsCapped)
{
    obj* corpses = make(KIND_CORPSE, 1000);
    corpses->species = PM_HEAVY;
    // 1000 corpses at 100 each would be 100000, so the cap of 32767 applies; three give a plain
    // 300. species_table is shared, hence the species_table_init afterwards.
    species_table[PM_HEAVY].sp_corpse_wt = 100;
    EXPECT_EQ(object_weight(corpses), 32767);
    corpses->quan = 3;
    EXPECT_EQ(object_weight(corpses), 300);
    species_table_init();
    discard(corpses);
}

TEST_F(ObjectWeight, SplittingAFloorStackPutsTheNewPartRightBelow)
{
    obj* below = make(KIND_CORPSE);
    place_object(below, 10, 5);
    obj* arrows = make(KIND_ARROW, 10);
    place_object(arrows, 10, 5);
    obj* part = splitobj(arrows, 3);
    EXPECT_EQ(pile(10, 5), (std::vector<const obj*>{arrows, part, below}));
    EXPECT_EQ(arrows->quan, 7);
    EXPECT_EQ(part->quan, 3);
    EXPECT_EQ(arrows->owt, 7u);
    EXPECT_EQ(part->owt, 3u);
    EXPECT_EQ(arrows->nobj, part);
    EXPECT_NE(part->o_id, arrows->o_id);
    EXPECT_EQ(game_context.last_split.parent_id, arrows->o_id);
    EXPECT_EQ(game_context.last_split.child_id, part->o_id);
}

TEST_F(ObjectWeight, SplitIdKeepsTheIdPriceRuleEven)
{
    // An unidentified kind: ids that are multiples of 4 cost more, so the
    // new half must get an id of the same kind as its source's.
    obj* arrows = make(KIND_ARROW, 10);
    kind_set(object_kinds[KIND_ARROW], kb_identified, false);
    arrows->o_id = 8;
    place_object(arrows, 10, 5);
    // The source id 8 is a multiple of 4, so 9, 10 and 11 are passed over, the part gets 12 and
    // the counter moves on to 13.
    game_context.next_id = 9;
    obj* part = splitobj(arrows, 4);
    EXPECT_EQ(part->o_id, 12u);
    EXPECT_EQ(game_context.next_id, 13u);
}

TEST_F(ObjectWeight, SplittingEverythingIsFatal)
{
    // EXPECT_DEATH matches its pattern against the child process's stderr, so the message has to
    // be echoed there. The parent's arrows are untouched and still need discarding.
    recording_port.echo_raw_to_stderr = true;
    obj* arrows = make(KIND_ARROW, 10);
    EXPECT_DEATH(splitobj(arrows, 10), "splitobj");
    EXPECT_DEATH(splitobj(arrows, 0), "splitobj");
    discard(arrows);
}

TEST_F(ObjectWeight, MeldedGlobsKeepWeightAndWeightedAge)
{
    // The age is weighted by weight: (20 × 100 + 60 × 200) / 80 = 175.
    monster_turn_counter = 300;
    obj* light = glob_of(20, 100);
    obj* heavy = glob_of(60, 200);
    place_object(light, 10, 5);
    place_object(heavy, 11, 5);
    obj* survivor = obj_meld(&light, &heavy);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(light, nullptr) << "the lighter glob is absorbed";
    EXPECT_EQ(survivor, heavy);
    EXPECT_EQ(survivor->owt, 80u);
    EXPECT_EQ(survivor->age, 175);
    EXPECT_EQ(object_weight(survivor), 80);
    EXPECT_TRUE(pile(10, 5).empty());
}

TEST_F(ObjectWeight, AGlobPutDownJoinsTheOneOnTheFloor)
{
    obj* dropped = glob_of(60, 100);
    obj* lying = glob_of(20, 100);
    place_object(lying, 10, 5);
    // Here the lighter glob survives, because it already lies on the floor and the heavier one has
    // no place yet.
    EXPECT_EQ(obj_meld(&dropped, &lying), lying);
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(lying->owt, 80u);
}

TEST_F(ObjectWeight, AbsorbingNeedsTwoObjects)
{
    obj* g = glob_of(20, 100);
    obj* none = nullptr;
    EXPECT_EQ(obj_absorb(&g, &none), nullptr);
    // Absorbing an object into itself is refused too; otherwise the weight of 20 would be counted
    // twice.
    EXPECT_EQ(obj_absorb(&g, &g), nullptr);
    EXPECT_EQ(g->owt, 20u);
    discard(g);
}

} // namespace
