// The configuration-file reader: line syntax, sections, and the statement
// keywords of the two configuration files.
#include "core/options/config_reader.h"

#include <cstdlib>
#include <cstring>

#include "core/commands/command_table.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/options/config_errors.h"
#include "core/options/config_text_file.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/menu_command_keys.h"
#include "core/options/option_parser.h"
#include "core/options/option_tables.h"
#include "core/options/option_values.h"
#include "core/options/pattern_rules.h"
#include "core/options/sysconf_statements.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"

// Turns configuration text into statements and carries each one out. read_configuration_file opens
// the file and records its source; load_config_file then joins continued lines and passes each
// finished statement through handle_pending, which deals with sections, to handle_config_line,
// which finds the keyword's row and calls its handler. The section names and the source are shared
// by all these steps, and load_config_file clears the sections when it starts and ends, so loads
// cannot be nested.
const char user_config_file_name[] = ".ydelvorarc";
char wizkit_file_name[128] = "";
char* user_sound_dir = nullptr;

namespace {

constexpr int line_buffer_size = 1024;
// One less than the line buffer, so a statement of full length and its terminator exactly fill the
// buffers of handle_config_line.
constexpr std::size_t statement_limit = 1023;

// Section state of the file being read.
char* current_section = nullptr;
// Null until a CHOOSE succeeds; until then the statements of every named section are skipped.
char* chosen_section = nullptr;
int config_source = config_source_user;

void clear_sections()
{
    std::free(current_section);
    std::free(chosen_section);
    current_section = nullptr;
    chosen_section = nullptr;
}

// The old string is freed before the copy, so text must not point into the section being replaced.
void replace_section(char*& section, const char* text, std::size_t length)
{
    std::free(section);
    section = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 1)));
    std::memcpy(section, text, length);
    section[length] = '\0';
}

// Cuts text to at most n bytes without splitting a two-byte character.
void cut_whole(char* text, std::size_t n)
{
    if (std::strlen(text) <= n)
        return;
    // If byte n is the second half of a character, its first half goes as well: with n = 1023 and
    // a character at bytes 1022 and 1023, the text ends up 1022 bytes long.
    if (splits_sjis_pair(text, static_cast<int>(n)))
        --n;
    text[n] = '\0';
}

// The text ends in a '\' of its own, not in the second byte of a character
// such as "表".
bool ends_in_backslash(const char* text, std::size_t length)
{
    return length > 0 && text[length - 1] == '\\' &&
           !splits_sjis_pair(text, static_cast<int>(length - 1));
}

bool ends_in_bracket(const char* text, std::size_t length)
{
    // In Shift_JIS the byte of ']' (0x5D) can also be the second byte of a character, so the last
    // byte alone proves nothing.
    return length > 0 && text[length - 1] == ']' &&
           !splits_sjis_pair(text, static_cast<int>(length - 1));
}

// The first '=' or ':'; neither is ever the second byte of a character.
char* find_separator(char* text)
{
    // Second bytes in Shift_JIS start at 0x40, above ':' (0x3A) and '=' (0x3D), so a plain byte
    // search is enough.
    return std::strpbrk(text, "=:");
}

// The keyword of a statement: the text before its separator, without
// trailing blanks, in a buffer of the caller's.
void keyword_of(const char* statement, const char* separator, char* out, std::size_t size)
{
    std::size_t n = static_cast<std::size_t>(separator - statement);
    // For "NAME = x" the separator is at index 5, and dropping the blank leaves the 4 bytes of
    // "NAME".
    while (n > 0 && (statement[n - 1] == ' ' || statement[n - 1] == '\t'))
        --n;
    if (n >= size)
        n = size - 1;
    std::memcpy(out, statement, n);
    out[n] = '\0';
}

bool keyword_matches(const char* keyword, const char* name, std::size_t minimum)
{
    const std::size_t n = std::strlen(keyword);
    // The keyword must be a prefix of the name and reach the minimum. For OPTIONS with minimum 4,
    // "opti" matches, while "OPT" is too short and "OPTIONSX" too long.
    return n >= minimum && n <= std::strlen(name) && compare_nocase_n(keyword, name, n) == 0;
}

