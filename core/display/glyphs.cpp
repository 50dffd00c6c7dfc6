// Glyph conversions that read the game: monsters, objects, traps, beams,
// engulfing borders, warnings and the hero himself. Every random choice made
// here is for the eye only and comes from the display stream.
#include "core/display/glyphs.h"

#include "core/display/symbols.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

namespace {

int species_of(const monst* m)
{
    return monsndx(m->data);
}

} // namespace

int random_species_index()
{
    // Draws 0..380, so the result fits every range that is laid out by species.
    return rn2_display(glyph_species_count);
}

int species_to_glyph(int species)
{
    // While the hero hallucinates the argument is ignored and each call draws again, so two calls
    // for one monster may differ.
    return glyph_monster_first + (hero_is_hallucinating() ? random_species_index() : species);
}

int mon_to_glyph(const monst* m)
{
    return species_to_glyph(species_of(m));
}

int pet_to_glyph(const monst* m)
{
    // Moves the offset from the monster range into the pet range, so the random draw above serves
    // pets too: species 5 gives 5 - 0 + 381 = 386.
    return species_to_glyph(species_of(m)) - glyph_monster_first + glyph_pet_first;
}

int detected_mon_to_glyph(const monst* m)
{
    return species_to_glyph(species_of(m)) - glyph_monster_first + glyph_detected_first;
}

int ridden_mon_to_glyph(const monst* m)
{
    return species_to_glyph(species_of(m)) - glyph_monster_first + glyph_ridden_first;
}

int random_object_glyph()
{
    // The draw of 0..451 is shifted to 1..452, so kind 0 never comes up.
    int kind = rn2_display(glyph_object_kinds - 1) + 1;
    if (kind == KIND_CORPSE)
        return glyph_corpse_first + random_species_index();
    return glyph_object_first + kind;
}

int obj_to_glyph(const obj* o)
{
    if (o->otyp == KIND_STATUE) {
        // A hallucinated statue looks like the real thing: a monster.
        if (hero_is_hallucinating())
            return glyph_monster_first + random_species_index();
        return glyph_statue_first + o->species;
    }
    // This test has to stand before the corpse test, or a corpse would show its true species to a
    // hallucinating hero.
    if (hero_is_hallucinating())
        return random_object_glyph();
    if (o->otyp == KIND_CORPSE)
        return glyph_corpse_first + o->species;
    return glyph_object_first + o->otyp;
}

int trap_to_glyph(const trap* t)
{
    // Trap kinds start at 1, so the draw of 0..22 becomes 1..23.
    if (hero_is_hallucinating())
        return trap_kind_to_glyph(rn2_display(trap_kinds) + 1);
    return trap_kind_to_glyph(t->kind);
}

int zapdir_to_glyph(int dx, int dy, int beam_kind)
{
    if (beam_kind < 0 || beam_kind >= beam_kinds) {
        impossible("zapdir_to_glyph:  illegal beam type");
        // Kind 0 keeps the result inside the 32 beam glyphs.
        beam_kind = 0;
    }
    int direction;
    // A step of 0,0 also takes this branch.
    if (dx == dy)
        direction = 2;
    else if (dx != 0 && dy != 0)
        direction = 3;
    else if (dx != 0)
        direction = 1;
    else
        direction = 0;
    // Kind 2 with step 1,0 gives 2509 + 2 * 4 + 1 = 2518.
    return glyph_zap_first + beam_kind * 4 + direction;
}

int path_link_glyph(int x, int y)
{
    // Only the signs count, so a distant hero still yields a step of -1, 0 or 1 on each axis.
    return zapdir_to_glyph(sign_of(hero.x - x), sign_of(hero.y - y), 2);
}

int swallow_to_glyph(int species, int part_symbol)
{
    if (part_symbol < S_sw_tl || part_symbol > S_sw_br) {
        impossible("swallow_to_glyph: bad swallow location");
        part_symbol = S_sw_br;
    }
    if (hero_is_hallucinating())
        species = random_species_index();
    // Eight glyphs per species: species 3 with the part after S_sw_tl gives 2541 + 24 + 1 = 2566.
    return glyph_swallow_first + species * 8 + (part_symbol - S_sw_tl);
}

bool warned_of(const monst* m)
{
    if (!hero_has_warning() || mon_peaceful(m))
        return false;
    // The distance is squared: 9,4 away gives 97 and passes, 10,0 gives 100 and fails.
    return dist_squared(m->x, m->y, hero.x, hero.y) < 100
           && m->exp_level / 4 >= game_context.warning_level;
}

int warning_level_of(const monst* m)
{
    if (!warned_of(m))
        return 0;
    int level = m->exp_level / 4;
    // Level 19 gives 4; level 30 gives 7, capped to 5.
    return level > warning_levels - 1 ? warning_levels - 1 : level;
}

int hero_glyph()
{
    // Disguises and forms are added to their range directly, without species_to_glyph, so
    // hallucination does not change them here.
    switch (hero_monst.m_ap_type) {
    case disguise_furniture:
        return cmap_to_glyph(static_cast<int>(hero_monst.disguise));
    case disguise_object:
        return glyph_object_first + static_cast<int>(hero_monst.disguise);
    case disguise_monster:
        return glyph_monster_first + static_cast<int>(hero_monst.disguise);
    default:
        break;
    }
    int species = hero.cur_form;
    if (!hero_is_polymorphed() && game_flags.showrace) {
        // A female_species of -1 means the race has none of its own, and male_species serves
        // instead.
        if (game_flags.female && current_race.female_species != -1)
            species = current_race.female_species;
        else
            species = current_race.male_species;
    }
    return glyph_monster_first + species;
}
