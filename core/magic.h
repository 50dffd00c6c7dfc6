// Magic: wands, rays, spells, detection and teleportation, as the rest of
// the game calls them.
#pragma once

// Commands of magic. Each returns non-zero when game time passed.
int cast_command();
int list_spells_command();          // "seespells"
int search_command();
int teleport_command();
int zap_command();

struct obj;

// Per-turn magic of the hero's properties.
// Teleports the hero on the level, as teleportitis does.
void teleport_hero();
// Searches the eight neighbouring squares; 1 for the automatic search.
void search_adjacent(int automatic);
// Reveals hidden monsters next to the hero that he is warned of.
void reveal_warned_monsters();
// Known spells slowly fade.
void age_spell_memory();
// Shows the map around the hero, as by clairvoyance (obj or null: its source).
void show_vicinity_map(obj* source);
