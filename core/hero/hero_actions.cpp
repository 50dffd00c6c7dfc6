// Operations on the hero whose own modules are not written yet (traps,
// riding, polymorph, timed conditions and more): each answers as a game
// without them would.
#include "core/hero/hero_actions.h"

#include <cstdio>
#include <cstring>

#include "core/combat/combat.h"
#include "core/commands/command_table.h"
#include "core/display/show_monster.h"
#include "core/display/light_source.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/options/config_reader.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"

// Commands of the hero: none is built yet.

int ride_command()
{
    return command_not_built();
}

int untrap_command()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// The hero's form, condition and start, as far as the frame needs them before
// the hero's own code exists.

// Until a role and race are chosen the current records hold these rows.
role_entry current_role = {
    "Undefined", nullptr, "Undefined", nullptr,
    {},
    {"L", "N", "C"},
    "Xxx", "home", "locate",
    -1, -1, -1, -1, -1, -1, {-1, -1},
    {0, 0}, 0,
    0,
    {7, 7, 7, 7, 7, 7},
    {20, 15, 15, 20, 20, 10},
    {10, 0, 0, 8, 1, 0},
    {2, 0, 0, 2, 0, 3},
    14, 0,
    10, 0, 0, 4, 1, 0, -3,
};

race_entry current_race = {
    "something", "something", "undefined", "something", "Xxx", nullptr, nullptr,
    -1, -1, -1, -1,
    0, 0, 0, 0,
    {3, 3, 3, 3, 3, 3},
    {118, 18, 18, 18, 18, 18},
    {2, 0, 0, 2, 1, 0},
    {1, 0, 2, 0, 2, 0},
};

const gender_entry gender_table[3] = {
    {"男性", "彼", "彼", "彼の", "Mal", "male", allow_male},
    {"女性", "彼女", "彼女", "彼女の", "Fem", "female", allow_female},
    {"中性", "それ", "それ", "その", "Ntr", "neuter", allow_neuter},
};

const align_entry align_table[4] = {
    {"秩序", "秩序の", "Law", "lawful", 0x4, 1},
    {"中立", "中立の", "Neu", "neutral", 0x2, 0},
    {"混沌", "混沌の", "Cha", "chaotic", 0x1, -1},
    {"無心", "無心の", "Una", "unaligned", 0, -128},
};

namespace {

bool species_genocided(int index)
{
    return index >= 0 && index < species_count
        && (species_vitals[index].vital_flags & vital_genocided) != 0;
}

} // namespace

bool hero_is_polymorphed()
{
    return hero.cur_form != hero.base_form;
}

const char* form_death_verb()
{
    if (hero.cur_form < 0 || hero.cur_form >= species_count)
        return "死んだ";
    const species& s = species_table[hero.cur_form];
    if (s.sp_class == S_golem || s.sp_class == S_vortex)
        return "なくなった";
    if ((s.sp_flags2 & m2_undead) != 0 || hero.cur_form == PM_MANES)
        return "破壊された";
    return "死んだ";
}

void polymorph_self(int /*mode*/)
{
    // No form but the own one exists yet.
}

void return_to_own_form()
{
    hero.cur_form = hero.base_form;
    hero.form_turns_left = 0;
    game_context.status_refresh_wanted = true;
}

bool hero_kind_genocided()
{
    return species_genocided(current_role.male_species)
        || species_genocided(current_role.female_species)
        || species_genocided(current_race.male_species)
        || species_genocided(current_race.female_species);
}

void reset_hero_track()
{
}

void record_hero_track()
{
}

void sinking_in_lava_turn()
{
}

void check_run_stop()
{
    // Nothing looks ahead for a run yet, so a run stops after its first
    // step; a counted walk (run mode 0) goes on.
    if (game_context.run_mode != 0)
        set_multi_count(0);
}

// Filled in by the owner's module.
void update_flight_vs_levitation()
{
}

bool hero_is_unconscious()
{
    // A hero knocked out (a blow to the head, fainting, a collapse) is told
    // apart from one merely held by the text he will wake up with.
    static const char* const knocked_out[] = {"目がさめたが頭痛", "あなたは正気づいた", "あなたはまた正気づ"};
    if (multi_count >= 0)
        return false;
    if (hero.asleep_since != 0)
        return true;
    if (!wake_up_text)
        return false;
    for (const char* text : knocked_out)
        if (std::strncmp(wake_up_text, text, std::strlen(text)) == 0)
            return true;
    return false;
}

// Filled in by the owner's module: no wizard kit is read yet.
void load_wizard_kit()
{
}

void bc_sanity_check()
{
}

// ---------------------------------------------------------------------------
// Traps of the current level. Nothing makes a trap yet, but the chain is the
// real one.

trap* level_traps = nullptr;

