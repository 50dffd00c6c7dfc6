// The symbol-set file: loading one named set into a slot, listing the sets
// for the options menu, and the shipped sets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <cstring>
#include <string>

#include "core/display/symbols.h"
#include "core/frame/alloc.h"
#include "core/options/option_parser.h"
#include "core/options/symbol_set_file.h"
#include "tests/core/options/config_test_files.h"

namespace {

// Loads named symbol sets from a text file into a slot and checks the symbols, handling and flags
// that result. load() stores a name in the slot and then runs load_symbol_file on it, so the
// slot's name selects the set; with a null name the same call collects symset_list instead. Slots,
// symbol tables and the list are global, so teardown clears and re-initialises them before the
// base fixture finishes. Complaints are read back through printed().
class SymbolSetFile : public ConfigFiles {
protected:
    void TearDown() override
    {
        clear_symbol_sets();
        init_symbol_sets();
        ConfigFiles::TearDown();
    }
    // Asks for set name in the slot and loads it.
    bool load(const char* name, int slot = symset_primary)
    {
        // Clearing the entry first keeps the name and flags of an earlier load from reaching this
        // one. The slot then holds its own heap copy of the name.
        clear_symset_entry(slot, true);
        symset[slot].name = name ? dup_string(name) : nullptr;
        return load_symbol_file(slot);
    }
};

// Both sets define S_vwall, so a loader that applied the wrong set's lines would show. The doubled
// backslash puts the plain text \xb3 into the file, for the loader to decode.
const char two_sets[] =
    "start: A\n"
    "  description: first A\n"
    "  S_vwall: a\n"
    "finish\n"
    "start: B\n"
    "  description: B's own\n"
    "  description: not this one\n"
    "  handling: ibm\n"
    "  restrictions: rogue\n"
    "  color: off\n"
    "  S_vwall: \\xb3   # a comment\n"
    "  S_hwall: x#y\n"
    "finish\n";

TEST_F(SymbolSetFile, OnlyTheWantedSetsLinesChangeSymbols)
{
    write_file("symbols", two_sets);
    ASSERT_TRUE(load("B"));
    EXPECT_EQ(primary_symbols[S_vwall], 0xB3);
    EXPECT_EQ(primary_symbols[S_hwall], 'x');   // "x#y": the value's first character
    EXPECT_EQ(symset[symset_primary].handling, handling_ibm);
    EXPECT_TRUE(symset[symset_primary].flags & symset_rogue_only);
    EXPECT_TRUE(symset[symset_primary].flags & symset_no_colour);
    EXPECT_TRUE(symset[symset_primary].flags & symset_loaded);
    EXPECT_TRUE(printed().empty());
}

TEST_F(SymbolSetFile, AMissingFinishIsReportedOnceAndTheSymbolsStay)
{
    write_file("symbols", "start: A\nS_vwall: v\n");
    // The file ends inside the set. The load still succeeds and keeps the symbols read so far.
    EXPECT_TRUE(load("A"));
    EXPECT_EQ(primary_symbols[S_vwall], 'v');
    auto texts = printed();
    int reports = 0;
    // Adds one for each message that contains the text, so a repeated report would make the count
    // 2.
    for (const std::string& t : texts)
        reports += t.find("Missing finish for symset \"A\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(SymbolSetFile, AnAbsentSetFailsUnlessTheDefaultIsAskedFor)
{
    write_file("symbols", two_sets);
    EXPECT_FALSE(load("C"));
    EXPECT_FALSE(symset[symset_primary].flags & symset_loaded);
    // Each of these spellings succeeds without such a set in the file and leaves the slot's name
    // null, which stands for the default symbols.
    for (const char* name : {"Default_Symbols", "default", "default symbols"}) {
        EXPECT_TRUE(load(name)) << name;
        EXPECT_EQ(symset[symset_primary].name, nullptr) << name;
    }
    std::remove(dir.file("symbols").c_str());
    // With the file gone the load just fails; the check below shows that none of the calls in this
    // test printed anything.
    EXPECT_FALSE(load("A"));
    EXPECT_TRUE(printed().empty());
}

TEST_F(SymbolSetFile, RefusedStatementsAreReportedAndChangeNothing)
{
    write_file("symbols", "start: A\nS_ston: s\nS_vwall v\nfinish\n");
    // Both bad statements are reported with their line numbers, yet the set as a whole still
    // loads.
    EXPECT_TRUE(load("A"));
    auto texts = printed();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " * Line 2: Unknown sym keyword."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " * Line 3: No \"finish\"."), texts.end());
}

TEST_F(SymbolSetFile, ListingCollectsEverySetWithItsFirstDescription)
{
    // The handling line in front of the first set belongs to no set and must not add an entry.
    write_file("symbols", "handling: IBM\n" + std::string(two_sets) +
                              "start: C\nhandling: Teletype\nfinish\n");
    ASSERT_TRUE(load(nullptr));
    struct row {
        const char* name;
        const char* description;
        int handling;
        unsigned flags;
    };
    // The entries follow the order of the file. B keeps the first of its two descriptions, and its
    // "color: off" does not appear among the listed flags. C has an unrecognised handling and no
    // description, which gives handling_unknown and null.
    const row expected[] = {
        {"A", "first A", handling_unknown, 0},
        {"B", "B's own", handling_ibm, symset_rogue_only},
        {"C", nullptr, handling_unknown, 0},
    };
    int i = 0;
    for (const symset_list_entry* e = symset_list; e; e = e->next, ++i) {
        // Stops the test before a surplus entry could index past the expected rows; the count
        // after the loop catches a list that is too short.
        ASSERT_LT(i, 3);
        EXPECT_STREQ(e->name, expected[i].name);
        if (expected[i].description) {
            EXPECT_STREQ(e->description, expected[i].description);
        } else {
            EXPECT_EQ(e->description, nullptr);
        }
        EXPECT_EQ(e->index, i);
        EXPECT_EQ(e->handling, expected[i].handling);
        EXPECT_EQ(e->flags, expected[i].flags);
    }
    EXPECT_EQ(i, 3);
}

TEST_F(SymbolSetFile, TheShippedSetsLoadWithoutAnError)
{
    std::ifstream in(built_program_folder() + "symbols.template", std::ios::binary);
    ASSERT_TRUE(in) << "the build puts symbols.template beside the program";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The shipped bytes are copied unchanged, read in binary mode, into the test's own folder
    // under the name the loader looks for.
    write_file("symbols", bytes.str());
    struct row {
        const char* name;
        int slot;
        int handling;
        int symbol;
        unsigned char ch;
    };
    const row rows[] = {
        {"DECgraphics", symset_primary, handling_dec, S_vwall, 0xF8},
        {"IBMgraphics", symset_primary, handling_ibm, S_vwall, 0xB3},
        {"RogueIBM", symset_rogue, handling_ibm, S_vwall, 0xBA},
    };
    for (const row& r : rows) {
        recording_port.calls.clear();
        ASSERT_TRUE(load(r.name, r.slot)) << r.name;
        EXPECT_TRUE(printed().empty()) << r.name << ": " << testing::PrintToString(printed());
        EXPECT_EQ(symset[r.slot].handling, r.handling) << r.name;
        // A set loaded into the rogue slot fills rogue_symbols and leaves the wanted character
        // there, not in primary_symbols.
        const unsigned char* table = r.slot == symset_rogue ? rogue_symbols : primary_symbols;
        EXPECT_EQ(table[r.symbol], r.ch) << r.name;
    }
}

TEST_F(SymbolSetFile, TheGraphicsOptionsLoadTheShippedSets)
{
    std::ifstream in(built_program_folder() + "symbols.template", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    write_file("symbols", bytes.str());
    for (const char* option : {"DECgraphics", "IBMgraphics"}) {
        // Each option loads only into slots that hold no set yet.
        clear_symbol_sets();
        recording_port.calls.clear();
        char text[32];
        std::strcpy(text, option);
        EXPECT_TRUE(parse_option_text(text, true, true)) << option;
        // The assertion comes before the string comparison because a slot without a set has a null
        // name.
        ASSERT_NE(symset[symset_primary].name, nullptr) << option;
        EXPECT_STREQ(symset[symset_primary].name, option);
        EXPECT_TRUE(symset[symset_primary].flags & symset_loaded) << option;
        EXPECT_TRUE(printed().empty()) << testing::PrintToString(printed());
    }
    // IBMgraphics brings the rogue level's set along.
    ASSERT_NE(symset[symset_rogue].name, nullptr);
    // IBMgraphics is the last option in the loop and nothing clears the slots afterwards, so its
    // sets are still loaded here.
    EXPECT_STREQ(symset[symset_rogue].name, "RogueIBM");
    EXPECT_EQ(rogue_symbols[S_vwall], 0xBA);
}

} // namespace
