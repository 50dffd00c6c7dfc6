// Object names: the ring of name buffers, the short forms and their reports,
// the plain name over class and knowledge, kind names, corpse names, the
// fruit look-ups and the given-name store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "tests/support/recording_port.h"
#include "tests/support/reporting_fixture.h"

namespace {

// Builds objects by hand, sets what the hero can see or knows, and compares the exact text the
// naming calls return. Those texts depend on shared state as much as on the object: hero,
// current_role, object_kinds and fruit_chain. The fixture therefore resets the hero and sets up
// the kind table before each test, and puts the role back afterwards. Objects come from make and
// stay in the fixture, which frees the heap memory hung on them. Complaints raised by a naming
// call are read back through reports().
std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class ObjectNames : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // The fixed seed comes before init_object_kinds, so any random choice made there repeats
        // from run to run.
        init_isaac64(99, rn2);
        hero = hero_record{};
        saved_role = current_role;
        current_role = role_with_species(327);      // an archeologist: no priest's or samurai's eye
        init_object_kinds();
    }
    void TearDown() override
    {
        // The objects belong to the deque, so only what hangs on them is freed. The name text goes
        // first because it is reached through extra.
        for (obj& o : made) {
            free_obj_name_text(&o);
            std::free(o.extra);
        }
        save_kind_data(-1, SAVE_FREE);
        current_role = saved_role;
        identification_override = false;
        ReportingFixture::TearDown();
    }
    static role_entry role_with_species(int species)
    {
        for (int i = 0; i < role_count; ++i)
            if (role_table[i].male_species == species)
                return role_table[i];
        // ADD_FAILURE is used because a fatal assertion cannot return from a function that yields
        // a value. The test is marked failed and the caller still gets a usable role.
        ADD_FAILURE() << "no role " << species;
        return role_table[0];
    }
    obj& make(int kind, std::uint32_t state = 0)
    {
        obj& o = made.emplace_back();
        o.otyp = static_cast<std::int16_t>(kind);
        o.oclass = object_kinds[kind].kind_class;
        o.quan = 1;
        // Zero is a real index into species_table, so "no species" has to be -1. The corpse of
        // nobody in particular relies on this.
        o.species = -1;
        o.owt = object_kinds[kind].weight;
        o.state = state;
        return o;
    }
    // The first kind of the class with a description, or -1.
    static int kind_with_look(int object_class)
    {
        // The scan runs to the end of the table, so the class check is what stops it from
        // returning a kind of some later class.
        for (int k = class_first_kind[object_class]; k < object_kind_count; ++k)
            if (object_kinds[k].kind_class == object_class && kind_description(k))
                return k;
        return -1;
    }
    // kind_names is indexed by the kind's name_index, not by the kind number.
    static const char* true_name(int kind) { return kind_names[object_kinds[kind].name_index].name; }

    // A deque keeps every object where it was made.
    std::deque<obj> made;
    role_entry saved_role{};
};

TEST_F(ObjectNames, TheRingOfBuffersWrapsAfterTwelveAndAReleaseHandsTheLastBack)
{
    char* first = next_name_buffer();
    // One buffer is already taken, so the loop starts at 1. With twelve buffers it takes eleven
    // more, and the next call must come round to the first.
    for (int i = 1; i < name_buffer_count; ++i)
        next_name_buffer();
    char* thirteenth = next_name_buffer();
    EXPECT_EQ(thirteenth, first);

    const char* name = namebuf_copy("剣");
    // The pointer handed back may lie anywhere inside the last buffer, not just at its start.
    release_name_buffer(name + 1);
    EXPECT_EQ(next_name_buffer(), name);
    // A text outside the last buffer changes nothing.
    release_name_buffer(first + 5);
    // The last buffer handed out is name again, from the check above. Had the stray release
    // counted, this call would return it once more.
    EXPECT_NE(next_name_buffer(), name);
}

