// The configuration reader: the line syntax every player-edited file shares,
// and the statement keywords of the two configuration files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/display/symbols.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/options/config_errors.h"
#include "core/options/config_reader.h"
#include "core/options/config_text_file.h"
#include "core/options/flags.h"
#include "tests/core/options/config_test_files.h"

namespace {

// Runs the configuration reader on scratch files and checks the statements, errors and variables
// that come out. One fixture hands load_config_file a recording handler, so the line syntax is
// tested apart from the keywords; the other calls read_configuration_file and looks at what the
// keywords changed. Both read between config_error_begin and config_error_end, which gives the
// error count, while the messages are taken from the recording port. The recorded statements and
// the refusal switch are globals because the handler receives nothing but the statement, so they
// are reset before each test.
std::vector<std::string> handled;
bool refuse_next = false;

// The statement is recorded before the refusal is decided, so a refused one still shows in
// handled. The switch is not reset here: once set, it refuses each statement until a test or SetUp
// clears it.
bool record_statement(char* statement)
{
    handled.emplace_back(statement);
    if (refuse_next)
        config_error_printf("%s", "refused");
    return !refuse_next;
}

class ConfigLines : public ConfigFiles {
protected:
    void SetUp() override
    {
        // The base set-up installs the recording port and points the prefixes at the scratch
        // folder; this override would otherwise replace it.
        ConfigFiles::SetUp();
        handled.clear();
        refuse_next = false;
    }
    // Reads the bytes with the recording handler inside a collection.
    bool load(const std::string& bytes, int* errors = nullptr, bool secure = false)
    {
        const std::string path = write_file("lines", bytes);
        config_text_file* file = config_text_open(path.c_str());
        EXPECT_NE(file, nullptr);
        // The collection has to be open before the load and is ended right after it, so the count
        // covers this file alone. handled is not cleared here; a test that loads twice does that
        // itself.
        config_error_begin(true, "lines", secure);
        bool ok = load_config_file(file, record_statement);
        int count = config_error_end();
        if (errors)
            *errors = count;
        config_text_close(file);
        return ok;
    }
};

TEST_F(ConfigLines, ContinuedCommentedAndUnterminatedLines)
{
    struct row {
        const char* file;
        std::vector<std::string> statements;
    };
    // In the first row the backslash, the line break and the two blanks after it come out as a
    // single blank. In the fourth the file ends while a statement is still being continued, and
    // that statement is dropped without failing the load.
    const row rows[] = {
        {"OPTIONS=color,\\\n  showexp\n", {"OPTIONS=color, showexp"}},
        {"#OPTIONS=x\n   \n \t# note\nNAME=a#b\n", {"NAME=a#b"}},
        {"NAME=last", {"NAME=last"}},
        {"NAME=kept\nOPTIONS=dropped\\\n", {"NAME=kept"}},
        // A comment line ends a continued statement, which is then handled.
        {"OPTIONS=a,\\\n# note\nNAME=b\n", {"OPTIONS=a,", "NAME=b"}},
        {"NAME=x \t\r\n", {"NAME=x"}},
        // "表" ends in the byte of a backslash, "ソ" too: neither continues.
        {"NAME=表\nNAME=ソ\n", {"NAME=表", "NAME=ソ"}},
    };
    for (const row& r : rows) {
        handled.clear();
        EXPECT_TRUE(load(r.file)) << r.file;
        EXPECT_EQ(handled, r.statements) << r.file;
    }
}

TEST_F(ConfigLines, AnOverLongLineIsReportedOnceWithItsNumber)
{
    int errors = 0;
    // The long line fails the file but does not end it: NAME=b after it is still handled. One
    // error for 2,000 characters shows that the rest of the line is not reported again.
    EXPECT_FALSE(load("NAME=a\n" + std::string(2000, 'x') + "\nNAME=b\n", &errors));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(handled, (std::vector<std::string>{"NAME=a", "NAME=b"}));
    bool reported = false;
    // All the prints are searched, since the message need not be the first one.
    for (const std::string& text : printed())
        reported |= text == " * Line 2: Line too long, skipping.";
    EXPECT_TRUE(reported);
}

TEST_F(ConfigLines, ARefusedStatementFailsTheFileAndASecureFileStopsAfterIt)
{
    refuse_next = true;
    // Refusing A=1 makes the result false, yet B=2 is still read, hence two statements. The secure
    // load below stops after A=1.
    EXPECT_FALSE(load("A=1\nB=2\n"));
    EXPECT_EQ(handled.size(), 2u);
    handled.clear();
    EXPECT_FALSE(load("A=1\nB=2\n", nullptr, true));
    EXPECT_EQ(handled, (std::vector<std::string>{"A=1"}));
}

TEST_F(ConfigLines, ChooseHandlesExactlyOneSectionAndNoneWithoutIt)
{
    const std::string sections = "[a]\nNAME=from a\n[b]\nNAME=from b\n";
    // With no CHOOSE before them, both sections are skipped, and that counts as success.
    EXPECT_TRUE(load(sections));
    EXPECT_TRUE(handled.empty());

    bool seen_a = false, seen_b = false;
    // Fixed seeds make the picks the same on each run; twenty of them are enough for both sections
    // to turn up.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        seed_rng_stream_with(seed, rn2);
        handled.clear();
        EXPECT_TRUE(load("CHOOSE=a,b\n" + sections));
        // An assertion that stops the test, because handled[0] is read next.
        ASSERT_EQ(handled.size(), 1u);
        seen_a |= handled[0] == "NAME=from a";
        seen_b |= handled[0] == "NAME=from b";
    }
    EXPECT_TRUE(seen_a && seen_b);

