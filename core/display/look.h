// Looking at the map: what a symbol stands for, at a chosen spot or by a
// quick glance, and what an adjacent trap is.
#pragma once

// Each takes no game time (returns 0).
int whatis_command();
int glance_command();
int seetrap_command();