TEST_F(ObjectNames, AnOfNothingIsReportedAndPrependRefusesMoreThanItsRoom)
{
    EXPECT_STREQ(an(""), "an []");
    EXPECT_NE(reports().find("Alphabet soup: 'an(\"\")'."), std::string::npos) << reports();
    EXPECT_STREQ(an(nullptr), "an []");
    EXPECT_NE(reports().find("Alphabet soup: 'an(<null>)'."), std::string::npos);
    EXPECT_STREQ(an("巻物"), "巻物");

    char* buffer = next_name_buffer();
    // The text starts name_prefix_room bytes into the buffer, and prepend_text writes backwards
    // into that gap.
    char* at = buffer + name_prefix_room;
    std::strcpy(at, "剣");
    // A refusal returns the same pointer and reports the length asked for. The next prepend shows
    // that the text itself was left alone too.
    EXPECT_EQ(prepend_text(at, std::string(101, 'x').c_str()), at);
    EXPECT_NE(reports().find("PREFIX too short (for 101)."), std::string::npos);
    char* start = prepend_text(at, "錆びた");
    EXPECT_STREQ(start, "錆びた剣");
    // Nothing goes in front of a text at the very start of its buffer.
    EXPECT_EQ(prepend_text(buffer, "x"), buffer);
}

TEST_F(ObjectNames, ThePlainNameFollowsWhatTheHeroKnows)
{
    const int potion = kind_with_look(CLASS_POTION);
    const int ring = kind_with_look(CLASS_RING);
    const int scroll = kind_with_look(CLASS_SCROLL);
    ASSERT_GE(potion, 0);
    ASSERT_GE(ring, 0);
    ASSERT_GE(scroll, 0);
    object_kinds[scroll].called = strdup("ほえほえ");
    hero.props[prop_blinded].intrinsic = 5;     // blind: nothing is seen by naming it

    struct row {
        int kind;
        bool seen;
        bool identified;
        std::string expected;
    };
    // Columns are kind, look seen, kind identified and expected name. An unseen potion is just its
    // class word even when its kind is identified, and the called name of the scroll also needs
    // the look. Kind 29 gives its true name without having been seen.
    const std::vector<row> cases = {
        {potion, false, false, "薬"},
        {potion, false, true, "薬"},
        {potion, true, true, true_name(potion)},
        {potion, true, false, kind_description(potion)},
        {ring, false, false, "指輪"},
        {ring, true, false, kind_description(ring)},
        {scroll, true, false, "ほえほえと呼ばれる巻物"},
        {scroll, false, false, "巻物"},
        {29, false, true, "小剣"},
    };
    for (const row& c : cases) {
        // Kind knowledge is shared by all objects of the kind, so each row sets it both ways.
        // Otherwise the third row's identified potion would spoil the fourth.
        kind_set(object_kinds[c.kind], kb_identified, c.identified);
        obj& o = make(c.kind, c.seen ? os_appearance_seen : 0);
        EXPECT_EQ(obj_base_name(&o), c.expected) << c.kind << " seen " << c.seen;
        EXPECT_EQ(obj_has(&o, os_appearance_seen), c.seen) << "a blind hero learnt the look";
    }

    // Seeing the potion teaches its look.
    hero.props[prop_blinded].intrinsic = 0;
    obj& seen_now = make(potion);
    kind_set(object_kinds[potion], kb_identified, true);
    // The object was made without the seen bit, yet the first call gives the true name, so the
    // look is learnt before the name is chosen.
    EXPECT_EQ(obj_base_name(&seen_now), std::string(true_name(potion)));
    EXPECT_TRUE(obj_has(&seen_now, os_appearance_seen));
    // Not when named from afar.
    obj& afar = make(potion);
    // The naming function is passed in and runs under the distance rule. The kind is still
    // identified here, so only the unseen look holds the name back to the class word.
    EXPECT_STREQ(name_at_distance(&afar, obj_base_name), "薬");
    EXPECT_FALSE(obj_has(&afar, os_appearance_seen));
}

