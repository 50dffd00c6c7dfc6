// The symbol-set file's reader: statements inside start/finish pairs change
// the wanted set's symbols; the other lines are only looked at for the list
// of sets.
#include "core/options/symbol_set_file.h"

#include <cstdlib>
#include <cstring>

#include "core/display/symbols.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/options/config_errors.h"
#include "core/options/config_reader.h"
#include "core/options/config_text_file.h"
#include "core/options/file_names.h"
#include "core/options/option_parser.h"

// Reads the "symbols" file line by line and either loads one named symbol set or lists the sets it
// contains. load_symbol_file resets the reader's state and feeds the lines to handle_symbol_line,
// which chooses the mode by whether the slot has a set name. Loading applies the statements
// between the matching start and its finish, while listing appends entries to symset_list. The
// state is shared by the whole file, so one read must end before another begins.
symset_list_entry* symset_list = nullptr;

namespace {

// The position in this table is the handling code that gets stored, for example 2 for "DEC", so
// the order must not change.
constexpr const char* handling_names[] = {"UNKNOWN", "IBM", "DEC", "CURS", "MAC"};

// The reader's state for the file being read.
bool start_seen = false;
// Becomes true only when a finish closes the wanted set, not for the finish of other sets.
bool finish_seen = false;
int set_counter = 0;
int loading_slot = symset_primary;

// Gives -1 for a name not in the table, while "UNKNOWN" itself is a valid 0.
int handling_index(const char* name)
{
    for (int i = 0; i < static_cast<int>(sizeof handling_names / sizeof handling_names[0]); ++i) {
        if (equal_nocase(name, handling_names[i]))
            return i;
    }
    return -1;
}

unsigned restriction_bit(const char* name)
{
    if (equal_nocase(name, "primary"))
        return symset_primary_only;
    if (equal_nocase(name, "rogue"))
        return symset_rogue_only;
    // An unknown word gives no bits, so callers can OR the result in without testing it.
    return 0;
}

// Walks to the tail, which is the set now being described; null while no set has been listed.
symset_list_entry* last_listed()
{
    symset_list_entry* last = symset_list;
    while (last && last->next)
        last = last->next;
    return last;
}

// Appends at the tail so that the list keeps the file's order, with index counting from 0. The
// entry owns its copies of the strings, and every member is filled in here.
void list_new_set(const char* name)
{
    auto* entry = static_cast<symset_list_entry*>(alloc_or_panic(sizeof(symset_list_entry)));
    entry->next = nullptr;
    entry->name = dup_string(name);
    entry->description = nullptr;
    entry->index = set_counter++;
    entry->handling = 0;
    entry->flags = 0;
    if (symset_list_entry* last = last_listed())
        last->next = entry;
    else
        symset_list = entry;
}

// Listing the file: only the sets' names and properties are kept.
void list_statement(const symbol_name_entry& row, const char* value)
{
    if (row.index == symkey_start) {
        list_new_set(value);
        return;
    }
    // A property belongs to the latest start line; one that comes before any start is dropped.
    symset_list_entry* last = last_listed();
    if (!last)
        return;
    if (row.index == symkey_handling) {
        int code = handling_index(value);
        if (code >= 0)
            last->handling = code;
    } else if (row.index == symkey_description) {
        // The first description of a set is kept and later ones are ignored, so no earlier copy is
        // lost.
        if (!last->description)
            last->description = dup_string(value);
    } else if (row.index == symkey_restrictions) {
        // Restrictions add up over several lines.
        last->flags |= restriction_bit(value);
    }
}

// Loading a set: only statements between its start and finish count.
void load_statement(const symbol_name_entry& row, const char* value)
{
    symset_record& set = symset[loading_slot];
    if (row.range != symrange_control) {
        const unsigned char ch = static_cast<unsigned char>(symbol_value(value));
        // Symbols of other sets in the file pass through here too and must not touch the wanted
        // one.
        if (!start_seen)
            return;
        if (loading_slot == symset_rogue)
            set_rogue_symbol(row, ch);
        else
            set_primary_symbol(row, ch);
        return;
    }
    switch (row.index) {
    case symkey_start:
        if (equal_nocase(value, set.name)) {
            // The defaults are loaded at the start line, before any symbol of the set, so symbols
            // the set does not mention get default values instead of those of the previous set.
            start_seen = true;
            if (loading_slot == symset_rogue)
                load_rogue_defaults();
            else
                load_primary_defaults();
        }
        break;
    case symkey_handling:
        if (start_seen)
            set_symbol_set_handling(value, loading_slot);
        break;
    case symkey_colour:
        if (start_seen && *value) {
            // The flag is negative: "yes" clears symset_no_colour and "no" sets it. Any other word
            // leaves it as it was.
            if (equal_nocase(value, "true") || equal_nocase(value, "yes") || equal_nocase(value, "on"))
                set.flags &= ~symset_no_colour;
            else if (equal_nocase(value, "false") || equal_nocase(value, "no") ||
                     equal_nocase(value, "off"))
                set.flags |= symset_no_colour;
        }
        break;
    case symkey_restrictions:
        if (start_seen)
            set.flags |= restriction_bit(value);
        break;
    default:
        break;
    }
}

} // namespace

