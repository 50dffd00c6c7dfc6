// The list-valued compound options. Each reads its value word by word or
// letter by letter, keeps what it accepted before a bad item and reports the
// item it refused.
#include "core/options/option_value_lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/symbols.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "core/options/options_menu.h"
#include "jp/kanji.h"

// Lookups take the first row that fits, so the minimum lengths settle shared beginnings: "p" alone
// means pray, because Paranoia needs two letters, and "con" means Confirm while "cont" reaches
// continue. The ten single bits add up to 0x3FF, the value of "all"; a new bit must be added there
// too. The bit 0 of "none" is a signal to clear, not a flag.
const paranoia_row paranoia_rows[paranoia_row_count] = {
    {0x1, "Confirm", 1, "Paranoia", 2},
    {0x2, "quit", 1, "explore", 2},
    {0x4, "die", 1, "death", 2},
    {0x8, "bones", 1, nullptr, 0},
    {0x10, "attack", 1, "hit", 1},
    {0x80, "wand-break", 2, "break-wand", 2},
    {0x200, "eat", 1, "continue", 4},
    {0x100, "Were-change", 2, nullptr, 0},
    {0x20, "pray", 1, nullptr, 0},
    {0x40, "Remove", 1, "Takeoff", 1},
    {0, "none", 4, nullptr, 0},
    {0x3FF, "all", 3, nullptr, 0},
};

namespace {

// The word must have at least minimum letters and no more than the name has, so "qui" fits quit
// and "quits" does not. A null name, as in rows without a synonym, fits nothing.
bool word_prefix(const char* word, std::size_t n, const char* name, int minimum)
{
    return name && n >= static_cast<std::size_t>(minimum) && n <= std::strlen(name)
           && compare_nocase_n(word, name, n) == 0;
}

// A value copied into a work buffer of 256 bytes, cut on a character boundary.
void copy_value(char (&buffer)[256], const char* value)
{
    const std::size_t n = sjis_cut_length(value, sizeof buffer - 1);
    std::memcpy(buffer, value, n);
    buffer[n] = '\0';
}

// Appends the classes named in answer to pickup_types; false when a
// character named no class or repeated one.
bool take_pickup_answer(const char* answer)
{
    while (*answer == ' ')
        ++answer;
    // An empty list stands for every class, as the "all" in the prompt shows. An answer starting
    // with a, or an empty one, therefore leaves the list as cleared here.
    game_flags.pickup_types[0] = '\0';
    if (*answer == 'a' || *answer == 'A')
        return true;
    bool good = true;
    std::size_t count = 0;
    for (const char* p = answer; *p; p += sjis_char_length(p)) {
        // A two-byte character gets a number just past the last class, so the range test below
        // refuses it.
        const int cls = sjis_char_length(p) == 1 ? char_to_object_class(*p) : object_class_count;
        // Only the first count bytes are searched for a repeat, and the last test keeps one byte
        // free for the terminator. A refused character is skipped and the loop goes on, so good
        // ones after it are still added.
        if (cls <= 0 || cls >= object_class_count
            || std::memchr(game_flags.pickup_types, cls, count)
            || count + 1 >= sizeof game_flags.pickup_types) {
            good = false;
            continue;
        }
        game_flags.pickup_types[count++] = static_cast<char>(cls);
        game_flags.pickup_types[count] = '\0';
    }
    // The report comes once, after the loop, and shows the whole answer however many characters
    // were refused.
    if (!good)
        return unknown_parameter("pickup_types", answer);
    return true;
}

// The question of pickup_types in play; answer receives the new symbols.
void ask_pickup_types(const char* remembered, char (&answer)[256])
{
    char classes[40];
    oc_to_str(game_flags.pack_class_order, classes);
    bool use_menu = game_flags.menustyle > 1;
    // The old selection is the starting answer; escape, an empty line or a cancelled menu leaves
    // it in force.
    std::strcpy(answer, remembered);
    if (!use_menu) {
        char prompt[256];
        std::snprintf(prompt, sizeof prompt, "新しい%s: [%s am] (%s)", "pickup_types", classes,
                      remembered[0] ? remembered : "all");
        char line[256] = "";
        live_port.getlin(prompt, line);
        if (line[0] == 'm') {
            use_menu = true;
        } else if (line[0] != '\033' && line[0] != '\0') {
            // A line made only of blanks differs from an empty one: it gives an empty answer,
            // which take_pickup_answer turns into an empty list.
            const bool began_blank = line[0] == ' ';
            squeeze_spaces(line);
            if (line[0] || !began_blank)
                std::strcpy(answer, line);
            else
                std::strcpy(answer, "");
        }
    }
    if (use_menu) {
        if (game_flags.debug_mode)
            append_char(classes, '.');
        char picked[256];
        // The menu works on its own copy, which replaces the answer only when the result is not
        // negative.
        std::strcpy(picked, remembered);
        if (choose_classes_menu("どれを自動拾いに設定する？", 1, true, classes, picked) >= 0)
            std::strcpy(answer, picked);
    }
}

} // namespace

