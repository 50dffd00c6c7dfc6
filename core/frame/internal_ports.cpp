// The "safe-startup" and "hup" ports and the generic status procedures.
#include "core/frame/internal_ports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/glyphs.h"
#include "core/display/symbols.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/frame/version.h"
#include "core/options/file_names.h"
#include "core/options/system_options.h"
#include "jp/kanji.h"
#include "platform/host_process.h"
#include "sys/windows/system_layer.h"

// Supplies the tables of window procedures that stand in for a real port, the generic status
// fields and the dump log. A table is copied whole over live_port, so callers go on calling
// through the same pointers whichever port is active. The hang-up table is the safe table with
// some entries replaced. The dump log instead patches entries of live_port while its file is open
// and later puts the whole table back from a saved copy. The order is therefore open_dump_file,
// redirect_to_dump on, redirect_to_dump off, close_dump_file.
generic_status_field generic_status[GENERIC_STATUS_FIELDS] = {};
bool writing_dump_log = false;

namespace {

// Procedures shared by both internal ports: nothing to show, nothing to read.
void no_op_argv(int*, char**) {}
void no_op() {}
void no_op_text(const char*) {}
void no_op_window(int) {}
void no_op_window_flag(int, bool) {}
void no_op_curs(int, int, int) {}
void no_op_putstr(int, int, const char*) {}
void no_op_display_file(const char*, bool) {}
void no_op_add_menu(int, int, const menu_id*, char, char, int, const char*, bool) {}
void no_op_end_menu(int, const char*) {}
void no_op_xy(int, int) {}
void no_op_print_glyph(int, int, int, int, int) {}
void no_op_int(int) {}
void no_op_outrip(int, int, std::int64_t) {}
void no_op_history_put(const char*, bool) {}
void no_op_status_enablefield(int, const char*, const char*, bool) {}
void no_op_status_update(int, void*, int, int, int, unsigned long*) {}
int no_window(int) { return WIN_NONE; }
// 27 is Escape, the answer these stubs give wherever a key is asked for, so a prompt ends as
// cancelled instead of waiting.
int answer_escape() { return 27; }
int answer_zero() { return 0; }
int answer_minus_one() { return -1; }
int poskey_escape(int*, int*, int*) { return 27; }
char choice_escape(char, int, const char*) { return 27; }
char yn_escape(const char*, const char*, char) { return 27; }
// Needs room for two bytes in buf: the Escape that marks a cancelled line and the terminator.
void getlin_escape(const char*, char* buf) { std::strcpy(buf, "\033"); }
const char* no_history(bool) { return nullptr; }
// The pick list is set to null even though nothing was chosen, so the caller never goes on with an
// unset pointer. A result of 0 means no picks; select_cancelled gives -1 instead.
int select_nothing(int, int, menu_pick** picks) { *picks = nullptr; return 0; }
int select_cancelled(int, int, menu_pick** picks) { *picks = nullptr; return -1; }

// The console modes of the safe-startup port.
// What the safe port prints is read on the host's terminal, so its Japanese
// goes out as the terminal shows it.
void print_text(const char* text)
{
    const std::string shown = sjis_to_terminal_text(text);
    host_stdout_write(shown.data(), shown.size());
}

void print_line(const char* text)
{
    print_text(text);
    host_stdout_write("\n", 1);
}

int read_stdin_key()
{
    int c = host_stdin_getc();
    return c < 0 ? 27 : c;
}

void more_wait()
{
    print_text("--More--");
    // The prompt has no newline, so it is flushed to be visible before the read below blocks.
    host_stdout_flush();
    for (;;) {
        // The key comes through live_port, not straight from read_stdin_key, because
        // install_safe_startup_port may have put console_key_read there. Without a procedure the
        // wait ends at once as if Escape were pressed.
        int key = live_port.dvgetch ? live_port.dvgetch() : 27;
        // End of input reads as Escape, so the wait cannot loop for ever.
        if (key == ' ' || key == '\n' || key == '\r' || key == 27 || key < 0)
            return;
    }
}

port_procs safe_record()
{
    // Starting from zero leaves a member that is not assigned below null or 0 instead of
    // undefined.
    port_procs p = {};
    p.name = "safe-startup";
    std::memset(p.colour_flags, 1, sizeof p.colour_flags);
    p.init_dvwindows = no_op_argv;
    p.player_selection = no_op;
    p.askname = no_op;
    p.get_dv_event = no_op;
    p.exit_dvwindows = no_op_text;
    p.suspend_dvwindows = no_op_text;
    p.resume_dvwindows = no_op;
    p.create_dvwindow = no_window;
    p.clear_dvwindow = no_op_window;
    p.display_dvwindow = no_op_window_flag;
    p.destroy_dvwindow = no_op_window;
    p.curs = no_op_curs;
    p.putstr = no_op_putstr;
    p.put_escaped_text = put_escaped_text;
    p.display_file = no_op_display_file;
    p.start_menu = no_op_window;
    p.add_menu = no_op_add_menu;
    p.end_menu = no_op_end_menu;
    p.select_menu = select_nothing;
    p.message_choice = choice_escape;
    p.update_inventory = no_op;
    p.mark_synch = no_op;
    p.wait_synch = no_op;
    p.cliparound = no_op_xy;
    p.print_glyph = no_op_print_glyph;
    p.raw_print = no_op_text;
    p.raw_print_bold = no_op_text;
    p.dvgetch = answer_escape;
    p.dv_poskey = poskey_escape;
    p.dvbell = no_op;
    p.doprev_message = answer_zero;
    p.yn_function = yn_escape;
    p.getlin = getlin_escape;
    p.get_ext_cmd = answer_escape;
    p.number_pad = no_op_int;
    p.delay_output = no_op;
    p.start_screen = no_op;
    p.end_screen = no_op;
    p.outrip = text_tombstone;
    p.option_changed = no_op_text;
    p.history_get = no_history;
    p.history_put = no_op_history_put;
    p.status_init = no_op;
    p.status_finish = no_op;
    p.status_enablefield = no_op_status_enablefield;
    p.status_update = no_op_status_update;
    p.suspend_allowed = generic_suspend_no;
    return p;
}

// The replaced port's exit and message history, kept across the hang-up.
void (*previous_exit)(const char*) = nullptr;
const char* (*previous_history_get)(bool) = nullptr;

void hup_init(int*, char**) { windows_up = true; }

// Runs the replaced port's own exit once, then marks the windows as down. The text passed in is
// dropped; the old procedure gets null.
void hup_exit(const char*)
{
    if (previous_exit) {
        void (*exit_procedure)(const char*) = previous_exit;
        // Cleared before the call because windows_up is still set: a panic inside the old
        // procedure calls exit_dvwindows again and comes back here, and must not start the same
        // procedure a second time.
        previous_exit = nullptr;
        exit_procedure(nullptr);
    }
    windows_up = false;
}

// Takes the caller's default as the answer; a default of 0 means there is none, and Escape is
// returned.
char hup_yn(const char*, const char*, char def) { return def ? def : 27; }

port_procs hup_record()
{
    // Entries not replaced below keep the safe port's stubs, so a new member needs a harmless
    // value in safe_record first.
    port_procs p = safe_record();
    p.name = "hup";
    std::memset(p.colour_flags, 0, sizeof p.colour_flags);
    p.init_dvwindows = hup_init;
    p.exit_dvwindows = hup_exit;
    p.select_menu = select_cancelled;
    p.doprev_message = answer_minus_one;
    p.get_ext_cmd = answer_minus_one;
    p.yn_function = hup_yn;
    p.message_choice = generic_message_choice;
    p.option_changed = generic_option_changed;
    p.history_get = generic_history_get;
    p.history_put = generic_history_put;
    p.status_enablefield = generic_status_enablefield;
    p.put_escaped_text = no_op_putstr;
    p.outrip = no_op_outrip;
    return p;
}

} // namespace

