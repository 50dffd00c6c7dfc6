// Furnishing and stocking: everything put into a level once its rooms and
// corridors, or its maze, stand. Every search for a spot gives up quietly
// after its tries.
#include "core/dungeon/furnishing.h"

#include <cstdlib>
#include <cstring>

#include "core/dungeon/doors.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level_regions.h"
#include "core/dungeon/mazes.h"
#include "core/dungeon/rooms.h"
#include "core/frame/turn_loop.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/objects/curse_state.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"

namespace {

// Fills a level with stairs, branch links, furniture, traps, objects and minerals by writing
// straight into the shared level record. The room and maze layout must exist first, since spots
// are drawn from the rooms or, without them, from the maze. Stocking an ordinary room calls the
// trap and furniture routines here, each on its own random roll. Furniture and traps consult one
// occupancy test, so a square already taken by one is not reused by the other. Stairs and branches
// also record their position and room in globals, which branch placement reads to keep away from
// rooms that already have stairs.
constexpr const char* trace_tag = "core/dungeon/furnishing.cpp";
constexpr const char* fortress_name = "ローディオス砦";

map_cell& cell_at(int x, int y)
{
    return level.levl[x][y];
}

int depth()
{
    return level_depth(hero.cur_level);
}

// Gives null for an unknown name, so callers must test the result before creating a monster from
// it.
species* species_named(const char* name)
{
    const int index = species_by_name(name);
    return index >= 0 ? &species_table[index] : nullptr;
}

// The shared spot search of the furniture: a free square away from doors.
bool furniture_spot(bool maze, const room* r, map_spot* out)
{
    // An occupied or door-side square costs one of 200 tries, but a room that yields no spot at
    // all ends the search at once. In a maze the room pointer is not touched and may be null.
    for (int tries = 0; tries < 200; ++tries) {
        if (maze)
            mazexy(out);
        else if (!random_spot_in_room(r, out))
            return false;
        if (!spot_occupied(out->x, out->y) && !beside_door(out->x, out->y))
            return true;
    }
    return false;
}

// Compares by name because the entrance lookup in add_fortress_portal uses the same name and its
// result is dereferenced immediately.
bool fortress_in_layout()
{
    for (int i = 0; i < dungeon_count; ++i)
        if (std::strcmp(dungeons[i].name, fortress_name) == 0)
            return true;
    return false;
}

// Buries an object that lies on its square.
void bury_placed_object(obj* o)
{
    // The freed mark is dropped here, so a caller must not touch the object after burying it.
    bool freed = false;
    bury_an_obj(o, &freed);
}

// What an earlier victim of the trap left on its square.
void leave_victim_remains(const trap* t, int lvl)
{
    const int x = t->x, y = t->y;
    const int kind = t->kind;
    switch (kind) {
    case TRAP_ARROW:
        if (obj* o = mksobj(KIND_ARROW, true, false)) {
            o->state &= ~os_trapped;
            place_object(o, x, y);
        }
        break;
    case TRAP_DART: place_new_object(mksobj(KIND_DART, true, false), x, y); break;
    case TRAP_FALLING_ROCK: place_new_object(mksobj(KIND_ROCK, true, false), x, y); break;
    default: break;
    }
    static const int classes[4] = {CLASS_WEAPON, CLASS_TOOL, CLASS_FOOD, CLASS_GEM};
    // The body runs before the roll, so at least one cursed item is left; a further one follows
    // with a chance of 1 in 5 each time.
    do {
        if (obj* o = make_random_obj(classes[rn2(4)], false)) {
            make_cursed(o);
            update_object_weight(o);
            place_object(o, x, y);
        }
    } while (!rn2(5));

    const char* race = "人間";
    // Out of 15, one roll gives an elf, two a dwarf, three an orc, four a gnome, and the remaining
    // five keep the human set above.
    switch (rn2(15)) {
    case 0:
        race = "エルフ";
        // An elf in sleeping gas mostly becomes a human: he stays an elf only at difficulty 2 or
        // less, and then half the time.
        if (kind == TRAP_SLEEPING_GAS && !(lvl <= 2 && rn2(2)))
            race = "人間";
        break;
    case 1:
    case 2: race = "ドワーフ"; break;
    case 3:
    case 4:
    case 5: race = "オーク"; break;
    case 6:
    case 7:
    case 8:
    case 9:
        race = "ノーム";
        // One gnome in ten also leaves a cursed candle, tallow three times out of four.
        if (!rn2(10))
            if (obj* o = mksobj(rn2(4) ? KIND_TALLOW_CANDLE : KIND_WAX_CANDLE, true, false)) {
                make_cursed(o);
                place_object(o, x, y);
            }
        break;
    default: break;
    }
    if (obj* corpse = make_corpse_at(species_by_name(race), x, y, true))
        corpse->age -= 51;
}

} // namespace

