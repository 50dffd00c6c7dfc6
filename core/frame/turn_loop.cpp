// The turn loop. Twelve movement points buy one action; while the hero has
// fewer, the monsters act, and when nobody can act a new game turn hands out
// movement and runs every once-per-turn process. Then the hero acts. The
// order of the steps and of the random draws inside them is part of the
// game's behaviour.
#include "core/frame/turn_loop.h"

#include "core/commands/dispatch.h"
#include "core/commands/mode_commands.h"
#include "core/display/display.h"
#include "core/display/status.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"
#include "sys/windows/system_layer.h"

// Each pass of the loop settles the previous action before it starts the next. turn_loop_pass
// charges for that action if time_passed is still set, lets monsters and new turns run, redraws
// what changed, then performs one occupation step or one command. turn_loop_start has to come
// first, since it grants the opening movement and clears time_passed. The counters below are
// shared state: hero_movement decides who acts, turn_counter times the periodic effects, and
// multi_count tells whether the hero repeats, is helpless or wants a new command.
std::int16_t hero_movement;
std::int32_t turn_counter;
std::int32_t monster_turn_counter;
// Above zero it counts repeats still to do, and act works it down. Below zero the hero is
// helpless, and run_new_turn raises it by one per turn. At zero act asks for a fresh command.
std::int32_t multi_count;
// Null when there is none. The procedure does one step per call and returns 0 when its work is
// done.
occupation_proc occupation;
const char* occupation_text;
std::int32_t occupation_ticks;

