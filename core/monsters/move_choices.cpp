// Where a monster may step: the neighbouring squares open to it and what
// each holds, as the monsters' and pets' movers ask before every step.
#include "core/monsters/move_choices.h"

#include <algorithm>
#include <cstdlib>

#include "core/combat/weapon_skills.h"
#include "core/commands/input.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

namespace {

// Lists the neighbouring squares a monster may step to and marks what it would meet on each.
// list_monster_moves has prepare turn the caller's flags and the monster's abilities into one
// mover, which list_pass then applies to each neighbour on the map: terrain first, then
// square_accepted for fear, the hero, other monsters, objects and traps. A bit passed in usually
// permits something, and the same bit in the returned word says that the square involves it.
// Listing also writes to the monster, since reaching the hero's own square corrects where it
// believes him to be.
constexpr int glyph_poison_cloud = 2436;
constexpr int highest_trap_kind = TRAP_VIBRATING_SQUARE;

// Named species that the rules single out; looked up once by name, since
// not every one has a row constant.
struct named_species {
    int fire_elemental = species_by_name("火の精");
    int air_elemental = species_by_name("風の精");
    int floating_eye = species_by_name("さまよう目");
    int wraith = species_by_name("亡霊");
    int iron_golem = species_by_name("鉄のゴーレム");
    int cave_spider = species_by_name("洞窟グモ");
    int giant_spider = species_by_name("巨大グモ");
    int purple_worm = species_by_name("紫ワーム");
    int shrieker = species_by_name("シュリーカー");
};

const named_species& named()
{
    // The lookups by name run on the first call only; after that each test is a comparison of
    // integers.
    static const named_species names;
    return names;
}

// Flies, floats or clings: what lets a monster pass over water, lava and
// pits alike.
bool above_the_floor(const species* sp)
{
    return (sp->sp_flags1 & (m1_flies | m1_clings)) != 0 || sp->sp_class == S_eye
        || sp->sp_class == S_light;
}

bool resists(const monst* m, unsigned resistance)
{
    // Either source is enough: the species' own resistance or one given by what the monster wears.
    return ((m->data->sp_resists | m->worn_resists) & resistance) != 0;
}

bool carries_kind(const monst* m, int kind)
{
    for (const obj* o = m->minvent; o; o = o->nobj)
        if (o->otyp == kind)
            return true;
    return false;
}

// What the monster may do to rock and trees with its digging permission.
struct digging {
    bool rock = false;
    bool trees = false;
};

digging digging_of(const monst* m)
{
    digging d;
    if (!(m->data->sp_flags1 & m1_needs_pick)) {
        d.rock = d.trees = true;
    } else if (m->wielded && (m->wielded->state & os_cursed) && m->weapon_check == 0) {
        // A cursed weapon cannot be put down for a better tool.
        d.rock = weapon_skill_of(m->wielded) == SKILL_PICK_AXE;
        d.trees = weapon_skill_of(m->wielded) == SKILL_AXE;
    } else {
        // The mattock and the battle-axe take both hands, so a shield rules them out: a shield
        // bearer whose only tool is a mattock can cut neither rock nor trees, while a pick-axe
        // would still give it rock.
        const bool no_shield = (m->worn_mask & mask_shield) == 0;
        d.rock = carries_kind(m, KIND_PICK_AXE)
            || (no_shield && carries_kind(m, KIND_DWARVISH_MATTOCK));
        d.trees = carries_kind(m, KIND_AXE) || (no_shield && carries_kind(m, KIND_BATTLE_AXE));
    }
    return d;
}

bool unharmed_by_gas(const monst* m)
{
    const species* sp = m->data;
    return (sp->sp_flags2 & m2_undead) || m->mnum == named().wraith || sp->sp_class == S_golem
        || sp->sp_class == S_vortex || is_vampire_shifter(m) || (sp->sp_flags1 & m1_breathless)
        || resists(m, res_poison);
}

bool poison_cloud_at(int x, int y)
{
    const region* r = visible_region_at(x, y);
    return r && r->glyph == glyph_poison_cloud;
}

bool is_open_or_closed_door(int x, int y)
{
    const map_cell& c = level.levl[x][y];
    // The trap bit is masked off first, so a doorway with no other bit set does not count as a
    // door here. Neither does a broken one, and this test then leaves diagonal steps open at both.
    return c.typ == DOOR && (c.feature & ~door_trapped) != 0 && (c.feature & door_broken) == 0;
}

// A trap the monster can ignore: it cannot hurt this monster, or this
// monster does not notice it.
bool trap_harmless_to(const monst* m, int kind)
{
    const species* sp = m->data;
    const int sn = m->mnum;
    switch (kind) {
    case TRAP_RUST: return sn != named().iron_golem;
    case TRAP_STATUE:
    case TRAP_VIBRATING_SQUARE: return true;
    case TRAP_PIT:
    case TRAP_SPIKED_PIT:
    case TRAP_HOLE:
    // Under Sokoban's rules even a flyer gets no exemption, so pits and holes there go through the
    // same seen-trap test as for walkers.
    case TRAP_TRAP_DOOR: return above_the_floor(sp) && !level.traits.sokoban_rules;
    case TRAP_SLEEPING_GAS: return resists(m, res_sleep);
    case TRAP_BEAR:
        return sp->sp_size < 2 || (sp->sp_flags1 & (m1_amorphous | m1_flies | m1_unsolid))
            || sp->sp_class == S_eye || sp->sp_class == S_light || sp->sp_class == S_vortex
            || sn == named().air_elemental;
    case TRAP_FIRE: return resists(m, res_fire);
    case TRAP_SQUEAKY_BOARD: return (sp->sp_flags1 & m1_flies) != 0;
    case TRAP_WEB:
        return (sp->sp_flags1 & (m1_amorphous | m1_unsolid)) || sn == named().cave_spider
            || sn == named().giant_spider || sp->sp_class == S_vortex
            || sn == named().air_elemental;
    case TRAP_ANTI_MAGIC: return has_magic_resistance(m);
    default: return false;
    }
}

// What the listing knows of the monster before it looks at a square.
struct mover {
    monst* m;
    std::uint32_t flags;
    bool wants_water;
    bool water_ok;
    bool lava_ok;
    bool forces_doors;
    digging dig;
    bool avoids_gas;
    bool sees_hero;
};

mover prepare(monst* m, std::uint32_t flags)
{
    mover v{};
    const species* sp = m->data;
    v.m = m;
    v.wants_water = sp->sp_class == S_eel;
    const bool on_water_level = hero_on_named_level(named_levels.water);
    // Swimming gives water_ok only to monsters that do not want water. With it set, the water test
    // in list_pass accepts wet and dry squares alike, which would let a sea monster stroll onto
    // land. On the water level flying or clinging is not enough, and only swimmers get it.
    v.water_ok = (!on_water_level && above_the_floor(sp))
        || ((sp->sp_flags1 & m1_swims) && !v.wants_water);
    // The floating eye has to be excluded by name, because above_the_floor accepts its whole
    // class.
    v.lava_ok = m->mnum != named().floating_eye
        && (above_the_floor(sp) || m->mnum == named().fire_elemental || m->mnum == PM_SALAMANDER);
    v.forces_doors = (flags & (break_doors | pass_walls)) != 0;
    // Tools are looked at only when the caller permits digging. Being able to cut either rock or
    // trees is then enough to get through doors as well.
    if (flags & allow_dig) {
        v.dig = digging_of(m);
        if (v.dig.rock || v.dig.trees)
            v.forces_doors = true;
    }
    // A monster already standing in a poison cloud stops avoiding gas; otherwise the cloud around
    // it could refuse every square and hold it inside.
    v.avoids_gas = !unharmed_by_gas(m) && !poison_cloud_at(m->x, m->y);
    // Confusion overrides the caller: the monster no longer keeps out of the hero's line, and
    // traps, the hero and other monsters, tame ones included, stop being grounds for refusal. The
    // squares still come back marked with them.
    if (m->status2 & ms2_confused) {
        flags &= ~not_in_line;
        flags |= allow_traps | allow_hero | allow_monsters | allow_tame;
    }
    // A monster that cannot see is not put off by scaring squares, though they are still marked.
    if (!(m->status1 & ms1_can_see))
        flags |= allow_scary;
    v.flags = flags;
    v.sees_hero = mon_sees_hero(m);
    return v;
}

bool rock_passable(const mover& v, int nx, int ny)
{
    // A wall that cannot be passed does not settle the matter, as the monster may still dig
    // through it below.
    if ((v.flags & pass_walls) && wall_is_passable(nx, ny))
        return true;
    const int typ = level.levl[nx][ny].typ;
    // On a level of trees plain stone stands for forest, so there it takes the tree permission and
    // a pick-axe alone does not open it.
    const bool needs_cutting = typ == TREE || (typ == STONE && level.traits.tree_level);
    const bool can = needs_cutting ? v.dig.trees : v.dig.rock;
    return (v.flags & allow_dig) && can && rock_is_diggable(nx, ny);
}

bool door_passable(const mover& v, int nx, int ny)
{
    const std::uint8_t state = level.levl[nx][ny].feature;
    // Flowing under, turning to fog and forcing the door make its state irrelevant, so they come
    // before the closed and locked bits. A door with neither of those bits set lets anyone
    // through.
    if ((v.m->data->sp_flags1 & m1_amorphous) || can_turn_to_fog(v.m) || v.forces_doors)
        return true;
    if ((state & door_closed) && !(v.flags & open_doors))
        return false;
    if ((state & door_locked) && !(v.flags & unlock_doors))
        return false;
    return true;
}

bool diagonal_allowed(const mover& v, int x, int y, int nx, int ny)
{
    if (v.m->mnum == PM_GRID_BUG)
        return false;
    if (is_open_or_closed_door(nx, ny) || is_open_or_closed_door(x, y))
        return false;
    if (hero_on_rogue_level() && (level.levl[nx][ny].typ == DOOR || level.levl[x][y].typ == DOOR))
        return false;
    // Slipping between two segments of a worm matters only for a real step. If the target is
    // occupied the monster would act on whoever is there and not cross the worm, so the crossing
    // test is skipped.
    const bool target_taken = level.monster_grid[nx][ny] || (nx == hero.x && ny == hero.y);
    if (level.monster_grid[x][ny] && level.monster_grid[nx][y] && !target_taken
        && worm_cross(x, y, nx, ny))
        return false;
    return true;
}

// The square where the hero is tested for scaring: a displaced hero the
// monster sees is not where it believes him to be.
bool square_scares(const mover& v, int nx, int ny)
{
    const monst* m = v.m;
    int sx = nx, sy = ny;
    // For the image the monster sees, the hero's real square is tested instead, so whatever scares
    // monsters under him protects the image too. With the hero at (10,5) and the image at (12,5),
    // looking at (12,5) tests (10,5).
    if (prop_in_force(prop_displaced) && v.sees_hero && nx == m->believed_x && ny == m->believed_y) {
        sx = hero.x;
        sy = hero.y;
    }
    return spot_scares_monster(sx, sy, v.m);
}

// Steps 7 to 12 for one square; false refuses it. info gathers the marks.
bool square_accepted(mover& v, int x, int y, int nx, int ny, std::uint32_t& info)
{
    monst* m = v.m;
    const std::uint32_t flags = v.flags;
    if (square_scares(v, nx, ny)) {
        if (!(flags & allow_scary))
            return false;
        info |= allow_scary;
    }
    const bool heros = nx == hero.x && ny == hero.y;
    if (heros || (nx == m->believed_x && ny == m->believed_y)) {
        // This correction comes before the permission test, so it stays even when the square is
        // refused. It also affects the rest of the scan: an imagined square visited later is
        // treated as an ordinary one, while one visited earlier was already judged as the hero's.
        if (heros) {
            m->believed_x = static_cast<std::int8_t>(hero.x);
            m->believed_y = static_cast<std::int8_t>(hero.y);
        }
        if (!(flags & allow_hero))
            return false;
        info |= allow_hero;
    } else {
        if (monst* other = level.monster_grid[nx][ny]) {
            // The hunting bits join the caller's flags, so natural prey may be attacked without
            // allow_monsters, and tame prey without allow_tame. Displacing is considered only when
            // attacking is not open.
            const std::uint32_t hunts = mon_hunts_mon(m, other);
            if (hunts || (flags & allow_monsters)) {
                info |= allow_monsters;
                if (other->tameness > 0) {
                    if (!((flags | hunts) & allow_tame))
                        return false;
                    info |= allow_tame;
                }
            } else if ((flags | mon_can_displace(m, other)) & allow_displace) {
                info |= allow_displace;
            } else {
                return false;
            }
        }
        // Sanctuary counts only on the way in: a monster already inside the temple is not held
        // back by it. The hero's square never gets here, as it takes the branch above.
        if (level.traits.has_temple && rooms_at(nx, ny, temple_room)[0] != 0
            && rooms_at(x, y, temple_room)[0] == 0 && sanctuary_protects(nullptr, nx, ny)) {
            if (!(flags & allow_sanctuary))
                return false;
            info |= allow_sanctuary;
        }
    }
    if (find_kind_at(KIND_GARLIC, nx, ny)) {
        // This bit works the other way round from the permissions: passed in, it forbids garlic
        // squares; returned, it reports garlic. not_in_line below behaves the same way.
        if (flags & no_garlic)
            return false;
        info |= no_garlic;
    }
    if (find_kind_at(KIND_BOULDER, nx, ny)) {
        if (!(flags & allow_boulder))
            return false;
        info |= allow_boulder;
    }
    // In line means the same column, row or diagonal. With the hero at (10,5), square (13,8) is in
    // line because both distances are 3, while (13,7) is not.
    if (v.sees_hero && (nx == hero.x || ny == hero.y || std::abs(nx - hero.x) == std::abs(ny - hero.y))) {
        if (flags & not_in_line)
            return false;
        info |= not_in_line;
    }
    if (nx != x && ny != y && rock_blocks_species(m->mnum, nx, y)
        && rock_blocks_species(m->mnum, x, ny) && squeeze_block_reason(m) != 0)
        return false;
    if (const trap* t = trap_at(nx, ny)) {
        const int kind = static_cast<int>(t->kind);
        // Kinds must start at 1, because the seen-trap mask below shifts by kind - 1; kind 1 is
        // bit 0.
        if (kind == 0 || kind > highest_trap_kind) {
            impossible("A monster looked at a very strange trap of type %d.", kind);
            return false;
        }
        if (!trap_harmless_to(m, kind)) {
            // A harmful trap keeps the monster away only if it has seen that kind before. An
            // unseen one is accepted but still marked, so the caller can tell.
            if (!(flags & allow_traps) && (m->traps_seen & (1u << (kind - 1))))
                return false;
            info |= allow_traps;
        }
    }
    return true;
}

// One pass over the neighbours; the first failing test keeps a square out.
int list_pass(mover& v, map_spot* squares, std::uint32_t* info)
{
    monst* m = v.m;
    const int x = m->x, y = m->y;
    int count = 0;
    // Column 0 is left out while row 0 is used. A monster at (1,0) therefore has columns 1 to 2
    // and rows 0 to 1 to look at, which makes three neighbours.
    for (int nx = std::max(1, x - 1); nx <= std::min(MAP_COLUMNS - 1, x + 1); ++nx)
        for (int ny = std::max(0, y - 1); ny <= std::min(MAP_ROWS - 1, y + 1); ++ny) {
            if (nx == x && ny == y)
                continue;
            const int typ = level.levl[nx][ny].typ;
            if (is_rock_like(typ) && !rock_passable(v, nx, ny))
                continue;
            // The rock test passes any bars, so their own bit says whether a
            // metal-eater could eat its way through.
            if (typ == IRONBARS
                && (!(v.flags & pass_bars)
                    || ((level.levl[nx][ny].feature & wall_nondiggable)
                        && (has_damage_type(m->data, AD_RUST)
                            || has_damage_type(m->data, AD_CORRODE)))))
                continue;
            if (typ == DOOR && !door_passable(v, nx, ny))
                continue;
            if (v.avoids_gas && poison_cloud_at(nx, ny))
                continue;
            if (nx != x && ny != y && !diagonal_allowed(v, x, y, nx, ny))
                continue;
            if (is_water(nx, ny) != v.wants_water && !v.water_ok)
                continue;
            if (lava_at(nx, ny) && !v.lava_ok)
                continue;
            // The word starts empty for each square, so marks gathered before a refusal do not
            // leak into the next one listed.
            std::uint32_t word = 0;
            if (!square_accepted(v, x, y, nx, ny, word))
                continue;
            // Skipping the monster's own square leaves at most eight entries, which is what the
            // caller's two arrays hold.
            squares[count].x = static_cast<std::int8_t>(nx);
            squares[count].y = static_cast<std::int8_t>(ny);
            info[count] = word;
            ++count;
        }
    return count;
}

} // namespace

