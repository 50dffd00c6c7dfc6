// Menu command keys: the aliases, the keys refused, BINDINGS and the menu
// command options. The alias map only grows for the whole run, so the cases
// that fill it run last, in one test.
#include <gtest/gtest.h>

#include <string>

#include "core/options/menu_command_keys.h"
#include "tests/support/option_fixture.h"

namespace {

using MenuCommandKeys = OptionFixture;

// The parser takes a pointer to writable characters, so it gets a copy. The caller's text stays as
// it was even if the parser cuts its argument up.
bool bind(const std::string& text)
{
    std::string copy = text;
    return parse_key_bindings(copy.data());
}

TEST_F(MenuCommandKeys, ReservedAndObjectClassKeysAreRefused)
{
    struct key_case {
        char key;
        const char* message;
    };
    const key_case cases[] = {
        {'x', "Reserved menu command key 'x'"}, {'5', "Reserved menu command key '5'"},
        {' ', "Reserved menu command key ' '"}, {'\033', "Reserved menu command key '^['"},
        {')', "Menu command key ')' is an object class"},
        {'!', "Menu command key '!' is an object class"},
    };
    for (const key_case& c : cases) {
        // Cleared for each row, so that a message from an earlier key cannot satisfy this one.
        recording_port.calls.clear();
        EXPECT_TRUE(refused_menu_key(c.key)) << c.key;
        EXPECT_TRUE(saw(c.message)) << c.key;
    }
    EXPECT_FALSE(refused_menu_key('#'));
}

TEST_F(MenuCommandKeys, BindingsRefusedWithTheirMessages)
{
    // A refused key gives two messages, the reason and then the whole binding, and it keeps its
    // own meaning in the map.
    EXPECT_FALSE(bind("v:menu_select_all"));
    EXPECT_TRUE(saw("Reserved menu command key 'v'"));
    EXPECT_TRUE(saw("Bad menu key v:menu_select_all"));
    EXPECT_EQ(map_menu_key('v'), 'v');
    recording_port.calls.clear();
    // Without a colon there is no binding to speak of: the call fails but shows nothing.
    EXPECT_FALSE(bind("x"));
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(bind("#:no_such_command"));
    EXPECT_TRUE(saw("Unknown key binding command 'no_such_command'"));
    EXPECT_FALSE(bind("<nokey>:menu_search"));
    EXPECT_TRUE(saw("Unknown key binding key '<nokey>'"));
}

TEST_F(MenuCommandKeys, AliasesFromBindingsAndOptionsUntilTheMapIsFull)
{
    EXPECT_EQ(map_menu_key('#'), '#');
    // The later item is bound first; the earlier one is refused.
    EXPECT_FALSE(bind("!:menu_search,#:menu_invert_all"));
    EXPECT_EQ(map_menu_key('#'), '@');
    EXPECT_EQ(map_menu_key('!'), '!');
    // The reverse lookup: from the menu command to the key that was bound to it.
    EXPECT_EQ(menu_command_key('@'), '#');

    // Only the first character of the value counts, so "&x" binds '&'.
    EXPECT_TRUE(parse("menu_search:&x"));
    EXPECT_EQ(map_menu_key('&'), ':');
    // Hexadecimal 26 is '&', which already stands for ':'. The second alias is still stored, and
    // the lookup from '^' finds it.
    EXPECT_TRUE(parse("menu_first_page:\\x26"));
    EXPECT_EQ(menu_command_key('^'), '&');
    EXPECT_FALSE(parse("!menu_search:&"));
    EXPECT_FALSE(parse("menu_search:a"));
    // One character for each alias, in the order they were added. The refused options above added
    // nothing.
    EXPECT_EQ(std::string(menu_key_aliases()), "#&&");

    // Three aliases exist, so 29 more fill the 32 places. Repeats of the same pair are not merged.
    for (int i = static_cast<int>(std::string(menu_key_aliases()).size()); i < 32; ++i)
        add_menu_key_alias('%', '>');
    recording_port.calls.clear();
    // The full map returns its size, 32, and leaves '=' unmapped.
    EXPECT_EQ(add_menu_key_alias('=', '<'), 32);
    EXPECT_TRUE(saw("out of menu map space."));
    EXPECT_EQ(map_menu_key('='), '=');
}

} // namespace
