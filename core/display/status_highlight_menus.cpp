// The status highlight menus. They keep nothing of their own but the rule
// being built: every rule goes through add_highlight_rule or the condition
// masks exactly as a parsed one does, and the menus show rules through the
// gathered rule lines.
#include "core/display/status_highlight_menus.h"

#include <cstdio>
#include <cstring>

#include "core/display/status.h"
#include "core/display/status_highlights.h"
#include "core/frame/message.h"
#include "core/frame/one_use_menu.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/options/flags.h"
#include "core/options/option_dialogs.h"
#include "jp/kanji.h"

namespace {

// Menu ids of the items that are not fields, rule lines or kinds.
constexpr std::intptr_t show_all_id = -1;
// The special ids are negative because rule lines use positive ids and 0 stands for no choice.
// rules_of_field_menu relies on this when it takes each positive pick as a rule line to delete.
constexpr std::intptr_t delete_id = -2;
constexpr std::intptr_t add_id = -3;

// What one kind's questions came to.
enum class outcome {
    added,          // the rule is in
    // Goes no further than rule_for_field, whose loop turns it into another kind question.
    ask_kind,       // cancelled inside the kind: its question again
    back,           // nothing to build: back to the field, or give up
    abandon,        // the whole dialogue ends without a rule
};

// status_field_name may give null, and the result goes straight into %s, so null becomes an empty
// string.
const char* field_name(int field)
{
    const char* name = status_field_name(field);
    return name ? name : "";
}

// Decides whether a percentage threshold makes sense. The test is >= 0 and not > 0, because
// max_field is a field number and -1 is the mark for none.
bool has_maximum(int field)
{
    return blstats[0][field].max_field >= 0;
}

bool field_has_rules(int field)
{
    if (field == BL_CONDITION) {
        // Condition highlights are not kept in a rule list but as one mask of conditions for each
        // colour, so one non-zero mask means there is a rule.
        for (unsigned long word : condition_colour_masks)
            if (word)
                return true;
        return false;
    }
    // Looking at set 0 is enough, as both value sets share the same rule list.
    return blstats[0][field].rules != nullptr;
}

// Score is offered only once it has rules: nothing shows it otherwise.
bool field_offered(int field)
{
    return field != BL_SCORE || field_has_rules(BL_SCORE);
}

// Asks for the colour, then the attributes; a cancelled attribute question
// asks for the colour again. False when the colour question was cancelled.
bool ask_colour_and_attributes(const char* colour_question, const char* attribute_question,
                               int* colour, int* attributes)
{
    // The way out without an answer is a negative colour. A negative attribute answer runs the
    // loop again, so a wrong colour can be corrected without leaving the dialogue.
    for (;;) {
        *colour = ask_colour(colour_question);
        if (*colour < 0)
            return false;
        *attributes = ask_text_attribute(attribute_question, attribute_answer::several);
        if (*attributes >= 0)
            return true;
    }
}

// Builds the part common to the rules kept in a field's list. The braces zero the threshold, text
// and next pointer, and the caller fills in what its kind needs.
highlight_rule new_rule(int field, int kind, int relation)
{
    highlight_rule rule{};
    rule.field = field;
    rule.set = true;
    rule.kind = kind;
    rule.relation = relation;
    rule.value_kind = blstats[0][field].kind;
    // Set explicitly, since the zero left by the initialiser could be taken for a real state;
    // no_rule_state is outside the states a field shows.
    rule.state = no_rule_state;
    return rule;
}

void add_and_announce(highlight_rule& rule, int colour, int attributes)
{
    // Packs the word as highlight_rule describes it: the attribute bits move up to bits 8..15 and
    // the colour stays in the low byte. Bold (0x02) with colour 1 gives 2 * 256 + 1 = 0x0201.
    rule.colour_word = attributes * 256 + colour;
    add_highlight_rule(rule.field, rule);
    msg_plain("ハイライト%sを追加した．", highlight_rule_text(&rule));
}

// A typed threshold: the relation when one was typed, and the number as text
// ("-5", "30%") and as a value.
struct typed_threshold {
    // Separates "=5" from "5": both leave relation at rel_eq, but after the second the player must
    // still be asked for a direction.
    bool relation_typed = false;
    int relation = rel_eq;
    long value = 0;
    char text[64] = "";
};

// After again the threshold prompt comes back; cancel leaves the threshold and returns to the kind
// question.
enum class reading { ok, again, cancel };

// Reads what the player typed for a threshold; refusals are reported here.
reading read_typed_threshold(char* line, int field, bool percent, typed_threshold* out)
{
    char* p = trim_blanks(line);
    if (p[0] == '>' || p[0] == '<') {
        // Looking at p[1] is within the string, because p[0] is known not to be the terminator.
        // For "<=30%" this gives rel_le and skips two characters, leaving "30%".
        const bool or_equal = p[1] == '=';
        out->relation = p[0] == '>' ? (or_equal ? rel_ge : rel_gt) : (or_equal ? rel_le : rel_lt);
        out->relation_typed = true;
        p += or_equal ? 2 : 1;
    } else if (p[0] == '=') {
        // The relation is already rel_eq by default, so noting that it was typed is enough.
        out->relation_typed = true;
        ++p;
    }
    while (*p == ' ')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const char* digits = p;
    while (is_digit_char(*p))
        ++p;
    // Remembered here but tested after the percent sign, so a lone "%" for an absolute value is
    // refused as a percentage rather than as a missing number.
    const bool has_digits = p > digits;
    if (*p == '%') {
        // A percentage typed for an absolute threshold means the wrong kind was chosen, so this
        // goes back to the kind question instead of asking for the number again.
        if (!percent) {
            msg_plain("割合を想定していません．");
            return reading::cancel;
        }
        ++p;
    }
    if (!has_digits) {
        msg_plain("これは見えない数字？");
        return reading::again;
    }
    // Anything left behind the number refuses the line, and the message quotes just that rest:
    // "30x" complains about "x".
    if (*p) {
        msg_plain("\"%s\"は数値として認識できません．", p);
        return reading::again;
    }
    // digits points behind the sign, so the sign has to be applied separately afterwards.
    out->value = threshold_number(digits);
    if (negative)
        out->value = -out->value;
    // Validity depends on the relation as well as the number. When none was typed the check runs
    // with rel_eq, and threshold_rule then limits which directions it offers.
    if (percent) {
        if (!percentage_threshold_valid(out->relation, out->value)) {
            msg_plain("'%s%d%%'は有効な割合の値ではありません．", relation_text(out->relation),
                      static_cast<int>(out->value));
            return reading::again;
        }
    } else {
        // A throwaway rule that carries the field, its value kind and the relation to the range
        // check; it is not added anywhere.
        highlight_rule probe = new_rule(field, hl_absolute, out->relation);
        char why[128];
        if (!threshold_in_range(probe, out->value, why, sizeof why)) {
            msg_plain("%s", why);
            return reading::again;
        }
    }
    // The text is rebuilt from the number, not copied from the input, so "+5" is shown as "5", and
    // "30" typed for a percentage is shown as "30%".
    std::snprintf(out->text, sizeof out->text, "%ld%s", out->value, percent ? "%" : "");
    return reading::ok;
}

// The word is placed between the threshold and "場合" in the questions, which is why equality yields
// the particle "の": "30%の場合" beside "30%以下場合".
const char* relation_word(int relation)
{
    switch (relation) {
    case rel_lt: return "より小さい";
    case rel_gt: return "より大きい";
    case rel_le: return "以下";
    case rel_ge: return "以上";
    default: return "の";
    }
}

// Asks for threshold, direction, colour and attributes in turn. Cancelling the threshold returns
// to the kind question; cancelling the direction or the colour returns to the threshold, which
// must then be typed again.
outcome threshold_rule(int field, bool percent)
{
    for (;;) {
        char prompt[256];
        std::snprintf(prompt, sizeof prompt, "%sの%sの閾値を入力してください:", field_name(field),
                      percent ? "割合" : "値");
        char line[256] = "";
        live_port.getlin(prompt, line);
        // An empty line counts as a cancel just like a leading escape character. The buffer starts
        // out empty, so a port that writes nothing also ends up here.
        if (!line[0] || line[0] == '\033')
            return outcome::ask_kind;
        typed_threshold typed;
        const reading r = read_typed_threshold(line, field, percent, &typed);
        if (r == reading::cancel)
            return outcome::ask_kind;
        if (r == reading::again)
            continue;
        if (!typed.relation_typed) {
            // Leaves out directions that could not match. With 0 typed for hit points the two
            // smaller choices vanish, while armour class keeps them because it can go below zero.
            // With 100% the two larger choices vanish; 99% still has both.
            const bool smaller = field == BL_AC || typed.value > 0;
            const bool larger = !(percent && typed.value > 99);
            const int relation = choose_direction_of_change(field, typed.text, smaller, larger);
            if (relation < 0)
                continue;
            typed.relation = relation;
        }
        char colour_question[256], attribute_question[256];
        std::snprintf(colour_question, sizeof colour_question, "%sが%s%s場合の色を選んでください:",
                      field_name(field), typed.text, relation_word(typed.relation));
        std::snprintf(attribute_question, sizeof attribute_question,
                      "%sが%s%s場合の属性を選んでください:", field_name(field), typed.text,
                      relation_word(typed.relation));
        int colour, attributes;
        if (!ask_colour_and_attributes(colour_question, attribute_question, &colour, &attributes))
            continue;
        // The relation is final only at this point, either typed or chosen from the menu, so the
        // rule cannot be built earlier.
        highlight_rule rule = new_rule(field, percent ? hl_percent : hl_absolute, typed.relation);
        // A percentage is compared as a plain int whatever the kind of the field itself, so the
        // kind copied by new_rule is replaced.
        if (percent)
            rule.value_kind = kind_int;
        // a_int and a_long are both 32 bits wide and share their storage, so this one assignment
        // serves int and long fields alike.
        rule.threshold.a_int = static_cast<std::int32_t>(typed.value);
        add_and_announce(rule, colour, attributes);
        return outcome::added;
    }
}

outcome change_rule(int field)
{
    // A text has no up or down: any change of it is the one rule.
    const bool asks_direction = !is_string_field(field);
    for (;;) {
        int relation = rel_eq;
        if (asks_direction) {
            // The null threshold makes the menu word its items as changes and drop the "or equal"
            // ones. The turn counter does not run backwards, so no decrease is offered for it.
            relation = choose_direction_of_change(field, nullptr, field != BL_TIME, true);
            if (relation < 0)
                return outcome::ask_kind;
        }
        // Verb stems completed by "たとき" in the questions; rel_eq here means any change, not
        // equality.
        const char* how = relation == rel_lt ? "減っ" : relation == rel_gt ? "増え" : "変わっ";
        char colour_question[256], attribute_question[256];
        std::snprintf(colour_question, sizeof colour_question, "%sが%sたときの色を選んでください:",
                      field_name(field), how);
        std::snprintf(attribute_question, sizeof attribute_question,
                      "%sが%sたときの属性を選んでください:", field_name(field), how);
        int colour, attributes;
        if (!ask_colour_and_attributes(colour_question, attribute_question, &colour, &attributes)) {
            // Cancelling the colour steps back one question. A text field had no direction
            // question, so looping would ask for the colour again without end; it returns to the
            // kind question instead.
            if (asks_direction)
                continue;
            return outcome::ask_kind;
        }
        highlight_rule rule = new_rule(field, hl_updown, relation);
        add_and_announce(rule, colour, attributes);
        return outcome::added;
    }
}

// Stores its result in the condition masks and not in a highlight_rule, so it bypasses
// add_and_announce and prints its own message.
outcome condition_rule()
{
    for (;;) {
        const std::uint32_t mask = choose_conditions();
        // Zero covers both a cancelled menu and one confirmed with nothing chosen. The answer is
        // back, not ask_kind: where this is the only kind offered, choose_rule_kind returns it
        // unasked, and the same menu would reopen at once.
        if (mask == 0)
            return outcome::back;
        const char* names = condition_mask_text(mask);
        char colour_question[256], attribute_question[256];
        std::snprintf(colour_question, sizeof colour_question, "条件%sのときの色を選んでください:",
                      names);
        std::snprintf(attribute_question, sizeof attribute_question,
                      "条件%sのときの属性を選んでください:", names);
        int colour, attributes;
        if (!ask_colour_and_attributes(colour_question, attribute_question, &colour, &attributes))
            continue;
        apply_condition_attributes(mask, attributes);
        // The colour is the index into the masks. The bits are or-ed in so that conditions already
        // shown in this colour keep it.
        condition_colour_masks[colour] |= mask;
        char colour_text[96];
        highlight_colour_text(colour, attributes, colour_text, sizeof colour_text);
        msg_plain("ハイライト条件/%s/%sを追加した．", condition_mask_text(mask), colour_text);
        return outcome::added;
    }
}

// The title texts a rule may match for the hero's role: each rank's title
// for either sex, then both joined, then the phrase for any other form.
constexpr int title_choice_count = 9 * 3 + 1;
constexpr int title_choice_size = 200;

// Fills texts and points words into it, so texts must outlive words; both need room for
// title_choice_count entries. A rank with titles for both sexes gives three lines, a rank with one
// title gives one, and a rank without a male title is skipped. Returns the number of lines.
int title_choices(char texts[][title_choice_size], const char* words[])
{
    const bool female = game_flags.female;
    int n = 0;
    for (const rank_title_pair& rank : current_role.ranks) {
        if (!rank.male)
            continue;
        // The title for the hero's current sex comes first, both as a single line and inside the
        // joined one. A rank without a female title uses the male one for either sex.
        const char* own = female && rank.female ? rank.female : rank.male;
        const char* other = rank.female ? (female ? rank.male : rank.female) : nullptr;
        std::snprintf(texts[n++], title_choice_size, "\"%s\"", own);
        if (other) {
            std::snprintf(texts[n++], title_choice_size, "\"%s\"", other);
            std::snprintf(texts[n++], title_choice_size, "\"%s\" or \"%s\"", own, other);
        }
    }
    std::snprintf(texts[n++], title_choice_size, "\"%s\"", "上のどれでもない(変化中)");
    for (int i = 0; i < n; ++i)
        words[i] = texts[i];
    return n;
}

// The text the rule is to match, chosen or typed; the rule's state for the
// fields that show a state.
outcome choose_match_text(int field, char* text, int size, int* state)
{
    // This affects just the verb of the prompt, "choose" or "type". Which way the text is obtained
    // is decided by state_word_list and the title test below, so a field that gains a word list
    // has to be added here too.
    const bool chosen = field == BL_TITLE || field == BL_ALIGN || field == BL_CAP
                     || field == BL_HUNGER;
    char prompt[256];
    std::snprintf(prompt, sizeof prompt, "%sのテキスト値にマッチングする値を%sください:",
                  field_name(field), chosen ? "選んで" : "入力して");
    *state = no_rule_state;
    const char* const* words = nullptr;
    int count = 0;
    int index;
    if (state_word_list(field, &words, &count)) {
        // The list starts at 0, so a cancelled menu comes back as -1.
        index = choose_from_word_list(prompt, words, 0, count);
        if (index < 0)
            return outcome::ask_kind;
        *state = rule_state_of_word(field, index);
        // The encumbrance rule keeps the word the field shows for the level.
        std::snprintf(text, static_cast<std::size_t>(size), "%s",
                      field == BL_CAP ? encumbrance_words[*state] : words[index]);
        return outcome::added;
    }
    if (field == BL_TITLE) {
        // Static because the table takes 28 * 200 = 5600 bytes, a lot for the stack. It is
        // refilled on each call, and the chosen text is copied out before returning.
        static char texts[title_choice_count][title_choice_size];
        const char* choices[title_choice_count];
        const int n = title_choices(texts, choices);
        index = choose_from_word_list(prompt, choices, 0, n);
        if (index < 0)
            return outcome::ask_kind;
        std::snprintf(text, static_cast<std::size_t>(size), "%s", choices[index]);
        return outcome::added;
    }
    char line[256] = "";
    live_port.getlin(prompt, line);
    if (!line[0] || line[0] == '\033')
        return outcome::ask_kind;
    // The text field of a rule holds 80 bytes with its terminator, so 79 is the longest that fits.
    // The length is in bytes, and a Japanese character takes more than one.
    if (std::strlen(line) >= 80)
        return outcome::abandon;
    std::snprintf(text, static_cast<std::size_t>(size), "%s", line);
    return outcome::added;
}

void add_text_rule(int field, const char* text, int state, int colour, int attributes)
{
    highlight_rule rule = new_rule(field, hl_textmatch, rel_text);
    rule.state = state;
    // A title choice of both sexes is two rules, one for each title.
    const char* joint = field == BL_TITLE ? find_substring_nocase(text, " or ") : nullptr;
    // For "\"A\" or \"B\"" the first rule gets everything before the separator, and the second
    // starts 4 characters further on, at the opening quote of B. Only titles are split, since a
    // text typed for another field may contain " or " itself.
    if (joint) {
        char first[256];
        std::snprintf(first, sizeof first, "%.*s", static_cast<int>(joint - text), text);
        set_rule_text(rule, first);
        add_and_announce(rule, colour, attributes);
        set_rule_text(rule, joint + 4);
    } else {
        set_rule_text(rule, text);
    }
    add_and_announce(rule, colour, attributes);
}

outcome text_rule(int field)
{
    for (;;) {
        // Larger than title_choice_size, so a joined title choice arrives uncut and its second
        // half can still be found.
        char text[256];
        int state;
        const outcome chosen = choose_match_text(field, text, sizeof text, &state);
        // From choose_match_text, added means only that a text is ready; the rule itself goes in
        // after the colour questions.
        if (chosen != outcome::added)
            return chosen;
        char colour_question[512], attribute_question[512];
        std::snprintf(colour_question, sizeof colour_question, "%sが'%s'の時の色を選択:",
                      field_name(field), text);
        std::snprintf(attribute_question, sizeof attribute_question, "%sが'%s'の時の属性を選択:",
                      field_name(field), text);
        int colour, attributes;
        if (!ask_colour_and_attributes(colour_question, attribute_question, &colour, &attributes))
            continue;
        add_text_rule(field, text, state, colour, attributes);
        return outcome::added;
    }
}

// Needs no threshold, direction or text, so cancelling the colour leaves nothing to step back to
// but the kind question.
outcome always_rule(int field)
{
    char colour_question[256], attribute_question[256];
    std::snprintf(colour_question, sizeof colour_question, "常に%sをハイライトする色を選択:",
                  field_name(field));
    std::snprintf(attribute_question, sizeof attribute_question,
                  "常に%sをハイライトする属性を選択:", field_name(field));
    int colour, attributes;
    if (!ask_colour_and_attributes(colour_question, attribute_question, &colour, &attributes))
        return outcome::ask_kind;
    highlight_rule rule = new_rule(field, hl_always, rel_eq);
    add_and_announce(rule, colour, attributes);
    return outcome::added;
}

// Maps the kind from choose_rule_kind to its questions. hl_always is the one offered kind without
// a case of its own and falls to the default.
outcome rule_of_kind(int field, int kind)
{
    switch (kind) {
    case hl_percent: return threshold_rule(field, true);
    case hl_absolute: return threshold_rule(field, false);
    case hl_updown: return change_rule(field);
    case hl_condition: return condition_rule();
    case hl_textmatch: return text_rule(field);
    default: return always_rule(field);
    }
}

// The kind question and the kind's own questions for one field.
outcome rule_for_field(int field)
{
    for (;;) {
        const int kind = choose_rule_kind(field);
        // choose_rule_kind tells two refusals apart: a negative result is a cancelled menu and
        // ends the dialogue, while 0 is a menu confirmed without a choice and leads back to the
        // field.
        if (kind < 0)
            return outcome::abandon;
        if (kind == 0)
            return outcome::back;
        const outcome result = rule_of_kind(field, kind);
        if (result != outcome::ask_kind)
            return result;
    }
}

} // namespace

