// Showing monsters: the tests of how the hero perceives a monster (sight,
// infravision, telepathy, detection, warning), and drawing a monster, a
// mimic in its disguise, or a warning number.
#include "core/display/show_monster.h"

#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"

namespace {

// Answers how the hero perceives a monster and turns that answer into a glyph on the map. The
// basic tests (visibility, infravision, telepathy, warning of kind) are combined into sensing,
// seeing and spotting, and how_monster_seen reports them as separate bits. Drawing handles a
// disguise first, then picks a pet, detected or plain glyph, and passes it through
// show_monster_glyph, which removes a remembered unseen-monster marker. Monster glyphs go to the
// screen, while the remembered glyph of the square keeps what lies beneath.
int distance_squared_to_hero(const monst* m)
{
    return dist_squared(m->x, m->y, hero.x, hero.y);
}

int tail_glyph(int first)
{
    // Under hallucination a species is drawn at random on each call, so segments of one worm can
    // look different.
    int species = hero_is_hallucinating() ? random_species_index() : PM_LONG_WORM_TAIL;
    return first + species;
}

// A disguise that stops light: a boulder, a closed door, a tree, a wall or stone.
bool disguise_blocks_light(const monst* m)
{
    if (m->m_ap_type == disguise_object)
        return m->disguise == KIND_BOULDER;
    // The comparison with S_trwall takes in the whole run of symbols up to it, so the order of the
    // symbol list matters here.
    if (m->m_ap_type == disguise_furniture)
        return m->disguise == S_vcdoor || m->disguise == S_hcdoor || m->disguise <= S_trwall
               || m->disguise == S_tree;
    return false;
}

// Shows the disguise of m at x, y for a hero who sees the square.
void show_disguise(int x, int y, const monst* m, bool seen_through)
{
    switch (m->m_ap_type) {
    case disguise_furniture: {
        int symbol = static_cast<int>(m->disguise);
        int glyph = cmap_to_glyph(symbol);
        // The false furniture is remembered even on a level that keeps no
        // memory, so that it stays when the square is redrawn.
        level.levl[x][y].glyph = glyph;
        // When the hero sees through the disguise only the memory is written; display_monster goes
        // on to draw the real monster on the screen.
        if (!seen_through) {
            show_glyph(x, y, glyph);
            last_seen_terrain[x][y] = static_cast<std::uint8_t>(symbol_to_terrain(symbol));
        }
        break;
    }
    case disguise_object: {
        // A temporary object stands in for the disguise so the ordinary object drawing can be
        // used. Its position must be filled in, because remember_object_glyph takes the square
        // from the object and not from its arguments.
        obj pretend{};
        pretend.otyp = static_cast<std::int16_t>(m->disguise);
        std::int32_t corpse = mon_corpse_species(m);
        // A species of -1 means the monster has none recorded for a corpse, and a tengu is used so
        // that the field holds a valid species.
        pretend.species = corpse != -1 ? corpse : PM_TENGU;
        pretend.x = static_cast<std::int8_t>(x);
        pretend.y = static_cast<std::int8_t>(y);
        pretend.quan = 1;
        remember_object_glyph(&pretend, !seen_through);
        break;
    }
    // A monster disguise goes to the screen without being written to memory.
    case disguise_monster:
        show_glyph(x, y, species_to_glyph(static_cast<int>(m->disguise)));
        break;
    default:
        impossible("display_monster:  bad m_ap_type value [ = %d ]", m->m_ap_type);
        show_glyph(x, y, mon_to_glyph(m));
        break;
    }
}

} // namespace

bool visible_to_hero(const monst* m)
{
    return (!mon_invisible(m) || hero_sees_invisible()) && !mon_hidden(m);
}

bool sees_by_infravision(const monst* m)
{
    // Darkness does not matter here, but a clear line to the square does.
    return !hero_is_blind() && hero_has_infravision() && (m->data->sp_flags3 & m3_infravisible)
           && could_see(m->x, m->y);
}

bool senses_by_telepathy(const monst* m)
{
    // Mindless monsters are ruled out before either form of telepathy is considered.
    if (m->data->sp_flags1 & m1_mindless)
        return false;
    // Blind telepathy has no distance limit; the extrinsic kind reaches a squared distance of 64.
    // A monster 8 squares away in a straight line is sensed, while one 6 across and 6 down (72) is
    // not.
    return (hero_is_blind() && hero_has_telepathy())
           || (hero_has_extrinsic_telepathy() && distance_squared_to_hero(m) <= 64);
}

bool warned_of_kind(const monst* m)
{
    if (!hero_warned_of_monster())
        return false;
    // Any one of three matches is enough: a class bit from obj_flags, a class bit from poly_flags,
    // or the exact species.
    const warning_record& w = game_context.warning;
    return (w.obj_flags & m->data->sp_flags2) != 0 || (w.poly_flags & m->data->sp_flags2) != 0
           || w.species_index == monsndx(m->data);
}

bool senses_monster(const monst* m)
{
    return senses_by_telepathy(m) || hero_detects_monsters() || warned_of_kind(m);
}

