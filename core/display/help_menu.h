// The help menu, the history file and the meaning of one key.
#pragma once

// Each takes no game time (returns 0).
int help_command();
int history_command();
int whatdoes_command();
