// The options menu and the option commands of play.
#pragma once

// The "options" command; no game time passes.
int options_menu();
// The "autopickup" command: switches automatic pick-up; no game time passes.
int toggle_autopickup();
