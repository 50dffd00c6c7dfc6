// Object lists and location moves: the pile order and sight of boulders, the
// off-map and not-free checks of placing, weights kept through nested
// containers, freeing a record that a pointer still names, and the look-up
// of an object by id in every place it can be.
#include <gtest/gtest.h>

#include "core/display/sight.h"
#include "core/objects/kind_numbers.h"
#include "core/religion/religion.h"
#include "tests/support/object_fixture.h"

namespace {

class ObjectLists : public object_fixture {
protected:
    // The grid is indexed by row first, the reverse of the argument order.
    static bool sight_passes(int x, int y) { return clear_grid[y][x] != 0; }
};

TEST_F(ObjectLists, ColumnZeroIsReportedAndStillPlaced)
{
    obj* arrow = make(KIND_ARROW);
    place_object(arrow, 0, 5);
    // The number in brackets is the object's where value: 0 here for a free object, and 1 in the
    // fatal message for one already on the floor. Column 0 is reported but the placement still
    // goes through, whereas column 80 is fatal.
    EXPECT_NE(shown_text().find("place_object: \"矢\" [0] off map <0,5>"), std::string::npos)
        << shown_text();
    EXPECT_EQ(arrow->where, OBJ_FLOOR);
    EXPECT_EQ(level.fobj, arrow);
    EXPECT_EQ(pile(0, 5), std::vector<const obj*>{arrow});
}

TEST_F(ObjectLists, BrokenPreconditionsAreFatal)
{
    // A death test looks for its pattern on standard error, so the port has to echo there. Each
    // statement runs in a child process, which leaves the arrow here free until it is really
    // placed.
    recording_port.echo_raw_to_stderr = true;
    obj* arrow = make(KIND_ARROW);
    EXPECT_DEATH(place_object(arrow, 80, 5), "place_object: \"矢\" \\[0\\] off map <80,5>");
    EXPECT_DEATH(remove_object(arrow), "remove_object: obj not on floor");
    place_object(arrow, 10, 5);
    EXPECT_DEATH(place_object(arrow, 11, 5), "place_object: obj \"矢\" \\[1\\] not free");
    EXPECT_DEATH(dealloc_obj(arrow), "dealloc_obj: obj not free");

    // An object in migration has no position that another could take over, so replace_object must
    // die instead of guessing one.
    obj* travelling = make(KIND_ARROW);
    add_to_migration(travelling);
    obj* other = make(KIND_ARROW);
    EXPECT_DEATH(replace_object(travelling, other), "replace_object: obj position");
    discard(other);
}

TEST_F(ObjectLists, BouldersStayOnTopAndOthersGoBelowThem)
{
    obj* under = make(KIND_ARROW);
    place_object(under, 10, 5);
    obj* b1 = make(KIND_BOULDER);
    obj* b2 = make(KIND_BOULDER);
    obj* b3 = make(KIND_BOULDER);
    for (obj* b : {b1, b2, b3})
        place_object(b, 10, 5);
    obj* arrow = make(KIND_ARROW);
    place_object(arrow, 10, 5);
    // Each new boulder goes on top. The later arrow goes below the lowest boulder but above what
    // was already there, so the pile reads b3, b2, b1, arrow, under.
    EXPECT_EQ(pile(10, 5), (std::vector<const obj*>{b3, b2, b1, arrow, under}));

    obj* b4 = make(KIND_BOULDER);
    place_object(b4, 10, 5);
    EXPECT_EQ(pile(10, 5).front(), b4);
    // Every floor object is on the floor chain too, newest first.
    EXPECT_EQ(level.fobj, b4);
}

TEST_F(ObjectLists, TheLastBoulderLeavingUnblocksSight)
{
    fill(1, 1, 30, 10, ROOM, true);
    // Sight is worked out once for the lit room. No second look follows, so the changes checked
    // below come from placing and removing the boulders.
    look();
    ASSERT_TRUE(sight_passes(12, 5));
    obj* b1 = make(KIND_BOULDER);
    obj* b2 = make(KIND_BOULDER);
    place_object(b1, 12, 5);
    EXPECT_FALSE(sight_passes(12, 5));
    place_object(b2, 12, 5);
    remove_object(b1);
    EXPECT_FALSE(sight_passes(12, 5)) << "one boulder is still there";
    remove_object(b2);
    EXPECT_TRUE(sight_passes(12, 5));
    EXPECT_EQ(b2->where, OBJ_FREE);
    EXPECT_EQ(b2->nobj, nullptr);
    EXPECT_EQ(b2->nexthere, nullptr);
    discard(b1);
    discard(b2);
}

TEST_F(ObjectLists, ExtractingFromNestedContainersReweighsThemAll)
{
    obj* bag = make(KIND_BAG_OF_HOLDING);
    obj* sack = make(KIND_SACK);
    obj* arrows = make(KIND_ARROW, 20);
    add_to_container(sack, arrows);
    add_to_container(bag, sack);
    place_object(bag, 10, 5);
    // One call that starts at the innermost object must bring the sack and the bag around it up to
    // date.
    update_container_weight(arrows);
    const int sack_empty = object_kinds[KIND_SACK].weight;
    const int bag_empty = object_kinds[KIND_BAG_OF_HOLDING].weight;
    EXPECT_EQ(sack->owt, static_cast<unsigned>(sack_empty + 20));
    // The bag counts half the weight of its contents, rounded up. If an empty sack weighed 15, the
    // filled one would weigh 35 and add (35 + 1) / 2 = 18.
    EXPECT_EQ(bag->owt, static_cast<unsigned>(bag_empty + (sack_empty + 20 + 1) / 2));

    // No weight update is called after this, so the extraction itself has to reweigh both
    // containers, and it must do so although only the sack held the arrows directly.
    obj_extract_self(arrows);
    EXPECT_EQ(arrows->where, OBJ_FREE);
    EXPECT_EQ(arrows->container, nullptr);
    EXPECT_EQ(sack->owt, static_cast<unsigned>(sack_empty));
    EXPECT_EQ(bag->owt, static_cast<unsigned>(bag_empty + (sack_empty + 1) / 2));
    discard(arrows);
}

TEST_F(ObjectLists, ReplacingTakesOverThePilePosition)
{
    obj* top = make(KIND_ARROW);
    obj* old_obj = make(KIND_ARROW);
    obj* below = make(KIND_ARROW);
    // Placed from the bottom up, since a later object lands on top of an earlier one.
    for (obj* o : {below, old_obj, top})
        place_object(o, 10, 5);
    obj* new_obj = make(KIND_SACK);
    replace_object(old_obj, new_obj);
    EXPECT_EQ(pile(10, 5), (std::vector<const obj*>{top, new_obj, below}));
    EXPECT_EQ(new_obj->where, OBJ_FLOOR);
    EXPECT_EQ(old_obj->where, OBJ_FREE);
    // The floor chain is separate from the pile, so it is walked as well: the new object must be
    // on it once and the old one not at all.
    int on_chain = 0;
    for (const obj* o = level.fobj; o; o = o->nobj) {
        EXPECT_NE(o, old_obj);
        on_chain += o == new_obj;
    }
    EXPECT_EQ(on_chain, 1);
    discard(old_obj);
}

TEST_F(ObjectLists, FreeingTheObjectInFlightClearsThePointer)
{
    obj* arrow = make(KIND_ARROW);
    // Both pointers name the arrow when it is released. Left as they were, they would point at
    // freed memory.
    thrownobj = arrow;
    kickedobj = arrow;
    dealloc_obj(arrow);
    EXPECT_EQ(thrownobj, nullptr);
    EXPECT_EQ(kickedobj, nullptr);
}

TEST_F(ObjectLists, ExtraPartsAreCopiedApartAndIdZeroIsRefused)
{
    obj* a = make(KIND_ARROW);
    // An id of 0 returns null before any extra part is attached; a valid id returns the object
    // itself.
    EXPECT_EQ(set_obj_mon_id(a, 0), nullptr);
    EXPECT_EQ(a->extra, nullptr);
    EXPECT_EQ(set_obj_mon_id(a, 7), a);
    set_obj_mail_command(a, "#quit");
    obj* b = make(KIND_ARROW);
    copy_obj_extra(b, a);
    ASSERT_NE(b->extra, nullptr);
    EXPECT_EQ(*b->extra->monster_id, 7u);
    EXPECT_STREQ(b->extra->mail_command, "#quit");
    // Equal text at different addresses shows a real copy, so the two objects can be discarded one
    // after the other.
    EXPECT_NE(b->extra->mail_command, a->extra->mail_command);
    discard(a);
    discard(b);
}

TEST_F(ObjectLists, EmptyingAMonstersInventoryLetsGoOfItsWeapon)
{
    monst& m = add_monster(12, 5, 0);
    obj* weapon = make(KIND_ARROW);
    obj* sack = make(KIND_SACK);
    EXPECT_EQ(add_to_minv(&m, weapon), 0);
    EXPECT_EQ(add_to_minv(&m, sack), 0);
    EXPECT_EQ(weapon->carrier, &m);
    m.wielded = weapon;
    weapon->wornmask = 0x100;
    m.worn_mask = 0x100;
    // The id is kept because the sack itself is gone after the next call and may not be read.
    const std::uint32_t id = sack->o_id;
    free_mon_inventory(&m);
    EXPECT_EQ(m.minvent, nullptr);
    EXPECT_EQ(m.wielded, nullptr);
    EXPECT_EQ(m.worn_mask, 0u);
    EXPECT_EQ(find_obj_by_id(id), nullptr);
}

TEST_F(ObjectLists, FindsAnIdInEveryPlace)
{
    // The carried arrow is linked into invent by hand, so it is unlinked and marked free by hand
    // again before it is discarded.
    obj* carried = make(KIND_ARROW);
    carried->where = OBJ_INVENT;
    invent = carried;
    obj* travelling = make(KIND_ARROW);
    add_to_migration(travelling);
    obj* box = make(KIND_SACK);
    obj* inside = make(KIND_ARROW);
    add_to_container(box, inside);
    obj* buried = add_to_buried(make(KIND_ARROW));
    place_object(box, 10, 5);

    // The arrow called inside is reached only through the sack on the floor, so the search has to
    // descend into containers.
    for (obj* o : {carried, travelling, inside, buried})
        EXPECT_EQ(find_obj_by_id(o->o_id), o);
    EXPECT_EQ(find_obj_by_id(9999), nullptr);

    invent = nullptr;
    carried->where = OBJ_FREE;
    discard(carried);
}

} // namespace
