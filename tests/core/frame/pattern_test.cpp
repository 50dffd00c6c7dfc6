// Pattern objects: extended-grammar search, Japanese patterns matched
// character by character (second bytes that look like '\' or '|' included),
// compile errors kept and cleared, and the bounds that keep long patterns and
// texts from exhausting the stack.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <regex>
#include <string>

#include "core/frame/pattern.h"

namespace {

struct release_object {
    void operator()(regex_object* object) const { regex_release(object); }
};
using object_ptr = std::unique_ptr<regex_object, release_object>;

object_ptr built(const char* pattern)
{
    object_ptr object(regex_allocate());
    EXPECT_TRUE(object);
    EXPECT_TRUE(regex_build(pattern, object.get())) << pattern << ": " << regex_error_text(object.get());
    return object;
}

struct match_case {
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(RegexMatches, Cases)
{
    const match_case cases[] = {
        {"^You", "You see here a cat.", true},
        {"^You", "Do You", false},
        {"cat", "You see here a cat.", true},
        {"cat|dog", "a hot dog", true},
        {"(ab)+c", "xxababcx", true},
        {"^a{2,3}$", "aaaa", false},
        {"薬", "青い薬", true},
        {"薬", "青い水", false},
        {"^青い.$", "青い薬", true},         // one character, two bytes
        {"^..$", "青い", true},
        {"[あい]", "う", false},             // not by a shared lead byte
        {"[ぁ-ん]+薬", "あおい薬", true},
        {"表", "表示", true},                // 0x95 0x5C: no trailing backslash
        {"表示", "地図表示", true},
        {"ポ", "abc", false},                // 0x83 0x7C: no alternation
        {"ポーション", "ポーションを飲んだ．", true},
        {"ソード$", "ロングソード", true},
        {"\\|", "ポーション", false},
        {"\\|", "a|b", true},
        {"\\\\", "表", false},
    };
    for (const match_case& c : cases) {
        object_ptr object = built(c.pattern);
        EXPECT_EQ(regex_matches(c.text, object.get()), c.matches) << c.pattern << " in " << c.text;
    }
}

TEST(RegexMatches, NothingCompiledMatchesNothing)
{
    object_ptr object(regex_allocate());
    EXPECT_FALSE(regex_matches("anything", object.get()));
    EXPECT_EQ(regex_error_text(object.get()), nullptr);
    EXPECT_FALSE(regex_matches("anything", nullptr));
    EXPECT_FALSE(regex_matches(nullptr, object.get()));
    EXPECT_FALSE(regex_build("a", nullptr));
    regex_release(nullptr);
}

TEST(RegexBuild, ErrorIsKeptUntilASuccessfulBuild)
{
    object_ptr object = built("cat");
    EXPECT_FALSE(regex_build("a(b", object.get()));
    ASSERT_NE(regex_error_text(object.get()), nullptr);
    EXPECT_STRNE(regex_error_text(object.get()), "");
    // The failed build removed the earlier expression.
    EXPECT_FALSE(regex_matches("cat", object.get()));
    EXPECT_TRUE(regex_build("dog", object.get()));
    EXPECT_EQ(regex_error_text(object.get()), nullptr);
    EXPECT_TRUE(regex_matches("hot dog", object.get()));
}

TEST(RegexBuild, RefusedPatterns)
{
    const std::string longest(regex_max_pattern_bytes, 'a');
    const std::string too_long = longest + "a";
    const char* refused[] = {
        "a(b", "[abc", "*a", too_long.c_str(),
        "\x82",                // a lead byte without its second byte
        "\x80", nullptr,
        "(a{200}){200}",       // short, but far too many states
    };
    for (const char* pattern : refused) {
        object_ptr object(regex_allocate());
        EXPECT_FALSE(regex_build(pattern, object.get())) << (pattern ? pattern : "null");
        EXPECT_NE(regex_error_text(object.get()), nullptr);
        EXPECT_FALSE(regex_matches("aaaa", object.get()));
    }
    object_ptr object = built(longest.c_str());
    EXPECT_TRUE(regex_matches(std::string(300, 'a').c_str(), object.get()));
}

TEST(RegexBuild, EveryFileSeesTheSameStateLimit)
{
    // The engine's limit is read wherever <regex> is included: a file with
    // the library's own value would compile a second, different engine.
    EXPECT_EQ(_GLIBCXX_REGEX_STATE_LIMIT, 4096);
}

TEST(RegexMatches, BrokenBytesInTheTextDoNotHideTheRest)
{
    object_ptr object = built("薬");
    EXPECT_TRUE(regex_matches("\x80青い薬\x82", object.get()));
}

TEST(RegexMatches, LongTextsAreSearchedSafely)
{
    // Nested repetition over a long text: a back-tracking search would take
    // forever or run out of stack; this one returns.
    object_ptr nested = built("(a*)*b");
    EXPECT_FALSE(regex_matches(std::string(200000, 'a').c_str(), nested.get()));

    std::string text(regex_max_text_chars - 1, 'x');
    text += "薬";
    EXPECT_TRUE(regex_matches(text.c_str(), built("薬").get()));
    EXPECT_TRUE(regex_matches(text.c_str(), built("薬$").get()));
    // Past the searched part a match is not found.
    text += std::string(100, 'y') + "毒";
    EXPECT_FALSE(regex_matches(text.c_str(), built("毒").get()));
    EXPECT_TRUE(regex_matches(text.c_str(), built("^x").get()));
    // The cut is no line end.
    const std::string xs(2 * regex_max_text_chars, 'x');
    EXPECT_FALSE(regex_matches(xs.c_str(), built("x$").get()));
}

TEST(RegexBuild, MutatedPatternsEitherCompileOrKeepAnError)
{
    // Rules come from the user's files: any bytes may reach the compiler.
    const std::string seeds[] = {"^青い(薬|巻物)$", "[a-z]+\\s*\\d{2,3}", "(a|b)*c?", "\\(x\\)|[^\\]]"};
    const char pieces[] = "()[]{}|*+?^$.\\,-09az\x81\x82\x5c\xe0\xfc\x40";
    std::mt19937 random(20261227);
    const std::string texts[] = {"", "青い薬", "abc 123", std::string(300, 'a') + "c"};
    for (int round = 0; round < 3000; ++round) {
        std::string pattern = seeds[random() % std::size(seeds)];
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = pattern.empty() ? 0 : random() % pattern.size();
            const char piece = pieces[random() % (sizeof pieces - 1)];
            switch (random() % 3) {
            case 0: pattern.insert(at, 1, piece); break;
            case 1: if (!pattern.empty()) pattern.erase(at, 1); break;
            default: if (!pattern.empty()) pattern[at] = piece; break;
            }
        }
        object_ptr object(regex_allocate());
        const bool compiled = regex_build(pattern.c_str(), object.get());
        ASSERT_EQ(compiled, regex_error_text(object.get()) == nullptr) << pattern;
        for (const std::string& text : texts) {
            const bool found = regex_matches(text.c_str(), object.get());
            if (!compiled) {
                ASSERT_FALSE(found) << pattern;
            }
        }
    }
}

} // namespace
