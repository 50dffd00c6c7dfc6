// Arriving on a square: the effects of the hero's new square, run after a
// step, a fall, a teleport or a level change, guarded against the re-entry
// that a trap changing the square can cause.
#include "core/hero/arrival.h"

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/hero/room_entry.h"
#include "core/hero/timer_queue.h"
#include "core/display/display.h"
#include "core/display/show_monster.h"
#include "core/display/vision.h"
#include "core/item_use/item_use.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/objects/worn_slots.h"

#include <cstdio>

namespace {

constexpr int ice_melt_timer = 6;
// Species numbers that revive_rider_corpses compares with the species of a corpse.
constexpr int rider_species[] = {308, 309, 310, 281};

// The re-entry guard: a trap may change the very square being handled (a
// fire trap melting ice) and call back in.
struct spot_guard {
    // Counts the hero_spot_effects calls in progress; the square fields are compared only while it
    // is above zero.
    int depth;
    int x, y, terrain;
    trap* triggering;
    // A copy of the kind, taken before dotrap runs, so that later comparisons need not read
    // through triggering, which is only tested for null.
    int triggering_kind;
};
spot_guard guard = {};
// The level of the last arrival: a new level may free or stop floating
// whatever the terrain was.
level_id last_arrival_level = {};

bool on_water_level()
{
    return hero_on_named_level(named_levels.water);
}

// Only an extrinsic source counts, and on the water level it gives nothing.
bool walks_on_water()
{
    return hero.props[prop_water_walking].extrinsic != 0 && !on_water_level();
}

const species& form()
{
    return species_table[hero.cur_form];
}

// One source is enough: the hero's own properties, a swimming steed, or a form that is amphibious
// or needs no breath.
bool breathes_or_swims_underwater()
{
    return prop_in_force(prop_swimming) || prop_in_force(prop_magical_breathing)
        || (hero.usteed && (hero.usteed->data->sp_flags1 & m1_swims))
        || (form().sp_flags1 & (m1_amphibious | m1_breathless));
}

// Expects state_underwater to be set and clears it unless the hero has to stay under. Off a water
// square he always comes out, and the branches only choose the message.
void leave_water_if_able()
{
    int x = hero.x, y = hero.y;
    bool stays = false;
    if (!is_water(x, y)) {
        if (on_water_level())
            msg_you("ひょいと空気の泡に入った．");
        else if (lava_at(x, y))
            msg_you("%s水から抜けだした．．．", "");
        else
            msg_you("固い%sの上にまた戻った．", ice_at(x, y) ? "氷" : "地面");
    } else if (on_water_level()) {
        stays = true;
    } else if (hero_is_levitating()) {
        msg_you("コルクのように%sから飛びだした！", liquid_or_halluc("水"));
    } else if (hero_is_flying()) {
        msg_you("%sから飛びだした．", liquid_or_halluc("水"));
    } else if (walks_on_water()) {
        msg_you("ゆっくり水面まで上がった．");
    } else {
        stays = true;
    }
    if (stays)
        return;
    // Cleared before the redraw, so that the screen is drawn with the hero already out of the
    // water.
    hero.state_bits &= ~state_underwater;
    if (!on_water_level()) {
        redraw_screen();
        sight_update_due = true;
    }
}

// A monster that hid on the hero's spot is flushed out by his arrival.
void disturb_monster_here(monst* m)
{
    // Both bits go whatever the monster is or feels; the branches below decide only on messages,
    // harm and peacefulness.
    m->status1 &= ~(ms1_asleep | ms1_hidden);
    if (m->data->sp_class == S_piercer) {
        msg_plain("%sが突然%sから落ちてきた！", mname_indef_cap(m), ceiling_word());
        // A tame piercer drops too but does the hero no harm.
        if (m->tameness == 0) {
            // Without a helmet the material is 0, which lies outside the range 11 to 17 that turns
            // the blow aside.
            int material = worn_helmet ? kind_material(object_kinds[worn_helmet->otyp]) : 0;
            if (material >= 11 && material <= 17) {
                msg_plain("攻撃はあなたの%sをかすめただけだった．", helmet_word(worn_helmet));
            } else if (rn_1_to(20) < hero.armor_class + 3) {
                msg_you("落ちてきた%sに当たった！", mname_unadorned(m));
                int damage = rn_dice(4, 6);
                if (prop_in_force(prop_half_physical_damage))
                    damage = (damage + 1) / 2;
                hero_lose_hp(damage, mname_indef(m), 0);
            } else {
                msg_you("落ちてきた%sにもう少しで当たるところだった．", mname_unadorned(m));
            }
        }
    } else if (m->tameness > 0) {
        msg_plain("%sが%sからあなたの近くに飛んできた．", mname_indef_cap(m), ceiling_word());
    } else if (mon_peaceful(m)) {
        msg_you("%sを驚かした！", hero_is_blind() && !spots_monster(m) ? "何か" : mname_indef(m));
        // The startled monster turns hostile. Tame monsters were handled in the branch before and
        // keep their state.
        m->status2 &= ~ms2_peaceful;
    } else {
        msg_plain("%sは驚いてあなたを攻撃した！", mname_indef_cap(m));
    }
    // The hero now stands on this square, so the monster has to leave it whichever branch ran.
    move_monster_next_to_hero(m);
}

void warn_of_melting_ice()
{
    if (!prop_in_force(prop_warning) || !ice_at(hero.x, hero.y))
        return;
    // A result of 0 or less gives no warning. Turns 1 to 4, 5 to 9 and 10 to 14 give three
    // messages of falling urgency, and from 15 on the ice is silent.
    long t = spot_timer_turns_left(hero.x, hero.y, ice_melt_timer);
    if (t <= 0 || t >= 15)
        return;
    msg_plain("%s", t < 5 ? "氷が壊れるぞ！"
                   : t < 10 ? "あなたの下の氷が動いたような気がした！" : "氷はとても軟らかくて溶けそうだ．");
}

// Levitation that ends with this turn over a trap: half the time it lasts
// one turn more, else the hero lands now and the landing handles the trap.
bool levitation_ends_over_trap()
{
    const property& lev = hero.props[prop_levitation];
    // Applies only when the timeout is the sole thing keeping the hero up: one turn left, no
    // extrinsic source, and no intrinsic bit besides the timeout and prop_special.
    if ((lev.intrinsic & intrinsic_timeout) != 1 || lev.extrinsic != 0
        || (lev.intrinsic & ~(intrinsic_timeout | prop_special)) != 0)
        return false;
    if (rn2(2) != 0) {
        // The added turn keeps the hero afloat, and false lets the caller treat the trap as for
        // any floating hero.
        add_prop_timeout(&hero.props[prop_levitation].intrinsic, 1);
        return false;
    }
    return stop_floating(intrinsic_timeout | prop_special, 0) != 0;
}

// Objects are picked up before a trap goes off, except at a pit, where the hero first has to be
// down in it.
void square_contents(bool pick_up, trap* t)
{
    if (t && levitation_ends_over_trap()) {
        // The landing has already dealt with this square, so neither the trap nor the pickup may
        // run a second time.
        t = nullptr;
        pick_up = false;
    }
    // Worked out before dotrap, so the pickup at the end does not read t again after the trap has
    // run.
    bool pit = t && (t->kind == TRAP_PIT || t->kind == TRAP_SPIKED_PIT);
    if (pick_up && !pit)
        pick_up_here(1);
    // A nested call does not set off a trap of the kind already going off, which stops a trap from
    // triggering itself; one of another kind still acts.
    if (t && !(guard.triggering && guard.triggering_kind == t->kind)) {
        trap* outer = guard.triggering;
        int outer_kind = guard.triggering_kind;
        guard.triggering = t;
        guard.triggering_kind = t->kind;
        // No disarming is built yet, so no failed disarm nests a trap here.
        dotrap(t, 0);
        // Restoring the outer values lets the enclosing trap go on being recognised after a nested
        // one ends.
        guard.triggering = outer;
        guard.triggering_kind = outer_kind;
    }
    if (pick_up && pit)
        pick_up_here(1);
}

} // namespace

