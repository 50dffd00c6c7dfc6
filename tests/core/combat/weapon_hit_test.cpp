// What a landed hit does: the hit message by the verbose option, training
// only for a real weapon hit, a poison kill told once, the shade that plain
// blows pass through, and the objects with effects of their own. A lit
// room with the hero at 40, 10 and a sturdy jackal east of him.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/combat/combat.h"
#include "core/combat/hero_melee.h"
#include "core/combat/weapon_hit.h"
#include "core/combat/weapon_skills.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "tests/support/fighter_fixture.h"

namespace {

// Finds a kind by its displayed name with a linear search, the first match winning. Table entries
// may have a null name, so that is tested before strcmp. An unknown name fails the test without
// stopping it, and the caller goes on with kind 0.
int kind_named(const char* name)
{
    for (int i = 0; i < object_kind_count; ++i)
        if (kind_names[object_kinds[i].name_index].name
            && std::strcmp(kind_names[object_kinds[i].name_index].name, name) == 0)
            return i;
    ADD_FAILURE() << "no kind " << name;
    return 0;
}

// Puts the hero and a target in a state where a blow has no bonuses of its own, so the tests can
// read results straight from hit points, practice counts and recorded messages. Tests wield
// something or make an object, call the hit functions, then look at what changed.
class WeaponHit : public fighter_fixture {
protected:
    void SetUp() override
    {
        set_up_hero(5);
        saved_verbose = game_flags.verbose;
        // Average abilities, no damage bonus and a basic long sword skill leave the bare weapon
        // roll as the loss, which the training test depends on.
        for (int a : {attr_str, attr_dex, attr_con})
            hero.attr_max[a] = 10;
        hero.align_type = 0;
        hero.damage_bonus = 0;
        hero.skills[SKILL_LONG_SWORD].skill_level = LEVEL_BASIC;
        hero.skills[SKILL_LONG_SWORD].skill_practice = 0;
        hero.skills[SKILL_BOW].skill_level = LEVEL_BASIC;
        place_target();
    }
    void TearDown() override
    {
        game_flags.verbose = saved_verbose;
        fighter_fixture::TearDown();
    }
    // Puts an object in the hero's hand and keeps its place, worn mask, inventory and weapon
    // pointer in agreement. It replaces the head of the inventory, so a second call drops the
    // earlier item from the pack.
    obj* wield(int kind)
    {
        obj* o = keep(make(kind));
        o->where = OBJ_INVENT;
        o->wornmask = mask_weapon;
        invent = o;
        wielded_weapon = o;
        return o;
    }
    bool saved_verbose = true;
};

TEST_F(WeaponHit, TheHitMessageFollowsTheVerboseOption)
{
    wield(KIND_LONG_SWORD);
    struct row {
        bool verbose;
        std::string shown;
    } rows[] = {
        {true, std::string("あなたの") + mname_def(target) + "への攻撃は命中した"},
        {false, "攻撃は命中した．"},
    };
    for (const row& r : rows) {
        // Cleared for each row, since the size check below must count the messages of one blow
        // only.
        recording_port.calls.clear();
        game_flags.verbose = r.verbose;
        EXPECT_TRUE(hit_mon_with_obj(target, wielded_weapon, hit_melee, 10));
        const std::vector<std::string> shown = messages();
        ASSERT_EQ(shown.size(), 1u) << r.verbose;
        // rfind with position 0 asks whether the line starts with the text. The verbose line may
        // go on after it, while the short one must match in full.
        EXPECT_EQ(shown[0].rfind(r.shown, 0), 0u) << shown[0];
        if (!r.verbose) {
            EXPECT_EQ(shown[0], r.shown);
        }
    }
}

// With no strength, ring or skill bonus the loss is the weapon's own roll:
// the skill is trained exactly when that roll is above 1.
TEST_F(WeaponHit, OnlyAWeaponHitForMoreThanOneTrains)
{
    wield(KIND_LONG_SWORD);
    int trained = 0, untrained = 0;
    // Each blow compares its own loss with its own gain: a loss of 1 must add no practice, a loss
    // of 5 exactly one point.
    for (int i = 0; i < 60; ++i) {
        const int before_hp = target->hit_points;
        const int before_practice = hero.skills[SKILL_LONG_SWORD].skill_practice;
        // An assertion, because the hit points of a target that died would make the later rounds
        // meaningless.
        ASSERT_TRUE(hit_mon_with_obj(target, wielded_weapon, hit_melee, 10));
        const int loss = before_hp - target->hit_points;
        const int gain = hero.skills[SKILL_LONG_SWORD].skill_practice - before_practice;
        EXPECT_EQ(gain, loss > 1 ? 1 : 0) << "loss " << loss;
        (gain ? trained : untrained)++;
    }
    // These two checks make sure that the loop met both cases; otherwise the rule above could pass
    // with one half never tried.
    EXPECT_GT(trained, 0);
    EXPECT_GT(untrained, 0);
}

TEST_F(WeaponHit, AHarmlessBlowAtTheShadeCountsNoWeaponHit)
{
    wield(KIND_LONG_SWORD);
    monst* shade = add_test_monster("影", 42, 10);
    const int before_hp = shade->hit_points;
    // Starting at 4 and not at 0 lets the test notice a reset of the counter as well as an
    // increase.
    hero.conduct_weapon_hits = 4;
    const species_attack attack = {254, 0, 1, 4};
    bool hit = true;
    // The two results differ: the return value says that the shade is still alive, while the flag
    // passed in as true comes back false because the blow had no effect.
    EXPECT_TRUE(resolve_melee_roll(shade, wielded_weapon, &hit, 20, 0, &attack, 10));
    EXPECT_FALSE(hit);
    EXPECT_EQ(shade->hit_points, before_hp);
    EXPECT_EQ(hero.conduct_weapon_hits, 4);
    EXPECT_EQ(lines_containing("は" + std::string(mname_def(shade)) + "を通りぬけた．"), 1);
    EXPECT_EQ(lines_containing("命中"), 0);
}

TEST_F(WeaponHit, OnlyTheListedObjectsAndSilverHurtTheShade)
{
    // The silver spear stands for the silver rule and the rows before it for the listed objects.
    // The long sword and the towel are the contrast that must do nothing.
    struct row {
        const char* kind;
        bool hurts;
    } rows[] = {{"岩", true}, {"重い鉄球", true}, {"鉄の鎖", true}, {"鏡", true},
                {"にんにく", true}, {"銀の槍", true}, {"長剣", false}, {"タオル", false}};
    for (const row& r : rows) {
        obj* o = keep(make(kind_named(r.kind)));
        EXPECT_EQ(shade_affecting_obj(o), r.hurts) << r.kind;
    }
    EXPECT_FALSE(shade_affecting_obj(nullptr));
}

// A poisoned arrow fired from its bow: one in ten the poison kills, told by
// its own line and no kill message after it.
TEST_F(WeaponHit, APoisonKillIsToldOnceWithoutTheKillMessage)
{
    // The bow has to be in hand so that the arrow counts as fired and not as thrown by hand.
    wield(kind_named("弓"));
    const int arrow_kind = kind_named("矢");
    int kills = 0;
    // Stops at the first poison kill. At one chance in ten, 80 arrows all fail about twice in ten
    // thousand runs, and the fixed sequence of the loop ends there in any case.
    for (int i = 0; i < 80 && kills == 0; ++i) {
        recording_port.calls.clear();
        monst* m = add_test_monster("ジャッカル", 41, 11);
        // With 1000 hit points the arrow's own damage cannot kill, so a death here can only come
        // from the poison.
        m->hit_points = m->max_hit_points = 1000;
        obj* arrow = keep(make(arrow_kind));
        // On an arrow this state bit means that it is poisoned.
        obj_set(arrow, os_trapped, true);
        const bool alive = hit_mon_with_obj(m, arrow, hit_thrown, 10);
        if (lines_containing("毒は致死量だった．．．") == 0) {
            EXPECT_TRUE(alive);
            continue;
        }
        ++kills;
        EXPECT_FALSE(alive);
        EXPECT_LE(m->hit_points, 0);
        EXPECT_EQ(lines_containing("を倒した"), 0);
    }
    // Without this check the test would also pass if no arrow had ever killed.
    EXPECT_EQ(kills, 1);
}

TEST_F(WeaponHit, ACreamPieBlindsWithoutHarmAndACameraEndsTheHitSilently)
{
    // Not passed to keep(), unlike the arrows: the hit uses the pie up, and the cleared thrownobj
    // below is the sign of that.
    obj* pie = make(kind_named("クリームパイ"));
    thrownobj = pie;
    const int before_hp = target->hit_points;
    EXPECT_TRUE(hit_mon_with_obj(target, pie, hit_thrown, 10));
    EXPECT_EQ(thrownobj, nullptr);
    EXPECT_EQ(target->hit_points, before_hp);
    // The blindness timer sits in the high bits of status1; the mask picks it out and the shift by
    // 24 brings it down to a plain count.
    const int blind = static_cast<int>((target->status1 & ms1_blind_timer) >> 24);
    EXPECT_GE(blind, 21);
    EXPECT_LE(blind, 45);
    // The timer alone is not enough: the bit for sight must be cleared along with it.
    EXPECT_FALSE(target->status1 & ms1_can_see);

    recording_port.calls.clear();
    obj* camera = make(kind_named("高価なカメラ"));
    thrownobj = camera;
    EXPECT_TRUE(hit_mon_with_obj(target, camera, hit_thrown, 10));
    EXPECT_EQ(target->hit_points, before_hp);
    EXPECT_EQ(lines_containing("あなたはカメラを壊すことができた．おめでとう！"), 1);
    EXPECT_EQ(lines_containing("命中"), 0);
}

TEST_F(WeaponHit, AFreshEggThrownAtACockatriceTurnsToARock)
{
    monst* cockatrice = add_test_monster("コカトリス", 42, 10);
    // Enough hit points for the cockatrice to live through both eggs, as the second row throws at
    // the same one.
    cockatrice->hit_points = cockatrice->max_hit_points = 100;
    // The rows sit on the two sides of the limit: an egg 400 turns old still counts as fresh, one
    // of 401 does not.
    struct row {
        int age;
        bool becomes_rock;
    } rows[] = {{400, true}, {401, false}};
    for (const row& r : rows) {
        recording_port.calls.clear();
        obj* egg = make(kind_named("卵"));
        // The age field holds the turn on which the egg was laid, so its age in turns is
        // subtracted from the present turn.
        egg->age = monster_turn_counter - r.age;
        thrownobj = egg;
        EXPECT_TRUE(hit_mon_with_obj(cockatrice, egg, hit_thrown, 10));
        // The square of the cockatrice, where the rock is left. It is not emptied between rows, so
        // the order of the rows matters.
        const std::vector<const obj*> there = pile(42, 10);
        if (r.becomes_rock) {
            EXPECT_EQ(lines_containing("もう卵が孵化することはないだろう．．．"), 1);
            ASSERT_EQ(there.size(), 1u);
            EXPECT_EQ(there[0]->otyp, kind_named("石"));
            EXPECT_EQ(there[0]->oclass, CLASS_GEM);
        } else {
            EXPECT_EQ(lines_containing("ビチャッ！"), 1);
            EXPECT_EQ(there.size(), 1u);  // only the rock of the first row
            EXPECT_EQ(thrownobj, nullptr);
        }
    }
}

TEST_F(WeaponHit, ALanceJoustsUpToOnceInFiveTimesItsRating)
{
    obj* lance = wield(kind_named("ランス"));
    // The steed is put at 0, 0, away from the target, because only the hero's pointer to it
    // matters here.
    monst* steed = add_test_monster(species_table[PM_PONY].sp_name, 0, 0);
    hero.usteed = steed;
    // Of 2000 tries the three levels should joust about 400, 800 and 1600 times.
    struct row {
        int level, jousts_in_five;
    } rows[] = {{LEVEL_RESTRICTED, 1}, {LEVEL_BASIC, 2}, {LEVEL_EXPERT, 4}};
    for (const row& r : rows) {
        hero.skills[SKILL_LANCE].skill_level = static_cast<std::int8_t>(r.level);
        int jousts = 0;
        for (int i = 0; i < 2000; ++i)
            jousts += joust_result(target, lance) != 0;
        // At 800 expected the standard deviation is about 22, so a margin of 90 is some four
        // deviations, yet far less than the gap of 400 between the first two levels.
        EXPECT_NEAR(jousts, 2000 * r.jousts_in_five / 5, 90) << r.level;
    }
    // The skill is still expert from the last row, where four tries in five would joust, so the
    // zero shows that fumbling rules it out.
    hero.props[prop_fumbling].intrinsic = 1;
    EXPECT_EQ(joust_result(target, lance), 0);
    hero.props[prop_fumbling].intrinsic = 0;
    hero.usteed = nullptr;
}

TEST_F(WeaponHit, TheConfusingTouchFadesWithItsOwnMessage)
{
    // The wording depends on two things: whether this was the last touch, and whether the hero
    // sees the glow or only feels the numbness. Only the blind hero with touches left gets a line
    // without the leading subject.
    struct row {
        int touches;
        bool blind;
        const char* ending;
        bool with_subject;
    } rows[] = {
        {1, false, "輝きはなくなった．", true},
        {1, true, "痺れがとれた．", true},
        {3, false, "輝きがなくなってきた．", true},
        {3, true, "痺れがとれてきた．", false},
    };
    for (const row& r : rows) {
        recording_port.calls.clear();
        hero.confuse_touch = r.touches;
        hero.props[prop_blinded].intrinsic = r.blind ? 5 : 0;
        // A monster that is already confused spends no touch, so the effect of the previous row
        // has to be removed first.
        target->status2 &= ~ms2_confused;
        EXPECT_TRUE(hit_mon_with_obj(target, nullptr, hit_melee, 10));
        EXPECT_EQ(hero.confuse_touch, r.touches - 1);
        EXPECT_TRUE(target->status2 & ms2_confused);
        EXPECT_EQ(lines_containing(r.ending), 1) << r.touches << r.blind;
        bool with_subject = false;
        // Finds the fading line among all the messages and notes whether it begins with the
        // subject.
        for (const std::string& line : messages())
            if (line.find(r.ending) != std::string::npos)
                with_subject = line.rfind("あなたの", 0) == 0;
        EXPECT_EQ(with_subject, r.with_subject) << r.touches << r.blind;
        if (!r.blind) {
            EXPECT_EQ(lines_containing("は混乱しているようだ．"), 1);
        }
    }
    hero.props[prop_blinded].intrinsic = 0;

    // An already confused monster spends no touch.
    recording_port.calls.clear();
    // The target is still confused from the last row and is left so on purpose.
    hero.confuse_touch = 2;
    EXPECT_TRUE(hit_mon_with_obj(target, nullptr, hit_melee, 10));
    EXPECT_EQ(hero.confuse_touch, 2);
    EXPECT_EQ(lines_containing("輝き"), 0);
}

} // namespace
