// The status lines. No status field is evaluated yet: a refresh only takes
// the requests back.
#include "core/display/status.h"

#include "core/frame/game_context.h"
#include "core/options/flags.h"

void status_initialize(bool /*reassess*/)
{
}

void refresh_status()
{
    game_context.status_refresh_wanted = false;
    game_context.status_redraw_wanted = false;
    iflags.status_time_wanted = false;
}

void refresh_status_time()
{
    iflags.status_time_wanted = false;
}

void expire_status_highlights()
{
}

void restart_status_highlights()
{
    game_context.status_redraw_wanted = true;
}

void check_gold_symbol()
{
}

bool parse_hilite_status_option(const char* /*text*/, bool /*from_config_file*/)
{
    return true;
}

void clear_highlight_rules()
{
}
