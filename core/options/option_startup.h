// The start-up of the options: every option's default, then "sysconf", then
// the user's sources (the file the options variable names, or ".ydelvorarc"
// followed by the variable's own option text), then the steps that need the
// final values. The command line is read afterwards and may override them.
#pragma once

// The whole start-up sequence; ends the program when "sysconf" is missing or
// refused (unless the command line asked that its errors not end it).
void options_startup();
void option_defaults();
void read_env_options();
// Settles debug and explore mode once the player's name is known.
void apply_play_mode();
// Re-marks the remembered map for the present dark_room and color options.
void apply_dark_room_option();
// The variable's value, or null when it is unset or longer than 128 bytes.
const char* getenv_bounded(const char* name);