bool paranoid_confirmation_option(char* opts, bool negated)
{
    // The set is rebuilt from zero, so a statement replaces the earlier confirmations instead of
    // adding to them, and the negated form is complete at this point.
    game_flags.confirm_actions = 0;
    if (negated)
        return true;
    char* value = option_value(opts, true);
    if (!has_value(value))
        return false;
    char buffer[256];
    copy_value(buffer, value);
    char* p = squeeze_spaces(buffer);
    while (*p) {
        char* word = p;
        while (*p && *p != ' ')
            p += sjis_char_length(p);
        const std::size_t n = static_cast<std::size_t>(p - word);
        // The terminator cuts the word out for the error message, and p moves past it to the next
        // word.
        if (*p)
            *p++ = '\0';
        const paranoia_row* found = nullptr;
        for (const paranoia_row& row : paranoia_rows)
            if (word_prefix(word, n, row.word, row.word_minimum)
                || word_prefix(word, n, row.synonym, row.synonym_minimum)) {
                found = &row;
                break;
            }
        if (!found)
            return unknown_parameter("paranoid_confirmation", word);
        // Words act in order, and "none" drops what came before it: "quit none die" gives 0x2,
        // then 0, then 0x4.
        if (found->bit == 0)
            game_flags.confirm_actions = 0;
        else
            game_flags.confirm_actions |= found->bit;
    }
    return true;
}

bool pickup_types_option(char* opts, bool negated)
{
    // The old classes must be saved as symbols before the list is cleared, since the question
    // offers them as its default.
    char remembered[40];
    oc_to_str(game_flags.pickup_types, remembered);
    game_flags.pickup_types[0] = '\0';
    char* value = option_value(opts, !opt_initial);
    if (!has_value(value)) {
        // Without a value the statement works as a switch for autopickup: on for the plain name at
        // start-up, off for the negated one. Only the plain name in play leads to the question.
        if (negated || opt_initial) {
            game_flags.autopickup = !negated;
            return true;
        }
        char answer[256];
        ask_pickup_types(remembered, answer);
        return take_pickup_answer(answer);
    }
    if (negated) {
        report_bad_negation("pickup_types", true);
        return false;
    }
    return take_pickup_answer(value);
}

bool disclose_option(char* opts, bool negated)
{
    // The position of a letter here is its index in disclosure_answers, so i is 0 and o is 5; the
    // order must not change.
    static constexpr char categories[] = "iavgco";
    char* value = option_value(opts, true);
    if (negated && has_value(value)) {
        report_bad_negation("disclose", true);
        return false;
    }
    const bool none = has_value(value) && equal_nocase(value, "none");
    if (!has_value(value) || none || equal_nocase(value, "all")) {
        const char answer = negated || none ? '-' : 'y';
        std::memset(game_flags.disclosure_answers, answer, 6);
        return true;
    }
    // A sign waits here for the next category letter and serves that one only. In "yi a" the i
    // gets 'y' and the a falls back to '+'.
    char pending = 0;
    for (const char* p = value; *p; p += sjis_char_length(p)) {
        // A two-byte character is turned into a byte found in neither list, so it ends in the
        // refusal below.
        char c = sjis_char_length(p) == 1 ? to_lower_char(*p) : '\x80';
        if (c == 'k')
            c = 'v';
        else if (c == 'd')
            c = 'o';
        if (const char* at = c ? std::strchr(categories, c) : nullptr) {
            char answer = pending ? pending : '+';
            // The answers '?' and '#' are kept for v alone; for another category they become 'y'
            // and '+'.
            if (c != 'v') {
                if (answer == '?')
                    answer = 'y';
                else if (answer == '#')
                    answer = '+';
            }
            game_flags.disclosure_answers[at - categories] = answer;
            pending = 0;
        } else if (c && std::strchr("yn?+-#", c)) {
            pending = c;
        } else if (c != ' ') {
            config_error_printf("Unknown %s parameter '%c'", "disclose", *p);
            return false;
        }
    }
    return true;
}

