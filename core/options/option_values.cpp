// The compound option values, tried in a fixed order; the first option whose
// name matches takes the statement. Each handler reports its own refusals.
#include "core/options/option_values.h"

#include <cstdlib>
#include <cstring>

#include "core/commands/command_table.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/objects/objects.h"
#include "core/options/config_reader.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/menu_command_keys.h"
#include "core/options/option_parser.h"
#include "core/options/option_value_lists.h"
#include "core/options/options_menu.h"
#include "core/options/pattern_rules.h"
#include "core/options/symbol_set_file.h"
#include "jp/kanji.h"
#include "sys/windows/game_main.h"
#include "sys/windows/program_hooks.h"

namespace {

// The statement being handled, for the shared steps below.
struct statement {
    // The whole statement with its name still in front; pad_number measures its length and
    // font_option reads the window out of the name.
    char* opts;
    bool negated;
    // True when the option was already given; note_duplicate reports it, and play_mode also
    // refuses the statement for it.
    bool duplicate;
};

// This only reports. The handler goes on afterwards, so a repeated statement is still carried out
// unless the handler itself objects.
void note_duplicate(const statement& s)
{
    if (s.duplicate)
        report_duplicate_option(s.opts, true);
}

// The false result lets a handler report and refuse in a single return.
bool bad_negation(const char* name, bool with_value)
{
    report_bad_negation(name, with_value);
    return false;
}

// A start-up-only value; false (after the refusal) during play.
bool startup_value(const char* name, const statement& s, bool optional, char*& value)
{
    // The result says only whether this is start-up, not whether a value was found, so callers
    // must still test value with has_value.
    value = startup_option_value(name, s.opts, optional);
    return opt_initial;
}

// A value that is required and may not be negated.
bool plain_value(const statement& s, const char* name, char*& value)
{
    // Negation is refused before the value is looked at, so a handler using this step never sees a
    // negated statement.
    if (s.negated)
        return bad_negation(name, false);
    value = option_value(s.opts, false);
    return has_value(value);
}

// The same, taken at start-up only.
bool startup_plain_value(const statement& s, const char* name, char*& value)
{
    if (s.negated)
        return bad_negation(name, false);
    return startup_value(name, s, false, value) && has_value(value);
}

char lower(char c)
{
    return to_lower_char(c);
}

// Numeric options whose negation sets a default.
bool numeric_option(const statement& s, const char* name, int& field, int negated_default,
                    int missing_default = -1)
{
    // A value is required unless the statement is negated, and a negated one must not have any.
    // For pile_limit, "pile_limit:12" stores 12, "!pile_limit" stores 0 and "!pile_limit:3" is
    // refused.
    note_duplicate(s);
    char* value = option_value(s.opts, s.negated);
    if (has_value(value)) {
        if (s.negated)
            return bad_negation(name, true);
        field = std::atoi(value);
    } else if (s.negated) {
        // The number is stored without a range check; a caller with limits has to apply them
        // afterwards, as is done for pile_limit.
        field = negated_default;
    } else if (missing_default >= 0) {
        // A missing_default of -1 means there is none; the field then keeps its value, though the
        // result is still true.
        field = missing_default;
    }
    return true;
}

// An owned text replaced by a copy of value.
void replace_text(char*& field, const char* value)
{
    // The old text is freed before the copy is made, so value must not point into the field's own
    // text. A null field is fine, as free ignores it.
    std::free(field);
    field = dup_string(value);
}

// A value copied into a name buffer, cut on a character boundary.
void copy_name(char* destination, std::size_t size, const char* value)
{
    copy_option_value(destination, value, size);
}

bool pet_type(const statement& s)
{
    note_duplicate(s);
    char* value;
    if (!startup_value("pettype", s, s.negated, value))
        return false;
    // Only the negated form is complete without a value; it stores 'n', the same as a value
    // beginning with n.
    if (!has_value(value)) {
        if (!s.negated)
            return false;
        preferred_pet = 'n';
        return true;
    }
    if (s.negated)
        return bad_negation("pettype", true);
    // Only the first letter counts, in either case. Some letters are second names for one pet: f
    // is stored as 'c' and q as 'h'. A star stores 0 in place of a letter.
    switch (lower(value[0])) {
    case 'c': case 'f': preferred_pet = 'c'; break;
    case 'd': preferred_pet = 'd'; break;
    case 'h': case 'q': preferred_pet = 'h'; break;
    case 'n': preferred_pet = 'n'; break;
    case '*': preferred_pet = 0; break;
    default:
        msg_plain("'%s'はペットの種類として受け付けられません．", value);
        return false;
    }
    return true;
}

bool pet_name(const statement& s, const char* name, char* field)
{
    note_duplicate(s);
    char* value;
    if (!startup_plain_value(s, name, value))
        return false;
    // The name buffers hold 64 bytes; the names keep 62.
    copy_name(field, 63, value);
    clean_name_chars(field);
    return true;
}

// mouse_support and number_pad read a number in a small range; the short
// old form of the statement carries no value.
bool pad_number(const statement& s, const char* name, std::size_t old_form_length, int low,
                int high, int& number, bool& given)
{
    note_duplicate(s);
    // A statement no longer than the option's name has no room for a value. With 10 for
    // number_pad, "number_pad" is the old form and "number_pad:2", 12 characters long, is not.
    const bool old_form = std::strlen(s.opts) <= old_form_length;
    char* value = option_value(s.opts, old_form || !opt_initial);
    given = false;
    if (!has_value(value) || old_form) {
        // The old form means 1, or 0 when negated. A longer plain statement whose value is missing
        // in play gives -2, which lies outside both callers' ranges and tells them to change
        // nothing.
        number = (old_form || s.negated || opt_initial) ? !s.negated : -2;
        return true;
    }
    if (s.negated)
        return bad_negation(name, true);
    number = std::atoi(value);
    // atoi returns 0 for text that is no number, so a 0 counts only when the value really begins
    // with that digit: "0" is taken and "x" is refused.
    if ((number == 0 && value[0] != '0') || number < low || number > high) {
        config_error_printf("Illegal %s parameter '%s'", name, value);
        return false;
    }
    given = true;
    return true;
}

bool mouse_support(const statement& s)
{
    int number;
    bool given;
    if (!pad_number(s, "mouse_support", 13, 0, 2, number, given))
        return false;
    if (number == -2)
        return true;
    const int before = iflags.mouse_support;
    iflags.mouse_support = number;
    // The console is switched only in play and only when the setting differs; at start-up the
    // number is just stored.
    if (!opt_initial && before != number)
        set_console_mouse_mode();
    return true;
}

bool number_pad(const statement& s)
{
    int number;
    bool given;
    if (!pad_number(s, "number_pad", 10, -1, 4, number, given))
        return false;
    if (number == -2) {
        // nothing to change
    } else if (number == -1) {
        // -1 and 0 both turn the pad off; what tells them apart afterwards is the mode, 1 for -1
        // and 0 for 0.
        iflags.number_pad_mode = 1;
        iflags.number_pad_on = false;
    } else if (number == 0) {
        iflags.number_pad_on = false;
        iflags.number_pad_mode = 0;
    } else {
        // The numbers 1 to 4 turn the pad on and spread two choices over the mode bits: 1 gives
        // mode 0, 2 gives 1, 3 gives 2 and 4 gives 3.
        iflags.number_pad_on = true;
        iflags.number_pad_mode = 0;
        if (number == 2 || number == 4)
            iflags.number_pad_mode |= 1;
        if (number == 3 || number == 4)
            iflags.number_pad_mode |= 2;
    }
    // The layout is rebuilt and the port told in every case that gets this far, even when nothing
    // changed. A port may leave its number_pad entry null, hence the test.
    reset_key_layout(false);
    if (live_port.number_pad)
        live_port.number_pad(iflags.number_pad_on ? 1 : 0);
    return true;
}

bool symbol_set(const statement& s, int slot, const char* name)
{
    note_duplicate(s);
    char* value;
    if (!plain_value(s, name, value))
        return false;
    // The name goes into the slot first because load_symbol_file is told only the slot. If loading
    // fails, the slot is cleared again, so no name stays behind without its symbols.
    replace_text(symset[slot].name, value);
    if (!load_symbol_file(slot)) {
        clear_symset_entry(slot, true);
        config_error_printf("Unable to load symbol set \"%s\" from \"%s\"", value, "symbols");
        return false;
    }
    // The rogue set is made active at once only when the hero stands on that level in play;
    // otherwise it waits in its slot. The primary branch updates the shown symbols straight away.
    if (slot == symset_rogue) {
        if (!opt_initial && hero_on_rogue_level())
            activate_symbol_set(symset_rogue);
    } else {
        set_shown_symbols(symset[symset_primary].name ? 1 : 0);
    }
    redraw_after_options = true;
    return true;
}

bool run_mode(const statement& s)
{
    note_duplicate(s);
    if (s.negated) {
        // Negation means mode 0, the same as "teleport".
        game_flags.runmode = 0;
        return true;
    }
    char* value = option_value(s.opts, false);
    if (!has_value(value))
        return false;
    static constexpr const char* modes[] = {"teleport", "run", "walk", "crawl"};
    // The value may be shortened but not lengthened: "w" and "walk" give 2, "walking" is refused.
    // The index in modes is the stored number, so the order of the words must stay.
    const std::size_t n = std::strlen(value);
    for (int i = 0; i < 4; ++i)
        if (n <= std::strlen(modes[i]) && compare_nocase_n(value, modes[i], n) == 0) {
            game_flags.runmode = i;
            return true;
        }
    return unknown_parameter("runmode", value);
}

bool menu_colour(const statement& s)
{
    char* value;
    if (!startup_plain_value(s, "menucolor", value))
        return false;
    // Repeats are not reported as duplicates here, since each statement hands one more rule to
    // add_menu_color.
    return add_menu_color(value);
}

bool message_window_option(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, true);
    if (!has_value(value)) {
        // Without a value the plain name stores 'f' and the negated one 's'; both are also letters
        // that may be given as a value.
        iflags.msg_window = s.negated ? 's' : 'f';
        return true;
    }
    if (s.negated)
        return bad_negation("msg_window", true);
    const char c = lower(value[0]);
    // strchr finds the terminator of its list when asked for a zero character, so that case needs
    // its own test.
    if (!std::strchr("cfrs", c) || c == '\0')
        return unknown_parameter("msg_window", value);
    iflags.msg_window = c;
    return true;
}

