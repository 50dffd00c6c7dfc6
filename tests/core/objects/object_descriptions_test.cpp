// Full object descriptions: the words in front of and behind the plain name
// over classes and what the hero knows, the erosion words, what is left to
// learn, and names fitted into a prompt by safe_qbuf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/frame/program_state.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "tests/support/object_fixture.h"

namespace {

// The crystal and bronze mail serve as the glass and copper rows of the erosion tests, and the
// chain mail as armour whose curse word stays beside its enchantment.
constexpr int KIND_CRYSTAL_MAIL = 101, KIND_BRONZE_MAIL = 102, KIND_CHAIN_MAIL = 107;
// Rows of the role table: neither an archeologist's nor a samurai's words
// change a name, and a priest sees every curse state.
constexpr int archeologist_row = 0, priest_row = 6;
// Proofing, contents and lock have bits of their own that are left out, so an iron weapon or a box
// with only these bits still has something to learn.
constexpr std::uint32_t all_known = os_stats_known | os_appearance_seen | os_buc_known;

// The count is in repetitions, not bytes: 31 times a two-byte character gives 62 bytes. The length
// sums in the tests below rest on this.
std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// No byte of the text is a lead byte without its second byte.
bool whole_characters(const std::string& text)
{
    // Asks whether a cut at the full length would fall inside a character, which happens when the
    // text ends on a lone lead byte.
    return !splits_sjis_pair(text.c_str(), static_cast<int>(text.size()));
}

// Descriptions depend on global state as much as on the object: the role, the identified kinds,
// the options. The fixture sets a neutral role, identifies the kinds whose real names the expected
// texts use, and keeps a list of the objects it makes so that tests need not discard them.
class ObjectDescriptions : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        saved_role = current_role;
        current_role = role_table[archeologist_row];
        // Without this the box, sack, ring, wand and lamp would not count as identified kinds, and
        // expected names such as 守りの指輪 could not be relied on.
        for (int kind : {KIND_LARGE_BOX, KIND_SACK, KIND_RING_OF_PROTECTION, KIND_FIRST_WAND, KIND_OIL_LAMP})
            kind_set(object_kinds[kind], kb_identified, true);
    }
    void TearDown() override
    {
        for (obj* o : made)
            if (o->where == OBJ_FREE)
                discard(o);
        current_role = saved_role;
        // Both globals change what a name says, so they go back to neutral whatever the test did
        // with them.
        identification_override = false;
        price_suppression = 0;
        object_fixture::TearDown();
    }
    obj* object(int kind, long quan = 1, std::uint32_t state = 0)
    {
        obj* o = make(kind, quan);
        // The state is replaced, not added to, so a row holds exactly the bits it lists and
        // nothing that make set.
        o->state = state;
        made.push_back(o);
        return o;
    }
    std::vector<obj*> made;
    role_entry saved_role{};
};

// One object per row: what it is, what the hero knows, how it is held.
struct description_case {
    const char* what;
    int kind;
    long quan;
    std::uint32_t state;
    // Narrowed to a signed byte when stored. For the wand row it is the number of charges, for the
    // others the signed number in front of the name.
    int enchant;
    const char* given;      // null: no given name
    const char* called;     // null: the kind is not called anything
    // Written straight into wornmask. The object is not put into any slot of the hero, so the
    // words in brackets must follow from the mask and the kind.
    std::uint32_t worn;
    const char* expected;
};