void place_new_object(obj* o, int x, int y)
{
    if (o)
        place_object(o, x, y);
}

bool spot_occupied(int x, int y)
{
    // The range STAIRS to ALTAR covers stairs, ladders, fountains, thrones, sinks, graves and
    // altars. It relies on the order of the terrain codes: a new furniture code placed outside the
    // range would not be seen here.
    const int typ = cell_at(x, y).typ;
    return trap_at(x, y) || (typ >= STAIRS && typ <= ALTAR) || lava_at(x, y) || is_water(x, y)
        || at_invocation_spot(x, y);
}

// ---------------------------------------------------------------------------
// Stairs and branches.

void mkstairs(int x, int y, bool up, room* r)
{
    if (!x) {
        impossible("mkstairs:  bogus stair attempt at <%d,%d>", x, y);
        return;
    }
    // The first level of a dungeon gets no up stairs and its bottom level no down stairs; the
    // request is dropped without a message, leaving map and records as they were.
    if ((up && dunlev_of(hero.cur_level) == 1) || (!up && is_bottom_level(hero.cur_level)))
        return;
    if (up) {
        // The record, the room pointer and the map square are set together. There is one record
        // per direction, so a second call for the same direction replaces it while the earlier
        // square keeps its stairs.
        upstair.x = static_cast<std::int8_t>(x);
        upstair.y = static_cast<std::int8_t>(y);
        upstairs_room = r;
    } else {
        dnstair.x = static_cast<std::int8_t>(x);
        dnstair.y = static_cast<std::int8_t>(y);
        dnstairs_room = r;
    }
    cell_at(x, y).typ = STAIRS;
    cell_at(x, y).feature = up ? stairs_up : stairs_down;
}

room* pick_branch_room(map_spot* out)
{
    // Without rooms the spot comes from the maze, and the null result tells the caller that no
    // room holds the branch.
    if (!room_count) {
        mazexy(out);
        return nullptr;
    }
    room* r;
    // Only with three or more rooms is one sure to be free of both stairs. Even then special rooms
    // may rule out the rest, so after 100 draws the last room drawn is taken as it is.
    if (room_count > 2) {
        int tries = 0;
        do
            r = &rooms[rn2(room_count)];
        while ((r == dnstairs_room || r == upstairs_room || r->rtype != ordinary_room) && ++tries < 100);
    } else {
        r = &rooms[rn2(room_count)];
    }
    for (;;) {
        if (!random_spot_in_room(r, out)) {
            impossible("Can't place branch!");
            continue;
        }
        // Beyond being unoccupied the square must be plain floor or corridor, which keeps the
        // branch off doors, walls and ice.
        const int typ = cell_at(out->x, out->y).typ;
        if (!spot_occupied(out->x, out->y) && (typ == CORR || typ == ROOM))
            return r;
    }
}

