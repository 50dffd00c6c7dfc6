// The hero's inventory: letters with and without fixinv, the stacking rules
// and what a merge does to the surviving stack, the quiver and worn-slot
// rules of adding, the possession bits with their reports, handing objects
// over with the pack limit, using up and discarding, and the money word.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "tests/support/reporting_fixture.h"

namespace {

constexpr int kArrow = 1;
constexpr int kDart = 7;
constexpr int kDagger = 17;
constexpr int kFoodRation = 268;
constexpr int kApple = 252;
constexpr int kPotion = 272;
constexpr int kGlob = 246;
constexpr int kLuckstone = 442;
constexpr int kLoadstone = 443;
// Species numbers start here. kHuman serves the hero's form and the corpses; the two role numbers
// go into current_role.male_species.
constexpr int kHuman = 256;
constexpr int kPriestRole = 334;
constexpr int kArcheologistRole = 327;

class Inventory : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // A fixed seed makes the random draws the same on each run.
        init_isaac64(7, rn2);
        // Both tables must be filled before make runs, since it reads the kind's class and asks
        // for a weight.
        species_table_init();
        init_object_kinds();
        hero = hero_record{};
        hero.x = 10;
        hero.y = 10;
        hero.base_form = hero.cur_form = kHuman;
        hero.attr_base[attr_str] = 125;
        hero.attr_base[attr_con] = 25;
        game_context = {};
        game_flags = {};
        // current_role is global, so the role in force is kept here and put back by TearDown.
        saved_role = current_role;
        // The priest's eye for curse states is the one role rule here.
        current_role.male_species = kArcheologistRole;
        invent = nullptr;
        // Index 51 is 'Z', the last of the 52 letters, so the next search wraps round and a first
        // object gets 'a'.
        last_letter_index = 51;
    }
    void TearDown() override
    {
        while (invent) {
            obj* o = invent;
            // The slot is emptied first; otherwise a pointer such as wielded_weapon would still
            // name the freed object.
            release_worn_slot(o);
            extract_nobj(o, &invent);
            dealloc_obj(o);
        }
        while (level.fobj) {
            obj* o = level.fobj;
            // Extraction also moves level.fobj on, which is what ends this loop.
            obj_extract_self(o);
            dealloc_obj(o);
        }
        for (obj* o : loose)
            dealloc_obj(o);
        save_kind_data(-1, SAVE_FREE);
        current_role = saved_role;
        hero = hero_record{};
        ReportingFixture::TearDown();
    }

    // A free object of the kind, as a level would hold it: seen, nothing
    // else known.
    static obj* make(int kind, int quan = 1)
    {
        // Zeroed memory leaves the object unlinked and in the free state that addinv insists on.
        obj* o = static_cast<obj*>(std::calloc(1, sizeof(obj)));
        // The counter is static, so ids stay unique across the tests of one run.
        static std::uint32_t next_id = 1000;
        o->o_id = ++next_id;
        o->otyp = static_cast<std::int16_t>(kind);
        o->oclass = object_kinds[kind].kind_class;
        o->quan = quan;
        // Minus one means no species; 0 would be a real entry of species_table.
        o->species = -1;
        obj_set(o, os_appearance_seen, true);
        // Weighed last, once the kind, count and species it may depend on are in place.
        o->owt = static_cast<std::uint32_t>(object_weight(o));
        return o;
    }
    static obj* named(obj* o, const char* name) { return set_obj_name(o, name); }

    // Free objects the test made but never handed to a list.
    obj* keep_free(obj* o)
    {
        // TearDown frees these directly, so an object must be off the inventory and floor lists
        // when it is handed over, or be taken off before the test ends.
        loose.push_back(o);
        return o;
    }

    // Gives the letters in list order, so one comparison checks both the lettering and the
    // sorting.
    static std::vector<char> letters()
    {
        std::vector<char> out;
        for (const obj* o = invent; o; o = o->nobj)
            out.push_back(o->letter);
        return out;
    }

    role_entry saved_role{};
    std::vector<obj*> loose;
};

// ---------------------------------------------------------------------------
// Letters.