TEST_F(ObjectDescriptions, TheFullNameOverClassesAndKnowledge)
{
    // The rows come in groups around one rule. An uncursed dagger drops its curse word once +0 is
    // shown, since the number already tells the hero's knowledge, but armour and the charged ring
    // keep it, and so does a dagger whose stats are unknown. The bracketed words also vary: one
    // wielded dagger is held in the hand, a stack of two is merely equipped, and quivered arrows
    // read differently from a quivered dagger. The wand's 1:5 is its recharge field followed by
    // its charges.
    const std::vector<description_case> cases = {
        {"uncursed known daggers", KIND_DAGGER, 3, all_known, 0, nullptr, nullptr, 0, "3本の+0 短剣"},
        {"uncursed known armour keeps its word", KIND_CHAIN_MAIL, 1, all_known, 0, nullptr, nullptr, 0,
         "呪われていない+0 鎖かたびら"},
        {"uncursed, stats unknown", KIND_DAGGER, 1, os_buc_known, 0, nullptr, nullptr, 0, "呪われていない短剣"},
        {"blessed", KIND_DAGGER, 1, all_known | os_blessed, 2, nullptr, nullptr, 0, "祝福された+2 短剣"},
        {"cursed, negative", KIND_DAGGER, 1, all_known | os_cursed, -1, nullptr, nullptr, 0, "呪われた-1 短剣"},
        {"curse state not known", KIND_DAGGER, 1, os_cursed, 0, nullptr, nullptr, 0, "短剣"},
        {"named stack: the name stays in front of the count", KIND_DAGGER, 2, 0, 0, "ぴかぴか", nullptr, 0,
         "ぴかぴかと名づけられた2本の短剣"},
        {"called scroll", 300, 1, os_buc_known, 0, nullptr, "ほえ", 0, "呪われていないほえと呼ばれる巻物"},
        {"greased", KIND_DAGGER, 1, os_greased, 0, nullptr, nullptr, 0, "油の塗られた短剣"},
        {"poisoned arrows", KIND_ARROW, 5, os_trapped | os_stats_known, 1, nullptr, nullptr, 0,
         "5本の毒の塗られた+1 矢"},
        {"wielded", KIND_DAGGER, 1, 0, 0, nullptr, nullptr, mask_weapon, "短剣(手にしている)"},
        {"wielded stack", KIND_DAGGER, 2, 0, 0, nullptr, nullptr, mask_weapon, "2本の短剣(装備している)"},
        {"alternate weapon", KIND_CLUB, 1, 0, 0, nullptr, nullptr, mask_swap_weapon,
         "こん棒(予備の武器;装備していない)"},
        {"quivered arrows", KIND_ARROW, 5, 0, 0, nullptr, nullptr, mask_quiver, "5本の矢(矢筒に入っている)"},
        {"quivered dagger", KIND_DAGGER, 1, 0, 0, nullptr, nullptr, mask_quiver, "短剣(準備している)"},
        {"worn armour", KIND_LEATHER_ARMOR, 1, os_stats_known, 1, nullptr, nullptr, mask_armor,
         "+1 革鎧(身につけている)"},
        {"worn ring with charges", KIND_RING_OF_PROTECTION, 1, all_known, 2, nullptr, nullptr, mask_right_ring,
         "呪われていない +2 守りの指輪(右手)"},
        {"wand with known charges", KIND_FIRST_WAND, 1, os_stats_known | (1u << os_recharge_shift), 5, nullptr,
         nullptr, 0, "灯りの杖(1:5)"},
        {"lit lamp", KIND_OIL_LAMP, 1, os_lit, 1, nullptr, nullptr, 0, "オイルランプ(光っている)"},
        {"empty box with its lock known", KIND_LARGE_BOX, 1, os_contents_known | os_lock_known | os_locked, 0,
         nullptr, nullptr, 0, "空の鍵の掛かった大箱"},
        {"box, nothing known of it", KIND_LARGE_BOX, 1, 0, 0, nullptr, nullptr, 0, "大箱"},
        {"coins never say their curse state", KIND_GOLD_PIECE, 7, os_buc_known, 0, nullptr, nullptr, 0,
         "7枚の金貨"},
    };
    for (const description_case& c : cases) {
        obj* o = object(c.kind, c.quan, c.state);
        o->enchant = static_cast<std::int8_t>(c.enchant);
        o->wornmask = c.worn;
        if (c.given)
            set_obj_name(o, c.given);
        // The called name belongs to the kind and not to the object, so it would leak into later
        // rows. The literal lent to the table must also not stay there, because the table's
        // pointer is to writable text. The check in between is an EXPECT, which does not return
        // early, so the old pointer is put back even after a failure.
        char* const saved_called = object_kinds[c.kind].called;
        if (c.called)
            object_kinds[c.kind].called = const_cast<char*>(c.called);
        EXPECT_STREQ(obj_full_name(o), c.expected) << c.what;
        object_kinds[c.kind].called = saved_called;
    }
}