// Returns the field number, or -1 when nothing was chosen. Ids are the field number plus one,
// since the title is field 0 and ids of real choices are kept above zero.
int choose_highlight_field()
{
    one_use_menu menu;
    for (int field = 0; field < status_field_count; ++field)
        if (field_offered(field))
            menu.add(field + 1, 0, field_name(field));
    if (menu.ask("Select a hilite field:", PICK_ONE) <= 0)
        return -1;
    return static_cast<int>(menu.picked(0) - 1);
}

// Returns a rule kind, 0 when the menu was confirmed empty, or -1 when it was cancelled. A field
// other than the conditions has at least the always and change kinds, so it always gets the menu.
int choose_rule_kind(int field)
{
    struct kind_item {
        int kind;
        char letter;
        bool names_field;       // the item's text begins with the field's name
        const char* text;
    };
    const bool condition = field == BL_CONDITION;
    const bool numeric = blstats[0][field].kind == kind_int || blstats[0][field].kind == kind_long;
    // Encumbrance and hunger are matched by the state they show, so they are offered the text kind
    // in place of a numeric threshold, even if their value is a number.
    const bool state_field = field == BL_CAP || field == BL_HUNGER;
    const struct {
        kind_item item;
        bool offered;
    } items[] = {
        {{hl_always, 'a', true, "を常にハイライト"}, !condition},
        {{hl_condition, 'b', false, "条件のビットマスク"}, condition},
        {{hl_updown, 'c', true, "の値の変更"}, !condition},
        {{hl_absolute, 'n', false, "数値の閾値"}, numeric && !state_field},
        {{hl_percent, 'p', false, "割合の閾値"}, has_maximum(field)},
        {{hl_textmatch, 't', true, "のテキストのマッチング"}, is_string_field(field) || state_field},
    };
    // only_kind ends up as the last kind offered, which is meaningful just when the count is
    // exactly one; then the question is skipped.
    int offered = 0;
    int only_kind = 0;
    for (const auto& i : items) {
        offered += i.offered;
        only_kind = i.offered ? i.item.kind : only_kind;
    }
    if (offered == 1)
        return only_kind;
    one_use_menu menu;
    for (const auto& i : items) {
        if (!i.offered)
            continue;
        char text[256];
        std::snprintf(text, sizeof text, "%s%s", i.item.names_field ? field_name(field) : "",
                      i.item.text);
        // The kind itself is the menu id. Kinds run from 100 to 105, so a pick cannot be confused
        // with the 0 or -1 returned for no choice.
        menu.add(i.item.kind, i.item.letter, text);
    }
    char title[256];
    std::snprintf(title, sizeof title, "%sのハイライトの振る舞いを選択:", field_name(field));
    const int n = menu.ask(title, PICK_ONE);
    if (n < 0)
        return -1;
    return n == 0 ? 0 : static_cast<int>(menu.picked(0));
}