    // The blank after the separator is part of the names.
    handled.clear();
    // Both names read as " a", so either pick leads to the section "[ a]" and the result does not
    // depend on the random stream.
    EXPECT_TRUE(load("CHOOSE = a, a\n[a]\nNAME=plain\n[ a]\nNAME=blank\n"));
    EXPECT_EQ(handled, (std::vector<std::string>{"NAME=blank"}));
}

TEST_F(ConfigLines, BadChooseStatements)
{
    struct row {
        const char* file;
        const char* error;
    };
    const row rows[] = {
        {"CHOOSE\n", " * Line 1: Format is CHOOSE=section1,section2,...."},
        {"CHOOSE=\n", " * Line 1: No config section to choose."},
    };
    for (const row& r : rows) {
        // Drops the prints of the previous row, so that the index below counts from this row's
        // first print.
        recording_port.calls.clear();
        int errors = 0;
        EXPECT_FALSE(load(r.file, &errors));
        EXPECT_EQ(errors, 1);
        auto texts = printed();
        // The error is the second print, after another line, so two must exist before texts[1] is
        // read.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[1], r.error);
    }
}

TEST_F(ConfigLines, OnlyARealClosingBracketMakesASectionHeader)
{
    // The second byte of "評" is the byte of ']': "[評" is a statement, not
    // a header, and so is handled before any section starts.
    EXPECT_TRUE(load("[評\nCHOOSE=評]\n[評]]\nNAME=x\n"));
    // CHOOSE names the section "評]", and the header "[評]]" matches it: the last bracket closes the
    // header, the one before it belongs to the name.
    EXPECT_EQ(handled, (std::vector<std::string>{"[評", "NAME=x"}));
}

// --- Statement keywords ---

class ConfigStatements : public ConfigFiles {
protected:
    // One statement read from a file of the given source, inside its own
    // collection; the raw prints it caused are in printed().
    bool statement(const char* text, int source = config_source_user)
    {
        recording_port.calls.clear();
        // The system file is passed by its bare name and the user's by its full path; both lie in
        // the scratch folder the prefixes point at.
        const std::string path =
            write_file(source == config_source_system ? "sysconf" : "user", std::string(text) + "\n");
        config_error_begin(true, "test", false);
        bool ok = read_configuration_file(source == config_source_system ? "sysconf" : path.c_str(),
                                          source);
        errors = config_error_end();
        return ok;
    }
    // Searches from the newest print backwards for one that starts with " * Line", passing over
    // other output; an empty string means that no such error was printed.
    std::string last_error() const
    {
        auto texts = printed();
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            if (it->rfind(" * Line", 0) == 0)
                return *it;
        }
        return "";
    }
    // Errors counted by the latest statement() call. It is kept apart from the result because a
    // statement can report an error and still return true.
    int errors = 0;
};

