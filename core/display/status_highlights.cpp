// Status highlight rules: parsing hilite_status entries, choosing the rule
// that applies to a field as it is sent, and writing the rules back as
// lines that the parser reads again to the same rules.
#include "core/display/status_highlights.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/options/option_parser.h"
#include "core/options/pattern_rules.h"
#include "jp/kanji.h"

// Words indexed by colour number or by a cond_word_ index, each holding one bit per condition. Bit
// 0x0004 set in word 1 draws that condition in colour 1, and the same bit in the bold word also
// makes it bold.
unsigned long condition_colour_masks[condition_mask_words];
// Snapshot built by rule_lines_gather. Its lines point at rules owned by blstats, so freeing the
// lines leaves the rules alone.
rule_line* rule_lines = nullptr;

// Position matters in these three tables: word_of_state and rule_state_of_word turn an index into
// a game state and back, so reordering words would change which state a rule matches.
const char* const encumbrance_rule_words[5] = {
    "Burdened", "Stressed", "Strained", "Overtaxed", "Overloaded",
};
const char* const alignment_rule_words[3] = {"chaotic", "neutral", "lawful"};
const char* const hunger_rule_words[7] = {
    "Satiated", "NotHungry", "Hungry", "Weak", "Fainting", "Fainted", "Starved",
};