trap* trap_at(int x, int y)
{
    for (trap* t = level_traps; t; t = t->next)
        if (t->x == x && t->y == y)
            return t;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Light and timers of objects. Burning is not built: putting out a light only
// takes its light source away, and nothing burns down or hatches.

void start_egg_hatch_timer(obj* /*egg*/, long /*turns*/)
{
}

void start_figurine_timer(obj* /*figurine*/)
{
}

void end_burn(obj* o, bool /*timer_attached*/)
{
    if (!(o->state & os_lit))
        return;
    del_light_source(light_object, owner_of(o));
    o->state &= ~os_lit;
}

void burn_object(light_owner* /*arg*/, long /*timeout*/)
{
}

void cleanup_burn(light_owner* /*arg*/, long /*timeout*/)
{
}

void hatch_egg(light_owner* /*arg*/, long /*timeout*/)
{
}

// Filled in by the owner's module.
void clear_mon_weapon(monst* m)
{
    m->wielded = nullptr;
}

bool find_launch_spot(trap* /*t*/, int /*x*/, int /*y*/, int /*object_kind*/, int /*count*/)
{
    // No boulder can be made yet, so a rolling boulder trap has none to
    // launch and keeps its launch spot unset.
    return false;
}

// Filled in by the owner's module: no mimic hides yet.
void bump_into_mimic(monst* /*m*/)
{
}

// Filled in by the owner's module: no shop or temple greets or bills the
// hero yet.
void hero_leaves_shop(const char* /*left*/, bool /*new_level*/)
{
}

void hero_enters_shop(const char* /*entered*/)
{
}

void hero_enters_temple(int /*room_number*/)
{
}

// Filled in by the owner's module: water and lava do not act on the hero
// yet, and nothing makes him float.
bool fall_into_water()
{
    return false;
}

bool fall_into_lava()
{
    return false;
}

void start_floating()
{
}

int stop_floating(std::uint32_t /*intrinsic_mask*/, std::uint32_t /*extrinsic_mask*/)
{
    return 0;
}

void hero_touches_petrifier(const char* /*text*/)
{
}

// ---------------------------------------------------------------------------
// Filled in by the owner's module: what the hero's move step calls on before
// melee, monster turns, traps, riding, ball and chain, shops and leashes come.

bool object_is_fragile(const obj* /*o*/)
{
    return false;
}

void hit_iron_bars(obj* /*o*/, int /*x*/, int /*y*/, int /*bars_x*/, int /*bars_y*/,
                   int /*hero_hits*/, int /*hero_throws*/)
{
}

int mon_carried_weight(const monst* m)
{
    int total = 0;
    for (const obj* o = m->minvent; o; o = o->nobj)
        total += static_cast<int>(o->owt);
    return total;
}

bool worm_cross(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/)
{
    // No long worm grows a tail yet.
    return false;
}

bool terrain_hazard_for_monster(monst* /*m*/)
{
    return false;
}

int mintrap(monst* /*m*/)
{
    return 0;
}

void provoke_pet_abuse(monst* /*m*/)
{
}

void monster_growl(monst* /*m*/)
{
}

void monster_yelp(monst* /*m*/)
{
}

int swing_digging_tool()
{
    return 0;
}

void release_leash(monst* m, bool /*announce*/)
{
    m->status2 &= ~ms2_leashed;
}

void bury_objs(int /*x*/, int /*y*/)
{
    // Nothing is buried yet: the objects stay where they lie.
}

void water_current_drift()
{
}

bool boulder_hits_pool(obj* /*o*/, int /*x*/, int /*y*/, bool /*message*/)
{
    // Water and lava do not take objects yet: the boulder is only placed.
    return false;
}

bool travel_route(bool /*guess*/)
{
    // No route is searched yet.
    return false;
}

bool steed_refuses_move(bool /*silently*/)
{
    return false;
}

void exercise_riding()
{
}

bool bc_drag_for_move(int /*x*/, int /*y*/)
{
    return true;
}

void bc_relocate(int /*mode*/)
{
}

bool find_buried_ball(int* /*x*/, int* /*y*/)
{
    return false;
}

void rechain_buried_ball()
{
}

void placebc()
{
}

void unplacebc()
{
}

void ball_drags_hero_downstairs()
{
}

void release_carried_ball(bool /*startled*/)
{
}

void bc_remember_under(int /*mode*/)
{
}

bool shopkeeper_blocks_door(int /*x*/, int /*y*/)
{
    return false;
}

// Filled in by the owner's module: until riding comes the hero simply stops
// riding, so that no steed is left pointing at a freed record.
void steed_dismount(int /*reason*/)
{
    hero.usteed = nullptr;
}

// Filled in by the owner's module: no track of the hero is kept to follow.

bool track_near(int /*x*/, int /*y*/, map_spot* /*out*/)
{
    return false;
}

// Filled in by the owner's module: nothing turns to stone yet.
void turn_mon_to_stone(monst* /*m*/, bool /*by_hero*/)
{
}

// Filled in by the owner's module: no energy drains.
void drain_hero_energy(int /*n*/)
{
}

// Filled in by the owner's module: no trap lets go or opens under anyone.
bool free_from_holding_trap(monst* /*creature*/, bool* /*learned*/)
{
    return false;
}

bool trigger_floor_trap_under(monst* /*creature*/, bool /*forced*/, bool* /*learned*/)
{
    return false;
}

// Filled in by the owner's module: no statue wakes, nothing gets wet, no
// flames or magic act, no steed shares a trap, no trap missile reaches a
// monster, no boulder rolls and no ball falls.
void trigger_statue_trap(trap* /*t*/, int /*x*/, int /*y*/, bool /*shatter*/)
{
}

int wet_object(obj* /*o*/, const char* /*name*/, bool /*forced*/)
{
    return 0;
}

void fire_trap_on_hero(obj* /*box*/)
{
}

void magic_trap_effect(trap* /*t*/)
{
}

int steed_triggers_trap(trap* /*t*/, obj* /*missile*/)
{
    return 0;
}

bool trap_hits_mon(int /*trap_level*/, monst* /*m*/, obj* /*missile*/, int /*damage*/,
                   bool /*no_corpse*/)
{
    return false;
}

int launch_object(int /*kind*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*style*/)
{
    return 0;
}

void put_obj_at_corpse_of(std::uint32_t /*mon_id*/, obj* /*chain*/, obj* /*o*/)
{
}

void ball_falls_on_head()
{
}
