// Worn slots: filling and emptying slots with the wornmask bits and the
// property words in step, the hand slots' melee flag, the look-ups, the skip
// marks, and the armour class that the worn pieces give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dungeon/level.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/worn_slots.h"
#include "tests/support/hero_fixture.h"

namespace {

// Checks that three records of one fact agree: the slot pointer, the object's wornmask and the
// hero's property words. Setworn and the hand-slot setters write them, the look-ups read them, and
// recalc_hero_ac adds up the armour class from the worn pieces. Objects are local variables of
// each test and the slots are globals, so the slots are emptied before and after every test.
constexpr int KIND_LONG_SWORD = 37, KIND_GLAIVE = 45, KIND_BOW = 65, KIND_STEEL_ARMOR = 100, KIND_RING_OF_ADORNMENT = 150, KIND_POTION = 272;

class WornSlots : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        init_object_kinds();
        empty_slots();
    }
    void TearDown() override
    {
        empty_slots();
        // The floor and monster lists may point at locals of a test body that has already ended,
        // so they are cut before the base class tears down.
        level.fobj = nullptr;
        level.fmon = nullptr;
        HeroFixture::TearDown();
    }
    static void empty_slots()
    {
        // The row with mask 0 ends the table. Slots are nulled directly and not through Setworn,
        // which would touch the old occupant; in TearDown that object no longer exists.
        for (const worn_slot_row* row = worn_slot_table; row->mask; ++row)
            *row->slot = nullptr;
        worn_skin = nullptr;
        // Empty hands count as holding no melee weapon, the same state that clear_wield_slot
        // leaves.
        not_weapon_wielded = true;
    }
    static obj make(int kind)
    {
        // Value initialisation leaves the links, wornmask and state at zero. The object is
        // returned by value, so the caller's variable must outlive its stay in a slot or list.
        obj o{};
        o.otyp = static_cast<std::int16_t>(kind);
        o.oclass = object_kinds[kind].kind_class;
        o.quan = 1;
        return o;
    }
    std::vector<std::string> impossibles()
    {
        std::vector<std::string> found;
        for (const std::string& t : messages())
            if (t.find("impossible") != std::string::npos || t.find("Setworn") != std::string::npos
                || t.find("which_armor") != std::string::npos)
                found.push_back(t);
        return found;
    }
};

TEST_F(WornSlots, RingsGiveTheirPropertyOnAFingerButNotInTheHand)
{
    obj ring = make(KIND_RING_OF_ADORNMENT);
    // In the hand the ring is recorded in the slot and in wornmask but grants nothing, so the
    // property word stays 0.
    Setworn(&ring, mask_weapon);
    EXPECT_EQ(wielded_weapon, &ring);
    EXPECT_EQ(ring.wornmask, mask_weapon);
    EXPECT_EQ(hero.props[prop_adorned].extrinsic, 0u);

    Setworn(nullptr, mask_weapon);
    EXPECT_EQ(wielded_weapon, nullptr);
    EXPECT_EQ(ring.wornmask, 0u);

    // One mask for both hands fills both ring slots.
    Setworn(&ring, mask_left_ring | mask_right_ring);
    EXPECT_EQ(worn_left_ring, &ring);
    EXPECT_EQ(worn_right_ring, &ring);
    // The property word holds the bits of the slots that grant it, not a count, so each source can
    // be taken away separately.
    EXPECT_EQ(hero.props[prop_adorned].extrinsic, mask_left_ring | mask_right_ring);

    // Works from the object and not from a mask: one call empties both slots that hold it and
    // removes both property bits.
    release_worn_slot(&ring);
    EXPECT_EQ(worn_left_ring, nullptr);
    EXPECT_EQ(worn_right_ring, nullptr);
    EXPECT_EQ(ring.wornmask, 0u);
    EXPECT_EQ(hero.props[prop_adorned].extrinsic, 0u);
}

