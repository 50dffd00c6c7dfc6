// The level change: the one routine every way of leaving a level ends in,
// the writing of the current level into its file (also as crash insurance),
// and what happens where the hero arrives.
#include "core/dungeon/level_change.h"

#include <cstdint>

#include "core/display/display.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_overview.h"
#include "core/dungeon/timed_regions.h"
#include "core/end_game/end_game.h"
#include "core/end_game/level_file.h"
#include "core/end_game/lock_file.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/hero/timer_queue.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/magic/placement.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "core/options/option_startup.h"
#include "core/religion/religion.h"
#include "platform/host_process.h"
#include "sys/windows/system_layer.h"

namespace {

// A named-level slot that was never placed names no level.
bool is_named(const level_id& level, const level_id& slot)
{
    return slot.dlevel != 0 && same_level(level, slot);
}

// The test goes by dungeon number alone, so a level that shares its dungeon with the astral plane
// counts even without a name of its own. The dlevel check comes first so that an unplaced slot
// cannot match by its dungeon number.
bool in_endgame(const level_id& level)
{
    return named_levels.astral.dlevel != 0 && level.dnum == named_levels.astral.dnum;
}

bool on_elemental_bubble_plane(const level_id& level)
{
    return is_named(level, named_levels.water) || is_named(level, named_levels.air);
}

bool hero_punished()
{
    return uball != nullptr;
}

// The Amulet resists being carried up out of a hellish dungeon: 1 time in 4
// the move goes deeper instead, or nowhere. True when the hero stays on the
// level (already moved to a safe spot).
bool amulet_pulls_back(level_id& destination, bool& at_stairs, bool was_in_wizard_tower)
{
    if (rn2(4))
        return false;
    const level_id& here = hero.cur_level;
    // The alignment sets how far down the pull can reach. An align_type of -1 gives odds 2 and a
    // diff of 0 or 1; an align_type of 1 gives odds 4 and a diff of 0 to 3. Odds below 2 skip the
    // draw and leave diff at 0.
    const int odds = hero.align_type + 3;
    int diff = odds < 2 ? 0 : rn2(odds);
    if (diff) {
        // The target stays within the dungeon. From level 10 of 12, a draw of 3 gives 13, which is
        // cut back to 12.
        int deeper = here.dlevel + rn_1_to(diff);
        const int last = dungeon_level_count(here);
        if (deeper > last)
            deeper = last;
        if (deeper < 1)
            deeper = 1;
        destination = {here.dnum, static_cast<std::int8_t>(deeper)};
        // The tower's levels hold on to one who is inside it.
        if (was_in_wizard_tower && !is_wizard_tower_level(destination))
            diff = 0;
    }
    // A diff of 0, whether drawn or forced by the tower, turns the move into one to the present
    // level, which the same_level test below picks up.
    if (!diff)
        destination = here;
    msg_plain("一瞬奇妙な力があなたを包んだ．．．");
    if (same_level(destination, here)) {
        hero_to_random_safe_spot(false);
        leashes_allow_move();
        return true;
    }
    // A pull downward is not an arrival by stairs. Clearing the caller's at_stairs, which is
    // passed by reference, sends place_arriving_hero to the arrival area instead of to a
    // staircase.
    at_stairs = false;
    using_ladder = false;
    return false;
}

// Steps of leaving: context of the old level dropped, the hero let go of by
// whatever held him there, and the level written into fd and freed.
void leave_current_level(int fd, const level_id& destination, bool falling, bool endgame_entry)
{
    clear_pick_if_stale(nullptr);
    clear_trap_setting();
    hero.travel_x = hero.travel_y = 0;
    // The pile must fall while the hero's old square and its objects are still in memory.
    if (falling)
        rest_of_pile_falls(nullptr, hero.x, hero.y, destination.dlevel);
    check_room_entry(true);
    // Ball and chain come off the old map before it is written and freed. goto_level puts them
    // back with placebc once the hero has a square on the new level.
    if (hero_punished())
        unplacebc();
    release_hero_from_trap(false);
    boulder_fills_pit(hero.x, hero.y);
    // The holder is a monster of the level about to be freed, so the pointer must not outlive it.
    hero.ustuck = nullptr;
    hero.state_bits &= ~(state_underwater | state_hidden);
    // Followers are taken off the level before putlev writes it, or they would be stored and freed
    // with it. losedogs in goto_level sets them down again.
    gather_followers(false);
    if (hero.state_bits & state_engulfed) {
        hero.state_bits &= ~state_engulfed;
        hero.engulfed_turns = 0;
    }
    update_level_overview();
    recalc_vision(2);

    if (!endgame_entry) {
        stamp_monsters_last_move();
        save_buffer_on(fd);
    }
    // Nothing of the levels before the endgame is kept: not even this one.
    putlev(fd, ledger_number(hero.cur_level), endgame_entry ? level_save_free : level_save_write | level_save_free);
    if (on_elemental_bubble_plane(hero.cur_level))
        save_water_plane(-1, level_save_free);
    save_close(fd);

    // These removals wait until save_close has let go of fd, because the file of the level just
    // left is among them.
    if (endgame_entry) {
        for (int ledger = max_ledger_number(); ledger > 0; --ledger)
            level_file_remove(ledger);
        for (int d = 0; d < dungeon_count; ++d)
            mark_dungeon_unreachable(d);
    }
}

// Reads the destination back from its file. A file that should be there
// and is not ends the game.
void read_back_level(int ledger)
{
    char reason[256] = "";
    const int fd = level_file_open(ledger, reason, sizeof reason);
    if (lock_file_missing(fd, reason))
        fatal_error_exit("Cannot continue this game.");
    reseed_rng_stream(rn2);
    reseed_rng_stream(rn2_display);
    restore_read_init();
    if (!getlev(fd, host_process_id(), ledger, false))
        panic("Error reading level file.");
    // hero.cur_level must already be the destination here; goto_level sets it before it calls
    // this.
    if (on_elemental_bubble_plane(hero.cur_level))
        restore_waterlevel(-1);
    level_file_close(fd);
    // A newly built level gets its gem odds in build_level, so one read from its file needs the
    // same call here.
    init_level_gem_probs();
}

// A hero coming up lands on the way down of the level above, and the
// other way round; into another dungeon, on its branch stairs.
void land_at_stairs(bool coming_up, bool new_dungeon)
{
    // The ladder is taken from the far end of the climb: coming up ends on the upper level's down
    // ladder. using_ladder is tested before new_dungeon, so a ladder takes precedence over branch
    // stairs.
    const stair_record& ladder = coming_up ? dnladder : upladder;
    if (using_ladder)
        u_on_newpos(ladder.x, ladder.y);
    else if (new_dungeon)
        place_hero_at_branch_stairs(coming_up);
    else if (coming_up)
        place_hero_at_down_stairs();
    else
        place_hero_at_up_stairs();
}

void arrive_down_stairs(bool new_dungeon)
{
    const char* way = using_ladder ? "はしご" : "階段";
    land_at_stairs(false, new_dungeon);
    // Without vertical movement the hero is placed silently, with no message and no chance of a
    // tumble.
    if (!hero.dz)
        return;
    // Flight is tested before load, ball and fumbling, so a flier does not tumble whatever he
    // carries.
    if (hero_or_steed_flies()) {
        if (game_flags.verbose)
            msg_you("%s飛んで降りた．", using_ladder ? "はしごに沿って" : "階段を");
    } else if (current_encumbrance() > 0 || hero_punished() || prop_in_force(prop_fumbling)) {
        msg_you("%sを転げ落ちた．", way);
        if (hero_punished()) {
            ball_drags_hero_downstairs();
            release_carried_ball(false);
        }
        if (!hero.usteed) {
            // Halving rounds up, so a fall costs at least one point: rolls of 1, 2 and 3 become 1,
            // 1 and 2.
            const int loss = prop_in_force(prop_half_physical_damage) ? (rn_1_to(3) + 1) / 2 : rn_1_to(3);
            hero_lose_hp(loss, using_ladder ? "はしごから落ちて" : "階段を転げ落ちて", 1);
        } else {
            steed_dismount(1);
        }
        hero_touches_petrifier("落ちながら，あなたは");
    } else if (game_flags.verbose) {
        msg_you("%sを降りた．", way);
    }
}

void arrive_up_stairs(bool new_dungeon)
{
    land_at_stairs(true, new_dungeon);
    // A punished hero who is not levitating gets the message even when verbose is off.
    const bool great_effort = hero_punished() && !hero_is_levitating();
    if (game_flags.verbose || great_effort)
        msg_plain("%s%sを上った．", great_effort ? "やっとこさ" : "", using_ladder ? "はしご" : "階段");
}

void place_arriving_hero(bool up, bool at_stairs, bool falling, bool portal, bool new_dungeon,
                         bool was_in_wizard_tower)
{
    const bool endgame = in_endgame(hero.cur_level);
    // Portals and stairs are passed over in the endgame, where arrivals go through the arrival
    // area below.
    if (portal && !endgame) {
        trap* t = level_traps;
        while (t && t->kind != TRAP_MAGIC_PORTAL)
            t = t->next;
        // A portal arrival needs a portal at this end too. Without one there is no square to put
        // the hero on, and the old level is already gone from memory.
        if (!t)
            panic("goto_level: no corresponding portal!");
        reveal_trap(t);
        u_on_newpos(t->x, t->y);
    } else if (at_stairs && !endgame && !up) {
        arrive_down_stairs(new_dungeon);
    } else if (at_stairs && !endgame) {
        arrive_up_stairs(new_dungeon);
    } else {
        // The argument is a pair of bits: 1 for coming up, 2 for having been inside the wizard's
        // tower. Coming up from inside it gives 3.
        place_hero_in_arrival_area((up ? 1 : 0) | (was_in_wizard_tower ? 2 : 0));
        if (falling) {
            if (hero_punished())
                ball_falls_on_head();
            hero_touches_petrifier("落ちながら，あなたは");
        }
    }
}

void familiar_message()
{
    static const char* const plain[4] = {
        "既視感におそわれた．", "前にここに来たことがあるような気がした．", "この場所は懐かしい．．．", "",
    };
    static const char* const hallucinating[4] = {
        "オワッ！まったく変わっちまってる．",
        "あなたはまがりくねった通路にかこまれていた．．．",
        "ゲー！コナンおじさんの場所に似ている．．．",
        "",
    };
    const int which = rn2(4);
    const char* text = hero_is_hallucinating() ? hallucinating[which] : plain[which];
    if (*text)
        msg_plain("%s", text);
}

void gehennom_arrival()
{
    // This relies on prev_level still naming the level just left; goto_level overwrites it after
    // the arrival events have run.
    const bool was_hellish = in_hellish_dungeon(hero.prev_level);
    const bool is_hellish = in_hellish_dungeon(hero.cur_level);
    if (!was_hellish && is_hellish) {
        if (is_named(hero.cur_level, named_levels.valley)) {
            msg_you("死の谷に到達した．．．");
            msg_plain("焦げる死肉や腐肉の悪臭がただよっている．");
            msg_you_hear("そこかしこからのうめき声やうなり声を聞いた．");
        } else {
            msg_plain("ここは暑い．煙の匂いがする．．．");
        }
        hero.achievements |= ach_hell;
    }
    // The valley earns the achievement above but not this event, which waits for a hellish level
    // other than the valley.
    if (is_hellish && !is_named(hero.cur_level, named_levels.valley))
        hero.events |= ev_entered_gehennom;
}

void quest_entrance_call()
{
    if (in_quest_dungeon(hero.prev_level) || !on_dungeon_entrance_level("クエスト"))
        return;
    if (hero.events & (ev_quest_completed | ev_quest_expelled) || quest_leader_dead())
        return;
    // The first visit sets the flag and shows one message; later visits find it set and get a
    // reminder, which differs for the rogue role.
    if (!(hero.events & ev_quest_called)) {
        hero.events |= ev_quest_called;
        com_pager(2);
    } else {
        com_pager(hero_role_is(PM_ROGUE) ? 4 : 3);
    }
}

void level_events(bool new_level_made, bool new_dungeon)
{
    const level_id& here = hero.cur_level;
    // The cases exclude one another, so a level gets the events of the first that fits. The call
    // to the quest is tried in the last branch alone.
    if (in_endgame(here)) {
        if (new_level_made && is_named(here, named_levels.astral))
            astral_arrival();
        else if (new_dungeon && (hero.carrying & carry_amulet))
            arch_wizard_returns();
    } else if (in_quest_dungeon()) {
        quest_level_arrival();
    } else if (in_vlad_tower(here)) {
        if (new_dungeon && in_hellish_dungeon(hero.prev_level))
            msg_plain("熱と煙りは消えさった．");
    } else if (is_named(here, named_levels.knox)) {
        // The alarm sounds on the first visit, and on later ones for as long as no PM_CROESUS has
        // died. It wakes all living monsters on the level.
        if (new_level_made || !species_vitals[PM_CROESUS].died) {
            msg_you("最高機密の場所へ踏み込んだ！");
            msg_plain("警報がなった！");
            for (monst* m = level.fmon; m; m = m->nmon)
                if (m->hit_points > 0)
                    m->status1 &= ~ms1_asleep;
        }
    } else {
        if (new_level_made && is_named(here, named_levels.rogue))
            msg_you("古くさく，ずいぶん単純な世界に見える部屋に入った．");
        quest_entrance_call();
    }
}

} // namespace

