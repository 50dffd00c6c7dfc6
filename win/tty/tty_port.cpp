// The console window port's procedure table and its life: the start, which
// opens the display record and the base window with the banner, and the end,
// which takes every window down and gives the console back.
#include "win/tty/tty_port.h"

#include <cstdlib>
#include <cstring>

#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/version.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/option_tables.h"
#include "win/tty/console_screen.h"
#include "win/tty/line_input.h"
#include "win/tty/map_output.h"
#include "win/tty/menus.h"
#include "win/tty/message_line.h"
#include "win/tty/player_selection.h"
#include "win/tty/status_window.h"
#include "win/tty/tty_windows.h"

// Ties the console port to the core through one table of procedures and runs the port's life. The
// start sets the editing keys, reads the screen size, makes tty_display and then the base window,
// which takes its size from that record; the end frees the windows before the record. link_display
// gives the console layer pointers into the record, so the link has to be renewed or dropped
// whenever the record or the base window changes.
const port_procs tty_port_record = {
    .name = "tty",
    .caps = WC_COLOR | WC_HILITE_PET | WC_INVERSE | WC_EIGHT_BIT_IN | WC_MOUSE_SUPPORT,
    .caps2 = WC2_HILITE_STATUS | WC2_SELECTSAVED | WC2_DARKGRAY | WC2_HITPOINTBAR | WC2_FLUSH_STATUS
        | WC2_RESET_STATUS | WC2_STATUSLINES | WC2_SUPPRESS_HIST,
    .colour_flags = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .init_dvwindows = tty_init_dvwindows,
    .player_selection = tty_player_selection,
    .askname = tty_askname,
    .get_dv_event = tty_get_dv_event,
    .exit_dvwindows = tty_exit_dvwindows,
    .suspend_dvwindows = tty_suspend_dvwindows,
    .resume_dvwindows = tty_resume_dvwindows,
    .create_dvwindow = tty_create_dvwindow,
    .clear_dvwindow = tty_clear_dvwindow,
    .display_dvwindow = tty_display_dvwindow,
    .destroy_dvwindow = tty_destroy_dvwindow,
    .curs = tty_curs,
    .putstr = tty_putstr,
    .put_escaped_text = put_escaped_text,
    .display_file = tty_display_file,
    .start_menu = tty_start_menu,
    .add_menu = tty_add_menu,
    .end_menu = tty_end_menu,
    .select_menu = tty_select_menu,
    .message_choice = tty_message_choice,
    .update_inventory = tty_update_inventory,
    .mark_synch = tty_mark_synch,
    .wait_synch = tty_wait_synch,
    .cliparound = tty_cliparound,
    .print_glyph = tty_print_glyph,
    .raw_print = tty_raw_print,
    .raw_print_bold = tty_raw_print_bold,
    .dvgetch = tty_dvgetch,
    .dv_poskey = tty_dv_poskey,
    .dvbell = tty_dvbell,
    .doprev_message = tty_doprev_message,
    .yn_function = tty_yn_function,
    .getlin = tty_getlin,
    .get_ext_cmd = tty_get_ext_cmd,
    .number_pad = tty_number_pad,
    .delay_output = tty_delay_output,
    .start_screen = tty_start_screen,
    .end_screen = tty_end_screen,
    .outrip = text_tombstone,
    .option_changed = tty_option_changed,
    .history_get = tty_history_get,
    .history_put = tty_history_put,
    .status_init = tty_status_init,
    .status_finish = generic_status_finish,
    .status_enablefield = tty_status_enablefield,
    .status_update = tty_status_update,
    .suspend_allowed = generic_suspend_yes,
};

const port_procs& tty_procs = tty_port_record;

namespace {

// Passes the addresses of the display's cursor fields, so tty_display must exist before the call
// and must not be freed while the link stands.
void link_display()
{
    link_console_port({&tty_display->cur_col, &tty_display->cur_row, tty_base_window, tty_curs});
}

} // namespace

void tty_init_dvwindows(int* /*argc*/, char** /*argv*/)
{
    // Any other number is brought to 2 or 3 before a window is sized by it: 1 gives 2, and 5 gives
    // 3.
    iflags.statuslines = iflags.statuslines > 2 ? 3 : 2;
    set_line_editing_keys();

    int width = 0, height = 0;
    get_screen_size(&width, &height);
    live_port.start_screen();

    tty_display = static_cast<tty_screen*>(alloc_or_panic(sizeof(tty_screen)));
    // Zero is the starting state for the fields not set below, such as raw_lines, more_depth and
    // read_depth.
    std::memset(tty_display, 0, sizeof *tty_display);
    tty_display->rows = static_cast<std::int16_t>(height);
    tty_display->cols = static_cast<std::int16_t>(width);
    tty_display->colour = 8;
    tty_display->attributes = 0;
    tty_display->more_extra_key = 0;
    link_display();

    tty_base_window = tty_create_dvwindow(WIN_BASE);
    tty_windows[tty_base_window]->active = 1;
    tty_display->last_window = WIN_NONE;
    // Linked a second time because tty_base_window now holds the new window's number, which the
    // first call couldn't pass on.
    link_display();
    tty_clear_dvwindow(tty_base_window);
    // An empty line still moves the window's cursor down a row, so the banner stands on rows 1 to
    // 4 under a blank row 0.
    tty_putstr(tty_base_window, 0, "");
    for (int line = 1; line <= 4; ++line)
        tty_putstr(tty_base_window, 0, banner_line(line));
    tty_putstr(tty_base_window, 0, "");
    tty_display_dvwindow(tty_base_window, false);
    if (live_port.caps2 & WC2_STATUSLINES)
        set_wc2_option_mod_status(WC2_STATUSLINES, MOD_GAME);
}

// Ends the console first, then frees the windows with the base window last, and sets their numbers
// to WIN_NONE so that no number of a freed window stays behind.
void tty_exit_dvwindows(const char* text)
{
    tty_suspend_dvwindows(text);
    close_inv_menu_window();
    for (int i = 0; i < tty_window_slots; ++i) {
        if (i == tty_base_window || !tty_windows[i])
            continue;
        release_window_contents(tty_windows[i], true);
        std::free(tty_windows[i]);
        tty_windows[i] = nullptr;
    }
    message_window = status_window = map_window = inventory_window = WIN_NONE;
    if (tty_window* base = tty_window_or_null(tty_base_window)) {
        release_window_contents(base, true);
        std::free(base);
        tty_windows[tty_base_window] = nullptr;
    }
    tty_base_window = WIN_NONE;
    // Dropped before the record is freed, since the link holds the addresses of its cursor fields.
    link_console_port({});
    std::free(tty_display);
    tty_display = nullptr;
    reset_message_history_state();
    stop_map_clipping();
    install_safe_startup_port();
    windows_up = false;
}

void tty_suspend_dvwindows(const char* text)
{
    console_end(text ? text : "");
}

// Starts the screen again and repaints it; the windows and their contents were kept, because
// suspending only ends the console.
void tty_resume_dvwindows()
{
    set_line_editing_keys();
    live_port.start_screen();
    redraw_screen();
}

// Nothing to do here: keys are fetched in tty_dvgetch and tty_dv_poskey when the core asks for
// one.
void tty_get_dv_event() {}

void tty_update_inventory() {}

void tty_number_pad(int /*state*/) {}