TEST_F(ObjectDescriptions, ContentsCorpsesAndEggs)
{
    obj* sack = object(KIND_SACK, 1, os_contents_known);
    // Two different kinds cannot merge into one stack, so the sack has to report 2.
    for (int kind : {KIND_DAGGER, KIND_ARROW})
        add_to_container(sack, mksobj(kind, false, false));
    EXPECT_STREQ(obj_full_name(sack), "袋(2個入っている)");

    // Takes the first species that has neither a unique title nor a proper name, so that its
    // corpse is described with the ordinary pattern. The loop has no bound and relies on the table
    // holding such a species.
    int plain_species = 0;
    while (species_is_unique_title(&species_table[plain_species])
           || (species_table[plain_species].sp_flags2 & m2_proper_name))
        ++plain_species;
    const std::string species_name = species_table[plain_species].sp_name;

    obj* corpse = object(KIND_CORPSE, 1, os_buc_known | os_blessed);
    corpse->species = plain_species;
    // Any amount eaten other than 0 brings in the word for partly eaten, which stands after the
    // curse word and before the species.
    corpse->oeaten = 3;
    EXPECT_EQ(obj_full_name(corpse), "祝福された食べかけの" + species_name + "の死体");

    // The species is set but stays hidden until its eggs are known; that knowledge is a flag of
    // the species and not of this egg.
    obj* egg = object(KIND_EGG, 2);
    egg->species = plain_species;
    EXPECT_STREQ(obj_full_name(egg), "2つの卵");
    species_vitals[plain_species].vital_flags |= vital_eggs_known;
    // On an egg this field is no enchantment: 1 adds the note that the hero laid it.
    egg->enchant = 1;
    EXPECT_EQ(obj_full_name(egg), "2つの" + species_name + "の卵(あなたが産んだ)");
    // The flag is global, so it is cleared again. The cast is needed because ~ widens its operand
    // to int.
    species_vitals[plain_species].vital_flags &= static_cast<std::uint8_t>(~vital_eggs_known);
}

TEST_F(ObjectDescriptions, ImplicitUncursedAndThePriest)
{
    obj* daggers = object(KIND_DAGGER, 1, all_known);
    obj* mail = object(KIND_CHAIN_MAIL, 1, all_known);
    obj* scroll = object(300, 1, os_buc_known);
    // The scroll's own name is read back instead of written out, so the checks below depend only
    // on the word put in front of it.
    const std::string scroll_name = obj_base_name(scroll);

    // With the option off the word appears even beside +0, where the table above expects it to be
    // left out.
    iflags.implicit_uncursed = false;
    EXPECT_STREQ(obj_full_name(daggers), "呪われていない+0 短剣");

    // A priest sees every curse state, so the word would tell him nothing.
    iflags.implicit_uncursed = true;
    current_role = role_table[priest_row];
    // Guards the row number: if the role table were reordered, the checks below would be run for a
    // role that is not the priest.
    ASSERT_EQ(current_role.male_species, 334);
    EXPECT_STREQ(obj_full_name(daggers), "+0 短剣");
    EXPECT_STREQ(obj_full_name(mail), "+0 鎖かたびら");
    // This scroll has no known stats, so the +0 rule cannot be what drops the word; the priest's
    // own sight does it. Turning the option off brings the word back even for him.
    EXPECT_EQ(obj_full_name(scroll), scroll_name);
    iflags.implicit_uncursed = false;
    EXPECT_EQ(obj_full_name(scroll), "呪われていない" + scroll_name);
}

TEST_F(ObjectDescriptions, VagueQuantityWhileUnseen)
{
    // Blindness keeps the hero from seeing the potions, whose state has no appearance bit either.
    // Only the vague form then hides the count; the full name still says 3.
    hero.props[prop_blinded].intrinsic = 5;
    obj* potions = object(290, 3);
    EXPECT_STREQ(obj_full_name_vague(potions), "いくつかの薬");
    EXPECT_STREQ(obj_full_name(potions), "3つの薬");
    hero.props[prop_blinded].intrinsic = 0;
    // Only the start is compared, because the words after the count may differ once the hero can
    // see the potions.
    EXPECT_EQ(std::string(obj_full_name_vague(potions)).rfind("3つの", 0), 0u);
}