namespace {

struct field_alias {
    const char* name;
    int field;
};

// Second choice in status_field_index, consulted when no full field name matches. Several aliases
// may lead to one field, but a repeated alias would count as two matches and be refused.
constexpr field_alias field_aliases[] = {
    {"characteristics", BL_CHARACTERISTICS}, {"encumbrance", BL_CAP},
    {"experience-points", BL_EXP}, {"dx", BL_DX}, {"co", BL_CO}, {"con", BL_CO},
    {"cap", BL_CAP}, {"pw", BL_ENE}, {"pw-max", BL_ENEMAX}, {"xl", BL_XP}, {"xplvl", BL_XP},
    {"ac", BL_AC}, {"points", BL_SCORE}, {"exp", BL_EXP}, {"hit-dice", BL_HD},
    {"turns", BL_TIME}, {"hp", BL_HP}, {"hp-max", BL_HPMAX}, {"dgn", BL_LEVELDESC},
    {"xp", BL_EXP}, {"flags", BL_CONDITION},
};

struct condition_alias {
    const char* name;
    std::uint32_t mask;
};

// The three trouble and movement groups split the condition bits without overlap: 0x001F, 0x03E0
// and 0x1C00 together give 0x1FFF, the mask of "all". A new condition bit has to be added to "all"
// and to its group.
constexpr condition_alias condition_aliases[] = {
    {"strangled", 0x0004}, {"all", 0x1FFF}, {"major_troubles", 0x001F},
    {"minor_troubles", 0x03E0}, {"movement", 0x1C00},
};

// Indexed directly by the relation value, so the order must follow rel_eq through rel_gt.
const char* const relation_texts[5] = {"=", "<", "<=", ">=", ">"};

int condition_word_of_bit(int bit)
{
    switch (bit) {
    case hl_attr_dim: return cond_word_dim;
    case hl_attr_blink: return cond_word_blink;
    case hl_attr_underline: return cond_word_underline;
    case hl_attr_inverse: return cond_word_inverse;
    default: return cond_word_bold;
    }
}

bool has_state_words(int field)
{
    return field == BL_CAP || field == BL_ALIGN || field == BL_HUNGER;
}


// Inverse of rule_state_of_word. Alignment runs from -1 to 1 and is shifted up by one, encumbrance
// runs from 1 to 5 and is shifted down, hunger is used as it is. A state outside the range gives
// nullptr, so encumbrance 0 has no word.
const char* word_of_state(int field, int state)
{
    switch (field) {
    case BL_CAP:
        return state >= 1 && state <= 5 ? encumbrance_rule_words[state - 1] : nullptr;
    case BL_ALIGN:
        return state >= -1 && state <= 1 ? alignment_rule_words[state + 1] : nullptr;
    case BL_HUNGER:
        return state >= 0 && state <= 6 ? hunger_rule_words[state] : nullptr;
    default:
        return nullptr;
    }
}

// Both blstats sets share one list per field. A change of head must go through here, or one set
// would keep a stale pointer.
void set_rule_list(int field, highlight_rule* head)
{
    blstats[0][field].rules = head;
    blstats[1][field].rules = head;
}

// The text cut to at most n bytes on a character boundary, trailing blanks
// and tabs removed.
void copy_rule_text(char* out, const char* text, int n)
{
    // The buffer needs n + 1 bytes. Cutting on a character boundary keeps a two-byte Shift-JIS
    // character from being left with its first half only.
    std::size_t len = sjis_cut_length(text, static_cast<std::size_t>(n));
    std::memcpy(out, text, len);
    out[len] = '\0';
    drop_cut_lead_byte(out);
    len = std::strlen(out);
    while (len > 0 && (out[len - 1] == ' ' || out[len - 1] == '\t'))
        out[--len] = '\0';
}

bool only_chars(const char* text, const char* set)
{
    for (const char* p = text; *p; ++p)
        if (!std::strchr(set, *p))
            return false;
    return true;
}

// Reads the colour part into a colour word; false when it cannot be made.
bool parse_colour_part(const char* part, int* colour_word)
{
    // Fifteen pieces are the limit passed on, which stays inside the sixteen slots. An empty or
    // overlong list comes back as 0 or -1 and fails the part.
    char subs[16][hilite_part_size];
    const int n = split_attribute_list(part, subs, 15);
    if (n <= 0)
        return false;
    int colour = -1;
    int attributes = 0;
    for (int i = 0; i < n; ++i) {
        if (text_attribute_by_name(subs[i], false) >= 0) {
            const int bit = highlight_attribute_bit(text_attribute_by_name(subs[i], false));
            // The "none" attribute discards those gathered before it, while other attributes add
            // up in any order around the colour.
            attributes = bit == hl_attr_none ? hl_attr_none : attributes | bit;
            continue;
        }
        const int c = colour_by_name(subs[i]);
        // Only one colour may be named, so "red&blue" fails while "red&bold" passes.
        if (c < 0 || c > 15 || colour != -1)
            return false;
        // Packs attributes above the low byte and the colour into it; highlight_rule_text takes
        // them apart with the same shift and mask. Attribute bits 2 with colour 1 would give 513.
        colour = c;
    }
    *colour_word = attributes * 256 + (colour == -1 ? status_no_colour : colour);
    return true;
}

// Reads one threshold part into the rule; false with the error reported.
bool parse_threshold(const char* part, highlight_rule& rule)
{
    const bool percent = ends_with(part, "%");
    // The kind and relation are set before the checks because threshold_in_range reads them from
    // the rule. For ">=50%" that means hl_percent and rel_ge, with 50 as the value; a bare number
    // means equality.
    rule.kind = percent ? hl_percent : hl_absolute;
    if (part[0] == '>')
        rule.relation = part[1] == '=' ? rel_ge : rel_gt;
    else if (part[0] == '<')
        rule.relation = part[1] == '=' ? rel_le : rel_lt;
    else
        rule.relation = rel_eq;
    const char* relation = relation_text(rule.relation);

    if (is_string_field(rule.field)) {
        config_error_printf("Field '%s' does not support numeric values",
                            status_field_name(rule.field));
        return false;
    }
    // A negative max_field marks a field without a maximum, for which no percentage can be worked
    // out.
    if (percent && blstats[0][rule.field].max_field < 0) {
        config_error_printf("Cannot use percent with '%s'", status_field_name(rule.field));
        return false;
    }
    char digits[hilite_part_size];
    // The minus sign is deliberately not in the stripped set, so "<=-5" leaves "-5" and
    // threshold_number still sees the sign.
    stripchars(digits, "%<>=+", part);
    const long value = threshold_number(digits);
    rule.value_kind = percent ? kind_int : blstats[0][rule.field].kind;
    char why[128];
    if (!threshold_in_range(rule, value, why, sizeof why)) {
        config_error_printf("%s", why);
        return false;
    }
    // The range check lets ">100%" through, since 100 is within its upper limit, but no percentage
    // could satisfy it. This second check refuses it.
    if (percent && !percentage_threshold_valid(rule.relation, value)) {
        config_error_printf("hilite_status: invalid percentage value '%s%d%%'", relation,
                            static_cast<int>(value));
        return false;
    }
    rule.threshold.a_int = static_cast<std::int32_t>(value);
    return true;
}

// Walks threshold and colour pairs after the field name in parts[0] and adds one rule per pair.
// Rules from earlier pairs stay in place when a later pair fails. The order of the tests below
// decides what an ambiguous word means.
bool parse_field_entry(char parts[][hilite_part_size], int count, int field)
{
    for (int i = 1; i < count && parts[i][0]; i += 2) {
        const char* threshold = parts[i];
        const char* colour_part = i + 1 < count ? parts[i + 1] : "";
        highlight_rule rule{};
        rule.field = field;
        rule.set = true;
        rule.value_kind = blstats[0][field].kind;
        rule.state = no_rule_state;
        const char* const* words = nullptr;
        int word_count = 0;
        int word_index = -1;
        // With no second part the only part is itself the colour, so "gold/yellow" becomes an
        // "always" rule with yellow as its colour.
        if (!colour_part[0] || std::strcmp(threshold, "always") == 0) {
            rule.kind = hl_always;
            rule.relation = rel_eq;
            if (!colour_part[0])
                colour_part = threshold;
        } else if (std::strcmp(threshold, "up") == 0 || std::strcmp(threshold, "down") == 0) {
            rule.kind = hl_updown;
            // Text has no order, so on a string field both "up" and "down" are stored as rel_eq,
            // which matches a change in either direction.
            rule.relation = is_string_field(field) ? rel_eq
                          : threshold[0] == 'u' ? rel_gt : rel_lt;
        } else if (state_word_list(field, &words, &word_count)
                   && find_word_in_list(threshold, words, 0, word_count, &word_index)) {
            // State words are matched by number later on, so the rule works whatever wording the
            // status line shows. The text is kept as well.
            rule.kind = hl_textmatch;
            rule.relation = rel_text;
            rule.state = rule_state_of_word(field, word_index);
            set_rule_text(rule, threshold);
        } else if (std::strcmp(threshold, "changed") == 0) {
            rule.kind = hl_updown;
            rule.relation = rel_eq;
        } else if (is_threshold_text(threshold)) {
            // Tested before the plain text case, so a number given for a string field is reported
            // as an error by parse_threshold instead of becoming a text match.
            if (!parse_threshold(threshold, rule))
                return false;
        } else if (is_string_field(field)) {
            rule.kind = hl_textmatch;
            rule.relation = rel_text;
            set_rule_text(rule, threshold);
        } else {
            // Chooses the message: input made only of number characters, such as "5<", was
            // probably meant as a threshold, anything else is an unknown word.
            if (only_chars(threshold, "<>=-+0123456789%"))
                config_error_printf("Wrong format '%s', expected a threshold number or percent",
                                    threshold);
            else
                config_error_printf("Unknown behavior '%s'", threshold);
            return false;
        }
        // An entry that ends on a threshold has no colour part: no rule.
        if (rule.kind != hl_always && !colour_part[0])
            return false;
        if (!parse_colour_part(colour_part, &rule.colour_word))
            return false;
        add_highlight_rule(field, rule);
        if (i + 1 >= count)
            break;
    }
    return true;
}

// Parts of one entry while the option text is read.
struct entry_reader {
    char parts[hilite_max_parts][hilite_part_size];
    int count = 1;
    int length = 0;