namespace {

// A change of form the hero could not make yet; kept from turn to turn.
enum : int { change_none = 0, change_polymorph = 1, change_were = 2 };
int pending_change = change_none;

// A {0, 0} identifier names a level the dungeon does not have.
bool level_exists(const level_id& id)
{
    return id.dnum != 0 || id.dlevel != 0;
}

bool hero_invulnerable()
{
    return (hero.state_bits & state_invulnerable) != 0;
}

bool hero_is_demigod()
{
    return (hero.events & ev_harassment) != 0;
}

bool level_change_scheduled()
{
    return hero.dest_flags != 0;
}

// Speed from a worn item, or from a timeout or a source that is not for good.
bool hero_very_fast()
{
    // An intrinsic that is only permanent does not count here; hero_turn_movement gives it the
    // smaller bonus through prop_held.
    const property& p = hero.props[prop_fast];
    return p.extrinsic != 0 || (p.intrinsic & ~intrinsic_permanent) != 0;
}

// Exertion: straining costs a hit point every 30 turns, worse loads every 10;
// with none to spare the hero passes out.
void exert_hero(int load)
{
    if (load <= STRESSED || !hero.moved)
        return;
    // STRAINED gives 30 and OVERTAXED gives 10, since lighter loads have already returned.
    int period = load < OVERTAXED ? 30 : 10;
    if (turn_counter % period != 0)
        return;
    // A polymorphed hero pays from the form's hit points. Exertion does not take the last point:
    // at 1 the final branch makes the hero pass out instead.
    if (hero_is_polymorphed() && hero.form_hp > 1) {
        --hero.form_hp;
        game_context.status_refresh_wanted = true;
    } else if (!hero_is_polymorphed() && hero.hp > 1) {
        --hero.hp;
        game_context.status_refresh_wanted = true;
    } else {
        msg_plain("疲労で意識を失った！");
        exercise_attr(attr_con, false);
        hero_fall_asleep(-10, false);
    }
}

void regenerate_energy(int load)
{
    if (hero.energy >= hero.energy_max)
        return;
    int k = hero_role_is(PM_WIZARD) ? 3 : 4;
    // A wizard at level 1 gets 37 * 3 / 6 = 18 turns, others 37 * 4 / 6 = 24. From level 37 on the
    // division gives 0 or less, so the test for a positive period must stand before the remainder.
    int period = (38 - hero.exp_level) * k / 6;
    bool due = load < STRESSED && period > 0 && turn_counter % period == 0;
    if (!due && !prop_in_force(prop_energy_regeneration))
        return;
    // With wisdom and intelligence both 15 the bound is 30 / 15 + 1 = 3, so the gain is 1 to 3
    // points.
    hero.energy += 1 + rn2((attr_current(attr_wis) + attr_current(attr_int)) / 15 + 1);
    if (hero.energy > hero.energy_max)
        hero.energy = hero.energy_max;
    game_context.status_refresh_wanted = true;
    // Comes once per refill, because a hero already at the maximum left at the top.
    if (hero.energy == hero.energy_max)
        interrupt_repeat("エネルギーが回復した．");
}

void teleportitis_turn()
{
    // The draw is made only while the property is in force, so swapping the two tests would shift
    // every later random number.
    if (!prop_in_force(prop_teleportitis) || rn2(85) != 0)
        return;
    int old_x = hero.x, old_y = hero.y;
    teleport_hero();
    if (hero.x != old_x || hero.y != old_y) {
        if (!leashes_allow_move())
            tug_leashes(old_x, old_y);
        // Keys typed for the old place make no sense at the new one.
        push_back_key(0);
        record_key(0);
    }
}

void change_of_form_turn()
{
    // A waiting change is dropped once its cause is gone, so a cured hero does not transform
    // later.
    if (pending_change == change_polymorph && !prop_in_force(prop_polymorph))
        pending_change = change_none;
    else if (pending_change == change_were && hero.lycanthropy < 0)
        pending_change = change_none;

    // A new polymorph replaces a waiting were change. The second draw happens only if the first
    // branch fails; its odds are 1 in 80 by day and 1 in 60 at night.
    if (prop_in_force(prop_polymorph) && rn2(100) == 0)
        pending_change = change_polymorph;
    else if (hero.lycanthropy >= 0 && !hero_is_polymorphed()
             && rn2(80 - 20 * (at_night() ? 1 : 0)) == 0)
        pending_change = change_were;

    // While the hero is helpless or held in shape the change stays pending and is tried again next
    // turn.
    if (pending_change != change_none && !prop_in_force(prop_unchanging) && multi_count >= 0) {
        stop_current_occupation();
        if (pending_change == change_polymorph)
            polymorph_self(0);
        else
            hero_were_transform();
        pending_change = change_none;
    }
}

void special_level_view()
{
    if (hero_on_named_level(named_levels.water) || hero_on_named_level(named_levels.air))
        movebubbles();
    else if (hero_on_named_level(named_levels.fire))
        vent_fumaroles();
    else if (hero.state_bits & state_underwater)
        show_underwater_view(0);
    else if (hero.state_bits & state_buried)
        show_buried_view(0);
}

// The monster phase, then new turns, until the hero has 12 points again.
void run_until_hero_can_act()
{
    // The body runs at least once, so monsters get a round even if the hero still has 12 points.
    // At speed 18, starting from 12: an action leaves 0, a new turn gives 18, an action leaves 6,
    // a new turn gives 24, and then two actions follow without a new turn between them.
    do {
        int load = report_load_change();

        game_context.monsters_moving = true;
        bool monsters_can_move;
        do {
            monsters_can_move = monsters_take_turns();
            if (hero_movement >= NORMAL_SPEED)
                break;
        } while (monsters_can_move);
        game_context.monsters_moving = false;

        // A new turn needs both sides spent. If the inner loop broke off because the hero can act,
        // monsters may still hold movement, which they keep for the next round.
        if (!monsters_can_move && hero_movement < NORMAL_SPEED)
            run_new_turn(load);
    } while (hero_movement < NORMAL_SPEED);
}

// Once for every action of the hero that took time.
void after_timed_action()
{
    if (iflags.statushilites != 0)
        expire_status_highlights();
    if (game_context.skip_marks_set)
        clear_all_skip_flags();
    const property& clairvoyance = hero.props[prop_clairvoyant];
    bool clairvoyant = prop_held(prop_clairvoyant);
    // This is tested per action, not per turn, so a fast hero can draw twice under the same turn
    // number. The draw comes last and is made only when all else holds.
    if (((hero.carrying & carry_amulet) || clairvoyant) && clairvoyance.blocked == 0
        && !(level_exists(named_levels.astral) && hero.cur_level.dnum == named_levels.astral.dnum)
        && turn_counter % 15 == 0 && rn2(2) == 0)
        show_vicinity_map(nullptr);
    if (hero.trap_turns > 0 && hero.trap_kind == hold_lava)
        sinking_in_lava_turn();
    else if (!hero.moved)
        pool_and_lava_effects(0);
}

// What the hero sees may change every pass while hallucinating or sensing
// monsters at a distance.
void refresh_senses()
{
    // A sighted hero in the middle of a run skips the redraws, including the vision update below.
    if (game_context.keep_moving && !hero_is_blind())
        return;
    if (hero_is_hallucinating()) {
        redisplay_monsters();
        redisplay_objects();
        redisplay_traps();
        if (hero.state_bits & state_engulfed)
            show_swallowed_view(0);
    } else if (hero_has_extrinsic_telepathy() || hero_has_warning() || hero_warned_of_monster()) {
        redisplay_monsters();
    }
    if (sight_update_due)
        recalc_vision(0);
}

// One step of the occupation; a key of code 1 aborts it, any other waiting
// key is kept for the next command.
void occupation_step()
{
    bool aborted = false;
    if (key_waiting_hook()) {
        int key = read_queued_key();
        if (key == 1)
            aborted = true;
        else
            push_back_key(key);
    }
    // An abort skips the step itself. A finished occupation is cleared before the check for
    // hostiles, so stop_current_occupation then prints no interruption message.
    if (!aborted && occupation() == 0)
        occupation = nullptr;
    if (aborted || hostile_adjacent()) {
        stop_current_occupation();
        reset_eat();
    }
    if (++occupation_ticks % 7 == 0)
        live_port.display_dvwindow(map_window, false);
}

// The hero's action; false when looking around stopped a run, which ends
// the pass without time passing.
bool act()
{
    if (multi_count > 0) {
        // This call can bring multi_count to zero, hence the second test.
        check_run_stop();
        if (multi_count == 0) {
            // turn_loop_pass assumed that time would pass; taking that back keeps the next pass
            // from charging movement.
            game_context.time_passed = false;
            if (game_flags.time)
                game_context.status_refresh_wanted = true;
            return false;
        }
        if (game_context.keep_moving) {
            // Counts of 80 or more are not worn down, so such a run goes on until something else
            // stops it. When a smaller count reaches 0 the run flags are cleared first, but the
            // last step is still taken.
            if (multi_count < 80 && --multi_count == 0) {
                game_context.run_mode = 0;
                game_context.keep_moving = false;
                game_context.travel_active = false;
                game_context.travel_first_step = false;
            }
            hero_move_step();
        } else {
            // Counted down before the dispatch, so the command sees the number of repeats left
            // after it.
            --multi_count;
            dispatch_command(command_context.saved_command);
        }
    } else if (multi_count == 0) {
        dispatch_command(nullptr);
    }
    // A helpless hero reaches this with no command run and time_passed still set, so the turn is
    // spent.
    return true;
}

} // namespace

