// Carrying capacity and encumbrance: the capacity from strength,
// constitution, form, levitation and legs; the levels a load gives; coins,
// boulders and the gold entry in the counts; the refusal of an overtaxed
// hero; the exertion of fighting under a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/hero/capacity.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

// Checks how much the hero can carry, which load level a pack gives and what a heavy load costs
// him. These rules read global state, so the fixture rebuilds the hero, flags, inventory and
// species table for each test, and the tests then write into them directly. Packs are built by
// carry, which chains objects held by the fixture into the global inventory. The load functions
// also leave the capacity they used in remembered_capacity, and several tests rely on that value.
constexpr int kHuman = 256;         // species rows the fixture takes as forms
constexpr int kSmallForm = 12;
// The legs are separate bits of one extrinsic word, so both can be wounded at once.
constexpr std::uint32_t kLeftLeg = 0x20000;
constexpr std::uint32_t kRightLeg = 0x40000;

class Capacity : public ::testing::Test {
protected:
    // May be called again in the middle of a test; the capacity table does so to start each row
    // afresh.
    void SetUp() override
    {
        install_recording_port(true);
        previous_message[0] = '\0';
        species_table_init();
        hero = hero_record{};
        game_context = {};
        game_flags = {};
        named_levels = {};
        invent = nullptr;
        multi_count = 0;
        turn_counter = 1;
        after_action = nullptr;
        hero.base_form = hero.cur_form = kHuman;
        hero.nutrition = 900;
        set_attributes(10, 10);
    }
    void TearDown() override
    {
        // The pack must be empty before the load change is reported, or the remembered level would
        // not fall back. It also keeps the global pointer from outliving the fixture's objects.
        invent = nullptr;
        report_load_change();       // the next suite starts unencumbered
        hero = hero_record{};
        species_table_init();
        multi_count = 0;
        wake_up_text = nullptr;
        helpless_reason = nullptr;
    }

    // Takes strength on the long scale, where 68 stands for 18/50 and 125 is the top, so it must
    // stay within a signed byte.
    static void set_attributes(int strength, int constitution)
    {
        hero.attr_base[attr_str] = static_cast<std::int8_t>(strength);
        hero.attr_base[attr_con] = static_cast<std::int8_t>(constitution);
    }
    // Strength 25 and constitution 25: 1,300 before the cap, so exactly 1000.
    static void strongest() { set_attributes(125, 25); }

    // The inventory becomes these objects, in order.
    void carry(std::vector<obj> objects)
    {
        // The objects are moved into the fixture first because the chain points into this vector;
        // resizing it later would leave those pointers dangling. Linking from the back makes the
        // inventory start at the first object, in the given order.
        pack = std::move(objects);
        invent = nullptr;
        for (auto it = pack.rbegin(); it != pack.rend(); ++it) {
            it->nobj = invent;
            invent = &*it;
        }
    }
    static obj thing(std::uint32_t weight)
    {
        obj o{};
        o.oclass = CLASS_TOOL;
        o.otyp = 200;
        o.quan = 1;
        o.owt = weight;
        o.letter = 'a';
        return o;
    }
    static obj coins(long quantity)
    {
        obj o{};
        o.oclass = CLASS_COIN;
        o.otyp = KIND_GOLD_PIECE;
        o.quan = static_cast<std::int32_t>(quantity);
        o.owt = 999;                // never read: coins weigh by their count
        o.letter = '$';
        return o;
    }
    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }

    std::vector<obj> pack;
};

struct capacity_case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and work on the global
    // hero and species table alone.
    void (*arrange)();
    int capacity;
};