    // One part is open from the start, so the field name can be written without a slash before it.
    // Later parts need no clearing here because each slash empties the part it opens.
    void reset()
    {
        count = 1;
        length = 0;
        parts[0][0] = '\0';
    }
};

} // namespace

bool state_word_list(int field, const char* const** words, int* count)
{
    switch (field) {
    case BL_CAP: *words = encumbrance_rule_words; *count = 5; return true;
    case BL_ALIGN: *words = alignment_rule_words; *count = 3; return true;
    case BL_HUNGER: *words = hunger_rule_words; *count = 7; return true;
    default: return false;
    }
}

// Turns a word's index into the value the game holds for that state: "lawful" at index 2 becomes
// 1, "Burdened" at index 0 becomes 1, and hunger words keep their index.
int rule_state_of_word(int field, int index)
{
    return field == BL_ALIGN ? index - 1 : field == BL_CAP ? index + 1 : index;
}

bool is_string_field(int field)
{
    return field == BL_TITLE || field == BL_ALIGN || field == BL_LEVELDESC;
}

// Unknown attribute numbers give 0, which adds nothing. That differs from hl_attr_none, a value of
// its own that cancels other attributes.
int highlight_attribute_bit(int attribute)
{
    switch (attribute) {
    case 0: return hl_attr_none;
    case 1: return hl_attr_bold;
    case 2: return hl_attr_dim;
    case 4: return hl_attr_underline;
    case 5: return hl_attr_blink;
    case 7: return hl_attr_inverse;
    default: return 0;
    }
}

void apply_condition_attributes(std::uint32_t mask, int bits)
{
    // "None" takes the conditions out of the attribute words and leaves their colours. The loop
    // relies on the five attribute words lying next to each other, with dim first and bold last.
    if (bits == hl_attr_none) {
        for (int w = cond_word_dim; w <= cond_word_bold; ++w)
            condition_colour_masks[w] &= ~static_cast<unsigned long>(mask);
        return;
    }
    for (int bit : {hl_attr_dim, hl_attr_blink, hl_attr_underline, hl_attr_inverse, hl_attr_bold})
        if (bits & bit)
            condition_colour_masks[condition_word_of_bit(bit)] |= mask;
}

const char* relation_text(int relation)
{
    return relation >= rel_eq && relation <= rel_gt ? relation_texts[relation] : "";
}

// Skips leading blanks, takes one minus sign and stops at the first character that is not a digit.
// Text without digits gives 0, so callers check the form first if that matters.
long threshold_number(const char* text)
{
    const char* p = text;
    while (*p == ' ')
        ++p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Thresholds are 32-bit values: more digits than that hold stay at the
    // limit instead of wrapping round to another number.
    long value = 0;
    for (; is_digit_char(*p); ++p)
        if (value <= INT32_MAX)
            value = value * 10 + (*p - '0');
    if (value > INT32_MAX)
        value = negative ? -static_cast<long>(INT32_MAX) - 1 : INT32_MAX;
    else if (negative)
        value = -value;
    return value;
}

// Writes the message into why only when it returns false. Whole-number and percent rules have an
// upper limit too; other kinds are checked against the lower limit alone.
bool threshold_in_range(const highlight_rule& rule, long value, char* why, int size)
{
    const bool percent = rule.kind == hl_percent;
    const bool as_int = percent || rule.value_kind == kind_int;
    long lower;
    if (as_int && rule.field == BL_AC)
        lower = -128;
    else
        lower = rule.relation == rel_gt ? -1 : rule.relation == rel_lt ? 1 : 0;
    bool ok = value >= lower;
    if (as_int) {
        // "<101%" is allowed because it is the way to include 100 with a strict relation; the
        // other relations stop at 100.
        const long upper = percent ? (rule.relation == rel_lt ? 101 : 100) : 32767;
        ok = ok && value <= upper;
        if (!ok)
            std::snprintf(why, static_cast<std::size_t>(size), "%s'%s%d%s'%s",
                          "hilite_status threshold ", relation_text(rule.relation),
                          static_cast<int>(value), percent ? "%" : "", " is out of range");
    } else if (!ok) {
        std::snprintf(why, static_cast<std::size_t>(size), "%s'%s%ld'%s",
                      "hilite_status threshold ", relation_text(rule.relation), value,
                      " is out of range");
    }
    return ok;
}

