// Picking up: what automatic pick-up takes by class, exception and thrown
// mark; partial lifts of coins and counts; the loadstone that comes whole;
// objects that cannot be lifted; the encumbrance report; and the pick-up
// command on squares with nothing to take.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/frame/turn_loop.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/objects/pickup.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "core/options/pattern_rules.h"
#include "tests/support/object_fixture.h"

namespace {

// Runs pickup_object, pick_up_here and pickup_command against a hero of fixed carrying capacity,
// then compares what is carried with what still lies on the square. Questions are answered from
// recording_port.keys, and messages are read back from the recorded calls. The pack, the last
// reported load and the exception rules are shared state, so SetUp and TearDown bring them back to
// a known start, and tables whose rows lift objects call both between rows.
constexpr int kHuman = 256;
constexpr int kArrow = 1;
constexpr int kDagger = 17;
constexpr int kScroll = 300;        // "怪物を混乱させる巻物"
constexpr int kLoadstone = 443;
constexpr int kGold = KIND_GOLD_PIECE;

class Pickup : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        species_table_init();
        hero.base_form = hero.cur_form = kHuman;
        hero_monst.data = &species_table[kHuman];
        // Strength 25 and constitution 25: a capacity of exactly 1000.
        hero.attr_base[attr_str] = 125;
        hero.attr_base[attr_con] = 25;
        invent = nullptr;
        multi_count = 0;
        last_letter_index = 51;
        // The report remembers the last level it gave, so this must follow the emptying of the
        // pack and the setting of the attributes; the clearing of calls then drops anything it
        // said.
        report_load_change();       // the last reported level back to unencumbered
        recording_port.calls.clear();
    }
    void TearDown() override
    {
        // Each object leaves its worn slot before it is unlinked and freed, or a slot such as
        // wielded_weapon would keep pointing at freed memory. The load report comes after the
        // loop, when the pack weighs nothing.
        while (invent) {
            obj* o = invent;
            release_worn_slot(o);
            extract_nobj(o, &invent);
            dealloc_obj(o);
        }
        report_load_change();
        free_pickup_rules();
        object_fixture::TearDown();
    }

    // An object of the kind on the hero's square.
    static obj* on_floor(int kind, long quan = 1)
    {
        // New objects go on top of the pile, so the one placed last is met first; tests that
        // depend on pile order rely on this.
        obj* o = make(kind, quan);
        obj_set(o, os_appearance_seen, true);
        place_object(o, hero.x, hero.y);
        return o;
    }
    // Something carried that weighs weight.
    static obj* carry_weight(std::uint32_t weight)
    {
        obj* o = make(kDagger);
        // Overwriting owt lets one dagger stand for a load of any size, since the carried total is
        // added up from owt. The pointer returned is the one addinv gives back, because adding may
        // merge stacks.
        o->owt = weight;
        return addinv(o);
    }
    static long carried(int kind)
    {
        long n = 0;
        for (const obj* o = invent; o; o = o->nobj)
            if (o->otyp == kind)
                n += o->quan;
        return n;
    }
    static long lying_here(int kind)
    {
        long n = 0;
        for (const obj* o : pile(hero.x, hero.y))
            if (o->otyp == kind)
                n += o->quan;
        return n;
    }
    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }
    // Looks for a part of the text only, so a test can check fixed words without fixing the object
    // name between them.
    static bool shown(const std::string& text)
    {
        return shown_text().find(text) != std::string::npos;
    }
};

// ---------------------------------------------------------------------------
// Automatic pick-up.

struct autopick_case {
    const char* what;
    const char* rule;               // an autopickup exception, or null
    bool scroll_thrown;
    long gold_taken;
    long scrolls_taken;
};

