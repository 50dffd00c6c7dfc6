// The option parser: splits an option text into statements, matches each to
// a boolean or compound option or a symbol override, and reports what it
// refuses into the open configuration-error collection.
#include "core/options/option_parser.h"

#include <cstdlib>
#include <cstring>

#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/display/default_symbols.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/hero/role_choice.h"
#include "core/objects/objects.h"
#include "core/options/config_reader.h"
#include "core/options/config_text_file.h"
#include "core/options/flags.h"
#include "core/options/option_tables.h"
#include "core/options/option_values.h"
#include "core/options/options_menu.h"
#include "core/options/pattern_rules.h"
#include "jp/kanji.h"

// Turns option text into settings in game_flags and iflags and into symbol overrides.
// parse_option_text cuts the text at its commas and gives each piece to parse_statement, which
// strips blanks and negation and then tries gender words, role choices, compound options, booleans
// and S_ overrides in that order. opt_initial and opt_from_file must be set before that, since the
// helpers read them to refuse startup-only options and to count duplicates. The text is edited in
// place, so it must be writable. A refused statement makes the result false, but the others still
// run.
bool opt_initial = false;
bool opt_from_file = false;
// Only ever raised here, so one redraw can serve several changed options.
bool redraw_after_options = false;

namespace {

// A buffer of its own, so no option value can share its address.
char empty_value_marker[1] = "";

bool is_space(char c)
{
    // Spelled out because isspace is undefined for negative char values, which the bytes of
    // two-byte characters can have.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The first ':' or '=' of text, or null. Neither byte can be the second byte
// of a two-byte character (those start at 0x40), so a byte search is safe.
char* value_separator(const char* text)
{
    const char* p = text;
    while (*p && *p != ':' && *p != '=')
        ++p;
    return *p ? const_cast<char*>(p) : nullptr;
}

bool duplicates_counted()
{
    // The counter arrays are null outside a file run, so both must be present before duplicates
    // are looked up.
    return opt_initial && opt_from_file && iflags.opt_booldup && iflags.opt_compdup;
}

void note_boolean_duplicate(const char* name)
{
    if (duplicates_counted() && is_duplicate_option(name, false))
        report_duplicate_option(name, false);
}

// The gender and alignment words a role statement may name; -2 is random.
struct word_value {
    const char* word;
    int value;
};
// The numbers agree with gender_statement, which stores 1 for female and 0 for male.
constexpr word_value gender_words[] = {{"male", 0}, {"female", 1}, {"random", -2}, {"*", -2}};
constexpr word_value align_words[] = {
    {"lawful", 0}, {"neutral", 1}, {"chaotic", 2}, {"random", -2}, {"*", -2},
};

template <std::size_t N>
int word_index(const word_value (&words)[N], const char* text)
{
    const std::size_t n = std::strlen(text);
    // An empty text would otherwise count as a prefix of the first word and choose "male" or
    // "lawful".
    if (n == 0)
        return -1;
    // Abbreviations are accepted: "n" gives 1 for neutral, while "lawfully" is longer than every
    // word and fails. Where several words fit, the first row wins.
    for (const word_value& w : words)
        if (n <= std::strlen(w.word) && compare_nocase_n(text, w.word, n) == 0)
            return w.value;
    // An unknown word gives -1, the same value as a choice not yet made.
    return -1;
}

// align, role/character, race and gender.
bool role_statement(char* opts, bool negated, bool& handled)
{
    struct role_option {
        const char* name;
        int minimum;
    };
    // The minimum is the shortest abbreviation taken: "char" is enough for character, while align,
    // role and race must be written in full.
    static constexpr role_option names[] = {
        {"align", 5}, {"role", 4}, {"character", 4}, {"race", 4}, {"gender", 4},
    };
    // Separates "not a role option, try the next kind" from "recognised but refused"; both return
    // false.
    handled = false;
    for (const role_option& option : names) {
        if (!match_option_name(opts, option.name, option.minimum, true))
            continue;
        handled = true;
        char* value = role_option_value(negated, option.name, opts);
        if (!value)
            return false;
        // One or two letters of the option name tell the five apart: 'a' is align, 'g' is gender,
        // a second letter 'a' is race, and role and character share the last branch.
        if (option.name[0] == 'a') {
            game_flags.initial_alignment = word_index(align_words, value);
        } else if (option.name[0] == 'g') {
            game_flags.initial_gender = word_index(gender_words, value);
        } else if (option.name[1] == 'a') {
            race_letter = value[0];
            game_flags.initial_race = parse_race_name(value);
        } else {
            copy_option_value(role_text, value, sizeof role_text);
            game_flags.initial_role = parse_role_name(value);
        }
        return true;
    }
    return false;
}

// female and male: the hero's body is not changed by an option in play.
bool gender_statement(char* opts, bool negated, bool& handled, bool result)
{
    // No value is allowed, so the whole statement must be the word: "fem" matches, "female:yes"
    // does not.
    const bool is_female = match_option_name(opts, "female", 3, false);
    const bool is_male = !is_female && match_option_name(opts, "male", 4, false);
    handled = is_female || is_male;
    if (!handled)
        return result;
    note_boolean_duplicate(is_female ? "female" : "male");
    // "!male" means female, and "!female" means male.
    const bool female = is_female ? !negated : negated;
    // In play, naming the sex the hero already has is accepted; only a change is refused.
    if (!opt_initial && female != game_flags.female) {
        config_error_printf("That is not anatomically possible.");
        return false;
    }
    game_flags.female = female;
    game_flags.initial_gender = female ? 1 : 0;
    return result;
}

// What changing a boolean during play must refresh.
void boolean_changed_in_play(const boolean_option& row)
{
    const char* name = row.name;
    const bool status_caps = (live_port.caps2 & (WC2_HILITE_STATUS | WC2_FLUSH_STATUS)) != 0;
    auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };
    if (is("time") || is("showexp")) {
        if (status_caps)
            status_initialize(true);
        game_context.status_refresh_wanted = true;
    } else if (is("fixinv") || is("sortpack") || is("implicit_uncursed")) {
        // Letters are reassigned before the window is refreshed, so that it shows the new ones.
        if (!game_flags.fixinv)
            reassign_inventory_letters();
        refresh_inventory_window();
    } else if (is("lit_corridor") || is("dark_room")) {
        recalc_vision(2);
        sight_update_due = true;
        // The redraw is asked for only when colour is on, while vision is recalculated either way.
        if (iflags.color)
            redraw_after_options = true;
    } else if (is("showrace") || is("use_inverse") || is("hilite_pile") || is("perm_invent")
               || is("ascii_map") || is("tiled_map") || is("hilite_pet") || is("color")) {
        redraw_after_options = true;
    } else if (is("hitpointbar")) {
        // Without one of the two status capabilities, changing this option refreshes nothing.
        if (status_caps) {
            status_initialize(true);
            redraw_after_options = true;
        }
    } else if (is("menucolors") || is("guicolor")) {
        refresh_inventory_window();
    }
}

bool boolean_statement(char* opts, const boolean_option& row, bool negated, bool result)
{
    // An option that is not available does not make the statement fail, so a configuration file
    // naming it still loads. Only switching it on in play gives a message.
    if (!option_has_flag(row)) {
        if (!opt_initial && !negated)
            msg_plain("\"%s\" option is not available.", row.name);
        return result;
    }
    if (!opt_initial && row.status == MOD_CONFIG) {
        refuse_in_play(row.name);
        return result;
    }
    // The value is optional here, so a bare "color" is not reported as lacking one.
    char* value = option_value(opts, true);
    if (value != empty_option_value) {
        // Negation and a value together would be ambiguous, so "!color:true" is refused.
        if (negated) {
            config_error_printf("Negated boolean '%s' should not have a parameter", row.name);
            return false;
        }
        // The value is compared whole and in lower case: "yes" is taken, but "Yes" or a value with
        // a leading blank is an illegal parameter.
        if (std::strcmp(value, "true") == 0 || std::strcmp(value, "yes") == 0) {
            negated = false;
        } else if (std::strcmp(value, "false") == 0 || std::strcmp(value, "no") == 0) {
            negated = true;
        } else {
            config_error_printf("Illegal parameter for a boolean");
            return false;
        }
    }
    // Leaves before the flag is stored, yet reports success, so the random input test is not
    // disturbed.
    if (!opt_initial && iflags.random_input_test && std::strcmp(row.name, "silent") == 0)
        return true;
    set_option_flag(row, !negated);
    note_boolean_duplicate(row.name);
    // Keeps the two map kinds opposite: "tiled_map" clears ascii_map, and "!tiled_map" sets it.
    if (std::strcmp(row.name, "ascii_map") == 0)
        iflags.tiled_map = negated;
    else if (std::strcmp(row.name, "tiled_map") == 0)
        iflags.ascii_map = negated;
    // Runs after the new value is stored, because the refresh reads it, as with fixinv.
    if (!opt_initial)
        boolean_changed_in_play(row);
    return result;
}

// The override is parsed from a copy, so that a refused statement is still
// whole in the unknown-option report.
bool symbol_override_statement(const char* opts)
{
    char copy[option_statement_max + 1];
    // Fits because parse_statement has already refused anything longer than option_statement_max,
    // and the buffer has one more byte for the terminator.
    std::strcpy(copy, opts);
    if (!parse_symbol_overrides(copy, symset_primary))
        return false;
    set_shown_symbols(1);
    check_gold_symbol();
    return true;
}

// One statement, already cut from its neighbours.
bool parse_statement(char* opts)
{
    bool result = true;
    // Checked before trimming, so surrounding blanks count towards the limit.
    if (std::strlen(opts) > option_statement_max) {
        config_error_printf("Option too long, max length is %i characters",
                            static_cast<int>(option_statement_max));
        return false;
    }
    while (is_space(*opts))
        ++opts;
    // Trailing white space is ASCII, never the second byte of a character.
    for (char* end = string_end(opts); end > opts && is_space(end[-1]);)
        *--end = '\0';
    // Two commas in a row, a trailing comma or an empty option text all end up here.
    if (!*opts) {
        config_error_printf("Empty statement");
        return false;
    }
    bool negated = false;
    // Each mark flips the sense, so "!nocolor" switches color on. "no" is stripped whatever
    // follows it, so an option whose own name began with "no" could not be matched.
    for (;;) {
        if (*opts == '!') {
            ++opts;
        } else if (compare_nocase_n(opts, "no", 2) == 0) {
            opts += 2;
        } else {
            break;
        }
        negated = !negated;
    }
    // Both spellings are at least five bytes long, so the text fits in place.
    if (match_option_name(opts, "colour", 5, false))
        std::memcpy(opts, "color", 6);

    bool handled = false;
    result = gender_statement(opts, negated, handled, result);
    if (handled)
        return result;
    const bool role_result = role_statement(opts, negated, handled);
    if (handled)
        return role_result && result;

    const bool duplicate = duplicates_counted() && is_duplicate_option(opts, true);
    bool accepted = true;
    if (parse_compound_option(opts, negated, duplicate, accepted))
        return accepted && result;

    // Three letters are enough, and the first fitting row is taken, so table order decides between
    // names that begin alike.
    for (const boolean_option* row = boolean_options; row->name; ++row)
        if (match_option_name(opts, row->name, 3, true))
            return boolean_statement(opts, *row, negated, result);

    // Tried last, and with a capital S only, so a symbol override cannot hide an option.
    if (std::strncmp(opts, "S_", 2) == 0 && symbol_override_statement(opts))
        return result;
    config_error_printf("Unknown option '%s'", opts);
    return false;
}

} // namespace