void connect_branch(branch* br, int x, int y)
{
    // A level takes one branch placement; later calls return before drawing any random numbers.
    if (!br || branch_placed)
        return;
    room* r;
    if (!x) {
        map_spot spot;
        r = pick_branch_room(&spot);
        x = spot.x;
        y = spot.y;
    } else {
        r = room_at_spot(x, y);
    }
    // The branch is stored once for both its ends, so what is built here depends on which end the
    // hero's level matches. A level that is not end1 is treated as end2.
    const bool on_end1 = same_level(hero.cur_level, br->end1);
    const bool make_stairs = on_end1 ? br->type != branch_no_end1 : br->type != branch_no_end2;
    const level_id dest = on_end1 ? br->end2 : br->end1;
    if (br->type == branch_portal) {
        mkportal(x, y, dest.dnum, dest.dlevel);
    } else if (make_stairs) {
        // The stored direction is that seen from end1, so it is reversed at the other end: with
        // end1_up set, the stairs on end2 lead down.
        const bool up = on_end1 ? br->end1_up : !br->end1_up;
        branch_stairs = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), dest,
                         static_cast<std::int8_t>(up ? 1 : 0)};
        branch_room = r;
        cell_at(x, y).typ = STAIRS;
        cell_at(x, y).feature = up ? stairs_up : stairs_down;
    }
    // Set even when the branch type calls for no stairs at this end, so the level counts as dealt
    // with.
    branch_placed = true;
}

void add_fortress_portal(int x, int y)
{
    // A layout without the fortress has no portal to float.
    if (!fortress_in_layout())
        return;
    branch* br = dgn_entrance(fortress_name);
    level_id* end;
    // One end of the branch is the fortress itself; the other is the loose end, to be tied to the
    // current level.
    if (same_level(br->end1, named_levels.knox)) {
        end = &br->end2;
    } else {
        if (branch_at_level(hero.cur_level))
            return;
        end = &br->end1;
    }
    // A loose end carries a dungeon number outside the layout. A number below dungeon_count means
    // the portal has already been tied to a level.
    if (end->dnum < dungeon_count)
        return;
    // Two calls in three stop here outside debug mode. The roll comes first, so debug mode uses up
    // the same random draw.
    if (rn2(3) && !game_flags.debug_mode)
        return;
    // The level must lie in the oracle's dungeon, not hold the quest entrance, and be deeper than
    // 10 but above medusa; depth 11 is the first that qualifies.
    if (hero.cur_level.dnum != named_levels.oracle.dnum || on_dungeon_entrance_level("クエスト") || depth() <= 10
        || depth() >= level_depth(named_levels.medusa))
        return;
    *end = hero.cur_level;
    // The end has to be filled in before this point, because connect_branch compares it with the
    // hero's level to find the side it is building.
    insert_branch(br, true);
    debug_trace(trace_tag, "Made knox portal.");
    connect_branch(br, x, y);
}

// ---------------------------------------------------------------------------
// Furniture.

void add_fountain(bool maze, room* r)
{
    map_spot spot;
    if (!furniture_spot(maze, r, &spot))
        return;
    map_cell& c = cell_at(spot.x, spot.y);
    c.typ = FOUNTAIN;
    // On a fountain this bit means blessed, which happens one time in seven.
    if (!rn2(7))
        c.horizontal = 1;
    // The count in the level traits must follow the number of fountain squares, so code that adds
    // or removes one has to adjust it too.
    ++level.traits.fountain_count;
}

void add_sink(room* r)
{
    map_spot spot;
    if (!furniture_spot(false, r, &spot))
        return;
    cell_at(spot.x, spot.y).typ = SINK;
    ++level.traits.sink_count;
}

void add_altar(room* r)
{
    if (r->rtype != ordinary_room)
        return;
    map_spot spot;
    if (!furniture_spot(false, r, &spot))
        return;
    map_cell& c = cell_at(spot.x, spot.y);
    c.typ = ALTAR;
    static const unsigned alignments[3] = {1, 2, 4};    // chaotic, neutral, lawful
    // Only the alignment bits are written, so the altar is made without the shrine bit.
    c.feature = alignments[rn2(3)];
}