TEST_F(Pickup, AutomaticPickUpFollowsClassesThenExceptionsThenThrownObjects)
{
    const autopick_case cases[] = {
        {"the class alone", nullptr, false, 100, 0},
        {"an exception leaving the gold", "\">金貨\"", false, 0, 0},
        {"an exception taking the scroll", "\"<巻物\"", false, 100, 1},
        {"a thrown scroll comes back", nullptr, true, 100, 1},
        {"a thrown object is taken although an exception leaves it", "\">巻物\"", true, 100, 1},
    };
    for (const autopick_case& c : cases) {
        SCOPED_TRACE(c.what);
        free_pickup_rules();
        if (c.rule) {
            // A rule that failed to parse would let the "leaving" rows fail for the wrong reason,
            // so the case stops here unless exactly one rule was added.
            ASSERT_EQ(add_pickup_rule(c.rule), 1);
        }
        // Only coins are listed, so a scroll can come along only through an exception or its
        // thrown mark. The zero byte ends the list.
        game_flags.pickup_types[0] = CLASS_COIN;
        game_flags.pickup_types[1] = '\0';
        on_floor(kGold, 100);
        obj* scroll = on_floor(kScroll);
        obj_set(scroll, os_thrown_by_hero, c.scroll_thrown);

        // The positive argument asks for automatic pick-up; the count test below passes a negative
        // number to ask for that many.
        pick_up_here(1);

        EXPECT_EQ(carried(kGold), c.gold_taken);
        EXPECT_EQ(carried(kScroll), c.scrolls_taken);
        EXPECT_EQ(lying_here(kGold) + carried(kGold), 100);
        // Fresh pack, floor and rules for the next row. The order matters: the closing SetUp pairs
        // with the TearDown that the test framework runs after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(Pickup, NothingIsTakenWhileAutopickupIsOffOrTheMoveSaysSo)
{
    on_floor(kDagger);
    game_flags.autopickup = false;
    EXPECT_EQ(pick_up_here(1), 0);
    // Automatic pick-up is switched on again first, so the second refusal can come only from
    // no_pickup.
    game_flags.autopickup = true;
    game_context.no_pickup = true;
    EXPECT_EQ(pick_up_here(1), 0);
    EXPECT_EQ(carried(kDagger), 0);
    EXPECT_EQ(lying_here(kDagger), 1);
}

// ---------------------------------------------------------------------------
// What can be lifted.

TEST_F(Pickup, CoinsBeyondTheSpareRoomAreLeftWithTheSomeMessage)
{
    // 2998 carried of the 3000 that can be: two units of spare room.
    carry_weight(2998);
    ASSERT_EQ(weight_over_max_load(), -2);
    obj* gold = on_floor(kGold, 1000);

    // In these tests pickup_object returns 1 when the object is dealt with, even if only a part
    // was lifted or it turned to dust, 0 when it is passed over, and -1 when it cannot be carried.
    EXPECT_EQ(pickup_object(gold, 1000, false), 1);

    // 149 coins weigh 1; 249 would weigh 2 and still fit, but the rule
    // leaves a coin's rounding in hand.
    EXPECT_EQ(carried(kGold), 149);
    // The split loses no coin: 1000 less 149 leaves 851.
    EXPECT_EQ(lying_here(kGold), 851);
    EXPECT_TRUE(shown("のうちのいくつかしか持ちあげられない．")) << shown_text();
}

TEST_F(Pickup, AHeavyObjectStaysWhereItWasWithTheTooHeavyMessage)
{
    obj* boulder = on_floor(KIND_BOULDER);
    EXPECT_EQ(pickup_object(boulder, 1, false), -1);
    EXPECT_EQ(lying_here(KIND_BOULDER), 1);
    EXPECT_EQ(invent, nullptr);
    // The message is checked in two pieces because the object's name stands between them.
    EXPECT_TRUE(shown("ここには")) << shown_text();
    EXPECT_TRUE(shown("がある，しかし重すぎて持ちあげられない．")) << shown_text();
}

TEST_F(Pickup, PartOfALoadstoneStackTakesTheWholeStack)
{
    obj* stones = on_floor(kLoadstone, 5);
    // Five loadstones weigh far more than is spare: they come anyway.
    EXPECT_EQ(pickup_object(stones, 2, false), 1);
    EXPECT_EQ(carried(kLoadstone), 5);
    EXPECT_EQ(lying_here(kLoadstone), 0);
}

TEST_F(Pickup, ADaggerJoiningTheWieldedStackIsToldWithoutTheWieldedWords)
{
    obj* held = make(kDagger);
    // The held dagger gets the same seen mark that on_floor gives, so the two do not differ in it
    // when they are to stack.
    obj_set(held, os_appearance_seen, true);
    held = addinv(held);
    set_wield_slot(held);
    obj* dagger = on_floor(kDagger);

    EXPECT_EQ(pickup_object(dagger, 1, false), 1);

    // The lifted dagger joins the held stack, and not the other way round, so the wield slot still
    // points at the one live object.
    ASSERT_EQ(invent, wielded_weapon);
    EXPECT_EQ(invent->quan, 2);
    const std::string line = shown_text();
    EXPECT_NE(line.find("短剣"), std::string::npos) << line;
    EXPECT_EQ(line.find("している)"), std::string::npos) << line;
    // The flag that holds back the wielded words lasts for the one message only; once it is down,
    // the full name shows them again.
    EXPECT_FALSE(merged_into_wielded);
    EXPECT_NE(std::string(obj_full_name(invent)).find("(装備している)"), std::string::npos);
}

TEST_F(Pickup, ACountAboveTheStackIsRefusedAsAnInternalError)
{
    obj* arrows = on_floor(kArrow, 3);
    EXPECT_EQ(pickup_object(arrows, 4, false), 0);
    // The refusal leaves the stack unsplit.
    EXPECT_EQ(lying_here(kArrow), 3);
    EXPECT_TRUE(shown("pickup_object: count 4 > quan 3?")) << shown_text();
}

struct count_case {
    long lying;
    int count;
    long taken;
};

TEST_F(Pickup, TheCommandWithACountTakesThatManyOfTheOneStackAndNoMoreThanItHolds)
{
    // The command takes the smaller of count and stack: 5 asked of 3 gives 3. It must cut the
    // count down itself, since pickup_object refuses a count above the stack.
    const count_case cases[] = {{10, 3, 3}, {3, 5, 3}, {1, 1, 1}};
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.count);
        game_flags.menustyle = 0;
        on_floor(kArrow, c.lying);
        EXPECT_EQ(pick_up_here(-c.count), 1);
        EXPECT_EQ(carried(kArrow), c.taken);
        EXPECT_EQ(lying_here(kArrow), c.lying - c.taken);
        TearDown();
        SetUp();
    }
}