// Callers recognise it by its address, not its contents. option_value gives it for both "name" and
// "name:", so a missing and an empty value look the same.
char* const empty_option_value = empty_value_marker;

bool unknown_parameter(const char* name, const char* value)
{
    config_error_printf("Unknown %s parameter '%s'", name, value);
    // The constant result lets a caller report and refuse in a single return statement.
    return false;
}

bool parse_option_text(char* text, bool initial, bool from_file)
{
    opt_initial = initial;
    opt_from_file = from_file;
    // Statements take effect from the last to the first, so that in
    // "color,!color" the first one wins. Walked backwards in one pass: a long
    // options variable holds many thousands of commas. A comma (0x2C) is
    // never the second byte of a two-byte character.
    bool result = true;
    char* end = string_end(text);
    for (char* p = end; p > text; --p) {
        if (p[-1] != ',')
            continue;
        // The comma becomes the end of the statement to its left. "time,!color" runs "!color"
        // here, and what remains, "time", is parsed after the loop.
        p[-1] = '\0';
        if (!parse_statement(p))
            result = false;
    }
    if (!parse_statement(text))
        result = false;
    return result;
}

bool match_option_name(const char* text, const char* name, int minimum, bool value_allowed)
{
    std::size_t length;
    // Without values a separator is ordinary text, so "female:x" counts as eight characters and is
    // too long for the name.
    if (!value_allowed) {
        length = std::strlen(text);
    } else {
        const char* separator = value_separator(text);
        length = separator ? static_cast<std::size_t>(separator - text) : std::strlen(text);
        // Blanks before the separator do not count: "color : yes" is measured as five characters.
        while (length > 0 && text[length - 1] == ' ')
            --length;
    }
    // The text may be any prefix between the minimum and the full name. With a minimum of 3, "col"
    // and "color" match, while "co" and "colors" do not.
    return length >= static_cast<std::size_t>(minimum) && length <= std::strlen(name)
           && compare_nocase_n(text, name, length) == 0;
}