TEST_F(Capacity, CapacityFollowsStrengthConstitutionFormAndLegs)
{
    // The human rows fit 25 * (strength + constitution) + 50, with strength scaled: 18/50 counts
    // as 20, so 25 * (20 + 16) + 50 = 950, and 3 with 3 gives 200. A wounded leg takes off 100.
    // The last two rows start from 10 and 10, which gives 550; half a human's weight halves that
    // to 275 for a weak form but not for a strong one.
    const capacity_case cases[] = {
        {"18/50 and 16", [] { set_attributes(68, 16); }, 950},
        {"25 and 25 is cut to the most", [] { set_attributes(125, 25); }, 1000},
        {"3 and 3", [] { set_attributes(3, 3); }, 200},
        {"one wounded leg", [] { set_attributes(3, 3); hero.props[prop_wounded_legs].extrinsic = kLeftLeg; }, 100},
        {"two wounded legs leave nothing",
         [] { set_attributes(3, 3); hero.props[prop_wounded_legs].extrinsic = kLeftLeg | kRightLeg; }, 0},
        {"a wounded leg costs nothing in flight",
         [] {
             set_attributes(3, 3);
             hero.props[prop_wounded_legs].extrinsic = kLeftLeg | kRightLeg;
             // Flight makes up for both legs, so the full 200 remains instead of 0.
             hero.props[prop_flying].intrinsic = from_outside;
         },
         200},
        {"levitating", [] { set_attributes(3, 3); hero.props[prop_levitation].intrinsic = 10; }, 1000},
        {"levitating though stuck in the floor",
         [] {
             set_attributes(3, 3);
             hero.props[prop_levitation].intrinsic = 10;
             // A block on levitation does not count here: the load is still the full 1000.
             hero.props[prop_levitation].blocked = prop_special;
         },
         1000},
        {"a form with no body weight or size",
         [] {
             hero.cur_form = kSmallForm;
             species_table[kSmallForm].sp_corpse_wt = 0;
             species_table[kSmallForm].sp_size = 0;
         },
         0},
        {"the same form levitating",
         [] {
             hero.cur_form = kSmallForm;
             species_table[kSmallForm].sp_corpse_wt = 0;
             species_table[kSmallForm].sp_size = 0;
             hero.props[prop_levitation].intrinsic = 10;
         },
         1000},
        {"a weak form of half a human's weight",
         [] {
             hero.cur_form = kSmallForm;
             species_table[kSmallForm].sp_corpse_wt = 725;
             species_table[kSmallForm].sp_flags2 &= ~m2_strong;
         },
         275},
        {"a strong form of half a human's weight",
         [] {
             hero.cur_form = kSmallForm;
             species_table[kSmallForm].sp_corpse_wt = 725;
             species_table[kSmallForm].sp_flags2 |= m2_strong;
         },
         550},
    };
    for (const auto& c : cases) {
        // Run by hand because a row changes globals, and the next one expects a human with 10 and
        // 10.
        SetUp();
        c.arrange();
        EXPECT_EQ(carry_capacity(), c.capacity) << c.what;
    }
}

TEST_F(Capacity, LevitationWordsAreTheHerosAgainAfterwards)
{
    set_attributes(3, 3);
    // The values are extrinsic, blocked and intrinsic, in that order.
    hero.props[prop_levitation] = property{0, prop_special, 10};
    EXPECT_EQ(carry_capacity(), 1000);
    // The block is disregarded for the sum, but the hero must get it back unchanged.
    EXPECT_EQ(hero.props[prop_levitation].blocked, prop_special);

    // Boots of levitation still being put on carry nothing yet.
    hero.props[prop_levitation] = property{mask_boots, 0, 0};
    // This pending action marks the boots as not yet on, so the ordinary 200 applies. Clearing it
    // below gives the same boots their 1000.
    after_action = boots_put_on;
    EXPECT_EQ(carry_capacity(), 200);
    EXPECT_EQ(hero.props[prop_levitation].extrinsic, mask_boots);
    after_action = nullptr;
    EXPECT_EQ(carry_capacity(), 1000);
}

TEST_F(Capacity, LoadLevelsAtCapacityOneThousand)
{
    // One unit over the capacity already burdens, and after that a level is added for each further
    // half of it: 1500, 2000, 2500, 3000. Beyond the last level the load can grow without effect,
    // as 9000 shows.
    const struct {
        std::uint32_t weight;
        int level;
    } cases[] = {
        {1000, UNENCUMBERED}, {1001, BURDENED}, {1500, STRESSED}, {2000, STRAINED},
        {2500, OVERTAXED}, {3000, OVERLOADED}, {9000, OVERLOADED},
    };
    for (const auto& c : cases) {
        strongest();
        carry({thing(c.weight)});
        EXPECT_EQ(current_encumbrance(), c.level) << c.weight;
        EXPECT_EQ(remembered_capacity, 1000);
    }
    carry({thing(900)});
    // Asks about 900 + 101 = 1001 without changing the pack.
    EXPECT_EQ(encumbrance_if_added(101), BURDENED);
    // The most that can be borne is three times the capacity; a negative result is the room left.
    EXPECT_EQ(weight_over_max_load(), 900 - 3000);
}

TEST_F(Capacity, TinyCapacityMakesAnyExcessOverloaded)
{
    // 200 for strength and constitution 3, scaled by the form's weight to 1.
    set_attributes(3, 3);
    hero.cur_form = kSmallForm;
    species_table[kSmallForm].sp_corpse_wt = 8;
    species_table[kSmallForm].sp_flags2 &= ~m2_strong;
    carry({thing(1)});
    EXPECT_EQ(current_encumbrance(), UNENCUMBERED);
    EXPECT_EQ(remembered_capacity, 1);
    carry({thing(2)});
    // Twice the capacity is merely strained when that is 1000, but with a capacity of 1 the same
    // ratio goes straight to the top level.
    EXPECT_EQ(current_encumbrance(), OVERLOADED);
}

