// The inventory and pile queries over a small hand-built set of objects: a
// pile on one square, a pack, and a box inside a bag.
#include <gtest/gtest.h>

#include <vector>

#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "tests/support/display_fixture.h"

namespace {

// Puts a few objects on map squares, in containers or in the pack, and checks which one each query
// returns. The order of placing matters, because both piles and the pack are searched from the
// newest object. Objects are recorded in made and freed in TearDown, so a test must call
// unlink_all as its last step, while the links are still whole.
constexpr int SPECIES_LIZARD = 322, SPECIES_NEWT = 0;

class ObjectQueries : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        // Restarts the object ids, so each test numbers its objects the same way.
        game_context.next_id = 1;
        init_object_kinds();
    }
    void TearDown() override
    {
        invent = nullptr;
        for (obj* o : made)
            dealloc_obj(o);
        save_kind_data(-1, SAVE_FREE);
        display_fixture::TearDown();
    }
    // A free object the test frees at the end, after unlinking it.
    obj* make(int kind, int species = -1)
    {
        obj* o = mksobj(kind, false, false);
        // Overwrites whatever species mksobj left, so that a corpse has exactly the one a test
        // asks for.
        o->species = species;
        made.push_back(o);
        return o;
    }
    // Links at the head by hand, without merging, so the object carried last is the first one
    // found.
    static void carry(obj* o)
    {
        o->where = OBJ_INVENT;
        o->nobj = invent;
        invent = o;
    }
    // Takes every object back off its list, innermost first, so each can be
    // freed.
    void unlink_all()
    {
        // Reverse order of making is innermost first only if a test makes each container before
        // its contents, as with bag, box and then arrow.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            obj* o = *it;
            // Floor and contained objects are also held by a square or a container, so they need a
            // proper removal. Pack objects hang on invent alone, which is dropped as a whole
            // below.
            if (o->where == OBJ_FLOOR || o->where == OBJ_CONTAINED)
                obj_extract_self(o);
            o->nobj = nullptr;
            o->where = OBJ_FREE;
        }
        invent = nullptr;
    }

    std::vector<obj*> made;
};

TEST_F(ObjectQueries, PileQueriesWalkTheSquaresOwnPile)
{
    obj* arrows = make(KIND_ARROW);
    obj* gold = make(KIND_GOLD_PIECE);
    obj* second_arrows = make(KIND_ARROW);
    obj* elsewhere = make(KIND_ARROW);
    // Placed bottom first: the pile ends up as arrows, gold, second_arrows from the top.
    place_object(second_arrows, 5, 5);
    place_object(gold, 5, 5);
    place_object(arrows, 5, 5);
    place_object(elsewhere, 6, 5);

    EXPECT_EQ(find_kind_at(KIND_ARROW, 5, 5), arrows);
    // The true flag follows the pile of the square, stepping over the gold to the lower arrows.
    EXPECT_EQ(next_obj_of_kind(arrows, KIND_ARROW, true), second_arrows);
    EXPECT_EQ(next_obj_of_kind(second_arrows, KIND_ARROW, true), nullptr);
    EXPECT_EQ(gold_at_square(5, 5), gold);
    // However many objects lie there, a square without coins has no gold.
    EXPECT_EQ(gold_at_square(6, 5), nullptr);
    EXPECT_TRUE(obj_in_pile_at(second_arrows, 5, 5));
    EXPECT_FALSE(obj_in_pile_at(elsewhere, 5, 5));
    EXPECT_EQ(find_kind_at(KIND_ARROW, 7, 5), nullptr);
    unlink_all();
}

TEST_F(ObjectQueries, FindIdInListLooksInsideNestedContainers)
{
    obj* bag = make(KIND_SACK);
    obj* box = make(KIND_LARGE_BOX);
    obj* deep = make(KIND_ARROW);
    obj* top = make(KIND_ARROW);
    // The arrow ends up two levels down, so finding it takes a search that descends through the
    // bag and then the box.
    add_to_container(box, deep);
    add_to_container(bag, box);
    carry(bag);
    carry(top);

    EXPECT_EQ(find_id_in_list(deep->o_id, invent), deep);
    EXPECT_EQ(find_id_in_list(box->o_id, invent), box);
    EXPECT_EQ(find_id_in_list(top->o_id, invent), top);
    // next_id has not been given to any object yet, so it is an id that cannot be found.
    EXPECT_EQ(find_id_in_list(game_context.next_id, invent), nullptr);
    unlink_all();
}

TEST_F(ObjectQueries, PackQueriesFindTheFirstOfAKind)
{
    obj* newt = make(KIND_CORPSE, SPECIES_NEWT);
    carry(newt);
    // A corpse of another species must not count as a lizard's.
    EXPECT_FALSE(carrying_lizard_corpse());
    EXPECT_EQ(carried_novel(), nullptr);

    obj* lizard = make(KIND_CORPSE, SPECIES_LIZARD);
    obj* novel = make(KIND_NOVEL);
    carry(lizard);
    carry(novel);
    EXPECT_TRUE(carrying_lizard_corpse());
    EXPECT_EQ(carried_novel(), novel);
    // The pack now runs novel, lizard, newt, so the lizard is the first corpse met.
    EXPECT_EQ(find_carried_kind(KIND_CORPSE), lizard);
    // With false the search follows the pack's own list instead of a pile, and reaches the older
    // newt corpse.
    EXPECT_EQ(next_obj_of_kind(lizard, KIND_CORPSE, false), newt);
    unlink_all();
}

} // namespace