// CHOOSE=a,b,c: one of the names, drawn from the core stream, becomes the
// chosen section.
bool choose_section(const char* statement)
{
    const char* separator = std::strpbrk(statement, "=:");
    if (!separator) {
        config_error_printf("%s", "Format is CHOOSE=section1,section2,...");
        return false;
    }
    const char* list = separator + 1;
    int commas = 0;
    for (const char* p = list; (p = std::strchr(p, ',')); ++p)
        ++commas;
    // For "a,b,c" there are 2 commas, so the draw is 0 to 2. A draw of 1 steps past one comma to
    // "b,c", and the next comma cuts the name to "b". The draw never exceeds the number of commas,
    // so the search in the loop cannot fail.
    int pick = rn2(commas + 1);
    const char* part = list;
    for (int i = 0; i < pick; ++i)
        part = std::strchr(part, ',') + 1;
    const char* end = std::strchr(part, ',');
    std::size_t length = end ? static_cast<std::size_t>(end - part) : std::strlen(part);
    // An empty name, as the middle one of "a,,b", is an error and leaves the earlier choice in
    // place.
    if (length == 0) {
        config_error_printf("%s", "No config section to choose");
        return false;
    }
    replace_section(chosen_section, part, length);
    return true;
}

// A pending statement that starts a section, is skipped for its section, is
// a CHOOSE, or goes to the handler.
bool handle_pending(char* statement, config_statement_handler handler)
{
    const std::size_t length = std::strlen(statement);
    // Headers are tested before the section filter; otherwise a skipped section would swallow the
    // header that ends it. For "[abc]", 5 bytes long, 3 bytes are copied from index 1.
    if (statement[0] == '[' && ends_in_bracket(statement, length)) {
        replace_section(current_section, statement + 1, length - 2);
        return true;
    }
    // Statements ahead of the first header belong to no section and always pass. A CHOOSE inside a
    // section that was not chosen is skipped like anything else there.
    if (current_section && (!chosen_section || std::strcmp(current_section, chosen_section) != 0))
        return true;
    if (char* separator = find_separator(statement)) {
        // The keyword is cut to 15 bytes here, which is still longer than CHOOSE, so a cut keyword
        // cannot match by accident.
        char keyword[16];
        keyword_of(statement, separator, keyword, sizeof keyword);
        if (equal_nocase(keyword, "CHOOSE"))
            return choose_section(statement);
    } else if (equal_nocase(statement, "CHOOSE")) {
        // Without a separator this can only lead to the complaint about the format.
        return choose_section(statement);
    }
    return handler(statement);
}

} // namespace