// The statements beginning with "font": names and sizes of each window's font.
bool font_option(const statement& s)
{
    struct font_field {
        const char* suffix;
        char* iflags_record::*name;
        int iflags_record::*size;
    };
    static constexpr font_field fields[] = {
        {"map", &iflags_record::font_map, &iflags_record::font_size_map},
        {"message", &iflags_record::font_message, &iflags_record::font_size_message},
        {"text", &iflags_record::font_text, &iflags_record::font_size_text},
        {"menu", &iflags_record::font_menu, &iflags_record::font_size_menu},
        {"status", &iflags_record::font_status, &iflags_record::font_size_status},
    };
    // The caller has matched the first four letters, "font", so the rest begins right after them.
    const char* rest = s.opts + 4;
    bool size = false;
    if (compare_nocase_n(rest, "_size", 5) == 0) {
        size = true;
        rest += 5;
    }
    for (const font_field& field : fields) {
        const std::size_t n = std::strlen(field.suffix);
        const char* after = rest;
        // The underscore before the window's name is optional for a font name but required after
        // "_size". So "fontmap" and "font_map" both name the map font, and "font_size_map:12"
        // stores 12 as its size.
        if (*after == '_')
            ++after;
        else if (size)
            continue;
        if (compare_nocase_n(after, field.suffix, n) != 0)
            continue;
        char* value = option_value(s.opts, false);
        if (size) {
            note_duplicate(s);
            // A size statement that is negated or has no value leaves the size as it was and still
            // counts as accepted.
            if (!s.negated && has_value(value))
                iflags.*field.size = std::atoi(value);
            return true;
        }
        if (has_value(value)) {
            replace_text(iflags.*field.name, value);
            return true;
        }
        return s.negated ? bad_negation("font", true) : true;
    }
    return unknown_parameter("font", s.opts);
}

