// A player's file reads the same whether it was saved as UTF-8 or as
// Shift_JIS, and its pieces come out as fgets would give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options/config_text_file.h"
#include "tests/core/options/config_test_files.h"

namespace {

std::vector<std::string> all_pieces(const std::string& path, int size = 1024)
{
    std::vector<std::string> pieces;
    config_text_file* file = config_text_open(path.c_str());
    EXPECT_NE(file, nullptr);
    if (!file)
        return pieces;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    while (config_text_get_line(buffer.data(), size, file))
        pieces.emplace_back(buffer.data());
    config_text_close(file);
    return pieces;
}

using ConfigTextFile = ConfigFiles;

TEST_F(ConfigTextFile, UtfEightAndShiftJisFilesGiveTheSameShiftJisLines)
{
    // "表" ends in 0x5C and "ソ" in 0x5C too: the bytes a bytewise scan takes
    // for a backslash.
    const std::string text = "OPTIONS=fruit:表ソ\nNAME=勇者\n";
    auto sjis = all_pieces(write_file("sjis", text));
    auto utf8 = all_pieces(write_utf8_file("utf8", text));
    EXPECT_EQ(sjis, (std::vector<std::string>{"OPTIONS=fruit:表ソ\n", "NAME=勇者\n"}));
    EXPECT_EQ(utf8, sjis);
}

TEST_F(ConfigTextFile, EncodingIsJudgedOnTheWholeFile)
{
    // Valid UTF-8 up to the last line, which only Shift_JIS can read: the
    // whole file is Shift_JIS, so the first line's bytes stay as they are.
    std::string utf8_head;
    ASSERT_TRUE(host_cp932_to_utf8("名", utf8_head));
    const std::string path = write_file("mixed", utf8_head + "\n" + "名\n");
    config_text_file* file = config_text_open(path.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(config_text_is_utf8(file));
    char line[64];
    ASSERT_NE(config_text_get_line(line, sizeof line, file), nullptr);
    EXPECT_EQ(std::string(line), utf8_head + "\n");
    config_text_close(file);
}

TEST_F(ConfigTextFile, ByteOrderMarkGoesAndCharactersWithoutAShiftJisFormBecomeQuestionMarks)
{
    // U+FEFF, then "A", U+1F600 (no Shift_JIS form), "B".
    auto pieces = all_pieces(write_file("bom", "\xEF\xBB\xBF" "A\xF0\x9F\x98\x80" "B\n"));
    EXPECT_EQ(pieces, (std::vector<std::string>{"A?B\n"}));
}

TEST_F(ConfigTextFile, LongLinesComeInBufferSizedPiecesAndNulReadsAsABlank)
{
    std::string longest(3000, 'x');
    auto pieces = all_pieces(write_file("long", longest + "\nab" + std::string(1, '\0') + "c"), 1024);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], std::string(1023, 'x'));
    EXPECT_EQ(pieces[1], std::string(1023, 'x'));
    EXPECT_EQ(pieces[2], std::string(954, 'x') + "\n");
    EXPECT_EQ(pieces[3], "ab c");
}

TEST_F(ConfigTextFile, ACharacterCutBetweenReadsIsKeptWhole)
{
    // 3,000 bytes of "あ" in UTF-8 (3 bytes each) cross the reader's raw
    // chunks at a character's middle; every one must arrive whole.
    std::string sjis;
    for (int i = 0; i < 1000; ++i)
        sjis += "あ";
    auto pieces = all_pieces(write_utf8_file("cut", sjis + "\n"), 4096);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], sjis + "\n");
}

TEST(Utf8Validator, AcceptsOnlyShortestFormsOfRealCodePoints)
{
    struct row {
        std::string bytes;
        bool valid;
    };
    const row rows[] = {
        {"plain ascii", true},
        {"\xE3\x81\x82", true},          // U+3042
        {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF
        {"\xC0\xAF", false},             // overlong '/'
        {"\xE0\x80\xAF", false},         // overlong '/'
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\xE3\x81", false},             // cut short
        {"\x82\xA0", false},             // Shift_JIS "あ"
    };
    for (const row& r : rows) {
        utf8_validator check;
        check.feed(reinterpret_cast<const unsigned char*>(r.bytes.data()), r.bytes.size());
        EXPECT_EQ(check.finish(), r.valid) << testing::PrintToString(r.bytes);
    }
    // A sequence split between two feeds carries over.
    utf8_validator split;
    split.feed(reinterpret_cast<const unsigned char*>("\xE3\x81"), 2);
    split.feed(reinterpret_cast<const unsigned char*>("\x82"), 1);
    EXPECT_TRUE(split.finish());
}

} // namespace