TEST_F(Pickup, AFullPackRefusesANewKindNamingGoldOnlyWhenGoldLiesFurtherAlong)
{
    for (int i = 0; i < 52; ++i) {
        obj* o = make(kDagger);
        // With i from 0 to 51 the enchantments run from -26 to 25, all different and all within an
        // int8_t.
        o->enchant = static_cast<std::int8_t>(i - 26);   // no two stack together
        obj_set(o, os_keep_apart, true);
        addinv(o);
    }
    ASSERT_EQ(count_inventory(false), 52);
    // The pile is top first: the arrow lies above the gold.
    on_floor(kGold, 10);
    obj* arrow = on_floor(kArrow);
    EXPECT_EQ(pickup_object(arrow, 1, false), -1);
    EXPECT_TRUE(shown("ナップザックは(金貨以外)これ以上アイテムを詰め込めない．")) << shown_text();

    recording_port.calls.clear();
    // Taking the arrow up and placing it again leaves it on top, so the gold is still its
    // nexthere.
    obj_extract_self(arrow);
    place_object(arrow, hero.x, hero.y);
    obj* gold = level.object_grid[hero.x][hero.y]->nexthere;
    ASSERT_EQ(gold->otyp, kGold);
    obj_extract_self(gold);
    // Now the gold precedes the arrow. The wording looks only at what follows the refused object
    // in the pile, so the words about gold disappear.
    place_object(gold, hero.x, hero.y);          // now the gold is on top
    EXPECT_EQ(pickup_object(arrow, 1, false), -1);
    EXPECT_TRUE(shown("ナップザックはこれ以上アイテムを詰め込めない．")) << shown_text();
    // Gold needs no letter.
    EXPECT_EQ(pickup_object(gold, 10, false), 1);
    EXPECT_EQ(carried(kGold), 10);
}

TEST_F(Pickup, ALiftThatAddsToTheBurdenAsksAndNoLeavesTheObject)
{
    // 1400 carried: burdened; a 600-weight load reaches stressed and asks
    // once the player allows no burden at all.
    game_flags.pickup_burden = UNENCUMBERED;
    // This load equals the capacity of 1000, so nothing is over yet; the dagger of 600 would bring
    // the total to 1600 and raise the level.
    carry_weight(1000);
    obj* heavy = on_floor(kDagger);
    heavy->owt = 600;
    recording_port.keys.push_back('n');
    EXPECT_EQ(pickup_object(heavy, 1, false), 0);
    EXPECT_EQ(lying_here(kDagger), 1);
    // The empty key queue proves that the question was asked and took its answer.
    EXPECT_TRUE(recording_port.keys.empty());

    recording_port.keys.push_back('y');
    EXPECT_EQ(pickup_object(heavy, 1, false), 1);
    EXPECT_EQ(lying_here(kDagger), 0);
}

TEST_F(Pickup, AnObjectPulledFromAfarIsSkippedSilentlyWhenItWouldBurden)
{
    game_flags.pickup_burden = UNENCUMBERED;
    obj* heavy = on_floor(kDagger);
    heavy->owt = 1500;
    // With the last argument true no question is put, so no key is queued; 1500 is over the
    // capacity of 1000 and the object is passed over with 0.
    EXPECT_EQ(pickup_object(heavy, 1, true), 0);
    EXPECT_EQ(lying_here(kDagger), 1);
}

struct scare_case {
    const char* what;
    // Goes into the scroll's enchant, which records an earlier pick-up: 0 for none, 1 for one.
    std::int8_t picked_before;
    std::uint32_t state;
    bool dust;
    // Compared only when the scroll survives; in the dust rows there is no object left to look at.
    std::int8_t picked_after;
};

