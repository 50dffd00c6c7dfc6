// Worn engravings: a wiped character stays of its kind and costs one core
// draw (none when its kind stays as it is); rubbing out follows the
// look-alike table, turns characters outside its ranges into "？", and
// leaves second bytes, blanks and single-byte characters to the caller.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/frame/rng.h"
#include "jp/kanji.h"

namespace {

int code_of(const std::string& c)
{
    return static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1]);
}

// The value the core stream gives after `draws` draws from a fresh seed.
int core_value_after(std::uint32_t seed, int draws)
{
    seed_rng_stream_with(seed, rn2);
    for (int i = 0; i < draws; ++i)
        rn2(2);
    return rn2(1 << 30);
}

struct wipe_case {
    const char* character;
    int first;  // the Shift_JIS codes the worn character must lie in
    int last;
};

TEST(WipeKanjiChar, StaysOfItsKindAndDrawsOnce)
{
    const wipe_case cases[] = {
        {"、", 0x8140, 0x819E},  // symbols
        {"５", 0x824F, 0x8258},  // digits
        {"Ｑ", 0x8260, 0x8279},  // upper-case letters
        {"ｑ", 0x8281, 0x829A},  // lower-case letters
        {"の", 0x829F, 0x82F1},  // hiragana
        {"ポ", 0x8340, 0x8393},  // katakana (second byte '|')
        {"Β", 0x839F, 0x83B6},  // Greek and Cyrillic by case, the last
        {"Ω", 0x839F, 0x83B6},  // upper-case letters too
        {"σ", 0x83BF, 0x83D6},
        {"Д", 0x8440, 0x8460},
        {"Я", 0x8440, 0x8460},
        {"д", 0x8470, 0x8491},
        {"亜", 0x889F, 0x9872},  // level-1 kanji
        {"表", 0x889F, 0x9872},  // level-1 kanji, second byte '\'
        {"腕", 0x9840, 0x9872},  // the short last row of level 1
        {"熙", 0xEA9F, 0xEAA2},  // the four kanji after level 2
        {"弌", 0x989F, 0xEA9E},  // level-2 kanji
    };
    for (const wipe_case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            std::string text = std::string("<") + c.character + ">";
            seed_rng_stream_with(seed, rn2);
            wipe_kanji_char(&text[1]);
            const int after = rn2(1 << 30);
            ASSERT_EQ(text.size(), 4u);
            EXPECT_EQ(text.front(), '<');
            EXPECT_EQ(text.back(), '>');
            const int code = code_of(text.substr(1, 2));
            EXPECT_GE(code, c.first) << c.character << " seed " << seed;
            EXPECT_LE(code, c.last) << c.character << " seed " << seed;
            EXPECT_EQ(after, core_value_after(seed, 1)) << c.character;
        }
    }
}

TEST(WipeKanjiChar, SomeKindsStayAsTheyAre)
{
    // Row 0x22 symbols, box drawing, the NEC special row, a letter cell with
    // no letter, and a lead byte with no second byte.
    for (const char* text : {"◆", "─", "①", "\x82\x40", "\x82"}) {
        std::string copy = text;
        seed_rng_stream_with(7, rn2);
        wipe_kanji_char(copy.data());
        const int after = rn2(1 << 30);
        EXPECT_EQ(copy, text);
        EXPECT_EQ(after, core_value_after(7, 0)) << "drew for " << text;
    }
}

TEST(WipeKanjiChar, WearsKanaAway)
{
    // Over many draws a kana does change.
    std::string text = "あ";
    bool changed = false;
    seed_rng_stream_with(99, rn2);
    for (int i = 0; i < 20 && !changed; ++i) {
        wipe_kanji_char(text.data());
        changed = text != "あ";
    }
    EXPECT_TRUE(changed);
}

struct rub_case {
    const char* text;
    int offset;
    int choice;
    bool result;
    const char* after;
};

TEST(RubOutKanji, Cases)
{
    const rub_case cases[] = {
        {"亜", 0, 0, true, "西"},
        {"亜", 0, 1, true, "亞"},
        {"唖", 0, 1, true, "亜"},       // one look-alike only
        {"x愛y", 1, 0, true, "x受y"},
        {"x愛y", 1, 1, true, "x心y"},
        {"鯵", 0, 1, true, "参"},
        {"あ", 0, 0, true, "め"},
        {"Ａ", 0, 1, true, "∧"},
        {"＋", 0, 1, true, "ｌ"},
        {"a－b", 1, 0, true, "a  b"},   // worn away into two blanks (second byte '|')
        {"a－b", 1, 1, true, "a  b"},
        {"亜", 1, 0, true, "亜"},       // a second byte: nothing this time
        {"a b", 1, 0, true, "a b"},     // a blank
        {"abc", 1, 0, false, "abc"},    // single bytes are the caller's
        {"\xB1", 0, 0, false, "\xB1"},  // half-width katakana too
        {"猫", 0, 0, true, "猫"},       // no look-alike drawn up yet
        {"表", 0, 1, true, "表"},
        {"①", 0, 0, true, "？"},       // outside the table's ranges
        {"\xFA\xB1", 0, 0, true, "？"}, // an IBM extension kanji
        {"\x82\x20", 0, 0, true, "？"}, // a broken pair
        {"ab", 2, 0, false, "ab"},      // the end of the text
        {"ab", 5, 0, false, "ab"},
    };
    for (const rub_case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(rub_out_kanji(text.data(), c.offset, c.choice), c.result) << c.text << " @" << c.offset;
        EXPECT_EQ(text, c.after) << c.text << " @" << c.offset;
    }
}

} // namespace
