// Vision: the two sight matrices, the recalculation that fills one from the
// hero's position and redisplays what changed against the other, and the
// area walk that spells and detection use.
#include "core/display/vision.h"

#include <algorithm>

#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/display/wall_glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/magic/magic.h"

// Works out which squares the hero can see and redraws the ones whose sight changed. recalc_vision
// clears the matrix that is not current, lets hero_sight and apply_light_sources fill it, makes it
// current and then walks old and new together in update_changed_squares. Both matrices keep
// inclusive column bounds per row, and that walk looks only inside them, so code that sets a bit
// must also widen its row. Changes to the terrain merely raise sight_update_due. recalc_vision
// does nothing until reset_vision has built the sight grid and set vision_ready.
bool sight_update_due = false;
bool vision_ready = false;

namespace {

constexpr int last_column = MAP_COLUMNS - 1;
constexpr int last_row = MAP_ROWS - 1;

// Cells are indexed row first, cells[y][x], while level.levl is indexed column first, levl[x][y];
// most functions here use both orders side by side.
sight_matrix matrices[2];
sight_matrix* current = &matrices[0];

bool valid_xy(int x, int y)
{
    return x >= 0 && x <= last_column && y >= 0 && y <= last_row;
}

// Only ever stretches the row. A bit set outside lowest..highest would be skipped by the redisplay
// loops, leaving a stale square on the map.
void widen(sight_matrix& m, int y, int left, int right)
{
    if (left < m.lowest[y])
        m.lowest[y] = static_cast<std::uint8_t>(left);
    if (right > m.highest[y])
        m.highest[y] = static_cast<std::uint8_t>(right);
}

void see_square(sight_matrix& m, int x, int y)
{
    m.cells[y][x] |= sight_could_see | sight_in_sight;
    widen(m, y, x, x);
}

// The hero's own square seen by x-ray or night vision of range 0.
void see_own_square(sight_matrix& m)
{
    m.cells[hero.y][hero.x] |= sight_in_sight;
    level.levl[hero.x][hero.y].seenv = seen_all;
    widen(m, hero.y, hero.x, hero.x);
}

// On the rogue level a room is seen whole or not at all, and beyond it only
// the squares next to the hero.
void rogue_level_sight(sight_matrix& m)
{
    int number = level.levl[hero.x][hero.y].room_number;
    // A lower number means that the hero stands in no room, and only the adjacent squares below
    // are seen.
    if (number >= room_number_base) {
        const room& r = rooms[number - room_number_base];
        // One square more on each side takes in the room's walls.
        for (int y = r.ly - 1; y <= r.hy + 1; ++y) {
            if (y < 0 || y > last_row)
                continue;
            int left = std::max(0, r.lx - 1), right = std::min(last_column, r.hx + 1);
            // Plain assignment is enough because recalc_vision has just cleared this matrix;
            // see_square widens the bounds afterwards where needed.
            m.lowest[y] = static_cast<std::uint8_t>(left);
            m.highest[y] = static_cast<std::uint8_t>(right);
            for (int x = left; x <= right; ++x) {
                if (r.lit) {
                    m.cells[y][x] |= sight_could_see | sight_in_sight;
                    level.levl[x][y].seenv = seen_all;
                } else {
                    // A dark room gets only could_see, so update_changed_squares shows its squares
                    // only if the cell or a light source lights them.
                    m.cells[y][x] |= sight_could_see;
                }
            }
        }
    }
    bool in_doorway = level.levl[hero.x][hero.y].typ == DOOR;
    for (int y = std::max(0, hero.y - 1); y <= std::min(last_row, hero.y + 1); ++y) {
        for (int x = std::max(1, hero.x - 1); x <= std::min(last_column, hero.x + 1); ++x) {
            see_square(m, x, y);
            if (in_doorway && (x == hero.x || y == hero.y))
                display_location(x, y);
        }
    }
}

void xray_sight(sight_matrix& m, int range)
{
    if (range == 0) {
        see_own_square(m);
        return;
    }
    // X-ray sight asks for no could_see bit, so it passes through walls. It sets in_sight alone,
    // which leaves could_see false for squares that no straight line reaches.
    for_each_disc_row(hero.x, hero.y, range, [&m](int y, int left, int right) {
        for (int x = left; x <= right; ++x) {
            map_cell& cell = level.levl[x][y];
            bool was_in_sight = (m.cells[y][x] & sight_in_sight) != 0;
            bool all_seen = cell.seenv == seen_all;
            m.cells[y][x] |= sight_in_sight;
            cell.seenv = seen_all;
            // The old matrix is still current here.
            if (!was_in_sight || !all_seen)
                display_location(x, y);
        }
        widen(m, y, left, right);
    });
}

// Unlike xray_sight, this upgrades only squares that already carry a bit, so walls still limit it;
// what it adds is seeing them without light.
void night_sight(sight_matrix& m, int range)
{
    if (range == 0) {
        see_own_square(m);
        return;
    }
    for_each_disc_row(hero.x, hero.y, range, [&m](int y, int left, int right) {
        for (int x = left; x <= right; ++x)
            if (m.cells[y][x])
                m.cells[y][x] |= sight_in_sight;
        // The bounds may take in squares that got no bit; these are merely compared in vain.
        widen(m, y, left, right);
    });
}

// What the hero's eyes reach into the new matrix, before any light source.
void hero_sight(sight_matrix& next)
{
    if (hero_on_rogue_level()) {
        rogue_level_sight(next);
        return;
    }
    bool night_vision = true;
    if ((hero.state_bits & state_underwater) && !hero_on_named_level(named_levels.water)) {
        night_vision = false;
        // These loops are not clamped to the map, so valid_xy must come before is_water reads the
        // square.
        for (int y = hero.y - 1; y <= hero.y + 1; ++y)
            for (int x = hero.x - 1; x <= hero.x + 1; ++x)
                if (valid_xy(x, y) && is_water(x, y))
                    see_square(next, x, y);
    } else if (hero.trap_turns != 0 && hero.trap_kind == hold_pit) {
        // From inside a pit only the adjacent squares are seen, lit or not, and view_from is not
        // run at all.
        for (int y = std::max(0, hero.y - 1); y <= std::min(last_row, hero.y + 1); ++y) {
            int left = std::max(0, hero.x - 1), right = std::min(last_column, hero.x + 1);
            for (int x = left; x <= right; ++x)
                next.cells[y][x] |= sight_could_see | sight_in_sight;
            next.lowest[y] = static_cast<std::uint8_t>(left);
            next.highest[y] = static_cast<std::uint8_t>(right);
        }
    } else {
        view_from(hero.y, hero.x, &next, 0, nullptr, nullptr);
    }

    if (hero.xray_range >= 0)
        xray_sight(next, hero.xray_range);
    // Night vision matters only beyond the x-ray disc, whose squares are in sight already. With
    // ranges 3 and 3 it is skipped; with x-ray -1 and night vision 1 it runs.
    if (night_vision && hero.xray_range < hero.night_vision_range)
        night_sight(next, hero.night_vision_range);
}

// A door or wall in the dark is lit only when the square before it, on the
// hero's side, is lit too: otherwise the walls of a lit room would show at
// the far end of a dark corridor.
bool lit_from_hero_side(const sight_matrix& next, int x, int y, int dy)
{
    const map_cell& cell = level.levl[x][y];
    int typ = cell.typ;
    bool wall_like = typ == DOOR || typ == SDOOR || is_wall_type(typ);
    // A door that does not block sight needs no such test, so an open square in the grid passes at
    // once.
    if (!wall_like || clear_grid[y][x])
        return true;
    // One step towards the hero on each axis: for a wall at 14,5 and the hero at 10,5 this is
    // 13,5.
    int fx = x + sign_of(hero.x - x), fy = y + dy;
    return level.levl[fx][fy].lit || (next.cells[fy][fx] & sight_temp_lit);
}

// Redisplays every square whose sight changed between the two matrices.
void update_changed_squares(const sight_matrix& old, sight_matrix& next)
{
    for (int y = 0; y <= last_row; ++y) {
        int dy = sign_of(hero.y - y);
        // The union of both ranges is walked, so squares that were seen before and are now outside
        // the new range get redrawn too.
        int first = std::min(old.lowest[y], next.lowest[y]);
        int last = std::max(old.highest[y], next.highest[y]);
        for (int x = first; x <= last; ++x) {
            map_cell& cell = level.levl[x][y];
            std::uint8_t was = old.cells[y][x];
            std::uint8_t& now = next.cells[y][x];
            // The side of the square that faces the hero. With the hero at 10,5 and the square at
            // 12,5 the index is [1][2], which gives seen_w.
            std::uint8_t direction = seen_direction[dy + 1][sign_of(x - hero.x) + 1];

            if (now & sight_in_sight) {
                std::uint8_t old_seen = cell.seenv;
                cell.seenv |= direction;
                // A new direction bit alone calls for a redraw, because wall_angle may draw a wall
                // differently once another face has been seen.
                if (!(was & sight_in_sight) || old_seen != cell.seenv)
                    display_location(x, y);
                continue;
            }
            if ((now & sight_could_see) && (cell.lit || (now & sight_temp_lit))) {
                if (lit_from_hero_side(next, x, y, dy)) {
                    // now refers into the matrix that is already current, so in_sight answers true
                    // before display_location runs.
                    now |= sight_in_sight;
                    std::uint8_t old_seen = cell.seenv;
                    cell.seenv |= direction;
                    if (!(was & sight_in_sight) || old_seen != cell.seenv)
                        display_location(x, y);
                    continue;
                }
            } else if ((now & sight_could_see) && cell.was_lit) {
                // Seen again, and found dark.
                cell.was_lit = 0;
                display_location(x, y);
                continue;
            }
            // Reached by squares not in sight now, including a lit wall that failed
            // lit_from_hero_side. They are redrawn if they just left sight or if could_see
            // flipped.
            if ((was & sight_in_sight) || ((now ^ was) & sight_could_see))
                display_location(x, y);
        }
    }
}

} // namespace

