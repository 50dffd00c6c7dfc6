// The compound option values: what each accepts, what it changes and what it
// refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/display/symbols.h"
#include "core/objects/objects.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "tests/support/option_fixture.h"
#include "tests/support/program_hooks_fake.h"

namespace {

using OptionValues = OptionFixture;

// Statements whose whole effect is one number.
TEST_F(OptionValues, NumberValuedOptions)
{
    struct number_case {
        const char* text;
        bool accepted;
        // The fields differ in type, so each row brings a small function that reads its own as an
        // int. The lambdas capture nothing and therefore convert to plain function pointers.
        int (*field)();
        int expected;
    };
    // The number_pad rows pack two fields into one number: 13 means on with mode 3, and 1 means
    // off with mode 1. A refusal need not undo what came before it: "quit xyz" fails, yet the bit
    // 0x2 of "quit" remains.
    const number_case cases[] = {
        {"runmode:t", true, [] { return game_flags.runmode; }, 0},
        {"runmode:w", true, [] { return game_flags.runmode; }, 2},
        {"runmode:x", false, [] { return game_flags.runmode; }, 1},
        {"runmode", false, [] { return game_flags.runmode; }, 1},
        {"number_pad:0", true, [] { return int(iflags.number_pad_on); }, 0},
        {"number_pad:00", true, [] { return int(iflags.number_pad_on); }, 0},
        {"number_pad:zero", false, [] { return int(iflags.number_pad_on); }, 0},
        {"number_pad:4", true, [] { return iflags.number_pad_mode + 10 * iflags.number_pad_on; }, 13},
        {"number_pad:-1", true, [] { return iflags.number_pad_mode + 10 * iflags.number_pad_on; }, 1},
        {"mouse_support:3", false, [] { return iflags.mouse_support; }, 0},
        {"mouse_support", true, [] { return iflags.mouse_support; }, 1},
        {"paranoid_confirmation:quit die", true, [] { return game_flags.confirm_actions; }, 0x6},
        {"paranoid_confirmation:quit xyz", false, [] { return game_flags.confirm_actions; }, 0x2},
        {"paranoid_confirmation:e c", true, [] { return game_flags.confirm_actions; }, 0x201},
        {"paranoid_confirmation:all", true, [] { return game_flags.confirm_actions; }, 0x3FF},
        {"!prayconfirm", true, [] { return game_flags.confirm_actions; }, 0},
        {"statuslines:3", true, [] { return iflags.statuslines; }, 3},
        {"statuslines:4", false, [] { return iflags.statuslines; }, 2},
        {"pile_limit", true, [] { return game_flags.pile_limit; }, 5},
        {"pile_limit:-3", true, [] { return game_flags.pile_limit; }, 5},
        {"!pile_limit", true, [] { return game_flags.pile_limit; }, 0},
        {"!scroll_margin", true, [] { return iflags.scroll_margin; }, 5},
        {"pickup_burden:t", true, [] { return game_flags.pickup_burden; }, 4},
        {"pickup_burden:q", false, [] { return game_flags.pickup_burden; }, 2},
        {"menustyle", false, [] { return int(game_flags.menustyle); }, 2},
        {"menu", true, [] { return int(game_flags.menustyle); }, 2},
        {"menustyle:t", true, [] { return int(game_flags.menustyle); }, 0},
        {"align_message:bottom", true, [] { return iflags.align_message; }, 4},
        {"whatis_filter:v", true, [] { return iflags.whatis_filter; }, 1},
        {"statushilites:-4", true, [] { return iflags.statushilites; }, 1},
    };
    for (const number_case& c : cases) {
        // A fresh set-up for each row keeps one row's value from becoming the starting point of
        // the next. These calls run inside the pair that gtest itself makes, so the fixture must
        // bear being set up and torn down repeatedly.
        SetUp();
        EXPECT_EQ(parse(c.text), c.accepted) << c.text;
        EXPECT_EQ(c.field(), c.expected) << c.text;
        TearDown();
    }
}

TEST_F(OptionValues, PlayModeAndScores)
{
    EXPECT_TRUE(parse("playmode:Debug"));
    EXPECT_TRUE(game_flags.debug_mode);
    // The mode may be written in any case, as "Debug" shows, but not shortened.
    EXPECT_FALSE(parse("playmode:deb"));
    EXPECT_TRUE(saw("Invalid value for \"playmode\":deb"));
    EXPECT_TRUE(parse("playmode:explore"));
    // The two modes exclude each other: asking for explore also clears the debug mode set above.
    EXPECT_TRUE(game_flags.explore_mode && !game_flags.debug_mode);

    // A number applies to the letter after it, so 3t asks for three top scores and 2a for two
    // around the player's; "o" takes no number.
    EXPECT_TRUE(parse("scores:3t/2a/o"));
    EXPECT_EQ(game_flags.scores_top, 3);
    EXPECT_EQ(game_flags.scores_around, 2);
    EXPECT_TRUE(game_flags.scores_own);
    EXPECT_TRUE(parse("scores:!o"));
    EXPECT_FALSE(game_flags.scores_own);
    EXPECT_FALSE(parse("scores:10"));
    // The digits of "10" are consumed first and no letter follows them, so the report quotes an
    // empty parameter.
    EXPECT_TRUE(saw("Unknown scores parameter ''"));
}

TEST_F(OptionValues, PickupTypesAndPackOrder)
{
    EXPECT_TRUE(parse("pickup_types:$?!/=+"));
    char shown_types[40];
    // The option stores class numbers; oc_to_str turns them back into the symbols a player types.
    oc_to_str(game_flags.pickup_types, shown_types);
    EXPECT_STREQ(shown_types, "$?!/=+");
    // The repeated class is refused but the first "$" is kept, and the new list replaces the
    // earlier one instead of extending it.
    EXPECT_FALSE(parse("pickup_types:$$"));
    oc_to_str(game_flags.pickup_types, shown_types);
    EXPECT_STREQ(shown_types, "$");
    EXPECT_TRUE(parse("pickup_types:all"));
    // "all" is stored as an empty list.
    EXPECT_EQ(game_flags.pickup_types[0], 0);

    EXPECT_TRUE(parse("packorder:)["));
    char order[40];
    oc_to_str(game_flags.pack_class_order, order);
    // The named classes come forward in the order given, yet "$" still leads. The classes not
    // named follow behind, so the order stays complete.
    EXPECT_STREQ(order, "$)[\"%?+!=/(*`0_");
    EXPECT_FALSE(parse("packorder:$$"));
    EXPECT_TRUE(saw("Duplicate object class '$'"));
}

TEST_F(OptionValues, DiscloseTakesThePendingAnswerOfEachCategory)
{
    EXPECT_TRUE(parse("disclose:+i -v ?v"));
    // The sign before a letter decides its answer, and a later mention wins: "-v" is replaced by
    // "?v", which leaves '?' in the third place. Categories not named get 'n'.
    EXPECT_STREQ(game_flags.disclosure_answers, "+n?nnn");
    EXPECT_TRUE(parse("!disclose"));
    EXPECT_STREQ(game_flags.disclosure_answers, "------");
    EXPECT_FALSE(parse("disclose:yx"));
}

TEST_F(OptionValues, BoulderSymbolConflicts)
{
    // A conflicting symbol is reported while the statement itself returns true, so the check that
    // no override was stored is what proves the refusal.
    EXPECT_TRUE(parse("boulder:@"));
    EXPECT_TRUE(saw("boulder symbol '@' would conflict with a monster symbol"));
    EXPECT_TRUE(parse("boulder:3"));
    EXPECT_TRUE(saw("boulder symbol '3' would conflict with a warning symbol"));
    EXPECT_EQ(primary_overrides[symbol_boulder], 0);
    EXPECT_TRUE(parse("boulder:0"));
    EXPECT_EQ(primary_overrides[symbol_boulder], '0');
    // One statement sets the symbol for the primary and the rogue set alike.
    EXPECT_EQ(rogue_overrides[symbol_boulder], '0');
}

TEST_F(OptionValues, WindowColours)
{
    EXPECT_TRUE(parse("windowcolors:menu white/black msg green/yellow"));
    ASSERT_NE(iflags.wc_foregrnd_menu, nullptr);
    EXPECT_STREQ(iflags.wc_foregrnd_menu, "white");
    // The colour before the slash is the foreground and the one after it the background, so
    // "green/yellow" puts yellow here.
    EXPECT_STREQ(iflags.wc_backgrnd_message, "yellow");
    // A window name with a single colour lacks the slash and the background, and is refused.
    EXPECT_FALSE(parse("windowcolors:menu white"));
    EXPECT_TRUE(saw("Could not set windowcolors 'menu white'"));
}

TEST_F(OptionValues, NamesAreCutOnCharacterBoundaries)
{
    // 70 bytes: one ASCII byte then two-byte characters; 62 would split one.
    std::string name = "a";
    while (name.size() < 70)
        name += "猫";
    EXPECT_TRUE(parse("catname:" + name));
    // 61 is the ASCII byte plus 30 whole characters of two bytes; a 62nd byte would be half of the
    // next one.
    EXPECT_EQ(std::strlen(catname), 61u);
    std::string ascii(70, 'x');
    EXPECT_TRUE(parse("dogname:" + ascii));
    // With single-byte characters nothing can be split, and the full 62 bytes are used.
    EXPECT_EQ(std::strlen(dogname), 62u);
    // Cutting at 40 bytes already leaves half a character at the end of the input. The stored 31
    // bytes are the ASCII byte and 15 whole characters.
    EXPECT_TRUE(parse("name:" + name.substr(0, 40)));
    EXPECT_EQ(std::strlen(player_name), 31u);
}

TEST_F(OptionValues, FruitNames)
{
    // The blanks around the name are cut off, and the Japanese text between them is kept.
    EXPECT_TRUE(parse("fruit:  りんご  "));
    EXPECT_STREQ(user_fruit_name, "りんご");
    EXPECT_TRUE(parse("!fruit"));
    // Negation puts a stock name back instead of leaving the fruit empty, while the bare option
    // without a value is refused.
    EXPECT_STREQ(user_fruit_name, "ねばねばカビ");
    EXPECT_FALSE(parse("fruit"));
}

TEST_F(OptionValues, StartUpOnlyValuesAreRefusedInPlay)
{
    EXPECT_FALSE(parse("pettype:dog", false));
    EXPECT_TRUE(saw("pettype can be set only from DELVORAOPTIONS or .ydelvorarc."));
    EXPECT_TRUE(parse("pettype:dog"));
    // The preference is kept as a single letter.
    EXPECT_EQ(preferred_pet, 'd');
    EXPECT_FALSE(parse("pettype:xenomorph"));
    EXPECT_TRUE(saw("'xenomorph'はペットの種類として受け付けられません．"));
    // "cat" would be a valid pet by itself; it is the negation together with a value that is
    // refused.
    EXPECT_FALSE(parse("!pettype:cat"));
    EXPECT_TRUE(saw("pettypeオプションは否定と値指定の両方はできない．"));
}

TEST_F(OptionValues, KeyboardOptionsReachTheConsoleHooks)
{
    // The fake hooks keep what earlier tests sent them, and the count of one substitution below
    // needs an empty start.
    reset_program_hooks();
    EXPECT_TRUE(parse("altkeyhandler:mykeys"));
    EXPECT_TRUE(parse("subkeyvalue:171/92"));
    EXPECT_EQ(program_hooks.alt_key_handler, "mykeys");
    ASSERT_EQ(program_hooks.key_substitutions.size(), 1u);
    // The value arrives at the hook as the text that was typed, slash included.
    EXPECT_EQ(program_hooks.key_substitutions[0], "171/92");
    EXPECT_FALSE(parse("!subkeyvalue:1/2"));
}

TEST_F(OptionValues, MacGraphicsIsNotSupported)
{
    // The name is recognised and then refused, so the message points to the symset option instead
    // of calling it unknown.
    EXPECT_FALSE(parse("MACgraphics"));
    EXPECT_TRUE(saw("'MACgraphics' is not supported; use 'symset:MACgraphics' instead"));
}

} // namespace
