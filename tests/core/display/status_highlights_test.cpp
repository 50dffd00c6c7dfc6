// Status highlight rules: parsing with its error texts, the choice of the
// rule for a value, rule lines that parse back to the same rules, and a
// bounded mutation fuzz of the parser.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/display/status.h"
#include "core/display/status_highlights.h"
#include "tests/support/recording_port.h"

namespace {

// Without an open collection a configuration error is a message of its own.
std::string last_error()
{
    // The last line is the one that counts when an entry causes several messages. With none at all
    // the result is an empty string, so a comparison fails instead of reading past an empty list.
    const std::vector<std::string> shown = recording_port.lines_on(message_window);
    return shown.empty() ? std::string() : shown.back();
}

// Fixture for calling the parser and the rule search directly, with no menus involved. It fills in
// the parts of blstats the parser reads by hand instead of running the full status set-up. The
// rule chains and condition masks are globals, so they are emptied before each test.
class Highlights : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port();
        clear_highlight_rules();
        std::memset(condition_colour_masks, 0, sizeof condition_colour_masks);
        for (auto& set : blstats)
            for (int f = 0; f < status_field_count; ++f)
                set[f].field = f;
        // The field kinds and maxima the parser reads, as the table sets them.
        status_initialize_kinds();
    }
    void TearDown() override
    {
        clear_highlight_rules();
        rule_lines_free();
    }
    static void status_initialize_kinds()
    {
        // Entry f describes field f, so the order must follow the field numbers, from the title
        // string to the condition mask. An entry left out would shift the ones after it and leave
        // the last at zero without a compile error.
        const std::uint32_t kinds[status_field_count] = {
            kind_string, kind_int, kind_int, kind_int, kind_int, kind_int, kind_int, kind_string,
            kind_long, kind_int, kind_long, kind_int, kind_int, kind_int, kind_int, kind_int,
            kind_long, kind_int, kind_int, kind_int, kind_string, kind_long, kind_mask,
        };
        for (auto& set : blstats) {
            for (int f = 0; f < status_field_count; ++f) {
                set[f].kind = kinds[f];
                // Names the field that holds the maximum, with -1 for fields that have none.
                // Armour class is one of those, and its percentage rule is expected to be refused
                // below.
                set[f].max_field = f == BL_HP ? BL_HPMAX : f == BL_ENE ? BL_ENEMAX
                                 : f == BL_XP || f == BL_EXP ? 21 : -1;
            }
        }
    }
    // Returns the colour the rule search picks for a value. The percentage is passed in ready made
    // and not worked out from the value, so the hitpoints tests can leave the value at 0. The sign
    // of change tells whether the value rose or fell, and 0 means it stayed.
    static int colour_for(int field, int value, int percent, int change = 0)
    {
        status_value v{};
        v.a_int = value;
        int colour = -1;
        find_highlight_rule(0, field, v, change, percent, &colour);
        return colour;
    }
    // Copies the gathered texts before freeing the list, so two calls can be compared with rules
    // changed in between.
    static std::vector<std::string> lines()
    {
        rule_lines_gather();
        std::vector<std::string> out;
        for (const rule_line* l = rule_lines; l; l = l->next)
            out.push_back(l->text);
        rule_lines_free();
        return out;
    }
};

TEST_F(Highlights, TighterPercentageThresholdWins)
{
    // One entry may carry several pairs of behaviour and colour. At 20 both thresholds match and
    // the closer one, 30, gives red, although the yellow rule was added later. At 45 only <60%
    // matches, and at 80 neither does.
    ASSERT_TRUE(parse_hilite_status_option("hitpoints/<30%/red/<60%/yellow", false));
    EXPECT_EQ(colour_for(BL_HP, 0, 20), 1);
    EXPECT_EQ(colour_for(BL_HP, 0, 45), 11);
    EXPECT_EQ(colour_for(BL_HP, 0, 80), status_no_colour);
}

