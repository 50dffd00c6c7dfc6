// The commands of modules that are not built yet. Each one says so and takes
// no game time; a module that is built takes its commands out of here.
#include "core/commands/attribute_report.h"
#include "core/commands/command_table.h"
#include "core/commands/conduct_report.h"
#include "core/commands/context_menus.h"
#include "core/commands/debug_commands.h"
#include "core/commands/memory_report.h"
#include "core/commands/mode_commands.h"
#include "core/commands/terrain_view.h"
#include "core/display/help_menu.h"
#include "core/display/look.h"
#include "core/options/options_menu.h"

// Debug-mode commands.
int levelchange_command() { return command_not_built(); }
int panic_command() { return command_not_built(); }
int polyself_command() { return command_not_built(); }
int wizdetect_command() { return command_not_built(); }
int wizgenesis_command() { return command_not_built(); }
int wizidentify_command() { return command_not_built(); }
int wizintrinsic_command() { return command_not_built(); }
int wizlevelport_command() { return command_not_built(); }
int wizmakemap_command() { return command_not_built(); }
int wizmap_command() { return command_not_built(); }
int wizrumorcheck_command() { return command_not_built(); }
int wizsmell_command() { return command_not_built(); }
int wizwhere_command() { return command_not_built(); }
int wizwish_command() { return command_not_built(); }

// The reports.
int stats_command() { return command_not_built(); }
int attributes_command() { return command_not_built(); }
int conduct_command() { return command_not_built(); }

// The terrain view and the map dumps.
int terrain_command() { return command_not_built(); }
int seenv_command() { return command_not_built(); }
int vision_command() { return command_not_built(); }
int wmode_command() { return command_not_built(); }

// Context action menus.
int herecmdmenu_command() { return command_not_built(); }
int therecmdmenu_command() { return command_not_built(); }
int here_action_menu(bool /*run*/) { return command_not_built(); }
int there_action_menu(bool /*run*/, int /*x*/, int /*y*/) { return command_not_built(); }

// Ability, mode and travel commands.
int monster_command() { return command_not_built(); }
int exploremode_command() { return command_not_built(); }
int suspend_command() { return command_not_built(); }
int shell_command() { return command_not_built(); }
int prevmsg_command() { return command_not_built(); }
int travel_command() { return command_not_built(); }

// Options.
int options_menu() { return command_not_built(); }
int toggle_autopickup() { return command_not_built(); }

// Looking at the map and help.
int whatis_command() { return command_not_built(); }
int glance_command() { return command_not_built(); }
int seetrap_command() { return command_not_built(); }
int help_command() { return command_not_built(); }
int history_command() { return command_not_built(); }
int whatdoes_command() { return command_not_built(); }