bool fruit_option(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, s.negated || !opt_initial);
    if (s.negated) {
        if (has_value(value))
            return bad_negation("fruit", true);
        user_fruit_name[0] = '\0';
    } else if (!has_value(value)) {
        return false;
    } else {
        squeeze_spaces(value);
        fruit_entry* replaced = nullptr;
        // In play each fruit name has an entry, so a new name needs either a free number or an old
        // entry to take over. At start-up only the name is set and no entry is looked up.
        if (!opt_initial) {
            int highest = 0;
            if (!fruit_by_name(value, false, &highest)) {
                // While made_fruit is false, the entry of the current name can be reused for the
                // new one. Only when no entry is replaced does the limit apply: with 100 as the
                // highest number, another new name is turned down with a message, yet the
                // statement counts as accepted.
                if (!made_fruit)
                    replaced = fruit_by_name(user_fruit_name, false, nullptr);
                if (!replaced && highest >= 100) {
                    msg_plain("そんなに何回もやってもほとんど意味はない．");
                    return true;
                }
            }
        }
        copy_name(user_fruit_name, 32, value);
        clean_name_chars(user_fruit_name);
        // Cleaning can leave nothing of the name, so the default is put in before the entry is
        // made. A null replaced passes on that no entry is being taken over.
        if (!opt_initial) {
            if (!user_fruit_name[0])
                std::strcpy(user_fruit_name, "ねばねばカビ");
            add_fruit_name(user_fruit_name, replaced);
            msg_plain("Fruit is now \"%s\".", user_fruit_name);
            return true;
        }
    }
    // This catches the negated form, which has just emptied the name, and a start-up name that
    // cleaning emptied, so the name is never left blank.
    if (!user_fruit_name[0])
        std::strcpy(user_fruit_name, "ねばねばカビ");
    return true;
}

