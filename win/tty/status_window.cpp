// The console port's status window. The core evaluates no status field
// yet, so the window is made and kept in its place, and field values are
// not drawn.
#include "win/tty/status_window.h"

#include "core/frame/game_context.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/options/flags.h"
#include "win/tty/map_output.h"
#include "win/tty/tty_windows.h"

void tty_status_init()
{
    generic_status_init();
}

void tty_status_enablefield(int field, const char* name, const char* format, bool enable)
{
    generic_status_enablefield(field, name, format, enable);
}

void tty_status_update(int /*field*/, void* /*value*/, int /*change*/, int /*percent*/, int /*colour*/,
                       unsigned long* /*colourmasks*/)
{
}

void rebuild_status_window()
{
    if (status_window != WIN_NONE && tty_window_or_null(status_window)) {
        tty_destroy_dvwindow(status_window);
        status_window = tty_create_dvwindow(WIN_STATUS);
        tty_display_dvwindow(status_window, false);
    }
    // With too few rows for the map and the status lines, the map scrolls
    // around the hero.
    if (tty_display && tty_display->rows < iflags.statuslines + 22) {
        start_map_clipping();
        if (hero.x != 0)
            tty_cliparound(hero.x, hero.y);
    } else {
        stop_map_clipping();
    }
    game_context.status_redraw_wanted = true;
}
