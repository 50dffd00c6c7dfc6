// Weapon skills: the start of every role, practice and slots, the advance
// history and its loss, the skill of an object, and the enhance menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/combat/combat.h"
#include "core/combat/weapon_skills.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/worn_slots.h"
#include "tests/support/hero_fixture.h"

namespace {

// A fixture with two ways to prepare the skills: start() runs the real setup for a role and its
// pack, and set_only() writes one skill by hand and leaves the others restricted. The tests then
// train, advance or lose skills and check the skill table, the free slots, the advance history and
// the messages.
class WeaponSkills : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        init_object_kinds();
    }
    void TearDown() override
    {
        wielded_weapon = nullptr;
        HeroFixture::TearDown();
    }

    // Starts the chosen role with the given pack (kinds, first on top).
    void start(int role, std::vector<int> kinds = {})
    {
        choose(role, race_human);
        // The vector gets its full size before any address is taken. Growing it later could move
        // the objects and break the nobj links and the inventory pointer.
        pack.assign(kinds.size(), obj{});
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            pack[i].otyp = static_cast<std::int16_t>(kinds[i]);
            pack[i].oclass = object_kinds[kinds[i]].kind_class;
            // Links each object to the next and ends the chain with null at the last.
            pack[i].nobj = i + 1 < kinds.size() ? &pack[i + 1] : nullptr;
        }
        invent = pack.empty() ? nullptr : &pack[0];
        skill_init(role_skill_table(current_role.male_species));
        // The pack belongs to the fixture and is refilled by the next start(), so the inventory
        // must not go on pointing into it.
        invent = nullptr;
        // Reading the messages also empties them, so a test sees only what came after the start.
        messages();
    }

    // A skill set by hand, everything else restricted.
    static void set_only(int skill, int level, int max, int practice)
    {
        // Level 0 means restricted, so afterwards no other skill can be trained or advanced. Any
        // further skills a test needs must be set after this call.
        for (skill_entry& e : hero.skills)
            e = {0, 0, 0};
        hero.skills[skill] = {static_cast<std::int8_t>(level), static_cast<std::int8_t>(max),
                              static_cast<std::uint16_t>(practice)};
    }

    // Storage for the starting objects; the inventory points into it only while skill_init runs.
    std::vector<obj> pack;
};

// These are indexes into object_kinds, so they have to follow the order of that table.
constexpr int KIND_ELVEN_DAGGER = 18, KIND_LONG_SWORD = 37, KIND_BOW = 65, KIND_RUBY = 413, KIND_POTION = 272;

TEST_F(WeaponSkills, BareHandsStartAtBasicOnlyWhereTheRoleMaySurpassExpert)
{
    // A start at basic comes with practice 20, the same amount that training from unskilled to
    // basic would have needed.
    struct row {
        int role;
        int level, practice;
    };
    const row rows[] = {
        {role_archeologist, 1, 0}, {role_barbarian, 2, 20}, {role_caveman, 2, 20},
        {role_healer, 1, 0},       {role_knight, 1, 0},     {role_monk, 2, 20},
        {role_priest, 1, 0},       {role_rogue, 1, 0},      {role_ranger, 1, 0},
        {role_samurai, 2, 20},     {role_tourist, 1, 0},    {role_valkyrie, 1, 0},
        {role_wizard, 1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.role);
        start(r.role);
        EXPECT_EQ(hero.skills[SKILL_BARE_HANDS].skill_level, r.level);
        EXPECT_EQ(hero.skills[SKILL_BARE_HANDS].skill_practice, r.practice);
        // After the setup no skill of any role may stand above its own maximum.
        for (const skill_entry& e : hero.skills)
            EXPECT_LE(e.skill_level, e.skill_max);
        // Starting skills are not recorded as advances, so a later loss of levels cannot take them
        // away.
        EXPECT_EQ(hero.skills_advanced_count, 0);
        EXPECT_EQ(hero.skill_slots, 0);
    }
}