// Collects lines in pending until one does not ask for more, then hands the whole statement on. A
// statement that fails makes the result false but reading goes on; only a refusal by
// config_error_line ends the loop early.
bool load_config_file(config_text_file* file, config_statement_handler handler)
{
    clear_sections();
    bool result = true;
    bool skipping = false;
    char* pending = nullptr;
    char buffer[line_buffer_size];
    while (config_text_get_line(buffer, sizeof buffer, file)) {
        std::size_t length = std::strlen(buffer);
        const bool has_end = length > 0 && buffer[length - 1] == '\n';
        // The rest of an overlong line arrives in further pieces, which are dropped up to and
        // including the one with the newline.
        if (skipping) {
            skipping = !has_end;
            continue;
        }
        // A shorter piece without a newline is treated as a normal line, which lets the last line
        // of a file go unterminated.
        if (!has_end && length >= line_buffer_size - 2) {
            if (!config_error_line(buffer)) {
                result = false;
                break;
            }
            config_error_printf("%s", "Line too long, skipping");
            result = false;
            skipping = true;
            continue;
        }
        if (has_end)
            buffer[--length] = '\0';
        // Tested before trailing blanks are trimmed, so a backslash with a blank after it does not
        // continue the line.
        const bool continues = ends_in_backslash(buffer, length);
        if (continues)
            buffer[--length] = '\0';
        while (length > 0 && (buffer[length - 1] == ' ' || buffer[length - 1] == '\t' ||
                              buffer[length - 1] == '\r'))
            buffer[--length] = '\0';
        // Called for comments and blank lines as well, so that the line numbers in error messages
        // agree with the file.
        if (!config_error_line(buffer)) {
            result = false;
            break;
        }
        const char* text = buffer;
        while (*text == ' ' || *text == '\t')
            ++text;
        const bool comment = *text == '\0' || *text == '#';
        const bool was_pending = pending != nullptr;
        if (!comment) {
            const std::size_t old_length = pending ? std::strlen(pending) : 0;
            const std::size_t add = std::strlen(text);
            // Room for the old text, one blank, the new text and the terminator. Joining
            // "OPTIONS=a," (10 bytes) and "b" takes 13 bytes and gives "OPTIONS=a, b".
            char* joined = static_cast<char*>(
                alloc_or_panic(static_cast<std::uint32_t>(old_length + 1 + add + 1)));
            if (pending) {
                std::memcpy(joined, pending, old_length);
                joined[old_length] = ' ';
                std::memcpy(joined + old_length + 1, text, add + 1);
            } else {
                std::memcpy(joined, text, add + 1);
            }
            std::free(pending);
            pending = joined;
            // Cutting after each join keeps the statement within the limit however many lines it
            // spans; the excess is dropped without a message.
            cut_whole(pending, statement_limit);
        }
        // A comment or blank line inside a continued statement adds no text, but if it has no
        // backslash of its own it ends the statement, which is then handled. Past this test
        // pending is never null.
        if (continues || (comment && !was_pending))
            continue;
        if (!handle_pending(pending, handler))
            result = false;
        std::free(pending);
        pending = nullptr;
    }
    // A statement whose last line still asked for more is never handled.
    std::free(pending);
    clear_sections();
    return result;
}

config_text_file* open_configuration_file(const char* name, int source)
{
    // The system file is tried under its given name only; it never falls back to the user's file.
    if (source == config_source_system) {
        if (!name || !*name)
            return nullptr;
        const char* full = fqname(name, SYSCONFPREFIX, 0);
        store_config_name(full);
        return config_text_open(full);
    }
    if (name && *name) {
        // The name is stored before each attempt, so after a failure the stored name is the last
        // one tried.
        store_config_name(name);
        if (config_text_file* file = config_text_open(name))
            return file;
    }
    const char* full = fqname(user_config_file_name, CONFIGPREFIX, 0);
    store_config_name(full);
    if (config_text_file* file = config_text_open(full))
        return file;
    // The last resort is the bare name, relative to the current directory; it is left out when the
    // prefix added nothing, since that file has just been tried.
    if (std::strcmp(full, user_config_file_name) != 0) {
        store_config_name(user_config_file_name);
        return config_text_open(user_config_file_name);
    }
    return nullptr;
}

bool read_configuration_file(const char* name, int source)
{
    config_text_file* file = open_configuration_file(name, source);
    if (!file)
        return false;
    set_duplicate_tracking(true);
    clear_sections();
    // Set before loading because handle_config_line and do_sysconf consult it for each statement.
    config_source = source;
    bool result = load_config_file(file, handle_config_line);
    config_text_close(file);
    clear_sections();
    set_duplicate_tracking(false);
    return result;
}

// --- Statement keywords ---

