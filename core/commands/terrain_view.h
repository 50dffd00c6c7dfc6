// The terrain view (the map without monsters, objects or traps) and the
// debug-mode dumps of seen directions, vision and wall modes.
#pragma once

// Each takes no game time (returns 0).
int terrain_command();
int seenv_command();
int vision_command();
int wmode_command();