TEST_F(Pickup, TheScareMonsterScrollTurnsToDustTheSecondTimeOrWhenCursed)
{
    // In the last row the blessing is spent in place of the scroll: enchant stays 1 and the scroll
    // is no longer blessed, which is the state that the second row starts from.
    const scare_case cases[] = {
        {"the first time", 0, 0, false, 1},
        {"the second time", 1, 0, true, 0},
        {"cursed", 0, os_cursed, true, 0},
        {"blessed, the second time: only the blessing goes", 1, os_blessed, false, 1},
    };
    for (const scare_case& c : cases) {
        SCOPED_TRACE(c.what);
        obj* scroll = on_floor(KIND_SCARE_MONSTER);
        scroll->enchant = c.picked_before;
        // The bits are added, not assigned, so the seen mark from on_floor stays.
        scroll->state |= c.state;
        EXPECT_EQ(pickup_object(scroll, 1, false), 1);
        EXPECT_EQ(shown("巻物はあなたが拾い上げると塵となってしまった．"), c.dust) << shown_text();
        EXPECT_EQ(lying_here(KIND_SCARE_MONSTER), 0);
        EXPECT_EQ(carried(KIND_SCARE_MONSTER), c.dust ? 0 : 1);
        if (!c.dust) {
            EXPECT_EQ(invent->enchant, c.picked_after);
            EXPECT_FALSE(obj_has(invent, os_blessed));
        }
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------------------
// The encumbrance report.

TEST_F(Pickup, RisingAndFallingLoadsAreReportedOnceByTheNewLevel)
{
    // The excess over the capacity of 1000 decides the level: 1200 over is strained, 1600
    // overtaxed and 2200 overloaded.
    obj* load = carry_weight(2600);     // over the capacity by 1600: overtaxed
    EXPECT_EQ(report_load_change(), OVERTAXED);
    // An unchanged level is returned again but not announced again, so one message remains.
    EXPECT_EQ(report_load_change(), OVERTAXED);
    std::vector<std::string> said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("この重さでは少しも動けない！"), std::string::npos);

    load->owt = 3200;                   // overloaded: the same words again
    EXPECT_EQ(report_load_change(), OVERLOADED);
    recording_port.calls.clear();
    load->owt = 2600;                   // falling to overtaxed says nothing
    EXPECT_EQ(report_load_change(), OVERTAXED);
    EXPECT_TRUE(messages().empty());
    load->owt = 2200;                   // but the level was recorded
    EXPECT_EQ(report_load_change(), STRAINED);
    said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("荷物の重みがずっしりとくる．まだ動くのが非常にきつい．"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The pick-up command on squares with nothing to take.

struct empty_square_case {
    int terrain;
    // Its meaning depends on the terrain: for a door it is the door's state, for a throne 0 and 1
    // give different wordings.
    std::uint8_t feature;
    const char* text;
};

TEST_F(Pickup, TheCommandOnASquareWithNothingSaysWhyAndTakesNoTime)
{
    // A broken door has nothing left to unhinge, so it gets the same answer as bare floor.
    const empty_square_case cases[] = {
        {ROOM, 0, "ここには拾えるものはない．"},
        {STAIRS, 0, "階段は床にしっかりと固定されている．"},
        {THRONE, 0, "これはすごく重い！"},
        {THRONE, 1, "これはかなり重い！"},
        {DOOR, door_open, "ヒンジを外せない．"},
        {DOOR, door_broken, "ここには拾えるものはない．"},
        {ALTAR, 0, "祭壇を動かすのはとても悪い考えだ．"},
    };
    for (const empty_square_case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two rows expect the same text, so an earlier row's message must not be there to satisfy
        // a later one.
        recording_port.calls.clear();
        cell(hero.x, hero.y).typ = static_cast<std::int8_t>(c.terrain);
        cell(hero.x, hero.y).feature = c.feature;
        EXPECT_EQ(pickup_command(), 0);
        EXPECT_TRUE(shown(c.text)) << shown_text();
    }
}

TEST_F(Pickup, TheCommandReachesNothingWhileLevitating)
{
    cell(hero.x, hero.y).typ = ROOM;
    // An object lies here, so the refusal comes from levitation and not from an empty square.
    on_floor(kDagger);
    hero.props[prop_levitation].intrinsic = 10;
    EXPECT_EQ(pickup_command(), 0);
    EXPECT_TRUE(shown("床にたどりつくことができない．")) << shown_text();
    EXPECT_EQ(carried(kDagger), 0);
}

TEST_F(Pickup, TheCommandWithAnObjectHereTakesItAndTime)
{
    cell(hero.x, hero.y).typ = ROOM;
    game_flags.menustyle = 0;
    on_floor(kDagger);
    recording_port.keys.push_back('y');
    // 1 tells the caller that the action used time, where the refusals above return 0.
    EXPECT_EQ(pickup_command(), 1);
    EXPECT_EQ(carried(kDagger), 1);
}

}  // namespace
