// Monster movement: the special movers, the goal and approach, the objects a
// monster wants, the choice of a neighbouring square and what the monster
// does on arrival.
#include "core/monsters/monster_movement.h"

#include <algorithm>

#include "core/combat/combat.h"
#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "core/dungeon/timed_regions.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/magic/placement.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_doors.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monsters.h"
#include "core/monsters/move_choices.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

namespace {

// In squares, counted with a diagonal step as one. Also the mark by which choose_goal later tells
// that its search was narrowed or found something.
constexpr int search_radius = 5;

// What a monster may do on its way, worked out once per step.
struct move_abilities {
    // Not fixed for the step: general_move may switch it off near the hero, and after_move then
    // sees the change as well.
    bool dig;
    bool open;
    bool unlock;
    bool break_doors;
};

// The kinds of object a monster would walk to and pick up.
struct object_wishes {
    bool gold = false;
    bool gems = false;
    bool usable = false;
    bool practical = false;
    bool magic = false;
    bool boulders = false;
    bool hiding = false;
    // With no wish at all choose_goal skips its walk through the floor objects.
    bool any() const { return gold || gems || usable || practical || magic || boulders || hiding; }
};

// The class lists serve twice, for choosing a goal and for picking up on arrival, so a change here
// alters both. Each must end in 0, where class_in stops.
constexpr char practical_classes[] = {CLASS_WEAPON, CLASS_ARMOR, CLASS_GEM, CLASS_FOOD, 0};
constexpr char magical_classes[] = {CLASS_AMULET, CLASS_POTION, CLASS_SCROLL, CLASS_WAND,
                                    CLASS_RING, CLASS_SPELLBOOK, 0};
constexpr char boulder_classes[] = {CLASS_ROCK, 0};
constexpr char gem_classes[] = {CLASS_GEM, 0};

bool class_in(int object_class, const char* classes)
{
    for (const char* c = classes; *c; ++c)
        if (*c == object_class)
            return true;
    return false;
}

bool is_shopkeeper(const monst* m)
{
    return (m->status2 & ms2_is_shopkeeper) != 0;
}

bool in_a_shop(int x, int y)
{
    // rooms_at gives a string of room marks; an empty one means the square belongs to no shop.
    return *rooms_at(x, y, any_shop_room) != '\0';
}

move_abilities abilities_of(const monst* m)
{
    const species* d = m->data;
    move_abilities a{};
    a.dig = (d->sp_flags1 & m1_tunnels) && !hero_on_rogue_level();
    a.open = !(d->sp_flags1 & m1_no_hands) && d->sp_size > 0;
    // A key helps only a monster that can open doors in the first place. The archwizard and the
    // riders unlock without hands or key.
    a.unlock = (a.open && monster_has_key(m, true)) || (m->status2 & ms2_is_archwizard)
            || is_rider(m->mnum);
    a.break_doors = (d->sp_flags2 & m2_giant) != 0;
    return a;
}

// What the monster would go for, by its nature and how loaded it is.
object_wishes wishes_of(const monst* m)
{
    const species* d = m->data;
    object_wishes w;
    // Percentage of capacity, rounded down: 300 carried of 1000 gives 30. The capacity must not be
    // zero.
    const int load = 100 * mon_carried_weight(m) / mon_weight_capacity(m);
    // Each wish ends at its own load. At 80 per cent a monster still goes for gold, gems and
    // magic, but no longer for practical or usable things; boulders already stop at 50.
    w.gold = (d->sp_flags2 & m2_likes_gold) && load < 95;
    w.gems = (d->sp_flags2 & m2_likes_gems) && load < 85;
    w.usable = !(d->sp_flags1 & (m1_mindless | m1_animal)) && load < 75;
    w.practical = ((d->sp_flags2 & m2_likes_objects) || has_attack_type(d, AT_WEAPON)) && load < 75;
    w.magic = (d->sp_flags2 & m2_likes_magic) && load < 85;
    w.boulders = (d->sp_flags2 & m2_throws_rocks) && load < 50 && !level.traits.sokoban_rules;
    // Not bound to the load, since the object is cover and is not to be carried.
    w.hiding = (d->sp_flags1 & m1_conceals) != 0;
    return w;
}

bool wanted_object(monst* m, const object_wishes& w, obj* o)
{
    const species* d = m->data;
    const int material = kind_material(object_kinds[o->otyp]);
    if (w.gold && o->oclass == CLASS_COIN)
        return true;
    // Corpses pass this test only for nymphs, and never a rider's. For others a corpse may still
    // be wanted by one of the tests below.
    if (w.practical && class_in(o->oclass, practical_classes)
        && (o->otyp != KIND_CORPSE
            || (d->sp_class == S_nymph && !is_rider(o->species))))
        return true;
    if (w.magic && class_in(o->oclass, magical_classes))
        return true;
    if (w.usable && mon_wants_item(m, o))
        return true;
    if (w.boulders && o->otyp == KIND_BOULDER)
        return true;
    if (w.gems && o->oclass == CLASS_GEM && material != MAT_STONE)
        return true;
    // To a monster that hides under things any object will do, whatever its class, as long as the
    // hero does not see that square.
    if (w.hiding && !in_sight(o->x, o->y))
        return true;
    // The name is looked up once, on the first call, and kept. The cube needs no wish here: it
    // takes anything but balls, rocks and the two corpses that petrify.
    static const int gelatinous_cube = species_by_name("ゼラチンキューブ");
    if (m->mnum == gelatinous_cube && o->oclass != CLASS_BALL && o->oclass != CLASS_ROCK
        && !(o->otyp == KIND_CORPSE && (o->species == PM_COCKATRICE || o->species == PM_CHICKATRICE)))
        return true;
    return false;
}

// An object the monster would not even look at where it lies.
bool object_out_of_reach(const monst* m, const obj* o)
{
    if (o->otyp == KIND_ROCK)
        return true;
    // Objects under a monster that sleeps, hides, is disguised or cannot move are passed over; the
    // archwizard's disguise does not count for this.
    if (const monst* there = level.monster_grid[o->x][o->y]) {
        if ((there->status1 & (ms1_asleep | ms1_hidden)) != 0
            || (there->m_ap_type != disguise_none && !(there->status2 & ms2_is_archwizard))
            || there->data->sp_speed == 0)
            return true;
    }
    const species* d = m->data;
    // The swimming flag alone opens water squares here, and only two species are let into lava.
    if (is_water(o->x, o->y) && !(d->sp_flags1 & m1_swims))
        return true;
    if (lava_at(o->x, o->y) && m->mnum != PM_FIRE_ELEMENTAL && m->mnum != PM_SALAMANDER)
        return true;
    return false;
}

// The goal of the step, and how the monster means to reach it.
struct step_goal {
    int x, y;
    int approach;                       // 1 towards, -1 away, 0 at random
    // Stays false when choose_goal leaves before weighing objects; after_move then works with an
    // empty set of wishes.
    bool wishes_set;
    object_wishes wishes;
};

// Where the monster heads: the hero as it believes him, or the nearest
// object it wants. True when it already stands on what it wants.
bool choose_goal(monst* m, step_goal& goal)
{
    const species* d = m->data;
    const int omx = m->x, omy = m->y;
    // The goal starts as the square where the monster believes the hero to be, not where he is;
    // tracks or an object may replace it below.
    goal.x = m->believed_x;
    goal.y = m->believed_y;
    goal.approach = (m->status1 & ms1_fleeing) ? -1 : 1;
    // The last condition allows six squares in a straight line, 6 × 6 = 36, but not five by four,
    // which gives 41. A monster standing in the dark also passes the light test when the goal is
    // unlit.
    const bool should_see = could_see(omx, omy)
        && (level.levl[goal.x][goal.y].lit || !level.levl[omx][omy].lit)
        && dist_squared(omx, omy, goal.x, goal.y) <= 36;
    if ((m->status2 & ms2_confused) || (hero_is_engulfed() && hero.ustuck == m)) {
        goal.approach = 0;
    } else {
        // A hero posing as gold puts off only monsters that do not care for gold; the others keep
        // coming.
        const bool hero_shows_gold = hero_monst.m_ap_type == disguise_object
            && hero_monst.disguise == KIND_GOLD_PIECE && !(d->sp_flags2 & m2_likes_gold);
        // Blind monsters wander. Those that ought to see an invisible hero but cannot do so ten
        // times in eleven. The draw is reached only when the earlier conditions hold.
        if (!(m->status1 & ms1_can_see)
            || (should_see && hero_is_invisible() && !(d->sp_flags1 & m1_sees_invisible)
                && rn2(11)))
            goal.approach = 0;
        else if ((hero_monst.m_ap_type == disguise_object && hero_monst.disguise == 0)
                 || (hero.state_bits & state_hidden) || hero_shows_gold)
            goal.approach = 0;
        else if ((mon_peaceful(m) && !is_shopkeeper(m))
                 || ((m->mnum == PM_STALKER || d->sp_class == S_bat || d->sp_class == S_light)
                     && rn2(3) == 0))
            goal.approach = 0;
    }
    static const int leprechaun = species_by_name("レプラコーン");
    // A leprechaun that has more gold than the hero carries turns from approach to flight. It must
    // still be approaching: a random or fleeing course is left alone.
    if (m->mnum == leprechaun && goal.approach == 1) {
        const long its_gold = count_gold_in(m->minvent);
        if (its_gold > 0 && count_gold_in(invent) < its_gold)
            goal.approach = -1;
    }
    // Only the target changes to the track; the approach stays, so a monster that was fleeing now
    // keeps away from the track.
    if (!should_see && can_follow_tracks(d)) {
        map_spot track{};
        if (track_near(omx, omy, &track)) {
            goal.x = track.x;
            goal.y = track.y;
        }
    }

    goal.wishes_set = false;
    // Nine times in ten a peaceful monster looks for no objects, and on the rogue level none does.
    if ((mon_peaceful(m) && rn2(10)) || hero_on_rogue_level())
        return false;
    // The range within which an approaching monster in line with the hero ignores objects. A
    // scaled strength of 18 gives 18 / 2 + 1 = 10; a form that throws rocks gives 20.
    const int strength_reach = (species_table[hero.cur_form].sp_flags2 & m2_throws_rocks)
        ? 20 : str_scaled() / 2 + 1;
    const bool lined_up = mon_lined_up_with_hero(m)
        && chebyshev_dist(omx, omy, m->believed_x, m->believed_y) <= strength_reach;
    if (goal.approach == 1 && lined_up)
        return false;
    goal.wishes = wishes_of(m);
    goal.wishes_set = true;

    int radius = search_radius;
    // A hostile monster that believes the hero nearer than five squares searches only four, and a
    // hostile mercenary only the squares next to it.
    if (!mon_peaceful(m) && chebyshev_dist(omx, omy, m->believed_x, m->believed_y) < search_radius)
        --radius;
    if (!mon_peaceful(m) && (d->sp_flags2 & m2_mercenary))
        radius = 1;
    // A copy, because the shop rule may cut it down to gold while goal.wishes keeps the full set.
    object_wishes looking = goal.wishes;
    // In a shop one look in 25 covers all goods, and the shopkeeper never takes one.
    bool look = looking.any() && (!in_a_shop(omx, omy) || (rn2(25) == 0 && !is_shopkeeper(m)));
    if (!look && looking.gold) {
        // A shop's goods are left alone, but gold is gold.
        looking = object_wishes{};
        looking.gold = true;
        look = true;
    }
    if (look) {
        for (obj* o = level.fobj; o; o = o->nobj) {
            // Worked out anew for each object because the radius shrinks as objects are found.
            // Columns start at 1 and rows at 0.
            const int lx = std::max(1, omx - radius), hx = std::min(MAP_COLUMNS - 1, omx + radius);
            const int ly = std::max(0, omy - radius), hy = std::min(MAP_ROWS - 1, omy + radius);
            if (o->x < lx || o->x > hx || o->y < ly || o->y > hy)
                continue;
            if (object_out_of_reach(m, o) || !wanted_object(m, looking, o))
                continue;
            // A unicorn walks to nothing but true gemstones, whatever else its wishes allow.
            const bool unicorn_refuses = is_unicorn(d)
                && kind_material(object_kinds[o->otyp]) != MAT_GEMSTONE;
            // Wanting is not enough: the monster must be able to touch and carry the object, and
            // its square must not be barred by a boulder or frighten it.
            if (!artifact_touch_check(o, m) || mon_can_carry_count(m, o) <= 0
                || (!(d->sp_flags2 & m2_throws_rocks) && boulder_at(o->x, o->y))
                || unicorn_refuses || spot_scares_monster(o->x, o->y, m))
                continue;
            // The search narrows to the distance just found. After an object at 3, one at 4 is
            // skipped but a later one at 3 replaces it, so the last of the nearest wins.
            radius = chebyshev_dist(omx, omy, o->x, o->y);
            goal.x = o->x;
            goal.y = o->y;
            // Nothing can be nearer than its own square, so the search ends; general_move then
            // stops the monster here and after_move does the picking up.
            if (goal.x == omx && goal.y == omy)
                return true;
        }
    }
    // For a fleeing monster. With the hero believed within three squares, flight wins and he
    // becomes the point to run from; farther off, the approach turns to 1 so that the goal is
    // walked to and not shunned.
    if (radius < search_radius && goal.approach == -1) {
        if (chebyshev_dist(omx, omy, m->believed_x, m->believed_y) <= 3) {
            goal.x = m->believed_x;
            goal.y = m->believed_y;
        } else {
            goal.approach = 1;
        }
    }
    return false;
}

std::uint32_t move_permissions(monst* m, const move_abilities& can)
{
    const species* d = m->data;
    std::uint32_t flags = 0;
    // Conflict strips a peaceful monster of these permissions and lets it go for the hero, unless
    // it resists; resistance is rolled only while conflict is in force.
    if (mon_peaceful(m)
        && (!prop_in_force(prop_conflict) || mon_resists_magic(m, CLASS_RING, 0, false)))
        flags |= allow_sanctuary | allow_scary;
    else
        flags |= allow_hero;
    if ((d->sp_flags2 & m2_minion) || is_rider(m->mnum))
        flags |= allow_sanctuary;
    // Asked for only where teleporting is possible; on other levels choose_square does the
    // avoiding by itself.
    if (is_unicorn(d) && !level.traits.no_teleport)
        flags |= not_in_line;
    if (d->sp_flags1 & m1_passes_walls)
        flags |= pass_walls | allow_boulder;
    if (passes_iron_bars(d))
        flags |= pass_bars;
    if (can.dig)
        flags |= allow_dig;
    if ((d->sp_flags2 & m2_human) || m->mnum == PM_MINOTAUR)
        flags |= allow_scary;
    // Ghosts are undead but do not mind garlic, while a shifted vampire does, even though its
    // present form may not be undead.
    if (((d->sp_flags2 & m2_undead) && d->sp_class != S_ghost) || is_vampire_shifter(m))
        flags |= no_garlic;
    if (d->sp_flags2 & m2_throws_rocks)
        flags |= allow_boulder;
    if (can.open)
        flags |= open_doors;
    if (can.unlock)
        flags |= unlock_doors;
    if (can.break_doors)
        flags |= break_doors;
    return flags;
}

// The chosen square: index into the candidates, or -1.
int choose_square(monst* m, const step_goal& goal, const map_spot* squares,
                  const std::uint32_t* info, int count, int approach)
{
    // Set only when at least one candidate is out of line, so the filter below can never throw
    // away every square.
    bool avoid_lines = false;
    if (is_unicorn(m->data) && level.traits.no_teleport)
        for (int i = 0; i < count; ++i)
            if (!(info[i] & not_in_line))
                avoid_lines = true;
    const bool displace_better = displacing_is_better(m, squares, info, count, goal.x, goal.y);
    // At most the four remembered squares are compared, and fewer than there are candidates: with
    // a single candidate none, so a dead end can be left the way it was entered.
    const int track_checks = std::max(0, std::min(4, count - 1));
    int best = dist_squared(m->x, m->y, goal.x, goal.y);
    int chosen = -1;
    int random_draws = 0;
    for (int i = 0; i < count; ++i) {
        if (avoid_lines && (info[i] & not_in_line))
            continue;
        const int nx = squares[i].x, ny = squares[i].y;
        if ((info[i] & allow_displace) && !(info[i] & allow_monsters) && !displace_better)
            continue;
        // A square visited lately is usually skipped. With 8 candidates the newest memory rejects
        // it 31 times in 32, the oldest 19 in 20. A wandering monster ignores its track.
        if (approach != 0) {
            bool skip = false;
            for (int j = 0; j < track_checks && !skip; ++j)
                if (nx == m->recent_track[j][0] && ny == m->recent_track[j][1]
                    && rn2(4 * (count - j)) != 0)
                    skip = true;
            if (skip)
                continue;
        }
        const int dd = dist_squared(nx, ny, goal.x, goal.y);
        const bool nearer = dd < best;
        // The first candidate to get this far is taken even if it leads the wrong way; later ones
        // must improve on it. For squared distances 16, 10 and 4 an approaching monster ends on 4.
        // In flight a tie goes to the later square. At random, the nth candidate replaces the
        // choice once in n times, which gives all the same chance.
        if ((approach == 1 && nearer) || (approach == -1 && !nearer)
            || (approach == 0 && rn2(++random_draws) == 0) || chosen < 0) {
            chosen = i;
            best = dd;
        }
    }
    return chosen;
}

// The monster fights whatever stands on the square it chose.
int fight_on_square(monst* m, int x, int y)
{
    monst* defender = level.monster_grid[x][y];
    // The monster believed the hero was here, and nothing is.
    if (!defender || defender == m)
        return move_not_moved;
    // The square may hold part of a long monster whose head is elsewhere; the fight routines read
    // this shared flag, so it is set before the attack.
    attack_not_on_head = defender->x != x || defender->y != y;
    int status = mon_attacks_mon(m, defender);
    if (status & mm_attacker_died)
        return move_died;
    // A defender that was hit and lives strikes back three times in four if it has 12 move points,
    // which the blow costs it.
    if ((status & mm_hit) && !(status & mm_defender_died) && rn2(4) != 0
        && defender->move_points >= 12) {
        defender->move_points -= 12;
        attack_not_on_head = false;
        status = mon_attacks_mon(defender, m);
        // The roles are swapped in the second fight: the defender who died there is the monster
        // whose step this is.
        if (status & mm_defender_died)
            return move_died;
    }
    return move_stop;
}

// The general mover's step onto the chosen square: 0, 1, 2 or 3.
int take_step(monst* m, int x, int y, std::uint32_t info)
{
    const int omx = m->x, omy = m->y;
    // Held by the hero, the monster may still turn on his square but go nowhere else.
    if ((x != hero.x || y != hero.y) && held_by_hero(m))
        return move_stop;
    if (choose_digging_tool(m, x, y))
        return move_stop;
    // The attack is aimed at the believed square. If that is wrong, the step ends in
    // fight_on_square, which finds no one or strikes whoever stands there.
    if (info & allow_hero) {
        x = m->believed_x;
        y = m->believed_y;
    }
    // The real hero is here: the belief is corrected and the monster stays put. With this result
    // monster_move_step returns at once, without the arrival steps.
    if (x == hero.x && y == hero.y) {
        m->believed_x = static_cast<std::int8_t>(hero.x);
        m->believed_y = static_cast<std::int8_t>(hero.y);
        return move_not_moved;
    }
    if ((info & allow_monsters) || (x == m->believed_x && y == m->believed_y))
        return fight_on_square(m, x, y);
    if (info & allow_displace) {
        monst* other = level.monster_grid[x][y];
        if (!other)
            return move_not_moved;
        const int status = mon_displaces_mon(m, other, false);
        if (status & (mm_defender_died | mm_attacker_died))
            return move_died;
        return (status & 0x1) ? move_moved : move_stop;
    }
    // The region has its say before the monster is moved; a refusal ends the step with the
    // position and track unchanged.
    if (!region_move_monster(m, x, y))
        return move_stop;
    relocate_mon_to(m, x, y);
    // Shifted from the oldest end, so each entry is copied before it is overwritten; the square
    // just left then goes in front.
    for (int j = 3; j > 0; --j) {
        m->recent_track[j][0] = m->recent_track[j - 1][0];
        m->recent_track[j][1] = m->recent_track[j - 1][1];
    }
    m->recent_track[0][0] = static_cast<std::int8_t>(omx);
    m->recent_track[0][1] = static_cast<std::int8_t>(omy);
    // The tail follows only after the head has its new square.
    if (mon_worm_number(m))
        advance_worm(m);
    return move_moved;
}

// Goal, approach and step of every monster without a mover of its own.
int general_move(monst* m, move_abilities& can, step_goal& goal)
{
    const species* d = m->data;
    const int omx = m->x, omy = m->y;
    // While another monster has the hero engulfed, one that is not fleeing takes no step, yet the
    // result sends it through after_move.
    if (hero_is_engulfed() && hero.ustuck && hero.ustuck != m && !(m->status1 & ms1_fleeing))
        return move_moved;
    if (choose_goal(m, goal))
        return move_stop;

    // A monster that digs with a tool gives up digging within a squared distance of 8, two squares
    // diagonally. This has to come before the permissions, which are built from the same field.
    if ((d->sp_flags1 & m1_needs_pick) && (!mon_peaceful(m) || prop_in_force(prop_conflict))
        && dist_squared(omx, omy, m->believed_x, m->believed_y) <= 8)
        can.dig = false;
    const std::uint32_t flags = move_permissions(m, can);
    map_spot squares[8];
    std::uint32_t info[8];
    const int count = list_monster_moves(m, squares, info, flags);
    int approach = goal.approach;
    // On such levels a hostile monster loses its aim beyond 12 squares, or beyond 6 when its
    // square is out of the hero's line of view.
    if (level.traits.short_sighted && !mon_peaceful(m) && approach == 1
        && dist_squared(omx, omy, goal.x, goal.y) > (could_see(omx, omy) ? 144 : 36))
        approach = 0;
    const int chosen = choose_square(m, goal, squares, info, count, approach);
    if (chosen >= 0)
        return take_step(m, squares[chosen].x, squares[chosen].y, info[chosen]);
    // Reached only when no square could be chosen: a cornered unicorn teleports half the time.
    if (is_unicorn(d) && rn2(2) != 0 && !level.traits.no_teleport) {
        rloc(m, true);
        return move_moved;
    }
    if (mon_worm_number(m))
        worm_stays_put(m);
    return move_not_moved;
}

// The movers of tame monsters, shopkeepers, guards, priests, covetous
// monsters and the tengu. True when one took the turn, with its result.
bool special_move(monst* m, int after, int* result)
{
    *result = move_not_moved;
    // Tameness is asked first, so a tame monster moves as a pet whatever other role it has.
    if (m->tameness != 0) {
        *result = pet_move_step(m, after);
        return true;
    }
    int (*own_mover)(monst*) = nullptr;
    if (is_shopkeeper(m))
        own_mover = shk_move;
    else if (m->status2 & ms2_is_guard)
        own_mover = gd_move;
    else if (m->status2 & ms2_is_priest)
        own_mover = priest_move;
    if (own_mover) {
        const int r = own_mover(m);
        // For these movers -2 means death and zero or more is a finished result; any other
        // negative value, such as -1, leaves the turn to general_move.
        if (r == -2) {
            *result = move_died;
            return true;
        }
        if (r >= 0) {
            *result = r;
            return true;
        }
        // A negative result hands the turn to the ordinary mover.
        return false;
    }
    if (m->data->sp_flags3 & m3_covetous) {
        // The goal is packed into the strategy word, x from bit 16 and y from bit 8: x = 5 is
        // stored as 5 × 65536 = 327680. It is checked against the map before it indexes the grid.
        const int gx = static_cast<int>((m->strategy & strat_goal_x) >> 16);
        const int gy = static_cast<int>((m->strategy & strat_goal_y) >> 8);
        *result = move_not_moved;
        monst* intruder = valid_map_xy(gx, gy) ? level.monster_grid[gx][gy] : nullptr;
        // A squared distance of 1 leaves out diagonals, which give 2. With or without a fight a
        // covetous monster's turn ends here and never reaches general_move.
        if (dist_squared(m->x, m->y, gx, gy) <= 1 && intruder && intruder != m) {
            attack_not_on_head = intruder->x != gx || intruder->y != gy;
            if (mon_attacks_mon(m, intruder) & mm_attacker_died) {
                *result = move_died;
                return true;
            }
            *result = move_moved;
        }
        return true;
    }
    if (m->mnum == PM_TENGU) {
        // One turn in five a tengu teleports: anywhere if it is weak, peaceful or loses a coin
        // toss, otherwise to the hero's side. In the remaining turns it walks like others.
        if (rn2(5) == 0 && !(m->status1 & ms1_cancelled) && !level.traits.no_teleport) {
            if (m->hit_points < 7 || mon_peaceful(m) || rn2(2) != 0)
                rloc(m, false);
            else
                move_monster_next_to_hero(m);
            *result = move_moved;
            return true;
        }
    }
    return false;
}

void redraw_monster(monst* m)
{
    // A monster without a column on the map has no square to redraw, as may be the case after its
    // death.
    if (m->x > 0)
        display_location(m->x, m->y);
}

// What the monster does where it arrived: fog, traps, doors, bars, digging,
// objects and hiding. Returns the final result.
int after_move(monst* m, int result, int omx, int omy, const move_abilities& can,
               const step_goal& goal)
{
    if (result == move_moved && is_vampire_shifter(m) && !(m->data->sp_flags1 & m1_amorphous)
        && shut_door_at(m->x, m->y) && can_turn_to_fog(m)) {
        // The new square is kept because the monster may be put back for a moment to show the
        // change; it must stand here again before traps and doors are handled.
        const int nx = m->x, ny = m->y;
        const bool noticed = spots_monster(m);
        if (noticed) {
            // The change is shown where the hero saw the vampire stand.
            relocate_mon_to(m, omx, omy);
            display_location(nx, ny);
            display_location(omx, omy);
        }
        static const int fog_cloud = species_by_name("霧の雲");
        vampire_shift_to(m, fog_cloud, noticed);
        if (noticed) {
            relocate_mon_to(m, nx, ny);
            display_location(omx, omy);
            display_location(nx, ny);
        }
    }
    // Read only now, since the shift to fog may have given the monster another species.
    const species* d = m->data;
    display_location(omx, omy);
    // From 2 upwards the monster is gone. A result of 1 does not stop the arrival steps here,
    // unlike at the start of monster_move_step.
    if (mintrap(m) >= 2) {
        redraw_monster(m);
        return move_died;
    }
    const map_cell& here = level.levl[m->x][m->y];
    // Monsters that pass walls or dig have no dealings with the door.
    if (here.typ == DOOR && !(d->sp_flags1 & m1_passes_walls) && !can.dig) {
        if (monster_passes_door(m, can.unlock, can.open) == move_died)
            return move_died;
    } else if (here.typ == IRONBARS) {
        if (monster_passes_iron_bars(m) == move_stop)
            return move_stop;
    }
    if (can.dig && mdig_tunnel(m))
        return move_died;

    // The engulfer takes the hero along. His old square is saved first, and the view from inside
    // replaces the ordinary redraw.
    if (hero_is_engulfed() && hero.ustuck == m && result == move_moved) {
        hero.prev_x = hero.x;
        hero.prev_y = hero.y;
        hero.x = static_cast<std::uint8_t>(m->x);
        hero.y = static_cast<std::uint8_t>(m->y);
        show_swallowed_view(0);
    } else {
        redraw_monster(m);
    }

    if (level.object_grid[m->x][m->y] && (m->status2 & ms2_can_move)) {
        object_wishes w;
        // Worked out afresh instead of using goal.wishes, so the present load counts. Otherwise
        // every wish stays false and none of the wish-driven pickups happens.
        if (goal.wishes_set)
            w = wishes_of(m);
        if ((d->sp_flags1 & m1_eats_metal) && eat_metal_at_spot(m) == 2)
            return move_died;
        // Gold is taken before the shop test, so it is picked up in shops too, in keeping with the
        // gold rule in choose_goal.
        if (w.gold)
            mon_picks_up_gold(m);
        static const int gelatinous_cube = species_by_name("ゼラチンキューブ");
        if (m->mnum == gelatinous_cube && engulf_objects_at_spot(m) == 2)
            return move_died;
        if (!in_a_shop(m->x, m->y) || rn2(25) == 0) {
            bool picked = false;
            if (w.practical)
                picked |= mon_picks_up_items(m, practical_classes);
            if (w.magic)
                picked |= mon_picks_up_items(m, magical_classes);
            if (w.boulders)
                picked |= mon_picks_up_items(m, boulder_classes);
            if (w.gems)
                picked |= mon_picks_up_items(m, gem_classes);
            if (w.usable)
                picked |= mon_picks_up_items(m, nullptr);
            // Having picked something up, the monster reports a stop in place of a move.
            if (picked)
                result = move_stop;
        }
        if (mon_invisible(m)) {
            redraw_monster(m);
            if (mon_worm_number(m))
                redraw_worm_tail(m);
        }
    }
    // A monster already hidden is always tested again, so it shows itself once its cover is gone;
    // one in the open tries four times in five, if awake and able to move.
    if ((d->sp_flags1 & m1_conceals) || d->sp_class == S_eel) {
        if (mon_hidden(m)
            || ((m->status2 & ms2_can_move) && !(m->status1 & ms1_asleep) && rn2(5) != 0))
            try_conceal_monster(m);
        redraw_monster(m);
    }
    if (is_shopkeeper(m))
        shk_after_move(m);
    return result;
}

} // namespace