TEST_F(ObjectDescriptions, PricesAndWeights)
{
    obj* dagger = object(KIND_DAGGER, 2, 0);
    obj_set(dagger, os_unpaid, true);
    const std::string plain = obj_full_name(dagger);
    // Stops the test here if the price is absent, since the rest compares against the same text.
    // No shop is set up, so the price comes out as 0.
    ASSERT_NE(plain.find(" (未払い, "), std::string::npos) << plain;
    EXPECT_EQ(plain, std::string("2本の短剣 (未払い, 0") + currency_word(0) + ")");

    // Nothing is priced while a save file is read back, or while suppressed.
    program_state.restoring = true;
    EXPECT_STREQ(obj_full_name(dagger), "2本の短剣");
    program_state.restoring = false;
    // Suppression is a counter, so it is raised and lowered again instead of being set and
    // cleared.
    ++price_suppression;
    EXPECT_STREQ(obj_full_name(dagger), "2本の短剣");
    --price_suppression;

    // A sack holding an unpaid object is priced for its contents.
    obj* sack = object(KIND_SACK, 1, 0);
    // Made without the fixture's helper, because from here on it belongs to the sack. The sack
    // itself is paid, so its price is marked as that of its contents and not as unpaid.
    obj* inside = mksobj(KIND_DAGGER, false, false);
    obj_set(inside, os_unpaid, true);
    add_to_container(sack, inside);
    EXPECT_EQ(obj_full_name(sack), std::string("袋 (中身, 0") + currency_word(0) + ")");

    // The unpaid mark has to go first, or a price would stand in the text as well. The weight is
    // written by hand because the name prints the stored owt and does not work it out again.
    obj_set(dagger, os_unpaid, false);
    game_flags.debug_mode = true;
    iflags.wizweight = true;
    dagger->owt = 20;
    EXPECT_STREQ(obj_full_name(dagger), "2本の短剣 (20 aum)");

    char text[32];
    // Starts as true so that the first call must write false. The second call begins from that
    // false and must write true, so both results are really set by glob_weight_text.
    bool shown = true;
    EXPECT_STREQ(glob_weight_text(dagger, text, &shown), "");
    EXPECT_FALSE(shown);
    obj_set(dagger, os_glob, true);
    EXPECT_STREQ(glob_weight_text(dagger, text, &shown), "20 aum, ");
    EXPECT_TRUE(shown);
}

TEST_F(ObjectDescriptions, ErosionWordsInTheirOrder)
{
    struct row {
        const char* what;
        int kind;
        // Two fields of two bits each, so 0 to 3: none, the bare word, とても and かなり. The first is
        // rust on iron and burning on leather, the second corrosion or rot.
        int erosion, erosion2;
        std::uint32_t state;
        const char* expected;
    };
    // The order is first erosion, second erosion, proofing. For the leather row, 3 gives かなり傷ついた,
    // 1 gives 腐った, and the proofing adds 燃えない. The proofing word needs both the property and the
    // knowledge of it, as the second row shows. The crysknife ignores its erosion fields and says
    // only that it is fixed.
    const row cases[] = {
        {"very rusty rustproof iron, proofing known", KIND_DAGGER, 2, 0, os_erodeproof | os_proof_known,
         "とても錆びた錆びない"},
        {"proofing not known", KIND_DAGGER, 2, 0, os_erodeproof, "とても錆びた"},
        {"rusty and thoroughly corroded iron", KIND_DAGGER, 1, 3, 0, "錆びたかなり腐食した"},
        {"copper", KIND_BRONZE_MAIL, 0, 2, os_erodeproof | os_proof_known, "とても腐食した腐食しない"},
        {"burnt leather", KIND_LEATHER_ARMOR, 3, 1, os_erodeproof | os_proof_known,
         "かなり傷ついた腐った燃えない"},
        {"the crysknife only ever shows its fixing", KIND_CRYSKNIFE, 3, 3, os_erodeproof | os_proof_known,
         "安定した"},
        {"glass does not erode", KIND_CRYSTAL_MAIL, 3, 3, os_erodeproof | os_proof_known, ""},
    };
    for (const row& c : cases) {
        obj* o = object(c.kind, 1, c.state);
        set_obj_state_field(o, os_erosion_shift, 2, c.erosion);
        set_obj_state_field(o, os_erosion2_shift, 2, c.erosion2);
        char text[128];
        // The buffer is not initialised, and the glass row adds no word at all, so its empty
        // result also checks that the writer ends the text itself.
        name_writer words(text, sizeof text);
        add_erosion_words(o, words);
        EXPECT_STREQ(text, c.expected) << c.what;
    }

    obj* dagger = object(KIND_DAGGER, 1, os_erodeproof | os_proof_known | os_stats_known);
    set_obj_state_field(dagger, os_erosion_shift, 2, 2);
    // In the full name the erosion words stand in front of the enchantment. No curse word appears
    // because the curse state is not known here.
    EXPECT_STREQ(obj_full_name(dagger), "とても錆びた錆びない+0 短剣");
}

