// Mutated names for the choice parsers, the filter and the name suffixes:
// whatever the bytes, every answer is a row, -1 or -2, the player's name
// stays a terminated name with its suffixes taken off, and nothing is read
// past the end of a text (each one lives in a buffer of exactly its size).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "jp/kanji.h"
#include "tests/support/role_choice_fixture.h"

namespace {

using RoleChoiceFuzz = role_choice_test;

const char* const seeds[] = {
    "hero-val-hum-fem-law", "Archeologist", "考古学者", "ランダム", "random", "r", "*", "@", "Cavewoman",
    "尼僧-エルフ-混沌", "a,b-dwa-neu", "--", "ワルキューレ-人間-女性-秩序", "Pri-Elf-Fem-Cha", "表-ソ",
};

// Bytes a mutation writes: the name separators, the first and second bytes
// of two-byte characters (0x5C and 0x7C among them) and a few others.
const unsigned char interesting[] = {'-', ',', ' ', 'r', 'R', '*', '@', 0x81, 0x83, 0x5c, 0x7c, 0x95, 0xe0,
                                     0xfc, 0x40, 0x7f, 0x80, 0xff, 0x01};

std::string mutate(std::mt19937& random, std::string text)
{
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        const unsigned char byte = interesting[random() % sizeof interesting];
        switch (random() % 4) {
        case 0:
            text.insert(at, 1, static_cast<char>(byte));
            break;
        case 1:
            if (at < text.size())
                text[at] = static_cast<char>(byte);
            break;
        case 2:
            if (at < text.size())
                text.erase(at, 1);
            break;
        default:
            text = text.substr(0, at);   // cut, perhaps inside a two-byte character
            break;
        }
    }
    return text;
}

bool row_or_marker(int answer, int rows)
{
    return answer == -1 || answer == -2 || (answer >= 0 && answer < rows);
}

// No '-' or ',' at a character boundary: the first cut the name, the second
// became a blank.
bool suffixes_taken_off(const char* name)
{
    for (const char* p = name; *p; p += sjis_char_length(p))
        if (*p == '-' || *p == ',')
            return false;
    return true;
}

TEST_F(RoleChoiceFuzz, MutatedNamesGiveRowsOrMarkersAndACleanName)
{
    std::mt19937 random(20240613u);
    constexpr int cases = 4000;
    for (int n = 0; n < cases; ++n) {
        const std::string text = mutate(random, seeds[random() % std::size(seeds)]);
        // Exactly the text and its terminator, so that a read past it is seen.
        std::vector<char> exact(text.begin(), text.end());
        exact.push_back('\0');
        const char* t = exact.data();

        ASSERT_TRUE(row_or_marker(parse_role_name(t), role_count)) << n;
        ASSERT_TRUE(row_or_marker(parse_race_name(t), race_count)) << n;
        ASSERT_TRUE(row_or_marker(parse_gender_name(t), gender_choices)) << n;
        ASSERT_TRUE(row_or_marker(parse_align_name(t), align_choices)) << n;
        const bool named = parse_role_name(t) >= 0 || parse_race_name(t) >= 0 || parse_gender_name(t) >= 0
                        || parse_align_name(t) >= 0;
        ASSERT_EQ(set_role_filter(t), named) << n;

        game_flags = game_flags_record{};
        std::memset(player_name, 0, sizeof player_name);
        std::memcpy(player_name, t, sjis_cut_length(t, sizeof player_name - 1));
        split_name_suffixes();
        ASSERT_NE(player_name[0], '\0') << n;
        ASSERT_LT(std::strlen(player_name), sizeof player_name) << n;
        ASSERT_TRUE(suffixes_taken_off(player_name)) << n;
        ASSERT_TRUE(row_or_marker(game_flags.initial_role, role_count)) << n;
        ASSERT_TRUE(row_or_marker(game_flags.initial_race, race_count)) << n;
        ASSERT_TRUE(row_or_marker(game_flags.initial_gender, gender_choices)) << n;
        ASSERT_TRUE(row_or_marker(game_flags.initial_alignment, align_choices)) << n;
    }
    EXPECT_TRUE(choice_filter_active());
}

} // namespace