int rewrite_current_level_file()
{
    live_port.mark_synch();
    char reason[256] = "";
    const int fd = level_file_create(ledger_number(hero.cur_level), reason, sizeof reason);
    if (fd < 0)
        msg_plain("%s", reason);
    return fd;
}

void checkpoint_current_level()
{
    // The level is written without level_save_free, so it stays in memory and play goes on. If the
    // file can't be created, the lock file is left as it was; with checkpointing off, the state is
    // still saved there.
    if (game_flags.checkpoint) {
        const int fd = rewrite_current_level_file();
        if (fd < 0)
            return;
        save_buffer_on(fd);
        putlev(fd, ledger_number(hero.cur_level), level_save_write);
        save_close(fd);
    }
    save_state_in_lock();
}

void resolve_arrival_collision(monst* m)
{
    const char* fault = nullptr;
    // The null test must come first, and a fault ends the routine before anything has moved.
    if (!m)
        fault = "no monster";
    else if (m == hero.usteed)
        fault = "steed is on map";
    else if (level.monster_grid[hero.x][hero.y] != m)
        fault = "monster not co-located";
    if (fault) {
        impossible("level arrival collision: %s?", fault);
        return;
    }
    map_spot spot{};
    // Half the time the hero gives way, provided enexto finds a spot. It must be one of the eight
    // adjoining squares: an offset of (1,1) gives 2 and is taken, (2,0) gives 4 and the monster is
    // moved instead.
    if (!rn2(2) && enexto(&spot, hero.x, hero.y, nullptr)) {
        const int dx = spot.x - hero.x, dy = spot.y - hero.y;
        if (dx * dx + dy * dy <= 2)
            u_on_newpos(spot.x, spot.y);
        else
            move_monster_next_to_hero(m);
    } else {
        move_monster_next_to_hero(m);
    }
    // The square is read again at the hero's present position, since he may have moved and the
    // step aside may not have cleared it.
    monst* blocker = level.monster_grid[hero.x][hero.y];
    if (!blocker)
        return;
    if (game_flags.debug_mode)
        msg_plain("(monster in hero's way)");
    if (!rloc(blocker, true)) {
        park_monster_in_limbo(blocker);
        return;
    }
    // The monster sent away may have uncovered another under it.
    if ((blocker = level.monster_grid[hero.x][hero.y]) != nullptr)
        park_monster_in_limbo(blocker);
}