bool letter_choice(const statement& s, const char* name, const char* letters, char& field)
{
    note_duplicate(s);
    // Negation is handled before the start-up test, so it works in play too, while choosing a
    // letter does not.
    if (s.negated) {
        field = 'n';
        return true;
    }
    char* value;
    if (!startup_value(name, s, false, value) || !has_value(value))
        return false;
    const char c = lower(value[0]);
    // The zero test is needed because strchr would find the terminator of letters and accept an
    // empty choice.
    if (c == '\0' || !std::strchr(letters, c))
        return unknown_parameter(name, value);
    field = c;
    return true;
}

bool whatis_filter(const statement& s)
{
    note_duplicate(s);
    // Negation stores 0 as the letter n does, but it is also accepted in play; the letters are
    // taken at start-up only.
    if (s.negated) {
        iflags.whatis_filter = 0;
        return true;
    }
    char* value;
    if (!startup_value("whatis_filter", s, false, value) || !has_value(value))
        return false;
    switch (lower(value[0])) {
    case 'n': iflags.whatis_filter = 0; return true;
    case 'v': iflags.whatis_filter = 1; return true;
    case 'a': iflags.whatis_filter = 2; return true;
    default: return unknown_parameter("whatis_filter", value);
    }
}

bool boulder_option(const statement& s)
{
    note_duplicate(s);
    char* value;
    if (!plain_value(s, "boulder", value))
        return false;
    char decoded[256];
    decode_escapes(value, decoded);
    const unsigned char c = static_cast<unsigned char>(decoded[0]);
    const char* conflict = nullptr;
    // A class number below symbol_monster_classes means the character already draws a monster. The
    // digits 1 to 5 are kept for warnings, so "3" cannot become the boulder. A zero character
    // passes both tests.
    if (c && char_to_monster_class(c) < symbol_monster_classes)
        conflict = "monster";
    else if (c >= '1' && c <= '5')
        conflict = "warning";
    if (conflict) {
        config_error_printf("Badoption - boulder symbol '%s' would conflict with a %s symbol",
                            ctrl_char_text(c), conflict);
        // A conflict is reported but counts as accepted, and the old boulder symbol stays.
        return true;
    }
    // Both override tables are set, so the choice holds for the primary and the rogue symbol set
    // alike.
    primary_overrides[symbol_boulder] = c;
    rogue_overrides[symbol_boulder] = c;
    if (!opt_initial) {
        const int active = hero_on_rogue_level() ? symset_rogue : symset_primary;
        // In play the map is already using its symbols, so the shown one is replaced too, read
        // back for the set that is active on this level. A result of 0 leaves the shown symbol
        // alone.
        if (const unsigned char shown = other_symbol_of(other_boulder, active))
            shown_symbols[symbol_boulder] = shown;
        redraw_after_options = true;
    }
    return true;
}

bool player_name_option(const statement& s)
{
    note_duplicate(s);
    char* value;
    if (!startup_plain_value(s, "name", value))
        return false;
    copy_name(player_name, sizeof player_name, value);
    return true;
}

// altkeyhandler and subkeyvalue reach the console's keyboard; the graphical
// program's hooks take the value and do nothing.
bool keyboard_option(const statement& s, const char* name, void (*hook)(const char*))
{
    char* value;
    if (!plain_value(s, name, value))
        return false;
    hook(value);
    return true;
}

bool alignment_option(const statement& s, const char* name, int& field)
{
    char* value = option_value(s.opts, s.negated);
    if (s.negated)
        return bad_negation(name, true);
    if (!has_value(value))
        return false;
    struct side {
        const char* word;
        int value;
    };
    // The stored numbers do not follow the order of the words: left is 1, right 2, top 3 and
    // bottom 4.
    static constexpr side sides[] = {{"left", 1}, {"top", 3}, {"right", 2}, {"bottom", 4}};
    for (const side& each : sides)
        if (compare_nocase_n(value, each.word, std::strlen(each.word)) == 0) {
            field = each.value;
            return true;
        }
    return unknown_parameter(name, value);
}

bool pack_order(const statement& s)
{
    note_duplicate(s);
    char* value;
    if (!plain_value(s, "packorder", value))
        return false;
    return change_inventory_order(value);
}

bool pickup_burden(const statement& s)
{
    note_duplicate(s);
    char* value;
    if (!startup_plain_value(s, "pickup_burden", value))
        return false;
    // The position of the letter is the stored level, from u as 0 to l as 5. The letter t is
    // handled apart because it shares level 4 with o and has no place of its own.
    static constexpr char letters[] = "ubsnol";
    const char c = lower(value[0]);
    if (c == 't') {
        game_flags.pickup_burden = 4;
        return true;
    }
    const char* at = c ? std::strchr(letters, c) : nullptr;
    if (!at)
        return unknown_parameter("pickup_burden", value);
    game_flags.pickup_burden = static_cast<int>(at - letters);
    return true;
}