TEST_F(WeaponSkills, TheStartingPackAndTheRoleGiveBasicSkills)
{
    // Arrows are ammunition and teach nothing; the sword does.
    start(role_valkyrie, {KIND_LONG_SWORD, KIND_ARROW});
    EXPECT_EQ(hero.skills[SKILL_LONG_SWORD].skill_level, LEVEL_BASIC);
    EXPECT_EQ(hero.skills[SKILL_LONG_SWORD].skill_practice, 20);
    // Had the arrows taught their launcher's skill, this would be basic.
    EXPECT_EQ(hero.skills[SKILL_BOW].skill_level, LEVEL_RESTRICTED);
    // The role may learn the dagger but carries none, so the skill is open without being basic.
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_level, LEVEL_UNSKILLED);

    // An empty pack, so these two skills can come only from the role itself.
    start(role_wizard);
    EXPECT_EQ(hero.skills[SKILL_ATTACK_SPELL].skill_level, LEVEL_BASIC);
    EXPECT_EQ(hero.skills[SKILL_ENCHANTMENT_SPELL].skill_level, LEVEL_BASIC);

    // The knight's pony makes him a basic rider.
    start(role_knight);
    EXPECT_EQ(hero.skills[SKILL_RIDING].skill_level, LEVEL_BASIC);
}

TEST_F(WeaponSkills, AStartingSkillAboveTheRolesMaximumIsReportedAndAllowed)
{
    // The valkyrie's table has no bow.
    choose(role_valkyrie, race_human);
    // The bow is put in the inventory by hand because start() throws away the messages, and the
    // report is what this test reads.
    obj bow{};
    bow.otyp = KIND_BOW;
    bow.oclass = CLASS_WEAPON;
    invent = &bow;
    skill_init(role_skill_table(current_role.male_species));
    invent = nullptr;
    EXPECT_EQ(hero.skills[SKILL_BOW].skill_level, LEVEL_BASIC);
    // The maximum is raised to the level given by the pack, which keeps the level within its
    // limit.
    EXPECT_EQ(hero.skills[SKILL_BOW].skill_max, LEVEL_BASIC);
    const std::vector<std::string> shown = messages();
    // Stops here when nothing was shown, as front() may not be called on an empty vector.
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find("skill_init: curr > max: 弓"), std::string::npos);
}

TEST_F(WeaponSkills, AdvancingNeedsPracticeAndSlots)
{
    // The practice needed is 20 times the square of the level: 20 at level 1, 80 at 2, 180 at 3. A
    // dagger or two-weapon advance costs as many slots as the present level, so 2 at level 2.
    // Spells and bare hands cost about half: 1 slot at level 2, and 2 at level 3. The last two
    // rows are refused whatever the practice, one at its maximum and one restricted.
    struct row {
        int skill, level, max, practice, slots;
        bool advanceable;
    };
    const row rows[] = {
        {SKILL_DAGGER, 1, 4, 19, 1, false},
        {SKILL_DAGGER, 1, 4, 20, 1, true},
        {SKILL_DAGGER, 1, 4, 20, 0, false},
        {SKILL_DAGGER, 2, 4, 79, 2, false},
        {SKILL_DAGGER, 2, 4, 80, 1, false},
        {SKILL_DAGGER, 2, 4, 80, 2, true},
        {SKILL_ATTACK_SPELL, 2, 4, 80, 1, true},
        {SKILL_BARE_HANDS, 3, 5, 180, 1, false},
        {SKILL_BARE_HANDS, 3, 5, 180, 2, true},
        {SKILL_TWO_WEAPON, 2, 4, 80, 1, false},
        {SKILL_DAGGER, 4, 4, 500, 9, false},
        {SKILL_DAGGER, 0, 4, 500, 9, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.skill << " at " << r.level);
        set_only(r.skill, r.level, r.max, r.practice);
        hero.skill_slots = r.slots;
        EXPECT_EQ(can_advance_skill(r.skill, false), r.advanceable);
    }
}