// Returns a pointer to one shared record that the next call overwrites, so a caller that wants to
// keep the table copies it, as install_safe_startup_port does.
const port_procs* get_safe_port_record(int mode)
{
    // Rebuilt on every call, so that mode 0 gives the stubs even after a
    // console mode was asked for.
    static port_procs record;
    record = safe_record();
    if (mode == 1 || mode == 2) {
        // Mode 1 ends each raw_print with a newline and mode 2 prints the text as it stands; bold
        // text gets the newline in both.
        record.raw_print = mode == 1 ? print_line : print_text;
        record.raw_print_bold = print_line;
        record.dvgetch = read_stdin_key;
        record.wait_synch = more_wait;
    }
    return &record;
}

const port_procs* get_hangup_port_record()
{
    static const port_procs record = hup_record();
    return &record;
}

void install_safe_startup_port()
{
    const char safe_name[] = "safe-startup";
    // Only the first 12 characters are compared, the length of the name without its terminator. A
    // safe port already in place is left alone, so its dvgetch is not reset. A null name means no
    // port has been set yet, and the installation goes ahead.
    if (live_port.name && compare_nocase_n(live_port.name, safe_name, sizeof safe_name - 1) == 0)
        return;
    live_port = *get_safe_port_record(1);
    if (!started_by_gui_entry)
        live_port.dvgetch = console_key_read;
}