TEST_F(Highlights, AlwaysRuleGivesWayToAMatchingThreshold)
{
    // A colour with no behaviour before it, here yellow, is an always rule. It colours 50%, where
    // the threshold fails, but yields to red at 5%.
    ASSERT_TRUE(parse_hilite_status_option("hp/<10%/red/yellow", false));
    EXPECT_EQ(colour_for(BL_HP, 0, 5), 1);
    EXPECT_EQ(colour_for(BL_HP, 0, 50), 11);
}

TEST_F(Highlights, TemporaryRulesOnlyWithAChange)
{
    ASSERT_TRUE(parse_hilite_status_option("gold/up/green/down/red", false));
    // The value is 5 in all three calls, so the sign of the change alone decides between green,
    // red and no colour.
    EXPECT_EQ(colour_for(BL_GOLD, 5, 0, 1), 2);
    EXPECT_EQ(colour_for(BL_GOLD, 5, 0, -1), 1);
    EXPECT_EQ(colour_for(BL_GOLD, 5, 0, 0), status_no_colour);
    // On a string field up means changed.
    ASSERT_TRUE(parse_hilite_status_option("alignment/up/red", false));
    EXPECT_EQ(blstats[0][BL_ALIGN].rules->relation, rel_eq);
}

TEST_F(Highlights, RefusedEntriesGiveTheirMessages)
{
    // The limits are drawn by whether a relation can still select something: >-1% and <101% cover
    // the whole range and are accepted, <0% and >100% can match nothing and are refused. Armour
    // class may go below zero, gold may not. A null message means the text is not checked for that
    // entry.
    const struct { const char* entry; bool accepted; const char* message; } cases[] = {
        {"hp/>-1%/red", true, nullptr},
        {"hp/<101%/red", true, nullptr},
        {"ac/<-5/red", true, nullptr},
        {"str/1/red", true, nullptr},
        {"hp/-1%/red", false, nullptr},
        {"hp/<0%/red", false, nullptr},
        {"hp/>100%/red", false, "hilite_status: invalid percentage value '>100%'"},
        {"gold/<0/red", false, "hilite_status threshold '<0' is out of range"},
        {"s/1/red", false, "Unknown status field 's'"},
        {"hp/fast/red", false, "Unknown behavior 'fast'"},
        {"hp/5-/red", false, "Wrong format '5-', expected a threshold number or percent"},
        {"title/5/red", false, "Field 'title' does not support numeric values"},
        {"ac/5%/red", false, "Cannot use percent with 'armor-class'"},
        {"condition/blimd/red", false, "Unknown condition 'blimd'"},
        {"condition/blind", false, "Missing color+attribute"},
    };
    for (const auto& c : cases) {
        recording_port.calls.clear();
        EXPECT_EQ(parse_hilite_status_option(c.entry, true), c.accepted) << c.entry;
        if (c.message) {
            // The full stop is added when the error is shown and is not part of the message in the
            // table.
            EXPECT_EQ(last_error(), std::string(c.message) + ".") << c.entry;
        }
    }
}

TEST_F(Highlights, EntriesBeforeARefusedOneStay)
{
    // Entries separated by a blank are handled from left to right. The false result speaks for the
    // whole string, but rules already added are not taken back.
    EXPECT_FALSE(parse_hilite_status_option("hp/<10%/red s/1/red", false));
    EXPECT_NE(blstats[0][BL_HP].rules, nullptr);
}

TEST_F(Highlights, CharacteristicsCoverAllSixAttributes)
{
    ASSERT_TRUE(parse_hilite_status_option("characteristics/>18/green", false));
    // The one name sets a rule on six separate fields, and the loop relies on their numbers
    // running on from BL_STR to BL_CH.
    for (int f = BL_STR; f <= BL_CH; ++f)
        EXPECT_NE(blstats[0][f].rules, nullptr) << f;
}