TEST_F(Inventory, FixinvGivesADroppedObjectItsLetterBackAndANewOneTheNextLetter)
{
    game_flags.fixinv = true;
    obj* dagger = addinv(make(kDagger));
    obj* apple = addinv(make(kApple));
    ASSERT_EQ(dagger->letter, 'a');
    ASSERT_EQ(apple->letter, 'b');

    // The dagger keeps 'a' in its record while it is away, which is how it can ask for the letter
    // back.
    remove_from_invent(dagger);
    // The search goes on from the last letter given, 'b', so it reaches 'c' before it could come
    // round to the free 'a'.
    obj* potion = addinv(make(kPotion));
    EXPECT_EQ(potion->letter, 'c') << "a freed letter waits until the search comes back to it";

    dagger = addinv(dagger);
    EXPECT_EQ(dagger->letter, 'a');
    EXPECT_EQ(letters(), (std::vector<char>{'a', 'b', 'c'})) << "the list stays sorted by letter";

    // An object whose old letter is taken meanwhile gets a new one.
    remove_from_invent(dagger);
    obj* other = make(kDart);
    // Giving the dart the dagger's old letter by hand makes it claim 'a' while that is free.
    other->letter = 'a';
    other = addinv(other);
    // Now 'a', 'b' and 'c' are held by the dart, the apple and the potion, so the search ends at
    // 'd'.
    dagger = addinv(dagger);
    EXPECT_EQ(other->letter, 'a');
    EXPECT_EQ(dagger->letter, 'd');
}

TEST_F(Inventory, BeyondFiftyTwoObjectsTheLetterIsHashAndCoinsAreAlwaysDollar)
{
    game_flags.fixinv = true;
    // Coins take '$' and so use up none of the 52 letters.
    addinv(make(KIND_GOLD_PIECE, 100));
    std::set<char> given;
    for (int i = 0; i < 52; ++i) {
        obj* dart = make(kDart);
        // The enchantments run from -26 to 25, one per dart.
        dart->enchant = static_cast<std::int8_t>(i - 26);      // no two stack
        given.insert(addinv(dart)->letter);
    }
    EXPECT_EQ(given.size(), 52u);
    EXPECT_EQ(given.count('#'), 0u);
    EXPECT_EQ(given.count('$'), 0u);

    obj* extra = make(kDart);
    // 40 lies outside that range, so the extra dart cannot merge and has to ask for a letter.
    extra->enchant = 40;
    EXPECT_EQ(addinv(extra)->letter, '#');
    // The coins still come in with the letters used up, because they join the 100 already carried.
    obj* more_gold = addinv(make(KIND_GOLD_PIECE, 5));
    EXPECT_EQ(more_gold->letter, '$');
    EXPECT_EQ(more_gold->quan, 105);
    // The list order is '#', '$', small letters, then capitals, which is not character order,
    // where 'A' would precede 'a'.
    const std::vector<char> order = letters();
    EXPECT_EQ(order[0], '#');
    EXPECT_EQ(order[1], '$');
    EXPECT_EQ(order[2], 'a');
    EXPECT_EQ(order.back(), 'Z');
}

TEST_F(Inventory, WithoutFixinvNewObjectsGoLastAndLettersFollowThePosition)
{
    game_flags.fixinv = false;
    obj* dagger = addinv(make(kDagger));
    obj* apple = addinv(make(kApple));
    obj* gold = addinv(make(KIND_GOLD_PIECE, 3));
    obj* potion = addinv(make(kPotion));
    // The coins were added behind the dagger and have not moved to the head yet.
    EXPECT_EQ(invent, dagger);
    remove_from_invent(apple);
    keep_free(apple);

    // Asking for a letter reletters the list by position. With the apple gone and the coins on
    // '$', the dagger takes 'a' and the potion 'b'.
    EXPECT_EQ(letter_of(potion), 'b');
    EXPECT_EQ(letters(), (std::vector<char>{'$', 'a', 'b'})) << "coins go to the head";
    EXPECT_EQ(invent, gold);
    // The dagger used index 0 and the potion 1, which leaves the index at 2.
    EXPECT_EQ(last_letter_index, 2);
}

