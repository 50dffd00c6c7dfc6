// The console port's questions before a new game: the player's name, and
// the hero's role, race, gender and alignment.
#pragma once

void tty_askname();
void tty_player_selection();