// The outer values -1 and 101 are valid only as ">-1" and "<101", which cover the whole range.
// "<0" and ">100" are refused because nothing can match them.
bool percentage_threshold_valid(int relation, long percent)
{
    if (percent < -1 || percent > 101)
        return false;
    if (percent == -1 && relation != rel_gt)
        return false;
    if (percent == 0 && relation == rel_lt)
        return false;
    if (percent == 100 && relation == rel_gt)
        return false;
    if (percent == 101 && relation != rel_lt)
        return false;
    return true;
}

void set_rule_text(highlight_rule& rule, const char* text)
{
    copy_rule_text(rule.text, text, static_cast<int>(sizeof rule.text) - 1);
}

bool parse_hilite_status_option(const char* text, bool /*from_config_file*/)
{
    if (!text)
        return false;
    // Works on a lowered copy so the literal comparisons with "always", "up" and "title" hold for
    // any case. The copy must be freed on the way out, which is why the loop stops through flags
    // instead of returning.
    char* lowered = dup_string(text);
    lowercase_text(lowered);

    // Static, so its contents survive between calls and have to be reset first. The function must
    // not be entered again while it is reading.
    static entry_reader reader;
    reader.reset();
    bool ok = true;
    bool stopped = false;
    for (const char* p = lowered; *p && ok && !stopped;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const int step = static_cast<int>(sjis_char_length(p));
        if (c == '/') {
            if (reader.count == hilite_max_parts) {
                stopped = true;
                break;
            }
            reader.parts[reader.count][0] = '\0';
            ++reader.count;
            reader.length = 0;
        } else if (c == ' ' && !(reader.count == 2 && std::strcmp(reader.parts[0], "title") == 0)) {
            // Runs of blanks between entries hold no entry.
            if (reader.count > 1 || reader.parts[0][0])
                ok = parse_hilite_status_entry(reader.parts, reader.count);
            reader.reset();
        } else {
            // Whole characters are copied, so the size check counts both bytes of a two-byte
            // character and leaves room for the terminator.
            if (reader.length + step >= hilite_part_size) {
                stopped = true;
                break;
            }
            char* part = reader.parts[reader.count > 0 ? reader.count - 1 : 0];
            std::memcpy(part + reader.length, p, static_cast<std::size_t>(step));
            reader.length += step;
            part[reader.length] = '\0';
        }
        p += step;
    }
    // The last entry has no blank after it to trigger parsing, so it is handled here. At least one
    // slash is needed for it to count as an entry.
    if (ok && reader.count >= 2)
        ok = parse_hilite_status_entry(reader.parts, reader.count);
    std::free(lowered);
    return ok;
}

bool parse_hilite_status_entry(char parts[][hilite_part_size], int count)
{
    const int field = status_field_index(parts[0]);
    // The group name stands for the fields from BL_STR to BL_CH, and the same parts are parsed
    // once for each, giving every field its own copy of the rules.
    if (field == BL_CHARACTERISTICS) {
        for (int f = BL_STR; f <= BL_CH; ++f)
            if (!parse_field_entry(parts, count, f))
                return false;
        return true;
    }
    if (field < 0) {
        config_error_printf("Unknown status field '%s'", parts[0]);
        return false;
    }
    // Conditions have no rule list. Their settings go into condition_colour_masks, so they take a
    // separate path.
    if (field == BL_CONDITION)
        return parse_condition_rule(parts, count, 0);
    return parse_field_entry(parts, count, field);
}

bool parse_condition_rule(char parts[][hilite_part_size], int count, int index)
{
    int colour = status_no_colour;
    int pairs = 0;
    // Reads pairs of a condition list and its colour part. Masks are changed as each pair is read,
    // so earlier pairs remain in effect when a later one fails.
    for (int i = index + 1; i < count && parts[i][0]; i += 2) {
        const std::uint32_t mask = parse_condition_list(parts[i]);
        if (mask == 0)
            return false;
        if (i + 1 >= count || !parts[i + 1][0]) {
            config_error_printf("Missing color+attribute");
            return false;
        }
        char subs[16][hilite_part_size];
        const int n = split_attribute_list(parts[i + 1], subs, 15);
        if (n <= 0)
            return false;
        for (int s = 0; s < n; ++s) {
            const int attribute = text_attribute_by_name(subs[s], false);
            if (attribute >= 0) {
                apply_condition_attributes(mask, highlight_attribute_bit(attribute));
            } else {
                const int c = colour_by_name(subs[s]);
                if (c < 0 || c > 15)
                    return false;
                colour = c;
            }
        }
        condition_colour_masks[colour] |= mask;
        ++pairs;
    }
    if (pairs == 0) {
        config_error_printf("Missing condition(s)");
        return false;
    }
    return true;
}