// ---------------------------------------------------------------------------
// Stacking rules.

struct stacking_case {
    const char* what;
    int kind;
    // Each function prepares its own object after make, so a row states just how the two differ
    // from a plain pair.
    void (*stack)(obj*);
    void (*newcomer)(obj*);
    bool merges;
};

// Leaves an object as make built it.
void nothing(obj*) {}

// The age rows for candles fit bands of 25 turns: 50 and 74 both divide to 2, while 75 gives 3. A
// name on one side alone does not part two daggers, but it does part two corpses.
TEST_F(Inventory, StackingRulesDecideOnEachDifference)
{
    // Corpses are kept apart by the kind table; here they are made
    // stackable so that the species and name rules answer on their own.
    const stacking_case cases[] = {
        {"two like daggers", kDagger, nothing, nothing, true},
        {"different curse state", kDagger, nothing, [](obj* o) { obj_set(o, os_cursed, true); }, false},
        {"keep apart", kDagger, nothing, [](obj* o) { obj_set(o, os_keep_apart, true); }, false},
        {"different enchantment", kDagger, nothing, [](obj* o) { o->enchant = 1; }, false},
        {"coins ignore the curse state", KIND_GOLD_PIECE, nothing,
         [](obj* o) { obj_set(o, os_cursed, true); }, true},
        {"coins ignore the enchantment", KIND_GOLD_PIECE, nothing, [](obj* o) { o->enchant = 3; }, true},
        {"a glob ignores its eaten part", kGlob, nothing,
         [](obj* o) { obj_set(o, os_glob, true); o->oeaten = 5; }, true},
        {"food partly eaten", kApple, nothing, [](obj* o) { o->oeaten = 10; }, false},
        {"appearance seen by one only", kPotion, nothing,
         [](obj* o) { obj_set(o, os_appearance_seen, false); }, false},
        {"curse state known by one only", kPotion, nothing,
         [](obj* o) { obj_set(o, os_buc_known, true); }, false},
        {"greased", kDagger, nothing, [](obj* o) { obj_set(o, os_greased, true); }, false},
        {"erodeproof weapon", kDagger, nothing, [](obj* o) { obj_set(o, os_erodeproof, true); }, false},
        {"one named dagger", kDagger, [](obj* o) { named(o, "刺し"); }, nothing, true},
        {"the newcomer named", kDagger, nothing, [](obj* o) { named(o, "刺し"); }, true},
        {"two different names", kDagger, [](obj* o) { named(o, "刺し"); },
         [](obj* o) { named(o, "突き"); }, false},
        {"the same name", kDagger, [](obj* o) { named(o, "刺し"); }, [](obj* o) { named(o, "刺し"); }, true},
        {"one named corpse", KIND_CORPSE, [](obj* o) { o->species = kHuman; named(o, "ぽち"); },
         [](obj* o) { o->species = kHuman; }, false},
        {"corpses of two species", KIND_CORPSE, [](obj* o) { o->species = kHuman; },
         [](obj* o) { o->species = kHuman + 1; }, false},
        {"two human corpses", KIND_CORPSE, [](obj* o) { o->species = kHuman; },
         [](obj* o) { o->species = kHuman; }, true},
        {"candles of one age band", KIND_WAX_CANDLE, [](obj* o) { o->age = 50; },
         [](obj* o) { o->age = 74; }, true},
        {"candles of two age bands", KIND_WAX_CANDLE, [](obj* o) { o->age = 74; },
         [](obj* o) { o->age = 75; }, false},
        {"lit oil", KIND_POT_OIL, [](obj* o) { obj_set(o, os_lit, true); },
         [](obj* o) { obj_set(o, os_lit, true); }, false},
        {"stats known on a kind that shows them", kDagger, nothing,
         [](obj* o) { obj_set(o, os_stats_known, true); }, false},
        {"an attached number", kDagger, nothing, [](obj* o) { alloc_obj_number(o); }, false},
    };
    // Without this bit the kind itself would refuse, and the corpse rows would never reach the
    // species and name rules.
    kind_set(object_kinds[KIND_CORPSE], kb_stackable, true);
    for (const stacking_case& c : cases) {
        SCOPED_TRACE(c.what);
        obj* stack = keep_free(make(c.kind, 2));
        obj* newcomer = keep_free(make(c.kind));
        c.stack(stack);
        c.newcomer(newcomer);
        // The question alone merges nothing, so both objects remain for TearDown to free.
        EXPECT_EQ(stacks_compatible(stack, newcomer), c.merges);
    }
}