TEST_F(Capacity, CoinsWeighByTheHundredAndBouldersNothingToAThrower)
{
    strongest();
    carry({coins(149)});
    // The function gives load minus capacity, so adding the capacity back leaves the load itself.
    // Coins are rounded to the nearest hundred: 149 weigh 1 and 150 weigh 2.
    EXPECT_EQ(inv_weight_over_cap() + remembered_capacity, 1);
    carry({coins(150)});
    EXPECT_EQ(inv_weight_over_cap() + remembered_capacity, 2);

    obj boulder = thing(6000);
    boulder.otyp = KIND_BOULDER;
    carry({boulder, coins(150)});
    EXPECT_EQ(inv_weight_over_cap() + remembered_capacity, 6002);
    // The flag belongs to the species row of the hero's form. The boulder's 6000 drop out and the
    // 2 for the coins remain.
    species_table[kHuman].sp_flags2 |= m2_throws_rocks;
    EXPECT_EQ(inv_weight_over_cap() + remembered_capacity, 2);
}

TEST_F(Capacity, CountsSkipTheGoldEntryOnlyWhenAsked)
{
    carry({thing(10), coins(40), coins(7), thing(5)});
    EXPECT_EQ(count_inventory(true), 4);
    EXPECT_EQ(count_inventory(false), 2);
    // Only the first coin stack counts: the pack never holds a second.
    EXPECT_EQ(count_gold_in(invent), 40);
    carry({thing(10)});
    EXPECT_EQ(count_gold_in(invent), 0);
    EXPECT_EQ(count_gold_in(nullptr), 0);
}

TEST_F(Capacity, OvertaxedHeroIsRefusedWithTheGivenOrStandardText)
{
    strongest();
    // 2000 is strained, one level short of a refusal, so the text passed in must not be shown.
    carry({thing(2000)});
    EXPECT_FALSE(too_burdened_to_act("重すぎる．"));
    EXPECT_TRUE(messages().empty());

    carry({thing(2600)});
    EXPECT_TRUE(too_burdened_to_act("重すぎる．"));
    EXPECT_TRUE(too_burdened_to_act(nullptr));
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "重すぎる．", "あなたは沢山ものを持ちすぎているので，そんなことはできない．"}));
}

TEST_F(Capacity, ExertionCostsAHitPointOffTheThirdTurnsAndFaintsAtOne)
{
    strongest();
    carry({thing(2100)});
    hero.hp = hero.hp_max = 5;
    // The loop runs the global turn counter itself through the multiples of three up to 30, where
    // a strained hero loses nothing.
    for (turn_counter = 3; turn_counter <= 30; turn_counter += 3)
        EXPECT_FALSE(exertion_penalty());
    EXPECT_EQ(hero.hp, 5);

    // 31 is not a multiple of three, so one hit point goes.
    turn_counter = 31;
    EXPECT_FALSE(exertion_penalty());
    EXPECT_EQ(hero.hp, 4);

    // Below strained nothing is lost.
    carry({thing(1900)});
    EXPECT_FALSE(exertion_penalty());
    EXPECT_EQ(hero.hp, 4);

    carry({thing(2100)});
    // The turn loop has told of this load before the fight.
    report_load_change();
    // Drops the message about the load, leaving only what the exertion itself says.
    recording_port.calls.clear();
    // The last hit point is not taken. The hero faints instead, and the -10 in multi_count leaves
    // him helpless for ten turns.
    hero.hp = 1;
    EXPECT_TRUE(exertion_penalty());
    EXPECT_EQ(hero.hp, 1);
    EXPECT_EQ(multi_count, -10);
    EXPECT_EQ(messages(), std::vector<std::string>{"あなたは気絶した．"});
}

TEST_F(Capacity, ExertionWhilePolymorphedCostsTheFormsHitPoints)
{
    strongest();
    carry({thing(2100)});
    hero.cur_form = kSmallForm;
    species_table[kSmallForm].sp_class = 14;      // a nymph's form carries 1000
    hero.hp = 5;
    hero.form_hp = 3;
    turn_counter = 31;
    // The point comes off the form's 3 and leaves the hero's own 5 alone.
    exertion_penalty();
    EXPECT_EQ(hero.form_hp, 2);
    EXPECT_EQ(hero.hp, 5);
}

} // namespace
