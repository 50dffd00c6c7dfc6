// Context action menus: what can be done here, or to a neighbouring square,
// offered as a menu of commands.
#pragma once

// Each returns non-zero when game time passed.
int herecmdmenu_command();
int therecmdmenu_command();
