// Character codes: the code of the program's own text, choosing the output
// code, telling lead and second bytes apart (second bytes that look like '\'
// or '|' included), Shift_JIS <-> EUC-JP, and typed text in the input code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "jp/kanji.h"

namespace {

class KanjiCodes : public ::testing::Test {
protected:
    void TearDown() override { set_output_kcode('S'); }
};

TEST(InternalCode, BuiltTextIsShiftJis)
{
    // Every target is compiled with -fexec-charset=CP932.
    EXPECT_EQ(internal_kcode(), kcode_sjis);
    EXPECT_EQ(kcode_of_literal("漢"), kcode_sjis);
    EXPECT_EQ(kcode_of_literal("\xE6\xBC\xA2"), kcode_utf8);
    EXPECT_EQ(kcode_of_literal("\xB4\xC1"), kcode_euc);
}

TEST_F(KanjiCodes, LetterChoosesOutputAndInputCode)
{
    struct { char letter; int code; } cases[] = {
        {'E', kcode_euc}, {'e', kcode_euc}, {'S', kcode_sjis}, {'s', kcode_sjis},
        {'I', kcode_sjis}, {'i', kcode_sjis}, {'x', kcode_sjis}, {'\0', kcode_sjis},
    };
    for (const auto& c : cases) {
        set_output_kcode(c.letter == 'E' || c.letter == 'e' ? 'S' : 'E');
        EXPECT_TRUE(set_output_kcode(c.letter)) << c.letter;
        EXPECT_EQ(output_kcode(), c.code) << c.letter;
        EXPECT_EQ(input_kcode(), c.code) << c.letter;
    }
}

TEST_F(KanjiCodes, Utf8IsRefusedAndChangesNothing)
{
    set_output_kcode('E');
    EXPECT_FALSE(set_output_kcode('U'));
    EXPECT_FALSE(set_output_kcode('u'));
    EXPECT_EQ(output_kcode(), kcode_euc);
    EXPECT_EQ(input_kcode(), kcode_euc);
}

TEST(LeadByte, Ranges)
{
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(sjis_lead_byte(static_cast<unsigned char>(b)), lead) << std::hex << b;
    }
    // Half-width katakana are single bytes.
    EXPECT_FALSE(sjis_lead_byte(0xB1));
}

TEST(PairDetection, OffsetsOfMixedText)
{
    const char* text = "a\x82\xA0" "b"; // aあb
    EXPECT_FALSE(starts_sjis_pair(text, 0));
    EXPECT_TRUE(starts_sjis_pair(text, 1));
    EXPECT_FALSE(splits_sjis_pair(text, 1));
    EXPECT_TRUE(splits_sjis_pair(text, 2));
    EXPECT_FALSE(starts_sjis_pair(text, 2));
    EXPECT_FALSE(starts_sjis_pair(text, 3));
    EXPECT_FALSE(splits_sjis_pair(text, 3));
    EXPECT_FALSE(splits_sjis_pair(text, 4));
    EXPECT_FALSE(splits_sjis_pair(text, 50));
    EXPECT_FALSE(starts_sjis_pair(text, 50));
    EXPECT_FALSE(splits_sjis_pair(text, -1));
}

TEST(PairDetection, SecondBytesThatLookLikeAscii)
{
    // 表 is 0x95 0x5C, ポ 0x83 0x7C, ソ 0x83 0x5C: their second bytes are '\',
    // '|' and '\', and a second byte may itself be a lead-byte value (0x95).
    const char* text = "表ポソ\x95\x95"; // the last 0x95 0x95 is a pair too
    ASSERT_EQ(std::strlen(text), 8u);
    for (int n : {0, 2, 4, 6})
        EXPECT_TRUE(starts_sjis_pair(text, n)) << n;
    for (int n : {1, 3, 5, 7}) {
        EXPECT_TRUE(splits_sjis_pair(text, n)) << n;
        EXPECT_FALSE(starts_sjis_pair(text, n)) << n;
    }
}

TEST(PairDetection, LeadByteBeforeTheEnd)
{
    // A text cut after a lead byte ends inside a character, and that lead
    // byte starts no whole character.
    const char* text = "ab\x82";
    EXPECT_TRUE(splits_sjis_pair(text, 3));
    EXPECT_FALSE(starts_sjis_pair(text, 2));
    EXPECT_FALSE(splits_sjis_pair(text, 2));
}