bool handle_symbol_line(char* statement)
{
    char text[256];
    copy_until_newline(text, statement ? statement : "", 255);
    squeeze_spaces(text);
    // A '#' after a blank starts a comment; one right after a value is part
    // of it. '#' and the blank are never the second byte of a character.
    if (char* hash = std::strrchr(text, '#'); hash && hash > text && hash[-1] == ' ')
        hash[-1] = '\0';

    // The first '=' or ':' divides the line, so later ones remain part of the value. With "start:
    // NAME" the value is NAME, as one blank after the separator is skipped.
    char* separator = std::strpbrk(text, "=:");
    const symbol_name_entry* row = nullptr;
    const char* value = "";
    if (!separator) {
        // Only finish may stand without a separator, and its first six letters decide.
        if (compare_nocase_n(text, "finish", 6) != 0) {
            config_error_printf("%s", "No \"finish\"");
            return false;
        }
    } else {
        row = find_symbol_name(text);
        if (!row) {
            config_error_printf("%s", "Unknown sym keyword");
            return false;
        }
        value = separator + 1;
        if (*value == ' ')
            ++value;
    }
    // No row at this point means the bare finish. While listing, start_seen is never set, so a
    // finish changes nothing there.
    if (!row || (row->range == symrange_control && row->index == symkey_finish)) {
        if (start_seen)
            finish_seen = true;
        start_seen = false;
        return true;
    }
    if (symset[loading_slot].name)
        load_statement(*row, value);
    else
        list_statement(*row, value);
    return true;
}

bool load_symbol_file(int slot)
{
    // Any value other than the rogue slot is treated as the primary one, which keeps the index
    // valid.
    slot = slot == symset_rogue ? symset_rogue : symset_primary;
    symset_record& set = symset[slot];
    set.flags &= ~symset_loaded;
    config_text_file* file = config_text_open(fqname("symbols", SYSCONFPREFIX, 0));
    if (!file)
        return false;
    set.flags |= symset_loaded;
    // Numbering starts again with each read, but symset_list is not emptied here. A caller that
    // lists the sets twice must call free_symset_list in between, or the entries are appended
    // again.
    set_counter = 0;
    start_seen = false;
    finish_seen = false;
    loading_slot = slot;

    // Each return below this point calls config_error_end to match this call.
    config_error_begin(true, "symbols", false);
    load_config_file(file, handle_symbol_line);
    config_text_close(file);

    // Either flag shows that the wanted set was found. A start without its finish is reported, yet
    // the set still counts as loaded.
    if (start_seen || finish_seen) {
        if (!finish_seen)
            config_error_printf("Missing finish for symset \"%s\"", set.name ? set.name : "unknown");
        config_error_end();
        return true;
    }
    if (set.name && (loose_match(set.name, "Default symbols", " -_", true) ||
                     equal_nocase(set.name, "default")))
        clear_symset_entry(slot, true);
    config_error_end();
    // A slot without a name was a listing or a request for the defaults, and both succeed. A name
    // still present here was not found in the file, so the loaded flag is taken back.
    if (!set.name)
        return true;
    set.flags &= ~symset_loaded;
    return false;
}

void set_symbol_set_handling(const char* name, int slot)
{
    symset_record& set = symset[slot == symset_rogue ? symset_rogue : symset_primary];
    // Clearing first means that an unknown or null name leaves the set with handling 0 rather than
    // its former one.
    set.handling = 0;
    int code = handling_index(name ? name : "");
    if (code >= 0)
        set.handling = code;
}

void free_symset_list()
{
    while (symset_list) {
        symset_list_entry* entry = symset_list;
        // The next entry is taken over before this one is freed, and the list ends up null, ready
        // for another listing.
        symset_list = entry->next;
        std::free(entry->name);
        std::free(entry->description);
        std::free(entry);
    }
}

void clear_symbol_sets()
{
    // Both slots are cleared along with the list, leaving no set selected or listed.
    clear_symset_entry(symset_primary, true);
    clear_symset_entry(symset_rogue, true);
    free_symset_list();
}