TEST_F(Inventory, ReviversTheSameRecordAndPriestsEyes)
{
    kind_set(object_kinds[KIND_CORPSE], kb_stackable, true);
    int troll = -1;
    // The troll is looked up by its class, so the test depends on no species number for it.
    for (int s = 0; s < species_count && troll < 0; ++s)
        if (species_table[s].sp_class == 46)
            troll = s;
    ASSERT_GE(troll, 0);
    obj* a = keep_free(make(KIND_CORPSE));
    obj* b = keep_free(make(KIND_CORPSE));
    a->species = b->species = troll;
    EXPECT_FALSE(stacks_compatible(a, b)) << "a troll corpse comes back alone";
    a->species = b->species = 308;
    // Both corpses are of one species, so the refusal comes from the species itself and not from a
    // difference.
    EXPECT_FALSE(stacks_compatible(a, b));

    obj* dagger = keep_free(make(kDagger));
    // An object must not stack with itself, or a merge would add its count to itself and then free
    // the record it had kept.
    EXPECT_FALSE(stacks_compatible(dagger, dagger));

    obj* seen = keep_free(make(kPotion));
    obj* unseen = keep_free(make(kPotion));
    // Knowledge of the curse state is the one difference between the potions, and the stacking
    // table above shows that it parts them for another role.
    obj_set(seen, os_buc_known, true);
    current_role.male_species = kPriestRole;
    EXPECT_TRUE(stacks_compatible(seen, unseen)) << "a priest sees every curse state";
}

// ---------------------------------------------------------------------------
// Merging.

TEST_F(Inventory, MergedStacksAgeTogetherAndAddWeights)
{
    obj* stack = addinv(make(kFoodRation, 3));
    stack->age = 100;
    // The kind's weight is that of one ration, so four must weigh four times as much.
    const std::uint32_t one_weight = object_kinds[kFoodRation].weight;
    obj* newcomer = make(kFoodRation);
    newcomer->age = 200;
    obj* result = addinv(newcomer);
    EXPECT_EQ(result, stack);
    EXPECT_EQ(stack->quan, 4);
    // The age is the average weighted by count: (3 * 100 + 1 * 200) / 4 = 125.
    EXPECT_EQ(stack->age, 125);
    EXPECT_EQ(stack->owt, 4 * one_weight);
    EXPECT_EQ(stack->nobj, nullptr) << "the newcomer is gone, not linked";
}

TEST_F(Inventory, AnUnnamedStackTakesTheNewcomersName)
{
    obj* stack = addinv(make(kDagger));
    obj* newcomer = named(make(kDagger), "刺し");
    obj* result = addinv(newcomer);
    // Just one stack of two must remain. The test does not say which record survives, so it goes
    // on with result and not with stack.
    EXPECT_EQ(result->quan, 2);
    EXPECT_STREQ(obj_given_name(result), "刺し");
    EXPECT_EQ(invent, result);
    EXPECT_EQ(invent->nobj, nullptr);
    (void)stack;

    // A named stack keeps its name.
    obj* third = addinv(make(kDagger));
    EXPECT_EQ(third, result);
    EXPECT_STREQ(obj_given_name(result), "刺し");
}

TEST_F(Inventory, MergedCoinsWeighByTheirCountAndForgetTheirCurseState)
{
    obj* gold = addinv(make(KIND_GOLD_PIECE, 120));
    obj_set(gold, os_buc_known, true);
    obj* more = make(KIND_GOLD_PIECE, 80);
    obj_set(more, os_buc_known, true);
    addinv(more);
    EXPECT_EQ(gold->quan, 200);
    // The expected weight comes from the count of 200, not from adding the weights of the two
    // piles.
    EXPECT_EQ(gold->owt, static_cast<std::uint32_t>(object_weight(gold)));
    EXPECT_FALSE(obj_has(gold, os_buc_known));
}