char* option_value(char* text, bool optional)
{
    char* separator = value_separator(text);
    // The result points into the caller's text, so it lives only as long as that buffer.
    if (separator && separator[1])
        return separator + 1;
    if (!optional)
        config_error_printf("'%s'の引数がありません", text);
    return empty_option_value;
}

char* startup_option_value(const char* name, char* text, bool optional)
{
    if (opt_initial)
        return option_value(text, optional);
    // In play the value is not even looked at; the caller sees the same marker as for a missing
    // value.
    refuse_in_play(name);
    return empty_option_value;
}

void refuse_in_play(const char* name)
{
    msg_plain("%s can be set only from DELVORAOPTIONS or %s.", name, ".ydelvorarc");
}

void copy_option_value(char* destination, const char* source, std::size_t n)
{
    // With no room even for the terminator, the destination is left untouched.
    if (n == 0)
        return;
    std::size_t used = 0;
    while (source[used] && source[used] != ',') {
        const std::size_t length = sjis_char_length(source + used);
        // Copies whole characters only, keeping one byte for the terminator. With n = 32 and 30
        // bytes used, a two-byte character would need 32 of the 31 available, so copying stops at
        // 30.
        if (used + length > n - 1)
            break;
        used += length;
    }
    std::memcpy(destination, source, used);
    destination[used] = '\0';
}