TEST_F(ConfigStatements, KeywordsMatchFromTheirMinimumLengthInAnyCase)
{
    struct row {
        const char* text;
        bool accepted;
        const char* name;     // the player name afterwards, or null
        const char* error;    // the error reported, or null
    };
    // The name may be followed by a colon or an equals sign, with blanks around it. One letter too
    // few (nam) or too many (NAMEX) makes the keyword unknown, while a missing separator has its
    // own message.
    const row rows[] = {
        {"Name : Hero", true, "Hero", nullptr},
        {"NAME=a#b", true, "a#b", nullptr},
        {"nam=Hero", false, nullptr, " * Line 1: Unknown config statement."},
        {"NAME Hero", false, nullptr, " * Line 1: Not a config statement, missing '='."},
        {"NAMEX=Hero", false, nullptr, " * Line 1: Unknown config statement."},
        // 31 bytes at most, never half a character: 15 characters and "x"
        // make 31; one character more cannot fit whole.
        {"NAME=x勇者勇者勇者勇者勇者勇者勇者勇", true, "x勇者勇者勇者勇者勇者勇者勇者勇", nullptr},
        {"NAME=x勇者勇者勇者勇者勇者勇者勇者勇者", true, "x勇者勇者勇者勇者勇者勇者勇者勇", nullptr},
    };
    for (const row& r : rows) {
        // Emptied so that a row cannot pass on the name the row before it left.
        player_name[0] = '\0';
        EXPECT_EQ(statement(r.text), r.accepted) << r.text;
        if (r.name) {
            EXPECT_STREQ(player_name, r.name) << r.text;
        }
        if (r.error) {
            EXPECT_EQ(last_error(), r.error) << r.text;
        }
    }
}

TEST_F(ConfigStatements, SystemStatementsAreUnknownInAUserFile)
{
    // The same text is tried from both sources: the user file must leave wizards null, and the
    // system file then sets it.
    EXPECT_FALSE(statement("WIZARDS=me"));
    EXPECT_EQ(last_error(), " * Line 1: Unknown config statement.");
    EXPECT_EQ(system_options.wizards, nullptr);
    EXPECT_TRUE(statement("WIZARDS=me", config_source_system));
    EXPECT_STREQ(system_options.wizards, "me");
}

TEST_F(ConfigStatements, BoulderAndWarningsReadDecimalCharacterCodes)
{
    const unsigned char before = primary_overrides[symbol_boulder];
    EXPECT_TRUE(statement("BOULDER=48"));
    EXPECT_EQ(primary_overrides[symbol_boulder], '0');
    // A code of 0 is accepted but changes nothing, so the '0' set by code 48 stays.
    EXPECT_TRUE(statement("BOULDER=0"));
    EXPECT_EQ(primary_overrides[symbol_boulder], '0');
    // The syntax error is a plain print followed by a wait, not a collected error, so the
    // statement still counts as read.
    EXPECT_TRUE(statement("BOULDER=x"));
    EXPECT_EQ(printed(), (std::vector<std::string>{"Syntax error in BOULDER"}));
    EXPECT_EQ(recording_port.count(port_call_kind::wait_synch), 1);
    primary_overrides[symbol_boulder] = before;

    // Levels 0 and 1 only; a 0 leaves its level alone.
    const unsigned char level2 = shown_symbols[symbol_warning_first + 2];
    EXPECT_TRUE(statement("WARNINGS=65 66"));
    EXPECT_EQ(shown_symbols[symbol_warning_first + 0], 'A');
    EXPECT_EQ(shown_symbols[symbol_warning_first + 1], 'B');
    EXPECT_EQ(shown_symbols[symbol_warning_first + 2], level2);
    EXPECT_TRUE(statement("WARNINGS=0 67"));
    EXPECT_EQ(shown_symbols[symbol_warning_first + 0], 'A');
    EXPECT_EQ(shown_symbols[symbol_warning_first + 1], 'C');
    // The symbol tables are global and the fixture's TearDown leaves them alone, so the test
    // undoes its own changes.
    clear_primary_overrides();
    clear_rogue_overrides();
    set_shown_symbols(0);
}

