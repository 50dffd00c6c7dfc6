// The console port's status window. No status field is evaluated by the
// core yet, so the window only exists and keeps its place.
#pragma once

void tty_status_init();
void tty_status_enablefield(int field, const char* name, const char* format, bool enable);
void tty_status_update(int field, void* value, int change, int percent, int colour,
                       unsigned long* colourmasks);
// After statuslines changed during the game.
void rebuild_status_window();
