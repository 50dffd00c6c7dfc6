// Object creation: ids, the fatal kinds, the class tables, the starting state
// of a few classes, containers, gold piles, corpses and statues, and levels
// stocked with what they create.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_creation.h"
#include "core/frame/game_context.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "tests/support/level_fixture.h"

namespace {

constexpr int SPECIES_HUMAN = 256;

void print_to_stderr(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

class ObjectCreation : public level_fixture {
protected:
    void SetUp() override
    {
        level_fixture::SetUp();
        turn_counter = 1;
        monster_turn_counter = 1;
        game_context.next_id = 1;
        // Every square a room: placed objects land anywhere.
        fill(1, 0, MAP_COLUMNS - 1, MAP_ROWS - 1, ROOM);
    }
    void TearDown() override
    {
        for (obj* o : loose)
            free_whole(o);
        for (species_vitals_entry& v : species_vitals)
            v = {};
        level_building = false;
        level_fixture::TearDown();
    }

    // A free object the test keeps; freed with its contents afterwards.
    obj* keep(obj* o)
    {
        loose.push_back(o);
        return o;
    }
    static void free_whole(obj* o)
    {
        while (obj* inside = o->cobj) {
            obj_extract_self(inside);
            free_whole(inside);
        }
        dealloc_obj(o);
    }
    static int pile_size(int x, int y)
    {
        int n = 0;
        for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
            ++n;
        return n;
    }

    std::vector<obj*> loose;
};
using ObjectCreationDeathTest = ObjectCreation;

TEST_F(ObjectCreation, IdsSkipZeroWhenTheCounterWraps)
{
    game_context.next_id = 0xFFFFFFFFu;
    EXPECT_EQ(keep(mksobj(KIND_ARROW, false, false))->o_id, 0xFFFFFFFFu);
    EXPECT_EQ(game_context.next_id, 0u);
    EXPECT_EQ(keep(mksobj(KIND_ARROW, false, false))->o_id, 1u);
    EXPECT_EQ(game_context.next_id, 2u);
    EXPECT_EQ(keep(mksobj(KIND_ARROW, false, false))->o_id, 2u);
}

TEST_F(ObjectCreationDeathTest, AKindOfNoRealClassIsFatalOnlyWithInit)
{
    obj* plain = keep(mksobj(0, false, false));
    EXPECT_EQ(plain->oclass, CLASS_STRANGE);
    EXPECT_EQ(plain->species, -1);
    EXPECT_EXIT(
        {
            live_port.raw_print = print_to_stderr;
            mksobj(0, true, false);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "mksobj tried to make type 0, class 1\\.");
}

// Drawn random objects are of the asked class; a level's class table decides
// the class when none is asked.
TEST_F(ObjectCreation, RandomObjectsFollowTheClassAndTheLevelsTable)
{
    for (int c = CLASS_WEAPON; c <= CLASS_VENOM; ++c) {
        if (c == CLASS_ROCK || c == CLASS_BALL || c == CLASS_CHAIN || c == CLASS_VENOM)
            continue;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(keep(make_random_obj(c, false))->oclass, c) << "class " << c;
    }

    int hellish = -1;
    for (int d = 0; d < dungeon_count; ++d)
        if (dungeons[d].flags & dflag_hellish)
            hellish = d;
    ASSERT_GE(hellish, 0);
    hero.cur_level = {static_cast<std::int8_t>(hellish), 1};
    std::set<int> drawn;
    for (int i = 0; i < 600; ++i)
        drawn.insert(keep(make_random_obj(0, false))->oclass);
    // The hellish table has neither books nor coins.
    EXPECT_EQ(drawn.count(CLASS_SPELLBOOK), 0u);
    EXPECT_EQ(drawn.count(CLASS_COIN), 0u);
    EXPECT_EQ(drawn.count(CLASS_WEAPON), 1u);
}

// What a few kinds start as, over many draws.
TEST_F(ObjectCreation, KindsStartInTheirClassesRanges)
{
    struct kind_case {
        int kind;
        const char* what;
        std::function<bool(const obj*)> holds;
    };
    const std::vector<kind_case> cases = {
        {KIND_ARROW, "6..11 arrows", [](const obj* o) { return o->quan >= 6 && o->quan <= 11; }},
        {KIND_ROCK, "6..11 rocks", [](const obj* o) { return o->quan >= 6 && o->quan <= 11; }},
        {KIND_LOADSTONE, "a cursed loadstone", [](const obj* o) { return obj_has(o, os_cursed); }},
        {KIND_WAND_WISHING, "1..3 wishes", [](const obj* o) { return o->enchant >= 1 && o->enchant <= 3; }},
        {KIND_TALLOW_CANDLE, "1..7 candles burning 20 x cost",
         [](const obj* o) {
             return o->quan >= 1 && o->quan <= 7 && o->age == 20 * object_kinds[o->otyp].cost
                    && !obj_has(o, os_lit);
         }},
        {KIND_FIRST_GLOB, "one glob of its ooze",
         [](const obj* o) { return o->quan == 1 && obj_has(o, os_glob) && o->species == 203; }},
        {KIND_POT_OIL, "oil of age 400", [](const obj* o) { return o->age == 400 && o->species == 0; }},
        {KIND_STATUE, "a statue of an ordinary species",
         [](const obj* o) { return o->species >= 0 && o->species < 326; }},
    };
    for (const kind_case& c : cases)
        for (int i = 0; i < 40; ++i) {
            const obj* o = keep(mksobj(c.kind, true, false));
            EXPECT_TRUE(c.holds(o)) << c.what << ", draw " << i;
        }
}

// Food comes in pairs one time in six, eggs, tins and fruit included; a
// corpse or a glob is always one.
TEST_F(ObjectCreation, FoodSometimesComesInPairs)
{
    const struct {
        int kind;
        bool pairs;
    } cases[] = {{KIND_EGG, true}, {KIND_TIN, true}, {KIND_SLIME_MOLD, true},
                 {KIND_CORPSE, false}, {KIND_FIRST_GLOB, false}};
    for (const auto& c : cases) {
        bool paired = false;
        for (int i = 0; i < 200; ++i) {
            const obj* o = keep(mksobj(c.kind, true, false));
            EXPECT_LE(o->quan, 2) << c.kind;
            paired = paired || o->quan == 2;
        }
        EXPECT_EQ(paired, c.pairs) << c.kind;
    }
}

TEST_F(ObjectCreation, ABagOfHoldingNeverStartsHoldingWhatWouldBlowItUp)
{
    level_building = true;
    int wands = 0;
    for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
        seed_rng_stream_with(seed, rn2);
        const obj* bag = keep(mksobj(KIND_BAG_OF_HOLDING, true, false));
        for (const obj* in = bag->cobj; in; in = in->nobj) {
            EXPECT_NE(in->otyp, KIND_BAG_OF_HOLDING) << "seed " << seed;
            EXPECT_NE(in->otyp, KIND_BAG_OF_TRICKS) << "seed " << seed;
            EXPECT_NE(in->otyp, KIND_WAND_CANCELLATION) << "seed " << seed;
            EXPECT_EQ(in->where, OBJ_CONTAINED);
            wands += in->oclass == CLASS_WAND;
        }
    }
    // Enough wands went in that a cancellation wand would have been drawn.
    EXPECT_GT(wands, 60);
}

TEST_F(ObjectCreation, ContainerContentsFollowTheTurnAndTheBox)
{
    // At the start of a game, outside level building, a sack comes empty.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(keep(mksobj(KIND_SACK, true, false))->cobj, nullptr);
    // Rocks in a box become gems, and no box holds more than it may.
    level_building = true;
    for (int i = 0; i < 300; ++i) {
        const obj* box = keep(mksobj(KIND_CHEST, true, false));
        int n = 0;
        for (const obj* in = box->cobj; in; in = in->nobj, ++n)
            EXPECT_NE(in->otyp, KIND_ROCK);
        EXPECT_LE(n, obj_has(box, os_locked) ? 7 : 5);
    }
}

TEST_F(ObjectCreation, GoldJoinsTheCoinsAlreadyOnTheSquare)
{
    make_kind_at(KIND_ARROW, 10, 5, false, false);
    obj* first = make_gold_at(10, 10, 5);
    obj* again = make_gold_at(25, 10, 5);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->quan, 35);
    EXPECT_EQ(pile_size(10, 5), 2);
    EXPECT_EQ(gold_at_square(10, 5), first);

    // An amount below 1 is drawn, and is at least 2.
    obj* drawn = make_gold_at(0, 20, 5);
    EXPECT_GE(drawn->quan, 2);
    EXPECT_EQ(drawn->where, OBJ_FLOOR);
}

TEST_F(ObjectCreation, CorpsesAndStatuesTakeTheirSpeciesAndSquare)
{
    obj* corpse = make_corpse_at(SPECIES_HUMAN, 12, 7, true);
    EXPECT_EQ(corpse->otyp, KIND_CORPSE);
    EXPECT_EQ(corpse->species, SPECIES_HUMAN);
    EXPECT_EQ(level.object_grid[12][7], corpse);

    // Made at 0, 0 it lands on some square of the level.
    obj* statue = make_statue_at(-1, 0, 0, false);
    EXPECT_EQ(statue->where, OBJ_FLOOR);
    EXPECT_TRUE(obj_in_pile_at(statue, statue->x, statue->y));
    EXPECT_GE(statue->species, 0);
}

TEST_F(ObjectCreation, ACorpseWhereNoRandomSpeciesLeavesOneIsHuman)
{
    for (int s = 0; s < species_count; ++s)
        if (s != SPECIES_HUMAN)
            species_vitals[s].vital_flags |= vital_no_corpse;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(keep(mksobj(KIND_CORPSE, true, false))->species, SPECIES_HUMAN);
}

TEST_F(ObjectCreation, ADummyRecordIsShapedForNaming)
{
    game_context.current_fruit = 3;
    obj dummy;
    init_dummy_obj(&dummy, KIND_SLIME_MOLD, 0);
    EXPECT_EQ(dummy.quan, 1);
    EXPECT_EQ(dummy.enchant, 3);
    EXPECT_EQ(dummy.o_id, 0u);
    EXPECT_EQ(dummy.oclass, CLASS_FOOD);
    init_dummy_obj(&dummy, KIND_AMULET_ESP, 4);
    EXPECT_EQ(dummy.quan, 4);
    EXPECT_FALSE(obj_has(&dummy, os_stats_known));
    EXPECT_EQ(dummy.species, -1);
}

// A level built now holds objects, each on the floor chain and in the pile
// of its own square.
TEST_F(ObjectCreation, LevelsAreStockedWithObjectsInTheirPiles)
{
    int stocked = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        build(0, 2, seed);
        int count = 0;
        for (const obj* o = level.fobj; o; o = o->nobj, ++count) {
            EXPECT_EQ(o->where, OBJ_FLOOR);
            EXPECT_TRUE(obj_in_pile_at(o, o->x, o->y)) << "seed " << seed;
        }
        stocked += count > 0;
    }
    EXPECT_GE(stocked, 8);
}

TEST_F(ObjectCreation, PickKindInRangeStaysInsideIt)
{
    EXPECT_EQ(pick_kind_in_range(KIND_ROCK, KIND_ROCK), KIND_ROCK);
    for (int i = 0; i < 200; ++i) {
        const int k = pick_kind_in_range(411, KIND_LOADSTONE);
        EXPECT_GE(k, 411);
        EXPECT_LE(k, KIND_LOADSTONE);
    }
}

} // namespace