void note_moon_and_calendar(int phase, bool friday_13th)
{
    game_flags.moon_phase = phase;
    if (phase == 4) {
        msg_plain("ラッキー！今晩は満月だ．");
        adjust_luck(1);
    } else if (phase == 0) {
        msg_plain("注意しろ！今晩は新月だ．");
    }
    game_flags.friday_13th = friday_13th;
    if (friday_13th) {
        msg_plain("用心しろ！１３日の金曜日にはよくないことがある．");
        adjust_luck(-1);
    }
}

int random_monster_odds()
{
    // The result is a bound for rn2, so a smaller number means more monsters: 1 in 25, 50 or 70
    // per turn.
    if (hero_is_demigod())
        return 25;
    if (level_exists(named_levels.castle)
        && level_depth(hero.cur_level) > level_depth(named_levels.castle))
        return 50;
    return 70;
}

int hero_turn_movement(int load)
{
    int points;
    if (hero.usteed && hero.moved) {
        points = monster_move_allowance(hero.usteed);
    } else {
        points = species_table[hero.cur_form].sp_speed;
        // At base speed 12 this averages 20 points a turn, and the plain bonus below averages 16.
        if (hero_very_fast()) {
            if (rn2(3) != 0)
                points += NORMAL_SPEED;
        } else if (prop_held(prop_fast)) {
            if (rn2(3) == 0)
                points += NORMAL_SPEED;
        }
    }
    // The amount removed is rounded down, and multiplying comes before dividing to keep the
    // fraction. Speed 12 becomes 9, 6, 3 and 2: for OVERTAXED, 12 * 7 / 8 = 10 is taken off.
    switch (load) {
    case BURDENED: points -= points / 4; break;
    case STRESSED: points -= points / 2; break;
    case STRAINED: points -= points * 3 / 4; break;
    case OVERTAXED: points -= points * 7 / 8; break;
    default: break;
    }
    return points;
}