TEST_F(ConfigStatements, SymbolOverridesAndTheirRefusal)
{
    EXPECT_TRUE(statement("SYMBOLS=S_vwall:|,S_hwall:="));
    EXPECT_EQ(primary_overrides[S_vwall], '|');
    EXPECT_EQ(primary_overrides[S_hwall], '=');
    EXPECT_EQ(shown_symbols[S_hwall], '=');
    // One unknown symbol name fails the statement even though S_vwall is valid, and the message
    // quotes the whole value.
    EXPECT_FALSE(statement("ROGUESYMBOLS=S_vwall:|,S_nosuch:x"));
    EXPECT_EQ(last_error(), " * Line 1: Error in ROGUESYMBOLS definition 'S_vwall:|,S_nosuch:x'.");
    clear_primary_overrides();
    clear_rogue_overrides();
    set_shown_symbols(0);
}

TEST_F(ConfigStatements, PetNamesKeepSixtyTwoBytes)
{
    const std::string long_name(70, 'p');
    EXPECT_TRUE(statement(("DOGNAME=" + long_name).c_str()));
    EXPECT_EQ(std::string(dogname), std::string(62, 'p'));
    EXPECT_TRUE(statement("CATNAME=タマ"));
    EXPECT_STREQ(catname, "タマ");
    dogname[0] = catname[0] = '\0';
}

TEST_F(ConfigStatements, SeduceMayOnlyBeSwitchedOffByTheUser)
{
    // The value is already 1, but a user file is refused for asking for it; 0 is accepted. From
    // the system file 5 is stored as 1.
    EXPECT_FALSE(statement("SEDUCE=1"));
    EXPECT_EQ(last_error(), " * Line 1: Illegal value in SEDUCE.");
    EXPECT_EQ(system_options.seduce, 1);
    EXPECT_TRUE(statement("SEDUCE=0"));
    EXPECT_EQ(system_options.seduce, 0);
    EXPECT_TRUE(statement("SEDUCE=5", config_source_system));
    EXPECT_EQ(system_options.seduce, 1);
}

TEST_F(ConfigStatements, RuleStatementsReachTheirLists)
{
    EXPECT_TRUE(statement("AUTOPICKUP_EXCEPTION=\"<金貨\""));
    EXPECT_EQ(count_pickup_rules(), 1);
    // A bad exception is reported but does not fail the file.
    EXPECT_TRUE(statement("AUTOPICKUP_EXCEPTION=nonsense"));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(statement("MSGTYPE=hide \"こんにちは\""));
    EXPECT_EQ(count_message_types(), 1);
    // Unlike the bad exception above, a malformed MSGTYPE does fail the file.
    EXPECT_FALSE(statement("MSGTYPE=hide unquoted"));
    EXPECT_TRUE(statement("QT_COMPACT=1"));
    EXPECT_FALSE(statement("QT_COMPAC=1"));
}

TEST_F(ConfigStatements, AMissingFileIsFalseWithoutAMessage)
{
    config_error_begin(true, "none", false);
    // The count of 0 is what tells a missing file from one that was read and had errors, as both
    // return false.
    EXPECT_FALSE(read_configuration_file(dir.file("missing").c_str(), config_source_system));
    EXPECT_EQ(config_error_end(), 0);
    EXPECT_TRUE(printed().empty());
}

} // namespace
