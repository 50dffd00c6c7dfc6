// The property tests of the hero record: which combinations of source and
// block words count, and how the timeout shares the intrinsic word with the
// source bits.
#include <gtest/gtest.h>

#include "core/hero/hero.h"

namespace {

constexpr std::uint32_t boots = 0x20;   // worn-slot bits as the worn code sets them
constexpr std::uint32_t cloak = 0x2;
constexpr std::uint32_t helmet = 0x4;

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override { hero = hero_record{}; }
    void TearDown() override { hero = hero_record{}; }
    static void set(int n, std::uint32_t extrinsic, std::uint32_t blocked, std::uint32_t intrinsic) {
        // Overwrites all three words of the property, so that nothing from the case before can
        // count as a source or a block.
        hero.props[n] = property{extrinsic, blocked, intrinsic};
    }
};

// held means that some source exists; in_force also requires that nothing blocks it. The two
// differ only in rows that have both a source and a block.
struct in_force_case {
    const char* what;
    std::uint32_t extrinsic, blocked, intrinsic;
    bool held, in_force;
};

// The same bit, prop_special, is a source when it stands in the intrinsic word and a block when it
// stands in the blocked word, so its effect depends on where it is.
TEST_F(HeroTest, LevitationCountsOnlyWhenNotBlocked) {
    const in_force_case cases[] = {
        {"nothing", 0, 0, 0, false, false},
        {"boots", boots, 0, 0, true, true},
        {"potion timeout", 0, 0, 40, true, true},
        {"at will, no timeout", 0, 0, prop_special, true, true},
        {"boots held down by the floor", boots, prop_special, 0, true, false},
        {"timeout held down", 0, prop_special, 40, true, false},
        {"a block with no source", 0, prop_special, 0, false, false},
    };
    for (const auto& c : cases) {
        set(prop_levitation, c.extrinsic, c.blocked, c.intrinsic);
        EXPECT_EQ(prop_held(prop_levitation), c.held) << c.what;
        EXPECT_EQ(prop_in_force(prop_levitation), c.in_force) << c.what;
        EXPECT_EQ(hero_is_levitating(), c.in_force) << c.what;
    }
}

TEST_F(HeroTest, BlockedInvisibilityIsHeldButNotInForce) {
    set(prop_invisible, 0, cloak, from_outside);
    EXPECT_TRUE(prop_held(prop_invisible));
    EXPECT_FALSE(hero_is_invisible());
    // Only the block is lifted. The source from outside was there all along, so invisibility takes
    // effect at once without being granted again.
    hero.props[prop_invisible].blocked = 0;
    EXPECT_TRUE(hero_is_invisible());
}

struct named_test {
    int prop;
    bool (*test)();
    const char* name;
};

// Each test must read its own property number and no other.
TEST_F(HeroTest, EachTestReadsItsOwnProperty) {
    // Each of the 11 properties is set alone and all 11 tests are asked, which makes 121 answers,
    // of which 11 must be true.
    const named_test tests[] = {
        {prop_hallucination, hero_is_hallucinating, "hallucinating"},
        {prop_deaf, hero_is_deaf, "deaf"},
        {prop_see_invisible, hero_sees_invisible, "sees invisible"},
        {prop_infravision, hero_has_infravision, "infravision"},
        {prop_telepathy, hero_has_telepathy, "telepathy"},
        {prop_monster_detection, hero_detects_monsters, "monster detection"},
        {prop_warning, hero_has_warning, "warning"},
        {prop_warn_of_monster, hero_warned_of_monster, "warn of monster"},
        {prop_protection_from_shape_changers, hero_protected_from_shape_changers, "shape changers"},
        {prop_invisible, hero_is_invisible, "invisible"},
        {prop_levitation, hero_is_levitating, "levitating"},
    };
    for (const auto& given : tests) {
        hero = hero_record{};
        set(given.prop, 0, 0, from_outside);
        // Compares addresses to find the one row that should answer true. Both loops must
        // therefore take their rows by reference; copies would never be equal.
        for (const auto& t : tests)
            EXPECT_EQ(t.test(), &t == &given) << given.name << " set, " << t.name << " asked";
    }
}