std::uint32_t parse_condition_list(const char* text)
{
    char names[13][hilite_part_size];
    const int n = split_attribute_list(text, names, 12);
    if (n <= 0)
        return 0;
    // A single unknown name voids the whole list, and 0 tells the caller so. The names are joined
    // into one mask: "major_troubles&movement" gives 0x001F | 0x1C00 = 0x1C1F.
    std::uint32_t mask = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t m = condition_name_mask(names[i]);
        if (m == 0) {
            config_error_printf("Unknown condition '%s'", names[i]);
            return 0;
        }
        mask |= m;
    }
    return mask;
}

// Tries condition names, then aliases, then beginnings of aliases, and stops at the first stage
// that finds something. An abbreviation may fit several aliases and joins them: if no name
// matches, "m" takes major_troubles, minor_troubles and movement, 0x1FFF in all.
std::uint32_t condition_name_mask(const char* name)
{
    if (!name || !name[0])
        return 0;
    std::uint32_t mask = 0;
    for (const condition_entry& c : condition_table)
        if (loose_match(name, c.name, " -_", true))
            mask |= c.mask;
    if (mask)
        return mask;
    for (const condition_alias& a : condition_aliases)
        if (loose_match(name, a.name, " -_", true))
            mask |= a.mask;
    if (mask)
        return mask;
    const std::size_t n = std::strlen(name);
    for (const condition_alias& a : condition_aliases)
        if (compare_nocase_n(name, a.name, n) == 0 && std::strlen(a.name) >= n)
            mask |= a.mask;
    return mask;
}

// Tries full field names, then aliases, then beginnings of field names; a later stage runs only
// when the earlier ones found nothing. A name must fit exactly one entry, so an abbreviation
// shared by two fields gives -1 instead of a guess.
int status_field_index(const char* name)
{
    if (!name || !name[0])
        return -1;
    int found = -1;
    int matches = 0;
    for (int f = 0; f < status_field_count; ++f) {
        if (loose_match(name, status_field_name(f), " -_", true)) {
            found = f;
            ++matches;
        }
    }
    if (matches == 0) {
        for (const field_alias& a : field_aliases) {
            if (loose_match(name, a.name, " -_", true)) {
                found = a.field;
                ++matches;
            }
        }
    }
    if (matches == 0) {
        const std::size_t n = std::strlen(name);
        for (int f = 0; f < status_field_count; ++f) {
            const char* field_name = status_field_name(f);
            if (std::strlen(field_name) >= n && compare_nocase_n(name, field_name, n) == 0) {
                found = f;
                ++matches;
            }
        }
    }
    return matches == 1 ? found : -1;
}

// Accepts an optional < or >, an optional =, an optional sign, at least one digit and an optional
// %, with nothing after. "<=-5" and "50%" pass, "<" and "5x" do not.
bool is_threshold_text(const char* text)
{
    const char* p = text;
    if (*p == '<' || *p == '>')
        ++p;
    if (*p == '=')
        ++p;
    if (*p == '-' || *p == '+')
        ++p;
    if (!is_digit_char(*p))
        return false;
    while (is_digit_char(*p))
        ++p;
    if (*p == '%')
        ++p;
    return *p == '\0';
}

// Searches from first up to but not including end, ignoring case because the option text was
// lowered while the words have capitals. Empty words are skipped, and *index is left alone when
// nothing matches.
bool find_word_in_list(const char* word, const char* const* words, int first, int end, int* index)
{
    for (int i = first; i < end; ++i) {
        if (words[i][0] && equal_nocase(word, words[i])) {
            *index = i;
            return true;
        }
    }
    return false;
}

// Splits at & or + and returns the number of pieces, 0 for empty text and -1 when there are more
// than limit. Two separators in a row leave an empty piece that still counts. Characters that do
// not fit a piece are dropped, and reading goes on to the next separator.
int split_attribute_list(const char* text, char out[][hilite_part_size], int limit)
{
    int count = 0;
    int length = 0;
    if (!text || !text[0])
        return 0;
    out[0][0] = '\0';
    for (const char* p = text; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const int step = static_cast<int>(sjis_char_length(p));
        if (c == '&' || c == '+') {
            if (++count >= limit)
                return -1;
            out[count][0] = '\0';
            length = 0;
        } else if (length + step < hilite_part_size) {
            std::memcpy(out[count] + length, p, static_cast<std::size_t>(step));
            length += step;
            out[count][length] = '\0';
        }
        p += step;
    }
    return count + 1;
}

// Stores a copy, so the caller's rule may be a local variable. The list owns it until
// remove_rule_line or clear_highlight_rules frees it. New rules go to the front: adding A and then
// B leaves B before A.
void add_highlight_rule(int field, const highlight_rule& rule)
{
    if (field < 0 || field >= BL_CONDITION)
        return;
    highlight_rule* copy = static_cast<highlight_rule*>(alloc_or_panic(sizeof(highlight_rule)));
    *copy = rule;
    copy->field = field;
    copy->next = blstats[0][field].rules;
    set_rule_list(field, copy);
}