namespace {

// The pointers lead into local buffers of handle_config_line, so a handler must copy whatever it
// wants to keep. The value is writable because some parsers cut it up in place.
struct config_statement {
    char* value;        // after the separator and one blank, blanks collapsed
    char* raw_value;    // after the first separator of the statement as written
    const char* keyword;
    int argument;       // the row's own argument
};

using keyword_handler = bool (*)(const config_statement& s);

bool do_options(const config_statement& s)
{
    return parse_option_text(s.raw_value, true, true);
}

bool do_pickup_rule(const config_statement& s)
{
    // A refused rule is reported but does not fail the file.
    add_pickup_rule(s.value);
    return true;
}

bool do_bindings(const config_statement& s)
{
    return parse_key_bindings(s.value);
}

bool do_autocomplete(const config_statement& s)
{
    set_command_autocomplete(s.value, true);
    return true;
}

bool do_message_type(const config_statement& s)
{
    return add_message_type(s.value);
}

bool do_prefix(const config_statement& s)
{
    set_prefix_from_config(s.value, s.argument);
    return true;
}

bool do_name(const config_statement& s)
{
    copy_until_newline(player_name, s.value, sizeof player_name - 1);
    return true;
}

bool do_role(const config_statement& s)
{
    // -1 names no role; -2 asks for a random one.
    const int role = parse_role_name(s.value);
    // An unknown role leaves any earlier choice as it was.
    if (role != -1)
        game_flags.initial_role = role;
    return true;
}

bool do_pet_name(const config_statement& s)
{
    // The 63-byte field keeps 62 bytes and its terminator.
    char* name = s.argument == 0 ? dogname : catname;
    copy_until_newline(name, s.value, 62);
    return true;
}

bool do_sysconf(const config_statement& s)
{
    // The last argument tells the callee that the statement came from a user's file. SEDUCE is the
    // one row with this handler that such a file can reach.
    return set_sysconf_field(static_cast<sysconf_field>(s.argument), s.value,
                             config_source != config_source_system);
}

// Up to count decimal numbers separated by white space. Anything else stops
// the list with a complaint; the numbers before it still count.
int read_number_list(const char* value, const char* keyword, unsigned char* out, int count)
{
    int n = 0;
    const char* p = value;
    while (n < count) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (!*p)
            break;
        if (!is_digit_char(*p)) {
            raw_print_fmt("Syntax error in %s", keyword);
            live_port.wait_synch();
            break;
        }
        unsigned value_mod_256 = 0;
        // Keeping only the low 8 bits at each digit gives the same result as reducing at the end
        // and cannot overflow: "300" goes 3, 30, then 300 & 255 = 44.
        while (is_digit_char(*p))
            value_mod_256 = (value_mod_256 * 10 + static_cast<unsigned>(*p++ - '0')) & 0xFFu;
        out[n++] = static_cast<unsigned char>(value_mod_256);
    }
    return n;
}

bool do_boulder(const config_statement& s)
{
    unsigned char symbol = 0;
    // Zero leaves the boulder symbol unchanged, and so does 256, which is reduced to 0.
    if (read_number_list(s.value, s.keyword, &symbol, 1) == 1 && symbol != 0)
        primary_overrides[symbol_boulder] = symbol;
    return true;
}

bool do_warnings(const config_statement& s)
{
    unsigned char symbols[6] = {};
    const int n = read_number_list(s.value, s.keyword, symbols, 6);
    for (int level = 0; level < n; ++level) {
        // A zero holds a place without changing it: "0 50" leaves level 0 alone and sets level 1
        // to 50.
        if (symbols[level] != 0)
            set_warning_symbol(level, symbols[level]);
    }
    return true;
}

bool do_menu_color(const config_statement& s)
{
    return add_menu_color(s.value);
}

bool do_hilite_status(const config_statement& s)
{
    return parse_hilite_status_option(s.value, true);
}

bool do_symbols(const config_statement& s)
{
    // The parser cuts the value at its commas; the complaint shows it whole.
    char definition[line_buffer_size];
    // The value comes from a buffer of the same size as this one, so the copy fits.
    std::strcpy(definition, s.value);
    const bool accepted = parse_symbol_overrides(s.value, s.argument);
    set_shown_symbols(1);
    if (!accepted) {
        config_error_printf(s.argument == symset_rogue ? "Error in ROGUESYMBOLS definition '%s'"
                                                       : "Error in SYMBOLS definition '%s'",
                            definition);
    }
    return accepted;
}

bool do_wizkit(const config_statement& s)
{
    copy_until_newline(wizkit_file_name, s.value, sizeof wizkit_file_name - 1);
    return true;
}

bool do_sound_dir(const config_statement& s)
{
    // Frees the earlier string, so when the statement is repeated the last one counts. The first
    // time the pointer is null, which free accepts.
    std::free(user_sound_dir);
    user_sound_dir = dup_string(s.value);
    return true;
}

bool do_sound(const config_statement& s)
{
    add_sound_mapping(s.value);
    return true;
}

// Accepts the statement without acting on it, so that these keywords are not reported as unknown.
bool do_ignore(const config_statement&)
{
    return true;
}

