// The conduct report: which voluntary challenges the hero has kept.
#pragma once

// The "conduct" command; no game time passes.
int conduct_command();