TEST_F(WornSlots, EmptyingTheWeaponSlotEndsTwoWeaponCombat)
{
    obj sword = make(KIND_LONG_SWORD);
    Setworn(&sword, mask_weapon);
    // Drops whatever wielding the sword said, so the exact comparison below sees only the message
    // about the second weapon.
    messages();
    hero.two_weapon = 1;
    Setworn(nullptr, mask_weapon);
    EXPECT_EQ(hero.two_weapon, 0);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"あなたはもう２つの武器を同時に使用することはできない．"}));
}

TEST_F(WornSlots, HeadgearAndCloaksThatBlockAProperty)
{
    struct row {
        int role, kind;
        std::uint32_t mask;
        int prop;
        bool blocked;
    };
    // The same hat blocks clairvoyance for the valkyrie and not for the wizard, so the role has to
    // be chosen before the piece goes on.
    const row rows[] = {
        {role_valkyrie, KIND_CORNUTHAUM, mask_helmet, prop_clairvoyant, true},
        {role_wizard, KIND_CORNUTHAUM, mask_helmet, prop_clairvoyant, false},
        {role_wizard, KIND_MUMMY_WRAPPING, mask_cloak, prop_invisible, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        choose(r.role, race_human);
        obj piece = make(r.kind);
        Setworn(&piece, r.mask);
        EXPECT_EQ(hero.props[r.prop].blocked != 0, r.blocked);
        Setworn(nullptr, r.mask);
        EXPECT_EQ(hero.props[r.prop].blocked, 0u);
        empty_slots();
    }
}

TEST_F(WornSlots, AnOccupantWithoutItsBitIsReportedAndStillReplaced)
{
    obj old_sword = make(KIND_LONG_SWORD), sword = make(KIND_LONG_SWORD);
    wielded_weapon = &old_sword;        // in the slot, its wornmask never set
    Setworn(&sword, mask_weapon);
    EXPECT_EQ(wielded_weapon, &sword);
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    // 256 is mask_weapon in decimal, the mask the call was made with.
    EXPECT_NE(shown.front().find("Setworn: mask = 256."), std::string::npos);
}

TEST_F(WornSlots, WornArmourSetsSkinAndNudistApart)
{
    obj suit = make(KIND_STEEL_ARMOR);
    hero.nudist = 1;
    // With the skin bit added, the suit goes to worn_skin only: the armour slot stays empty and
    // nudist is kept. The plain armour mask below fills the slot and ends nudist.
    Setworn(&suit, mask_armor | mask_skin);
    EXPECT_EQ(worn_skin, &suit);
    EXPECT_EQ(worn_armor, nullptr);
    EXPECT_EQ(hero.nudist, 1);
    Setworn(&suit, mask_armor);
    EXPECT_EQ(worn_armor, &suit);
    EXPECT_EQ(hero.nudist, 0);
}

TEST_F(WornSlots, WhichArmorForTheHeroAcceptsOnlyArmourMasks)
{
    obj helm = make(KIND_CORNUTHAUM);
    Setworn(&helm, mask_helmet);
    messages();
    EXPECT_EQ(which_armor(&hero_monst, mask_helmet), &helm);
    EXPECT_EQ(which_armor(&hero_monst, mask_cloak), nullptr);
    EXPECT_TRUE(messages().empty());
    // An amulet is not armour, so the null comes with a report; the empty cloak slot above gives
    // null silently, because that question was a proper one.
    EXPECT_EQ(which_armor(&hero_monst, mask_amulet), nullptr);
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find("bad flag in which_armor"), std::string::npos);
    // The helmet row comes before the gloves row in worn_slot_table, so the helm answers here. The
    // cloak row comes before the helmet, which is why the next look-up finds null.
    EXPECT_EQ(worn_item_for_mask(mask_helmet | mask_gloves), &helm);
    // The first slot in table order answers, even when it is empty.
    EXPECT_EQ(worn_item_for_mask(mask_helmet | mask_cloak), nullptr);
}

