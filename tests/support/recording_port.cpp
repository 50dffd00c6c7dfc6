// The recording window port.
#include "tests/support/recording_port.h"

#include <cstdio>
#include <cstdlib>

// Stands in for a real window port: it draws nothing, appends many of the core's calls to one
// global record, and answers input from queues held in that same record. A test installs the port,
// fills the queues, runs the core, then reads the calls back with the query methods at the end.
// Menus take a second path: start, add and end build an entry matched by window number, and select
// answers from it.
recording_port_record recording_port;

namespace {

port_call make_call(port_call_kind kind)
{
    port_call call;
    call.kind = kind;
    return call;
}

// Fills only window, attr and text; position, glyph and blocking keep their defaults, so
// procedures that need those build their own port_call. The null test matters because a
// std::string must not be assigned a null pointer.
void record(port_call_kind kind, int window, int attr, const char* text)
{
    port_call call = make_call(kind);
    call.window = window;
    call.attr = attr;
    call.text = text ? text : "";
    recording_port.calls.push_back(call);
}

// Keys leave from the front: a queue of 'a', 'b' gives 'a', then 'b', then ESC on every later
// call. The empty test has to come first, since front() on an empty deque is undefined.
int next_key()
{
    if (recording_port.keys.empty())
        return '\033';
    int key = recording_port.keys.front();
    recording_port.keys.pop_front();
    return key;
}

// Raises windows_up, and rec_exit does not lower it again, so a test that needs it down must set
// it itself.
void rec_init(int*, char**) { windows_up = true; }
void rec_nothing() {}
void rec_exit(const char* text)
{
    record(port_call_kind::exit_dvwindows, WIN_NONE, 0, text);
}
void rec_suspend(const char*) {}
// Numbers only count up, so a destroyed window's number is not handed out again within one record.
int rec_create(int kind)
{
    int window = recording_port.next_window++;
    record(port_call_kind::create_dvwindow, window, kind, nullptr);
    return window;
}
void rec_clear(int window) { record(port_call_kind::clear_dvwindow, window, 0, nullptr); }
void rec_display(int window, bool blocking)
{
    port_call call = make_call(port_call_kind::display_dvwindow);
    call.window = window;
    call.blocking = blocking;
    recording_port.calls.push_back(call);
}
void rec_destroy(int window) { record(port_call_kind::destroy_dvwindow, window, 0, nullptr); }
void rec_curs(int window, int x, int y)
{
    port_call call = make_call(port_call_kind::curs);
    call.window = window;
    call.x = x;
    call.y = y;
    recording_port.calls.push_back(call);
}
void rec_putstr(int window, int attr, const char* text)
{
    record(port_call_kind::putstr, window, attr, text);
}
void rec_display_file(const char*, bool) {}
// Searches from the newest entry, because old menus stay in the list: when a window starts a
// second menu, lines go to the later one. The pointer leads into the vector, so the next
// rec_start_menu may invalidate it.
recorded_menu* menu_of(int window)
{
    for (auto it = recording_port.menus.rbegin(); it != recording_port.menus.rend(); ++it)
        if (it->window == window)
            return &*it;
    return nullptr;
}
void rec_start_menu(int window)
{
    recorded_menu menu;
    menu.window = window;
    recording_port.menus.push_back(menu);
}
// A line for a window with no started menu is dropped silently. A null id is stored as 0.
void rec_add_menu(int window, int, const menu_id* id, char letter, char, int attr,
                  const char* text, bool preselected)
{
    if (recorded_menu* menu = menu_of(window))
        menu->items.push_back({id ? id->a_int : 0, letter, attr, text ? text : "", preselected});
}
void rec_end_menu(int window, const char* question)
{
    if (recorded_menu* menu = menu_of(window))
        menu->title = question ? question : "";
}
// Returns -1 for a cancel, 0 for no picks, otherwise the length of a malloc'd array that passes to
// the caller. With a line "dagger" of id 7 and the answer {"dagger", "bow"}, it returns 1 with id
// 7 and notes "bow" as unmatched. The value of how is recorded but not enforced, so two picks can
// come back from a menu that asked for one.
int rec_select_menu(int window, int how, menu_pick** picks)
{
    *picks = nullptr;
    recorded_menu* menu = menu_of(window);
    if (menu)
        menu->how = how;
    if (recording_port.menu_answers.empty())
        return recording_port.answer_when_none < 0 ? -1 : 0;
    // Copied rather than referenced, because pop_front destroys the element.
    const menu_answer answer = recording_port.menu_answers.front();
    recording_port.menu_answers.pop_front();
    if (answer.cancel)
        return -1;
    std::vector<std::intptr_t> ids;
    for (const std::string& pick : answer.picks) {
        bool found = false;
        // The conditional yields a temporary vector that lives as long as the loop. With no menu
        // it is empty, so every pick ends up unmatched. Of several lines with the same text, the
        // first with a nonzero id wins.
        for (const recorded_menu_item& item : menu ? menu->items : std::vector<recorded_menu_item>{})
            if (!found && item.id != 0 && item.text == pick) {
                ids.push_back(item.id);
                found = true;
            }
        if (!found)
            recording_port.unmatched_picks.push_back(pick);
    }
    // Leaves *picks null, so a return of 0 comes with no array to free.
    if (ids.empty())
        return 0;
    *picks = static_cast<menu_pick*>(std::malloc(sizeof(menu_pick) * ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
        (*picks)[i] = menu_pick{menu_id_of_int(ids[i]), -1};
    return static_cast<int>(ids.size());
}
void rec_cliparound(int, int) {}
void rec_print_glyph(int window, int x, int y, int glyph, int bkglyph)
{
    port_call call = make_call(port_call_kind::print_glyph);
    call.window = window;
    call.x = x;
    call.y = y;
    call.glyph = glyph;
    call.bkglyph = bkglyph;
    recording_port.calls.push_back(call);
}
void rec_raw_print(const char* text)
{
    record(port_call_kind::raw_print, WIN_NONE, 0, text);
    // A death test runs its code in a child process, whose record the parent cannot see; only the
    // standard error text gets across.
    if (recording_port.echo_raw_to_stderr)
        std::fprintf(stderr, "%s\n", text);
}
void rec_raw_print_bold(const char* text)
{
    record(port_call_kind::raw_print_bold, WIN_NONE, 0, text);
    if (recording_port.echo_raw_to_stderr)
        std::fprintf(stderr, "%s\n", text);
}
int rec_dvgetch() { return next_key(); }
int rec_poskey(int* x, int* y, int* mod)
{
    *x = *y = *mod = 0;
    return next_key();
}
void rec_wait_synch() { record(port_call_kind::wait_synch, WIN_NONE, 0, nullptr); }
int rec_doprev() { return 0; }
char rec_yn(const char*, const char*, char def)
{
    // Tested before next_key, which would turn an empty queue into ESC instead of the default. A
    // queued key is returned without a check against the allowed answers.
    if (recording_port.keys.empty())
        return def;
    return static_cast<char>(next_key());
}
void rec_getlin(const char* prompt, char* buf)
{
    recording_port.prompts.push_back(prompt ? prompt : "");
    if (recording_port.lines.empty()) {
        buf[0] = '\033';
        buf[1] = '\0';
        return;
    }
    // The caller's buffer must hold 256 bytes; a longer line is cut to 255 and the terminator.
    std::snprintf(buf, 256, "%s", recording_port.lines.front().c_str());
    recording_port.lines.pop_front();
}
int rec_get_ext_cmd() { return -1; }
void rec_number_pad(int) {}
void rec_outrip(int, int, std::int64_t) {}
void rec_option_changed(const char*) {}
const char* rec_history_get(bool) { return nullptr; }
void rec_history_put(const char*, bool) {}
void rec_status_enablefield(int, const char*, const char*, bool) {}
void rec_status_update(int, void*, int, int, int, unsigned long*) {}
bool rec_suspend_allowed() { return false; }
char rec_message_choice(char, int, const char*) { return 0; }

// Designated initializers must follow the order in which port_procs declares its members. Escaped
// text shares rec_putstr, so it is recorded unexpanded and as an ordinary putstr.
const port_procs recording_procs = {
    .name = "recording",
    .caps = 0,
    .caps2 = 0,
    .colour_flags = {},
    .init_dvwindows = rec_init,
    .player_selection = rec_nothing,
    .askname = rec_nothing,
    .get_dv_event = rec_nothing,
    .exit_dvwindows = rec_exit,
    .suspend_dvwindows = rec_suspend,
    .resume_dvwindows = rec_nothing,
    .create_dvwindow = rec_create,
    .clear_dvwindow = rec_clear,
    .display_dvwindow = rec_display,
    .destroy_dvwindow = rec_destroy,
    .curs = rec_curs,
    .putstr = rec_putstr,
    .put_escaped_text = rec_putstr,
    .display_file = rec_display_file,
    .start_menu = rec_start_menu,
    .add_menu = rec_add_menu,
    .end_menu = rec_end_menu,
    .select_menu = rec_select_menu,
    .message_choice = rec_message_choice,
    .update_inventory = rec_nothing,
    .mark_synch = rec_nothing,
    .wait_synch = rec_wait_synch,
    .cliparound = rec_cliparound,
    .print_glyph = rec_print_glyph,
    .raw_print = rec_raw_print,
    .raw_print_bold = rec_raw_print_bold,
    .dvgetch = rec_dvgetch,
    .dv_poskey = rec_poskey,
    .dvbell = rec_nothing,
    .doprev_message = rec_doprev,
    .yn_function = rec_yn,
    .getlin = rec_getlin,
    .get_ext_cmd = rec_get_ext_cmd,
    .number_pad = rec_number_pad,
    .delay_output = rec_nothing,
    .start_screen = rec_nothing,
    .end_screen = rec_nothing,
    .outrip = rec_outrip,
    .option_changed = rec_option_changed,
    .history_get = rec_history_get,
    .history_put = rec_history_put,
    .status_init = rec_nothing,
    .status_finish = rec_nothing,
    .status_enablefield = rec_status_enablefield,
    .status_update = rec_status_update,
    .suspend_allowed = rec_suspend_allowed,
};

} // namespace

std::vector<std::string> recording_port_record::texts(port_call_kind kind) const
{
    std::vector<std::string> found;
    for (const port_call& call : calls) {
        if (call.kind == kind)
            found.push_back(call.text);
    }
    return found;
}

// Clearing or destroying a window does not remove its earlier lines from the result.
std::vector<std::string> recording_port_record::lines_on(int window) const
{
    std::vector<std::string> found;
    for (const port_call& call : calls) {
        if (call.kind == port_call_kind::putstr && call.window == window)
            found.push_back(call.text);
    }
    return found;
}

std::vector<std::string> recorded_menu::texts() const
{
    std::vector<std::string> found;
    for (const recorded_menu_item& item : items)
        found.push_back(item.text);
    return found;
}

int recording_port_record::count(port_call_kind kind) const
{
    int n = 0;
    for (const port_call& call : calls)
        n += call.kind == kind;
    return n;
}

const port_procs& recording_port_procs()
{
    return recording_procs;
}

void install_recording_port(bool windows_are_up)
{
    // Discards queued keys, lines and menu answers too, so script them after installing.
    recording_port = recording_port_record{};
    // Starts above the four standing windows; the default of 1 would give a new window the message
    // window's number.
    recording_port.next_window = 5;
    // Copies the table, so a test may replace single procedures in live_port afterwards without
    // changing recording_procs.
    live_port = recording_procs;
    windows_up = windows_are_up;
    message_window = 1;
    status_window = 2;
    map_window = 3;
    inventory_window = 4;
}