bool play_mode(const statement& s)
{
    note_duplicate(s);
    if (s.negated)
        return bad_negation("playmode", false);
    // A second playmode is refused outright, so the mode given first stands.
    if (s.duplicate)
        return false;
    char* value = option_value(s.opts, false);
    if (!has_value(value))
        return false;
    // Six letters are enough for "normal" and what follows them is ignored, while "play" must
    // match in full. Every branch sets both flags, so debug and explore mode are never on
    // together.
    if (compare_nocase_n(value, "normal", 6) == 0 || equal_nocase(value, "play")) {
        game_flags.debug_mode = game_flags.explore_mode = false;
    } else if (compare_nocase_n(value, "explor", 6) == 0
               || compare_nocase_n(value, "discov", 6) == 0) {
        game_flags.explore_mode = true;
        game_flags.debug_mode = false;
    } else if (compare_nocase_n(value, "debug", 5) == 0
               || compare_nocase_n(value, "wizard", 6) == 0) {
        game_flags.debug_mode = true;
        game_flags.explore_mode = false;
    } else {
        config_error_printf("Invalid value for \"%s\":%s", "playmode", value);
        return false;
    }
    return true;
}

bool player_selection(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, s.negated);
    if (s.negated)
        return bad_negation("player_selection", true);
    if (!has_value(value))
        return false;
    // Only the first six letters are compared, so longer values with the same start are taken as
    // well.
    if (compare_nocase_n(value, "dialog", 6) == 0)
        iflags.player_selection = 0;
    else if (compare_nocase_n(value, "prompt", 6) == 0)
        iflags.player_selection = 1;
    else
        return unknown_parameter("player_selection", value);
    return true;
}

bool character_code(const statement& s)
{
    char* value = startup_option_value("kcode", s.opts, false);
    // At start-up the code is set even without a value, with a zero character standing for the
    // missing one. In play nothing is set, but the result is still true.
    if (opt_initial)
        set_output_kcode(has_value(value) ? value[0] : '\0');
    return true;
}

bool sort_loot(const statement& s)
{
    char* value;
    if (!startup_value("sortloot", s, false, value) || !has_value(value))
        return false;
    const char c = lower(value[0]);
    if (c != 'f' && c != 'l' && c != 'n')
        return unknown_parameter("sortloot", value);
    // The lower-case letter itself is stored, not a number, so f, l and n are the possible results
    // of this option.
    game_flags.sortloot = c;
    return true;
}

bool suppress_alert(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, s.negated);
    if (s.negated)
        return bad_negation("suppress_alert", false);
    if (!has_value(value))
        return false;
    set_feature_alert(value, "suppress_alert");
    return true;
}

bool map_mode(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, s.negated);
    if (s.negated)
        return bad_negation("map_mode", true);
    if (!has_value(value))
        return false;
    // This word must match in full, because "tiles_fit_to_screen" begins with it and would
    // otherwise end up as mode 0.
    if (equal_nocase(value, "tiles")) {
        iflags.map_mode = 0;
        return true;
    }
    // Longer names first where one is the start of another.
    struct mode {
        const char* word;
        int value;
    };
    // Each word is compared over its own length, so extra characters after it are ignored. Two
    // words, "fit_to_screen" and "ascii_fit_to_screen", share the number 10.
    static constexpr mode modes[] = {
        {"ascii4x6", 1}, {"ascii6x8", 2}, {"ascii8x8", 3}, {"ascii16x8", 4}, {"ascii7x12", 5},
        {"ascii8x12", 6}, {"ascii16x12", 7}, {"ascii12x16", 8}, {"ascii10x18", 9},
        {"fit_to_screen", 10}, {"ascii_fit_to_screen", 10}, {"tiles_fit_to_screen", 11},
    };
    for (const mode& m : modes)
        if (compare_nocase_n(value, m.word, std::strlen(m.word)) == 0) {
            iflags.map_mode = m.value;
            return true;
        }
    return unknown_parameter("map_mode", value);
}

bool tile_file(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, false);
    if (!has_value(value))
        return false;
    replace_text(iflags.tile_file, value);
    return true;
}

bool window_type(const statement& s)
{
    note_duplicate(s);
    // Once the port is fixed the statement is accepted and ignored, with no look at its value, so
    // a settings file naming another port causes no error.
    if (port_choice_fixed)
        return true;
    char* value;
    if (!startup_plain_value(s, "windowtype", value))
        return false;
    char type[16];
    copy_option_value(type, value, sizeof type);
    // While the choice is deferred, the name is only noted in requested_port_type; otherwise the
    // port is chosen at once. The name has been cut to fit the 16 bytes of type in either case.
    if (port_choice_deferred)
        copy_option_value(requested_port_type, type, sizeof requested_port_type);
    else
        choose_port(type);
    return true;
}