void add_grave(room* r)
{
    // Rolled before the room check, so the draw is used up even when no grave is made.
    const bool bell = rn2(10) == 0;
    if (r->rtype != ordinary_room)
        return;
    map_spot spot;
    if (!furniture_spot(false, r, &spot))
        return;
    place_grave(spot.x, spot.y, bell ? "ベルに救われた！" : nullptr);
    if (!rn2(3)) {
        // At difficulty 10 this gives from 1 + 10 = 11 to 20 + 50 = 70 gold pieces.
        const int amount = rn_1_to(20) + level_difficulty() * rn_1_to(5);
        if (obj* gold = make_gold_at(amount, spot.x, spot.y))
            bury_placed_object(gold);
    }
    // From none to four cursed objects. They are put on the floor first because burying works on
    // an object lying on its square.
    for (int n = rn2(5); n > 0; --n)
        if (obj* o = make_random_obj(0, true)) {
            make_cursed(o);
            place_object(o, spot.x, spot.y);
            bury_placed_object(o);
        }
    // The bell stays on the surface, matching the inscription, unlike the buried grave goods.
    if (bell)
        place_new_object(mksobj(KIND_BELL, true, false), spot.x, spot.y);
}

// ---------------------------------------------------------------------------
// Traps.

void add_random_trap(int kind, bool maze, room* r, const map_spot* given)
{
    const int lvl = level_difficulty();
    if (given && is_water(given->x, given->y))
        return;
    // A kind outside 1 to 23 asks for a random one. The difficulty limits below apply only to that
    // draw; a kind named by the caller skips them.
    if (kind < 1 || kind > 23) {
        if (in_hellish_dungeon(hero.cur_level) && !rn2(5)) {
            kind = TRAP_FIRE;
        } else {
            const bool no_teleport = level.traits.no_teleport;
            // Unsuitable kinds are redrawn until one passes, so the share of a rejected kind is
            // spread over those allowed. Portals and vibrating squares never come from this draw,
            // and a hole passes only one time in seven.
            for (;;) {
                kind = rn_1_to(23);
                bool ok = true;
                switch (kind) {
                case TRAP_MAGIC_PORTAL:
                case TRAP_VIBRATING_SQUARE: ok = false; break;
                case TRAP_ROLLING_BOULDER:
                case TRAP_SLEEPING_GAS: ok = lvl >= 2; break;
                case TRAP_SPIKED_PIT: ok = lvl >= 5; break;
                case TRAP_LEVEL_TELEPORT: ok = lvl >= 5 && !no_teleport; break;
                case TRAP_LAND_MINE: ok = lvl >= 6; break;
                case TRAP_WEB: ok = lvl >= 7; break;
                case TRAP_STATUE:
                case TRAP_POLYMORPH: ok = lvl >= 8; break;
                case TRAP_FIRE: ok = in_hellish_dungeon(hero.cur_level); break;
                case TRAP_TELEPORT: ok = !no_teleport; break;
                case TRAP_HOLE: ok = rn2(7) == 0; break;
                default: break;
                }
                if (ok)
                    break;
            }
        }
    }
    // Checked after the choice so that it also covers a kind named by the caller: where nothing
    // can fall through, the trap becomes a falling rock.
    if ((kind == TRAP_TRAP_DOOR || kind == TRAP_HOLE) && !can_fall_through(hero.cur_level))
        kind = TRAP_FALLING_ROCK;

    map_spot spot;
    // A given spot is used without the occupancy and boulder tests; only water was ruled out
    // above.
    if (given) {
        spot = *given;
    } else {
        bool found = false;
        for (int tries = 0; tries < 200 && !found; ++tries) {
            if (maze)
                mazexy(&spot);
            else if (!random_spot_in_room(r, &spot))
                return;
            if (spot_occupied(spot.x, spot.y))
                continue;
            // Pits, holes and trap doors are not put under a boulder; such a square just costs one
            // try.
            if ((kind == TRAP_PIT || kind == TRAP_SPIKED_PIT || kind == TRAP_HOLE || kind == TRAP_TRAP_DOOR)
                && boulder_at(spot.x, spot.y))
                continue;
            found = true;
        }
        if (!found)
            return;
    }

    trap* t = make_trap_at(spot.x, spot.y, kind);
    // The kind is read back from the trap made, and 0 stands for none, so the code below follows
    // what is really on the square.
    kind = t ? static_cast<int>(t->kind) : 0;
    if (kind == TRAP_WEB)
        if (species* spider = species_named("巨大グモ"))
            makemon(spider, t->x, t->y, 0);
    if (!kind)
        return;
    // Victims belong to shallow levels: at difficulty 1 the roll always passes, at 4 one time in
    // four, from 5 on never. Several mild kinds, those numbered from TRAP_HOLE up, and a rolling
    // boulder launched from the trap's own square leave no remains.
    if (lvl <= rn_1_to(4) && kind != TRAP_SQUEAKY_BOARD && kind != TRAP_RUST && kind != TRAP_PIT
        && kind != TRAP_SPIKED_PIT && kind < TRAP_HOLE
        && !(kind == TRAP_ROLLING_BOULDER && t->launch_x == t->x && t->launch_y == t->y))
        leave_victim_remains(t, lvl);
}