void astral_arrival()
{
    // The hostility pass runs before the player-monsters and the guardian are added, so it does
    // not touch them. The draw below asks for 3 to 6 player-monsters.
    for (monst* m = level.fmon; m; m = m->nmon)
        if (m->hit_points > 0)
            reset_endgame_hostility(m);
    populate_player_monsters(rn2(4) + 3, true);
    grant_guardian_angel();
}

// The routine has two halves. Until leave_current_level runs, the change can still be refused, and
// the hero stays on his level; after it there is no way back, since the old level has left memory.
// Callers learn the outcome by comparing hero.cur_level with the destination, as
// run_scheduled_level_change does.
void goto_level(const level_id* new_level, bool at_stairs, bool falling, bool portal)
{
    level_id destination = *new_level;
    const level_id origin = hero.cur_level;
    // The direction is measured on the level asked for, before the destination can be clamped or
    // redirected, and the arrival code uses this value unchanged.
    const bool up = level_depth(destination) < level_depth(origin);
    const bool new_dungeon = destination.dnum != origin.dnum;
    const bool was_in_wizard_tower = in_wizard_tower(hero.x, hero.y, origin);
    bool new_level_made = false;
    bool familiar = false;

    if (destination.dlevel > dungeon_level_count(destination))
        destination.dlevel = static_cast<std::int8_t>(dungeon_level_count(destination));

    // Without the Amulet the endgame is refused. With it, entry leads to the earth level whichever
    // endgame level was asked for, except in debug mode.
    if (new_dungeon && in_endgame(destination)) {
        if (!(hero.carrying & carry_amulet))
            return;
        if (!game_flags.debug_mode)
            destination = named_levels.earth;
    }

    if (ledger_number(destination) <= 0) {
        end_game(end_escaped);
        return;
    }

    // amulet_pulls_back stands last because it draws random numbers and may move the hero. The
    // level limit keeps the lowest levels out of it: with 20 levels it can strike on 16 but not on
    // 17.
    if (in_hellish_dungeon(origin) && up && (hero.carrying & carry_amulet) && !new_dungeon && !portal
        && origin.dlevel < dungeon_level_count(origin) - 3
        && amulet_pulls_back(destination, at_stairs, was_in_wizard_tower))
        return;

    if (is_named(origin, named_levels.quest_start) && !new_dungeon && !quest_descent_ok()) {
        msg_plain("奇妙な力があなたが降りるのを妨げた．");
        return;
    }
    // This test comes after the clamp and the redirections, any of which may have led back to the
    // level the hero is on.
    if (same_level(destination, origin))
        return;

    if (hero.trap_turns && hero.trap_kind == hold_buried_ball)
        rechain_buried_ball();
    // The file is created before the old level is taken apart, so a failure here leaves the hero
    // on a level that is still whole.
    const int fd = rewrite_current_level_file();
    if (fd < 0)
        return;
    const bool endgame_entry = new_dungeon && in_endgame(destination);
    leave_current_level(fd, destination, falling, endgame_entry);

    if (is_named(destination, named_levels.rogue))
        activate_symbol_set(symset_rogue);
    else if (is_named(origin, named_levels.rogue))
        activate_symbol_set(symset_primary);
    select_wall_tiles(destination);
    check_gold_symbol();
    if ((at_stairs || falling || portal) && new_dungeon)
        note_branch_taken(origin, destination);

    // origin was copied at the start because hero.cur_level changes here. Setting sched_level and
    // clearing dest_flags also leaves no scheduled change pending.
    hero.prev_level = origin;
    hero.cur_level = destination;
    hero.sched_level = destination;
    hero.dest_flags = 0;

    dungeon& d = dungeons[destination.dnum];
    // Where a dungeon builds upward, progress means a smaller level number, and 0 stands for no
    // level reached yet. Entering at 3 and climbing to 2 records 2, and going back to 3 leaves it
    // there.
    if (dungeon_builds_up(destination)) {
        if (d.dunlev_ureached == 0 || d.dunlev_ureached > destination.dlevel)
            d.dunlev_ureached = destination.dlevel;
    } else if (d.dunlev_ureached < destination.dlevel) {
        d.dunlev_ureached = destination.dlevel;
    }

    flush_species_choice_cache(-1);
    up_arrival = down_arrival = {};

    const int ledger = ledger_number(destination);
    std::uint8_t& info = level_info[ledger];
    if (!(info & level_file_exists)) {
        // A level marked visited or forgotten but without a file can't be read back. The marks are
        // dropped and it is built anew, so the forgotten-level step further down does not apply to
        // it.
        if (info & (ledger_visited | ledger_forgotten)) {
            impossible("goto_level: returning to discarded level?");
            info &= static_cast<std::uint8_t>(~(ledger_visited | ledger_forgotten));
        }
        create_level();
        new_level_made = true;
    } else {
        read_back_level(ledger);
    }

    apply_dark_room_option();
    hero.state_bits &= ~state_underwater;
    reset_vision();
    // Nothing is looked at until the hero stands on the new level.
    sight_update_due = false;
    flush_glyphs_to_port(-1);

    place_arriving_hero(up, at_stairs, falling, portal, new_dungeon, was_in_wizard_tower);

    // The ball and chain need the hero's final map position, so this follows place_arriving_hero.
    if (hero_punished())
        placebc();
    deliver_arriving_objects(0);
    losedogs();
    clear_genocided_kinds();
    run_due_timers();
    // This check follows losedogs and the timers, since either may have put a monster on the
    // hero's square.
    if (monst* m = level.monster_grid[hero.x][hero.y])
        resolve_arrival_collision(m);
    reset_hero_track();

    if (on_elemental_bubble_plane(destination))
        movebubbles();
    else if (is_named(destination, named_levels.fire))
        vent_fumaroles();

    // The map is forgotten before the redraw below, so the old map is not shown. Clearing the mark
    // makes this happen once for each time the level is forgotten.
    if (info & ledger_forgotten) {
        forget_level_map(1);
        forget_level_traps();
        familiar = true;
        info &= static_cast<std::uint8_t>(~ledger_forgotten);
    }

    reset_vision();
    redraw_screen();
    flush_glyphs_to_port(-1);

    flush_level_message();
    check_room_entry(false);
    deliver_arriving_objects(1);

    gehennom_arrival();
    if (familiar)
        familiar_message();
    level_events(new_level_made, new_dungeon);

    // The arrival events above compared prev_level with the new level. From here on both are the
    // same, and the checkpoint stores them that way.
    hero.prev_level = hero.cur_level;
    checkpoint_current_level();
    if (const char* note = level_annotation(hero.cur_level))
        msg_you("この階が%sであることを思い出した．", note);
    region_move_hero(hero.x, hero.y);
    pick_up_here(1);
}