TEST_F(ObjectNames, GivenNamesGlobsAndTheSamuraiWords)
{
    obj& gem = make(kind_with_look(CLASS_GEM), os_appearance_seen);
    kind_set(object_kinds[gem.otyp], kb_identified, true);
    set_obj_name(&gem, "たから");
    EXPECT_EQ(obj_base_name(&gem), "たからと名づけられた" + std::string(true_name(gem.otyp)));
    // Unseen, the name is not shown: the hero cannot tell which one it is.
    hero.props[prop_blinded].intrinsic = 5;
    // A fresh object is needed, since the first gem already carries the seen bit and would keep
    // showing its name.
    obj& unseen = make(gem.otyp);
    set_obj_name(&unseen, "たから");
    EXPECT_EQ(std::string(obj_base_name(&unseen)).find("たから"), std::string::npos);
    hero.props[prop_blinded].intrinsic = 0;

    struct size_case {
        unsigned weight;
        const char* word;
    };
    // The weights sit on the edges: 300 is still without a size word, 301 is already large, and
    // 501 falls in the largest band.
    for (const size_case& c : {size_case{100, "小さい"}, size_case{300, ""}, size_case{301, "大きい"},
                               size_case{501, "とても大きい"}}) {
        obj& glob = make(246, os_glob);
        // Replaces the weight make copied from the kind table, as the size word follows the
        // object's own weight.
        glob.owt = c.weight;
        EXPECT_EQ(obj_base_name(&glob), std::string(c.word) + true_name(246)) << c.weight;
    }

    obj& short_sword = make(29);
    // The role is looked up when the name is made, so switching it renames an object that already
    // exists, and switching back restores the usual word.
    current_role = role_with_species(338);
    EXPECT_STREQ(obj_base_name(&short_sword), "脇差し");
    EXPECT_STREQ(kind_name(29), "脇差し");
    EXPECT_STREQ(true_kind_name(29), "脇差し");
    current_role = role_with_species(327);
    EXPECT_STREQ(kind_name(29), "小剣");
}

TEST_F(ObjectNames, KindNamesForListsAndTheirRefusals)
{
    const int potion = kind_with_look(CLASS_POTION);
    const std::string look = kind_description(potion);
    object_kinds[potion].called = strdup("あかい");
    EXPECT_EQ(kind_name(potion), "あかいと呼ばれる薬(" + look + ")");
    EXPECT_STREQ(kind_name_plain(potion), "薬");
    // The true name comes back although the kind is not identified yet.
    EXPECT_STREQ(kind_name_known(potion), true_name(potion));
    kind_set(object_kinds[potion], kb_identified, true);
    // The called name is still set, but once the kind is identified the true name takes its place.
    // The look stays in brackets.
    EXPECT_EQ(kind_name(potion), std::string(true_name(potion)) + "(" + look + ")");

    for (int bad : {453, -1, 1000}) {
        // A refused kind number is put into the text, as in glorkum[-1].
        EXPECT_EQ(kind_name_known(bad), "glorkum[" + std::to_string(bad) + "]");
        EXPECT_EQ(kind_name(bad), "glorkum[" + std::to_string(bad) + "]");
    }
    obj& odd = make(1);
    // Set after make, which copies the class from the kind table. The fallback text begins with
    // this class, 40, and the kind, 1.
    odd.oclass = 40;
    EXPECT_STREQ(obj_base_name(&odd), "glorkum 40 1 0");
}

TEST_F(ObjectNames, CorpsesPutAPersonalNameBeforeTheAdjective)
{
    int personal = -1, ordinary = 0;
    // Stops at the first species flagged with a proper name. Species 0 serves as the ordinary one,
    // so the test counts on it not having that flag.
    for (int i = 0; i < species_count && personal < 0; ++i)
        if (species_table[i].sp_flags2 & m2_proper_name)
            personal = i;
    ASSERT_GE(personal, 0);
    obj& hers = make(KIND_CORPSE);
    hers.species = personal;
    obj& its = make(KIND_CORPSE);
    its.species = ordinary;
    const std::string personal_name = species_table[personal].sp_name;
    const std::string ordinary_name = species_table[ordinary].sp_name;
    EXPECT_EQ(corpse_text(&hers, "腐った", 0), personal_name + "の腐ったの死体");
    EXPECT_EQ(corpse_text(&its, "腐った", 0), "腐った" + ordinary_name + "の死体");
    // corpse_no_noun drops the closing words for the corpse, which leaves the bare species name.
    EXPECT_EQ(corpse_text(&its, nullptr, corpse_no_noun), ordinary_name);
    obj& nobody = make(KIND_CORPSE);
    EXPECT_STREQ(corpse_text(&nobody, nullptr, 0), "何かの死体");
    EXPECT_STREQ(obj_name_for_killer(&nobody), "何かの死体");
}