TEST_F(ObjectDescriptions, WhatIsLeftToLearn)
{
    const std::uint32_t known = all_known;
    struct row {
        const char* what;
        int kind;
        std::uint32_t state;
        bool expected;
    };
    // Coins have nothing to learn even with no bit set. Other rows differ from their neighbour by
    // one missing fact: an iron weapon needs its proofing known, and a box needs both its contents
    // and its lock.
    const row cases[] = {
        {"coins", KIND_GOLD_PIECE, 0, false},
        {"curse state unknown", KIND_DAGGER, known & ~os_buc_known, true},
        {"iron weapon, proofing unknown", KIND_DAGGER, known, true},
        {"iron weapon, proofing known", KIND_DAGGER, known | os_proof_known, false},
        {"glass armour cannot erode", KIND_CRYSTAL_MAIL, known, false},
        {"a box with contents and lock unknown", KIND_LARGE_BOX, known, true},
        {"a box with its lock unknown", KIND_LARGE_BOX, known | os_contents_known, true},
        {"a box known inside and out", KIND_LARGE_BOX, known | os_contents_known | os_lock_known, false},
        {"a ring is no weapon or armour", KIND_RING_OF_PROTECTION, known, false},
    };
    // The last box row and the ring can come out false only because SetUp identified their kinds.
    // Kind 300 is not among those, so the check after the loop holds even with the proofing known.
    for (const row& c : cases)
        EXPECT_EQ(not_fully_identified(object(c.kind, 1, c.state)), c.expected) << c.what;
    // The kind not identified.
    EXPECT_TRUE(not_fully_identified(object(300, 1, known | os_proof_known)));
}

TEST_F(ObjectDescriptions, AFrontTooLongForTheBufferIsRefused)
{
    obj* dagger = object(KIND_DAGGER, 2, 0);
    set_obj_name(dagger, repeat("名", 31).c_str());         // 62 bytes and "と名づけられた"
    obj_set(dagger, os_greased | os_buc_known | os_blessed, true);
    // Name part, count, curse state and grease: 76 + 4 + 10 + 12 bytes in front.
    const std::string name = obj_full_name(dagger);
    EXPECT_NE(shown_text().find("PREFIX too short"), std::string::npos) << shown_text();
    // The front is dropped as a whole and not cut short, so even the count of 2 is missing from
    // the result.
    EXPECT_EQ(name, "短剣");
}

