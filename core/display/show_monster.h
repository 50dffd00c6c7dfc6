// Showing monsters: whether the hero sees, senses or is warned of a monster,
// and drawing a monster, a disguised one or a warning number on its square.
#pragma once

struct monst;

// How display_monster was reached: seen with the eyes, detected, or sensed
// only (telepathy, warning of its kind, infravision out of sight).
constexpr int sight_sensed = 0;
constexpr int sight_physical = 1;
constexpr int sight_detected = 2;

// Not invisible (or the hero sees invisible), and not hiding.
bool visible_to_hero(const monst* m);
bool sees_by_infravision(const monst* m);
bool senses_by_telepathy(const monst* m);
// Warned of m's class, type or species by the warn-of-monster property.
bool warned_of_kind(const monst* m);
bool senses_monster(const monst* m);
bool sees_monster(const monst* m);
bool spots_monster(const monst* m);
// Whether the hero's own square shows the hero.
bool hero_spotted();

// Draws m at x, y; tail is set for a square holding a tail segment of m.
void display_monster(int x, int y, const monst* m, int sight, bool tail);
// Shows a monster glyph at x, y, forgetting an unseen-monster marker there.
void show_monster_glyph(int x, int y, int glyph);
void display_warning(const monst* m);
// Bits of how the hero perceives m, for the look command.
constexpr unsigned seen_by_eyes = 0x1;
constexpr unsigned seen_invisible = 0x2;        // seen although invisible
constexpr unsigned seen_by_infravision = 0x4;
constexpr unsigned seen_by_telepathy = 0x8;
constexpr unsigned seen_by_xray = 0x10;
constexpr unsigned seen_by_detection = 0x20;
constexpr unsigned seen_by_warning = 0x40;      // warned of its kind
unsigned how_monster_seen(const monst* m);
// After the hero's sight of invisible things changed: invisible mimics
// disguised as something solid block sight only while he sees them.
void update_mimic_blocking();