bool scores_option(char* opts)
{
    char* value = option_value(opts, false);
    if (!has_value(value))
        return false;
    const char* p = value;
    // One round reads one item, with the slash as separator: "5 top/2 around/!own" sets scores_top
    // to 5, scores_around to 2 and scores_own to false. An item without a number counts as 1.
    while (*p) {
        bool own_negated = false;
        int count = 1;
        while (*p == ' ')
            ++p;
        if (is_digit_char(*p)) {
            count = std::atoi(p);
            while (is_digit_char(*p))
                ++p;
        } else if (*p == '!') {
            own_negated = !own_negated;
            ++p;
        }
        while (*p == ' ')
            ++p;
        switch (to_lower_char(*p)) {
        case 'a': game_flags.scores_around = count; break;
        case 't': game_flags.scores_top = count; break;
        case 'o': game_flags.scores_own = !own_negated; break;
        default: return unknown_parameter("scores", p);
        }
        // Only the first letter chose the field; the rest of the word is skipped, so "t" and "top"
        // are equal.
        while (is_letter_char(*p))
            ++p;
        while (*p == ' ')
            ++p;
        if (*p == '/')
            ++p;
    }
    return true;
}

bool window_colours_option(char* opts, bool negated)
{
    char* value = option_value(opts, false);
    if (!has_value(value)) {
        if (negated)
            report_bad_negation("windowcolors", true);
        return false;
    }
    struct window_colours {
        const char* name;
        const char* short_name;
        char* iflags_record::*foreground;
        char* iflags_record::*background;
    };
    static constexpr window_colours windows[] = {
        {"menu", "mnu", &iflags_record::wc_foregrnd_menu, &iflags_record::wc_backgrnd_menu},
        {"message", "msg", &iflags_record::wc_foregrnd_message,
         &iflags_record::wc_backgrnd_message},
        {"status", "sts", &iflags_record::wc_foregrnd_status, &iflags_record::wc_backgrnd_status},
        {"text", "txt", &iflags_record::wc_foregrnd_text, &iflags_record::wc_backgrnd_text},
    };
    char buffer[256];
    // The parsing below writes terminators into the text, so it uses a copy and leaves value whole
    // for the error message.
    copy_value(buffer, value);
    char* p = squeeze_spaces(buffer);
    // Each round reads a window, a foreground, a slash and a background. A break leaves p on the
    // faulty window's word, and the test after the loop reports it because p is not at the end.
    while (*p) {
        char* window = p;
        char* blank = std::strchr(p, ' ');
        if (!blank)
            break;
        *blank = '\0';
        char* foreground = blank + 1;
        char* slash = std::strchr(foreground, '/');
        char* next_blank = std::strchr(foreground, ' ');
        // The slash must come before the next blank; in "menu blue message red/black" the slash
        // found belongs to the second pair, so the first is refused.
        if (!slash || slash == foreground || (next_blank && next_blank < slash))
            break;
        *slash = '\0';
        char* background = slash + 1;
        char* end = background;
        while (*end && *end != ' ')
            end += sjis_char_length(end);
        if (end == background)
            break;
        // The step to the next window must be worked out before the terminator overwrites the
        // character at end.
        p = *end ? end + 1 : end;
        *end = '\0';
        for (const window_colours& w : windows)
            if (equal_nocase(window, w.name) || equal_nocase(window, w.short_name)) {
                // The fields own their texts: the old ones are freed and new copies made, as the
                // buffer ends with this call.
                std::free(iflags.*w.foreground);
                std::free(iflags.*w.background);
                iflags.*w.foreground = dup_string(foreground);
                iflags.*w.background = dup_string(background);
            }
    }
    if (*p) {
        config_error_printf("Could not set %s '%s'", "windowcolors", value);
        return false;
    }
    return true;
}