void run_new_turn(int load)
{
    monster_timers_tick();
    // Movement is handed out before the random arrival below, so a newcomer gets no share from
    // this loop.
    for (monst* m = level.fmon; m; m = m->nmon)
        m->move_points = static_cast<std::int16_t>(m->move_points + monster_move_allowance(m));

    if (rn2(random_monster_odds()) == 0)
        makemon(nullptr, 0, 0, 0);

    // Points left over are carried into the new turn. The sum is made in int and kept from going
    // negative before it is narrowed.
    int points = hero_movement + hero_turn_movement(load);
    hero_movement = static_cast<std::int16_t>(points < 0 ? 0 : points);
    record_hero_track();

    // Raised before the periodic work, so every remainder test below sees the new turn's number.
    ++monster_turn_counter;
    ++turn_counter;

    if (prop_held(prop_slippery_fingers))
        slippery_fingers_drop();
    run_turn_timeouts();
    regions_turn();
    if (hero.prayer_timeout > 0)
        --hero.prayer_timeout;
    if (game_flags.time && game_context.run_mode == 0)
        iflags.status_time_wanted = true;

    // The lowered load also reaches exert_hero and regenerate_energy further down.
    if (hero_invulnerable()) {
        // While praying the hero is in top shape: no load, no healing.
        load = UNENCUMBERED;
    } else if (hero_is_polymorphed()
                   ? hero.form_hp < hero.form_hp_max || species_table[hero.cur_form].sp_class == S_eel
                   : hero.hp < hero.hp_max) {
        // Eel forms come here even at full hit points, because this call also does their drying
        // out.
        regenerate_hp(load);
    }

    exert_hero(load);
    regenerate_energy(load);

    if (!hero_invulnerable()) {
        teleportitis_turn();
        change_of_form_turn();
    }

    if (prop_in_force(prop_searching) && multi_count >= 0)
        search_adjacent(1);
    if (hero_has_warning())
        reveal_warned_monsters();

    master_key_trap_sense();
    level_sounds();
    air_level_lightning();
    burn_nutrition();
    age_spell_memory();
    exerchk();
    vault_check();
    if (hero.carrying & carry_amulet)
        amulet_warnings();

    if (rn2(40 + 3 * attr_current(attr_dex)) == 0)
        hero_smudges_engraving(rn_1_to(3));

    if (hero_is_demigod() && !hero_invulnerable()) {
        // The countdown stops at 0, where the intervention happens and 50 to 249 turns are set for
        // the next.
        if (hero.harass_countdown > 0)
            --hero.harass_countdown;
        if (hero.harass_countdown == 0) {
            wizard_intervention();
            hero.harass_countdown = 50 + rn2(200);
        }
    }

    tick_attr_timers();
    special_level_view();

    // Going from -1 to 0 ends the helplessness. A level change scheduled by then runs at once
    // instead of waiting for the hero's next action.
    if (multi_count < 0 && ++multi_count == 0) {
        resume_after_helpless(nullptr);
        if (level_change_scheduled())
            run_scheduled_level_change();
    }
}

void regenerate_hp(int load)
{
    // A heavy load blocks natural healing only if the hero moved.
    const bool load_allows = load < STRESSED || !hero.moved;
    const bool regenerates = prop_in_force(prop_regeneration);
    bool full = false;

    if (!hero_is_polymorphed()) {
        if (hero.hp < hero.hp_max && (load_allows || regenerates)) {
            int heal = 0;
            int level = hero.exp_level;
            if (level < 10) {
                // The interval shrinks with level: 42 / 3 + 1 = 15 turns at level 1, 42 / 11 + 1 =
                // 4 at level 9.
                if (turn_counter % (42 / (level + 2) + 1) == 0)
                    heal = 1;
            } else if (turn_counter % 3 == 0) {
                heal = 1;
                int con = attr_current(attr_con);
                if (con > 12) {
                    // The draw is capped at level - 9, so level 10 still heals 1, while level 14
                    // with constitution 16 draws 1 to 16 and keeps at most 5.
                    heal = rn_1_to(con);
                    if (heal > level - 9)
                        heal = level - 9;
                }
            }
            // Regeneration fills only the turns that would heal nothing; it does not add to a
            // natural heal.
            if (regenerates && heal == 0)
                heal = 1;
            if (heal != 0) {
                game_context.status_refresh_wanted = true;
                hero.hp += heal;
                if (hero.hp > hero.hp_max)
                    hero.hp = hero.hp_max;
                full = hero.hp == hero.hp_max;
            }
        }
    } else if (hero.form_hp < 1) {
        return_to_own_form();
        return;
    } else if (species_table[hero.cur_form].sp_class == S_eel && !is_water(hero.x, hero.y)
               && !hero_on_named_level(named_levels.water)) {
        // A sea creature out of water dries out.
        if (hero.form_hp > 1 && !regenerates) {
            // The more hit points, the likelier the loss. At 2 points staying must be 1 and drying
            // 0, a chance of 1 in 16. Both draws are made before the half-damage test, which lets
            // only even turns hurt.
            int staying = rn2(hero.form_hp);
            int drying = rn2(8);
            if (drying < staying
                && (!prop_in_force(prop_half_physical_damage) || turn_counter % 2 == 0)) {
                --hero.form_hp;
                game_context.status_refresh_wanted = true;
            }
        }
    } else if (hero.form_hp < hero.form_hp_max
               && (regenerates || (load_allows && turn_counter % 20 == 0))) {
        ++hero.form_hp;
        game_context.status_refresh_wanted = true;
        full = hero.form_hp == hero.form_hp_max;
    }

    if (full)
        interrupt_repeat("体力が完全回復した．");
}