// Returns a relation, or -1 when nothing was chosen. With a threshold the items read as
// comparisons with it; with null they read as changes of the value, and the two "or equal"
// relations, having no plain text, are dropped.
int choose_direction_of_change(int field, const char* threshold, bool offer_smaller,
                               bool offer_larger)
{
    struct direction_item {
        int relation;
        int offered;            // -1 with smaller, 1 with larger, 0 always
        const char* before;     // the item is before + threshold + after
        const char* after;
        const char* ac_after;   // armour class is better the smaller it is
        const char* plain;      // the item without a threshold, or null
    };
    static constexpr direction_item items[] = {
        {rel_lt, -1, "", "より小さい", "より良い(小さい)", "値の低下"},
        {rel_le, -1, "", "以下", "より良い(以下)", nullptr},
        {rel_eq, 0, "ちょうど", "", "", "値の変更"},
        {rel_ge, 1, "", "以上", "より悪い(以上)", nullptr},
        {rel_gt, 1, "", "より大きい", "より悪い(高い)", "値の上昇"},
    };
    one_use_menu menu;
    for (const direction_item& item : items) {
        // The sign of offered ties an item to one of the two flags; the equality item has 0 and
        // passes whatever the flags say.
        if ((item.offered < 0 && !offer_smaller) || (item.offered > 0 && !offer_larger))
            continue;
        char text[256];
        if (threshold)
            std::snprintf(text, sizeof text, "%s%s%s", item.before, threshold,
                          field == BL_AC ? item.ac_after : item.after);
        else if (item.plain)
            std::snprintf(text, sizeof text, "%s", item.plain);
        else
            continue;
        // rel_eq is 0, so ids are shifted up by one and shifted back on return.
        menu.add(item.relation + 1, 0, text);
    }
    char title[256];
    std::snprintf(title, sizeof title, "フィールド%sの値:", field_name(field));
    if (menu.ask(title, PICK_ONE) <= 0)
        return -1;
    return static_cast<int>(menu.picked(0) - 1);
}