TEST_F(HeroTest, ExtrinsicTelepathyNeedsAWornSource) {
    struct telepathy_case {
        const char* what;
        std::uint32_t extrinsic, blocked, intrinsic;
        bool telepathy, extrinsic_telepathy;
    };
    // Extrinsic telepathy is the narrower answer: it needs a worn source and no block, while a
    // timeout, a permanent gain or a form gives only the general kind.
    const telepathy_case cases[] = {
        {"worn helmet", helmet, 0, 0, true, true},
        {"eaten", 0, 0, from_outside, true, false},
        {"from the form", 0, 0, from_form, true, false},
        {"timed", 0, 0, 30, true, false},
        {"worn helmet, blocked", helmet, prop_special, 0, false, false},
        {"nothing", 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        set(prop_telepathy, c.extrinsic, c.blocked, c.intrinsic);
        EXPECT_EQ(hero_has_telepathy(), c.telepathy) << c.what;
        EXPECT_EQ(hero_has_extrinsic_telepathy(), c.extrinsic_telepathy) << c.what;
    }
}

struct hallucination_case {
    const char* what;
    std::uint32_t halluc_extrinsic, halluc_intrinsic;
    std::uint32_t resist_extrinsic, resist_intrinsic;
    bool hallucinating;
};

// A worn source alone does not make the hero hallucinate, unlike deafness below, and resistance in
// either word cancels a running timeout.
TEST_F(HeroTest, HallucinationNeedsTheIntrinsicAndNoResistance) {
    const hallucination_case cases[] = {
        {"timed", 0, 200, 0, 0, true},
        {"worn source alone", boots, 0, 0, 0, false},
        {"timed, resistance worn", 0, 200, 0x10000, 0, false},
        {"timed, resistance from the form", 0, 200, 0, from_form, false},
        {"resistance only", 0, 0, 0x10000, 0, false},
    };
    // Both properties are written for each case, so a resistance from the row before cannot hide a
    // wrong answer.
    for (const auto& c : cases) {
        set(prop_hallucination, c.halluc_extrinsic, 0, c.halluc_intrinsic);
        set(prop_hallucination_resistance, c.resist_extrinsic, 0, c.resist_intrinsic);
        EXPECT_EQ(hero_is_hallucinating(), c.hallucinating) << c.what;
    }
}

TEST_F(HeroTest, DeafFromEitherSource) {
    EXPECT_FALSE(hero_is_deaf());
    set(prop_deaf, helmet, 0, 0);
    EXPECT_TRUE(hero_is_deaf());
    set(prop_deaf, 0, 0, 3);
    EXPECT_TRUE(hero_is_deaf());
}

TEST_F(HeroTest, TimeoutIsTheLow24BitsOnly) {
    // Every source bit set around the largest timeout: neither may read into the other.
    set(prop_stunned, 0, 0, 0xffffffffu);
    // With all 32 bits set, the mask keeps 24 of them, so the timeout is 0x00ffffff, or 16777215.
    // The top eight bits hold the sources.
    EXPECT_EQ(prop_timeout(prop_stunned), 0x00ffffffu);
    EXPECT_TRUE(prop_permanent(prop_stunned));

    // A permanent source outlives its timeout running out.
    set(prop_see_invisible, 0, 0, from_outside | 1);
    EXPECT_EQ(prop_timeout(prop_see_invisible), 1u);
    // Counting down works on the whole word: from_outside | 1 becomes from_outside. One step
    // further at timeout 0 would borrow from the source bits, so a countdown has to stop there.
    hero.props[prop_see_invisible].intrinsic -= 1;
    EXPECT_EQ(prop_timeout(prop_see_invisible), 0u);
    EXPECT_TRUE(prop_permanent(prop_see_invisible));
    EXPECT_TRUE(hero_sees_invisible());

    // A form grant or the special marker is not permanent.
    const std::uint32_t not_permanent[] = {from_form, prop_special, 500};
    // Each of these makes the property count for now, yet none is a permanent source; 500 is
    // nothing but a timeout.
    for (std::uint32_t bits : not_permanent) {
        set(prop_fast, 0, 0, bits);
        EXPECT_FALSE(prop_permanent(prop_fast)) << std::hex << bits;
        EXPECT_TRUE(prop_in_force(prop_fast)) << std::hex << bits;
    }
    set(prop_fast, 0, 0, from_role_level | 7);
    EXPECT_EQ(prop_timeout(prop_fast), 7u);
    EXPECT_TRUE(prop_permanent(prop_fast));
}

}  // namespace
