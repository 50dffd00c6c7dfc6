// Light sources: the lamps, candles, burning objects and glowing monsters
// that light the squares around them.
#pragma once

// The "lightsources" command of debug mode: lists them; no game time passes.
int lightsources_command();

// The debug consistency check of the light sources.
void check_light_sources();
