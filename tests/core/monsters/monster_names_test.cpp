// Monster names by what the hero perceives, the given-name store, the
// invented words and their random streams, and the random data-file line
// with a bounded mutation run of the hallucinatory-name member.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"
#include "tests/support/data_archive.h"
#include "tests/support/recording_port.h"
#include "tests/support/reporting_fixture.h"

namespace {

// Checks the names the game shows for monsters, the names players and clans give them, and the
// random lines read from data files. The fixture starts each test with a blank hero and two seeded
// streams: rn2 for the course of the game and rn2_display for what is merely shown. Tests build
// monsters with make, switch detection or hallucination on the hero, and compare the returned
// text. File tests pack scrambled lines into a temporary archive, then read them back through
// random_file_line or bogus_mon_name.
constexpr int PM_GHOST = 283;

// Searches the table from the start and gives the first row with this name. An unknown name marks
// the test as failed but does not stop it; row 0 is returned so the caller still has a valid
// index.
int species_named(const char* name)
{
    for (int i = 0; i < species_count; ++i)
        if (std::strcmp(species_table[i].sp_name, name) == 0)
            return i;
    ADD_FAILURE() << "no species";
    return 0;
}

// Every line after the first scrambled, as the packer stores it.
std::string scrambled_member(const std::vector<std::string>& lines)
{
    // The first line stays plain and must never come back from a random pick, which the test of
    // whole lines relies on.
    std::string bytes = "# skipped\n";
    for (const std::string& line : lines) {
        // One byte more than the text, for the terminating null.
        std::vector<char> out(line.size() + 1);
        bytes += scramble_text(line.c_str(), out.data());
        // The line end is added after scrambling, so it stays a real newline that separates the
        // lines.
        bytes += "\n";
    }
    return bytes;
}

// Where the core stream stands: its next few draws.
std::vector<int> next_core_draws()
{
    // Reading the position moves the stream by four draws, so a caller must reseed before it
    // compares again. Four numbers below a million make a chance match between two positions
    // practically impossible.
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(rn2(1000000));
    return draws;
}

// Owns the monsters a test makes and resets the global state that naming depends on: the species
// table, the hero, the game-over flag and both random streams.
class MonsterNames : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        species_table_init();
        hero = hero_record{};
        program_state.end_started = false;
        init_isaac64(7, rn2);
        init_isaac64(7, rn2_display);
    }
    void TearDown() override
    {
        for (monst& m : made) {
            // The name text goes first, because it is reached through extra, which is freed next.
            free_mon_name_text(&m);
            std::free(m.extra);
        }
        ReportingFixture::TearDown();
    }
    monst& make(int index)
    {
        // The deque keeps references to earlier monsters valid as more are added; a vector could
        // move them while a test still holds one.
        monst& m = made.emplace_back();
        m.data = &species_table[index];
        m.mnum = static_cast<std::int16_t>(index);
        // The fixed id and position show up in expected texts: the id picks the coyote's mock
        // name, and the place appears as <10,5> in the debug name.
        m.mon_id = 40;
        m.base_form = -1;
        m.x = 10;
        m.y = 5;
        return m;
    }
    static void detect(bool on) { hero.props[prop_monster_detection].intrinsic = on ? 100 : 0; }
    static void hallucinate(bool on) { hero.props[prop_hallucination].intrinsic = on ? 100 : 0; }

    std::deque<monst> made;
};

TEST_F(MonsterNames, WhatTheHeroPerceivesDecidesTheName)
{
    const int coyote = species_named("コヨーテ");
    monst& m = make(coyote);
    EXPECT_STREQ(mname_def(&m), "何者か");
    // This variant names the monster as if it were seen, while mname_def above goes by what the
    // hero really perceives.
    EXPECT_STREQ(mname_seen_def(&m), "コヨーテ");
    detect(true);
    EXPECT_STREQ(mname_def(&m), "コヨーテ");
    detect(false);

    // A pet is never "someone" in a possessive, even unseen and invisible.
    m.tameness = 10;
    m.status1 |= ms1_invisible;
    EXPECT_STREQ(mname_possessive(&m), "姿の見えないコヨーテ");
    EXPECT_STREQ(mname_def(&m), "何者か");
    // At game over the truth is shown.
    program_state.end_started = true;
    EXPECT_STREQ(mname_def(&m), "姿の見えないコヨーテ");
    program_state.end_started = false;
}

