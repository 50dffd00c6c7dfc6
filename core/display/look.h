// Looking at the map: what a symbol stands for, at a chosen spot or by a
// quick glance, and what an adjacent trap is.
#pragma once

// Each takes no game time (returns 0).
int whatis_command();
int glance_command();
int seetrap_command();

// A short description of the hero as others see him, into out (256 bytes);
// returns out.
char* describe_hero_self(char* out);