void clear_highlight_rules()
{
    for (int field = 0; field < status_field_count; ++field) {
        // Only the first set's list is walked, because the second set points at the same rules and
        // freeing through both would free them twice. The current_rule pointers lead into that
        // list and are cleared with it.
        highlight_rule* r = blstats[0][field].rules;
        while (r) {
            highlight_rule* next = r->next;
            std::free(r);
            r = next;
        }
        set_rule_list(field, nullptr);
        blstats[0][field].current_rule = nullptr;
        blstats[1][field].current_rule = nullptr;
    }
}

bool is_temporary_rule(const highlight_rule* rule)
{
    return rule && rule->kind == hl_updown;
}

// A rule for a change is shown for a limited time. It is kept while multi_count is not zero, and
// an expiry of 0 means no limit. The turn must be past the expiry: with 100 stored, the highlight
// still shows on turn 100 and ends on 101.
bool temporary_highlight_expired(const blstat* record, int turn)
{
    if (multi_count != 0)
        return false;
    if (!is_temporary_rule(record->current_rule))
        return false;
    return record->expiry_turn != 0 && record->expiry_turn < turn;
}

// Recognises the wordings that stand for a polymorphed hero, whose title need not match a rank
// name. find_highlight_rule uses it only as a fallback for the title field.
bool is_none_of_the_above(const char* text)
{
    return loose_match(text, "none of the above", "\" -_", true)
        || loose_match(text, "(polymorphed)", "\"()", true)
        || loose_match(text, "none of the above (polymorphed)", "\" -_()", true)
        || loose_match(text, "上のどれでもない(変化中)", "\"()", true);
}

highlight_rule* find_highlight_rule(int set, int field, status_value value, int change,
                                    int percent, int* colour_word)
{
    *colour_word = status_no_colour;
    if (field < 0 || field >= status_field_count)
        return nullptr;
    const blstat* record = &blstats[set][field];
    highlight_rule* best = nullptr;
    bool exact = false, updown = false, changed = false, threshold = false;
    // The bounds start at the ends of the range so that the first matching threshold can be taken.
    // They then close in on the tightest one, with percent and absolute rules tracked apart.
    int low_pct = 101, high_pct = -1;
    long low_val = record->kind == kind_int ? 32767 : 2147483647L;
    long high_val = record->kind == kind_int ? -32767 : -2147483647L;

    for (highlight_rule* r = record->rules; r; r = r->next) {
        // A matching change rule outranks the other kinds for the rest of the walk, and the later
        // guard keeps "always" from replacing a matched threshold.
        if ((updown || changed) && r->kind != hl_updown)
            continue;
        if (threshold && r->kind == hl_always)
            continue;
        switch (r->kind) {
        case hl_percent:
        case hl_absolute: {
            const bool pct = r->kind == hl_percent;
            const long v = pct ? percent : value.a_int;
            const long t = r->threshold.a_int;
            long lo = pct ? low_pct : low_val;
            long hi = pct ? high_pct : high_val;
            bool take = false;
            // An equal threshold beats any range. Once one has matched, later range rules are
            // passed over, though another equal match may still replace it.
            if (r->relation == rel_eq && v == t) {
                take = true;
                lo = hi = t;
                exact = true;
            } else if (exact) {
                break;
            } else if ((r->relation == rel_lt && v < t && t <= lo)
                       || (r->relation == rel_le && v <= t && t <= lo)) {
                take = true;
                lo = t;
            } else if ((r->relation == rel_gt && v > t && t >= hi)
                       || (r->relation == rel_ge && v >= t && t >= hi)) {
                take = true;
                hi = t;
            }
            if (take) {
                best = r;
                threshold = true;
                if (pct) {
                    low_pct = static_cast<int>(lo);
                    high_pct = static_cast<int>(hi);
                } else {
                    low_val = lo;
                    high_val = hi;
                }
            }
            break;
        }
        case hl_updown:
            if ((change < 0 && r->relation == rel_lt) || (change > 0 && r->relation == rel_gt)) {
                best = r;
                // A rule for any change gives way to one for the right direction: it is not taken
                // after such a match, and is replaced if one comes later.
                updown = true;
            } else if (change != 0 && r->relation == rel_eq && !updown) {
                best = r;
                changed = true;
            }
            break;
        case hl_textmatch: {
            if (r->relation != rel_text || !r->text[0])
                break;
            bool match;
            // Fields with state words compare numbers. Other fields compare the shown text, and
            // for the title only the rank part, so the hero's name plays no role.
            if (r->state != no_rule_state && has_state_words(field))
                match = r->state == value.a_int;
            else {
                const char* shown = field == BL_TITLE ? title_rank_part(set) : record->text;
                match = shown && loose_match(r->text, shown, "\" -_", true);
            }
            if (match) {
                best = r;
                exact = true;
            } else if (!exact && field == BL_TITLE && hero_is_polymorphed()
                       && is_none_of_the_above(r->text)) {
                best = r;
            }
            break;
        }
        case hl_always:
            best = r;
            break;
        default:
            break;
        }
    }
    if (best)
        *colour_word = best->colour_word;
    return best;
}