int monster_move_step(monst* m, int after)
{
    const species* d = m->data;
    const int omx = m->x, omy = m->y;
    // A trapped monster first struggles: 2 or more is death, 1 means still held and ends the step,
    // and otherwise it goes on to move.
    if (mon_trapped(m)) {
        const int trap_result = mintrap(m);
        if (trap_result >= 2) {
            display_location(omx, omy);
            return move_died;
        }
        if (trap_result == 1)
            return move_not_moved;
    }
    // A meal takes the whole step, also on the turn when the count reaches 0 and the meal is
    // ended.
    if (m->eating_turns != 0) {
        if (--m->eating_turns == 0)
            end_monster_meal(m);
        return move_stop;
    }
    // Under cover, such a monster stays where it is nine times in ten.
    if ((d->sp_flags1 & m1_conceals) && level.object_grid[omx][omy] && rn2(10) != 0)
        return move_not_moved;
    // Must come before the goal is chosen, since choose_goal starts from the believed square.
    guess_hero_position(m);
    move_abilities can = abilities_of(m);
    step_goal goal{};
    int result = move_not_moved;
    // Long worms skip the special movers altogether. When a special mover took the turn, goal
    // stays zeroed with wishes_set false.
    if (mon_worm_number(m) || !special_move(m, after, &result))
        result = general_move(m, can, goal);
    // Death and a plain stay end here; only a move or a stop goes through the arrival steps.
    if (result != move_moved && result != move_stop)
        return result;
    return after_move(m, result, omx, omy, can, goal);
}