void recalc_vision(int control)
{
    // Cleared first, so that a change of blocked squares made during the recalculation marks the
    // next one as due.
    sight_update_due = false;
    if (level_building || !vision_ready)
        return;

    sight_matrix& old = *current;
    sight_matrix& next = current == &matrices[0] ? matrices[1] : matrices[0];
    clear_sight_matrix(next);

    // When engulfed or with control 2 the new matrix gets nothing but light sources, so squares
    // that were in sight are redrawn as out of sight.
    if (!(hero.state_bits & state_engulfed) && control != 2) {
        if (hero_is_blind()) {
            // The could_see bits stay current while blind; what was in sight
            // goes back to what the hero remembers.
            view_from(hero.y, hero.x, &next, 0, nullptr, nullptr);
            // The switch comes before the redraw, so in_sight no longer answers from the old
            // matrix.
            current = &next;
            for (int y = 0; y <= last_row; ++y) {
                int first = std::min(old.lowest[y], next.lowest[y]);
                int last = std::max(old.highest[y], next.highest[y]);
                for (int x = first; x <= last; ++x)
                    if (old.cells[y][x] & sight_in_sight)
                        display_location(x, y);
            }
            if (!panic_in_progress())
                display_location(hero.x, hero.y);
            update_level_overview();
            return;
        }
        hero_sight(next);
    }

    apply_light_sources(next);
    current = &next;
    update_changed_squares(old, next);

    if (!panic_in_progress())
        display_location(hero.x, hero.y);
    update_level_overview();
}