// What argument means depends on the handler: a file prefix, a sysconf field, a symbol set, or
// which pet is being named. Handlers that need none get 0.
struct keyword_row {
    const char* name;
    std::size_t minimum;
    bool sysconf_only;
    keyword_handler handle;
    int argument;
};

// Lets a field number sit in the int argument of a row; do_sysconf casts it back.
constexpr int field(sysconf_field f) { return static_cast<int>(f); }

// Tried in this order; the first match decides. Each name matches from its
// minimum length up to its full length, in any letter case.
constexpr keyword_row keyword_rows[] = {
    {"OPTIONS", 4, false, do_options, 0},
    {"AUTOPICKUP_EXCEPTION", 5, false, do_pickup_rule, 0},
    {"BINDINGS", 4, false, do_bindings, 0},
    {"AUTOCOMPLETE", 5, false, do_autocomplete, 0},
    {"MSGTYPE", 7, false, do_message_type, 0},
    {"VORNDIR", 4, false, do_prefix, VORNPREFIX},
    {"LEVELDIR", 4, false, do_prefix, LEVELPREFIX},
    {"LEVELS", 4, false, do_prefix, LEVELPREFIX},
    {"SAVEDIR", 4, false, do_prefix, SAVEPREFIX},
    {"BONESDIR", 5, false, do_prefix, BONESPREFIX},
    {"DATADIR", 4, false, do_prefix, DATAPREFIX},
    {"SCOREDIR", 4, false, do_prefix, SCOREPREFIX},
    {"LOCKDIR", 4, false, do_prefix, LOCKPREFIX},
    {"CONFIGDIR", 4, false, do_prefix, CONFIGPREFIX},
    {"TROUBLEDIR", 4, false, do_prefix, TROUBLEPREFIX},
    {"NAME", 4, false, do_name, 0},
    {"ROLE", 4, false, do_role, 0},
    {"CHARACTER", 4, false, do_role, 0},
    {"DOGNAME", 3, false, do_pet_name, 0},
    {"CATNAME", 3, false, do_pet_name, 1},
    {"WIZARDS", 7, true, do_sysconf, field(sysconf_field::wizards)},
    {"SHELLERS", 8, true, do_sysconf, field(sysconf_field::shellers)},
    {"EXPLORERS", 7, true, do_sysconf, field(sysconf_field::explorers)},
    {"DEBUGFILES", 5, true, do_sysconf, field(sysconf_field::debug_files)},
    {"DUMPLOGFILE", 7, true, do_sysconf, field(sysconf_field::dump_log_file)},
    {"GENERICUSERS", 12, true, do_sysconf, field(sysconf_field::generic_users)},
    {"BONES_POOLS", 10, true, do_sysconf, field(sysconf_field::bones_pools)},
    {"SUPPORT", 7, true, do_sysconf, field(sysconf_field::support)},
    {"RECOVER", 7, true, do_sysconf, field(sysconf_field::recover)},
    {"CHECK_SAVE_UID", 14, true, do_sysconf, field(sysconf_field::check_save_uid)},
    {"CHECK_PLNAME", 12, true, do_sysconf, field(sysconf_field::check_plname)},
    {"SEDUCE", 6, false, do_sysconf, field(sysconf_field::seduce)},
    {"MAXPLAYERS", 10, true, do_sysconf, field(sysconf_field::max_players)},
    {"PERSMAX", 7, true, do_sysconf, field(sysconf_field::persmax)},
    {"PERS_IS_UID", 11, true, do_sysconf, field(sysconf_field::pers_is_uid)},
    {"ENTRYMAX", 8, true, do_sysconf, field(sysconf_field::entrymax)},
    {"POINTSMIN", 9, true, do_sysconf, field(sysconf_field::pointsmin)},
    {"MAX_STATUENAME_RANK", 10, true, do_sysconf, field(sysconf_field::statue_name_rank)},
    {"PANICTRACE_LIBC", 15, true, do_sysconf, field(sysconf_field::panictrace_libc)},
    {"PANICTRACE_GDB", 14, true, do_sysconf, field(sysconf_field::panictrace_gdb)},
    {"GDBPATH", 7, true, do_sysconf, field(sysconf_field::gdb_path)},
    {"GREPPATH", 7, true, do_sysconf, field(sysconf_field::grep_path)},
    {"ACCESSIBILITY", 13, true, do_sysconf, field(sysconf_field::accessibility)},
    {"portable_device_paths", 8, true, do_sysconf, field(sysconf_field::portable_device_paths)},
    {"BOULDER", 3, false, do_boulder, 0},
    {"MENUCOLOR", 9, false, do_menu_color, 0},
    {"HILITE_STATUS", 6, false, do_hilite_status, 0},
    {"WARNINGS", 5, false, do_warnings, 0},
    {"ROGUESYMBOLS", 4, false, do_symbols, symset_rogue},
    {"SYMBOLS", 4, false, do_symbols, symset_primary},
    {"WIZKIT", 6, false, do_wizkit, 0},
    {"SOUNDDIR", 8, false, do_sound_dir, 0},
    {"SOUND", 5, false, do_sound, 0},
    {"QT_TILEWIDTH", 12, false, do_ignore, 0},
    {"QT_TILEHEIGHT", 13, false, do_ignore, 0},
    {"QT_FONTSIZE", 11, false, do_ignore, 0},
    {"QT_COMPACT", 10, false, do_ignore, 0},
};

} // namespace

