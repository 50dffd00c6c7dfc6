// The command line. Every recognised early option is taken out of the
// vector once it is handled, wherever it stood: left in place, "-windows"
// would be read again as -w with the type "indows", and "-version:foo" as
// an unknown switch.
#include "sys/windows/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/version.h"
#include "core/hero/role_choice.h"
#include "core/options/config_errors.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "core/options/option_startup.h"
#include "jp/kanji.h"
#include "platform/host_process.h"
#include "sys/windows/game_main.h"
#include "sys/windows/program_hooks.h"
#include "sys/windows/system_layer.h"

// Turns the program's arguments into global settings, or into a one-off action that ends the
// program. process_command_line works on its own copy of the argument pointers and first lets
// check_early_option search the whole copy for the early options. What remains is read strictly
// from the front: a -d directory, then the actions that exit, then ordinary switches until an
// argument without a leading '-'. Arguments are consumed by erasing them, so the next one to read
// sits at index 1. The list ends in a null pointer that counts towards its size, so a size of 3 or
// more means an argument is left.
debug_switches_record debug_switches = {};
char game_directory[game_directory_size] = "";
bool gui_cursor_blink = false;

namespace {

// One row per early option; shortest is handed to match_option_name, and value_allowed also
// decides whether a ':' or '=' value is looked for at all.
struct early_option_row {
    int kind;
    const char* name;
    int shortest;
    bool value_allowed;
};
constexpr early_option_row early_options[] = {
    {early_debug, "debug", 5, true},
    {early_version, "version", 4, true},
    {early_showpaths, "showpaths", 9, false},
    {early_windows, "windows", 4, true},
};

const early_option_row* early_row(int kind)
{
    for (const early_option_row& row : early_options)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The text after the first ':', else after the first '='; null without one.
// Neither byte is ever the second byte of a character.
const char* early_value(const char* name)
{
    // The two passes give ':' priority wherever it stands: "debug=a:b" yields "b", not "a:b".
    // Stepping by whole characters keeps p on a character's first byte.
    for (const char* p = name; *p; p += sjis_char_length(p))
        if (*p == ':')
            return p + 1;
    for (const char* p = name; *p; p += sjis_char_length(p))
        if (*p == '=')
            return p + 1;
    return nullptr;
}

// Takes argument index out of the vector.
void drop_argument(int& argc, char** argv, int index)
{
    // The last round copies argv[argc], so the array needs a null entry after its argc arguments,
    // and that null moves down with the rest. With argc 3 and index 1, argv[2] and then the null
    // each move one place down and argc becomes 2.
    for (int i = index; i < argc; ++i)
        argv[i] = argv[i + 1];
    --argc;
}

// Returns 2 when the caller should finish its work and exit, and 1 when the option was dealt with.
// 0 does not mean the option was absent: a plain -windows gives 0 too, and check_early_option
// still removes it.
int handle_early_option(int kind, const char* value, const char* dashes)
{
    switch (kind) {
    case early_debug:
        if (value)
            set_debug_switches(value);
        return 1;
    case early_version:
        if (!value) {
            print_early_version(false);
            return 2;
        }
        if (match_option_name(value, "paste", 5, false)) {
            print_early_version(true);
            return 2;
        }
        // dashes holds "-" or nothing, so the message repeats the user's own form: "--version:x"
        // is answered with "--version".
        raw_print_fmt("-%sversion can only be extended with -%sversion:paste.\n", dashes, dashes);
        return 1;
    // Nothing is printed here because the paths depend on the options; process_command_line runs
    // options_startup before report_paths when it gets this 2.
    case early_showpaths:
        return 2;
    case early_windows:
        if (value && match_option_name(value, "cursorblink", 5, false)) {
            gui_cursor_blink = true;
            return 1;
        }
        if (value)
            raw_print_fmt("-%swindows:cursorblink is the only supported option.\n", dashes);
        return 0;
    default:
        return 0;
    }
}

struct debug_switch_row {
    const char* name;
    int shortest;
    bool* field;
};

// Handles one part of the comma-separated list that set_debug_switches cuts up. Blanks round the
// part are dropped, and an empty, overlong or unknown part is ignored without a message.
void set_one_debug_switch(const char* part)
{
    if (std::strlen(part) > 128)
        return;
    // Room for the 128 bytes let through above and the closing null; a copy is needed because
    // trimming writes into the text.
    char text[130];
    std::strcpy(text, part);
    char* start = text;
    while (*start == ' ' || *start == '\t')
        ++start;
    std::size_t length = std::strlen(start);
    while (length > 0 && (start[length - 1] == ' ' || start[length - 1] == '\t'))
        start[--length] = '\0';
    if (!*start)
        return;
    bool value = true;
    // Each '!' or "no" flips the value, so they may be stacked: "!nottystatus" goes true, false,
    // true and switches ttystatus on.
    for (;;) {
        if (*start == '!') {
            ++start;
        } else if (compare_nocase_n(start, "no", 2) == 0) {
            start += 2;
        } else {
            break;
        }
        value = !value;
    }
    // The rows point straight at the flags to set; immediateflips lives in iflags, unlike the
    // other two.
    const debug_switch_row rows[] = {
        {"test", 4, &debug_switches.test},
        {"ttystatus", 9, &debug_switches.ttystatus},
        {"immediateflips", 14, &iflags.debug_immediateflips},
    };
    for (const debug_switch_row& row : rows) {
        if (match_option_name(start, row.name, row.shortest, false)) {
            *row.field = value;
            return;
        }
    }
}

// The value of a switch: the rest of its argument after the two characters,
// else the next argument, which is then taken too. Null when there is none.
const char* switch_value(std::vector<char*>& args, const char* argument)
{
    if (argument[2])
        return argument + 2;
    // The switch itself has already been erased, so args[1] is the argument after it. It is taken
    // whatever it begins with, even a '-'. Erasing removes only the pointer, so the returned text
    // stays valid.
    if (args.size() >= 3) {
        const char* next = args[1];
        args.erase(args.begin() + 1);
        return next;
    }
    return nullptr;
}

// The -d directory, taken out with its separate argument when it has one.
void take_game_directory(std::vector<char*>& args)
{
    const char* argument = args[1];
    args.erase(args.begin() + 1);
    // Accepts "-dgames", "-d:games", "-d=games" and "-d games". The separate argument is used only
    // if nothing follows the letter and its optional ':' or '='.
    const char* directory = argument + 2;
    if (*directory == ':' || *directory == '=')
        ++directory;
    if (!*directory && args.size() >= 3) {
        directory = args[1];
        args.erase(args.begin() + 1);
    }
    if (!*directory)
        fatal_error_exit("%s", "Flag -d must be followed by a directory name.");
    // A name of exactly game_directory_size bytes is refused too, since the copy below adds a
    // closing null; it relies on fatal_error_exit not returning.
    if (std::strlen(directory) >= game_directory_size)
        fatal_error_exit("%s", "Flag -d directory name is too long.");
    std::strcpy(game_directory, directory);
}

// Sets a starting choice from a name; a name that matches nothing is ignored.
void set_choice(int& choice, int parsed)
{
    if (parsed != -1)
        choice = parsed;
}

// One ordinary switch, already taken out of the vector.
void handle_switch(std::vector<char*>& args, const char* argument)
{
    switch (argument[1]) {
    case 'a':
        if (const char* value = switch_value(args, argument))
            set_choice(game_flags.initial_alignment, parse_align_name(value));
        return;
    case 'g':
        if (const char* value = switch_value(args, argument))
            set_choice(game_flags.initial_gender, parse_gender_name(value));
        return;
    case 'p':
        if (const char* value = switch_value(args, argument))
            set_choice(game_flags.initial_role, parse_role_name(value));
        return;
    case 'r':
        if (const char* value = switch_value(args, argument))
            set_choice(game_flags.initial_race, parse_race_name(value));
        return;
    case 'u': {
        const char* value = switch_value(args, argument);
        if (!value) {
            raw_print_fmt("%s", "Player name expected after -u");
            return;
        }
        // The name buffer holds 31 bytes; a two-byte character that does not
        // fit whole is left out.
        const std::size_t length = sjis_cut_length(value, sizeof player_name - 1);
        std::memcpy(player_name, value, length);
        player_name[length] = '\0';
        return;
    }
    case 'w': {
        config_error_begin(false, "command line", false);
        // Only text joined to the letter counts: "-wtty" stores "tty", and a following argument is
        // left for the main loop. A type that does not fit with its closing null leaves
        // requested_port_type as it was.
        const char* type = argument + 2;
        if (std::strlen(type) < sizeof requested_port_type)
            std::strcpy(requested_port_type, type);
        config_error_end();
        return;
    }
    // Debug and explore mode exclude each other, so each switch clears the other's flag and the
    // last one given wins.
    case 'D':
        game_flags.debug_mode = true;
        game_flags.explore_mode = false;
        return;
    case 'X':
        game_flags.explore_mode = true;
        game_flags.debug_mode = false;
        return;
    case 'n':
        iflags.news = false;
        return;
    case '@':
        game_flags.random_all = true;
        return;
    case '?':
        show_usage();
        // program_exit must not return here, or control would run on into the default case.
        program_exit(0);
    default: {
        // The whole text after the dash is tried as a role name. The labels above are
        // case-sensitive, so "-Priest" gets here while "-p" reads its role from a value.
        const int role = parse_role_name(argument + 1);
        if (role >= 0) {
            game_flags.initial_role = role;
            return;
        }
        raw_print_fmt("\nUnknown switch: %s", argument);
        show_usage();
        program_exit(0);
    }
    }
}

// Appends piece whole or not at all, so the text is never cut in the middle. With size 256, the
// old and new text together may be at most 254 bytes.
void append_bounded(char* buf, std::size_t size, const char* piece)
{
    const std::size_t used = std::strlen(buf);
    const std::size_t length = std::strlen(piece);
    if (used + length < size - 1)
        std::memcpy(buf + used, piece, length + 1);
}

} // namespace

// Looks at each argument after the program name, but handles and removes just the first match, so
// a repeated option needs another call. argc is lowered in the caller. The result is that of
// handle_early_option, or 0 when nothing matched.
int check_early_option(int& argc, char** argv, int kind)
{
    const early_option_row* row = early_row(kind);
    if (!row || argc < 2)
        return 0;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-')
            continue;
        const bool two_dashes = argument[1] == '-';
        const char* name = argument + (two_dashes ? 2 : 1);
        if (!match_option_name(name, row->name, row->shortest, row->value_allowed))
            continue;
        const char* value = row->value_allowed ? early_value(name) : nullptr;
        const int result = handle_early_option(kind, value, two_dashes ? "-" : "");
        drop_argument(argc, argv, i);
        return result;
    }
    return 0;
}