// Offers words[first] up to but not including words[end] and returns the index in the whole array.
// No choice gives first - 1, so callers must compare with first and not simply with -1, unless
// first is 0.
int choose_from_word_list(const char* prompt, const char* const* words, int first, int end)
{
    one_use_menu menu;
    for (int i = first; i < end; ++i)
        menu.add(i + 1, 0, words[i]);
    if (menu.ask(prompt, PICK_ONE) <= 0)
        return first - 1;
    return static_cast<int>(menu.picked(0) - 1);
}

std::uint32_t choose_conditions()
{
    one_use_menu menu;
    // Each condition's mask serves as its menu id, so the picks can be or-ed together directly:
    // picks 0x1 and 0x4 give 0x5.
    for (const condition_entry& c : condition_table)
        menu.add(c.mask, 0, c.name);
    const int n = menu.ask("Choose status conditions", PICK_ANY);
    std::uint32_t mask = 0;
    // A cancelled or empty menu gives n of 0 or less, the loop does not run, and the mask stays 0
    // for the caller to recognise.
    for (int i = 0; i < n; ++i)
        mask |= static_cast<std::uint32_t>(menu.picked(i));
    return mask;
}

// A negative field means the player is asked for one. Returns true once a rule was added; several
// questions may be repeated before that.
bool add_highlight_rule_menu(int field)
{
    const bool ask_field = field < 0;
    for (;;) {
        const int chosen = ask_field ? choose_highlight_field() : field;
        if (chosen < 0)
            return false;
        const outcome result = rule_for_field(chosen);
        if (result == outcome::added) {
            // The new rule has to reach values already on screen, so a full update is requested
            // here once for whatever kind was added.
            restart_status_highlights();
            return true;
        }
        // Backing out of the kind returns to the field question only if that question was asked
        // here. With a fixed field the loop would otherwise reopen the same kind menu.
        if (result == outcome::abandon || !ask_field)
            return false;
    }
}

