// The small utilities: numbers and distances, texts that hold two-byte
// characters whose second byte looks like ASCII, matching, the scrambler,
// growable text, dates and the calendar checks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/frame/utilities.h"
#include "platform/host_process.h"
#include "tests/support/recording_port.h"
#include "tests/support/reporting_fixture.h"

namespace {

// "表" and "ヂ" end in 0x5C ('\\') and 0x61 ('a'); "ア" ends in 0x41 ('A').
const std::string hyo = "\x95\x5C";
const std::string dji = "\x83\x61";
// Shares its first byte with dji and differs only in the second, 'A' against 'a', so case folding
// applied byte by byte would turn one character into the other.
const std::string a_kana = "\x83\x41";

// Internal errors print through raw_print and go to a panic log of the
// test's own.
using Reporting = ReportingFixture;

// Builds a tm from calendar numbers. mktime also carries overflowing fields, so day may run past
// the end of the month: January 32 becomes February 1. The default hour of noon keeps a one-hour
// summer time shift from moving the date.
std::tm local_date(int year, int month, int day, int hour = 12)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value makes mktime work out for itself whether summer time applies on that date.
    t.tm_isdst = -1;
    std::mktime(&t);  // fills in the day of the week and of the year
    return t;
}

TEST(Numbers, RounddivRoundsHalfAwayFromZero)
{
    // Halves go away from zero whatever the signs: 7 / 2 is 3.5 and gives 4, -7 / 2 gives -4. The
    // LONG_MIN and LONG_MAX rows cover the ends of the range, where negating or adding half the
    // divisor in a long could overflow.
    struct { long x; int y; long q; } cases[] = {
        {7, 2, 4}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 4}, {5, 3, 2}, {-5, -3, 2},
        {4, 3, 1}, {5, 4, 1}, {6, 4, 2}, {0, 5, 0}, {1, 3, 0}, {LONG_MIN, 1, LONG_MIN},
        {LONG_MAX, -1, -LONG_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rounddiv(c.x, c.y), c.q) << c.x << " / " << c.y;
}

TEST_F(Reporting, RounddivByZeroIsFatal)
{
    recording_port.echo_raw_to_stderr = true;  // where the death test reads it
    // The death test runs the call in a child process. The predicate accepts whatever exit status
    // comes back, so what counts is that the process ends and that the message reaches stderr.
    EXPECT_EXIT(rounddiv(10, 0), [](int) { return true; }, "division by zero in rounddiv");
}

TEST(Numbers, IntSqrtIsTheLargestRootNotAboveN)
{
    // 46340 squared is 2147395600, while 46341 squared is 2147488281 and exceeds INT_MAX, so a
    // search that squares one candidate too many in an int would overflow. A negative number gives
    // 0.
    struct { int n, r; } cases[] = {
        {0, 0}, {1, 1}, {3, 1}, {4, 2}, {15, 3}, {16, 4}, {17, 4}, {-9, 0},
        {2147395600, 46340}, {INT_MAX, 46340},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int_sqrt(c.n), c.r) << c.n;
}

TEST(Numbers, SignedNumberTextAlwaysShowsTheSign)
{
    EXPECT_STREQ(signed_number_text(-5), "-5");
    EXPECT_STREQ(signed_number_text(0), "+0");
    EXPECT_STREQ(signed_number_text(12), "+12");
    // INT_MIN has no positive counterpart in an int, so its text cannot come from negating the
    // number first.
    EXPECT_STREQ(signed_number_text(INT_MIN), "-2147483648");
    EXPECT_EQ(sign_of(-7), -1);
    EXPECT_EQ(sign_of(0), 0);
    EXPECT_EQ(sign_of(3), 1);
}

