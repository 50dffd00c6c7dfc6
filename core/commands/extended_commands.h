// Commands by name and command help: the '#' command, the list of extended
// commands with its search, the step-by-step command menu of the console
// port, the full key list and the one-key explanation.
#pragma once
#include "core/commands/command_table.h"

// The '#' command: asks the port for a command by name and runs it.
int run_extended_command();
// The "?" command: the searchable list of extended commands; no time passes.
int list_extended_commands();
// Narrows a command down letter by letter through menus; the row index of
// the chosen command, or -1.
int choose_extended_command_menu();
// True for the handlers of the commands that accept the request-menu prefix.
bool accepts_menu_request(command_handler handler);
// Shows what every key does in the current layout; no time passes.
void show_key_list();
// Lists (or with count_only only counts) the bound commands whose flags hold
// every bit of required and none of excluded, skipping and then marking the
// keys set in shown. Returns the number of commands.
int list_bound_commands(int window, bool count_only, unsigned required, unsigned excluded,
                        bool shown[256]);
// A short text telling what the key does, or null when it does nothing.
const char* describe_key_action(int key);