bool status_lines(const statement& s)
{
    char* value = option_value(s.opts, true);
    int lines;
    bool result = true;
    // Negation is reported and gives a false result, yet it still goes on to set two lines.
    if (s.negated) {
        report_bad_negation("statuslines", true);
        lines = 2;
        result = false;
    } else {
        // A missing value becomes 0, which the check below refuses along with every number other
        // than 2 and 3.
        lines = has_value(value) ? std::atoi(value) : 0;
    }
    if (lines != 2 && lines != 3) {
        config_error_printf("'%s' requires a value of 2 or 3", "statuslines");
        return false;
    }
    iflags.statuslines = lines;
    if (!opt_initial)
        redraw_after_options = true;
    return result;
}

bool menu_style(const statement& s)
{
    note_duplicate(s);
    // A statement shorter than six characters, such as "menu", or a negated one may come without a
    // value. It then counts as "f" (2) or, when negated, as "n" (0). The full "menustyle" needs a
    // value.
    const bool required = std::strlen(s.opts) >= 6 && !s.negated;
    char* value = option_value(s.opts, !required);
    if (!has_value(value)) {
        if (required)
            return false;
        value = const_cast<char*>(s.negated ? "n" : "f");
    }
    switch (lower(value[0])) {
    case 't': case 'n': game_flags.menustyle = 0; return true;
    case 'c': game_flags.menustyle = 1; return true;
    case 'f': game_flags.menustyle = 2; return true;
    case 'p': game_flags.menustyle = 3; return true;
    default: return unknown_parameter("menustyle", value);
    }
}

bool menu_headings(const statement& s)
{
    note_duplicate(s);
    char* value;
    if (!startup_plain_value(s, "menu_headings", value))
        return false;
    const int attr = text_attribute_by_name(value, true);
    // A negative number means the name is no known attribute; the old heading style is kept.
    if (attr < 0)
        return false;
    iflags.menu_headings = attr;
    return true;
}

bool menu_key_option(const statement& s, const char* name, char command)
{
    note_duplicate(s);
    char* value;
    if (!plain_value(s, name, value))
        return false;
    char decoded[256];
    // Escapes are decoded first and only the first resulting character is used as the key. The
    // check for refused keys must see this decoded key, before the alias is added.
    decode_escapes(value, decoded);
    const char key = decoded[0];
    if (refused_menu_key(key))
        return false;
    add_menu_key_alias(key, command);
    return true;
}

bool hilite_status(const statement& s)
{
    note_duplicate(s);
    char* value = option_value(s.opts, true);
    if (s.negated && has_value(value)) {
        clear_highlight_rules();
        return true;
    }
    if (!has_value(value)) {
        config_error_printf("Value is mandatory for hilite_status");
        return false;
    }
    return parse_hilite_status_option(value, opt_from_file);
}

bool status_hilites(const statement& s)
{
    if (s.negated) {
        iflags.statushilites = 0;
    } else {
        char* value = option_value(s.opts, true);
        // Without a value the count is 3. A negative number becomes 1, while 0 stays 0, the same
        // as the negated form.
        const int turns = has_value(value) ? std::atoi(value) : 3;
        iflags.statushilites = turns < 0 ? 1 : turns;
    }
    // Statements read from a file only store the number; a change from elsewhere restarts the
    // highlights at once.
    if (!opt_from_file)
        restart_status_highlights();
    return true;
}

bool load_graphics(int slot, const char* name)
{
    // As in symbol_set, the name must be in the slot before loading, and a failure empties the
    // slot so that later tests of the name find it free.
    replace_text(symset[slot].name, name);
    if (load_symbol_file(slot))
        return true;
    clear_symset_entry(slot, true);
    return false;
}

bool dec_graphics(const statement& s)
{
    note_duplicate(s);
    if (s.negated)
        return true;
    // A primary set that is already named is never replaced: the first test then fails the
    // statement before any loading is tried. The negated form above is accepted and does nothing.
    if (symset[symset_primary].name || !load_graphics(symset_primary, "DECgraphics")) {
        config_error_printf("Failure to load symbol set %s.", "DECgraphics");
        return false;
    }
    set_shown_symbols(1);
    return true;
}

bool ibm_graphics(const statement& s)
{
    note_duplicate(s);
    if (s.negated)
        return true;
    // The slot number is the index into this array, so symset_primary and symset_rogue have to
    // stay 0 and 1.
    static constexpr const char* names[2] = {"IBMgraphics", "RogueIBM"};
    bool failed = false;
    const char* last = names[0];
    for (int slot = symset_primary; slot <= symset_rogue; ++slot) {
        last = names[slot];
        // A slot already in use is left alone and counts as a failure, but the other slot is still
        // tried. A set that cannot be loaded ends the loop.
        if (symset[slot].name) {
            failed = true;
            continue;
        }
        if (!load_graphics(slot, names[slot])) {
            failed = true;
            break;
        }
    }
    if (failed) {
        config_error_printf("Failure to load symbol set %s.", last);
        return false;
    }
    // Reached only when both slots were filled, so the symbols never change after a partial
    // failure. On the rogue level in play, that level's set is made active as well.
    set_shown_symbols(1);
    if (!opt_initial && hero_on_rogue_level())
        activate_symbol_set(symset_rogue);
    return true;
}

