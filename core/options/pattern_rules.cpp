// The three rule lists, their syntax, their matching and the small menu that
// asks what to do with a list.
#include "core/options/pattern_rules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/pattern.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"

// Keeps three global linked lists of regex rules and answers lookups against them. The text
// parsers cut a line into pattern and properties, compile the pattern, and only then allocate a
// node and push it at the head of its list. A lookup walks from the head and stops at the first
// match, so a later rule overrides an earlier one. The templates for counting, removing and
// freeing serve the three lists alike, because each rule type has regex, pattern and next members.
// The name tables translate values for the option code, and the menu at the end returns only the
// chosen action.
pickup_rule* pickup_rules = nullptr;
menu_color_rule* menu_color_rules = nullptr;
message_type_rule* message_type_rules = nullptr;

// Row order matters to color_name, which returns the first row with a value: 5 gives "magenta"
// rather than "purple", and 9 gives "orange" rather than "bright red". A new alias belongs below
// the row whose name should be shown.
const colour_name_row colour_names[] = {
    {"black", 0}, {"red", 1}, {"green", 2}, {"brown", 3}, {"blue", 4}, {"magenta", 5},
    {"cyan", 6}, {"gray", 7}, {"orange", 9}, {"light green", 10}, {"yellow", 11},
    {"light blue", 12}, {"light magenta", 13}, {"light cyan", 14}, {"white", 15},
    {"no color", 8}, {"transparent", 8}, {"purple", 5}, {"light purple", 13},
    {"bright purple", 13}, {"grey", 7}, {"bright red", 9}, {"bright green", 10},
    {"bright blue", 12}, {"bright magenta", 13}, {"bright cyan", 14},
};
const int colour_name_count = sizeof colour_names / sizeof colour_names[0];

// A row inserted among the first six would push "inverse" out of the range attribute_name
// searches, so its loop bound would have to grow with it.
const attribute_name_row attribute_names[] = {
    {"none", 0}, {"bold", 1}, {"dim", 2}, {"underline", 4}, {"blink", 5}, {"inverse", 7},
    {"normal", 0}, {"uline", 4}, {"reverse", 7},
};
const int attribute_name_count = sizeof attribute_names / sizeof attribute_names[0];

// Row order settles abbreviations in add_message_type: "s" finds "show" before "stop", and "no"
// finds "noshow" before "norep".
const message_type_name_row message_type_names[] = {
    {"show", msg_type_show, "通常通りメッセージを表示する"},
    {"hide", msg_type_hide, "メッセージを表示しない"},
    {"noshow", msg_type_hide, nullptr},
    {"stop", msg_type_stop, "moreプロンプトで待つ"},
    {"more", msg_type_stop, nullptr},
    {"norep", msg_type_norep, "このメッセージは繰り返さない"},
};
const int message_type_name_count = sizeof message_type_names / sizeof message_type_names[0];

namespace {

// Compiles pattern, reporting "<what>: <engine's error>" when it does not.
regex_object* compile_rule(const char* pattern, const char* what)
{
    // A null result means the failure has already been reported, so callers just give up. On
    // success the caller owns the object and passes it on to a rule.
    regex_object* compiled = regex_allocate();
    if (!compiled) {
        config_error_printf("%s: %s", what, "out of memory");
        return nullptr;
    }
    if (!regex_build(pattern, compiled)) {
        // The error text is fetched from the object itself, so it has to be reported before the
        // object is released.
        config_error_printf("%s: %s", what, regex_error_text(compiled));
        regex_release(compiled);
        return nullptr;
    }
    return compiled;
}

template <typename Rule>
int count_rules(const Rule* rule)
{
    int count = 0;
    for (; rule; rule = rule->next)
        ++count;
    return count;
}

// Frees the compiled pattern, the pattern copy and the node, all of which the rule owns. The rule
// must already be unlinked, since nothing here repairs the list.
template <typename Rule>
void free_rule(Rule* rule)
{
    regex_release(rule->regex);
    std::free(rule->pattern);
    std::free(rule);
}

// Unlinks and frees the rule at a zero-based index counted from the head. A negative index or one
// past the end changes nothing.
template <typename Rule>
void remove_rule_at(Rule*& head, int index)
{
    if (index < 0)
        return;
    // link holds the address of the pointer that leads to the rule, first head and then some next
    // member. Removing the first rule therefore needs no special case: with index 0 the loop does
    // not run and head itself is rewritten.
    Rule** link = &head;
    for (int i = 0; *link && i < index; ++i)
        link = &(*link)->next;
    Rule* rule = *link;
    if (!rule)
        return;
    *link = rule->next;
    free_rule(rule);
}

template <typename Rule>
void free_rule_list(Rule*& head)
{
    while (head) {
        Rule* rule = head;
        // The head moves on before the node is freed, because next lies inside that node. The list
        // ends up null and can be filled again.
        head = rule->next;
        free_rule(rule);
    }
}

// After a rule's closing quote: nothing, or blanks and a '#' comment.
bool only_comment_follows(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    // The blanks are optional, so a '#' directly after the quote is accepted too; any other
    // character makes the line a syntax error.
    return *p == '\0' || *p == '#';
}

} // namespace