TEST_F(Inventory, TheQuiverGrowsBeforeTheWieldedStack)
{
    // Two like stacks are only ever carried apart when one came in kept
    // apart; this one was.
    obj* wielded = addinv(make(kDagger, 2));
    obj* quiver = make(kDagger, 3);
    // The bit keeps addinv from merging these three into the two already carried. It is cleared
    // once they are in, or the later dagger could not join them.
    obj_set(quiver, os_keep_apart, true);
    quiver = addinv(quiver);
    obj_set(quiver, os_keep_apart, false);
    set_wield_slot(wielded);
    set_quiver_slot(quiver);
    // The new dagger matches both stacks and the wielded one comes first in the list, so growth of
    // the other shows that the quiver is tried first.
    obj* result = addinv(make(kDagger));
    EXPECT_EQ(result, quiver);
    EXPECT_EQ(quiver->quan, 4);
    EXPECT_EQ(wielded->quan, 2);
}

TEST_F(Inventory, AQuiveredStackMergedIntoTheWieldedOneStaysWielded)
{
    obj* wielded = addinv(make(kDagger, 2));
    set_wield_slot(wielded);
    obj* quivered_daggers = make(kDagger, 3);
    obj_set(quivered_daggers, os_keep_apart, true);
    quivered_daggers = addinv(quivered_daggers);
    obj_set(quivered_daggers, os_keep_apart, false);
    set_quiver_slot(quivered_daggers);
    ASSERT_EQ(quivered, quivered_daggers);

    // The stack has to leave the inventory first, since the merge takes its second stack as a
    // newcomer and uses it up.
    remove_from_invent(quivered_daggers);
    // merge_stacks gets the addresses of both pointers, so copies are passed and wielded still
    // names the old record for the checks below.
    obj* stack = wielded;
    obj* newcomer = quivered_daggers;
    ASSERT_EQ(merge_stacks(&stack, &newcomer), 1);
    EXPECT_EQ(wielded_weapon, wielded);
    // Compared for equality, so a quiver bit carried over from the other stack would fail here.
    EXPECT_EQ(wielded->wornmask, mask_weapon);
    EXPECT_EQ(quivered, nullptr);
    EXPECT_EQ(wielded->quan, 5);
}

TEST_F(Inventory, ThrownMissilesGoBackToTheEmptyQuiver)
{
    struct thrown_case {
        const char* what;
        int kind;
        int artifact;
        bool thrown;
        bool pickup_thrown;
        bool quivers;
    };
    const thrown_case cases[] = {
        {"a thrown dart", kDart, 0, true, true, true},
        {"a thrown arrow", kArrow, 0, true, true, true},
        {"a dart never thrown", kDart, 0, false, true, false},
        {"pickup_thrown off", kDart, 0, true, false, false},
        {"a thrown apple", kApple, 0, true, true, false},
        {"the thrown hammer artifact", 58, 3, true, true, false},
    };
    for (const thrown_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The option is read when the object is added, so it is set before addinv.
        game_flags.pickup_thrown = c.pickup_thrown;
        obj* o = make(c.kind);
        o->artifact = static_cast<std::int8_t>(c.artifact);
        obj_set(o, os_thrown_by_hero, c.thrown);
        o = addinv(o);
        // Compares two truth values: whether the object landed in the quiver and whether the row
        // says it should.
        EXPECT_EQ(quivered == o, c.quivers);
        // The thrown mark goes in each row, including those that leave the quiver empty.
        EXPECT_FALSE(obj_has(o, os_thrown_by_hero));
        // Each row must start with an empty quiver, because a missile left there would stand in
        // the way of the next.
        release_worn_slot(o);
        remove_from_invent(o);
        keep_free(o);
    }
}

// ---------------------------------------------------------------------------
// Fatal and inconsistent states.