// The word for what is overhead: the sky where the level has no ceiling.
const char* ceiling_word()
{
    return level_has_ceiling(hero.cur_level) ? "天井" : "空";
}

void hero_spot_effects(bool pick_up)
{
    trap* t = trap_at(hero.x, hero.y);
    int terrain = level.levl[hero.x][hero.y].typ;
    // A repeated call for the same square and terrain ends here, unless another kind of trap has
    // appeared. When a fire trap melts ice the terrain differs, so the nested call goes on and the
    // hero meets the water.
    if (guard.depth > 0 && guard.x == hero.x && guard.y == hero.y && guard.terrain == terrain
        && !(guard.triggering && t && t->kind != guard.triggering_kind))
        return;
    ++guard.depth;
    guard.x = hero.x;
    guard.y = hero.y;
    guard.terrain = terrain;

    // Runs before the water and lava test, which depends on whether the hero floats or flies. It
    // is skipped while level and terrain type stay the same. The validity test must come first,
    // because the previous position indexes the map.
    if (!valid_map_xy(hero.prev_x, hero.prev_y) || terrain != level.levl[hero.prev_x][hero.prev_y].typ
        || !same_level(hero.cur_level, last_arrival_level))
        update_flight_block();
    last_arrival_level = hero.cur_level;
    // When the water or lava has taken effect, the room, sink, trap, objects and monster of the
    // square are skipped.
    if (!pool_and_lava_effects(true)) {
        check_room_entry(false);
        if (terrain == SINK && hero_is_levitating())
            fall_onto_sink();
        square_contents(pick_up, t);
        warn_of_melting_ice();
        // Looked up with the hero's present position, as the trap may have moved him since t was
        // read.
        monst* m = level.monster_grid[hero.x][hero.y];
        if (m && !(hero.state_bits & state_engulfed))
            disturb_monster_here(m);
    }

    if (--guard.depth == 0)
        guard.x = guard.y = guard.terrain = 0;
}