// ---------------------------------------------------------------------------
// Rooms and rock.

void stock_ordinary_room(room* r)
{
    // One room in three gets a monster, and every room does while the hero carries the amulet.
    if ((hero.carrying & carry_amulet) || !rn2(3)) {
        const int x = random_room_x(r);
        const int y = random_room_y(r);
        if (monst* m = makemon(nullptr, x, y, makemon_no_group)) {
            // A giant spider that happens to be created gets a web under it, provided the square
            // is free.
            if (m->data == species_named("巨大グモ") && !spot_occupied(x, y))
                make_trap_at(x, y, TRAP_WEB);
        }
    }
    // Traps grow likelier with difficulty: 8 at difficulty 1, 6 at 12, and 2 from 36 on. The loop
    // below adds traps until a roll fails, so at 2 a room gets one on average; the floor of 2
    // keeps the loop able to end.
    int t = 8 - level_difficulty() / 6;
    if (t <= 2)
        t = 2;
    while (!rn2(t))
        add_random_trap(0, false, r, nullptr);
    if (!rn2(3)) {
        const int x = random_room_x(r);
        const int y = random_room_y(r);
        make_gold_at(0, x, y);
    }
    if (!rn2(10))
        add_fountain(false, r);
    if (!rn2(60))
        add_sink(r);
    if (!rn2(60))
        add_altar(r);
    // Graves become commoner with depth: 1 in 60 at depth 10, and 1 in 2 from depth 39 down.
    int g = 80 - 2 * depth();
    if (g < 2)
        g = 2;
    if (!rn2(g))
        add_grave(r);
    if (!rn2(20)) {
        const int x = random_room_x(r);
        const int y = random_room_y(r);
        make_statue_at(-1, x, y, true);
    }
    // The odds scale with the room count so that a level's total stays about level: three rooms
    // give 1 in 7, six give 1 in 15.
    if (!rn2(room_count * 5 / 2)) {
        const int kind = rn2(3) ? KIND_LARGE_BOX : KIND_CHEST;
        const int x = random_room_x(r);
        const int y = random_room_y(r);
        place_new_object(mksobj(kind, true, false), x, y);
    }
    // The absolute value keeps the odds positive for a negative depth; depth 5 and depth -5 both
    // give 1 in 42.
    if (!rn2(27 + 3 * std::abs(depth()))) {
        char text[256];
        if (pick_random_engraving(text)) {
            int x, y;
            do {
                x = random_room_x(r);
                y = random_room_y(r);
            } while (cell_at(x, y).typ != ROOM && !rn2(40));
            // The square drawn may still not be floor, so its terrain is tested again before
            // writing on it.
            const int typ = cell_at(x, y).typ;
            if (!(typ >= POOL && typ <= DRAWBRIDGE_UP) && !(typ >= STAIRS && typ <= ALTAR))
                add_engraving(x, y, text, turn_counter, engraving_graffiti);
        }
    }
    // One room in three gets an object, and each success at 1 in 5 adds another, up to 100 extra.
    if (!rn2(3)) {
        int x = random_room_x(r);
        int y = random_room_y(r);
        place_new_object(make_random_obj(0, true), x, y);
        int more = 0;
        while (!rn2(5)) {
            if (++more > 100) {
                impossible("tryct overflow4");
                break;
            }
            x = random_room_x(r);
            y = random_room_y(r);
            place_new_object(make_random_obj(0, true), x, y);
        }
    }
}