TEST_F(Inventory, AddingAnObjectStillOnAListIsFatal)
{
    obj* dagger = make(kDagger);
    // On the floor the object is no longer free, which is the state that addinv refuses.
    place_object(dagger, 5, 5);
    // The call runs in a child process, so the test outlives the panic. The predicate takes any
    // exit status and the empty pattern any output; what decides is the log file, which the child
    // leaves behind for the parent to read.
    EXPECT_EXIT(addinv(dagger), [](int) { return true; }, "");
    const std::string log = read_file_bytes(std::string(trouble) + "/paniclog");
    EXPECT_NE(log.find("panic addinv: obj not free"), std::string::npos) << log;
}

TEST_F(Inventory, PossessionBitsFollowTheInventoryAndReportInconsistencies)
{
    struct possession_case {
        int kind;
        std::uint32_t carry_bit;
        std::uint32_t achievement;
        const char* already;
        const char* missing;
    };
    const possession_case cases[] = {
        {KIND_AMULET_OF_YENDOR, carry_amulet, ach_amulet, "already have amulet?", "don't have amulet?"},
        {KIND_CANDELABRUM, carry_candelabrum, ach_candelabrum, "already have candelabrum?",
         "don't have candelabrum?"},
        {KIND_BELL_OF_OPENING, carry_bell, ach_bell, "already have silver bell?", "don't have silver bell?"},
        {KIND_BOOK_OF_THE_DEAD, carry_book, ach_book, "already have the book?", "don't have the book?"},
    };
    for (const possession_case& c : cases) {
        SCOPED_TRACE(c.already);
        // Bits and messages are reset for each row, so that a check cannot be met by what the row
        // before it left.
        hero.carrying = 0;
        hero.achievements = 0;
        recording_port.calls.clear();
        obj* o = addinv(make(c.kind));
        EXPECT_EQ(hero.carrying, c.carry_bit);
        EXPECT_EQ(hero.achievements, c.achievement);
        EXPECT_EQ(reports().find(c.already), std::string::npos);

        remove_from_invent(o);
        EXPECT_EQ(hero.carrying, 0u);
        EXPECT_EQ(hero.achievements, c.achievement) << "achievements are never taken back";

        // The bit is set by hand while the object is away, so adding it looks like a second one.
        // It is reported, and the object is still added.
        hero.carrying = c.carry_bit;
        o = addinv(o);
        EXPECT_NE(reports().find(c.already), std::string::npos);
        EXPECT_EQ(hero.carrying, c.carry_bit);
        // The opposite case: the bit is cleared while the object is carried, so the removal finds
        // nothing to clear and reports that.
        hero.carrying = 0;
        remove_from_invent(o);
        EXPECT_NE(reports().find(c.missing), std::string::npos);
        EXPECT_EQ(hero.carrying, 0u);
        // The object is off the list by now, so it can pass to loose.
        keep_free(o);
    }
}

TEST_F(Inventory, APrizeCountsOnceAndMayStackAfterwards)
{
    obj* prize = make(kLuckstone);
    // A 1 in the species field marks a luckstone as the prize. Adding it awards the achievement,
    // puts the field back to -1 and clears the bit that kept it from stacking.
    prize->species = 1;
    obj_set(prize, os_keep_apart, true);
    prize = addinv(prize);
    EXPECT_EQ(hero.achievements, ach_prize_1);
    EXPECT_EQ(prize->species, -1);
    EXPECT_FALSE(obj_has(prize, os_keep_apart));

    obj* bag = make(KIND_BAG_OF_HOLDING);
    bag->species = 3;       // the wrong marker for this kind
    bag = addinv(bag);
    // Marker 3 does not fit this kind, so the bag earns nothing and keeps its marker.
    EXPECT_EQ(hero.achievements, ach_prize_1);
    EXPECT_EQ(bag->species, 3);
}

TEST_F(Inventory, LosingALoadstoneCursesItAndLosingALuckstoneRedrawsTheStatus)
{
    obj* load = addinv(make(kLoadstone));
    obj* luck = addinv(make(kLuckstone));
    // Cleared after both objects are in, so a request made while adding them cannot count.
    game_context.status_refresh_wanted = false;
    remove_from_invent(load);
    EXPECT_TRUE(obj_has(load, os_cursed));
    // Checked before the luckstone goes, which ties the later request to the luckstone and not to
    // the loadstone.
    EXPECT_FALSE(game_context.status_refresh_wanted);
    remove_from_invent(luck);
    EXPECT_TRUE(game_context.status_refresh_wanted);
    keep_free(load);
    keep_free(luck);
}