TEST_F(WeaponSkills, AnAdvanceSpendsSlotsAndIsRecorded)
{
    set_only(SKILL_DAGGER, 2, 4, 80);
    // The step from level 2 costs 2 slots and leaves 1.
    hero.skill_slots = 3;
    advance_skill(SKILL_DAGGER);
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_level, 3);
    EXPECT_EQ(hero.skill_slots, 1);
    EXPECT_EQ(hero.skills_advanced_count, 1);
    // The history notes which skill was advanced, so that a loss of levels can undo the latest
    // one.
    EXPECT_EQ(hero.skill_advance_order[0], SKILL_DAGGER);
    // Practice and slots are filled up again for the step from 3 to 4. That is this skill's
    // maximum, hence the different second message.
    hero.skills[SKILL_DAGGER].skill_practice = 180;
    hero.skill_slots = 3;
    advance_skill(SKILL_DAGGER);
    EXPECT_EQ(messages(), (std::vector<std::string>{"短剣のスキルをさらに高めた．",
                                                    "短剣のスキルを最高に高めた．"}));
}

TEST_F(WeaponSkills, NothingAdvancesAfterSixtyAdvances)
{
    // Practice, slots and maximum would all allow an advance, so only the full count can be the
    // reason for the refusal.
    set_only(SKILL_DAGGER, 1, 6, 5000);
    hero.skill_slots = 100;
    hero.skills_advanced_count = max_skill_advances;
    EXPECT_FALSE(can_advance_skill(SKILL_DAGGER, false));
    EXPECT_FALSE(could_advance_skill(SKILL_DAGGER));
    // Debug mode with the second argument set does not lift the limit either.
    game_flags.debug_mode = true;
    EXPECT_FALSE(can_advance_skill(SKILL_DAGGER, true));
}

TEST_F(WeaponSkills, LosingLevelsTakesFreeSlotsThenTheLatestAdvance)
{
    // The level and the history have to agree: one recorded dagger advance, the step from 2 to 3.
    set_only(SKILL_DAGGER, 3, 4, 180);
    hero.skill_slots = 2;
    hero.skills_advanced_count = 1;
    hero.skill_advance_order[0] = SKILL_DAGGER;
    // A free slot is taken first, so the skill itself is untouched.
    lose_weapon_skill(1);
    EXPECT_EQ(hero.skill_slots, 1);
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_level, 3);

    hero.skill_slots = 0;
    // With no free slot the latest advance is undone. The dagger falls to 2, its 2 slots come
    // back, and one of them pays for the loss.
    lose_weapon_skill(1);
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_level, 2);
    EXPECT_EQ(hero.skills_advanced_count, 0);
    EXPECT_EQ(hero.skill_slots, 1);  // the two slots of that advance, less one

    // With nothing left to take a loss does nothing.
    hero.skill_slots = 0;
    // The dagger is still at 2, but the history is empty, and only recorded advances can be taken
    // back.
    lose_weapon_skill(3);
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_level, 2);
    EXPECT_EQ(hero.skill_slots, 0);
}

TEST_F(WeaponSkills, ALostAdvanceAtUnskilledIsReportedAndTheSkillStaysUsable)
{
    // The history claims an advance for a skill that is still unskilled, a contradiction made on
    // purpose. One level lower would be 0, which means restricted and would close the skill for
    // good.
    set_only(SKILL_SABER, 1, 4, 0);
    hero.skills_advanced_count = 1;
    hero.skill_advance_order[0] = SKILL_SABER;
    lose_weapon_skill(1);
    EXPECT_EQ(hero.skills[SKILL_SABER].skill_level, LEVEL_UNSKILLED);
    // The bad entry is removed all the same, so it is not met again at the next loss.
    EXPECT_EQ(hero.skills_advanced_count, 0);
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find("lose_weapon_skill (10)"), std::string::npos);
}

TEST_F(WeaponSkills, PracticeStopsAtItsLimitAndSpeaksOnceWhenReady)
{
    set_only(SKILL_DAGGER, 1, 4, 0);
    hero.skill_slots = 1;
    // 19 is one short of the 20 needed, so nothing is said yet.
    train_skill(SKILL_DAGGER, 19);
    EXPECT_TRUE(messages().empty());
    train_skill(SKILL_DAGGER, 1);
    // The skill was ready before this call, so it adds practice without a second message; the
    // check below reads both calls together.
    train_skill(SKILL_DAGGER, 1);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"武器のスキルを高める自信が湧いてきた．"}));
    // 21 + 70000 does not fit the 16-bit counter. It has to stop at 65535, for wrapping round
    // would leave 4485 and lose practice.
    train_skill(SKILL_DAGGER, 70000);
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_practice, 65535);
    train_skill(SKILL_DAGGER, 10);
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_practice, 65535);

    // A restricted skill learns nothing.
    train_skill(SKILL_BOW, 50);
    EXPECT_EQ(hero.skills[SKILL_BOW].skill_practice, 0);
}

