// The memory report of debug mode: how many records of each kind the game
// holds and the bytes they take.
#pragma once

// The "stats" command: builds and shows the report; no game time passes.
int stats_command();