char* role_option_value(bool negated, const char* name, char* text)
{
    // Negating the option itself, as in "!role:x", is refused; negating its value, as in
    // "role:!x", is handled below.
    if (negated) {
        report_bad_negation(name, false);
        return nullptr;
    }
    char* value = startup_option_value(name, text, false);
    if (value == empty_option_value)
        return nullptr;
    bool value_negated = false;
    for (;;) {
        if (*value == '!')
            ++value;
        else if (compare_nocase_n(value, "no", 2) == 0)
            value += 2;
        else
            break;
        value_negated = !value_negated;
    }
    // A negated value excludes instead of choosing: it goes to set_role_filter, and null tells the
    // caller there is nothing to store.
    if (value_negated) {
        if (!set_role_filter(value))
            config_error_printf("Unknown negated parameter '%s'", value);
        return nullptr;
    }
    // Reached only for a real choice, so several exclusions such as "role:!x" and "role:!y" are
    // not reported here as duplicates.
    if (duplicates_counted() && is_duplicate_option(text, true))
        report_duplicate_option(text, true);
    return value;
}

bool parse_symbol_overrides(char* text, int set)
{
    // Last to first, stopping at the first refusal; see parse_option_text.
    char* end = string_end(text);
    // Runs down to p == text, so the first item is handled inside the loop, without a comma to
    // cut. Items to the right of a refused one have already taken effect.
    for (char* p = end; p >= text; --p) {
        if (p > text && p[-1] != ',')
            continue;
        if (p > text)
            p[-1] = '\0';
        char* separator = std::strchr(p, ':');
        if (!separator)
            separator = std::strchr(p, '=');
        if (!separator)
            return false;
        *separator = '\0';
        char* name = squeeze_spaces(p);
        char* value = squeeze_spaces(separator + 1);
        const symbol_name_entry* entry = find_symbol_name(name);
        if (!entry)
            return false;
        // Names in the ranges up to symrange_control are accepted but change nothing.
        if (entry->range > symrange_control) {
            const unsigned char ch = static_cast<unsigned char>(symbol_value(value));
            if (set == symset_rogue)
                set_rogue_override(*entry, ch);
            else
                set_primary_override(*entry, ch);
        }
    }
    return true;
}

