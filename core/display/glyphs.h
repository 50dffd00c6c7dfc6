// Glyphs: the one integer by which the core names what a map square shows,
// its thirteen consecutive ranges, the range tests and the conversions from
// monsters, objects, traps and map symbols into glyphs.
#pragma once
#include <array>
#include <cstdint>

struct monst;
struct obj;
struct trap;

// The first glyph of each range, in order. The number after each range's
// first is its count.
constexpr int glyph_monster_first = 0;          // 381 species
constexpr int glyph_pet_first = 381;            // 381 species
constexpr int glyph_invisible = 762;            // the unseen-monster marker
constexpr int glyph_detected_first = 763;       // 381 species
constexpr int glyph_corpse_first = 1144;        // 381 species
constexpr int glyph_ridden_first = 1525;        // 381 species
constexpr int glyph_object_first = 1906;        // 453 object kinds
constexpr int glyph_cmap_first = 2359;          // 87 map symbols, S_stone .. S_sw_br
constexpr int glyph_explode_first = 2446;       // 7 explosion kinds x 9 parts
constexpr int glyph_zap_first = 2509;           // 8 beam kinds x 4 directions
constexpr int glyph_swallow_first = 2541;       // 381 species x 8 border parts
constexpr int glyph_warning_first = 5589;       // 6 warning levels
constexpr int glyph_statue_first = 5595;        // 381 species
constexpr int glyph_count = 5976;               // also "no glyph"; never shown

constexpr int glyph_species_count = 381;
constexpr int glyph_object_kinds = 453;
constexpr int glyph_cmap_count = 87;
constexpr int explosion_kinds = 7;
constexpr int beam_kinds = 8;
constexpr int warning_levels = 6;
constexpr int trap_kinds = 23;

// Map symbol to glyph; the symbol must be one of S_stone .. S_sw_br.
constexpr int cmap_to_glyph(int symbol) { return glyph_cmap_first + symbol; }
// One of the nine parts (S_explode1 .. S_explode9) of an explosion kind.
constexpr int explosion_to_glyph(int kind, int part_symbol)
{
    return glyph_explode_first + kind * 9 + (part_symbol - 87);
}
constexpr int warning_to_glyph(int level) { return glyph_warning_first + level; }
constexpr int trap_kind_to_glyph(int kind) { return glyph_cmap_first + 41 + kind; }

// Range tests.
constexpr bool glyph_is_monster(int g) { return g >= glyph_monster_first && g < glyph_pet_first; }
constexpr bool glyph_is_pet(int g) { return g >= glyph_pet_first && g < glyph_invisible; }
constexpr bool glyph_is_invisible(int g) { return g == glyph_invisible; }
constexpr bool glyph_is_detected(int g) { return g >= glyph_detected_first && g < glyph_corpse_first; }
constexpr bool glyph_is_corpse(int g) { return g >= glyph_corpse_first && g < glyph_ridden_first; }
constexpr bool glyph_is_ridden(int g) { return g >= glyph_ridden_first && g < glyph_object_first; }
constexpr bool glyph_is_object(int g) { return g >= glyph_object_first && g < glyph_cmap_first; }
constexpr bool glyph_is_cmap(int g) { return g >= glyph_cmap_first && g < glyph_explode_first; }
constexpr bool glyph_is_explosion(int g) { return g >= glyph_explode_first && g < glyph_zap_first; }
constexpr bool glyph_is_zap(int g) { return g >= glyph_zap_first && g < glyph_swallow_first; }
constexpr bool glyph_is_swallow(int g) { return g >= glyph_swallow_first && g < glyph_warning_first; }
constexpr bool glyph_is_warning(int g) { return g >= glyph_warning_first && g < glyph_statue_first; }
constexpr bool glyph_is_statue(int g) { return g >= glyph_statue_first && g < glyph_count; }
// Trap kind k (1..23) is shown by map symbol 41 + k.
constexpr bool glyph_is_trap(int g)
{
    return g >= trap_kind_to_glyph(1) && g <= trap_kind_to_glyph(trap_kinds);
}

// Back from a glyph to what it names; each is meant for a glyph of its range.
constexpr int glyph_to_cmap(int g) { return g - glyph_cmap_first; }
constexpr int glyph_to_object_kind(int g) { return g - glyph_object_first; }
constexpr int glyph_to_trap_kind(int g) { return g - glyph_cmap_first - 41; }
constexpr int glyph_to_warning(int g) { return g - glyph_warning_first; }
constexpr int glyph_to_swallow_species(int g) { return (g - glyph_swallow_first) / 8; }
constexpr int glyph_to_swallow_part(int g) { return 79 + (g - glyph_swallow_first) % 8; }
constexpr int glyph_to_explosion_kind(int g) { return (g - glyph_explode_first) / 9; }
constexpr int glyph_to_explosion_part(int g) { return 87 + (g - glyph_explode_first) % 9; }
constexpr int glyph_to_beam_kind(int g) { return (g - glyph_zap_first) / 4; }
constexpr int glyph_to_beam_direction(int g) { return (g - glyph_zap_first) % 4; }
// The species of a monster, pet, detected, corpse, ridden or statue glyph.
constexpr int glyph_to_species(int g)
{
    return glyph_is_statue(g)     ? g - glyph_statue_first
           : glyph_is_ridden(g)   ? g - glyph_ridden_first
           : glyph_is_corpse(g)   ? g - glyph_corpse_first
           : glyph_is_detected(g) ? g - glyph_detected_first
           : glyph_is_pet(g)      ? g - glyph_pet_first
                                  : g - glyph_monster_first;
}

// Conversions that read the game. While the hero hallucinates, species,
// objects and traps are shown at random, drawn from the display stream only.

// A random species 0..380.
int random_species_index();
// The species glyph of a species index (random while hallucinating).
int species_to_glyph(int species);
// A monster as itself, as a pet, as detected, and as the hero's steed.
int mon_to_glyph(const monst* m);
int pet_to_glyph(const monst* m);
int detected_mon_to_glyph(const monst* m);
int ridden_mon_to_glyph(const monst* m);
// An object on the map: statues, corpses and the rest.
int obj_to_glyph(const obj* o);
// A random object kind's glyph, a random corpse for the corpse kind.
int random_object_glyph();
int trap_to_glyph(const trap* t);

// The beam glyph of a step dx, dy for a beam kind 0..7.
int zapdir_to_glyph(int dx, int dy, int beam_kind);
// The link of a path through x,y: a beam segment pointing at the hero.
int path_link_glyph(int x, int y);
// One border part (S_sw_tl .. S_sw_br) of an engulfing species.
int swallow_to_glyph(int species, int part_symbol);

// The hero is warned of m: warning, not peaceful, close enough and strong
// enough for the game's warning threshold.
bool warned_of(const monst* m);
// 0 unless the hero is warned of m, else its level / 4, at most 5.
int warning_level_of(const monst* m);

// What the hero looks like at his own square: his disguise when he shows
// one, else his form (his race's species with showrace in his own form).
int hero_glyph();

// The graphical port's tile of each object glyph, indexed by kind. Until the
// tile sheet is drawn, kind k shows tile k; the description shuffle permutes
// it so that a kind shows the tile of the appearance it now has.
inline std::array<std::int16_t, glyph_object_kinds> object_glyph_tiles = [] {
    std::array<std::int16_t, glyph_object_kinds> tiles{};
    for (int k = 0; k < glyph_object_kinds; ++k)
        tiles[k] = static_cast<std::int16_t>(k);
    return tiles;
}();