// ---------------------------------------------------------------------------
// Handing over, using up, discarding.

TEST_F(Inventory, TakeIntoPackDropsTheFiftyThirdObjectAtTheHerosFeet)
{
    for (int i = 0; i < 52; ++i) {
        obj* dart = make(kDart);
        dart->enchant = static_cast<std::int8_t>(i - 26);
        // While there is room the texts are not needed, so nulls are passed. The 52 differing
        // enchantments give 52 entries, a full pack.
        ASSERT_NE(take_into_pack(dart, nullptr, nullptr, nullptr), nullptr);
    }
    obj* extra = make(kDart);
    extra->enchant = 40;
    // A null result tells the caller that the object was not kept. The second text fills the %s of
    // the first to make the message checked below.
    EXPECT_EQ(take_into_pack(extra, "%sを落した．", "投げ矢", nullptr), nullptr);
    EXPECT_EQ(extra->where, OBJ_FLOOR);
    EXPECT_EQ(level.object_grid[hero.x][hero.y], extra);
    EXPECT_NE(reports().find("投げ矢を落した．"), std::string::npos) << reports();

    // One that merges is kept: it makes no new entry.
    obj* like = make(kDart);
    // An enchantment of 0 matches the dart added at i = 26, so this one joins it although the pack
    // is full.
    like->enchant = 0;
    obj* kept = take_into_pack(like, nullptr, nullptr, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->quan, 2);
}

TEST_F(Inventory, ConsumingOneUnitShrinksTheStackThenRemovesIt)
{
    obj* apples = addinv(make(kApple, 2));
    // Set here so that the check after the first call can show it being cleared.
    obj_set(apples, os_being_used, true);
    consume_one_unit(apples);
    EXPECT_EQ(apples->quan, 1);
    EXPECT_EQ(apples->owt, object_kinds[kApple].weight);
    EXPECT_FALSE(obj_has(apples, os_being_used));
    // The last apple is wielded, so using it up must empty the weapon slot as well as the list.
    set_wield_slot(apples);
    consume_one_unit(apples);
    // The last unit took the object with it, so from here on the list and the slot are read and
    // apples is not.
    EXPECT_EQ(invent, nullptr);
    EXPECT_EQ(wielded_weapon, nullptr);
}

TEST_F(Inventory, DiscardingFreesFloorObjectsButNeverTheInvocationItems)
{
    obj* book = make(KIND_BOOK_OF_THE_DEAD);
    obj* apple = make(kApple, 5);
    place_object(book, 3, 3);
    // Placed second, the apples lie on top of the book and head the pile.
    place_object(apple, 3, 3);
    // Two of the five are used, and the remaining three stay where they are at the head of the
    // pile.
    consume_floor_object(apple, 2);
    ASSERT_EQ(level.object_grid[3][3], apple);
    EXPECT_EQ(apple->quan, 3);
    // The apples on top go while the book beneath them stays, so the walk over the pile must pass
    // an object that it keeps.
    discard_all_at(3, 3);
    EXPECT_EQ(level.object_grid[3][3], book);
    EXPECT_EQ(book->nexthere, nullptr);
}

TEST_F(Inventory, TheMoneyWordIsGoldUnlessTheHeroHallucinates)
{
    EXPECT_STREQ(currency_word(1), "ゴールド");
    // A nonzero value is enough here to make the hero hallucinate.
    hero.props[prop_hallucination].intrinsic = 100;
    std::set<std::string> words;
    // If the 21 words are drawn evenly, the chance of missing a given one in 400 draws is
    // (20/21)^400, about 3 in a thousand million.
    for (int i = 0; i < 400; ++i)
        words.insert(currency_word(i));
    EXPECT_EQ(words.size(), 21u);
    // The ordinary word is itself one of the 21 and can still turn up.
    EXPECT_TRUE(words.count("ゴールド"));
}

}  // namespace