// The minimum is the number of letters that must be given, so an option with 3 can be shortened to
// its first three letters.
bool named(const statement& s, const char* name, int minimum)
{
    return match_option_name(s.opts, name, minimum, true);
}

// Taking the full length as the minimum rules out shortened names.
bool full_name(const statement& s, const char* name)
{
    return match_option_name(s.opts, name, static_cast<int>(std::strlen(name)), true);
}

} // namespace

void set_warning_symbol(int level, unsigned char ch)
{
    // Six levels, 0 to 5, have a symbol; any other level is ignored, which keeps the writes below
    // inside the warning symbols.
    if (level < 0 || level > 5)
        return;
    // Both override tables are set so the symbol holds for either set, and the shown table is set
    // too, so it takes effect without loading a set again.
    primary_overrides[symbol_warning_first + level] = ch;
    rogue_overrides[symbol_warning_first + level] = ch;
    shown_symbols[symbol_warning_first + level] = ch;
}

bool warning_symbols_option(char* opts, const char* name)
{
    char* value = startup_option_value(name, opts, false);
    // During play, or without a value, nothing changes, and the result is still true.
    if (!opt_initial || !has_value(value))
        return true;
    char decoded[256];
    decode_escapes(value, decoded);
    // Characters go to the levels in order from 0. A value of "abc" sets levels 0 to 2 and leaves
    // 3 to 5 as they were; anything after the sixth character is ignored.
    for (int level = 0; level < 6 && decoded[level]; ++level)
        set_warning_symbol(level, static_cast<unsigned char>(decoded[level]));
    return true;
}

