// The attribute report: the hero's background, status and attributes as
// sentences, in play, at the end of the game and under magical insight.
#pragma once

// The "attributes" command; no game time passes.
int attributes_command();
