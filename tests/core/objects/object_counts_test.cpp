// The counts the menus and prompts ask: unpaid objects inside containers,
// curse states as a priest sees them, and a container's contents by the
// flags that decide what counts.
#include <gtest/gtest.h>

#include "core/hero/attributes.h"
#include "core/hero/roles.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_counts.h"
#include "tests/support/object_fixture.h"

namespace {

// Tests here replace current_role with a whole row of role_table, so the fixture keeps the earlier
// entry by value and puts it back before the base fixture tears down.
class ObjectCounts : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        saved_role = current_role;
    }
    void TearDown() override
    {
        current_role = saved_role;
        object_fixture::TearDown();
    }
    obj* made(int kind, long quan, std::uint32_t state)
    {
        obj* o = make(kind, quan);
        // The bits are added to whatever make already set; no bit is cleared here.
        o->state |= state;
        return o;
    }
    role_entry saved_role{};
};

TEST_F(ObjectCounts, UnpaidObjectsAreCountedInsideContainersAtAnyDepth)
{
    // Four objects are unpaid in the chain: the bag, its water, its arrows and the arrow two sacks
    // deep. The stack of 5 arrows counts once, so the result is 4 and not 8.
    obj* bag = made(KIND_SACK, 1, os_unpaid);
    add_to_container(bag, made(KIND_WATER, 1, os_unpaid));
    add_to_container(bag, made(KIND_ARROW, 5, os_unpaid | os_keep_apart));
    obj* paid_sack = made(KIND_SACK, 1, 0);
    obj* inner = made(KIND_SACK, 1, 0);
    add_to_container(inner, made(KIND_ARROW, 1, os_unpaid));
    add_to_container(paid_sack, inner);
    // The link is made by hand, since the count follows nobj from the object it is given. Starting
    // at paid_sack therefore leaves the bag out and finds only the arrow inside inner.
    bag->nobj = paid_sack;

    EXPECT_EQ(count_unpaid_items(bag), 4);
    EXPECT_EQ(count_unpaid_items(paid_sack), 1);
    EXPECT_TRUE(has_unpaid_part(paid_sack));
    obj* empty_sack = made(KIND_SACK, 1, 0);
    EXPECT_FALSE(has_unpaid_part(empty_sack));
    bag->nobj = nullptr;
    for (obj* o : {bag, paid_sack, empty_sack})
        discard(o);
}

TEST_F(ObjectCounts, APriestCountsTrueCurseStatesAndCoinsGoByGoldX)
{
    obj* blessed = made(KIND_ARROW, 1, os_blessed);
    obj* cursed = made(KIND_ARROW, 1, os_cursed);
    obj* plain = made(KIND_ARROW, 1, 0);
    obj* gold = made(KIND_GOLD_PIECE, 40, os_buc_known);
    blessed->nobj = cursed;
    cursed->nobj = plain;
    plain->nobj = gold;

    // The four objects are one blessed, one cursed, one plain and a stack of gold. Without a
    // priest only the gold has a known state, so it is the single uncursed object, or with goldX
    // the fourth unknown one. A priest sees through the first three, and the gold moves from
    // uncursed (2 with plain) to unknown.
    const struct {
        bool priest;
        bool gold_x;
        int blessed, cursed, uncursed, unknown;
    } cases[] = {
        {false, false, 0, 0, 1, 3},
        {false, true, 0, 0, 0, 4},
        {true, false, 1, 1, 2, 0},
        {true, true, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "priest " << c.priest << " goldX " << c.gold_x);
        // Counting as a priest marks these objects as known, so the bit is cleared to start each
        // row from the same state.
        for (obj* o : {blessed, cursed, plain})
            obj_set(o, os_buc_known, false);
        current_role = role_table[c.priest ? role_priest : role_valkyrie];
        iflags.goldX = c.gold_x;
        EXPECT_EQ(count_buc_category(blessed, buc_blessed, nullptr), c.blessed);
        EXPECT_EQ(count_buc_category(blessed, buc_cursed, nullptr), c.cursed);
        EXPECT_EQ(count_buc_category(blessed, buc_uncursed, nullptr), c.uncursed);
        EXPECT_EQ(count_buc_category(blessed, buc_unknown, nullptr), c.unknown);
        // The -1 proves that buc_counts writes the last count even when it is 0. Its uncursed
        // output comes before the cursed one, while the vectors below list cursed first.
        int b, u, cu, x, other = -1;
        buc_counts(blessed, false, &b, &u, &cu, &x, &other);
        EXPECT_EQ((std::vector<int>{b, cu, u, x, other}),
                  (std::vector<int>{c.blessed, c.cursed, c.uncursed, c.unknown, 0}));
        EXPECT_EQ(obj_has(plain, os_buc_known), c.priest);
        // A priest has no use for the curse state of money.
        EXPECT_EQ(obj_has(gold, os_buc_known), !c.priest);
        // A priest's count has just cleared this bit, and the next row needs it set again.
        obj_set(gold, os_buc_known, true);
    }
    // The filter sees every object; only those it takes are counted.
    current_role = role_table[role_priest];
    iflags.goldX = false;
    // Both plain and gold are uncursed to a priest here, but the filter takes only the coins. The
    // 40 pieces are one object, hence 1.
    EXPECT_EQ(count_buc_category(blessed, buc_uncursed,
                                 [](obj* o) { return o->oclass == CLASS_COIN; }),
              1);
    for (obj* o : {blessed, cursed, plain, gold}) {
        // The hand-made chain is undone before each object is discarded on its own.
        o->nobj = nullptr;
        discard(o);
    }
}

TEST_F(ObjectCounts, ContainerContentsCountByTheirFlags)
{
    // A sack of 3 unpaid arrows, 2 paid arrows and an inner sack holding one
    // unpaid potion, lying off any shop.
    obj* bag = made(KIND_SACK, 1, 0);
    // The unpaid arrows must stay a stack of their own, or the rows that count everything would
    // not find 3 entries.
    add_to_container(bag, made(KIND_ARROW, 3, os_unpaid | os_keep_apart));
    add_to_container(bag, made(KIND_ARROW, 2, 0));
    obj* inner = made(KIND_SACK, 1, 0);
    add_to_container(inner, made(KIND_WATER, 1, os_unpaid));
    add_to_container(bag, inner);
    place_object(bag, 10, 5);

    const struct {
        bool nested, quantity, everything;
        long expected;
    } cases[] = {
        {false, false, false, 1},
        {true, false, false, 2},
        {true, true, false, 4},
        {false, false, true, 3},
        {false, true, true, 6},
        {true, true, true, 7},
    };
    // With everything off, only the unpaid arrows count, plus the potion when nested: 1 and 2 as
    // entries, 3 + 1 = 4 by quantity. With everything on, the top level gives 3 entries or 3 + 2 +
    // 1 = 6 pieces, and nested adds the potion for 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nested << c.quantity << c.everything);
        EXPECT_EQ(count_container_contents(bag, c.nested, c.quantity, c.everything, false),
                  c.expected);
    }
}

} // namespace