// The result says whether the name was recognised, and accepted whether its handler took the
// statement. A refused value thus gives true with accepted false, and accepted is written only
// when the result is true.
bool parse_compound_option(char* opts, bool negated, bool duplicate, bool& accepted)
{
    const statement s{opts, negated, duplicate};
    auto take = [&accepted](bool result) {
        accepted = result;
        return true;
    };
    // The tests run from top to bottom and the first match wins, so a new option must be placed,
    // and its minimum chosen, so that no earlier short form catches it. For example, "msg" goes to
    // msghistory and "msg_" is needed for msg_window.
    if (named(s, "pettype", 3))
        return take(pet_type(s));
    if (named(s, "catname", 3))
        return take(pet_name(s, "catname", catname));
    if (named(s, "dogname", 3))
        return take(pet_name(s, "dogname", dogname));
    if (named(s, "horsename", 5))
        return take(pet_name(s, "horsename", horsename));
    if (named(s, "mouse_support", 13))
        return take(mouse_support(s));
    if (named(s, "number_pad", 10))
        return take(number_pad(s));
    if (named(s, "roguesymset", 7))
        return take(symbol_set(s, symset_rogue, "roguesymset"));
    if (named(s, "symset", 6))
        return take(symbol_set(s, symset_primary, "symset"));
    if (named(s, "runmode", 4))
        return take(run_mode(s));
    if (named(s, "menucolor", 9))
        return take(menu_colour(s));
    if (named(s, "msghistory", 3)) {
        // In play the change is refused before the value is read. At start-up, negation sets the
        // history to 0.
        if (!opt_initial) {
            note_duplicate(s);
            refuse_in_play("msghistory");
            return take(false);
        }
        return take(numeric_option(s, "msghistory", iflags.msghistory, 0));
    }
    if (named(s, "msg_window", 4))
        return take(message_window_option(s));
    // Any statement beginning with these four letters ends here, and font_option itself reports
    // one that names no window.
    if (compare_nocase_n(opts, "font", 4) == 0)
        return take(font_option(s));
    if (named(s, "fruit", 2))
        return take(fruit_option(s));
    if (named(s, "whatis_coord", 8))
        return take(letter_choice(s, "whatis_coord", "ncfms", iflags.whatis_coord));
    if (named(s, "whatis_filter", 8))
        return take(whatis_filter(s));
    if (named(s, "warnings", 5)) {
        // The negation is refused here because warning_symbols_option is not told about it.
        if (negated)
            return take(bad_negation("warnings", false));
        return take(warning_symbols_option(opts, "warnings"));
    }
    if (named(s, "boulder", 7))
        return take(boulder_option(s));
    if (named(s, "name", 4))
        return take(player_name_option(s));
    if (named(s, "altkeyhandler", 4)) {
        // keyboard_option does not report duplicates itself, so it is done here for this option.
        note_duplicate(s);
        return take(keyboard_option(s, "altkeyhandler", load_alt_key_handler));
    }
    if (named(s, "align_status", 12))
        return take(alignment_option(s, "align_status", iflags.align_status));
    if (named(s, "align_message", 13)) {
        note_duplicate(s);
        return take(alignment_option(s, "align_message", iflags.align_message));
    }
    if (named(s, "packorder", 4))
        return take(pack_order(s));
    if (named(s, "paranoid_confirmation", 8))
        return take(paranoid_confirmation_option(opts, negated));
    // This older name has no field of its own. It switches the single bit 0x20, the "pray" row of
    // paranoia_rows, and leaves the other confirmations alone.
    if (match_option_name(opts, "prayconfirm", 4, false)) {
        if (negated)
            game_flags.confirm_actions &= ~0x20;
        else
            game_flags.confirm_actions |= 0x20;
        return take(true);
    }
    if (named(s, "pickup_burden", 8))
        return take(pickup_burden(s));
    if (named(s, "pickup_types", 8)) {
        note_duplicate(s);
        return take(pickup_types_option(opts, negated));
    }
    if (named(s, "pile_limit", 4)) {
        // The bare name gives 5 and the negated one 0. As the number is stored unchecked, a
        // negative one is mended afterwards: "pile_limit:-3" stores -3 and then becomes 5.
        const bool ok = numeric_option(s, "pile_limit", game_flags.pile_limit, 0, 5);
        if (game_flags.pile_limit < 0)
            game_flags.pile_limit = 5;
        return take(ok);
    }
    if (named(s, "playmode", 4))
        return take(play_mode(s));
    if (named(s, "player_selection", 16))
        return take(player_selection(s));
    if (named(s, "disclose", 7)) {
        note_duplicate(s);
        return take(disclose_option(opts, negated));
    }
    // Three letters decide, and whatever follows them in the name is not checked.
    if (compare_nocase_n(opts, "kco", 3) == 0)
        return take(character_code(s));
    if (named(s, "scores", 4)) {
        note_duplicate(s);
        if (negated)
            return take(bad_negation("scores", false));
        return take(scores_option(opts));
    }
    if (named(s, "sortloot", 4))
        return take(sort_loot(s));
    if (named(s, "suppress_alert", 4))
        return take(suppress_alert(s));
    if (named(s, "map_mode", 8))
        return take(map_mode(s));
    // Negation puts back a working default instead of 0: 1 for scroll_amount and, in the next
    // test, 5 for scroll_margin.
    if (named(s, "scroll_amount", 13))
        return take(numeric_option(s, "scroll_amount", iflags.scroll_amount, 1));
    if (named(s, "scroll_margin", 13))
        return take(numeric_option(s, "scroll_margin", iflags.scroll_margin, 5));
    if (named(s, "subkeyvalue", 5))
        return take(keyboard_option(s, "subkeyvalue", set_key_substitution));
    if (named(s, "tile_width", 10))
        return take(numeric_option(s, "tile_width", iflags.tile_width, 0));
    if (named(s, "tile_height", 11))
        return take(numeric_option(s, "tile_height", iflags.tile_height, 0));
    if (named(s, "vary_msgcount", 13))
        return take(numeric_option(s, "vary_msgcount", iflags.vary_msgcount, 0));
    if (named(s, "tile_file", 9))
        return take(tile_file(s));
    if (named(s, "windowtype", 3))
        return take(window_type(s));
    if (named(s, "windowcolors", 7)) {
        note_duplicate(s);
        return take(window_colours_option(opts, negated));
    }
    if (named(s, "statuslines", 11))
        return take(status_lines(s));
    if (named(s, "menustyle", 4))
        return take(menu_style(s));
    if (named(s, "menu_headings", 12))
        return take(menu_headings(s));
    // The menu commands come from their own table and must be written in full. Their row supplies
    // both the name and the command that the new key will stand for.
    for (const menu_command_row& row : menu_command_rows)
        if (full_name(s, row.name))
            return take(menu_key_option(s, row.name, row.key));
    if (named(s, "hilite_status", 13))
        return take(hilite_status(s));
    if (named(s, "statushilites", 9))
        return take(status_hilites(s));
    if (named(s, "DECgraphics", 3))
        return take(dec_graphics(s));
    if (named(s, "IBMgraphics", 3))
        return take(ibm_graphics(s));
    // The name is recognised only to point to symset; it counts as handled but not accepted.
    if (named(s, "MACgraphics", 3)) {
        config_error_printf("'%s' %s; use 'symset:%s' instead", "MACgraphics",
                            "is not supported", "MACgraphics");
        return take(false);
    }
    // No name matched, so accepted is left untouched and the caller must deal with the statement.
    return false;
}
