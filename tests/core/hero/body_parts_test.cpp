// Body-part words: the body each species has, the species with a word of
// their own, and the hero's words following his form.
#include <gtest/gtest.h>

#include "core/hero/body_parts.h"
#include "core/monsters/species_names.h"
#include "tests/support/hero_fixture.h"

namespace {

// Looks up species by name and checks the word given for a part of their body, then checks that
// the hero's words change with his form. The words come from the species record that a monster
// points to, and the hero has such a monster of his own, hero_monst. That record has to be brought
// up to date after a change of form, before a word is asked for.
class BodyParts : public HeroFixture {};

TEST_F(BodyParts, EachSpeciesNamesItsPartsByItsBody)
{
    struct row {
        const char* species_name;
        int part;
        const char* word;
    };
    // Some species depart from their body in one part only: the stalker has an ordinary head but a
    // swirl for a hand.
    const row rows[] = {
        {"サメ", BP_HAIR, "頭"},               {"サメ", BP_HAND, "胸ひれ"},
        {"馬", BP_HAND, "前爪"},               {"馬", BP_FINGER, "前蹄"},
        {"オオガラス", BP_ARM, "翼"},          {"さまよう目", BP_EYE, "角膜"},
        {"さまよう目", BP_HAND, "触手"},       {"クラゲ", BP_TOE, "触手"},
        {"クラゲ", BP_HEAD, "脳の領域"},       {"クラーケン", BP_NECK, "えら"},
        {"ロゼ", BP_HAND, "前爪"},             {"ロゼ", BP_HAIR, "毛皮"},
        {"黄色い光", BP_FINGERTIP, "光"},      {"ストーカー", BP_HEAD, "頭"},
        {"ストーカー", BP_HAND, "渦巻"},       {"炎の渦", BP_LUNG, "中心"},
        {"赤色ドラゴン", BP_HAIR, "鱗"},       {"赤色ドラゴン", BP_HAND, "前爪"},
        {"ロングワーム", BP_ARM, "前区"},      {"苔の怪物", BP_HEAD, "傘"},
        {"酸のブロッブ", BP_BLOOD, "体液"},    {"エルフ", BP_HANDED, "手にする"},
        {"エルフ", BP_STOMACH, "胃"},          {"ジャッカル", BP_LIGHT_HEADED, "めまいがした"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.species_name);
        const int n = species_by_name(r.species_name);
        // A name that is not found would index in front of the table, so the whole test stops
        // here.
        ASSERT_GE(n, 0);
        monst m{};
        m.data = &species_table[n];
        EXPECT_STREQ(mon_body_part(&m, r.part), r.word) << r.part;
    }
}

TEST_F(BodyParts, APartNumberOutsideTheTableHasNoWord)
{
    // The numbers just below and just above the valid range give an empty string, not null.
    monst m{};
    m.data = &species_table[species_by_name("エルフ")];
    EXPECT_STREQ(mon_body_part(&m, -1), "");
    EXPECT_STREQ(mon_body_part(&m, body_part_count), "");
}

TEST_F(BodyParts, TheHerosWordsFollowHisForm)
{
    apply_form_properties();
    EXPECT_STREQ(hero_body_part(BP_HAND), "手");
    hero.cur_form = species_by_name("馬");
    // Setting cur_form alone is not enough: this call points hero_monst at the new species, where
    // the words are taken from.
    apply_form_properties();
    EXPECT_EQ(hero_monst.data, &species_table[hero.cur_form]);
    EXPECT_STREQ(hero_body_part(BP_HAND), "前爪");
}

}  // namespace
