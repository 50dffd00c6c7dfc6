// A missile reaching the hero: the to-hit roll against his armour class,
// what he is told when it hits or misses, the hit points it takes, and the
// missiles that do no harm or are used up.
#include <gtest/gtest.h>

#include <string>

#include "core/combat/missile_hits_hero.h"
#include "core/objects/kind_numbers.h"
#include "tests/support/moves_fixture.h"

namespace {

using MissileHitsHero = moves_fixture;

TEST_F(MissileHitsHero, TheRollAgainstArmourClassDecidesWhatTheHeroIsTold)
{
    const struct {
        int to_hit;
        bool blind, verbose;
        int result;
        const char* told;
    } cases[] = {
        {40, false, true, 1, "矢があなたに命中した！"},
        {40, true, true, 1, "何かがあなたに命中した！"},
        {40, false, false, 1, "何かがあなたに命中した！"},
        {-40, false, true, 0, "矢は攻撃をはずした．"},
        {-40, true, true, 0, "それははずれた．"},
        {-40, false, false, 0, "それははずれた．"},
    };
    for (const auto& c : cases) {
        hero.props[prop_blinded].intrinsic = c.blind ? 10 : 0;
        game_flags.verbose = c.verbose;
        hero.hp = 50;
        miss_told = 0;
        clear_calls();
        EXPECT_EQ(thitu(c.to_hit, 7, nullptr, "矢"), c.result) << c.told;
        EXPECT_EQ(hero.hp, c.result ? 43 : 50) << c.told;
        EXPECT_EQ(miss_told, 1 - c.result);
        EXPECT_EQ(all_messages(), std::string(c.told) + "\n");
    }
    game_flags.verbose = true;
    hero.props[prop_blinded].intrinsic = 0;
}

TEST_F(MissileHitsHero, AClosePassIsANearMiss)
{
    // Armour class 10 and level 0: a roll of 10 or 11 only just misses, a
    // higher one misses clearly.
    hero.armor_class = 10;
    int near = 0, clear = 0;
    for (int i = 0; i < 200; ++i) {
        // Enough hit points that the stones which hit never kill him.
        hero.hp = 50;
        if (thitu(0, 1, nullptr, "石"))
            continue;
        const std::string told = all_messages();
        clear_calls();
        near += told.find("もう少しで石に命中するところだった！") != std::string::npos;
        clear += told.find("石は攻撃をはずした．") != std::string::npos;
    }
    EXPECT_GT(near, 0);
    EXPECT_GT(clear, near);
}

TEST_F(MissileHitsHero, AcidDoesNoHarmToTheResistantAndAPotionIsUsedUp)
{
    obj* venom = make(KIND_ACID_VENOM);
    hero.props[prop_acid_resistance].intrinsic = intrinsic_permanent;
    hero.hp = 50;
    EXPECT_EQ(thitu(40, 9, &venom, nullptr), 1);
    EXPECT_EQ(hero.hp, 50);
    EXPECT_NE(all_messages().find("あなたは傷つかなかった．"), std::string::npos);
    hero.props[prop_acid_resistance].intrinsic = 0;
    EXPECT_EQ(thitu(40, 9, &venom, nullptr), 1);
    EXPECT_EQ(hero.hp, 41);
    EXPECT_NE(all_messages().find("酸で焼かれた！"), std::string::npos);
    std::free(venom);

    obj* potion = make(KIND_FIRST_POTION);
    EXPECT_EQ(thitu(40, 5, &potion, nullptr), 1);
    EXPECT_EQ(potion, nullptr);
    EXPECT_EQ(hero.hp, 41);
}

} // namespace
