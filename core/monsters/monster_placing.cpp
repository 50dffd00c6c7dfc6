// Putting a monster at a square or as near to it as it can stand, next to
// the hero, or into his view; a monster in the way can be moved aside, and
// one that finds no room at all goes to the overcrowding rule.
#include "core/display/show_monster.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/magic/placement.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"

namespace {

constexpr int view_attempts = 20;

bool is_grid_bug(const monst* m)
{
    return monsndx(m->data) == PM_GRID_BUG;
}

// The nearest spot around x, y where the monster's species may stand.
bool nearest_spot(const monst* m, int x, int y, map_spot* spot)
{
    return enexto(spot, x, y, m->data) && valid_map_xy(spot->x, spot->y);
}

} // namespace

bool mon_adjacent_to(const monst* m, int x, int y)
{
    const int dx = m->x - x, dy = m->y - y;
    if (dx * dx + dy * dy >= 3)
        return false;
    return !(is_grid_bug(m) && dx != 0 && dy != 0);
}

int move_monster_to_spot(monst* m, int x, int y, bool move_other)
{
    if (m->x == x && m->y == y && level.monster_grid[x][y] == m)
        return 1;

    monst* lifted = nullptr;
    if (move_other && valid_map_xy(x, y)) {
        lifted = level.monster_grid[x][y];
        if (lifted == m) {
            lifted = nullptr;
        } else if (lifted) {
            if (mon_worm_number(lifted))
                lift_worm_tail(lifted);
            else
                level.monster_grid[x][y] = nullptr;
            lifted->x = 0;
            lifted->y = 0;
            lifted->mstate |= mst_off_map;
        }
    }

    map_spot spot{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
    if (!spot_is_suitable(x, y, m, 0) && !nearest_spot(m, x, y, &spot)) {
        if (lifted)
            no_room_for_monster(lifted);
        return 0;
    }
    relocate_mon_to(m, spot.x, spot.y);

    if (!lifted)
        return 1;
    // The monster that was in the way goes as near its old square as it can.
    if (!move_monster_to_spot(lifted, x, y, false))
        no_room_for_monster(lifted);
    return 2;
}

void move_monster_next_to_hero(monst* m)
{
    const bool noticed_before = spots_monster(m);
    // The steed is never on the map: it goes where the hero goes.
    if (m == hero.usteed) {
        m->x = static_cast<std::int8_t>(hero.x);
        m->y = static_cast<std::int8_t>(hero.y);
        return;
    }
    map_spot spot{};
    if (!nearest_spot(m, hero.x, hero.y, &spot)) {
        no_room_for_monster(m);
        return;
    }
    relocate_mon_to(m, spot.x, spot.y);
    if (level_building || !(m->strategy & strat_announce_on_sight))
        return;
    m->strategy &= ~strat_announce_on_sight;
    if (!noticed_before && spots_monster(m))
        msg_plain("突然%sが現れた！", mname_indef_cap(m));
}

void move_mon_into_hero_view(monst* m)
{
    for (int attempt = 0; attempt < view_attempts; ++attempt) {
        map_spot spot{};
        if (!nearest_spot(m, hero.x, hero.y, &spot))
            return;
        if (!could_see(spot.x, spot.y))
            continue;
        // A grid bug must reach the square without a diagonal step.
        if (is_grid_bug(m) && spot.x != m->x && spot.y != m->y)
            continue;
        relocate_mon_to(m, spot.x, spot.y);
        return;
    }
}
