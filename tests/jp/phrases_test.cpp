// Japanese phrase building: verb conjugation by ending, the potential forms,
// adverbs, counter words, inventory-question rows and the wearing verbs.
#include <gtest/gtest.h>

#include <string>

#include "core/objects/objects.h"
#include "jp/phrases.h"

namespace {

// One verb, one ending and the whole text expected back. The pointers refer to string literals,
// which live for the whole run, so the rows can be stored before any test starts.
struct conjugation_case {
    const char* verb;
    const char* ending;
    const char* expected;
};

// The rows have no name generator, so gtest only numbers them. The verb and ending printed on a
// failure are what identify the row.
class Conjugation : public ::testing::TestWithParam<conjugation_case> {};

TEST_P(Conjugation, FollowsTheVerbsEnding)
{
    const conjugation_case& c = GetParam();
    // Wrapping the result in std::string compares the text; two bare const char* values would be
    // compared as addresses.
    EXPECT_EQ(std::string(conjugate_verb(c.verb, c.ending)), c.expected)
        << c.verb << " + " << c.ending;
}

// Some rows differ where a general rule would not: 食べる with れる gives 食べられる, but 着る gives 着れる. する
// gives すれば for both ば and れば. 書く with ず comes back as plain 書く, the same outcome as for an
// unknown verb.
INSTANTIATE_TEST_SUITE_P(
    Verbs, Conjugation,
    ::testing::Values(
        // Past tense through every sound change.
        conjugation_case{"読む", "た", "読んだ"}, conjugation_case{"打つ", "た", "打った"},
        conjugation_case{"書く", "た", "書いた"}, conjugation_case{"脱ぐ", "た", "脱いだ"},
        conjugation_case{"殺す", "た", "殺した"}, conjugation_case{"食べる", "た", "食べた"},
        conjugation_case{"する", "た", "した"}, conjugation_case{"死ぬ", "て", "死んで"},
        conjugation_case{"脱ぐ", "て", "脱いで"}, conjugation_case{"使う", "た", "使った"},
        conjugation_case{"着る", "た", "着た"}, conjugation_case{"来る", "た", "来た"},
        // Other endings of five-row verbs.
        conjugation_case{"使う", "ない", "使わない"}, conjugation_case{"呼ぶ", "ます", "呼びます"},
        conjugation_case{"書く", "ば", "書けば"}, conjugation_case{"書く", "れる", "書ける"},
        conjugation_case{"書く", "よう", "書こう"}, conjugation_case{"書く", "ず", "書く"},
        // One-row verbs, する and 来る.
        conjugation_case{"食べる", "ない", "食べない"}, conjugation_case{"食べる", "れる", "食べられる"},
        conjugation_case{"食べる", "ば", "食べれば"}, conjugation_case{"来る", "ば", "来れば"},
        conjugation_case{"来る", "ます", "来ます"}, conjugation_case{"着る", "れる", "着れる"},
        conjugation_case{"調整する", "ない", "調整しない"}, conjugation_case{"する", "よう", "しよう"},
        conjugation_case{"する", "れば", "すれば"}, conjugation_case{"する", "ば", "すれば"},
        // An ending beginning with と is only appended.
        conjugation_case{"読む", "とき", "読むとき"},
        // Compounds conjugate by their last word.
        conjugation_case{"投げつける", "た", "投げつけた"}, conjugation_case{"振りかざす", "た", "振りかざした"},
        // Unknown verbs stay as they are, without the ending.
        conjugation_case{"泳ぐ", "た", "泳ぐ"}, conjugation_case{"泳ぐ", "ない", "泳ぐ"}));

// The expected texts match those the table above gives for た and ます, so these shortcuts and
// conjugate_verb must stay in step.
TEST(VerbForms, PastAndPoliteUseTheirEndings)
{
    EXPECT_EQ(std::string(verb_past("読む")), "読んだ");
    EXPECT_EQ(std::string(verb_past("書く")), "書いた");
    EXPECT_EQ(std::string(verb_past("脱ぐ")), "脱いだ");
    EXPECT_EQ(std::string(verb_past("殺す")), "殺した");
    EXPECT_EQ(std::string(verb_past("食べる")), "食べた");
    EXPECT_EQ(std::string(verb_past("する")), "した");
    EXPECT_EQ(std::string(verb_polite("呼ぶ")), "呼びます");
}

// A compound loses its する and takes できる or できない after the noun, so 調整する becomes 調整できる. Other verbs
// go by their own potential: 読む gives 読める and 読めない.
TEST(VerbForms, PotentialFormsOfSuruTakeDekiru)
{
    EXPECT_EQ(std::string(verb_potential("調整する")), "調整できる");
    EXPECT_EQ(std::string(verb_potential("読む")), "読める");
    EXPECT_EQ(std::string(verb_potential("食べる")), "食べられる");
    EXPECT_EQ(std::string(verb_potential_negative("識別する")), "識別できない");
    EXPECT_EQ(std::string(verb_potential_negative("読む")), "読めない");
}

// All four calls are made before any result is read. If two forms shared one result buffer, an
// earlier pointer would show the later text, such as 呼びます in place of 読んだ.
TEST(VerbForms, EachFormKeepsItsOwnResult)
{
    // One message may hold several forms at once.
    const char* past = verb_past("読む");
    const char* polite = verb_polite("呼ぶ");
    const char* conjugated = conjugate_verb("使う", "ない");
    const char* potential = verb_potential("書く");
    EXPECT_EQ(std::string(past), "読んだ");
    EXPECT_EQ(std::string(polite), "呼びます");
    EXPECT_EQ(std::string(conjugated), "使わない");
    EXPECT_EQ(std::string(potential), "書ける");
}

TEST(VerbForms, AResultCanBeConjugatedAgain)
{
    // "読める" has no ending of its own: it comes back whole, not emptied.
    const char* able = conjugate_verb("読む", "れる");
    // The argument is the pointer the previous call returned, so the verb must be read before any
    // storage it may share is overwritten.
    EXPECT_EQ(std::string(conjugate_verb(able, "た")), "読める");
    // The inner call turns 速い into 速く. The outer one then gets a word with no adjective ending and
    // must hand it back unchanged.
    EXPECT_EQ(std::string(adjective_to_adverb(adjective_to_adverb("速い"))), "速く");
}

// The bytes of する, 0x82 0xB7 0x82 0xE9, match here from offset 1, the second byte of 0x88 0x82. A
// plain comparison of the last four bytes would accept them and swap in した, changing a word that
// has no such ending.
TEST(VerbForms, TheEndingMustStartOnACharacterBoundary)
{
    // A two-byte character whose second byte is the first byte of "する",
    // then a one-byte kana and "る": the bytes of "する" end the text, but
    // not as characters, so no ending is known.
    const char verb[] = "\x88\x82\xb7\x82\xe9";
    EXPECT_EQ(std::string(conjugate_verb(verb, "た")), verb);
}

// な, だ and の at the end each become に, and い becomes く. A word with none of these endings, such as
// ゆっくり, is returned as it is.
TEST(Adverbs, FromAdjectiveEndings)
{
    EXPECT_EQ(std::string(adjective_to_adverb("静かな")), "静かに");
    EXPECT_EQ(std::string(adjective_to_adverb("速い")), "速く");
    EXPECT_EQ(std::string(adjective_to_adverb("元気だ")), "元気に");
    EXPECT_EQ(std::string(adjective_to_adverb("普通の")), "普通に");
    EXPECT_EQ(std::string(adjective_to_adverb("ゆっくり")), "ゆっくり");
}

// Fields other than class, kind and quantity are zero, so results depend on those three alone. The
// casts narrow to the field widths, so a class must fit 8 bits and a kind 16.
obj make_obj(int oclass, int otyp, int quan = 1)
{
    obj o{};
    o.oclass = static_cast<std::int8_t>(oclass);
    o.otyp = static_cast<std::int16_t>(otyp);
    o.quan = quan;
    return o;
}

// An empty expected text means the quantity takes no counter word.
struct counter_case {
    int oclass;
    int otyp;
    int quan;
    const char* expected;
};

class CounterWords : public ::testing::TestWithParam<counter_case> {};

TEST_P(CounterWords, ByClassThenByKind)
{
    const counter_case& c = GetParam();
    obj o = make_obj(c.oclass, c.otyp, c.quan);
    EXPECT_EQ(std::string(object_counter_word(&o)), c.expected);
}

// The quantity matters for つ: 3 and 9 potions take it, while 10 tools and 12 potions get an empty
// text, as つ counts only up to nine. Other counters have no such limit, so 100 coins still take 枚.
// Among weapons and tools the kind can override the class: a shuriken is counted with 枚, not 本.
INSTANTIATE_TEST_SUITE_P(
    Objects, CounterWords,
    ::testing::Values(counter_case{CLASS_WEAPON, 37, 1, "本"}, counter_case{CLASS_WEAPON, KIND_SHURIKEN, 5, "枚"},
                      counter_case{CLASS_WAND, 390, 1, "本"}, counter_case{CLASS_SCROLL, 300, 2, "枚"},
                      counter_case{CLASS_COIN, 410, 100, "枚"}, counter_case{CLASS_ARMOR, 113, 1, "着"},
                      counter_case{CLASS_POTION, 280, 3, "つ"}, counter_case{CLASS_POTION, 280, 9, "つ"},
                      counter_case{CLASS_POTION, 280, 12, ""}, counter_case{CLASS_RING, 160, 1, "つ"},
                      counter_case{CLASS_SPELLBOOK, 350, 1, "冊"}, counter_case{CLASS_GEM, 420, 7, "個"},
                      counter_case{CLASS_ROCK, 447, 1, "個"}, counter_case{CLASS_BALL, 449, 1, "個"},
                      counter_case{CLASS_TOOL, KIND_PICK_AXE, 1, "本"},
                      counter_case{CLASS_TOOL, KIND_TALLOW_CANDLE, 4, "本"},
                      counter_case{CLASS_TOOL, KIND_TOWEL, 1, "枚"},
                      counter_case{CLASS_TOOL, KIND_CRYSTAL_BALL, 1, "個"},
                      counter_case{CLASS_TOOL, 192, 2, "つ"}, counter_case{CLASS_TOOL, 192, 10, ""},
                      counter_case{CLASS_CHAIN, 450, 1, "つ"}));

TEST(VerbRows, KnownActionsUnknownActionsAndWield)
{
    // Joining question, particle and verb checks that the three parts read as one sentence. Each
    // row is read before the next lookup, so the test does not rely on an earlier row staying
    // valid.
    const verb_row* eat = verb_translation("eat");
    EXPECT_EQ(std::string(eat->question) + eat->particle + eat->verb, "どれを食べる");

    const verb_row* invoke = verb_translation("invoke");
    EXPECT_EQ(std::string(invoke->question) + invoke->particle + invoke->verb, "どの魔力を使う");

    // "dip into" and "dip" are different rows.
    EXPECT_EQ(std::string(verb_translation("dip into")->particle), "に");
    // The lookup has to match the whole action; matching by prefix could give one of these the
    // other's particle.
    EXPECT_EQ(std::string(verb_translation("dip")->particle), "を");

    const verb_row* wield = verb_translation("wield");
    EXPECT_EQ(std::string(wield->verb), "手にする");

    // An unknown action yields a usable row rather than null: the action's own word stands in as
    // the verb, with どれ and を around it.
    const verb_row* odd = verb_translation("juggle");
    EXPECT_EQ(std::string(odd->action), "juggle");
    EXPECT_EQ(std::string(odd->question), "どれ");
    EXPECT_EQ(std::string(odd->particle), "を");
    EXPECT_EQ(std::string(odd->verb), "juggle");
}

// The particle is the one that follows the item's name, so it depends on the verb phrase chosen.
struct wear_case {
    int oclass;
    int category;   // armour category, for armour
    const char* off;
    const char* off_particle;
    const char* on;
    const char* on_particle;
};

// The armour category is read from the skill field of the global kind table, not from the object.
// Each case therefore sets that entry first and puts it back to 0, so that no category carries
// over into later tests.
class WearingVerbs : public ::testing::TestWithParam<wear_case> {
protected:
    static constexpr int kind = 120;
    void SetUp() override { object_kinds[kind].skill = static_cast<std::int8_t>(GetParam().category); }
    void TearDown() override { object_kinds[kind].skill = 0; }
};

TEST_P(WearingVerbs, ByClassAndArmourCategory)
{
    const wear_case& c = GetParam();
    obj o = make_obj(c.oclass, kind);
    // The same variable serves both calls. Only the weapon and shield rows expect different
    // particles, の and then を or で, so they alone would show put_on_verb leaving the old one in
    // place.
    const char* particle = nullptr;
    EXPECT_EQ(std::string(take_off_verb(&o, &particle)), c.off);
    EXPECT_EQ(std::string(particle), c.off_particle);
    EXPECT_EQ(std::string(put_on_verb(&o, &particle)), c.on);
    EXPECT_EQ(std::string(particle), c.on_particle);
}

// 装備を解く already contains を, so the item before it takes の. A shield takes で with 身を守る for the same
// reason.
INSTANTIATE_TEST_SUITE_P(
    Items, WearingVerbs,
    ::testing::Values(wear_case{CLASS_RING, 0, "指からはずす", "を", "指にはめる", "を"},
                      wear_case{CLASS_AMULET, 0, "はずす", "を", "身につける", "を"},
                      wear_case{CLASS_WEAPON, 0, "装備を解く", "の", "手にする", "を"},
                      wear_case{CLASS_ARMOR, ARM_SUIT, "脱ぐ", "を", "着る", "を"},
                      wear_case{CLASS_ARMOR, ARM_SHIELD, "装備を解く", "の", "身を守る", "で"},
                      wear_case{CLASS_ARMOR, ARM_HELM, "取る", "を", "かぶる", "を"},
                      wear_case{CLASS_ARMOR, ARM_GLOVES, "はずす", "を", "身につける", "を"},
                      wear_case{CLASS_ARMOR, ARM_BOOTS, "はずす", "を", "履く", "を"},
                      wear_case{CLASS_ARMOR, ARM_CLOAK, "はずす", "を", "身につける", "を"},
                      wear_case{CLASS_TOOL, 0, "はずす", "を", "身につける", "を"}));

} // namespace
