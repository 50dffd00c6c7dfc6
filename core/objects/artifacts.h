// Artifacts: what an artifact does for the one who wields, wears or carries
// it.
#pragma once

struct obj;

// The object changes the hero's luck while carried.
bool brings_luck(const obj* o);

// The object is an artifact whose defence has that damage type.
bool arti_defends_against(int damage_type, const obj* o);
// The object is an artifact that protects its carrier against that damage
// type.
bool arti_carried_protects(int damage_type, const obj* o);