TEST_F(ObjectDescriptions, SafeQbufFitsTheNameOrTheFallback)
{
    obj* dagger = object(KIND_DAGGER, 1, 0);
    char out[qbuf_size];
    EXPECT_STREQ(safe_qbuf(out, "何を", "？", dagger, obj_full_name, nullptr, "それ"), "何を短剣？");

    // The name itself as the prefix.
    std::strcpy(out, "何を");
    // Prefix and output are the same memory here, so the prefix has to survive while the prompt is
    // built around it. The copy above is needed because out still holds the previous prompt.
    EXPECT_STREQ(safe_qbuf(out, out, "？", dagger, obj_full_name, nullptr, "それ"), "何を短剣？");

    // A long given name is cut to 8 bytes, here before a two-byte character
    // that would not fit whole.
    set_obj_name(dagger, ("a" + repeat("あ", 15)).c_str());
    // The prefix takes 90 bytes. The full name has 31 + 14 + 4 = 49 and would make 141 with the
    // suffix, over the 127 that fit. Cut, it is 7 + 3 + 14 + 4 = 28, and 90 + 28 + 2 = 120 fits.
    const std::string prefix = repeat("ー", 45);
    safe_qbuf(out, prefix.c_str(), "？", dagger, obj_full_name, nullptr, "それ");
    EXPECT_EQ(std::string(out), prefix + "aあああ...と名づけられた短剣？");

    // No room at all: the fallback word.
    const std::string long_prefix = repeat("ー", 57);
    safe_qbuf(out, long_prefix.c_str(), "？", dagger, obj_full_name, nullptr, "それ");
    EXPECT_EQ(std::string(out), long_prefix + "それ？");
    // Cutting a name or using the fallback is ordinary work and reports nothing. Messages are kept
    // for a prefix, suffix or fallback that cannot fit.
    EXPECT_EQ(shown_text(), "");
}

TEST_F(ObjectDescriptions, SafeQbufReportsLengthsAndCutsOnCharacters)
{
    obj* dagger = object(KIND_DAGGER, 1, 0);
    char out[qbuf_size];
    const std::string prefix = repeat("問", 60);          // 120 bytes
    const std::string suffix = repeat("後", 5);           // 10 bytes

    safe_qbuf(out, prefix.c_str(), suffix.c_str(), dagger, obj_full_name, nullptr, "それ");
    EXPECT_NE(shown_text().find("safe_qbuf: suffix too long (120 + 10 characters)."), std::string::npos)
        << shown_text();
    std::string text = out;
    EXPECT_LE(text.size(), 127u);
    EXPECT_TRUE(whole_characters(text));
    // After 120 + 4 bytes 3 are left, so one two-byte character of the suffix goes in and the last
    // byte stays unused.
    EXPECT_EQ(text, prefix + "それ" + "後");

    // Without a fallback the suffix takes what is left.
    safe_qbuf(out, prefix.c_str(), suffix.c_str(), dagger, obj_full_name, nullptr, nullptr);
    // Here 7 bytes are left after the prefix, which gives three characters and again one spare
    // byte.
    EXPECT_EQ(std::string(out), prefix + repeat("後", 3));

    // The single x shifts the pairs by one, so the cut at 127 bytes falls after x and 63 whole
    // characters. With this prefix neither the name, the fallback nor the suffix gets any room.
    const std::string too_long = "x" + repeat("問", 65);   // 131 bytes
    safe_qbuf(out, too_long.c_str(), "？", dagger, obj_full_name, nullptr, "それ");
    EXPECT_NE(shown_text().find("safe_qbuf: prefix too long (131 characters)."), std::string::npos);
    text = out;
    EXPECT_EQ(text, too_long.substr(0, 127));
    EXPECT_TRUE(whole_characters(text));

    // Prefix and suffix fit by themselves at 124 bytes. Only the fallback brings the sum to 128,
    // one more than the buffer can hold beside its terminator.
    safe_qbuf(out, repeat("問", 61).c_str(), "？", dagger, obj_full_name, nullptr, "それ");
    EXPECT_NE(shown_text().find("safe_qbuf: filler too long (122 + 4 + 2 characters)."), std::string::npos);
}

