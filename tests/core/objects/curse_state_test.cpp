// Curse state: coins never take a blessing or a curse but lose one, a bag of
// holding reweighs itself, and a bad alteration kind is reported.
#include <gtest/gtest.h>

#include <string>

#include "core/objects/curse_state.h"
#include "core/objects/kind_numbers.h"
#include "tests/support/object_fixture.h"

namespace {

class CurseState : public object_fixture {};

TEST_F(CurseState, CoinsAreNeverBlessedOrCursedButLoseEither)
{
    obj* gold = make(KIND_GOLD_PIECE, 100);
    make_cursed(gold);
    make_blessed(gold);
    EXPECT_EQ(buc_sign(gold), 0);
    // make_cursed and make_blessed refuse coins, so the bits are set directly to give lift_curse
    // and remove_blessing something to clear.
    obj_set(gold, os_cursed, true);
    lift_curse(gold);
    obj_set(gold, os_blessed, true);
    remove_blessing(gold);
    EXPECT_EQ(gold->state & (os_cursed | os_blessed), 0u);
    discard(gold);
}

TEST_F(CurseState, ABagOfHoldingReweighsWithItsCurseState)
{
    obj* bag = make(KIND_BAG_OF_HOLDING);
    add_to_container(bag, make(KIND_ARROW, 10));
    // The steps run in order on one bag, each starting from the state the last one left. The
    // weights fit a bag of 15 holding 10 of arrows: cursed doubles the contents (15 + 20), blessed
    // quarters them rounded up (15 + 3), and neither halves them (15 + 5).
    const struct {
        void (*change)(obj*);
        int sign;
        unsigned weight;
    } steps[] = {{make_cursed, -1, 35}, {make_blessed, 1, 18}, {remove_blessing, 0, 20},
                 {make_cursed, -1, 35}, {lift_curse, 0, 20}};
    for (const auto& step : steps) {
        step.change(bag);
        EXPECT_EQ(buc_sign(bag), step.sign);
        EXPECT_EQ(bag->owt, step.weight);
    }
    discard(bag);
}

TEST_F(CurseState, AnUnknownAlterationIsReportedAndTakenAsCancelling)
{
    obj* arrow = make(KIND_ARROW);
    // The count is one past the last valid kind, hence the 19 in the message.
    bill_for_alteration(arrow, alteration_kind_count);
    const std::string shown = shown_text();
    EXPECT_NE(shown.find("invalid alteration type (19)"), std::string::npos) << shown;
    discard(arrow);
}

} // namespace