TEST(CharacterLength, PairsAndLoneLeadBytes)
{
    struct { const char* text; std::size_t length; } cases[] = {
        {"a", 1}, {"表", 2}, {"\x95\x95", 2}, {"\xB1", 1},  // half-width katakana
        {"\x82", 1},                                            // a lead byte before the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(sjis_char_length(c.text), c.length) << c.text;
}

TEST(CutLength, KeepsWholeCharacters)
{
    struct { const char* text; std::size_t limit, kept; } cases[] = {
        {"abc", 5, 3},     {"abc", 3, 3},     {"abc", 2, 2},     {"abc", 0, 0},
        {"a表b", 2, 1},    // the limit falls on 0x5C, a second byte
        {"a表b", 3, 3},    {"表ポ", 3, 2},    {"表ポ", 1, 0},
        {"ab\x82", 3, 3}, // a short text is kept whole, even a lone lead byte at its end
    };
    for (const auto& c : cases)
        EXPECT_EQ(sjis_cut_length(c.text, c.limit), c.kept) << c.text << " at " << c.limit;
}

TEST(CutLength, ReadsNoFurtherThanTheLimit)
{
    // Unterminated bytes: the cut must stop at text[limit].
    const char bytes[4] = {'a', 'b', '\x95', '\x5C'};
    EXPECT_EQ(sjis_cut_length(bytes, 3), 2u);
    EXPECT_EQ(sjis_cut_length(bytes, 2), 2u);
}

TEST(Find, MatchesStartOnCharacters)
{
    // 表 is 0x95 0x5C: its second byte is '\', and "\x5C\x95\x5C" would match
    // bytewise inside "表表".
    struct { const char* text; const char* part; int at; } cases[] = {
        {"表表", "\\\x95\\", -1}, {"表\\表", "\\", 2}, {"ab表", "表", 2},
        {"ab", "", 0},            {"", "a", -1},       {"表", "\\", -1},
    };
    for (const auto& c : cases) {
        const char* found = sjis_find(c.text, c.part);
        EXPECT_EQ(found ? static_cast<int>(found - c.text) : -1, c.at) << c.text;
    }
}

TEST(AsciiSpace, OnlyTheCLocaleBlanks)
{
    for (int b = 0; b < 256; ++b) {
        bool blank = b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r';
        EXPECT_EQ(is_ascii_space(static_cast<unsigned char>(b)), blank) << b;
    }
}

TEST(EucConversion, PairsBothWays)
{
    struct { const char* sjis; const char* euc; } cases[] = {
        {"あ", "\xA4\xA2"},
        {"表", "\xC9\xBD"},
        {"ポ", "\xA5\xDD"},
        {"　", "\xA1\xA1"},
        {"亜", "\xB0\xA1"},
        {"腕", "\xCF\xD3"},
        {"熙", "\xF4\xA6"},
    };
    for (const auto& c : cases) {
        auto lead = static_cast<unsigned char>(c.sjis[0]);
        auto trail = static_cast<unsigned char>(c.sjis[1]);
        EXPECT_EQ(std::string(sjis_to_euc(lead, trail), 2), c.euc) << c.sjis;
        EXPECT_EQ(std::string(euc_to_sjis(static_cast<unsigned char>(c.euc[0]), static_cast<unsigned char>(c.euc[1])), 2),
                  std::string(c.sjis, 2))
            << c.sjis;
    }
}

TEST(EucConversion, NoTwoByteFormGivesTheGeta)
{
    unsigned char out[2];
    // An IBM extension kanji: EUC-JP holds it only as a three-byte sequence.
    EXPECT_FALSE(sjis_pair_to_euc(0xFA, 0xB1, out));
    EXPECT_EQ(std::string(sjis_to_euc(0xFA, 0xB1), 2), "\xA2\xAE");
    EXPECT_FALSE(sjis_pair_to_euc(0x82, 0x20, out));
    EXPECT_FALSE(euc_pair_to_sjis(0x41, 0x42, out));
    EXPECT_EQ(std::string(euc_to_sjis(0x41, 0x42), 2), "〓");
}

TEST_F(KanjiCodes, TypedTextComesInTheInputCode)
{
    EXPECT_EQ(to_internal_kcode(nullptr), nullptr);
    EXPECT_STREQ(to_internal_kcode("表示ポ"), "表示ポ");
    set_output_kcode('E');
    EXPECT_STREQ(to_internal_kcode("a\xA4\xA2\xC9\xBD"), "aあ表");
}

TEST_F(KanjiCodes, LongTypedTextIsCutOnACharacterBoundary)
{
    std::string text;
    for (int i = 0; i < 800; ++i)
        text += "あ";
    const char* internal = to_internal_kcode(text.c_str());
    // 1,023 bytes would end inside a character.
    ASSERT_EQ(std::strlen(internal), 1022u);
    EXPECT_EQ(std::string(internal), text.substr(0, 1022));
}

} // namespace
