// Blindness from birth, from a timeout, from what covers the eyes or from a
// form without eyes, and the one artifact that sees through all of them.
#include <gtest/gtest.h>

#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"

namespace {

// The fixture finds one species with eyes and one without by their flags, so the cases do not
// depend on species numbers. The hero's body is saved and put back, because the cases swap its
// species.
class HeroBlind : public ::testing::Test {
protected:
    void SetUp() override
    {
        hero = hero_record{};
        saved_body = hero_monst;
        hero_monst.data = &species_table[0];
        for (int i = 0; i < species_count && !eyeless; ++i)
            if (species_table[i].sp_flags1 & m1_no_eyes)
                eyeless = &species_table[i];
        for (int i = 0; i < species_count && !sighted; ++i)
            if (!(species_table[i].sp_flags1 & m1_no_eyes))
                sighted = &species_table[i];
        // A missing species would put a null pointer into the hero's body, so the test stops here.
        ASSERT_NE(eyeless, nullptr);
        ASSERT_NE(sighted, nullptr);
    }
    void TearDown() override
    {
        // The eyewear is a local variable of the test, and the pointer must not outlive it.
        worn_eyewear = nullptr;
        hero_monst = saved_body;
        hero = hero_record{};
    }
    monst saved_body{};
    species* eyeless = nullptr;
    species* sighted = nullptr;
};

// The artifact, number 26 on a pair of lenses, is checked against a timeout, birth and a missing
// pair of eyes. The last case wears the same lenses without it and stays blind, so the artifact
// number alone makes the difference.
TEST_F(HeroBlind, EachCauseBlindsAndTheOverworldEyesUndoThemAll)
{
    obj eyewear{};
    const struct {
        const char* what;
        bool born_blind;
        std::uint32_t intrinsic, extrinsic;
        int eyewear_kind;           // 0: none worn
        int artifact;
        bool no_eyes, blind;
    } cases[] = {
        {"nothing", false, 0, 0, 0, 0, false, false},
        {"from birth", true, 0, 0, 0, 0, false, true},
        {"a timeout", false, 30, 0, 0, 0, false, true},
        {"a permanent bit alone", false, from_outside, 0, 0, 0, false, true},
        {"an item's word alone", false, 0, mask_amulet, 0, 0, false, false},
        {"a blindfold", false, 0, 0, KIND_BLINDFOLD, 0, false, true},
        {"lenses", false, 0, 0, KIND_LENSES, 0, false, false},
        {"no eyes", false, 0, 0, 0, 0, true, true},
        {"the overworld eyes over a timeout", false, 30, 0, KIND_LENSES, 26, false, false},
        {"the overworld eyes from birth", true, 0, 0, KIND_LENSES, 26, false, false},
        {"the overworld eyes without eyes", false, 0, 0, KIND_LENSES, 26, true, false},
        {"lenses over a timeout", false, 30, 0, KIND_LENSES, 0, false, true},
    };
    for (const auto& c : cases) {
        hero.born_blind = c.born_blind;
        // The property starts with its extrinsic word and ends with the intrinsic one, the reverse
        // of the table's order.
        hero.props[prop_blinded] = {c.extrinsic, 0, c.intrinsic};
        eyewear.otyp = static_cast<std::int16_t>(c.eyewear_kind);
        eyewear.artifact = static_cast<std::int8_t>(c.artifact);
        // Kind 0 must give a null pointer, not an object of kind 0, to mean bare eyes.
        worn_eyewear = c.eyewear_kind ? &eyewear : nullptr;
        hero_monst.data = c.no_eyes ? eyeless : sighted;
        EXPECT_EQ(hero_is_blind(), c.blind) << c.what;
    }
}

} // namespace