bool handle_config_line(char* statement)
{
    const char* start = statement ? statement : "";
    while (*start == ' ' || *start == '\t')
        ++start;
    // The option text keeps its blanks as written: OPTIONS takes the value
    // from this copy, every other statement from the squeezed one.
    char raw[line_buffer_size];
    char squeezed[line_buffer_size];
    copy_until_newline(raw, start, statement_limit);
    std::strcpy(squeezed, raw);
    // Squeezing shifts the text, so offsets in this copy do not fit the raw one; the separator is
    // therefore looked up again in raw.
    squeeze_spaces(squeezed);

    char* separator = find_separator(squeezed);
    if (!separator) {
        config_error_printf("%s", "Not a config statement, missing '='");
        return false;
    }
    char keyword[line_buffer_size];
    keyword_of(squeezed, separator, keyword, sizeof keyword);
    char* value = separator + 1;
    // Runs of blanks are already collapsed, so one step reaches the value.
    if (*value == ' ')
        ++value;
    char* raw_separator = find_separator(raw);

    for (const keyword_row& row : keyword_rows) {
        // In a user's file such a row counts as absent, and the search goes on; with no other
        // match the statement ends up reported as unknown.
        if (row.sysconf_only && config_source != config_source_system)
            continue;
        if (!keyword_matches(keyword, row.name, row.minimum))
            continue;
        const config_statement s{value, raw_separator ? raw_separator + 1 : raw, keyword,
                                 row.argument};
        // Row order settles ambiguous abbreviations: "LEVEL" fits both LEVELDIR and LEVELS, and
        // the earlier row is used.
        return row.handle(s);
    }
    config_error_printf("%s", "Unknown config statement");
    return false;
}

// --- Repeated options ---

bool is_duplicate_option(const char* text, bool compound)
{
    int* counters = compound ? iflags.opt_compdup : iflags.opt_booldup;
    // Without counters there is nothing to compare with, so no option counts as repeated.
    if (!counters || !text)
        return false;
    int row = -1;
    if (compound) {
        for (int i = 0; i < compound_option_count && row < 0; ++i) {
            const char* name = compound_options[i].name;
            if (match_option_name(text, name, static_cast<int>(std::strlen(name)), true))
                row = i;
        }
    } else {
        for (int i = 0; i < boolean_option_count && row < 0; ++i) {
            if (match_option_name(text, boolean_options[i].name, 3, false))
                row = i;
        }
    }
    if (row < 0)
        return false;
    // The old count is compared and then raised: the first sighting sees 0 and returns false, the
    // second sees 1 and returns true. Asking is therefore what counts an option, and it should be
    // done once per occurrence.
    return counters[row]++ >= 1;
}

void report_duplicate_option(const char* text, bool compound)
{
    config_error_printf("%sオプションが複数回指定されています：%s", compound ? "複合" : "真偽値",
                        text ? text : "");
}
