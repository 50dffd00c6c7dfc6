// The output streams: single bytes and whole pairs reach the writers, a pair
// is converted to EUC-JP only on the converting stream and only when kcode
// says so, a lead byte waits for its second byte across calls, and the final
// flush writes a waiting lead byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jp/kanji.h"
#include "tests/support/program_hooks_fake.h"

namespace {

using bytes = std::vector<unsigned char>;

bytes of(const char* text)
{
    return bytes(text, text + std::char_traits<char>::length(text));
}

class KanjiOutput : public ::testing::Test {
protected:
    void SetUp() override { reset_program_hooks(); }
    void TearDown() override
    {
        // Leave neither default stream holding a lead byte for the next test.
        kanji_put_byte(0);
        plain_kanji_output(0);
        set_output_kcode('S');
        reset_program_hooks();
    }
    static std::vector<int> put_all(const char* text, int (*put)(unsigned char))
    {
        std::vector<int> results;
        for (const char* p = text; *p; ++p)
            results.push_back(put(static_cast<unsigned char>(*p)));
        return results;
    }
};

TEST_F(KanjiOutput, ResultsTellWhatWasWritten)
{
    EXPECT_EQ(put_all("aあ", kanji_put_byte), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(kanji_put_byte(0), -1);
    EXPECT_EQ(program_hooks.cursor_bytes, of("aあ"));
}

TEST_F(KanjiOutput, PairsByKcode)
{
    struct { char kcode; const char* text; bytes written; } cases[] = {
        {'S', "aあb", of("a\x82\xA0" "b")},
        {'E', "aあb", of("a\xA4\xA2" "b")},
        // Second bytes 0x5C and 0x7C are paired, never written as '\' or '|'.
        {'E', "表ポ", of("\xC9\xBD\xA5\xDD")},
        {'S', "表ポ", of("\x95\x5C\x83\x7C")},
        // Half-width katakana are single bytes and pass as they are.
        {'E', "\xB1\xB2", of("\xB1\xB2")},
    };
    for (const auto& c : cases) {
        reset_program_hooks();
        set_output_kcode(c.kcode);
        put_all(c.text, kanji_put_byte);
        EXPECT_EQ(program_hooks.cursor_bytes, c.written) << c.kcode << " " << c.text;
    }
}

TEST_F(KanjiOutput, LeadByteWaitsAcrossCalls)
{
    set_output_kcode('E');
    EXPECT_EQ(kanji_put_byte(0x82), 0);
    EXPECT_TRUE(program_hooks.cursor_bytes.empty());
    EXPECT_EQ(kanji_put_byte(0xA0), 2);
    EXPECT_EQ(program_hooks.cursor_bytes, of("\xA4\xA2"));
}

TEST_F(KanjiOutput, FlushWritesAWaitingLeadByteAlone)
{
    set_output_kcode('E');
    kanji_put_byte(0x82);
    EXPECT_EQ(kanji_put_byte(0), 2);
    // A lead byte on its own is no character: nothing to convert.
    EXPECT_EQ(program_hooks.cursor_bytes, (bytes{0x82, 0x00}));
    EXPECT_EQ(kanji_put_byte(0), -1);
}

TEST_F(KanjiOutput, PlainStreamNeverConverts)
{
    set_output_kcode('E');
    EXPECT_EQ(put_all("aあ", plain_kanji_output), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(program_hooks.cursor_bytes, of("aあ"));
}

TEST_F(KanjiOutput, StreamsKeepTheirOwnPendingByte)
{
    set_output_kcode('E');
    kanji_put_byte(0x82);      // あ begun on the converting stream
    plain_kanji_output(0x95);  // 表 begun on the plain stream
    plain_kanji_output(0x5C);
    kanji_put_byte(0xA0);
    EXPECT_EQ(program_hooks.cursor_bytes, of("表\xA4\xA2"));
}

std::vector<unsigned char> own_bytes;
std::vector<std::string> own_pairs;
void own_single(unsigned char c) { own_bytes.push_back(c); }
void own_pair(unsigned char lead, unsigned char trail)
{
    own_pairs.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
}

TEST_F(KanjiOutput, CallerStateAndWriters)
{
    own_bytes.clear();
    own_pairs.clear();
    set_output_kcode('E');
    kanji_stream_state state{};
    kanji_put_byte(0x82); // the default stream's pending byte is not the caller's
    for (unsigned char c : of("xポ"))
        kanji_output(c, &state, own_single, own_pair);
    EXPECT_EQ(own_bytes, bytes{'x'});
    EXPECT_EQ(own_pairs, std::vector<std::string>{"\xA5\xDD"});
    EXPECT_TRUE(program_hooks.cursor_bytes.empty());
    kanji_put_byte(0xA0);
    EXPECT_EQ(program_hooks.cursor_bytes, of("\xA4\xA2"));
}

} // namespace
