// The console port's status window: the fields the core sends, laid out on
// two or three lines, shortened to fit and redrawn only where they changed.
#pragma once

void tty_status_init();
void tty_status_enablefield(int field, const char* name, const char* format, bool enable);
// Field -1 is the flush request, -2 the reset request; colour holds the
// colour in its low byte and the highlight attributes in the next.
void tty_status_update(int field, void* value, int change, int percent, int colour,
                       unsigned long* colourmasks);
// After statuslines changed during the game.
void rebuild_status_window();
// Writes text at column x (from 1) of line y of the status window, keeping
// the window's copy of the line.
void tty_putstatusfield(const char* text, int x, int y);