// Returns nullptr both for no bits and for a buffer that is too small, and leaves the buffer
// untouched in those cases. The local text has ample room: all five names joined take 32
// characters.
const char* highlight_attr_text(int bits, char* buffer, int size)
{
    if (bits == 0)
        return nullptr;
    char text[64] = "";
    if (bits == hl_attr_none) {
        std::strcpy(text, "normal");
    } else {
        const struct { int bit; const char* name; } names[] = {
            {hl_attr_bold, "bold"}, {hl_attr_inverse, "inverse"}, {hl_attr_underline, "underline"},
            {hl_attr_blink, "blink"}, {hl_attr_dim, "dim"},
        };
        for (const auto& n : names) {
            if (!(bits & n.bit))
                continue;
            if (text[0])
                std::strcat(text, "+");
            std::strcat(text, n.name);
        }
    }
    if (static_cast<int>(std::strlen(text)) < size - 1) {
        std::strcpy(buffer, text);
        return buffer;
    }
    return nullptr;
}

const char* highlight_colour_text(int colour, int attributes, char* buffer, int size)
{
    const char* name = color_name(colour);
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name ? name : "no color");
    // A blank would end the entry when the line is read back, so "no color" is written as
    // "no-color".
    for (char* p = buffer; *p; ++p)
        if (*p == ' ')
            *p = '-';
    char attr[64];
    if (attributes && highlight_attr_text(attributes, attr, sizeof attr)) {
        const std::size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, static_cast<std::size_t>(size) - used, "&%s", attr);
    }
    return buffer;
}

const char* highlight_rule_text(const highlight_rule* rule)
{
    // The result lives in a static buffer that the next call overwrites, so callers copy it first,
    // as rule_line_add does.
    static char buffer[256];
    char threshold[128] = "";
    const bool rel_ok = rule->relation >= rel_eq && rule->relation <= rel_gt;
    switch (rule->kind) {
    case hl_percent:
        if (rel_ok)
            std::snprintf(threshold, sizeof threshold, "%s%d%%", relation_texts[rule->relation],
                          rule->threshold.a_int);
        else
            impossible("hl->behavior=percentage, rel error");
        break;
    case hl_absolute:
        if (rel_ok)
            std::snprintf(threshold, sizeof threshold, "%s%d", relation_texts[rule->relation],
                          rule->threshold.a_int);
        else
            impossible("hl->behavior=absolute, rel error");
        break;
    case hl_updown:
        if (rule->relation == rel_lt)
            std::strcpy(threshold, "down");
        else if (rule->relation == rel_gt)
            std::strcpy(threshold, "up");
        else if (rule->relation == rel_eq)
            std::strcpy(threshold, "changed");
        else
            impossible("hl->behavior=updown, rel error");
        break;
    case hl_textmatch: {
        // Prefers the word from the tables to the stored text, which restores the capitals lost
        // when the option was lowered.
        const char* word = rule->state != no_rule_state ? word_of_state(rule->field, rule->state)
                                                        : nullptr;
        if (rule->relation == rel_text && (word || rule->text[0]))
            std::snprintf(threshold, sizeof threshold, "%s", word ? word : rule->text);
        else
            impossible("hl->behavior=textmatch, rel or textmatch error");
        break;
    }
    case hl_always:
        std::strcpy(threshold, "always");
        break;
    default:
        break;
    }
    char colour[96];
    highlight_colour_text(rule->colour_word & 0xFF, (rule->colour_word >> 8) & 0xFF, colour,
                          sizeof colour);
    std::snprintf(buffer, sizeof buffer, "%s/%s/%s", status_field_name(rule->field), threshold,
                  colour);
    return buffer;
}

// Appends a line that borrows the rule pointer and copies the text. Its number is its place in the
// list, starting at 1, and is what remove_rule_line looks for.
void rule_line_add(int field, highlight_rule* rule, std::uint32_t mask, const char* text)
{
    rule_line* line = static_cast<rule_line*>(alloc_or_panic(sizeof(rule_line)));
    *line = rule_line{};
    line->field = field;
    line->rule = rule;
    line->condition_mask = mask;
    // A rule line is one option word: only a title's rank text keeps blanks.
    int n = 0;
    for (const char* p = text; *p && n < 255;) {
        const int step = static_cast<int>(sjis_char_length(p));
        if (*p == ' ' && field != BL_TITLE) {
            ++p;
            continue;
        }
        // Stops before a character that would not fit whole, so a two-byte character is not split
        // at the end of the 256-byte text.
        if (n + step > 255)
            break;
        std::memcpy(line->text + n, p, static_cast<std::size_t>(step));
        n += step;
        p += step;
    }
    line->text[n] = '\0';
    int number = 1;
    rule_line** tail = &rule_lines;
    while (*tail) {
        tail = &(*tail)->next;
        ++number;
    }
    line->number = number;
    *tail = line;
}

void rule_lines_free()
{
    while (rule_lines) {
        rule_line* next = rule_lines->next;
        std::free(rule_lines);
        rule_lines = next;
    }
}

// Rebuilds the list from the current rules, freeing the old lines first. Condition lines come
// last. Pointers to earlier lines are invalid after this.
void rule_lines_gather()
{
    rule_lines_free();
    for (int field = 0; field < BL_CONDITION; ++field)
        for (highlight_rule* r = blstats[0][field].rules; r; r = r->next)
            rule_line_add(field, r, 0, highlight_rule_text(r));
    condition_rule_lines_gather();
}