void turn_loop_start(bool resumed)
{
    if (resumed && iflags.deferred_explore_mode) {
        iflags.deferred_explore_mode = false;
        exploremode_command();
    }

    note_moon_and_calendar(moon_phase(), is_friday_13th());

    // Only for a new game; a resumed one skips these steps.
    if (!resumed) {
        game_context.random_encoding = rn_1_to(9000);
        reapply_worn_effects(nullptr);
        pick_up_here(1);
    }

    game_context.status_redraw_wanted = true;
    refresh_inventory_window();

    if (resumed)
        show_engraving_at(hero.x, hero.y);

    report_load_change();

    if (game_context.defer_monster_redisplay) {
        game_context.defer_monster_redisplay = false;
        redisplay_monsters();
    }

    reset_hero_track();
    hero.prev_level.dlevel = hero.cur_level.dlevel;

    // With a full action in hand and time_passed clear, the first pass goes to the hero's command
    // without charging or moving monsters.
    hero_movement = NORMAL_SPEED;
    game_context.time_passed = false;
    program_state.in_turn_loop = true;
}

void turn_loop_pass()
{
    if (hangup_noticed())
        finish_after_hangup();

    live_port.get_dv_event();

    if (game_context.time_passed) {
        // Pays for the action of the previous pass; what is left may already be enough for
        // another.
        hero_movement = static_cast<std::int16_t>(hero_movement - NORMAL_SPEED);
        run_until_hero_can_act();
        after_timed_action();
    }

    forget_last_split();
    recalc_hero_ac();

    refresh_senses();

    if (game_context.status_refresh_wanted || game_context.status_redraw_wanted) {
        refresh_status();
        flush_glyph_buffer_on_hero();
    } else if (iflags.status_time_wanted) {
        refresh_status_time();
        flush_glyph_buffer_on_hero();
    }

    // Time passes unless something in the action clears this flag, so a command that takes no time
    // has to do so itself.
    game_context.time_passed = true;

    // A running occupation takes the place of a command, and the return leaves hero.moved
    // uncleared.
    if (multi_count >= 0 && occupation) {
        occupation_step();
        return;
    }

    if (iflags.sanity_check || program_state.debug_fuzzer)
        run_sanity_checks();

    live_port.cliparound(hero.x, hero.y);
    // Cleared just before the action, because the next pass reads it for load, healing and steed
    // speed.
    hero.moved = 0;

    if (!act())
        return;

    if (level_change_scheduled())
        run_scheduled_level_change();
    else if (game_flags.time && (!game_context.time_passed || !game_context.keep_moving))
        game_context.status_refresh_wanted = true;

    // Follows the level change so that vision is worked out for the level the hero is now on.
    if (sight_update_due)
        recalc_vision(0);

    // Redraws the map on every seventh count of a long action. Negative counts qualify too, as -14
    // % 7 is 0. Travel goes by turn_counter instead.
    if ((game_context.run_mode == 0 || game_flags.runmode == 0) && multi_count != 0
        && (game_context.travel_active ? turn_counter : multi_count) % 7 == 0) {
        if (game_flags.time && game_context.run_mode != 0)
            game_context.status_refresh_wanted = true;
        live_port.display_dvwindow(map_window, false);
    }
}

void turn_loop(bool resumed)
{
    turn_loop_start(resumed);
    for (;;)
        turn_loop_pass();
}

void stop_current_occupation()
{
    if (occupation) {
        // The meal check goes first, and the message appears only if it returns false.
        if (!finish_meal_if_due(true))
            msg_you("%sのを中断した．", occupation_text ? occupation_text : "");
        occupation = nullptr;
        game_context.status_refresh_wanted = true;
        set_multi_count(0);
        push_back_key(0);
    } else {
        // Helplessness is not shortened by this.
        set_multi_count(0);
    }
}

void interrupt_repeat(const char* text)
{
    // Only a counted repeat is stopped here; runs, travel and helplessness go on, and no message
    // is shown for them.
    if (multi_count <= 0 || game_context.travel_active || game_context.run_mode != 0)
        return;
    set_multi_count(0);
    if (game_flags.verbose && text)
        msg_no_repeat("%s", text);
}