TEST_F(WornSlots, TheWieldedObjectSaysWhetherTheHandsHoldAMeleeWeapon)
{
    struct row {
        int kind;           // -1 for empty hands, after the sword
        int enchant;
        bool riding;
        bool not_melee;
    };
    // Kind alone does not decide: the glaive counts as a melee weapon only when riding, and the
    // towel with enchant 1 but not with 0. Launcher, ammunition and potion do not count, while the
    // pick-axe does.
    const row rows[] = {
        {-1, 0, false, true},
        {KIND_LONG_SWORD, 0, false, false},
        {KIND_BOW, 0, false, true},
        {KIND_ARROW, 0, false, true},
        {KIND_GLAIVE, 0, false, true},
        {KIND_GLAIVE, 0, true, false},
        {KIND_PICK_AXE, 0, false, false},
        {KIND_TOWEL, 1, false, false},
        {KIND_TOWEL, 0, false, true},
        {KIND_POTION, 0, false, true},
    };
    monst steed{};
    obj sword = make(KIND_LONG_SWORD);
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << (r.riding ? " riding" : ""));
        obj o = r.kind >= 0 ? make(r.kind) : obj{};
        o.enchant = static_cast<std::int8_t>(r.enchant);
        hero.usteed = r.riding ? &steed : nullptr;
        // Wielding the sword first puts the flag at false, so a true afterwards must come from the
        // second call and not from the row before.
        set_wield_slot(&sword);
        set_wield_slot(r.kind >= 0 ? &o : nullptr);
        EXPECT_EQ(not_weapon_wielded, r.not_melee);
        clear_wield_slot();
        EXPECT_EQ(wielded_weapon, nullptr);
        EXPECT_TRUE(not_weapon_wielded);
    }
    // The steed is a local variable, so the hero must not keep its address after the test.
    hero.usteed = nullptr;
}

TEST_F(WornSlots, TheSwapAndQuiverSlotsHoldWithoutGivingProperties)
{
    obj ring = make(KIND_RING_OF_ADORNMENT), arrows = make(KIND_ARROW);
    set_swap_slot(&ring);
    set_quiver_slot(&arrows);
    EXPECT_EQ(swap_weapon, &ring);
    EXPECT_EQ(quivered, &arrows);
    EXPECT_EQ(hero.props[prop_adorned].extrinsic, 0u);
    clear_swap_slot();
    clear_quiver_slot();
    EXPECT_EQ(swap_weapon, nullptr);
    EXPECT_EQ(quivered, nullptr);
    // Joining the two masks with OR gives 0 only if both objects lost their bits.
    EXPECT_EQ(ring.wornmask | arrows.wornmask, 0u);
    clear_quiver_slot();            // already empty: nothing happens
    EXPECT_TRUE(impossibles().empty());
}

TEST_F(WornSlots, PossibleSlotsByClass)
{
    struct row {
        int kind;
        std::uint32_t mask;
    };
    // 0x500 is mask_weapon (0x100) with bit 0x400; the arrow has bit 0x200 as well. The pick-axe
    // gets the same mask as the sword, and a potion fits no slot.
    const row rows[] = {
        {KIND_LONG_SWORD, 0x500}, {KIND_ARROW, 0x700},        {KIND_STEEL_ARMOR, mask_armor},
        {KIND_CORNUTHAUM, mask_helmet}, {KIND_MUMMY_WRAPPING, mask_cloak},
        {KIND_RING_OF_ADORNMENT, 0x60000}, {KIND_TOWEL, mask_eyewear}, {KIND_PICK_AXE, 0x500},
        {KIND_POTION, 0},
    };
    for (const row& r : rows) {
        const obj o = make(r.kind);
        EXPECT_EQ(possible_worn_slots(&o), r.mask) << r.kind;
    }
}