// With both matrices empty, the next recalculation compares against nothing from the previous
// level. It only asks for that recalculation and does not run it.
void reset_vision()
{
    current = &matrices[0];
    clear_sight_matrix(matrices[0]);
    clear_sight_matrix(matrices[1]);
    clear_sight_grid();
    for (int y = 0; y <= last_row; ++y)
        rebuild_sight_row(y);
    vision_ready = true;
    sight_update_due = true;
}

bool could_see(int x, int y)
{
    return valid_xy(x, y) && (current->cells[y][x] & sight_could_see);
}

bool in_sight(int x, int y)
{
    return valid_xy(x, y) && (current->cells[y][x] & sight_in_sight);
}

bool temp_lit(int x, int y)
{
    return valid_xy(x, y) && (current->cells[y][x] & sight_temp_lit);
}

const sight_matrix& current_sight()
{
    return *current;
}

// Replaces the whole byte, temp_lit included, and leaves the row bounds alone. Off the map it
// writes nothing and returns 0.
std::uint8_t exchange_sight_bits(int x, int y, std::uint8_t bits)
{
    if (!valid_xy(x, y))
        return 0;
    const std::uint8_t old = current->cells[y][x];
    current->cells[y][x] = bits;
    return old;
}

void block_sight_at(int x, int y)
{
    if (!valid_xy(x, y))
        return;
    set_square_blocked(y, x);
    // A square without any sight bit lies outside the hero's view, so blocking it cannot change
    // what he sees and no recalculation is needed.
    if (current->cells[y][x])
        sight_update_due = true;
}

void unblock_sight_at(int x, int y)
{
    if (!valid_xy(x, y))
        return;
    set_square_clear(y, x);
    if (current->cells[y][x])
        sight_update_due = true;
}

void init_vision()
{
    current = &matrices[0];
    sight_update_due = false;
    clear_sight_matrix(matrices[0]);
    clear_sight_matrix(matrices[1]);
}

// Around the hero the current matrix already holds the answer and is filtered by could_see; from
// any other centre view_from traces the lines and calls callback itself.
void do_clear_area(int x, int y, int range, area_callback callback, void* arg)
{
    if (x != hero.x || y != hero.y) {
        view_from(y, x, nullptr, range, callback, arg);
        return;
    }
    // On the planes of water and air the hero's sight is no guide to what
    // detection finds.
    bool everywhere = (hero_on_named_level(named_levels.water) || hero_on_named_level(named_levels.air))
                      && is_uncover_callback(callback);
    if (range < 1 || range > max_sight_range)
        panic("do_clear_area:  illegal range %d", range);
    // A pending change must be worked in first, or could_see below would answer for the old
    // terrain.
    if (sight_update_due)
        recalc_vision(0);
    for_each_disc_row(x, y, range, [&](int row, int left, int right) {
        for (int col = left; col <= right; ++col)
            if (everywhere || could_see(col, row))
                callback(col, row, arg);
    });
}
