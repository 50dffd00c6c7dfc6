// Code-page conversion: Shift_JIS text (narrow literals here are Shift_JIS
// bytes) through UTF-8, wide text and EUC-JP and back, and the failures.
#include "platform/host_text.h"

#include "tests/platform/scratch.h"

namespace {

// Sends Shift_JIS text through each converter and back, comparing with literals in the other
// encodings. This rests on narrow literals being compiled as Shift_JIS, which one test confirms by
// itself; where the exact bytes matter, they are spelled as escapes. Converters answer with a bool
// and replace the output string, which after a failure holds the part converted before the bad
// input. The helper turns a char8_t literal into the std::string they work on.
std::string utf8(const char8_t* text)
{
    return std::string(reinterpret_cast<const char*>(text));
}

// One text in three encodings. Rows must survive both round trips byte for byte, so a character
// with two Shift_JIS codes fits only in the form the converter gives back.
struct text_case {
    const char* cp932;
    const char8_t* utf8;
    const wchar_t* wide;
};

// Second bytes 0x5C and 0x7C, half-width kana, NEC specials, plain ASCII
// with the characters a bytewise scan would take for separators.
const text_case text_cases[] = {
    {"表示", u8"表示", L"表示"},
    {"ソフト", u8"ソフト", L"ソフト"},
    {"ポ|ソ\\", u8"ポ|ソ\\", L"ポ|ソ\\"},
    {"ｱｲｳﾞ", u8"ｱｲｳﾞ", L"ｱｲｳﾞ"},
    {"①Ⅲ㈱", u8"①Ⅲ㈱", L"①Ⅲ㈱"},
    {"path\\to|x~", u8"path\\to|x~", L"path\\to|x~"},
    {"", u8"", L""},
};

TEST(HostText, LiteralsAreShiftJisBytes)
{
    // If the compiler used another narrow character set, the other tests would compare the wrong
    // bytes; this failure points to the cause.
    EXPECT_EQ(std::string("表"), std::string("\x95\x5c"));
    EXPECT_EQ(std::string("ソ"), std::string("\x83\x5c"));
}

TEST(HostText, RoundTripsThroughUtf8AndWide)
{
    for (const text_case& c : text_cases) {
        std::string out;
        ASSERT_TRUE(host_cp932_to_utf8(c.cp932, out)) << c.cp932;
        EXPECT_EQ(out, utf8(c.utf8));
        std::string back;
        ASSERT_TRUE(host_utf8_to_cp932(out, back));
        EXPECT_EQ(back, c.cp932);

        std::wstring wide;
        ASSERT_TRUE(host_cp932_to_wide(c.cp932, wide)) << c.cp932;
        EXPECT_EQ(wide, c.wide);
        // Emptied so that the result of the UTF-8 trip cannot pass for that of the wide one.
        back.clear();
        ASSERT_TRUE(host_wide_to_cp932(wide, back));
        EXPECT_EQ(back, c.cp932);
    }
}

TEST(HostText, ExplicitBytes)
{
    std::string out;
    ASSERT_TRUE(host_cp932_to_utf8(std::string("\x95\x5c"), out));
    EXPECT_EQ(out, std::string("\xe8\xa1\xa8"));
    // The 0x5C after the three-byte character is a real backslash, so the result ends in two 0x5C
    // bytes: one the second half of a character, one standing alone.
    ASSERT_TRUE(host_utf8_to_cp932(std::string("\xe8\xa1\xa8\x5c"), out));
    EXPECT_EQ(out, std::string("\x95\x5c\x5c"));

    std::wstring wide;
    ASSERT_TRUE(host_cp932_to_wide(std::string("\x95\x5c\xb1"), wide));
    // 0xB1 is a whole character by itself, half-width kana, and maps to U+FF71.
    EXPECT_EQ(wide, (std::wstring{wchar_t(0x8868), wchar_t(0xff71)}));
    ASSERT_TRUE(host_wide_to_cp932(std::wstring{wchar_t(0x8868), L'A'}, out));
    // The literal is split because A is a hex digit: written together, \x5cA would be read as one
    // escape.
    EXPECT_EQ(out, std::string("\x95\x5c" "A"));
}

TEST(HostText, LongTextCrossesInternalChunks)
{
    std::string text;
    // Each round adds 2 + 1 + 1 bytes, 12000 in all, and becomes 7 bytes of UTF-8 or 3 wide
    // characters. As 7 shares no factor with a power of two, cuts at such a size would also fall
    // inside characters.
    for (int i = 0; i < 3000; ++i)
        text += "表ｱa";
    std::string u;
    ASSERT_TRUE(host_cp932_to_utf8(text, u));
    EXPECT_EQ(u.size(), 3000u * (3 + 3 + 1));
    std::string back;
    ASSERT_TRUE(host_utf8_to_cp932(u, back));
    EXPECT_EQ(back, text);
    std::wstring wide;
    ASSERT_TRUE(host_cp932_to_wide(text, wide));
    EXPECT_EQ(wide.size(), 9000u);
}

TEST(HostText, InvalidInputReportsFalseWithWhatCameBefore)
{
    struct bad_case {
        const char* what;
        std::string in;
        std::string converted_before;
    };
    // In turn: a lead byte with nothing after it, a byte that starts no character, and a lead byte
    // followed by 0x20, which is no valid second byte.
    const bad_case to_utf8[] = {
        {"cut-off lead byte", std::string("表\x95"), utf8(u8"表")},
        {"byte outside the code page", std::string("A\x80" "B"), "A"},
        {"bad second byte", std::string("ab\x95\x20"), "ab"},
    };
    for (const bad_case& c : to_utf8) {
        // The old content must be gone even when the conversion fails, leaving only the converted
        // part.
        std::string out = "stale";
        EXPECT_FALSE(host_cp932_to_utf8(c.in, out)) << c.what;
        EXPECT_EQ(out, c.converted_before) << c.what;
    }

    // 0xC3 lacks its continuation byte, F0 9F 98 80 is U+1F600, which Shift_JIS cannot express,
    // and ED A0 80 would encode the surrogate U+D800.
    const bad_case to_cp932[] = {
        {"broken UTF-8", std::string("a\xc3"), "a"},
        {"no such character in the code page", utf8(u8"表") + "\xf0\x9f\x98\x80", "表"},
        {"lone surrogate", std::string("x\xed\xa0\x80"), "x"},
    };
    for (const bad_case& c : to_cp932) {
        std::string out;
        EXPECT_FALSE(host_utf8_to_cp932(c.in, out)) << c.what;
        EXPECT_EQ(out, c.converted_before) << c.what;
    }

    std::string out;
    EXPECT_FALSE(host_wide_to_cp932(std::wstring{L'a', wchar_t(0x1F600)}, out));
    EXPECT_EQ(out, "a");
    // One past U+10FFFF, the last code point Unicode allows.
    EXPECT_FALSE(host_wide_to_cp932(std::wstring{wchar_t(0x110000)}, out));

    std::wstring wide;
    EXPECT_FALSE(host_cp932_to_wide(std::string("ｱ\xfd"), wide));
    EXPECT_EQ(wide, L"ｱ");

    // A failure leaves no state behind for the next call.
    ASSERT_TRUE(host_cp932_to_utf8("表", out));
    EXPECT_EQ(out, std::string("\xe8\xa1\xa8"));
}

TEST(HostText, EucJpRoundTrip)
{
    struct euc_case {
        const char* cp932;
        std::string eucjp;
    };
    // Half-width kana grow from one byte to two here, 0x8E and then the same byte, so ｱ goes from
    // B1 to 8E B1.
    const euc_case cases[] = {
        {"表示", std::string("\xc9\xbd\xbc\xa8")},
        {"ｱ", std::string("\x8e\xb1")},
        {"A\\|", std::string("A\\|")},
        {"①", std::string("\xad\xa1")},  // NEC special: needs the Microsoft variant
    };
    for (const euc_case& c : cases) {
        std::string out;
        ASSERT_TRUE(host_cp932_to_eucjp(c.cp932, out)) << c.cp932;
        EXPECT_EQ(out, c.eucjp);
        std::string back;
        ASSERT_TRUE(host_eucjp_to_cp932(out, back));
        EXPECT_EQ(back, c.cp932);
    }
    std::string out;
    // C9 BD is 表; the C9 after it is a lead byte cut off from its second half.
    EXPECT_FALSE(host_eucjp_to_cp932(std::string("\xc9\xbd\xc9"), out));
    EXPECT_EQ(out, "表");
}

TEST(HostText, OneCharacterToCodePoint)
{
    struct point_case {
        std::string bytes;
        long code;
    };
    // The bytes must be exactly one whole character, so too few, too many and invalid ones all
    // give -1.
    const point_case cases[] = {
        {"表", 0x8868},
        {"A", 0x41},
        {"\\", 0x5c},
        {"ｱ", 0xff71},
        {"\x95", -1},       // lead byte alone
        {"AB", -1},         // two characters
        {"\x80", -1},
        {"\x95\x20", -1},
    };
    for (const point_case& c : cases)
        EXPECT_EQ(host_cp932_char_to_codepoint(c.bytes.data(), static_cast<int>(c.bytes.size())), c.code)
            << c.bytes;
    EXPECT_EQ(host_cp932_char_to_codepoint("A", 0), -1);
    // Three bytes are 表 and the first half of 示, so the length has to be respected rather than the
    // terminating zero.
    EXPECT_EQ(host_cp932_char_to_codepoint("表示", 3), -1);
}

} // namespace