// --- Autopickup exceptions ---

int add_pickup_rule(const char* text)
{
    // A double quote is never the second byte of a two-byte character, so
    // the quotes can be found byte by byte.
    const char* p = text ? text : "";
    // Without a '<' the rule leaves objects alone, which covers both '>' and a plain pattern. For
    // example, "<gold" in quotes gives grab true and the pattern gold, with length 4.
    bool grab = false;
    const char* close = nullptr;
    std::size_t length = 0;
    if (*p == '"') {
        ++p;
        if (*p == '<' || *p == '>') {
            grab = *p == '<';
            ++p;
        }
        close = std::strchr(p, '"');
        if (close)
            length = static_cast<std::size_t>(close - p);
    }
    // close is tested first because the last test reads the character after it. The limit of 253
    // keeps the pattern and its terminator within the 256-byte buffer below, and an empty pattern
    // is refused.
    if (!close || length < 1 || length > 253 || !only_comment_follows(close + 1)) {
        config_error_printf("%s", "syntax error in AUTOPICKUP_EXCEPTION");
        return 0;
    }
    char pattern[256];
    std::memcpy(pattern, p, length);
    pattern[length] = '\0';
    // Compiling comes before allocating, so a bad pattern leaves the list untouched and nothing to
    // undo.
    regex_object* compiled = compile_rule(pattern, "regex error in AUTOPICKUP_EXCEPTION");
    if (!compiled)
        return 0;
    auto* rule = static_cast<pickup_rule*>(alloc_or_panic(sizeof(pickup_rule)));
    rule->regex = compiled;
    rule->pattern = dup_string(pattern);
    rule->grab = grab;
    rule->next = pickup_rules;
    pickup_rules = rule;
    return 1;
}

// Null means no rule applies, which differs from a rule with grab false, an explicit order to
// leave the object. The result points into the list and is valid only until that rule is freed.
const pickup_rule* pickup_rule_for(const char* name)
{
    for (const pickup_rule* rule = pickup_rules; rule; rule = rule->next) {
        if (regex_matches(name, rule->regex))
            return rule;
    }
    return nullptr;
}

int count_pickup_rules() { return count_rules(pickup_rules); }
void free_pickup_rules() { free_rule_list(pickup_rules); }

// --- Menu colours ---

