// The option parser: statement splitting, name matching, negation, boolean
// values, duplicates and symbol overrides.
#include <gtest/gtest.h>

#include <string>

#include "core/display/symbols.h"
#include "core/options/config_errors.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "core/options/option_tables.h"
#include "tests/support/option_fixture.h"

namespace {

using OptionParser = OptionFixture;

// Both texts hold the same two statements, so the order of application alone explains the two
// results. In "color,!color" the negated statement is applied first, and the leading "color" then
// has the last word and leaves the flag on.
TEST_F(OptionParser, StatementsTakeEffectFromTheLastToTheFirst)
{
    EXPECT_TRUE(parse("color,!color"));
    EXPECT_TRUE(iflags.color);
    EXPECT_TRUE(parse("!color,color"));
    EXPECT_FALSE(iflags.color);
}

TEST_F(OptionParser, NamesMatchAsPrefixesOfAtLeastThreeCharacters)
{
    struct name_case {
        const char* text;
        bool accepted;
    };
    const name_case cases[] = {
        {"aut", true}, {"autop", true}, {"au", false}, {"AUTOPICKUP", true},
        {"autopickups", false}, {"colou", true}, {"colour", true}, {"colours", false},
    };
    // The "no" in front makes an accepted name switch its option off, which the flag checks after
    // the loop rely on. "au" fails for being two characters long, while "autopickups" and
    // "colours" fail because they run past the end of the full name.
    for (const name_case& c : cases)
        EXPECT_EQ(parse(std::string("no") + c.text), c.accepted) << c.text;
    EXPECT_FALSE(iflags.autodescribe);  // "aut" is the first row beginning so
    EXPECT_FALSE(game_flags.autopickup);
    EXPECT_FALSE(iflags.color);
    // The report quotes the name with the negating "no" already taken off: the text parsed here
    // was "noau".
    EXPECT_TRUE(saw(" * Unknown option 'au'."));
    EXPECT_TRUE(saw(" * Unknown option 'colours'."));
}

TEST_F(OptionParser, NegationAndBooleanValues)
{
    struct value_case {
        const char* text;
        bool accepted;
        bool colour_after;
        const char* message;
    };
    // Negations cancel in pairs, so "!!color" and "nonocolor" both mean on. A negation together
    // with a value is refused, even where the two would agree with each other. Values are compared
    // with their case, so "True" fails although names may be written in capitals.
    const value_case cases[] = {
        {"nocolor", true, false, nullptr},
        {"!color", true, false, nullptr},
        {"color:false", true, false, nullptr},
        {"color=no", true, false, nullptr},
        {"!!color", true, true, nullptr},
        {"nonocolor", true, true, nullptr},
        {"color:yes", true, true, nullptr},
        {"!color:false", false, true, "Negated boolean 'color' should not have a parameter"},
        {"color:True", false, true, "Illegal parameter for a boolean"},
    };
    for (const value_case& c : cases) {
        // Each row starts with color on, so a refused statement can be seen to leave the flag as
        // it was.
        iflags.color = true;
        // Dropping the messages of earlier rows keeps one row's complaint from satisfying the
        // check of another.
        recording_port.calls.clear();
        EXPECT_EQ(parse(c.text), c.accepted) << c.text;
        EXPECT_EQ(iflags.color, c.colour_after) << c.text;
        // A null message means that the row makes no claim about what is reported.
        if (c.message) {
            EXPECT_TRUE(saw(c.message)) << c.text;
        }
    }
}

TEST_F(OptionParser, StatementLengthIsCheckedBeforeBlanksAreCut)
{
    // "color:true" is 10 bytes, and 118 blanks bring it to exactly the 128 allowed. One more blank
    // makes 129, which is refused although the trailing blanks carry no meaning.
    std::string exact = "color:true" + std::string(118, ' ');
    ASSERT_EQ(exact.size(), 128u);
    EXPECT_TRUE(parse(exact));
    EXPECT_FALSE(parse(exact + " "));
    EXPECT_TRUE(saw(" * Option too long, max length is 128 characters."));
}

TEST_F(OptionParser, AnEmptyStatementIsReportedAndTheRestApplied)
{
    // Color starts off, so finding it on afterwards proves that the good statement was applied
    // although the text as a whole returns false.
    iflags.color = false;
    EXPECT_FALSE(parse("  ,color"));
    EXPECT_TRUE(iflags.color);
    EXPECT_TRUE(saw(" * Empty statement."));
}

// The two names have a field each, and setting either one must also write the other with the
// opposite value. The last step checks this from the ascii_map side.
TEST_F(OptionParser, AsciiMapAndTiledMapAreOpposites)
{
    EXPECT_TRUE(parse("tiled_map"));
    EXPECT_FALSE(iflags.ascii_map);
    EXPECT_TRUE(parse("notiled_map"));
    EXPECT_TRUE(iflags.ascii_map);
    EXPECT_TRUE(parse("!ascii_map"));
    EXPECT_TRUE(iflags.tiled_map);
}

TEST_F(OptionParser, OptionsOutsideThisProgramAndStartUpOnlyOptions)
{
    EXPECT_TRUE(parse("mail"));
    EXPECT_TRUE(shown().empty());
    // Passing false parses the text as a command given in play. The same "mail" that was accepted
    // silently at start-up is still accepted, but now with a message.
    EXPECT_TRUE(parse("mail", false));
    EXPECT_TRUE(saw("\"mail\" option is not available."));
    // Bones is switched on first so that an applied "nobones" would show. The statement returns
    // true although it changes nothing, so the return value alone does not tell whether an option
    // was set.
    game_flags.bones = true;
    EXPECT_TRUE(parse("nobones", false));
    EXPECT_TRUE(game_flags.bones);
    EXPECT_TRUE(saw("bones can be set only from DELVORAOPTIONS or .ydelvorarc."));
}

TEST_F(OptionParser, FemaleAtStartUpAndInPlay)
{
    EXPECT_TRUE(parse("female"));
    EXPECT_TRUE(game_flags.female);
    EXPECT_EQ(game_flags.initial_gender, 1);
    // Repeating the present gender in play is accepted. The contrary "male" is refused, and the
    // flag keeps its value.
    EXPECT_TRUE(parse("female", false));
    EXPECT_FALSE(parse("male", false));
    EXPECT_TRUE(game_flags.female);
    EXPECT_TRUE(saw("That is not anatomically possible."));
}

// The choice options settle the hero of a new game: each names its row, and
// an unknown name leaves the choice open.
TEST_F(OptionParser, ChoiceOptionsSettleTheNewHero)
{
    struct choice_case {
        const char* statement;
        // A pointer to the field lets one table check different members of game_flags.
        const int* field;
        int expected;
    };
    // The expected number is the row of the name in its table, such as human 0 and elf 1. "random"
    // is stored as -2, apart from the -1 of an open choice. The rows run without a reset, so
    // "race:lizard" shows that an unknown name overwrites the earlier -2 with -1 and is still
    // accepted.
    const choice_case cases[] = {
        {"race:human", &game_flags.initial_race, 0},
        {"race:elf", &game_flags.initial_race, 1},
        {"race:random", &game_flags.initial_race, -2},
        {"race:lizard", &game_flags.initial_race, -1},
        {"role:Valkyrie", &game_flags.initial_role, 11},
        {"align:chaotic", &game_flags.initial_alignment, 2},
        {"gender:female", &game_flags.initial_gender, 1},
    };
    for (const choice_case& c : cases) {
        EXPECT_TRUE(parse(c.statement)) << c.statement;
        EXPECT_EQ(*c.field, c.expected) << c.statement;
    }
}

TEST_F(OptionParser, SymbolOverrides)
{
    EXPECT_TRUE(parse("S_boulder:0"));
    // The override holds the character code of '0', not the number zero, which stands for no
    // override.
    EXPECT_EQ(primary_overrides[symbol_boulder], '0');
    EXPECT_FALSE(parse("S_nosuch:x"));
    EXPECT_TRUE(saw(" * Unknown option 'S_nosuch:x'."));
    // Once C++ has read the literal, the text is S_boulder:'\\', a quoted escape pair that yields
    // one backslash. It is stored in the rogue set and leaves the primary one alone.
    char rogue[] = "S_boulder:'\\\\'";
    EXPECT_TRUE(parse_symbol_overrides(rogue, symset_rogue));
    EXPECT_EQ(rogue_overrides[symbol_boulder], '\\');
}

TEST_F(OptionParser, SymbolValueForms)
{
    struct symbol_case {
        const char* text;
        int value;
    };
    // Zero is the answer for an empty or blank text and for a quote that is never closed. Escapes
    // work with or without quotes: \x41 is 65, 'A'. A caret gives the control code of its letter,
    // so ^a is 1.
    const symbol_case cases[] = {
        {"", 0}, {" ", 0}, {"x", 'x'}, {"'x'", 'x'}, {"'\\''", '\''}, {"'\\x41'", 'A'},
        {"'abc", 0}, {"\\x41", 'A'}, {"^a", 1},
    };
    for (const symbol_case& c : cases)
        EXPECT_EQ(symbol_value(c.text), c.value) << c.text;
}

TEST_F(OptionParser, AttributeAndColourNamesMatchLoosely)
{
    EXPECT_EQ(text_attribute_by_name("Under-Line", false), 4);
    EXPECT_EQ(text_attribute_by_name("sparkly", true), -1);
    EXPECT_EQ(colour_by_name("light_blue"), 12);
    EXPECT_EQ(colour_by_name("13"), 13);
    // An unknown colour comes back as 16, whereas an unknown attribute gives -1. Getting 16 for
    // "16" is therefore a refusal, as the message checked below confirms.
    EXPECT_EQ(colour_by_name("16"), 16);
    EXPECT_TRUE(saw("Unknown text attribute 'sparkly'"));
    EXPECT_TRUE(saw("Unknown color '16'"));
}

TEST_F(OptionParser, CopiedValuesEndAtACommaAndOnACharacterBoundary)
{
    // Six bytes hold five of text and the terminating null.
    char out[6];
    copy_option_value(out, "abc,def", sizeof out);
    EXPECT_STREQ(out, "abc");
    // Four bytes fit whole, the fifth would split the third character.
    copy_option_value(out, "あいう", sizeof out);
    EXPECT_STREQ(out, "あい");
}

TEST_F(OptionParser, DuplicatesInAFileAreReportedOnceAtTheSecondUse)
{
    // Tracking has to be on before the first text is parsed, or the second use would have nothing
    // to be counted against.
    set_duplicate_tracking(true);
    char first[] = "verbose";
    char second[] = "!verbose";
    EXPECT_TRUE(parse_option_text(first, true, true));
    // A duplicate is reported but not refused: it returns true, and its value replaces the earlier
    // one.
    EXPECT_TRUE(parse_option_text(second, true, true));
    set_duplicate_tracking(false);
    EXPECT_FALSE(game_flags.verbose);
    int reports = 0;
    for (const std::string& s : shown())
        if (s.find("オプションが複数回指定されています") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(OptionParser, AVeryLongTextParsesWithoutDeepCalls)
{
    std::string text;
    // At six bytes a statement the loop stops at 200004 bytes, or 33334 statements. A parser that
    // called itself for each statement would nest that deep before applying the first.
    while (text.size() < 200000)
        text += "color,";
    // This negation stands last and so is applied first; the statements before it turn color on
    // again.
    text += "!color";
    EXPECT_TRUE(parse(text));
    EXPECT_TRUE(iflags.color);
}

} // namespace