// Returns whether rules were changed. The gathered lines are a snapshot, so each path frees them
// before returning or before opening the add dialogue.
bool rules_of_field_menu(int field)
{
    bool changed = false;
    rule_lines_gather();
    // A field without rules goes directly to adding one. If that succeeds, the lines are gathered
    // anew so that the menu below lists the fresh rule.
    if (rule_line_count(field) == 0) {
        rule_lines_free();
        if (!add_highlight_rule_menu(field))
            return false;
        changed = true;
        rule_lines_gather();
    }
    const int count = rule_line_count(field);
    std::intptr_t action = 0;
    {
        // The menu lives in its own block so that it is gone before rule_lines_free releases the
        // lines whose texts it was given.
        one_use_menu menu;
        for (const rule_line* l = rule_lines; l; l = l->next)
            if (l->field == field)
                menu.add(l->number, 0, l->text);
        char text[256];
        if (count == 0) {
            std::snprintf(text, sizeof text, "%sの現在のハイライトはありません", field_name(field));
            menu.add_info(text);
        }
        menu.add_info("");
        if (count > 0)
            menu.add(delete_id, 'X', "選択したハイライトを削除");
        if (field != BL_SCORE)
            menu.add(add_id, 'Z', "新しいハイライトを追加");
        std::snprintf(text, sizeof text, "現在の%sのハイライト:", field_name(field));
        const int n = menu.ask(text, PICK_ANY);
        // Deleting stands above adding in the menu, and comes first.
        for (int i = 0; i < n; ++i)
            if (menu.picked(i) == delete_id || (menu.picked(i) == add_id && action == 0))
                action = menu.picked(i);
        if (action == delete_id) {
            // Rule lines marked without the delete item are left alone. The test for a positive id
            // skips the delete and add items among the picks, and the removal must precede
            // rule_lines_free, as the numbers refer to the gathered lines.
            for (int i = 0; i < n; ++i)
                if (menu.picked(i) > 0)
                    remove_rule_line(static_cast<int>(menu.picked(i)));
        }
    }
    rule_lines_free();
    if (action == delete_id) {
        restart_status_highlights();
        return true;
    }
    // changed is still true if a first rule was added on entry, so cancelling this second dialogue
    // does not hide that change.
    if (action == add_id)
        return add_highlight_rule_menu(field) || changed;
    return changed;
}