// May be called more than once. The comparisons with the hang-up table's own procedures keep a
// second call from recording hup_exit as the previous exit, which would lose the real port's.
// windows_up is left as it is, so the end sequence still calls exit_dvwindows and reaches the old
// exit through hup_exit.
void switch_to_hangup_port()
{
    const port_procs* hup = get_hangup_port_record();
    // The old exit is remembered only while windows are up; otherwise there is nothing for it to
    // shut down.
    if (windows_up && live_port.exit_dvwindows != hup->exit_dvwindows)
        previous_exit = live_port.exit_dvwindows;
    if (live_port.history_get != hup->history_get)
        previous_history_get = live_port.history_get;
    live_port = *hup;
    // The save code still needs the old port's message history.
    if (previous_history_get)
        live_port.history_get = previous_history_get;
}

void generic_status_enablefield(int field, const char* name, const char* format, bool enabled)
{
    if (field < 0 || field >= GENERIC_STATUS_FIELDS)
        return;
    // The name and format pointers are stored, not copied, so both texts must outlive the field.
    // The value buffer belongs to generic_status_init and generic_status_finish.
    generic_status[field].name = name;
    generic_status[field].format = format;
    generic_status[field].enabled = enabled;
}

void generic_status_init()
{
    for (generic_status_field& field : generic_status) {
        // A second start without a finish in between must not leak the texts.
        std::free(field.value);
        // Each field's text has 200 bytes including the terminator, and whoever fills it must stay
        // within that.
        field.value = static_cast<char*>(alloc_or_panic(200));
        field.value[0] = '\0';
        field.enabled = false;
        field.format = nullptr;
    }
    // The window comes from whichever port is live. The stub ports answer WIN_NONE, which
    // end_game_final checks before destroying the status window.
    status_window = live_port.create_dvwindow(WIN_STATUS);
    live_port.display_dvwindow(status_window, false);
}

void generic_status_finish()
{
    for (generic_status_field& field : generic_status) {
        std::free(field.value);
        // Null again, so that a second finish or the free in generic_status_init has nothing to
        // release twice.
        field.value = nullptr;
    }
}

// ---------------------------------------------------------------------------
// The dump-log file name.

std::int64_t dump_time = 0;