bool sees_monster(const monst* m)
{
    // A worm is judged by its segments, so it can count as in view while its head's square is not.
    bool in_view = mon_worm_number(m) ? worm_segment_in_sight(m)
                                      : in_sight(m->x, m->y) || sees_by_infravision(m);
    return in_view && visible_to_hero(m);
}

bool spots_monster(const monst* m)
{
    return sees_monster(m) || senses_monster(m);
}

bool hero_spotted()
{
    // Being invisible to himself or hiding keeps the hero's glyph off his square, but blindness,
    // being engulfed, extrinsic telepathy or monster detection each override that.
    bool unseen_self = hero_is_invisible() && !hero_sees_invisible();
    bool hiding = (hero.state_bits & state_hidden) != 0;
    return hero_is_blind() || (hero.state_bits & state_engulfed) || !(unseen_self || hiding)
           || hero_has_extrinsic_telepathy() || hero_detects_monsters();
}

void display_monster(int x, int y, const monst* m, int sight, bool tail)
{
    bool disguised = m->m_ap_type != disguise_none;
    // Protection from shape changers counts as seeing through a disguise, just as sensing the
    // monster does.
    bool seen_through = disguised && (hero_protected_from_shape_changers() || senses_monster(m));

    // The disguise comes first so that, when it is seen through, the false object or furniture
    // stays in memory while the monster's glyph, drawn last, is what the screen shows.
    if (disguised && sight == sight_physical)
        show_disguise(x, y, m, seen_through);
    // An undetected mimic is never drawn as a monster.
    if (disguised && !seen_through)
        return;

    // Tameness is tested before the kind of sight, so a detected pet still gets its pet glyph.
    // Hallucination skips that branch and hides which monsters are pets.
    int glyph;
    if (m->tameness > 0 && !hero_is_hallucinating())
        glyph = tail ? glyph_pet_first + PM_LONG_WORM_TAIL : pet_to_glyph(m);
    else if (sight == sight_detected)
        glyph = tail ? tail_glyph(glyph_detected_first) : detected_mon_to_glyph(m);
    else
        glyph = tail ? tail_glyph(glyph_monster_first) : mon_to_glyph(m);
    show_monster_glyph(x, y, glyph);
}

void show_monster_glyph(int x, int y, int glyph)
{
    // The marker must leave memory before the monster is drawn, or it would come back once the
    // monster moves on. unmap_object_at restores a trap or terrain but no object, so the top
    // object of a square in sight is remembered again afterwards, without being shown.
    if (level.levl[x][y].glyph == glyph_invisible) {
        unmap_object_at(x, y);
        if (in_sight(x, y))
            if (const obj* top = level.object_grid[x][y])
                remember_object_glyph(top, false);
    }
    show_glyph(x, y, glyph);
}

void display_warning(const monst* m)
{
    int glyph;
    if (warned_of(m)) {
        // The random choice runs from 1 to warning_levels - 1, so a hallucinating hero is not
        // shown level 0.
        int warning = hero_is_hallucinating() ? rn2_display(warning_levels - 1) + 1
                                              : warning_level_of(m);
        glyph = warning_to_glyph(warning);
    } else if (warned_of_kind(m)) {
        glyph = mon_to_glyph(m);
    } else {
        // Callers must have checked one of the two warnings; otherwise the mismatch is reported
        // and nothing is drawn.
        impossible("display_warning did not match warning type?");
        return;
    }
    show_monster_glyph(m->x, m->y, glyph);
}

unsigned how_monster_seen(const monst* m)
{
    unsigned how = 0;
    // Plain eyesight needs a clear line as well as the square being in sight, which is stricter
    // than the test in sees_monster. The bits below are independent, and several may be set at
    // once.
    bool in_view = mon_worm_number(m) ? worm_segment_in_sight(m)
                                      : in_sight(m->x, m->y) && could_see(m->x, m->y);
    if (in_view && !mon_invisible(m) && !mon_hidden(m))
        how |= seen_by_eyes;
    if (sees_monster(m) && mon_invisible(m))
        how |= seen_invisible;
    if ((!mon_invisible(m) || hero_sees_invisible()) && sees_by_infravision(m))
        how |= seen_by_infravision;
    if (senses_by_telepathy(m))
        how |= seen_by_telepathy;
    // Both sides are squares: an xray_range of 3 covers squared distances up to 9.
    if (sees_monster(m) && hero.xray_range > 0
        && distance_squared_to_hero(m) <= hero.xray_range * hero.xray_range)
        how |= seen_by_xray;
    if (hero_detects_monsters())
        how |= seen_by_detection;
    if (warned_of_kind(m))
        how |= seen_by_warning;
    return how;
}

void update_mimic_blocking()
{
    for (monst* m = level.fmon; m; m = m->nmon) {
        // Mimics that are not invisible are passed over, since a change in seeing invisible things
        // makes no difference to them.
        if (m->hit_points <= 0 || !mon_invisible(m) || !disguise_blocks_light(m))
            continue;
        if (hero_sees_invisible())
            block_sight_at(m->x, m->y);
        else
            unblock_sight_at(m->x, m->y);
    }
}