TEST_F(MonsterNames, NamedGhostsCoyotesAndTheCalledForm)
{
    detect(true);
    monst& ghost = make(PM_GHOST);
    set_mon_given_name(&ghost, "サヨ");
    ghost.status1 |= ms1_invisible;
    // Fixes the order of the parts: the caller's adjective, then the word for unseen, then the
    // given name joined to the word for ghost.
    EXPECT_STREQ(mname_adj_cap(&ghost, "怒った"), "怒った姿の見えないサヨの幽霊");
    EXPECT_STREQ(mname_unnamed(&ghost, article_none), "姿の見えない幽霊");

    monst& coyote = make(species_named("コヨーテ"));
    char out[256];
    EXPECT_STREQ(coyote_name(&coyote, out), "コヨーテ - Grotesques Appetitus");    // id 40: mock name 19
    // A cancelled coyote loses its mock name and shows the real Latin one; the given name is then
    // put in front.
    coyote.status1 |= ms1_cancelled;
    set_mon_given_name(&coyote, "ワイリー");
    EXPECT_STREQ(coyote_name(&coyote, out), "ワイリーという名のコヨーテ - Canis latrans");
    // The same monster is passed as both doer and target, which turns the name into a word for
    // itself.
    EXPECT_STREQ(mname_or_itself(&coyote, &coyote), "自分自身");
}

TEST_F(MonsterNames, AGivenNameIsCutOnACharacterBoundaryAndAnEmptyOneRemovesIt)
{
    monst& m = make(0);
    std::string name(61, 'a');
    for (int i = 0; i < 5; ++i)
        name += "名";
    // Confirms that each kanji takes two bytes: 61 + 5 * 2 = 71. A cut after 62 bytes would keep
    // half of the first pair, so the name has to end at 61.
    ASSERT_EQ(name.size(), 71u);
    set_mon_given_name(&m, name.c_str());
    EXPECT_EQ(std::string(mon_given_name(&m)), std::string(61, 'a'));
    ASSERT_NE(m.extra, nullptr);
    // Naming creates the extra record, and its unrelated corpse field must start at -1, since 0 is
    // a real species index.
    EXPECT_EQ(m.extra->corpse_species, -1);
    EXPECT_EQ(set_mon_given_name(&m, ""), &m);
    // Only the text is removed; the extra record itself stays with the monster.
    EXPECT_EQ(m.extra->given_name, nullptr);
    set_mon_given_name(&m, "x");
    set_mon_given_name(&m, nullptr);
    EXPECT_STREQ(mon_given_name(&m), "");
}

TEST_F(MonsterNames, OrcClanNamesFitOrAreNotGiven)
{
    monst& orc = make(0);
    orc_clan_name(&orc, "mordor", nullptr);
    const std::string name = mon_given_name(&orc);
    // The ending is 10 characters long, so a longer name proves that an invented word stands
    // before it, and keeps the substr below in range.
    ASSERT_GT(name.size(), 10u);
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    EXPECT_EQ(name.substr(name.size() - 10), " of Mordor");

    monst& other = make(0);
    // A clan name of 250 bytes does not fit and a null one gives nothing to add, so in both cases
    // the monster stays unnamed.
    orc_clan_name(&other, std::string(250, 'p').c_str(), nullptr);
    orc_clan_name(&other, nullptr, nullptr);
    EXPECT_STREQ(mon_given_name(&other), "");
}

TEST_F(MonsterNames, DebugNamesReportBadPointers)
{
    EXPECT_STREQ(mon_debug_name(nullptr, false), "[Null monster]");
    monst& m = make(0);
    m.tameness = 1;
    EXPECT_EQ(mon_debug_name(&m, false), std::string("tame ") + species_table[0].sp_name + " <10,5>");
    m.data = nullptr;
    EXPECT_STREQ(mon_debug_name(&m, false), "[Null mon->data]");
    species outside{};
    m.data = &outside;
    // The rest of the text may vary, so only the beginning is compared: rfind with position 0
    // finds a match only at the start.
    EXPECT_EQ(std::string(mon_debug_name(&m, false)).rfind("[Invalid mon->data ", 0), 0u);
    // The local species is about to go out of scope while TearDown still handles this monster, so
    // its data must point into the table again.
    m.data = &species_table[0];
}

TEST_F(MonsterNames, ShownWordsLeaveTheCoreStreamAndLiquidsMoveIt)
{
    const data_folder data(std::vector<archive_member>{{"bogusmon", scrambled_member({"ゆらめくもの"})}});
    ASSERT_TRUE(data.ready());
    hallucinate(true);
    struct step {
        const char* what;
        void (*call)();
        bool moves;
    };
    // Colours and monster names shown to a hallucinating hero must leave rn2 untouched, while
    // liquids and plain colour words do draw from it. The twenty name calls give different random
    // choices a chance to disturb the stream.
    const step steps[] = {
        {"color_or_halluc", [] { color_or_halluc("赤い"); }, false},
        {"random_mon_name", [] { for (int i = 0; i < 20; ++i) random_mon_name(nullptr); }, false},
        {"liquid_or_halluc", [] { liquid_or_halluc("水"); }, true},
        {"random_color_word", [] { random_color_word(); }, true},
    };
    for (const step& s : steps) {
        init_isaac64(11, rn2);
        const std::vector<int> untouched = next_core_draws();
        // Goes back to the same seed, since reading the untouched draws has moved the stream.
        init_isaac64(11, rn2);
        s.call();
        EXPECT_EQ(next_core_draws() != untouched, s.moves) << s.what;
    }
    hallucinate(false);
    EXPECT_STREQ(color_or_halluc("赤い"), "赤い");
    EXPECT_STREQ(liquid_or_halluc("水"), "水");
}