namespace {

// The substituted text of one %-code into piece; false for a code that ends
// the name.
bool dump_name_piece(char code, bool substitute, char* piece, std::size_t size)
{
    const std::int64_t start = game_start_time;
    switch (code) {
    // The widths keep leading zeros: 09:07:02 comes back as the number 90702 and is written as
    // 090702, so the names have one length and sort by time. A dump_time of 0 is taken as the
    // current time here, while %T prints it as 0.
    case 'D':
        if (substitute)
            std::snprintf(piece, size, "%08ld%06ld", date_as_yyyymmdd(dump_time), time_as_hhmmss(dump_time));
        else
            std::snprintf(piece, size, "%s", "{current date+time}");
        return true;
    case 'N':
        if (!substitute) {
            std::snprintf(piece, size, "%s", "{hero initial}");
        } else if (!player_name[0]) {
            std::snprintf(piece, size, "%s", "u");
        } else {
            // The first character, both bytes of a two-byte one.
            const int length = static_cast<int>(sjis_char_length(player_name));
            // The precision counts bytes, so a two-byte first character is written whole.
            std::snprintf(piece, size, "%.*s", length, player_name);
        }
        return true;
    case 'T':
        if (substitute)
            std::snprintf(piece, size, "%lu", static_cast<unsigned long>(dump_time));
        else
            std::snprintf(piece, size, "%s", "{current time cookie}");
        return true;
    case 'd':
        if (substitute)
            std::snprintf(piece, size, "%08ld%06ld", date_as_yyyymmdd(start), time_as_hhmmss(start));
        else
            std::snprintf(piece, size, "%s", "{game start date+time}");
        return true;
    case 'n':
        std::snprintf(piece, size, "%s", !substitute ? "{hero name}" : player_name[0] ? player_name : "unknown");
        return true;
    case 't':
        if (substitute)
            std::snprintf(piece, size, "%lu", static_cast<unsigned long>(start));
        else
            std::snprintf(piece, size, "%s", "{game start cookie}");
        return true;
    case 'u':
        std::snprintf(piece, size, "%ld", 1L);
        return true;
    case 'v':
        short_version_text(piece);
        return true;
    default:
        // An unknown code makes expand_dump_file_name stop there and keep the name built so far.
        return false;
    }
}

// Blanks and separators in a substituted piece would split the name or
// reach into other folders. Only whole single-byte characters change: the
// second byte of a two-byte character may be 0x5C.
void flatten_separators(char* piece)
{
    for (char* p = piece; *p; ++p) {
        if (sjis_char_length(p) == 2)
            ++p;
        else if (*p == ' ' || *p == '/' || *p == '\\')
            *p = '_';
    }
}

} // namespace

// The out buffer must hold 256 bytes: up to 255 of name and the terminator. Separators in the
// template survive, since only substituted pieces are flattened: "log/%n.txt" for a hero named "a
// b" gives "log/a_b.txt". With substitute false the codes become descriptions in braces, and these
// keep their blanks.
char* expand_dump_file_name(const char* name_template, char* out, bool substitute)
{
    constexpr std::size_t limit = 255;
    std::size_t length = 0;
    out[0] = '\0';
    for (const char* p = name_template ? name_template : ""; *p; ++p) {
        if (*p != '%') {
            const std::size_t size = sjis_char_length(p);
            // A character that does not fit ends the name whole, so the limit cannot split a
            // two-byte one.
            if (length + size > limit)
                break;
            std::memcpy(out + length, p, size);
            length += size;
            p += size - 1;
            continue;
        }
        char piece[256];
        // Both "%%" and a lone % at the end of the template give a single %.
        if (!p[1] || p[1] == '%') {
            std::strcpy(piece, "%");
        } else if (dump_name_piece(p[1], substitute, piece, sizeof piece)) {
            if (substitute)
                flatten_separators(piece);
        } else {
            break;
        }
        std::size_t size = std::strlen(piece);
        // A piece that would not fit is dropped whole, together with the rest of the template.
        if (length + size >= limit)
            break;
        std::memcpy(out + length, piece, size);
        length += size;
        // Steps over the code letter. After a lone % at the end there is none, and a further step
        // would carry the loop past the terminator.
        if (p[1])
            ++p;
    }
    out[length] = '\0';
    return out;
}