TEST_F(ObjectNames, FruitsByIdAndByName)
{
    fruit_entry apple{"りんご", 2, nullptr};
    // The chain starts as pear (5), then apple (2), in falling order of fid, so that the later
    // sort has something to change.
    fruit_entry pear{"なし", 5, &apple};
    fruit_chain = &pear;
    obj& fruit = make(260);
    // A fruit object keeps the fid of its entry in enchant.
    fruit.enchant = 2;
    EXPECT_STREQ(obj_base_name(&fruit), "りんご");
    fruit.enchant = 9;
    EXPECT_STREQ(obj_base_name(&fruit), "fruit");
    EXPECT_NE(reports().find("Bad fruit #9?"), std::string::npos);

    int highest = 0;
    EXPECT_EQ(fruit_by_name("なし", true, &highest), &pear);
    // Without the exact flag, an entry matches when the text merely begins with its name. The
    // highest fid is optional, so null is accepted.
    EXPECT_EQ(fruit_by_name("りんご あめ", false, nullptr), &apple);
    EXPECT_EQ(fruit_by_name("りんご あめ", true, &highest), nullptr);
    // Even a failed search reports the largest fid in the chain.
    EXPECT_EQ(highest, 5);
    EXPECT_EQ(fruit_by_index(5), &pear);

    reorder_fruit(true);
    EXPECT_EQ(fruit_chain, &apple);
    EXPECT_EQ(apple.next, &pear);
    // Both entries now have fid 2, which leaves no clear order, so the sort reports it and keeps
    // the chain as it was.
    pear.fid = 2;
    reorder_fruit(false);
    EXPECT_NE(reports().find("reorder_fruit: duplicate fruit index (2)"), std::string::npos);
    EXPECT_EQ(fruit_chain, &apple) << "the list was changed";
    // The entries are locals of this test, so the global chain must let go of them before they
    // disappear.
    fruit_chain = nullptr;
}

TEST_F(ObjectNames, AGivenNameIsCutOnACharacterBoundary)
{
    // 61 single bytes put the 62nd byte on the first half of "名".
    const std::string name = std::string(61, 'a') + repeat("名", 5);
    // The cut depends on two bytes per character: 61 + 5 * 2 = 71. An encoding with three would
    // give 76 and move the boundary.
    ASSERT_EQ(name.size(), 71u);
    obj& o = make(17);
    set_obj_name(&o, name.c_str());
    EXPECT_EQ(std::string(obj_given_name(&o)), std::string(61, 'a'));
    // Here the first "名" fills bytes 61 and 62 exactly, so it is kept whole and the other four are
    // dropped.
    const std::string even = std::string(60, 'a') + repeat("名", 5);
    set_obj_name(&o, even.c_str());
    EXPECT_EQ(std::string(obj_given_name(&o)), std::string(60, 'a') + "名");
    set_obj_name(&o, "");
    EXPECT_STREQ(obj_given_name(&o), "");
    // An empty name removes the text but keeps the extra record, which TearDown frees.
    ASSERT_NE(o.extra, nullptr);
    EXPECT_EQ(o.extra->given_name, nullptr);
}

TEST_F(ObjectNames, ArmourNounsAndTheOwnedName)
{
    obj& helmet = make(78);
    EXPECT_STREQ(helmet_word(nullptr), "兜");
    EXPECT_STREQ(cloak_word(nullptr), "クローク");
    EXPECT_STREQ(body_armor_word(nullptr), "服");
    obj& scales = make(91);
    EXPECT_STREQ(body_armor_word(&scales), "鱗");
    obj& mail = make(109);
    EXPECT_STREQ(body_armor_word(&mail), "鎧");
    // The glove word does not depend on the object being gloves; a helmet gets it as well.
    EXPECT_STREQ(gloves_word(&helmet), "手袋");

    // Only where is set, without linking the object into a list, because the owner's prefix is
    // decided from that field.
    helmet.where = OBJ_INVENT;
    kind_set(object_kinds[78], kb_identified, true);
    EXPECT_EQ(owned_obj_name(&helmet), "あなたの" + std::string(obj_base_name(&helmet)));
    helmet.where = OBJ_FLOOR;
    EXPECT_STREQ(owned_obj_name(&helmet), obj_base_name(&helmet));
}

} // namespace