void condition_rule_lines_gather()
{
    struct group {
        int colour;
        int attributes;
        std::uint32_t mask;
    };
    // One slot per condition is enough, since in the worst case each condition has a look of its
    // own.
    group groups[condition_count];
    int group_count = 0;
    const struct { int word; int bit; } attribute_words[] = {
        {cond_word_dim, hl_attr_dim}, {cond_word_bold, hl_attr_bold},
        {cond_word_blink, hl_attr_blink}, {cond_word_underline, hl_attr_underline},
        {cond_word_inverse, hl_attr_inverse},
    };
    for (const condition_entry& c : condition_table) {
        int colour = status_no_colour;
        // A condition may have its bit in several colour words; the lowest colour number is the
        // one reported.
        for (int w = 0; w < 16; ++w) {
            if (condition_colour_masks[w] & c.mask) {
                colour = w;
                break;
            }
        }
        int attributes = hl_attr_none;
        for (const auto& a : attribute_words)
            if (condition_colour_masks[a.word] & c.mask)
                attributes |= a.bit;
        // Starts from hl_attr_none so that a condition without attributes has a definite value to
        // compare, and drops it again once a real attribute is found.
        if (attributes != hl_attr_none)
            attributes &= ~hl_attr_none;
        if (colour == status_no_colour && attributes == hl_attr_none)
            continue;
        // Conditions with the same colour and attributes share one line. The group's mask is kept
        // on the line so that removing it clears all of them together.
        int g = 0;
        while (g < group_count && !(groups[g].colour == colour && groups[g].attributes == attributes))
            ++g;
        if (g == group_count)
            groups[group_count++] = {colour, attributes, 0};
        groups[g].mask |= c.mask;
    }
    for (int g = 0; g < group_count; ++g) {
        char colour[96];
        // Passing 0 leaves the attribute part off, so a plain red condition is written as "red"
        // and not "red&normal".
        const int attributes = groups[g].attributes == hl_attr_none ? 0 : groups[g].attributes;
        highlight_colour_text(groups[g].colour, attributes, colour, sizeof colour);
        char text[256];
        std::snprintf(text, sizeof text, "condition/%s/%s", condition_mask_text(groups[g].mask),
                      colour);
        rule_line_add(BL_CONDITION, nullptr, groups[g].mask, text);
    }
}

int rule_line_count(int field)
{
    int n = 0;
    for (const rule_line* l = rule_lines; l; l = l->next)
        if (field == -1 || l->field == field)
            ++n;
    return n;
}

// Expects a number from the latest rule_lines_gather. The line itself stays in the list and the
// others keep their numbers, so several lines can be removed one after another.
bool remove_rule_line(int number)
{
    rule_line* line = rule_lines;
    while (line && line->number != number)
        line = line->next;
    if (!line)
        return false;
    if (line->field == BL_CONDITION) {
        // Clears the bits from the colour words and the attribute words alike, because either
        // would keep the condition highlighted.
        for (unsigned long& word : condition_colour_masks)
            word &= ~static_cast<unsigned long>(line->condition_mask);
        return true;
    }
    const int field = line->field;
    highlight_rule** link = &blstats[0][field].rules;
    // Searches the live list for the rule instead of using the line's pointer directly. A line
    // whose rule is already removed holds nullptr, so the walk reaches the end and the call
    // returns false.
    while (*link && *link != line->rule)
        link = &(*link)->next;
    if (!*link)
        return false;
    highlight_rule* gone = *link;
    *link = gone->next;
    // The link may have been the first set's head, so the second set has to be given the new head
    // before the rule is freed.
    set_rule_list(field, blstats[0][field].rules);
    for (auto& set : blstats) {
        if (set[field].current_rule == gone) {
            set[field].current_rule = nullptr;
            set[field].expiry_turn = 0;
        }
    }
    // The other set's record was only cleared above when it held the rule:
    // both share one current rule and one expiry.
    std::free(gone);
    line->rule = nullptr;
    return true;
}

// Counts written lines, so conditions that share a look count as one. It replaces and then frees
// rule_lines, and must not be called while a caller still uses lines it gathered.
int count_highlight_rules()
{
    rule_lines_gather();
    const int n = rule_line_count(-1);
    rule_lines_free();
    return n;
}

void show_rules_as_options()
{
    rule_lines_gather();
    // Without a window function in the port nothing is shown, but the gathered lines are still
    // freed at the end.
    const int window = live_port.create_dvwindow ? live_port.create_dvwindow(WIN_TEXT) : WIN_NONE;
    if (window != WIN_NONE) {
        for (const rule_line* l = rule_lines; l; l = l->next) {
            char line[232];
            // Cuts the rule to 231 bytes; with the 23 characters of the prefix that makes 254,
            // well within the 300-byte line.
            copy_rule_text(line, l->text, 231);
            char text[300];
            std::snprintf(text, sizeof text, "OPTIONS=hilite_status: %s", line);
            live_port.putstr(window, 0, text);
        }
        live_port.display_dvwindow(window, true);
        live_port.destroy_dvwindow(window);
    }
    rule_lines_free();
}
