// Artifacts: what an artifact does for the one who wields, wears or carries
// it.
#pragma once

struct obj;

// The alignment of create_artifact that lets the object's kind decide.
constexpr int artifact_no_alignment = -128;
// Makes the object (or, for null, a new object of the alignment) an
// artifact; failing, returns the object given. No artifact row exists yet,
// so every attempt fails.
obj* create_artifact(obj* o, int alignment);

// The object changes the hero's luck while carried.
bool brings_luck(const obj* o);

// The object is an artifact whose defence has that damage type.
bool arti_defends_against(int damage_type, const obj* o);
// The object is an artifact that protects its carrier against that damage
// type.
bool arti_carried_protects(int damage_type, const obj* o);