// Random texts of ASCII and two-byte characters, some with second bytes
// that look like '\' and '|': whatever the lengths, the prompt stays in its
// buffer, ends on a whole character, and keeps prefix and suffix whole
// while they fit together with the fallback.
TEST_F(ObjectDescriptions, SafeQbufOverRandomLengths)
{
    // A fixed seed makes every run draw the same texts, so a failing round number can be
    // reproduced with the same library.
    std::srand(20261227);
    const char* const fragments[] = {"a", "Z", " ", "?", "表", "ポ", "ソ", "剣", "ー"};
    // The length aimed at lies between 0 and most, so empty texts occur too. A two-byte fragment
    // may overshoot it by one: at 4 bytes with a target of 5, the result can be 6.
    const auto random_text = [&](int most) {
        std::string text;
        const int target = std::rand() % (most + 1);
        while (static_cast<int>(text.size()) < target)
            text += fragments[std::rand() % std::size(fragments)];
        return text;
    };
    obj* dagger = object(KIND_DAGGER, 1, os_appearance_seen);
    for (int round = 0; round < 400; ++round) {
        const std::string given = random_text(given_name_limit);
        set_obj_name(dagger, given.c_str());
        const std::string prefix = random_text(140), suffix = random_text(40), fallback = random_text(12);
        // The extra bytes behind the real size are filled with X, and the first of them is checked
        // after the call to catch a write past the end.
        char out[qbuf_size + 8];
        std::memset(out, 'X', sizeof out);
        safe_qbuf(out, prefix.c_str(), suffix.c_str(), dagger, obj_full_name, nullptr, fallback.c_str());
        // strnlen keeps the read inside the prompt's own bytes. If no terminator was written, the
        // length equals qbuf_size and the ASSERT below fails.
        const std::string text(out, strnlen(out, qbuf_size));
        ASSERT_LT(text.size(), qbuf_size) << round;
        ASSERT_EQ(out[qbuf_size], 'X') << round;
        EXPECT_TRUE(whole_characters(text)) << round;
        // Only when all three parts fit with a terminator must prefix and suffix be whole. What
        // stands between them is left open: it may be the name, a cut name or the fallback.
        if (prefix.size() + suffix.size() + fallback.size() < qbuf_size) {
            EXPECT_EQ(text.rfind(prefix, 0), 0u) << round;
            EXPECT_TRUE(text.size() >= suffix.size()
                        && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
                << round;
        }
    }
}

// The shortening works by taking words away from the object for a while, so the test checks that
// its state bits and its given name are back afterwards.
TEST_F(ObjectDescriptions, ShorteningLeavesTheObjectAsItWas)
{
    obj* dagger = object(KIND_DAGGER, 1,
                         os_appearance_seen | os_greased | os_buc_known | os_cursed | os_proof_known);
    set_obj_state_field(dagger, os_erosion_shift, 2, 3);
    set_obj_name(dagger, repeat("名", 20).c_str());
    // A copy by value, kept to compare the state bits against after each call.
    const obj before = *dagger;

    const auto short_name = [](obj*) -> const char* { return namebuf_copy("短いもの"); };
    // Even the shortest form of the name needs 29 bytes, so a limit of 10 leaves only the
    // short-name function, whose text takes 8.
    EXPECT_STREQ(shortened_obj_name(dagger, obj_full_name, short_name, 10), "短いもの");
    EXPECT_EQ(dagger->state, before.state);
    EXPECT_STREQ(obj_given_name(dagger), repeat("名", 20).c_str());

    // Without the curse, grease and rust words the cut name fits.
    const std::string stripped = shortened_obj_name(dagger, obj_full_name, nullptr, 30);
    // The four characters kept of the name take 8 bytes, the dots 3, the naming words 14 and the
    // dagger 4: 29 in all, just inside the limit of 30.
    EXPECT_EQ(stripped, "名名名名...と名づけられた短剣");
    EXPECT_EQ(dagger->state, before.state);
}

TEST_F(ObjectDescriptions, LeashedMonsterMissingIsReportedAndUntied)
{
    obj* leash = object(KIND_LEASH, 1, 0);
    // On a leash this field holds the id of the leashed monster, and no monster with this id has
    // been made.
    leash->species = 4242;
    EXPECT_STREQ(obj_full_name(leash), "紐");
    EXPECT_NE(shown_text().find("leashed monster not on this level"), std::string::npos);
    // Describing the leash changes it: the id that leads nowhere is set back to 0, and the name
    // carries no word about a leashed monster.
    EXPECT_EQ(leash->species, 0);
}

} // namespace