int list_monster_moves(monst* m, map_spot squares[8], std::uint32_t info[8], std::uint32_t flags)
{
    mover v = prepare(m, flags);
    int count = list_pass(v, squares, info);
    if (count == 0 && v.wants_water && !is_water(m->x, m->y)) {
        // A sea monster stranded on land would rather crawl than stay.
        v.wants_water = false;
        count = list_pass(v, squares, info);
    }
    return count;
}

std::uint32_t mon_hunts_mon(const monst* m, const monst* other)
{
    // Hunting runs one way: the shrieker gets no such bits against the worm.
    if (m->mnum == named().purple_worm && other->mnum == named().shrieker)
        return allow_monsters | allow_tame;
    return 0;
}

std::uint32_t mon_can_displace(const monst* m, const monst* other)
{
    const species* sp = m->data;
    const species* osp = other->data;
    // Two displacers never swap, which keeps them from trading places back and forth.
    if (!(sp->sp_flags3 & m3_displaces) || (osp->sp_flags3 & m3_displaces))
        return 0;
    // Swapping would send the other monster to m's square, and a grid bug cannot move diagonally.
    if (other->mnum == PM_GRID_BUG && m->x != other->x && m->y != other->y)
        return 0;
    if (mon_trapped(other) || (mon_worm_number(other) != 0 && worm_tail_length(other) > 0))
        return 0;
    const bool rider = is_rider(m->mnum);
    // Equal sizes may swap: size 3 moves size 3 or 2, but size 2 cannot move size 3. Riders ignore
    // size.
    if (!rider && sp->sp_size < osp->sp_size)
        return 0;
    return allow_displace;
}
