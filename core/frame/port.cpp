// The live procedure table, the choice of a port by name, and the generic
// procedures that ports place in their tables.
#include "core/frame/port.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/frame/message.h"
#include "core/frame/text_compare.h"
#include "core/options/config_errors.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "sys/windows/program_hooks.h"

// Holds the table the core calls through and fills it by port name. choose_port walks port_list up
// to the entry without procs, copies the matching record into live_port and runs the set-up hooks,
// while last_chosen remembers which port to tell at the next change. When no name matches, empty
// output slots get plain fallbacks so that the refusal can be reported, and the program may then
// end.
port_procs live_port = {};
const port_entry* port_list = nullptr;
bool windows_up = false;
bool hero_name_changed = false;
bool name_typed_in_port = false;

int message_window = WIN_NONE;
int status_window = WIN_NONE;
int map_window = WIN_NONE;
int inventory_window = WIN_NONE;

namespace {

const port_entry* last_chosen = nullptr;

bool never_offered(const char* name)
{
    return name[0] == '-' || name[0] == '+';
}

// The console program writes to the console with no line end; the graphical
// program's console hook does nothing.
void default_raw_print(const char* text)
{
    console_puts(text);
}

void default_wait_synch() {}

} // namespace

menu_id menu_id_of_int(std::intptr_t value)
{
    menu_id id{};
    id.a_int = value;
    return id;
}

menu_id menu_id_of_char(char value)
{
    menu_id id{};
    // Clears the full pointer-sized value first: the character fills one byte, while
    // menu_id_is_zero reads them all through a_int.
    id.a_int = 0;
    id.a_char = value;
    return id;
}

menu_id menu_id_of_ptr(const void* value)
{
    menu_id id{};
    id.a_cptr = value;
    return id;
}

bool menu_id_is_zero(const menu_id& id)
{
    return id.a_int == 0;
}

void choose_port(const char* name)
{
    for (const port_entry* entry = port_list; entry && entry->procs; ++entry) {
        const char* entry_name = entry->procs->name;
        if (never_offered(entry_name) || compare_nocase(entry_name, name) != 0)
            continue;
        // The copy comes before both hooks, so the old port's setup(1) already runs with the new
        // table live. Choosing the same port again calls its hook with 1 and then 0.
        live_port = *entry->procs;
        if (last_chosen && last_chosen->setup)
            last_chosen->setup(1);
        if (entry->setup)
            entry->setup(0);
        last_chosen = entry;
        return;
    }

    // Only empty slots are filled, so a port that is already live keeps its own procedures.
    if (!live_port.raw_print)
        live_port.raw_print = default_raw_print;
    if (!live_port.wait_synch)
        live_port.wait_synch = default_wait_synch;

    int entries = 0;
    for (const port_entry* entry = port_list; entry && entry->procs; ++entry)
        ++entries;
    if (entries == 0) {
        live_port.raw_print("No window types supported?");
        std::exit(EXIT_FAILURE);
    }

    // Cut to 49 bytes, less one where the cut would split a two-byte character.
    std::string requested(name, sjis_cut_length(name, 49));
    if (entries == 1) {
        config_error_printf("Window type %s not recognized.  The only choice is: %s",
                            requested.c_str(), port_list[0].procs->name);
    } else {
        std::string choices;
        // No null check on the list is needed here, since at least two entries were counted above.
        for (const port_entry* entry = port_list; entry->procs; ++entry) {
            if (never_offered(entry->procs->name))
                continue;
            if (!choices.empty())
                choices += ", ";
            choices += entry->procs->name;
        }
        config_error_printf("Window type %s not recognized.  Choices are:  %s",
                            requested.c_str(), choices.c_str());
    }

    const char safe_name[] = "safe-startup";
    // The fallback still in place means no port has supplied its own output, so the program ends
    // here. Otherwise the live port stays in use after the error, unless its name matches on the
    // 12 characters of safe_name.
    if (live_port.raw_print == default_raw_print
        || (live_port.name && compare_nocase_n(live_port.name, safe_name, sizeof safe_name - 1) == 0))
        std::exit(EXIT_SUCCESS);
}

bool port_has_colour(int colour)
{
    if (colour < 0 || colour > 15)
        return false;
    // Before a port is chosen the name is null, which makes the answer false. The range check
    // above keeps the index within the sixteen flags.
    return iflags.color && live_port.name && (live_port.caps & WC_COLOR)
        && live_port.colour_flags[colour] != 0;
}

void show_port_help()
{
    live_port.display_file("porthelp", true);
}

char generic_message_choice(char /*letter*/, int /*how*/, const char* text)
{
    msg_plain("%s", text);
    return 0;
}

bool generic_suspend_yes() { return true; }
bool generic_suspend_no() { return false; }
void generic_option_changed(const char* /*option*/) {}
const char* generic_history_get(bool /*restart*/) { return nullptr; }

void generic_history_put(const char* text, bool restoring)
{
    // Lines being restored are dropped rather than shown as new messages.
    if (!restoring && text)
        msg_plain("%s", text);
}
