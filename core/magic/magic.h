// Magic: wands, rays, spells, detection and teleportation, as the rest of
// the game calls them.
#pragma once
#include <cstdint>

#include "core/commands/input.h"
#include "core/magic/searching.h"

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
// The hero is put down at x, y with all that follows; allow_drag lets a
// chained ball come along.
void land_hero_at(int x, int y, bool allow_drag);
// Known spells slowly fade.
void age_spell_memory();
// The study of the spellbook stops when it is the one the hero is reading.
void stop_studying_cursed_book(obj* book);

// The hero's spells: the list ends at the first entry of kind 0.
struct spell_slot {
    std::int16_t kind;              // the spellbook kind that teaches it; 0 empty
    std::int8_t level;
    std::int32_t retention;         // turns until it is forgotten; 0 forgotten
};
constexpr int spell_list_size = 45;
extern spell_slot spell_list[spell_list_size];
// The spell of a starting spellbook, known for a full retention.
void grant_starting_spell(obj* book);
// The school (a skill number) of a spellbook kind.
int spellbook_skill(int kind);
// Shows the map around the hero, as by clairvoyance (obj or null: its source).
void show_vicinity_map(obj* source);

struct monst;

// Beams and flying objects: the square the current path has reached.
extern map_spot beam_pos;

// Where things are. locate_object finds the map position of an object on
// the floor, carried by the hero or a monster, and, by the flags, inside a
// container or buried; false and 0, 0 when it has none.
constexpr int locate_in_containers = 0x1;
constexpr int locate_buried = 0x2;
bool locate_object(const obj* o, int* x, int* y, int flags);
// The hero's own record gives the hero's position; a monster off the map, or
// one seen only in a passing light unless forced, has none.
bool locate_monster(const monst* m, int* x, int* y, bool force);

// Detection: whether an area walk's callback is one of the two that uncover
// hidden things.
bool is_uncover_callback(void (*callback)(int x, int y, void* arg));

// Teleportation: moves a monster to a random good square of the level
// (false when none was found), and the hero to a random safe spot.
bool rloc(monst* m, bool suppress_display);
struct obj;
// Sends a free object to a random good spot of the level.
void teleport_object(obj* o);
bool hero_to_random_safe_spot(bool allow_drag);

union light_owner;
// The timer function of the ice at a map position melting away.
void melt_ice_away(light_owner* arg, long timeout);

// The monster's resistance roll against magic of the object class; with a
// damage, the damage is applied. True when it resisted.
bool mon_resists_magic(monst* m, int object_class, int damage, bool tell);
// The level forbids the monster teleporting (told when it is seen).
bool teleport_blocked_here(monst* m);

// The object cannot be destroyed now: the chances in 100 that an ordinary
// object and an artifact resist.
bool object_withstands(obj* o, int chance, int artifact_chance);
// The punctuation that closes a hit message for this much damage.
const char* damage_punct(int damage);
// A missile named what struck the monster.
void report_hit(const char* what, monst* m, const char* punct);

// Fire, cold or electricity (damage_type) destroys some of the hero's items
// of the class: how many were lost.
int destroy_hero_items(int obj_class, int damage_type);
// The item loses a point of enchantment: true when it lost one.
bool drain_enchantment(obj* o, bool with_message);

// Filled in by the owner's module: a ray of the type (negative for monster
// sources) with count dice from x, y in the direction dx, dy.
void fire_ray(int type, int count, int x, int y, int dx, int dy);

struct trap;
// Filled in by the owner's module: the teleportation trap, the level
// teleporter (with dotrap's flags) and the magic portal act on the hero.
void hero_on_teleport_trap(trap* t);
void hero_on_level_teleporter(trap* t, int flags);
void hero_on_magic_portal(trap* t);