TEST_F(Highlights, ConditionRulesFillTheMaskWords)
{
    ASSERT_TRUE(parse_hilite_status_option("condition/blind+conf/red&bold", false));
    // Word 1 belongs to red. The bits for blind and conf go there and into the word for bold.
    EXPECT_EQ(condition_colour_masks[1], 0x120ul);
    EXPECT_EQ(condition_colour_masks[cond_word_bold], 0x120ul);
    ASSERT_TRUE(parse_hilite_status_option("condition/all/none", false));
    // The attribute "none" clears the bold bits that the earlier rule had set, and word 8, the one
    // for no colour, takes all thirteen condition bits, 0x1FFF.
    EXPECT_EQ(condition_colour_masks[cond_word_bold], 0ul);
    EXPECT_EQ(condition_colour_masks[8], 0x1FFFul);
}

TEST_F(Highlights, StateRulesMatchTheStateNotTheWord)
{
    ASSERT_TRUE(parse_hilite_status_option("hunger/nothungry/green carrying-capacity/stressed/red",
                                           false));
    // The state number decides: 1 is not hungry and 2 is hungry, so only the first is green. For
    // the burden 2 is stressed and 1 is burdened.
    EXPECT_EQ(colour_for(BL_HUNGER, 1, 0), 2);
    EXPECT_EQ(colour_for(BL_HUNGER, 2, 0), status_no_colour);
    EXPECT_EQ(colour_for(BL_CAP, 2, 0), 1);
    EXPECT_EQ(colour_for(BL_CAP, 1, 0), status_no_colour);
}

TEST_F(Highlights, RuleLinesParseBackToTheSameRules)
{
    ASSERT_TRUE(parse_hilite_status_option(
        "hp/<30%/red/<60%/yellow&bold hunger/nothungry/green gold/up/green/down/red "
        "ac/<=-5/blue&inverse+underline alignment/lawful/cyan xl/always/white&normal "
        "condition/blind+conf/red&bold condition/stone/magenta",
        false));
    // The menu makes the encumbrance rule from "Stressed" with its Japanese word.
    highlight_rule menu_rule{};
    menu_rule.field = BL_CAP;
    menu_rule.kind = hl_textmatch;
    menu_rule.relation = rel_text;
    // Word numbers count from 0, so 1 is Stressed, the second word. The state kept in the rule is
    // what lets it match, as the Japanese text is not what its line will say.
    menu_rule.state = rule_state_of_word(BL_CAP, 1);
    menu_rule.colour_word = 1;
    menu_rule.value_kind = kind_int;
    std::strcpy(menu_rule.text, "圧迫");
    add_highlight_rule(BL_CAP, menu_rule);

    const std::vector<std::string> first = lines();
    unsigned long masks[condition_mask_words];
    std::memcpy(masks, condition_colour_masks, sizeof masks);

    clear_highlight_rules();
    std::memset(condition_colour_masks, 0, sizeof condition_colour_masks);
    // Lines are gathered newest first; fed back oldest first they stack the same.
    for (auto it = first.rbegin(); it != first.rend(); ++it)
        ASSERT_TRUE(parse_hilite_status_option(it->c_str(), false)) << *it;
    // Comparing the lines also checks their order, and so the order of the rules in each chain.
    EXPECT_EQ(lines(), first);
    EXPECT_EQ(std::memcmp(masks, condition_colour_masks, sizeof masks), 0);
    // The encumbrance rule read back applies while the field shows 圧迫.
    EXPECT_EQ(colour_for(BL_CAP, 2, 0), 1);
}

TEST_F(Highlights, RemovingALineUnlinksItsRule)
{
    ASSERT_TRUE(parse_hilite_status_option("hp/<30%/red hp/always/blue", false));
    rule_lines_gather();
    ASSERT_EQ(rule_line_count(BL_HP), 2);
    // Lines are numbered from 1 and the newest comes first, so this removes hp/always/blue. The
    // gathering above has to come first, because counting and removing work on the gathered lines.
    EXPECT_TRUE(remove_rule_line(1));
    rule_lines_free();
    // lines() gathers afresh from the rule chains, so the result shows that the rule itself is
    // gone and not just its line.
    EXPECT_EQ(lines(), std::vector<std::string>{"hitpoints/<30%/red"});
}