void scatter_minerals(int kelp_pool, int kelp_moat, int gold, int gem, bool skip)
{
    // The kelp values are odds of one in n, and 0 turns that kelp off; the test for 0 below also
    // keeps rn2 from being called with it.
    if (kelp_pool < 0)
        kelp_pool = 10;
    if (kelp_moat < 0)
        kelp_moat = 30;
    if (!skip && in_endgame_dungeon())
        return;
    for (int x = 2; x <= 77; ++x)
        for (int y = 1; y <= 19; ++y) {
            const int typ = cell_at(x, y).typ;
            if ((typ == POOL && kelp_pool && !rn2(kelp_pool)) || (typ == MOAT && kelp_moat && !rn2(kelp_moat)))
                place_new_object(mksobj(KIND_KELP, true, false), x, y);
        }
    // Kelp is already placed at this point, so the levels turned away here still have it but get
    // no gold or gems.
    if (!skip) {
        const level_id& here = hero.cur_level;
        const special_level* sp = find_special_level(here);
        // Special levels hold no minerals, except the oracle's level and mine levels that are not
        // towns.
        const bool special_exempt =
            sp && !same_level(here, named_levels.oracle) && !(in_mines(here) && !(sp->flags & dflag_town));
        if (in_hellish_dungeon(here) || in_vlad_tower(here) || level.traits.tree_level
            || special_exempt)
            return;
    }
    // Gold and gem are chances per thousand squares. The gem default is taken before the dungeon
    // scaling: depth 12 gives 24 and 6, which become 48 and 18 in the mines, or 6 and 1 in the
    // quest.
    if (gold < 0)
        gold = 20 + depth() / 3;
    if (gem < 0)
        gem = gold / 4;
    if (!skip) {
        if (in_mines(hero.cur_level)) {
            gold *= 2;
            gem *= 3;
        } else if (in_quest_dungeon()) {
            gold /= 4;
            gem /= 6;
        }
    }
    for (int x = 2; x <= 77; ++x)
        for (int y = 1; y <= 19; ++y) {
            // A square qualifies only when it and its eight neighbours are stone. If the one below
            // is not, this square, that one and the one after it all fail, so with y 5 the loop
            // goes on at 8.
            if (cell_at(x, y + 1).typ != STONE) {
                y += 2;
                continue;
            }
            // Here the square itself is not stone, which also rules out the next one down; the
            // loop resumes two rows on.
            if (cell_at(x, y).typ != STONE) {
                ++y;
                continue;
            }
            if (cell_at(x, y).feature & wall_nondiggable)
                continue;
            bool surrounded = true;
            for (int dx = -1; dx <= 1 && surrounded; ++dx)
                for (int dy = -1; dy <= 1 && surrounded; ++dy)
                    if ((dx || dy) && cell_at(x + dx, y + dy).typ != STONE)
                        surrounded = false;
            if (!surrounded)
                continue;
            if (rn2(1000) < gold) {
                // The amount grows with the chance: at 24 a find holds 2 to 73 pieces. Passing the
                // roll means gold is at least 1, so the inner range is never empty.
                obj* o = make_gold_at(1 + rn_1_to(gold * 3), x, y);
                if (!rn2(3) && o)
                    bury_placed_object(o);
            }
            if (rn2(1000) < gem) {
                // Deeper levels of a dungeon give larger finds: level 9 yields 1 to 5 tries. Tries
                // that make a rock or nothing are not repeated.
                for (int n = rn_1_to(dunlev_of(hero.cur_level) / 3 + 2); n > 0; --n) {
                    obj* o = make_random_obj(CLASS_GEM, false);
                    if (!o)
                        continue;
                    if (o->otyp == KIND_ROCK) {
                        // The rock has not been placed on the map yet, so it can be released
                        // directly without being taken off a square.
                        dealloc_obj(o);
                    } else if (!rn2(3)) {
                        place_object(o, x, y);
                        bury_placed_object(o);
                    } else {
                        place_object(o, x, y);
                    }
                }
            }
        }
}