bool status_highlight_menu()
{
    for (;;) {
        // Gathered again on each pass, so the counts include what the previous pass added or
        // deleted.
        rule_lines_gather();
        std::intptr_t pick = 0;
        {
            one_use_menu menu;
            if (rule_line_count(-1) > 0) {
                menu.add(show_all_id, 0, "設定ファイル形式で全てのハイライトを表示");
                menu.add_info("");
            }
            for (int field = 0; field < status_field_count; ++field) {
                const int lines = rule_line_count(field);
                // Same rule as field_offered: score is listed only while it has highlights.
                if (field == BL_SCORE && lines == 0)
                    continue;
                char text[256];
                // The returned length is where the count is appended, keeping the name padded to
                // 18 as a column.
                int used = std::snprintf(text, sizeof text, "%-18s", field_name(field));
                if (lines > 0)
                    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used),
                                  " (%d個設定中)", lines);
                menu.add(field + 1, 0, text);
            }
            if (menu.ask("ステータスハイライト:", PICK_ONE) > 0)
                pick = menu.picked(0);
        }
        // The picks have been copied out by now, and rules_of_field_menu gathers lines of its own,
        // so this list must be released first.
        rule_lines_free();
        // Real items have ids of field + 1 or show_all_id, so 0 can only mean that nothing was
        // chosen, which ends the menu.
        if (pick == 0)
            break;
        if (pick == show_all_id)
            show_rules_as_options();
        else
            rules_of_field_menu(static_cast<int>(pick - 1));
    }
    // Checked once on leaving, whether or not anything was changed in this visit: rules exist but
    // the option that turns highlighting on is 0.
    if (iflags.statushilites == 0 && count_highlight_rules() > 0)
        msg_plain("ハイライトを有効にするには，'statushilites'オプションを0以外にしてください．");
    return true;
}