// Returns the result of the fall into lava or water, and false when something keeps the hero out.
// Coming up from under water is handled first, since the later tests read state_underwater.
bool pool_and_lava_effects(bool new_spot)
{
    int x = hero.x, y = hero.y;
    if (hero.state_bits & state_underwater)
        leave_water_if_able();
    if (hero.ustuck || hero_is_levitating() || hero_is_flying() || !is_water_or_lava(x, y))
        return false;
    if (hero.usteed) {
        const species& s = *hero.usteed->data;
        if ((s.sp_flags1 & (m1_flies | m1_clings)) || s.sp_class == 5 || s.sp_class == 25)
            return false;
    }
    // No steed can be ridden yet, so none is thrown into the water here.
    const species& f = form();
    // A hidden hero stays up if his form hides and either flies or clings, clinging not counting
    // for class 13.
    if ((hero.state_bits & state_hidden) && (f.sp_flags1 & m1_hides)
        && (((f.sp_flags1 & m1_clings) && f.sp_class != 13) || (f.sp_flags1 & m1_flies)))
        return false;
    // Lava comes before water walking, so that property does not keep the hero from
    // fall_into_lava.
    if (lava_at(x, y))
        return fall_into_lava();
    if (walks_on_water())
        return false;
    // A hero who can live under water does not fall in again while he stays there; new_spot set
    // makes the fall run all the same.
    if (!new_spot && (hero.state_bits & state_underwater) && breathes_or_swims_underwater())
        return false;
    return fall_into_water();
}

void update_flight_block()
{
    int x = hero.x, y = hero.y;
    const map_cell& c = level.levl[x][y];
    bool blocking = is_rock_like(c.typ)
        || (c.typ == DOOR && (c.feature & (door_closed | door_locked)))
        || (c.typ == WATER && on_water_level());
    // Both states are taken before the blocks change, so the end of the function can tell whether
    // the status line needs a refresh.
    bool was_levitating = hero_is_levitating();
    bool was_flying = hero_is_flying();
    property& lev = hero.props[prop_levitation];
    property& fly = hero.props[prop_flying];

    // The message precedes the block, while the hero still counts as levitating. On the next
    // blocking square he no longer does, so it is not repeated.
    if (blocking) {
        if (hero_is_levitating())
            msg_you_cannot("ここでは浮遊できない．");
        lev.blocked |= from_outside;
    } else if (lev.blocked) {
        // Other bits of blocked may remain, which is why start_floating is also called when the
        // hero is not levitating yet.
        lev.blocked &= ~from_outside;
        if (hero_is_levitating() || lev.blocked)
            start_floating();
    }
    if (blocking) {
        if (hero_is_flying())
            msg_you_cannot("ここでは飛べない．");
        fly.blocked |= from_outside;
    } else if (fly.blocked) {
        fly.blocked &= ~from_outside;
        // Flying depends on levitation, so it is brought up to date before the hero is asked
        // whether he flies again.
        update_flight_vs_levitation();
        if (hero_is_flying())
            msg_you("飛びはじめた．");
    }
    if (was_levitating != hero_is_levitating() || was_flying != hero_is_flying())
        game_context.status_refresh_wanted = true;
}

bool at_invocation_spot(int x, int y)
{
    return is_invocation_level(hero.cur_level) && x == invocation_spot.x && y == invocation_spot.y;
}