TEST_F(MonsterNames, ARandomLineIsAWholeLineAndNeverTheFirst)
{
    const std::vector<std::string> lines = {"ねこまた", "=しろいもの", "とても長い名前の怪物"};
    const data_folder data({{"three", scrambled_member(lines)}, {"bogusmon", scrambled_member({"=しろいもの"})}});
    ASSERT_TRUE(data.ready());
    std::set<std::string> seen;
    char buffer[256];
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        init_isaac64(seed, rn2);
        seen.insert(random_file_line("three", buffer, rn2));
    }
    // Equal sets prove two things at once: each of the three lines turns up for some seed, and
    // neither the first line nor a piece of a line does.
    EXPECT_EQ(seen, std::set<std::string>(lines.begin(), lines.end()));

    char code = 0;
    // With one line in the member the pick is certain. The leading mark is cut off the name and
    // handed back in code, while random_file_line returns it as part of the line.
    EXPECT_STREQ(bogus_mon_name(buffer, &code), "しろいもの");
    EXPECT_EQ(code, '=');
    EXPECT_TRUE(reports().empty()) << reports();
}

TEST_F(MonsterNames, AMissingOrEmptyMemberGivesTheReportAndBogon)
{
    const data_folder data(std::vector<archive_member>{{"empty", ""}});
    ASSERT_TRUE(data.ready());
    // Old text in the buffer shows that a failed read gives an empty string and not what was there
    // before.
    char buffer[256] = "old";
    program_state.save_allowed = true;
    EXPECT_STREQ(random_file_line("nothing", buffer, rn2), "");
    EXPECT_NE(reports().find("'nothing'ファイルが開けない．\n"), std::string::npos) << reports();
    // A missing file is not the game's fault: the notice does not advise
    // saving and restoring, and the game is still worth saving afterwards.
    EXPECT_NE(reports().find("プログラムに障害発生！\n"), std::string::npos) << reports();
    EXPECT_TRUE(program_state.save_allowed);
    program_state.save_allowed = false;

    char code = 'x';
    // The archive has no bogusmon member, so the built-in name is used, and code is reset from 'x'
    // so the caller does not act on a stale mark.
    EXPECT_STREQ(bogus_mon_name(buffer, &code), "bogon");
    EXPECT_EQ(code, '\0');
    EXPECT_STREQ(random_file_line("empty", buffer, rn2), "");
}

// Mutated members never give a name longer than 255 bytes or one that ends
// inside a two-byte character, and never crash the reader.
TEST_F(MonsterNames, MutatedHallucinationFilesGiveBoundedWholeNames)
{
    const std::string kanji = "怪";
    const std::string base = scrambled_member({"ねこまた", "-はしるもの", "とても長い名前", "+まる"});
    // A fixed seed makes the mutations the same in each run, so a failing round can be repeated by
    // its number.
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        std::string bytes = base;
        switch (random() % 6) {
        case 0:     // flipped bytes
            // The mask lies between 1 and 255, so a flip always changes the byte it hits.
            for (int i = 0; i < 4; ++i)
                bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
            break;
        case 1:     // no newline at the end
            bytes.pop_back();
            break;
        case 2: {   // a very long line
            std::string line;
            // At least 200 characters of two bytes, so 400 bytes or more, well past the 255 a name
            // may have.
            for (unsigned i = 0; i < 200 + random() % 400; ++i)
                line += kanji;
            bytes += line + (random() % 2 ? "\n" : "");
            break;
        }
        case 3:     // a broken pair before the line end
            // Puts a lone first byte of a pair just before the last newline, where a reader that
            // trusts pairs could swallow the line end.
            bytes.insert(bytes.size() - 1, 1, '\x88');
            break;
        case 4:
            bytes.clear();
            break;
        default:    // a line of one byte short of a pair on the cut
            // 254 + 2 + 2 = 258 bytes: a cut at 255 would fall between the two bytes of the first
            // kanji.
            bytes += std::string(254, 'a') + kanji + kanji + "\n";
            break;
        }
        const data_folder data(std::vector<archive_member>{{"bogusmon", bytes}});
        ASSERT_TRUE(data.ready());
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // Rounds lie 7 apart and use 6 seeds each, so no seed comes twice: round 0 takes 1 to
            // 6, round 1 takes 8 to 13.
            init_isaac64(seed + static_cast<std::uint32_t>(round) * 7, rn2_display);
            char buffer[256];
            char code = 0;
            const char* name = bogus_mon_name(buffer, &code);
            const std::size_t length = std::strlen(name);
            // Even an emptied member must give a name, because the reader falls back to the
            // built-in one.
            ASSERT_GT(length, 0u);
            ASSERT_LE(length, 255u);
            ASSERT_FALSE(splits_sjis_pair(name, static_cast<int>(length))) << round;
        }
        recording_port.calls.clear();
    }
}

} // namespace
