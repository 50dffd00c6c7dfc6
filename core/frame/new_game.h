// The start of a game: the standing windows, the set-up of a brand-new game
// in its fixed order of initialisers, and the greeting after a new game or a
// restore.
#pragma once

// Creates the message, status, map and inventory windows through the port;
// a port that takes the status field by field gets no status window.
void create_standing_windows();

// Sets up a new game (objects, role, dungeon, artifacts, hero, first level,
// pet) and greets the player.
void start_new_game();

// The greeting: new_game true after start_new_game, false after a restore.
void greet_player(bool new_game);