int symbol_value(const char* text)
{
    // Works on a copy, so cutting at the closing quote below leaves the caller's text whole.
    char buffer[128];
    copy_until_newline(buffer, text, sizeof buffer - 1);
    const std::size_t length = std::strlen(buffer);
    // An empty text and a lone blank both give 0; any other single byte stands for itself.
    if (length <= 1)
        return is_space(buffer[0]) ? 0 : static_cast<unsigned char>(buffer[0]);
    char decoded[128];
    if (buffer[0] == '\'') {
        // Exactly 'x', so the byte between the quotes is taken without escape decoding, even if it
        // is a backslash.
        if (length == 3 && buffer[2] == '\'')
            return static_cast<unsigned char>(buffer[1]);
        // An escaped quote or backslash, four bytes in all, yields the third byte.
        if (length == 4 && buffer[1] == '\\' && buffer[3] == '\''
            && std::strchr("'\"\\", buffer[2]))
            return static_cast<unsigned char>(buffer[2]);
        char* last = std::strrchr(buffer, '\'');
        // The only quote is the opening one, so the text is unterminated and gives 0.
        if (last == buffer)
            return 0;
        *last = '\0';
        decode_escapes(buffer + 1, decoded);
    } else {
        decode_escapes(buffer, decoded);
    }
    // Only the first decoded byte counts; anything after it is ignored.
    return static_cast<unsigned char>(decoded[0]);
}

const symbol_name_entry* find_symbol_name(const char* text)
{
    char name[128];
    const char* separator = value_separator(text);
    std::size_t length = separator ? static_cast<std::size_t>(separator - text) : std::strlen(text);
    if (separator && length > 0 && text[length - 1] == ' ')
        --length;
    // Cuts to at most 127 bytes without splitting a two-byte character, leaving room for the
    // terminator.
    length = sjis_cut_length(text, std::min(length, sizeof name - 1));
    std::memcpy(name, text, length);
    name[length] = '\0';
    for (const symbol_name_entry* row = symbol_names; row->range != symrange_end; ++row) {
        const std::size_t row_length = std::strlen(row->name);
        // The text only has to begin with the row's name and may run on after it. The first such
        // row wins, so row order matters where one name begins another.
        if (length >= row_length && compare_nocase_n(name, row->name, row_length) == 0)
            return row;
    }
    return nullptr;
}

int text_attribute_by_name(const char* text, bool complain)
{
    for (int i = 0; i < attribute_name_count; ++i)
        if (loose_match(text, attribute_names[i].name, " -_", true))
            return attribute_names[i].value;
    // With complain false a caller can test whether a word is an attribute without adding an
    // error; -1 is returned either way.
    if (complain)
        config_error_printf("Unknown text attribute '%.50s'", text);
    return -1;
}

int colour_by_name(const char* text)
{
    int colour = -1;
    for (int i = 0; i < colour_name_count && colour < 0; ++i)
        if (loose_match(text, colour_names[i].name, " -_", true))
            colour = colour_names[i].value;
    // Numbers are tried only after the names: "12" gives 12, while "16" is out of range and is
    // reported.
    if (colour < 0 && is_digit_char(text[0]))
        colour = std::atoi(text);
    if (colour < 0 || colour > 15) {
        config_error_printf("Unknown color '%.60s'", text);
        // 16 lies just past the valid 0 to 15, so callers must test for it before using the result
        // as a colour.
        return 16;
    }
    return colour;
}

void oc_to_str(const char* classes, char* destination)
{
    // No size is passed: the destination needs one byte for each class in the text and one for the
    // terminator.
    char* out = destination;
    for (const char* p = classes; *p; ++p) {
        const int cls = *p;
        // An illegal class is reported and left out, so the result can be shorter than the input.
        if (cls < 0 || cls >= object_class_count)
            impossible("oc_to_str:  illegal object class %d", cls);
        else
            *out++ = default_object_classes[cls].ch;
    }
    *out = '\0';
}