bool add_menu_color(const char* text)
{
    // The line is split by writing terminators into it, so the work is done on a local copy.
    char copy[256];
    copy_until_newline(copy, text ? text : "", 255);
    // The first '=' ends the pattern, and all after it is the colour part. In "blessed"=green&bold
    // the pattern is blessed, the colour name green and the attribute name bold.
    char* equals = std::strchr(copy, '=');
    if (!equals) {
        config_error_printf("%s", "Malformed MENUCOLOR");
        return false;
    }
    *equals = '\0';
    char* colour_part = squeeze_spaces(equals + 1);
    char* attr_part = std::strchr(colour_part, '&');
    if (attr_part)
        *attr_part++ = '\0';
    int colour = colour_by_name(colour_part);
    if (colour < 0 || colour > 15)
        return false;
    // Without an '&' part the attribute stays 0, the value of "none".
    int attr = 0;
    if (attr_part) {
        attr = text_attribute_by_name(attr_part, true);
        if (attr < 0)
            return false;
    }
    // A quoted pattern loses its quotes; an unquoted one keeps every blank.
    char* pattern = copy;
    char* last = equals - 1;
    // Blanks before the '=' are stepped over only to find a closing quote, so a quoted pattern may
    // be followed by spaces.
    while (last > copy && (*last == ' ' || *last == '\t'))
        --last;
    // Both ends must carry the same kind of quote and be two different characters; a lone quote is
    // kept as the pattern itself.
    if ((copy[0] == '"' || copy[0] == '\'') && last > copy && *last == copy[0]) {
        *last = '\0';
        pattern = copy + 1;
    }
    return add_parsed_menu_color(pattern, colour, attr);
}

// Colour and attribute are stored as given. The range check on the colour is made in
// add_menu_color, so a direct caller must pass values that are already valid.
bool add_parsed_menu_color(const char* pattern, int colour, int attr)
{
    if (!pattern)
        return false;
    regex_object* compiled = compile_rule(pattern, "Menucolor regex error");
    if (!compiled)
        return false;
    auto* rule = static_cast<menu_color_rule*>(alloc_or_panic(sizeof(menu_color_rule)));
    rule->regex = compiled;
    rule->pattern = dup_string(pattern);
    rule->colour = colour;
    rule->attr = attr;
    rule->next = menu_color_rules;
    menu_color_rules = rule;
    return true;
}

// Either output pointer may be null when the caller does not need that value. When the result is
// false, neither output has been written.
bool menu_color_for(const char* text, int* colour, int* attr)
{
    if (!iflags.menucolors)
        return false;
    for (const menu_color_rule* rule = menu_color_rules; rule; rule = rule->next) {
        if (regex_matches(text, rule->regex)) {
            if (colour)
                *colour = rule->colour;
            if (attr)
                *attr = rule->attr;
            return true;
        }
    }
    return false;
}

int count_menu_colors() { return count_rules(menu_color_rules); }
void remove_menu_color(int index) { remove_rule_at(menu_color_rules, index); }
void free_menu_colors() { free_rule_list(menu_color_rules); }

// --- Message types ---

bool add_message_type(const char* text)
{
    const char* p = text ? text : "";
    const char* word = p;
    while (*p && *p != ' ' && *p != '\t')
        ++p;
    const std::size_t word_length = static_cast<std::size_t>(p - word);
    // Remembering where the blanks start lets the check below insist on at least one between the
    // type word and the quote.
    const char* blanks = p;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* close = *p == '"' ? std::strchr(p + 1, '"') : nullptr;
    const std::size_t pattern_length = close ? static_cast<std::size_t>(close - p - 1) : 0;
    // The limits match the buffers below: 10 characters plus terminator in type_word, 255 plus
    // terminator in pattern. In hide "You hear" the lengths are 4 and 8. Text after the closing
    // quote is not examined.
    if (word_length < 1 || word_length > 10 || p == blanks || !close || pattern_length < 1 ||
        pattern_length > 255) {
        config_error_printf("%s", "Malformed MSGTYPE");
        return false;
    }
    char type_word[11];
    std::memcpy(type_word, word, word_length);
    type_word[word_length] = '\0';
    int type = -1;
    for (const message_type_name_row& row : message_type_names) {
        // Only as many characters as the word has are compared, so an abbreviation is enough: "st"
        // finds "stop". The first row that fits wins.
        if (compare_nocase_n(row.name, type_word, word_length) == 0 &&
            std::strlen(row.name) >= word_length) {
            type = row.type;
            break;
        }
    }
    if (type < 0) {
        config_error_printf("Unknown message type '%s'", type_word);
        return false;
    }
    char pattern[256];
    std::memcpy(pattern, p + 1, pattern_length);
    pattern[pattern_length] = '\0';
    return message_type_add(type, pattern);
}