// Nothing happens once stairs stand on the spot. Otherwise the felt vibration is recorded in the
// hero's events on every call.
void vibration_at_invocation_spot()
{
    if (!at_invocation_spot(hero.x, hero.y) || stairs_at(hero.x, hero.y))
        return;
    // Ends a counted command or a multi-square move, so that the hero does not run on past the
    // spot.
    set_multi_count(0);
    char where[128];
    if (hero.usteed)
        std::snprintf(where, sizeof where, "%sの下に", mname_possessive(hero.usteed));
    else if (hero_is_levitating() || hero_is_flying())
        std::snprintf(where, sizeof where, "下方に");
    else
        std::snprintf(where, sizeof where, "足元に");
    msg_you("%s奇妙な振動を感じた．", where);
    hero.events |= ev_felt_vibration;
    obj* candelabrum = find_carried_kind(KIND_CANDELABRUM);
    // Answers only when lit and with enchant exactly 7; a blind hero feels it instead of seeing
    // it.
    if (candelabrum && candelabrum->enchant == 7 && obj_has(candelabrum, os_lit))
        msg_plain("%sは%sした！", simple_obj_name(candelabrum),
                  hero_is_blind() ? "かすかに振動" : "奇妙な光を発");
}

bool revive_rider_corpses(int x, int y, const char* message)
{
    bool revived = false;
    for (obj* o = level.object_grid[x][y], *next = nullptr; o; o = next) {
        // The link is read first because reviving a corpse may take it out of the pile.
        next = o->nexthere;
        if (o->otyp != KIND_CORPSE)
            continue;
        bool rider = false;
        for (int sp : rider_species)
            rider = rider || o->species == sp;
        if (!rider)
            continue;
        if (message)
            msg_no_repeat("%s", message);
        revived = revive_corpse(o);
    }
    return revived;
}

// Levitation from from_outside or from_form, or one blocked by prop_special alone, spares the hero
// the fall, and so does flying of either source. The sources that can end are removed in both
// cases.
void fall_onto_sink()
{
    property& lev = hero.props[prop_levitation];
    const property& fly = hero.props[prop_flying];
    bool innate = (lev.intrinsic & (from_outside | from_form)) != 0;
    bool held = lev.blocked == prop_special;
    bool falls = !innate && !held && fly.intrinsic == 0 && fly.extrinsic == 0;

    if (!falls) {
        if (innate || held)
            msg_you("ちょっとふらついた．");
        else
            msg_you("飛行中の制御を取りもどした．");
    } else {
        // The hero is on the floor while he hits it: nothing of his own
        // levitation may soften the fall or show in the death message.
        std::uint32_t saved_extrinsic = lev.extrinsic;
        std::uint32_t saved_intrinsic = lev.intrinsic;
        lev.extrinsic = lev.intrinsic = 0;
        msg_you("床に叩きつけられた！");
        bool halved = prop_in_force(prop_half_physical_damage);
        // Constitution softens the fall: at 18 the damage is 7 to 14, at 10 it is 15 to 22.
        // Halving rounds up, so 15 becomes 8.
        int damage = rn2(8) + 25 - attr_current(attr_con);
        hero_lose_hp(halved ? (damage + 1) / 2 : damage, "流し台に落ちて", 1);
        exercise_attr(attr_dex, false);
        hero_touches_petrifier("落ちながら，あなたは");
        for (obj* o = level.object_grid[hero.x][hero.y]; o; o = o->nexthere) {
            const object_kind& k = object_kinds[o->otyp];
            // Each weapon, and each tool with a skill, adds 1 to 3 points of its own, so a pile
            // can hurt more than the sink.
            if (k.kind_class == CLASS_WEAPON || (k.kind_class == CLASS_TOOL && k.skill != 0)) {
                msg_you("%sの上に落ちた．", obj_full_name(o));
                int more = rn_1_to(3);
                hero_lose_hp(halved ? (more + 1) / 2 : more, "流し台に落ちて", 1);
                exercise_attr(attr_con, false);
            }
        }
        // Put back before the removal below, which would otherwise be undone by the saved values.
        lev.extrinsic = saved_extrinsic;
        lev.intrinsic = saved_intrinsic;
    }

    // The sink pulls off whatever makes the hero float: the invoked source
    // loses its hold and the worn rings and boots come off. No ring or boots
    // can be taken off yet, so those stay worn until dressing comes.
    lev.extrinsic &= ~0x2000u;
    lev.intrinsic &= ~(intrinsic_timeout | prop_special);
    // Comes last, since it has to see which levitation is left after the removals.
    update_flight_vs_levitation();
}