TEST_F(WeaponSkills, NewSlotsSpeakOnlyWhenMoreSkillsBecomeAdvanceable)
{
    // The dagger has its practice but needs 2 slots. The first slot changes nothing, the second
    // makes it ready and brings the message, and the third opens no further skill and stays
    // silent.
    set_only(SKILL_DAGGER, 2, 4, 80);
    gain_skill_slots(1);
    EXPECT_TRUE(messages().empty());
    gain_skill_slots(1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"スキルを高める自信が湧いてきた．"}));
    gain_skill_slots(1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(WeaponSkills, TheSkillOfAnObject)
{
    // Ammunition gives the skill of its launcher: an arrow the bow, a rock or a ruby the sling. A
    // tool may have a skill, as the pick-axe does, or none, as the lamp; 0 means no skill.
    struct row {
        int kind;               // -1: no object
        int skill;
    };
    const row rows[] = {
        {-1, SKILL_BARE_HANDS}, {KIND_ARROW, SKILL_BOW},  {KIND_ROCK, SKILL_SLING},
        {KIND_RUBY, SKILL_SLING}, {KIND_PICK_AXE, SKILL_PICK_AXE}, {KIND_OIL_LAMP, 0},
        {KIND_POTION, 0},       {KIND_ELVEN_DAGGER, SKILL_DAGGER},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        // Only the kind and the class are filled in, which is all that the lookup needs.
        obj o{};
        if (r.kind >= 0) {
            o.otyp = static_cast<std::int16_t>(r.kind);
            o.oclass = object_kinds[r.kind].kind_class;
        }
        EXPECT_EQ(weapon_skill_of(r.kind >= 0 ? &o : nullptr), r.skill);
    }
    EXPECT_EQ(hero_weapon_skill(), SKILL_BARE_HANDS);
    // The flag alone decides: two-weapon skill is reported even though nothing is wielded here.
    hero.two_weapon = 1;
    EXPECT_EQ(hero_weapon_skill(), SKILL_TWO_WEAPON);
}

TEST_F(WeaponSkills, SkillNamesFollowTheKindTableAndTheRole)
{
    // Indexed by skill number, with entry 0 for no skill, so the order must be that of the skill
    // constants.
    const char* const names[SKILL_LAST + 1] = {
        "no skill", "短剣", "ナイフ", "斧", "つるはし", "小剣", "幅広の剣", "長剣", "両手剣",
        "シミター", "サーベル", "こん棒", "メイス", "モーニングスター", "フレイル", "ハンマー",
        "六尺棒", "長斧", "槍", "トライデント", "ランス", "弓", "スリング", "クロスボゥ",
        "投げ矢", "手裏剣", "ブーメラン", "鞭", "ユニコーンの角", "攻撃", "治癒", "予知",
        "補助", "僧侶", "脱出", "物質", "素手", "二刀流", "騎乗"};
    for (int s = 0; s <= SKILL_LAST; ++s)
        EXPECT_STREQ(skill_name(s), names[s]) << s;
    // For these two roles bare hands go by the name of a martial art, so the name has to be looked
    // up after the role is chosen.
    for (int role : {role_samurai, role_monk}) {
        choose(role, race_human);
        EXPECT_STREQ(skill_name(SKILL_BARE_HANDS), "体術");
    }
}

// Adds nothing to the fixture; it only gives the menu tests a suite name of their own.
class EnhanceMenu : public WeaponSkills {};

TEST_F(EnhanceMenu, ShowsEveryGroupAndOnlyLooksWhenNothingCanAdvance)
{
    // One skill is open and it has no practice, so nothing can advance. The menu must then be for
    // looking only, without the lines that explain the marks, and the headings of the empty groups
    // still appear.
    set_only(SKILL_BARE_HANDS, 1, 4, 0);
    EXPECT_EQ(enhance_skills_command(), 0);
    ASSERT_EQ(recording_port.menus.size(), 1u);
    const recorded_menu& m = recording_port.menus[0];
    EXPECT_EQ(m.title, "現在のスキル：");
    EXPECT_EQ(m.how, PICK_NONE);
    EXPECT_EQ(m.texts(), (std::vector<std::string>{"戦いのスキル", "  素手 [初心者]", "武器のスキル",
                                                   "魔法のスキル"}));
    // Headings take the attribute set in the options, so the test compares with the option and not
    // with a fixed value.
    EXPECT_EQ(m.items[0].attr, iflags.menu_headings);
}

TEST_F(EnhanceMenu, MarksPractisedAndPeakedSkillsAndAdvancesThePickedOne)
{
    // This comes first because it clears every other skill; the three below are then added, one
    // for each remaining kind of line in the menu.
    set_only(SKILL_DAGGER, 1, 2, 20);
    // The practice is enough, but level 2 needs 2 slots and there is only 1, hence the star in the
    // menu.
    hero.skills[SKILL_KNIFE] = {2, 4, 80};      // practised, short of slots
    hero.skills[SKILL_AXE] = {1, 4, 0};
    hero.skills[SKILL_SABER] = {2, 2, 80};      // at its maximum
    hero.skill_slots = 1;
    // The answer is queued before the command, which opens the menu and reads the choice in one
    // call. The text must equal the menu line to the last space.
    recording_port.menu_answers.push_back({{"  短剣     [初心者]"}, false});
    EXPECT_EQ(enhance_skills_command(), 0);
    ASSERT_EQ(recording_port.menus.size(), 1u);
    const recorded_menu& m = recording_port.menus[0];
    EXPECT_EQ(m.title, "スキルを選択してください：");
    EXPECT_EQ(m.how, PICK_ONE);
    // Names are padded to the longest one shown. Only the dagger can be picked and is indented by
    // two columns; the other skills get six, with room for a mark. Restricted skills are left out.
    EXPECT_EQ(m.texts(), (std::vector<std::string>{
                             "(\"*\"がついているスキルはもっと経験をつめば高められる．)",
                             "(\"#\"がついているスキルはこれ以上高められない．)",
                             "",
                             "戦いのスキル",
                             "武器のスキル",
                             "  短剣     [初心者]",
                             "   *  ナイフ   [入門者]",
                             "      斧       [初心者]",
                             "   #  サーベル [入門者]",
                             "魔法のスキル",
                         }));
    // Shows that the queued text was found in the menu; a wrong space would otherwise look like a
    // choice that had no effect.
    EXPECT_TRUE(recording_port.unmatched_picks.empty());
    EXPECT_EQ(hero.skills[SKILL_DAGGER].skill_level, LEVEL_BASIC);
    EXPECT_EQ(hero.skill_slots, 0);
    // Level 2 is the maximum set above, so the first advance already gives the message for the
    // peak.
    EXPECT_EQ(messages(), (std::vector<std::string>{"短剣のスキルを最高に高めた．"}));
}

TEST_F(EnhanceMenu, SaysWhenAnotherSkillCanStillAdvance)
{
    set_only(SKILL_DAGGER, 1, 4, 20);
    hero.skills[SKILL_KNIFE] = {1, 4, 20};
    // Each advance from level 1 costs one slot, so after the dagger one is left for the knife, and
    // the second message follows.
    hero.skill_slots = 2;
    // Fewer spaces than in the test above, since the longest name in this menu is the shorter one
    // of the knife.
    recording_port.menu_answers.push_back({{"  短剣   [初心者]"}, false});
    enhance_skills_command();
    EXPECT_TRUE(recording_port.unmatched_picks.empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{"短剣のスキルをさらに高めた．",
                                                    "さらにスキルを高めることができそうな気がした！"}));
}

}  // namespace
