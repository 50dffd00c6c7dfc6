// Context action menus: what can be done here, or to a neighbouring square,
// offered as a menu of commands.
#pragma once

// Each returns non-zero when game time passed.
int herecmdmenu_command();
int therecmdmenu_command();

// The menus themselves. With run set the chosen command runs and its result
// comes back; otherwise the key bound to it does (mouse clicks turn into
// keys this way). 0 when nothing was chosen.
int here_action_menu(bool run);
int there_action_menu(bool run, int x, int y);