void set_debug_switches(const char* text)
{
    if (!text)
        return;
    // Each part between commas on its own; a comma is never a second byte.
    const char* start = text;
    // The end of the text closes the last part just as a comma does. "test,!ttystatus" gives
    // "test" at index 4, then "!ttystatus" at the null.
    for (const char* p = text;; p += sjis_char_length(p)) {
        if (*p == ',' || !*p) {
            std::string part(start, static_cast<std::size_t>(p - start));
            set_one_debug_switch(part.c_str());
            if (!*p)
                return;
            start = p + 1;
        }
    }
}

void process_command_line(int argc, char** argv)
{
    // The pointers are copied so that removing options leaves the caller's argv as it was; the
    // added null is the entry drop_argument reads past the last argument.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    char** vector = copy.data();

    if (count >= 2) {
        // Version and showpaths come first because they end the program, before the debug and
        // windows options change any setting.
        if (check_early_option(count, vector, early_version) == 2)
            program_exit(0);
        if (check_early_option(count, vector, early_showpaths) == 2) {
            options_startup();
            report_paths();
            program_exit(0);
        }
        check_early_option(count, vector, early_debug);
        check_early_option(count, vector, early_windows);
    }
    std::vector<char*> args(vector, vector + count);
    args.push_back(nullptr);

    // The 'e' test keeps a "-de..." argument, such as a further -debug, from being taken as a
    // directory.
    if (args.size() >= 3 && std::strncmp(args[1], "-d", 2) == 0 && args[1][2] != 'e')
        take_game_directory(args);
    if (args.size() >= 3) {
        const char* first = args[1];
        // Two characters are enough here, as the early pass has already taken out -showpaths,
        // which also begins with "-s". The count passed to prscore includes the program name but
        // not the closing null.
        if (std::strncmp(first, "-s", 2) == 0) {
            options_startup();
            prscore(static_cast<int>(args.size()) - 1, args.data());
            program_exit(0);
        }
        // Six characters are compared, so "-clear" is already enough, and only when the program
        // came in through the GUI entry.
        if (started_by_gui_entry && compare_nocase_n(first, "-clearreg", 6) == 0) {
            delete_registry_settings();
            program_exit(0);
        }
        if (std::strncmp(first, "-?", 2) == 0 || std::strncmp(first, "/?", 2) == 0) {
            show_usage();
            program_exit(0);
        }
    }

    while (args.size() >= 3 && args[1][0] == '-') {
        const char* argument = args[1];
        // Erased before it is handled, so that switch_value finds a separate value at args[1]; it
        // also means each round shortens the list and the loop ends.
        args.erase(args.begin() + 1);
        handle_switch(args, argument);
    }
}

void show_usage()
{
    // The pieces take 160 bytes plus three times the program name, so they all fit for a name of
    // up to 31 bytes; with a longer one append_bounded leaves out a piece that does not fit.
    char usage[256] = "";
    char piece[256];
    std::snprintf(piece, sizeof piece,
                  "\nUsage:\n%s [-d dir] -s [-r race] [-p profession] [maxrank] [name]...\n       or",
                  program_name);
    append_bounded(usage, sizeof usage, piece);
    std::snprintf(piece, sizeof piece, "\n%s [-d dir] [-u name] [-r race] [-p profession] [-[DX]]",
                  program_name);
    append_bounded(usage, sizeof usage, piece);
    append_bounded(usage, sizeof usage, " [-n]");
    std::snprintf(piece, sizeof piece, "\n       or\n%s [--showpaths]", program_name);
    append_bounded(usage, sizeof usage, piece);
    // Once the windows are up the text goes straight to standard output instead of through
    // raw_print_fmt.
    if (windows_up) {
        host_stdout_write(usage, std::strlen(usage));
        host_stdout_write("\n", 1);
    } else {
        raw_print_fmt("%s\n", usage);
    }
}