bool message_type_add(int type, const char* pattern)
{
    // An empty pattern is refused before the regex engine sees it, and without a message.
    if (!pattern || !*pattern)
        return false;
    regex_object* compiled = compile_rule(pattern, "MSGTYPE regex error");
    if (!compiled)
        return false;
    auto* rule = static_cast<message_type_rule*>(alloc_or_panic(sizeof(message_type_rule)));
    rule->type = type;
    rule->regex = compiled;
    rule->pattern = dup_string(pattern);
    rule->next = message_type_rules;
    message_type_rules = rule;
    return true;
}

int message_type_for(const char* text, bool no_repeat)
{
    // A rule that is set aside still takes part in the search. Its negative type is returned, and
    // older rules behind it are not reached for that text.
    for (const message_type_rule* rule = message_type_rules; rule; rule = rule->next) {
        if (regex_matches(text, rule->regex))
            return rule->type;
    }
    return no_repeat ? msg_type_norep : msg_type_show;
}

void set_message_types_hidden(bool hide, unsigned mask)
{
    for (message_type_rule* rule = message_type_rules; rule; rule = rule->next) {
        // t is the type as it would be if this rule needed flipping. Hiding with bit 2 in the mask
        // turns type 2 into -2; bringing back gives t = 2 for that rule and restores it. Rules
        // already in the wanted state give a negative t and are skipped, so repeating a call is
        // harmless.
        const int t = hide ? rule->type : -rule->type;
        // Type 0 has no negative form and so cannot be set aside. The upper bound keeps the shift
        // within the width of the mask.
        if (t > 0 && t < 32 && (mask & (1u << t)))
            rule->type = -rule->type;
    }
}

int count_message_types() { return count_rules(message_type_rules); }
void remove_message_type(int index) { remove_rule_at(message_type_rules, index); }
void free_message_types() { free_rule_list(message_type_rules); }

// --- Names and the list menu ---

const char* color_name(int value)
{
    for (const colour_name_row& row : colour_names) {
        if (row.value == value)
            return row.name;
    }
    return nullptr;
}

const char* attribute_name(int value)
{
    // Only the first six rows name an attribute back; the rest are aliases.
    for (int i = 0; i < 6; ++i) {
        if (attribute_names[i].value == value)
            return attribute_names[i].name;
    }
    return nullptr;
}

int list_action_menu(const char* list_name, bool has_rules)
{
    struct action_item {
        char letter;
        int action;
        // Null means the label stands alone, without the list's name.
        const char* before;     // the text around the list's name
        const char* after;
        bool needs_rules;
    };
    static constexpr action_item items[] = {
        {'a', list_add, "新しい", "を追加", false},
        {'l', list_show, "", "を一覧表示", true},
        {'r', list_remove, "既にある", "を削除", true},
        {'x', list_close, nullptr, "このメニューを閉じる", false},
    };
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    for (const action_item& item : items) {
        // Showing and removing make sense only when there is something in the list.
        if (item.needs_rules && !has_rules)
            continue;
        char text[256];
        if (item.before)
            std::snprintf(text, sizeof text, "%s%s%s", item.before, list_name ? list_name : "",
                          item.after);
        else
            std::snprintf(text, sizeof text, "%s", item.after);
        // Identifiers are the action plus one, so list_add, which is 0, becomes 1. The loop over
        // the picks subtracts the one again.
        const menu_id id = menu_id_of_int(item.action + 1);
        live_port.add_menu(window, NO_GLYPH, &id, item.letter, 0, 0, text,
                           item.action == list_close);
    }
    live_port.end_menu(window, "どうする？");
    menu_pick* picks = nullptr;
    const int n = live_port.select_menu(window, PICK_ONE, &picks);
    live_port.destroy_dvwindow(window);
    // Cancelling or picking nothing leaves this value, so the caller sees a request to close.
    int chosen = list_close;
    // The preselected "close" may come back beside the player's real choice.
    for (int i = 0; i < n; ++i) {
        const int action = static_cast<int>(picks[i].item.a_int) - 1;
        // Close never replaces another choice: picks of close and add give add in either order.
        if (action != list_close || chosen == list_close)
            chosen = action;
    }
    std::free(picks);
    return chosen;
}
