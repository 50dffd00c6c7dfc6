// The rot timers: a corpse rotting on the floor, where a monster may have
// hidden under it, in the hero's hands or pack, and a container that must
// keep its contents.
#include <gtest/gtest.h>

#include <string>

#include "core/objects/object_lists.h"
#include "core/objects/object_rot.h"
#include "tests/support/timer_fixture.h"

namespace {

// Starts a rot timer that is due at once, runs the due timers and looks at what is left behind.
// The helpers set up a corpse on the floor and trigger the rot, while the tests vary who or what
// holds the object. Besides the object itself, they check the references to it: map square, worn
// slot, monster's weapon and container.
class ObjectRot : public timer_fixture {
protected:
    obj* floor_corpse(int x, int y)
    {
        obj* o = pack_corpse(10);
        // pack_corpse leaves the new corpse at the head of the pack, so moving the head on by one
        // unlinks it. It is then marked free before being placed, so that it belongs to one list
        // only.
        invent = o->nobj;
        o->nobj = nullptr;
        o->where = OBJ_FREE;
        place_object(o, x, y);
        return o;
    }
    static int concealing_species()
    {
        for (int i = 0; i < species_count; ++i)
            if (species_table[i].sp_flags1 & m1_conceals)
                return i;
        return -1;
    }
    void rot_at_once(obj* o)
    {
        // A delay of 0 makes the timer due immediately. A failed ASSERT leaves only this helper,
        // and the calling test carries on.
        ASSERT_TRUE(start_timer(0, TIMER_OBJECT, ROT_CORPSE, owner_of(o)));
        run_due_timers();
    }
};

TEST_F(ObjectRot, AFloorCorpseRotsAwayAndAMonsterHiddenUnderItIsSeenWhenNothingIsLeft)
{
    const int hider = concealing_species();
    ASSERT_GE(hider, 0);
    for (bool something_left : {false, true}) {
        SCOPED_TRACE(something_left);
        // Each round starts from an empty map. The level is reset before the objects are cleared,
        // so its grid stops pointing at them first.
        level = level_record{};
        level.traits.hero_memory = 1;
        objects.clear();
        monsters.clear();
        // The statue stays on the square after the corpse has gone, so the monster still has
        // something to hide under.
        if (something_left)
            add_object(40, 10, KIND_STATUE);
        obj* corpse = floor_corpse(40, 10);
        monst& m = add_monster(40, 10, hider);
        m.status1 |= ms1_hidden;
        rot_at_once(corpse);
        EXPECT_EQ(level.object_grid[40][10] != nullptr, something_left);
        EXPECT_EQ(mon_hidden(&m), something_left);
        if (!something_left) {
            EXPECT_EQ(level.fobj, nullptr);
        }
    }
}

TEST_F(ObjectRot, ACarriedCorpseLeavesItsSlotWithItsMessage)
{
    // Mask 0 with a null slot is a corpse that is merely carried. Only the wielded one has its own
    // opening words and ends in an exclamation mark.
    struct slot_case {
        std::uint32_t mask;
        obj** slot;
        const char* lead;
        const char* end;
    } cases[] = {
        {mask_weapon, &wielded_weapon, "あなたの手にしている", "は腐ってしまった！"},
        {mask_quiver, &quivered, "あなたの", "は腐ってしまった．"},
        {mask_swap_weapon, &swap_weapon, "あなたの", "は腐ってしまった．"},
        {0, nullptr, "あなたの", "は腐ってしまった．"},
    };
    for (const slot_case& c : cases) {
        SCOPED_TRACE(c.mask);
        obj* corpse = pack_corpse(20);
        // Copied before the rot, because the corpse cannot be named once it is gone.
        const std::string name = corpse_text(corpse, nullptr, 0);
        if (c.mask)
            Setworn(corpse, c.mask);
        // Drops what the setup recorded, so that messages()[0] is the first message of the rot.
        clear_calls();
        rot_at_once(corpse);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages()[0], c.lead + name + c.end);
        if (c.slot) {
            EXPECT_EQ(*c.slot, nullptr);
        }
        // This also means the next round begins with an empty pack.
        EXPECT_EQ(invent, nullptr);
    }
}

TEST_F(ObjectRot, AMonsterWieldingACorpseStopsWieldingItWhenItRots)
{
    monst& m = add_monster(41, 10, 60);
    obj* corpse = pack_corpse(20);
    invent = corpse->nobj;
    corpse->nobj = nullptr;
    corpse->where = OBJ_FREE;
    add_to_minv(&m, corpse);
    // Wielding is recorded twice, in the object's mask and in the monster's pointer, and the setup
    // has to make both agree.
    corpse->wornmask = mask_weapon;
    m.wielded = corpse;
    rot_at_once(corpse);
    EXPECT_EQ(m.wielded, nullptr);
    EXPECT_EQ(m.minvent, nullptr);
}

TEST_F(ObjectRot, AContainerKeepsItsContentsUntilTheyCanBeBuried)
{
    // Despite its name this is of the corpse kind; what makes it a container here is the object
    // linked through cobj.
    obj& sack = add_object(40, 10, KIND_CORPSE);
    obj& inside = objects.emplace_back();
    // The contents are linked by hand in both directions, from the inner object to its container
    // and back through cobj.
    inside.where = OBJ_CONTAINED;
    inside.container = &sack;
    sack.cobj = &inside;
    ASSERT_TRUE(start_timer(0, TIMER_OBJECT, ROT_ORGANIC, owner_of(&sack)));
    run_due_timers();
    EXPECT_EQ(level.object_grid[40][10], &sack);
    EXPECT_EQ(sack.cobj, &inside);
}

} // namespace
