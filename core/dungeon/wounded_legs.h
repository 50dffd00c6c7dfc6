// Wounded legs and the wiping of the hero's face: wounding lowers dexterity
// and carrying capacity for a while; wiping takes the cream or glop off over
// several turns. hurt_hero_legs and wipe_command are declared with the
// dungeon's services (core/dungeon/dungeon.h), where their callers find them.
#pragma once

// How the legs heal: in the ordinary way, while dismounting, or while the
// limbs turn to stone.
enum heal_legs_how : int { heal_legs_plain = 0, heal_legs_dismount = 1, heal_legs_stoning = 2 };
void heal_wounded_legs(int how);
// One turn of wiping: 1 while there is more to wipe, 0 when done.
int wipe_face_step();
