// A typed line's byte rules: the limit, a two-byte character stored whole or
// not at all, and an erase that takes a whole character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "jp/typed_line.h"

namespace {

struct store_case {
    const char* name;
    int limit;
    std::string typed;
    std::string kept;
};

class TypedBytes : public testing::TestWithParam<store_case> {};

TEST_P(TypedBytes, KeepTheLineWhole)
{
    const store_case& c = GetParam();
    char text[64] = "";
    typed_line line{text, 0, c.limit, false};
    for (char byte : c.typed)
        typed_line_store(line, static_cast<unsigned char>(byte), 254);
    EXPECT_EQ(std::string(text), c.kept);
    EXPECT_EQ(line.length, static_cast<int>(c.kept.size()));
}

INSTANTIATE_TEST_SUITE_P(Lines, TypedBytes,
    testing::Values(store_case{"up_to_the_limit", 4, "abcde", "abcd"},
                    store_case{"a_pair_in_the_last_two_bytes", 4, "ab表", "ab表"},
                    // 0x95 0x5C: alone, its second byte would be a backslash.
                    store_case{"a_pair_with_one_byte_of_room_goes_with_its_second_byte", 4, "abc表d", "abcd"},
                    store_case{"a_lead_value_as_second_byte_is_stored", 3, "a\x95\x95", "a\x95\x95"},
                    store_case{"control_bytes_and_the_highest_refused", 8, "a\tb\xFF" "c", "abc"}),
    [](const testing::TestParamInfo<store_case>& info) { return std::string(info.param.name); });

TEST(TypedLine, ARefusedPairDropsOnlyTheByteRightAfterIt)
{
    char text[8] = "";
    typed_line line{text, 0, 2, false};
    ASSERT_TRUE(typed_line_store(line, 'a', 255));
    EXPECT_FALSE(typed_line_store(line, 0x95, 255));
    // Another key in between: the next byte is no second byte.
    EXPECT_FALSE(typed_line_store(line, '\t', 255));
    EXPECT_TRUE(typed_line_store(line, 'b', 255));
    EXPECT_STREQ(text, "ab");
}

std::string rubbed;

void note_rub_out(const typed_line& line)
{
    rubbed += std::to_string(line.length) + ":" + line.text[line.length] + " ";
}

TEST(TypedLine, EraseTakesAWholeCharacter)
{
    char text[16] = "";
    typed_line line{text, 0, 15, false};
    for (char byte : std::string("x表ソ"))
        typed_line_store(line, static_cast<unsigned char>(byte), 255);
    rubbed.clear();
    EXPECT_EQ(typed_line_erase(line, note_rub_out), 2);
    EXPECT_STREQ(text, "x表");
    // Each byte is rubbed out with the line still holding it.
    EXPECT_EQ(rubbed, "4:\x5C 3:\x83 ");
    EXPECT_EQ(typed_line_erase(line, note_rub_out), 2);
    EXPECT_EQ(typed_line_erase(line, note_rub_out), 1);
    EXPECT_EQ(typed_line_erase(line, note_rub_out), 0);
    EXPECT_STREQ(text, "");
}

TEST(TypedLine, EraseTakesASuggestionPastTheTypedBytes)
{
    char text[16] = "pr";
    typed_line line{text, 2, 15, false};
    std::strcpy(text, "pray");  // a completion shown past the cursor
    typed_line_erase(line, note_rub_out);
    EXPECT_STREQ(text, "p");
}

} // namespace