TEST(FieldNames, AliasesPrefixesAndAmbiguity)
{
    // Case and hyphens do not matter, and a shortened name works while it fits one field. Names
    // such as "s" and "hit" that settle on no single field, and the empty name, give -1.
    const struct { const char* name; int field; } cases[] = {
        {"hp", BL_HP}, {"Hit-Points", BL_HP}, {"str", BL_STR}, {"s", -1}, {"hit", -1},
        {"characteristics", BL_CHARACTERISTICS}, {"flags", BL_CONDITION}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(status_field_index(c.name), c.field) << c.name;
    EXPECT_EQ(condition_name_mask("maj"), 0x001Fu);
    // Condition names differ from field names here: a prefix that fits several groups is no error
    // but joins their bits. The three groups together make 0x1FFF, all thirteen conditions.
    EXPECT_EQ(condition_name_mask("m"), 0x001Fu | 0x03E0u | 0x1C00u);
    EXPECT_TRUE(is_none_of_the_above("\"上のどれでもない(変化中)\""));
    EXPECT_TRUE(is_none_of_the_above("None of the above"));
}

// Entries mutated from valid rules: byte flips, cut points, inserted
// separators and two-byte lead bytes. Nothing may crash, and every entry
// gives an answer.
TEST_F(Highlights, MutationFuzzOfTheParser)
{
    const char* const seeds[] = {
        "hitpoints/<30%/red/<60%/yellow", "hp/<10%/red/yellow", "gold/up/green/down/red",
        "condition/blind+conf/red&bold", "title/見習い/cyan", "characteristics/>18/green",
        "hunger/nothungry/green", "ac/<=-5/blue&inverse+underline", "condition/all/none",
        "carrying-capacity/stressed/red",
    };
    // Separators and relation signs disturb the splitting of an entry. The byte 0x81 starts a
    // two-byte character and 0x5C can be its second byte, so a scan that goes byte by byte may
    // lose its place. A zero byte cuts the entry short, as it is passed on through c_str().
    const char inserts[] = {'/', '&', '+', ' ', '%', '<', '>', '=', '-', '\x81', '\x5C', '\0'};
    // The fixed seed gives the same entries on each run, so a failure can be repeated.
    std::mt19937 random(20240607u);
    for (int n = 0; n < 4000; ++n) {
        std::string entry = seeds[random() % (sizeof seeds / sizeof seeds[0])];
        const int edits = 1 + static_cast<int>(random() % 6);
        // An erase can empty the entry, and the remainder by size() would then divide by zero.
        for (int e = 0; e < edits && !entry.empty(); ++e) {
            const std::size_t at = random() % entry.size();
            switch (random() % 4) {
            case 0: entry[at] = static_cast<char>(random() % 256); break;
            case 1: entry.insert(at, 1, inserts[random() % sizeof inserts]); break;
            case 2: entry.erase(at, 1 + random() % 3); break;
            // Runs of up to 140 letters make words longer than a rule's text can hold.
            default: entry.insert(at, std::string(1 + random() % 140, 'x')); break;
            }
        }
        parse_hilite_status_option(entry.c_str(), true);
        // Whether the entry was accepted or not, the text of each rule in the chains must end
        // inside its buffer.
        for (int f = 0; f < status_field_count; ++f)
            for (const highlight_rule* r = blstats[0][f].rules; r; r = r->next)
                ASSERT_LT(std::strlen(r->text), sizeof r->text);
        // Accepted entries pile up in the chains, so they are emptied after every hundred to keep
        // the walk above short.
        if (n % 100 == 99) {
            clear_highlight_rules();
            std::memset(condition_colour_masks, 0, sizeof condition_colour_masks);
        }
    }
    // The rules that survived still turn into lines.
    lines();
}

} // namespace
