// Debug-mode commands: wishing, identifying, setting timed troubles, mapping
// and re-creating the level, creating monsters, level teleport, changing the
// experience level, the controlled crash and smelling monsters. Each takes
// no game time (returns 0).
#pragma once

int levelchange_command();
int panic_command();
int polyself_command();
int wizdetect_command();
int wizgenesis_command();
int wizidentify_command();
int wizintrinsic_command();
int wizlevelport_command();
int wizmakemap_command();
int wizmap_command();
int wizrumorcheck_command();
int wizsmell_command();
int wizwhere_command();
int wizwish_command();