TEST_F(WornSlots, SkipMarksVisitEachObjectOnceAndAreAllCleared)
{
    obj a = make(KIND_ARROW), b = make(KIND_ARROW), c = make(KIND_ARROW), d = make(KIND_ARROW);
    a.nobj = &b;
    // Each call marks the object it returns, so asking again from the same head moves on: first a,
    // then b, then null at the end of the chain.
    EXPECT_EQ(take_next_unskipped(&a), &a);
    EXPECT_EQ(take_next_unskipped(&a), &b);
    EXPECT_EQ(take_next_unskipped(&a), nullptr);
    EXPECT_TRUE(game_context.skip_marks_set);

    // The pack, the floor and a living monster's pack are cleared; a dead
    // monster waiting to be freed is left alone.
    invent = &a;
    level.fobj = &c;
    flag_obj_skipped(&c);
    monst alive{}, dead{};
    // The other monster keeps the 0 hit points of its initialisation, which marks it as dead
    // although it is still linked in the list.
    alive.hit_points = 5;
    alive.minvent = &d;
    alive.nmon = &dead;
    obj e = make(KIND_ARROW);
    dead.minvent = &e;
    flag_obj_skipped(&d);
    flag_obj_skipped(&e);
    level.fmon = &alive;
    clear_all_skip_flags();
    for (const obj* o : {&a, &b, &c, &d})
        EXPECT_EQ(o->state & os_skip_mark, 0u);
    EXPECT_NE(e.state & os_skip_mark, 0u);
    EXPECT_FALSE(game_context.skip_marks_set);
}

// Shares the slot set-up and helpers, and groups the tests of recalc_hero_ac under a name of their
// own.
class HeroArmorClass : public WornSlots {};

TEST_F(HeroArmorClass, WornPiecesRingsAndProtectionCount)
{
    choose(role_valkyrie, race_human);  // her form's own armour class is 10
    hero.armor_class = 10;
    recalc_hero_ac();
    EXPECT_EQ(hero.armor_class, 10);
    // Recalculating 10 to 10 changes nothing, so no status refresh is asked for; the changed total
    // further down does ask for one.
    EXPECT_FALSE(game_context.status_refresh_wanted);

    // 7 for the suit, less its worse erosion 2, plus its enchantment 1.
    obj suit = make(KIND_STEEL_ARMOR);
    suit.enchant = 1;
    // Both kinds of erosion are packed into state, each in its own shifted field: 1 in the first
    // and 2 in the second.
    suit.state = (1u << os_erosion_shift) | (2u << os_erosion2_shift);
    obj helm = make(KIND_CORNUTHAUM);
    obj ring = make(KIND_RING_OF_PROTECTION), plain_ring = make(KIND_RING_OF_ADORNMENT);
    ring.enchant = 2;
    // Only the ring of protection turns its enchantment into armour, so this 5 must not appear in
    // the sum.
    plain_ring.enchant = 5;
    Setworn(&suit, mask_armor);
    Setworn(&helm, mask_helmet);
    Setworn(&ring, mask_left_ring);
    Setworn(&plain_ring, mask_right_ring);
    hero.divine_protection = 3;     // counts only with lasting protection
    hero.spell_protection = 1;
    recalc_hero_ac();
    // Suit 6, helm 1, ring 2 and spell 1 bring 10 down to 0; the divine 3 joins below and gives
    // -3.
    EXPECT_EQ(hero.armor_class, 10 - 6 - 1 - 2 - 1);
    EXPECT_TRUE(game_context.status_refresh_wanted);

    hero.props[prop_protection].intrinsic = from_outside;
    recalc_hero_ac();
    EXPECT_EQ(hero.armor_class, 10 - 6 - 1 - 2 - 1 - 3);
}

TEST_F(HeroArmorClass, ErosionNeverMakesAPieceWorseThanNothingAndTheTotalIsClamped)
{
    choose(role_valkyrie, race_human);
    obj helm = make(KIND_CORNUTHAUM);   // base 1, eroded 3
    // Erosion can take away no more than the piece's own 1, so the helm counts 0 and the class
    // stays 10 instead of rising to 12.
    helm.state = 3u << os_erosion_shift;
    Setworn(&helm, mask_helmet);
    recalc_hero_ac();
    EXPECT_EQ(hero.armor_class, 10);

    // 10 - 200 - 100 would be -290; the result stops at -128, the lowest value of a signed byte.
    hero.spell_protection = 200;
    hero.divine_protection = 100;
    hero.props[prop_protection].intrinsic = from_outside;
    recalc_hero_ac();
    EXPECT_EQ(hero.armor_class, -128);
}

}  // namespace
