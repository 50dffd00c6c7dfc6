// The status lines: evaluating the hero's status fields and sending them to
// the window port, field by field or as two lines of text.
#pragma once

// With reassess false, the one full set-up once the standing windows exist;
// with reassess true, only re-decides which fields are shown.
void status_initialize(bool reassess);
// The status refresh; callers test the refresh requests first. Clears all three.
void refresh_status();
// Refresh when only the turn counter is due (iflags.status_time_wanted).
void refresh_status_time();
// Ends temporary highlights whose time is up; once per hero action while
// statushilites is on.
void expire_status_highlights();
// Restarts temporary highlights: every expiry turn cleared and a full
// update asked for (statushilites changed, or a highlight rule changed).
void restart_status_highlights();
// Re-tests whether the coin symbol is printable; while it is not, the
// status shows '$'. After a symbol-set change and on level change.
void check_gold_symbol();
// Parses a whole hilite_status value (rules separated by blanks). False on
// the first refused entry; the entries before it stay in force.
bool parse_hilite_status_option(const char* text, bool from_config_file);
// Frees every field's highlight rules (the negated hilite_status option).
void clear_highlight_rules();
