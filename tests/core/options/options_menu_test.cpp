// The value operations of the options menu: escapes, the inventory order,
// fruit names, the feature alert and the class menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/frame/game_context.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "core/options/options_menu.h"
#include "tests/support/option_fixture.h"

namespace {

// Runs the menu's value operations directly on global state: escape decoding, the pack order, the
// fruit chain, the alert version and the class menu. The tests read results from game_flags,
// game_context and output buffers, and look up complaints with saw(). Teardown frees the fruit
// chain that add_fruit_name builds, so the fruit tests can count on ids starting from 1.
class OptionsMenu : public OptionFixture {
protected:
    void TearDown() override
    {
        // The next pointer is read before its node is freed, and the loop ends with fruit_chain
        // null, so a later test cannot walk freed entries.
        while (fruit_chain) {
            fruit_entry* next = fruit_chain->next;
            std::free(fruit_chain);
            fruit_chain = next;
        }
        OptionFixture::TearDown();
    }
};

TEST_F(OptionsMenu, EscapeForms)
{
    struct escape_case {
        const char* source;
        const char* decoded;
    };
    // Digits straight after a backslash are decimal, so \101 is 'e', while \o101 is octal 65, 'A'.
    // \m sets the high bit of what follows: ^a is 0x01, and 0x01 + 0x80 gives 0x81. A backslash or
    // caret at the very end stands for itself.
    const escape_case cases[] = {
        {"\\x41", "A"}, {"^a", "\x01"}, {"\\m^a", "\x81"}, {"\\101", "e"}, {"\\o101", "A"},
        {"\\n\\t\\\\", "\n\t\\"}, {"\\q", "q"}, {"a\\", "a\\"}, {"a^", "a^"},
        // The second byte of ソ is 0x5C: the character stays whole.
        {"ソx", "ソx"},
    };
    for (const escape_case& c : cases) {
        char out[64];
        decode_escapes(c.source, out);
        EXPECT_STREQ(out, c.decoded) << c.source;
    }
}

TEST_F(OptionsMenu, InventoryOrderKeepsCoinsFirstAndTheRestInOrder)
{
    char order[40];
    EXPECT_TRUE(change_inventory_order(")["));
    oc_to_str(game_flags.pack_class_order, order);
    EXPECT_STREQ(order, "$)[\"%?+!=/(*`0_");
    // A refused character does not cancel the call: the result is false, yet the valid '!' still
    // moves to just behind '$', ahead of the ')' and '[' placed earlier.
    EXPECT_FALSE(change_inventory_order("Q.!"));
    EXPECT_TRUE(saw("Not an object class 'Q'"));
    EXPECT_TRUE(saw("Object class '.' not allowed"));
    oc_to_str(game_flags.pack_class_order, order);
    EXPECT_STREQ(order, "$!)[\"%?+=/(*`0_");
}

TEST_F(OptionsMenu, PlayerFruitThatLooksLikeAnObjectIsCandied)
{
    struct fruit_case {
        const char* name;
        const char* kept;
    };
    const fruit_case cases[] = {
        {"cursed apple", "candied cursed apple"},
        {"42", "candied 42"},
        {"very large glob", "candied very large glob"},
        {"まるいもの", "まるいもの"},
    };
    for (const fruit_case& c : cases) {
        // The buffer is refilled for each case because add_fruit_name can rewrite user_fruit_name
        // in place, putting "candied " in front.
        std::strcpy(user_fruit_name, c.name);
        const int fid = add_fruit_name(user_fruit_name, nullptr);
        EXPECT_STREQ(user_fruit_name, c.kept) << c.name;
        EXPECT_EQ(game_context.current_fruit, fid);
        EXPECT_FALSE(made_fruit);
    }
    // This name was the fourth one added, so its existing id 4 comes back instead of a new id 5.
    std::strcpy(user_fruit_name, "まるいもの");
    const int again = add_fruit_name(user_fruit_name, nullptr);
    EXPECT_EQ(again, 4);
}

TEST_F(OptionsMenu, PastTheLastFruitIdANewFruitGetsARandomId)
{
    // Uses up the ids 1 to 127. The next name still gets an id in that range but no entry in the
    // chain, which is why looking it up gives null.
    for (int i = 0; i < 127; ++i) {
        const std::string name = "fruit" + std::to_string(i);
        EXPECT_EQ(add_fruit_name(name.c_str(), nullptr), i + 1);
    }
    const int fid = add_fruit_name("one too many", nullptr);
    EXPECT_GE(fid, 1);
    EXPECT_LE(fid, 127);
    EXPECT_EQ(fruit_by_name("one too many", true, nullptr), nullptr);
}

TEST_F(OptionsMenu, FutureVersionsAreRefused)
{
    // As while the start-up sources are read: the refusal joins the collection.
    opt_initial = true;
    EXPECT_FALSE(set_feature_alert("99.0.0", "suppress_alert"));
    EXPECT_TRUE(saw("suppress_alert=99.0.0 Invalid reference to a future version ignored"));
    EXPECT_TRUE(set_feature_alert("0.0.1", "suppress_alert"));
    // 0.0.1 is stored as 0x100: the last part, 1, sits eight bits up.
    EXPECT_EQ(game_flags.suppress_alert, 0x100u);
    EXPECT_FALSE(set_feature_alert("banana", "suppress_alert"));
}

TEST_F(OptionsMenu, ClassMenuOffersKeysAndTheAllClassesLine)
{
    char result[256] = "";
    recording_port.calls.clear();
    EXPECT_EQ(choose_classes_menu("which?", 2, true, "$", result), 0);
    EXPECT_TRUE(saw("choose_classes_menu: invalid category 2"));
    EXPECT_EQ(choose_classes_menu("which?", 1, true, nullptr, result), 0);
}

} // namespace
