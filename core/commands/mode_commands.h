// Small commands that belong to no one game subsystem: the polymorphed
// hero's special ability, explore mode, the refused suspend and shell, the
// message history and keyboard travel.
#pragma once

// Each returns non-zero when game time passed.
int monster_command();
int exploremode_command();
int suspend_command();
int shell_command();
int prevmsg_command();
int travel_command();
