// Cutting text into lines: where the cut falls (after a blank, before a
// character, before a bracketed group), the line-start rule, the fallbacks,
// and that no cut ever falls inside a two-byte character.
#include <gtest/gtest.h>

#include <string>

#include "jp/kanji.h"

namespace {

struct split_case {
    const char* name;
    const char* text;
    int width;
    const char* head;
    const char* tail;
};

class SplitAtWidth : public ::testing::TestWithParam<split_case> {};

TEST_P(SplitAtWidth, CutsWhereExpected)
{
    const split_case& c = GetParam();
    std::string head = "old", tail = "old";
    split_at_width(c.text, head, tail, c.width);
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(tail, c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAtWidth,
    ::testing::Values(
        split_case{"ShortTextStaysWhole", "abc", 10, "abc", ""},
        split_case{"AfterTheNearestBlank", "hello world foo", 12, "hello world ", "foo"},
        split_case{"AfterAFullWidthBlank", "あい　うえおかきくけ", 10, "あい　", "うえおかきくけ"},
        // Offset 9 is a second byte: the cut goes before the character.
        split_case{"BeforeACharacter", "あいうえおかきくけこ", 9, "あいうえ", "おかきくけこ"},
        // 。 may not begin a line: the cut moves back by a character.
        split_case{"PunctuationStaysOnTheLine", "あいうえお。かき", 10, "あいうえ", "お。かき"},
        split_case{"ClosingBracketStaysOnTheLine", "あいうえお）かき", 10, "あいうえ", "お）かき"},
        split_case{"BracketedGroupStaysWhole", "abcd[あい]うえお", 9, "abcd", "[あい]うえお"},
        // The second bytes of ゼ (0x5B) and ゾ (0x5D) look like '[' and ']'.
        split_case{"SecondBytesAreNoBrackets", "ゼゾゼゾabcdefgh", 9, "ゼゾゼ", "ゾabcdefgh"},
        split_case{"SecondBytesBackslashAndBar", "表ポ表ポ表ポ表ポ", 7, "表ポ表", "ポ表ポ表ポ"},
        // A run with no break at all is cut at the width, not left whole.
        split_case{"LongWordIsCutAtTheWidth", "abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij", "klmnopqrstuvwxyz"},
        split_case{"NoWidthKeepsTheTextWhole", "abc", 0, "abc", ""}),
    [](const ::testing::TestParamInfo<split_case>& info) { return std::string(info.param.name); });

TEST(SplitAtWidthBoundaries, NoCutSplitsAPair)
{
    // Mixed text at every width: the head and tail always hold whole
    // characters and together give back the text.
    const std::string text = "ab あい[う]え。おか　き表ポ) くけ。こ";
    for (int width = 1; width <= static_cast<int>(text.size()) + 1; ++width) {
        std::string head, tail;
        split_at_width(text.c_str(), head, tail, width);
        EXPECT_EQ(head + tail, text) << width;
        EXPECT_FALSE(splits_sjis_pair(text.c_str(), static_cast<int>(head.size()))) << width;
        if (!tail.empty()) {
            // The head stays within the width, but for a blank just past it.
            EXPECT_LE(head.size(), static_cast<std::size_t>(width) + 2) << width;
            EXPECT_FALSE(head.empty()) << width;
        }
    }
}

} // namespace
