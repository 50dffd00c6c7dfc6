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