TEST(Numbers, DistancesAndAlignment)
{
    // From (1,1) to (4,5) the steps are 3 and 4: squared distance 9 + 16 = 25, Chebyshev distance
    // 4, and not lined up because the steps are neither equal in size nor zero. A point counts as
    // lined up with itself.
    struct { int x1, y1, x2, y2, squared, chebyshev; bool lined_up; } cases[] = {
        {5, 5, 5, 5, 0, 0, true},    {1, 1, 4, 5, 25, 4, false}, {10, 3, 2, 3, 64, 8, true},
        {4, 0, 4, 20, 400, 20, true}, {2, 2, 7, 7, 50, 5, true},  {7, 2, 2, 7, 50, 5, true},
        {3, 4, 5, 7, 13, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dist_squared(c.x1, c.y1, c.x2, c.y2), c.squared);
        EXPECT_EQ(chebyshev_dist(c.x1, c.y1, c.x2, c.y2), c.chebyshev);
        EXPECT_EQ(lined_up_xy(c.x1, c.y1, c.x2, c.y2), c.lined_up)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(Characters, ClassesAndCaseTouchOnlyAsciiLetters)
{
    EXPECT_TRUE(is_digit_char('0'));
    EXPECT_FALSE(is_digit_char('a'));
    EXPECT_TRUE(is_letter_char('z'));
    // 0x83 is a lead byte, and a negative number where char is signed, so a class check must not
    // use it unconverted as a table index.
    EXPECT_FALSE(is_letter_char('\x83'));
    EXPECT_EQ(to_upper_char('q'), 'Q');
    EXPECT_EQ(to_lower_char('Q'), 'q');
    // 0xE0 would be a lower case letter in Latin-1; here it is a lead byte and has to come back
    // unchanged.
    EXPECT_EQ(to_upper_char('\xE0'), '\xE0');
    EXPECT_EQ(capitalize_first(nullptr), nullptr);
    char word[] = "sword";
    EXPECT_STREQ(capitalize_first(word), "Sword");
}

TEST(Characters, CaseChangesNeverTouchASecondByte)
{
    // Lower-casing a_kana + "Q" must change the Q and leave the 0x41 before it alone. The literals
    // with \x60 are split in two because a hex escape would otherwise take in the letter 'a' as
    // another digit.
    struct { std::string in; bool upper; std::string out; } cases[] = {
        {a_kana + "Q", false, a_kana + "q"},
        {dji + "q", true, dji + "Q"},
        {"Ab" + hyo + "Cd", false, "ab" + hyo + "cd"},
        {"\x82\x60" "a", true, "\x82\x60" "A"},  // "Ａ"
        {"a\x83", true, "A\x83"},  // a lone lead byte ends the text
    };
    for (const auto& c : cases) {
        // The buffer is exactly as long as the text and its terminator, so a case change has no
        // spare room to grow into.
        std::vector<char> buf(c.in.begin(), c.in.end());
        buf.push_back('\0');
        char* r = c.upper ? uppercase_text(buf.data()) : lowercase_text(buf.data());
        EXPECT_EQ(std::string(r), c.out) << c.in;
    }
}

// Runs an in-place text operation on a copy in a 256-byte buffer.
template <typename Op>
std::string in_place(const std::string& text, Op op)
{
    // Text beyond 255 bytes is cut here, before op sees it. The operations that lengthen a text
    // get this same buffer and have to stay inside its 256 bytes.
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s", text.c_str());
    // The returned pointer is turned into a std::string before buf goes out of scope. op must
    // therefore return a non-null, terminated text.
    return op(buf);
}

TEST(Texts, SqueezeSpaces)
{
    // The first case shows three rules at once: leading blanks go, a tab between words becomes one
    // space, and the text ends at the newline, with the blank before it dropped too.
    struct { std::string in, out; } cases[] = {
        {"  a\tb \nc", "a b"},
        {"", ""},
        {" \t ", ""},
        {"one   two\t\tthree", "one two three"},
        {"  " + hyo + "  " + hyo + " ", hyo + " " + hyo},
        {"\x81\x40" "x", "\x81\x40" "x"},  // the wide blank is a character, not a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(in_place(c.in, squeeze_spaces), c.out) << c.in;
}

TEST(Texts, TrimBlankAndLineEnds)
{
    EXPECT_EQ(in_place(" \t ab c \t", trim_blanks), "ab c");
    EXPECT_TRUE(is_blank_text(""));
    EXPECT_TRUE(is_blank_text(" \t"));
    EXPECT_FALSE(is_blank_text(" x "));
    EXPECT_EQ(in_place("abc\r\n", chop_newline), "abc");
    // Only a newline at the very end is removed; one inside the text stays. A '\r' goes only
    // together with the newline after it, as the cases on either side show.
    EXPECT_EQ(in_place("a\nb\n", chop_newline), "a\nb");
    EXPECT_EQ(in_place("a\rb", chop_newline), "a\rb");
    EXPECT_EQ(in_place("x", [](char* t) { return append_char(t, '!'); }), "x!");
    const char* t = "end";
    EXPECT_EQ(string_end(t), t + 3);
}

TEST(Texts, EndsWithMatchesWholeCharactersOnly)
{
    EXPECT_TRUE(ends_with("minetn-1.lev", ".lev"));
    EXPECT_TRUE(ends_with(".lev", ".lev"));
    EXPECT_FALSE(ends_with("lev", ".lev"));
    EXPECT_TRUE(ends_with("a\\", "\\"));
    // The last byte of hyo equals a backslash, yet it is half of a character, so a plain
    // comparison of the last bytes would wrongly say yes.
    EXPECT_FALSE(ends_with(hyo.c_str(), "\\"));
    EXPECT_TRUE(ends_with(("x" + hyo).c_str(), hyo.c_str()));
}

TEST(Texts, CopyUntilNewline)
{
    // n counts bytes of text without the terminator, so dest needs n + 1 bytes. With n = 2, "a"
    // leaves one byte free; hyo needs two and is dropped whole rather than split.
    struct { std::string src; std::size_t n; std::string out; } cases[] = {
        {"abc\ndef", 10, "abc"}, {"abcdef", 3, "abc"}, {"", 5, ""},
        {"a" + hyo, 2, "a"},  // the character does not fit whole
        {"a" + hyo, 3, "a" + hyo},
    };
    for (const auto& c : cases) {
        char dest[16];
        // Leaves no zero byte in dest, so the terminator has to come from the copy itself, also
        // for the empty source.
        std::memset(dest, 'Z', sizeof dest);
        EXPECT_EQ(std::string(copy_until_newline(dest, c.src.c_str(), c.n)), c.out);
    }
}

TEST_F(Reporting, StripcharsKeepsTwoByteCharactersWhole)
{
    char dest[256];
    EXPECT_STREQ(stripchars(dest, "-_", "a-b_c"), "abc");
    // hyo holds a 0x5C of its own. Only the separate backslash after it is stripped.
    EXPECT_EQ(std::string(stripchars(dest, "\\", (hyo + "\\x").c_str())), hyo + "x");
    std::string longer(300, 'k');
    // No size is passed, so stripchars relies on dest having 256 bytes: 300 characters are cut to
    // 255 and a terminator. The check after it shows that this cut is not reported.
    EXPECT_EQ(std::strlen(stripchars(dest, "-", longer.c_str())), 255u);
    EXPECT_EQ(recording_port.count(port_call_kind::raw_print), 0);
    // A missing output buffer is reported through raw_print and gives null back, unlike the silent
    // cut above.
    EXPECT_EQ(stripchars(nullptr, "-", "a-b"), nullptr);
    std::vector<std::string> shown = recording_port.texts(port_call_kind::raw_print);
    // An ASSERT, because shown[0] on an empty vector would be undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "no output buf in stripchars");
}

TEST(Texts, ExpandTabsToColumnsOfEight)
{
    // A tab fills up to the next multiple of eight, counting bytes as columns: after the two bytes
    // of hyo it adds 6 spaces, and after eight characters, already on a stop, it adds a full 8.
    struct { std::string in, out; } cases[] = {
        {"a\tb", "a" + std::string(7, ' ') + "b"},
        {"\t", std::string(8, ' ')},
        {"12345678\tx", "12345678" + std::string(8, ' ') + "x"},
        {hyo + "\tx", hyo + std::string(6, ' ') + "x"},
        {"no tabs", "no tabs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(in_place(c.in, expand_tabs), c.out) << c.in;
    // Forty tabs would need 320 bytes: the result stops at 255.
    EXPECT_EQ(in_place(std::string(40, '\t'), expand_tabs), std::string(255, ' '));
}

TEST(Texts, ReplaceFirst)
{
    auto replace = [](const std::string& text, const char* o, const char* n) {
        return in_place(text, [&](char* t) { return replace_first(t, o, n); });
    };
    EXPECT_EQ(replace("a.b.c", ".", "::"), "a::b.c");
    EXPECT_EQ(replace("a.b.c", "?", "::"), "a.b.c");
    EXPECT_EQ(replace("long name here", "name ", ""), "long here");
    EXPECT_EQ(replace(hyo + "x\\", "\\", "/"), hyo + "x/");
    // Called directly, since in_place can only hand over a real buffer.
    EXPECT_EQ(replace_first(nullptr, "a", "b"), nullptr);
}

TEST(Texts, SubstituteNth)
{
    // n picks the match to replace, counted from 1, and 0 replaces them all; the return value is
    // the number of replacements made. An empty old text matches each gap between characters, both
    // ends included: "ab" has 3 gaps. "x" + hyo also has 3, because the inside of hyo is no gap.
    struct { std::string text, old_text, new_text; int n; std::string out; int made; } cases[] = {
        {"aXbXc", "X", "--", 2, "aXb--c", 1},
        {"aXbXc", "X", "--", 0, "a--b--c", 2},
        {"aXbXc", "X", "--", 3, "aXbXc", 0},
        {"abc", "", "-", 4, "abc-", 1},
        {"abc", "", "-", 1, "-abc", 1},
        {"ab", "", "-", 0, "-a-b-", 3},
        {hyo + "\\", "\\", "/", 0, hyo + "/", 1},
        {"x" + hyo, "", "-", 3, "x" + hyo + "-", 1},
    };
    for (const auto& c : cases) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", c.text.c_str());
        EXPECT_EQ(substitute_nth(buf, c.old_text.c_str(), c.new_text.c_str(), c.n), c.made)
            << c.text << " " << c.n;
        EXPECT_EQ(std::string(buf), c.out) << c.text << " " << c.n;
    }
}

TEST(Texts, SubstituteNthStopsAt255Bytes)
{
    char buf[256];
    // Replacing one of the 200 x's with 100 w's would give 299 bytes. The result is cut to 255,
    // 100 w's followed by 155 x's, and the single replacement still counts as made.
    std::memset(buf, 'x', 200);
    buf[200] = '\0';
    std::string wide(100, 'w');
    EXPECT_EQ(substitute_nth(buf, "x", wide.c_str(), 1), 1);
    EXPECT_EQ(std::strlen(buf), 255u);
    EXPECT_EQ(std::string(buf, 100), wide);
}

TEST(Texts, PossessiveStaysInItsBuffer)
{
    EXPECT_STREQ(possessive_of("勇者"), "勇者の");
    std::string longer(300, 'a');
    std::string result = possessive_of(longer.c_str());
    // In a two-byte encoding, 253 letters, the two bytes of the suffix and the terminator fill 256
    // bytes. The name is shortened, not the suffix.
    EXPECT_EQ(result, std::string(253, 'a') + "の");
}

TEST(Matching, FindSubstringIgnoringCase)
{
    // at is a byte offset, with -1 for no match. In "x" + a_kana + "a" the kana takes bytes 1 and
    // 2, so the first real 'a' is at 3. An empty part matches at the start.
    struct { std::string text, part; long at; } cases[] = {
        {"Hello World", "WORLD", 6}, {"abc", "", 0},    {"ab", "abc", -1},
        {"aaab", "AAB", 1},          {"xyz", "zz", -1},
        {a_kana, "a", -1},           // 0x41 is the second byte of "ア"
        {"x" + a_kana + "a", "A", 3}, {hyo + "\\", "\\", 2},
        {"x" + dji, dji, 1},
    };
    for (const auto& c : cases) {
        const char* found = find_substring_nocase(c.text.c_str(), c.part.c_str());
        long at = found ? found - c.text.c_str() : -1;
        EXPECT_EQ(at, c.at) << c.text << " / " << c.part;
    }
}

TEST(Matching, LooseMatch)
{
    // Characters listed in ignore are skipped on both sides, also at the end, so "abc " equals
    // "abc" and an empty text equals one of blanks only.
    struct { const char* a; const char* b; const char* ignore; bool caseless, match; } cases[] = {
        {"gray stone", "graystone", " ", false, true},
        {"Gray-Stone", "gray stone", " -", true, true},
        {"Gray-Stone", "gray stone", " -", false, false},
        {"abc", "abcd", "", false, false},
        {"abc ", "abc", " ", false, true},
        {"", "  ", " ", false, true},
        {"\x95\x5C", "\x95", "\\", false, false},  // a second byte is never skipped
    };
    for (const auto& c : cases)
        EXPECT_EQ(loose_match(c.a, c.b, c.ignore, c.caseless), c.match) << c.a << " / " << c.b;
}

TEST(Matching, Wildcards)
{
    enum form { plain, nocase, loose };
    // '?' takes one whole character and '*' any number, including none. The loose form ignores
    // case and skips blanks, '-' and '_' on both sides, which is why "a?" fails on "a -": after
    // the skipping nothing is left for '?'.
    struct { form f; std::string pattern, text; bool match; } cases[] = {
        {plain, "*.lev", "minetn-1.lev", true},
        {plain, "a?c", "ac", false},
        {plain, "a?c", "abc", true},
        {plain, "*", "", true},
        {plain, "", "", true},
        {plain, "", "a", false},
        {plain, "a*b*c", "aXXbYYc", true},
        {plain, "a*b", "aXbY", false},
        {plain, "*.LEV", "x.lev", false},
        {plain, "?", hyo, true},          // one character, two bytes
        {plain, "??", hyo, false},
        {plain, "*\\", hyo, false},       // 0x5C inside a character is no backslash
        {plain, "*\\", hyo + "\\", true},
        {plain, hyo + "*", hyo + "示", true},
        {plain, "*示", hyo + "示", true},
        {plain, "x?z", "x" + hyo + "z", true},
        {nocase, "*.LEV", "x.lev", true},
        {nocase, a_kana, dji, false},     // the second bytes 'A' and 'a' differ
        {nocase, "?" + a_kana, "Q" + a_kana, true},
        {loose, "gray stone", "Gray_Stone", true},
        {loose, "d*k", "dar k", true},
        {loose, "foo-bar", "FOOBAR", true},
        {loose, "foo", "fob", false},
        {loose, "a?", "a -", false},
    };
    for (const auto& c : cases) {
        bool m = c.f == plain    ? wildcard_match(c.pattern.c_str(), c.text.c_str())
                 : c.f == nocase ? wildcard_match_nocase(c.pattern.c_str(), c.text.c_str())
                                 : wildcard_match_loose(c.pattern.c_str(), c.text.c_str());
        EXPECT_EQ(m, c.match) << c.pattern << " / " << c.text << " form " << c.f;
    }
}

TEST(Scrambler, TwiceGivesBackTheTextAndPrintableStaysPrintable)
{
    // Holds the values 1 to 255. Zero is left out because it would end the text early.
    std::string every_byte;
    for (int c = 1; c < 256; ++c)
        every_byte.push_back(static_cast<char>(c));
    const std::string texts[] = {"", "abc", "The quick brown fox.\n", "勇者は死んだ．",
                                 every_byte};
    for (const auto& text : texts) {
        std::vector<char> once(text.size() + 1), twice(text.size() + 1);
        scramble_text(text.c_str(), once.data());
        // Holds only if no byte is scrambled to zero. The checks below explain why none is: a byte
        // with a bit of 0x60 set keeps that bit, and a byte without one is not changed at all.
        ASSERT_EQ(std::strlen(once.data()), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned char in = static_cast<unsigned char>(text[i]);
            unsigned char out = static_cast<unsigned char>(once[i]);
            EXPECT_EQ(in & 0x60, out & 0x60) << "byte " << i;
            if (!(in & 0x60)) {
                EXPECT_EQ(in, out) << "byte " << i;
            }
        }
        EXPECT_EQ(std::string(scramble_text(once.data(), twice.data())), text);
    }
    char out[8];
    // Without this check a function that merely copies its input would pass everything above.
    EXPECT_STRNE(scramble_text("abcde", out), "abcde");
}

TEST(GrowableText, GrowsFromTheInlineBufferToTheHeap)
{
    text_buffer b;
    // Must come before the first append: it sets the empty state, null text and capacity 0, from
    // which the first append moves to the inline buffer.
    text_buffer_init(b);
    EXPECT_EQ(b.text, nullptr);
    EXPECT_EQ(b.capacity, 0);
    text_buffer_append(b, "first ");
    EXPECT_EQ(b.text, b.inline_buf);
    EXPECT_EQ(b.capacity, 256);
    std::string expected = "first ";
    // Ten pieces of 8 bytes and thirty of 9 add 350 bytes to the 6 already there. The 356 bytes
    // cannot fit the inline 256, so the text has to move at some point in the loop.
    for (int i = 0; i < 40; ++i) {
        std::string piece = "piece " + std::to_string(i) + "\n";
        text_buffer_append(b, piece.c_str());
        expected += piece;
    }
    EXPECT_NE(b.text, b.inline_buf);
    EXPECT_GE(b.capacity, static_cast<int>(expected.size()) + 1);
    // What was written before the move must have been carried over along with the new pieces.
    EXPECT_EQ(std::string(b.text), expected);
    text_buffer_free(b);
    EXPECT_EQ(b.text, nullptr);
}

TEST(GrowableText, CrlfDoublesEveryLineEnd)
{
    // The last case holds 256 bytes and grows to 257, right at the edge of the inline capacity.
    // The empty case needs the append of "" to leave a real, terminated text, since a std::string
    // is built from it.
    struct { std::string in, out; } cases[] = {
        {"a\nb\n", "a\r\nb\r\n"}, {"\n\n", "\r\n\r\n"}, {"none", "none"}, {"", ""},
        {std::string(255, 'x') + "\n", std::string(255, 'x') + "\r\n"},
    };
    for (const auto& c : cases) {
        text_buffer b;
        text_buffer_init(b);
        text_buffer_append(b, c.in.c_str());
        text_buffer_crlf(b);
        EXPECT_EQ(std::string(b.text), c.out);
        text_buffer_free(b);
    }
}

TEST(Dates, TextAndNumbersOfOneMoment)
{
    std::tm t = local_date(2024, 3, 9, 7);
    t.tm_min = 5;
    t.tm_sec = 2;
    // The mktime call in local_date has already filled this in, so it is reset before the changed
    // time is converted again.
    t.tm_isdst = -1;
    std::int64_t when = std::mktime(&t);
    EXPECT_STREQ(yyyymmddhhmmss(when), "20240309070502");
    EXPECT_EQ(date_as_yyyymmdd(when), 20240309);
    // As a number the time loses its leading zero: 07:05:02 becomes 70502.
    EXPECT_EQ(time_as_hhmmss(when), 70502);
    EXPECT_EQ(time_from_yyyymmddhhmmss("20240309070502"), when);
    // 0 means now.
    EXPECT_EQ(std::strlen(yyyymmddhhmmss(0)), 14u);
    EXPECT_GE(date_as_yyyymmdd(0), 20240101);
    // The two clock readings are taken one after the other, so a second may pass between them.
    EXPECT_NEAR(static_cast<double>(current_time()), static_cast<double>(std::time(nullptr)), 2);
}

TEST(Dates, ParsingRejectsTextsThatNameNoTime)
{
    // Besides null and wrong lengths, the list has texts of the right 14 characters that name no
    // date or time: month 13, February 30, February 29 of a common year, hour 25, minute 60, day
    // 0. mktime alone would not refuse them but carry February 30, 2024 over to March 1.
    const char* bad[] = {
        nullptr, "", "2024030907050", "202403090705021", "20241301000000", "20240230120000",
        "20230229120000", "20240309250000", "20240309126000", "2024030907050x", "2024-3-9070502",
        "20240000120000",
    };
    // Streaming a null char pointer is undefined, so the message substitutes a text for it.
    for (const char* text : bad)
        EXPECT_EQ(time_from_yyyymmddhhmmss(text), 0) << (text ? text : "(null)");
    EXPECT_NE(time_from_yyyymmddhhmmss("20240229235959"), 0);
}

TEST(Dates, ParsingTakesTheSummerTimeOfTheNamedDateNotOfToday)
{
    // Whatever today is, one of the two dates differs from it in summer time.
    const char* old_zone = host_getenv("TZ");
    // Copied before TZ is changed, since the text behind old_zone need not outlive the change.
    // Afterwards old_zone serves only to tell whether TZ was set at all.
    std::string saved = old_zone ? old_zone : "";
    // Five hours behind UTC, with summer time from the second Sunday of March to the first Sunday
    // of November. January 15 thus falls in standard time and July 15 in summer time.
    host_setenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    // Text to time and back must give the same text; using the wrong summer time flag would shift
    // it by an hour. EXPECT lets the test go on after a failure, so TZ is still restored below.
    for (const char* text : {"20240115120000", "20240715120000"})
        EXPECT_STREQ(yyyymmddhhmmss(time_from_yyyymmddhhmmss(text)), text);
    if (old_zone)
        host_setenv("TZ", saved.c_str());
    else
        host_unsetenv("TZ");
}

TEST(Dates, MoonPhaseOfKnownDates)
{
    struct { int year, month, day, phase; } cases[] = {
        {2000, 1, 6, 0},   // new moon
        {2000, 1, 21, 4},  // full moon
        {2024, 4, 8, 0},   // new moon of the solar eclipse
        {2024, 4, 15, 2},  // first quarter
        {2024, 4, 23, 4},  // full moon
    };
    for (const auto& c : cases)
        EXPECT_EQ(moon_phase_on(local_date(c.year, c.month, c.day)), c.phase)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(Dates, MoonPhaseIsZeroToSevenOnEveryDay)
{
    bool seen[8] = {};
    // About forty years of consecutive days, obtained by letting local_date carry the growing day
    // number into later months and years.
    for (int day = 0; day < 366 * 40; ++day) {
        std::tm t = local_date(2000, 1, 1 + day);
        int phase = moon_phase_on(t);
        // These two are ASSERTs because phase is used as an index into seen right after.
        ASSERT_GE(phase, 0);
        ASSERT_LE(phase, 7);
        seen[phase] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    int today = moon_phase();
    EXPECT_GE(today, 0);
    EXPECT_LE(today, 7);
}

TEST(Dates, FridayTheThirteenth)
{
    EXPECT_TRUE(is_friday_13th_on(local_date(2024, 9, 13)));
    EXPECT_TRUE(is_friday_13th_on(local_date(2024, 12, 13)));
    // The refused dates separate the two conditions: October 13 has the right day but the wrong
    // weekday, September 20 the right weekday but the wrong day.
    EXPECT_FALSE(is_friday_13th_on(local_date(2024, 9, 12)));   // Thursday
    EXPECT_FALSE(is_friday_13th_on(local_date(2024, 10, 13)));  // Sunday
    EXPECT_FALSE(is_friday_13th_on(local_date(2024, 9, 20)));   // Friday the 20th
}

}  // namespace

namespace {

// The wildcard forms through one name, for tables.
enum wildcard_form { plain_form, nocase_form, loose_form };

// Any form other than the first two is taken as loose.
bool wildcard(wildcard_form form, const std::string& pattern, const std::string& text)
{
    return form == plain_form    ? wildcard_match(pattern.c_str(), text.c_str())
           : form == nocase_form ? wildcard_match_nocase(pattern.c_str(), text.c_str())
                                 : wildcard_match_loose(pattern.c_str(), text.c_str());
}

TEST(WildcardWork, StarsBeforeAMissingLetterTakeWorkInProportionToTheText)
{
    // Every '?' and '*' in turn could split the text anew: a matcher that
    // tries each split takes about 40 choose 8 steps here and never ends.
    const std::string pattern = "?*?*?*?*?*?*?*?*x";
    const std::string text(40, 'a');
    for (wildcard_form form : {plain_form, nocase_form, loose_form}) {
        EXPECT_FALSE(wildcard(form, pattern, text)) << form;
        // The limit is one step for each pair of a pattern position and a text position, ends
        // included: 18 * 41 = 738, against the 76904685 ways of 40 choose 8. The count is read
        // straight after the match it belongs to.
        EXPECT_LE(wildcard_match_steps(), (pattern.size() + 1) * (text.size() + 1)) << form;
    }
    // As the menu search builds it around what was typed.
    EXPECT_FALSE(wildcard_match_nocase(("*" + pattern + "*").c_str(), ("a - " + text).c_str()));
    // The two added stars make the pattern 19 long and "a - " makes the text 44, so the limit is
    // 20 * 45 = 900.
    EXPECT_LE(wildcard_match_steps(), (pattern.size() + 3) * (text.size() + 5));
}

TEST(WildcardWork, BacktrackingCases)
{
    // Several rows need a star to give up its first stop. For "*b c" on "abxbc" the first 'b' is
    // followed by 'x', so the star must move on to the second. In "*-" the loose form skips the
    // dash, which leaves a bare star.
    struct { wildcard_form form; std::string pattern, text; bool match; } cases[] = {
        {plain_form, "*a*b", "aXbab", true},       // the last 'b' only
        {plain_form, "*a*b", "aXbaX", false},
        {plain_form, "a*b*c", "abcbc", true},
        {plain_form, "**x", "abx", true},
        {plain_form, "*?", "", false},
        {plain_form, "*?", hyo, true},
        {plain_form, "*" + hyo, "a" + hyo, true},
        {plain_form, "*\\", "a" + hyo, false},     // the star never stops inside a character
        {plain_form, "?*?", hyo, false},
        {plain_form, "*ab", "aab", true},
        {nocase_form, "*A*B", "xaxb", true},
        {loose_form, "*-", "anything", true},
        {loose_form, "a*b", "a - b", true},
        {loose_form, "*b c", "abxbc", true},
        {loose_form, "?*", " - ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcard(c.form, c.pattern, c.text), c.match) << c.pattern << " / " << c.text << " form " << c.form;
}

// The matcher as the rule states it: at each '*', every place in the text
// where it could stop, tried in turn. Slow, but plainly right.
bool reference_match(const char* p, const char* t, bool caseless, bool loose)
{
    auto ignored = [loose](const char* s) {
        return loose && (*s == ' ' || *s == '\t' || *s == '-' || *s == '_');
    };
    // A lead byte counts as two bytes only if another byte follows. A lone one at the end counts
    // as one, so stepping by this length cannot jump over the terminator.
    auto length = [](const char* s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        return ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && s[1] ? 2 : 1;
    };
    auto fold = [caseless](char c) { return caseless && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    while (ignored(p))
        ++p;
    // t stands at the start of a character whenever this runs, because the code below moves it by
    // whole characters. A second byte is thus not mistaken for one to skip.
    while (ignored(t))
        t += 1;
    if (!*p)
        return !*t;
    if (*p == '*') {
        // The rest of the pattern is also tried at the terminator, before giving up, because a
        // star may take all the text: "a*" on "ab" matches there.
        for (;; t += length(t)) {
            if (reference_match(p + 1, t, caseless, loose))
                return true;
            if (!*t)
                return false;
        }
    }
    if (!*t)
        return false;
    if (*p == '?')
        return reference_match(p + 1, t + length(t), caseless, loose);
    const int n = length(p);
    // Lengths are compared first, so a single backslash cannot equal a character that contains
    // one. The second byte is compared unfolded, which keeps a_kana and dji apart.
    if (n != length(t) || fold(p[0]) != fold(t[0]) || (n == 2 && p[1] != t[1]))
        return false;
    return reference_match(p + n, t + n, caseless, loose);
}

TEST(WildcardWork, AgreesWithTryingEverySplit)
{
    // Short texts over a few letters, a blank, a dash and "表" (second byte
    // '\\'), so that stars, case, skipped bytes and second bytes all meet.
    const std::vector<std::string> pattern_parts = {"a", "A", "b", "*", "*", "?", "-", " ", "\\", hyo};
    const std::vector<std::string> text_parts = {"a", "A", "b", "-", " ", "\\", hyo};
    // A fixed seed gives the same 3000 rounds on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::size_t n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper half of the number, because the low bits of a generator that wraps at a
        // power of two repeat after short cycles.
        return static_cast<std::size_t>((seed >> 16) % n);
    };
    for (int round = 0; round < 3000; ++round) {
        std::string pattern, text;
        // The length is drawn once, when the loop starts: 0 to 6 parts for a pattern and 0 to 7
        // for a text. These small sizes keep the slow reference affordable, and empty strings
        // occur too.
        for (std::size_t i = next(7); i > 0; --i)
            pattern += pattern_parts[next(pattern_parts.size())];
        for (std::size_t i = next(8); i > 0; --i)
            text += text_parts[next(text_parts.size())];
        for (wildcard_form form : {plain_form, nocase_form, loose_form}) {
            // The form becomes two flags: both nocase and loose ignore case, and only loose skips
            // characters.
            const bool expected =
                reference_match(pattern.c_str(), text.c_str(), form != plain_form, form == loose_form);
            ASSERT_EQ(wildcard(form, pattern, text), expected)
                << "'" << pattern << "' / '" << text << "' form " << form;
        }
    }
}

}  // namespace