// ---------------------------------------------------------------------------
// The dump log.

namespace {

// A null file means that no dump is open; saved_port has meaning only while one is.
struct dump_log_state {
    std::FILE* file = nullptr;
    // The live table as it was when the file opened, put back when the
    // redirection ends.
    port_procs saved_port = {};
};
dump_log_state dump_log;

int dump_create_window(int kind)
{
    return kind;
}

void dump_putstr(int, int, const char* text)
{
    if (dump_log.file)
        std::fprintf(dump_log.file, "%s\n", text ? text : "");
}

// A line without a picture is a heading.
void dump_add_menu(int, int glyph, const menu_id*, char letter, char, int, const char* text, bool)
{
    if (!dump_log.file)
        return;
    // A heading is indented by one blank and has no letter; an entry looks like "  a - dagger".
    if (glyph == glyph_count)
        std::fprintf(dump_log.file, " %s\n", text ? text : "");
    else
        std::fprintf(dump_log.file, "  %c - %s\n", letter, text ? text : "");
}

void dump_end_menu(int, const char* question)
{
    // The question, or a blank line without one, comes after the entries because they were written
    // as they were added.
    if (!dump_log.file)
        return;
    if (question)
        std::fprintf(dump_log.file, "%s\n", question);
    else
        std::fputs("\n", dump_log.file);
}

} // namespace

void open_dump_file(std::int64_t when)
{
    // Set before the early return, so the time is recorded even when no log is configured or one
    // is already open.
    dump_time = when;
    if (!system_options.dump_log_file || dump_log.file)
        return;
    char name[256];
    expand_dump_file_name(system_options.dump_log_file, name, true);
    // An existing file of the same name is emptied.
    dump_log.file = std::fopen(name, "w");
    // The copy is taken here and not in redirect_to_dump, so turning the redirection on twice
    // cannot save the patched table. A port switched in after this point is replaced by the copy
    // when the redirection ends.
    if (dump_log.file)
        dump_log.saved_port = live_port;
}

void close_dump_file()
{
    if (dump_log.file)
        std::fclose(dump_log.file);
    // Tells the dump procedures and redirect_to_dump that there is no log. live_port is not
    // restored here, and redirect_to_dump no longer does it once the file is null.
    dump_log.file = nullptr;
}

void redirect_to_dump(bool on)
{
    if (!dump_log.file) {
        writing_dump_log = false;
        return;
    }
    // Only window, menu and text output changes; raw_print, key input and the rest stay with the
    // active port. Menus return no picks at once, so listing code runs through without waiting for
    // the player.
    if (on) {
        live_port.create_dvwindow = dump_create_window;
        live_port.clear_dvwindow = no_op_window;
        live_port.display_dvwindow = no_op_window_flag;
        live_port.destroy_dvwindow = no_op_window;
        live_port.start_menu = no_op_window;
        live_port.add_menu = dump_add_menu;
        live_port.end_menu = dump_end_menu;
        live_port.select_menu = select_nothing;
        live_port.putstr = dump_putstr;
    } else {
        live_port = dump_log.saved_port;
    }
    writing_dump_log = on;
}

void write_dump_and_forward(int window, int attr, const char* text, bool no_forward)
{
    if (dump_log.file)
        std::fprintf(dump_log.file, "%s\n", text ? text : "");
    // While the redirection is on, putstr is dump_putstr and forwarding would write the line to
    // the file again; no_forward prevents that.
    if (!no_forward && live_port.putstr)
        live_port.putstr(window, attr, text);
}
