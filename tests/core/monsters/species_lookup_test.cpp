// Text to species and to monster class: names in either script, English
// plurals and articles, alternates, the rank-title fallback, class symbols
// and words, and hostile bytes under a seeded mutation run.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/monsters/species_names.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/species_rows.h"

namespace {

struct name_case {
    const char* text;
    int expected;
};

TEST(SpeciesFromName, NamesAlternatesPluralsAndArticles)
{
    const name_case cases[] = {
        {"ねずみ人間", 90},                     // the first of two rows, the animal form
        {"ドワーフの王", 46},                   // whole name before the partial "ドワーフ"
        {"ドワーフのつるはしと盾", 43},          // continues with "の" and no species
        {"ドワーフ王", -1},                     // continues without "の"
        {"洞窟人", 329},
        {"the grey dragon", 141},
        {"baby grey dragon", 132},
        {"grey dragons of the north", 141},    // an alternate only has to begin the text
        {"A grey dragon", -1},                 // articles are dropped in exact case only
        {"an orc captain", 76},
        {"Mindflayer", 47},
        {"ki rin", 123},
        {"dust vortices everywhere", -1},      // cut to "dust vortex", which is no alternate
        {"violet fungies", -1},                // "ies" to "y": "violet fungy"
        {"lurkers above", 97},
        {"lurkers aboves", -1},                // "ves" to "f": "lurkers abof"
        {"incubi", 288},
        {"dragon", -1},                        // English names exist only as alternates
        {"", -1},
    };
    for (const name_case& c : cases)
        EXPECT_EQ(species_from_name(c.text), c.expected) << c.text;
}

TEST(SpeciesFromName, TrailBytesThatLookLikeLettersDoNotFold)
{
    // "ゼ" is 0x83 0x5B and "ズ" 0x83 0x59; change a trail byte in the letter
    // range to its other case and the name must not match.
    const char* name = species_rows[1].sp_name;   // "殺人蜂": 0x8E 0x45, ...
    std::string changed = name;
    ASSERT_GE(static_cast<unsigned char>(changed[1]), 0x41);
    ASSERT_LE(static_cast<unsigned char>(changed[1]), 0x5A);
    changed[1] = static_cast<char>(changed[1] + 0x20);
    EXPECT_EQ(species_by_name(name), 1);
    EXPECT_EQ(species_by_name(changed.c_str()), -1);
}

TEST(SpeciesFromName, RankTitleGivesTheRoleSpecies)
{
    // No species has these names; they begin with an archeologist's and a
    // caveman's rank titles.
    EXPECT_EQ(species_from_name("鉱員"), 327);
    EXPECT_EQ(species_from_name("穴居人の長"), 329);
    EXPECT_EQ(species_from_name("ponies"), -1);
}

struct class_case {
    const char* text;
    int expected_class;
    int expected_species;
};

TEST(MonclassFromText, SymbolsWordsDescriptionsAndNames)
{
    const class_case cases[] = {
        {"I", 35, -1}, {"]", 13, -1}, {"~", 23, 113}, {"a", 1, -1}, {"@", 53, -1},
        {"Q", 43, -1}, {"!", 0, -1}, {"猫", 0, -1}, {"", 0, -1},
        {"long", 0, -1}, {"LONG WORM", 23, 113}, {"devil", 56, -1}, {"Fish", 57, -1},
        {"the", 0, -1}, {"or other", 0, -1},
        {"ドラゴン", 30, -1},                   // a class description as a whole word
        {"ゴーレム", 55, -1},
        {"ねずみ人間", 18, 90},
        {"ドワーフの王", 8, 46},
        {"nothing at all", 0, -1},
    };
    for (const class_case& c : cases) {
        int species = 7;
        EXPECT_EQ(monclass_from_text(c.text, &species), c.expected_class) << c.text;
        EXPECT_EQ(species, c.expected_species) << c.text;
    }
    int species = 7;
    EXPECT_EQ(monclass_from_text(nullptr, &species), 0);
    EXPECT_EQ(species, -1);
}

TEST(SpeciesLookups, HostileTextsAreReadWithinTheirBounds)
{
    // A lead byte as the last byte, a long text, a long run of lead bytes.
    std::string lead_last = std::string(species_rows[43].sp_name) + "\x83";
    std::string long_text(300, 'x');
    std::string long_name = std::string(species_rows[46].sp_name) + std::string(280, 'y');
    std::string leads(300, '\x83');
    struct hostile_case {
        std::string text;
        int species, monster_class;
    };
    const hostile_case cases[] = {
        {lead_last, -1, 0}, {long_text, -1, 0}, {leads, -1, 0},
        {long_name, 43, 8},   // cut to 255 bytes: "ドワーフ", "の" and no species
    };
    for (const hostile_case& c : cases) {
        // Copies on the heap of exactly the text's size, so the sanitizer sees
        // any read past the end.
        std::vector<char> exact(c.text.begin(), c.text.end());
        exact.push_back('\0');
        int species = 0;
        EXPECT_EQ(species_from_name(exact.data()), c.species) << c.text.size();
        EXPECT_EQ(monclass_from_text(exact.data(), &species), c.monster_class) << c.text.size();
    }
}

TEST(SpeciesLookups, MutatedNamesNeverReadOutOfBounds)
{
    std::mt19937 random(20240517);
    std::vector<std::string> seeds;
    for (int i = 0; i < species_count; i += 7)
        seeds.emplace_back(species_rows[i].sp_name);
    for (const char* s : {"the grey dragons", "dust vortices", "baby grey dragon", "~", "long worm"})
        seeds.emplace_back(s);
    for (int round = 0; round < 4000; ++round) {
        std::string t = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = t.empty() ? 0 : random() % (t.size() + 1);
            switch (random() % 4) {
            case 0: t.insert(at, 1, static_cast<char>(1 + random() % 255)); break;
            case 1: if (at < t.size()) t.erase(at, 1); break;
            case 2: if (at < t.size()) t[at] = static_cast<char>(1 + random() % 255); break;
            default: t.append(random() % 300, static_cast<char>(0x81 + random() % 0x1f)); break;
            }
        }
        std::vector<char> exact(t.begin(), t.end());
        exact.push_back('\0');
        const int found = species_from_name(exact.data());
        EXPECT_GE(found, -1);
        EXPECT_LT(found, species_count);
        int species = 0;
        const int cls = monclass_from_text(exact.data(), &species);
        EXPECT_GE(cls, 0);
        EXPECT_LE(cls, 60);
        EXPECT_GE(species, -1);
        EXPECT_LT(species, species_count);
    }
}

} // namespace
