// Monster death: how a monster dies, is saved by its amulet, rises again as
// a vampire or leaves the game, and the removal of genocided kinds from the
// level. A dead monster stays on fmon, detached, until the phase's purge.
#include "core/monsters/monster_death.h"

#include <cstdio>
#include <cstring>

#include "core/combat/combat.h"
#include "core/display/light_source.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/commands/input.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/magic/placement.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_remains.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/religion/religion.h"

bool death_without_remains = false;
bool vampire_rise_shown = false;

namespace {

constexpr int AD_DISINTEGRATE_RAY = -242;
constexpr std::uint32_t quest_leader_killed = 0x4000000;
// Asks the monster to put its armour back on at its next turn.
constexpr std::uint32_t worn_redress_request = 0x20000000;
// Name suppress bits: the rising text keeps a player-given name; the risen
// form is named by what it now is.
constexpr int suppress_for_dying_form = 15;
constexpr int suppress_for_risen_form = 19;

// The human form of a lycanthrope in animal form: the row of the same name
// among the humans; any other species is its own natural form.
int natural_were_form(int index)
{
    const species& sp = species_table[index];
    if (!(sp.sp_flags2 & m2_lycanthrope) || (sp.sp_flags2 & m2_human))
        return index;
    for (int i = 0; i < species_count; ++i)
        if ((species_table[i].sp_flags2 & (m2_lycanthrope | m2_human)) == (m2_lycanthrope | m2_human)
            && std::strcmp(species_table[i].sp_name, sp.sp_name) == 0)
            return i;
    return index;
}

// A vampire shape-changer away from its own form rises in it instead of
// dying, unless its own kind is gone.
bool vampire_rises(const monst* m)
{
    return is_vampire_shifter(m) && m->base_form != m->mnum
           && !species_wiped_out(m->base_form, false);
}

void rise_as_vampire(monst* m)
{
    const bool special = death_without_remains || m->data->sp_class == S_ghost
                         || (m->data->sp_flags1 & m1_amorphous);
    // The text is fixed before the change, from the form it dies in; the new
    // name goes in by plain insertion, so a name holding '%' is only text.
    char lead_text[mon_name_buffer_size + 64];
    std::snprintf(lead_text, sizeof lead_text, "%s%sは突然%s，", special ? "" : "死んだように思われた",
                  build_mon_name(m, article_none, nullptr, suppress_for_dying_form, false),
                  special ? "再構成され" : "変化し");
    const bool in_door = (m->data->sp_flags1 & m1_amorphous) && shut_door_at(m->x, m->y);
    const int old_x = m->x, old_y = m->y;

    m->status2 = (m->status2 & ~ms2_frozen_timer) | ms2_can_move;
    if (m->max_hit_points < 1)
        m->max_hit_points = 10;
    m->hit_points = m->max_hit_points;
    if (hero.ustuck == m) {
        if (hero.state_bits & state_engulfed)
            eject_swallowed_hero(m, m->data, false);
        else
            release_hero_hold(m);
    }
    species* own = &species_table[m->base_form];
    map_spot spot{};
    if (in_door && enexto(&spot, m->x, m->y, own))
        relocate_mon_to(m, spot.x, spot.y);
    if (change_monster_form(m, own, false, false) && m->data == own)
        m->base_form = -1;
    if (spots_monster(m)) {
        msg_plain("%s%sとして蘇った！", capitalize_first(lead_text),
                  build_mon_name(m, article_indefinite, nullptr, suppress_for_risen_form, false));
        vampire_rise_shown = true;
    }
    display_location(old_x, old_y);
}

// A member of the police may be replaced by another of its kind.
void police_may_return(const monst* m)
{
    if (m->data->sp_class != S_police)
        return;
    const int draw = rn_1_to(5);
    if (draw == 1 && upstair.x > 0)
        makemon(m->data, upstair.x, upstair.y, 0);
    else if (draw == 2)
        makemon(m->data, 0, 0, 0);
}

void normal_death(monst* m)
{
    if ((m->status2 & ms2_is_guard) && !guard_dismissed(m))
        return;
    if (m == hero.usteed)
        steed_dismount(0);
    species* dying_as = m->data;
    if (m->base_form == -1) {
        const int natural = natural_were_form(m->mnum);
        if (natural != m->mnum)
            assign_mon_species(m, &species_table[natural]);
    } else if (m->base_form >= 0 && m->base_form < species_count) {
        assign_mon_species(m, &species_table[m->base_form]);
        m->base_form = -1;
    }
    species_vitals_entry& vitals = species_vitals[m->mnum];
    if (vitals.died < 255)
        ++vitals.died;
    if (is_quest_leader(m))
        quest_status.bits |= quest_leader_killed;
    police_may_return(m);
    if (m->status2 & ms2_is_archwizard)
        note_wizard_death();
    if (m->data->sp_sound == voice_nemesis)
        quest_nemesis_died();
    if (m->mnum == PM_MEDUSA)
        hero.achievements |= ach_medusa;
    if (m->x > 0)
        clear_invisible_marker(m->x, m->y);
    unlink_dying_monster(m, dying_as);
}

// The egg chains outside the monsters: the hero's pack, the floor, the
// objects bound for other levels and those buried here.
void stop_eggs_everywhere()
{
    stop_genocided_eggs(invent);
    stop_genocided_eggs(level.fobj);
    stop_genocided_eggs(migrating_objects);
    stop_genocided_eggs(level.buried_objects);
}

} // namespace

bool nonliving_kind(const species* sp)
{
    return (sp->sp_flags2 & m2_undead) || sp == &species_table[PM_MANES]
           || sp->sp_class == S_golem || sp->sp_class == S_vortex;
}

bool is_vampire_shifter(const monst* m)
{
    return m->base_form == PM_VAMPIRE || m->base_form == PM_VAMPIRE_LORD || m->base_form == PM_VLAD;
}

void monster_dies(monst* m)
{
    m->hit_points = 0;
    monster_saved_by_amulet(m);
    if (m->hit_points > 0)
        return;
    if (vampire_rises(m))
        rise_as_vampire(m);
    else
        normal_death(m);
}

void monster_dies_with_corpse(monst* m)
{
    monster_dies(m);
    if (m->hit_points > 0)
        return;
    if (leaves_corpse(m, nullptr, false)
        && (walkable_spot(m->x, m->y) || is_water(m->x, m->y)))
        drop_monster_remains(m, 0);
}

void monster_slain_otherwise(monst* m, const char* cause, int damage_type)
{
    const bool seen = mon_worm_number(m) ? worm_segment_in_sight(m) : in_sight(m->x, m->y);
    bool felt = false;
    if (seen && cause) {
        const char* verb = nonliving_kind(m->data) ? "倒された" : "殺された";
        if (*cause)
            msg_plain("%sは%sによって%s！", mname_def_cap(m), cause, verb);
        else
            msg_plain("%sは%s！", mname_def_cap(m), verb);
    } else {
        felt = m->tameness != 0;
    }
    if (damage_type == AD_DIGEST || damage_type == AD_DISINTEGRATE_RAY) {
        death_without_remains = true;
        monster_dies(m);
    } else {
        monster_dies_with_corpse(m);
    }
    death_without_remains = false;
    if (felt && m->hit_points < 1)
        msg_you("悲しい気持におそわれたが，すぐに過ぎさった．");
}

void remove_monster_from_play(monst* m)
{
    m->hit_points = 0;
    if ((m->status2 & ms2_is_guard) && !guard_dismissed(m))
        return;
    if (m == hero.usteed)
        steed_dismount(0);
    release_hero_hold(m);
    drop_special_items(m);
    while (obj* o = m->minvent) {
        discard_object(o);
        // What may never be discarded still leaves the record, which is
        // about to be freed.
        if (m->minvent == o)
            mon_drops_inventory(m, false, false);
    }
    unlink_dying_monster(m, m->data);
}

void unlink_dying_monster(monst* m, const species* dying_as)
{
    if (m->status2 & ms2_leashed)
        release_leash(m, false);
    m->status2 &= ~ms2_trapped;
    m->hit_points = 0;
    mon_drops_inventory(m, false, false);
    const bool on_map = m->x > 0;
    // A monster off the map may still be registered at 0, 0; that entry
    // must not outlive the record.
    const bool parked = !on_map && level.monster_grid[0][0] == m;
    if (on_map || parked) {
        if (mon_worm_number(m))
            lift_worm_tail(m);
        monst*& registered = parked ? level.monster_grid[0][0] : level.monster_grid[m->x][m->y];
        if (registered == m)
            registered = nullptr;
    }
    if (species_gives_light(dying_as))
        del_light_source(light_monster, owner_of(m));
    reveal_disguised_monster(m);
    if (on_map)
        display_location(m->x, m->y);
    release_hero_hold(m);
    if (on_map)
        boulder_fills_pit(m->x, m->y);
    if (m->status2 & ms2_is_shopkeeper)
        shopkeeper_gone(m);
    if (mon_worm_number(m))
        release_worm_number(m);
    if (in_endgame_dungeon())
        m->mstate |= mst_endgame_freed;
    m->mstate |= mst_detached;
    ++dead_monsters_pending;
}

bool monster_saved_by_amulet(monst* m)
{
    obj* amulet = worn_lifesaver_of(m);
    if (!amulet)
        return false;
    const bool in_view = in_sight(m->x, m->y);
    if (in_view) {
        msg_plain("ちょっとまった．．．");
        msg_plain("%sの魔除けが輝きはじめた！", mname_def_cap(m));
        note_discovery(KIND_AMULET_OF_LIFE_SAVING, true, true);
        if (sees_monster(m)) {
            if (has_attack_type(m->data, AT_EXPLODE) || has_attack_type(m->data, AT_BOOM))
                msg_plain("%sは再構成された！", mname_def_cap(m));
            else
                msg_plain("%sはすっかり回復したようだ！", mname_def_cap(m));
        }
        msg_plain("魔除けはこなごなにくだけた！");
    }
    mon_consume_one(m, amulet);
    m->worn_mask |= worn_redress_request;
    m->status2 = (m->status2 & ~ms2_frozen_timer) | ms2_can_move;
    const bool genocided = species_wiped_out(m->mnum, false);
    if (m->tameness != 0 && !(m->status2 & ms2_is_minion))
        reassess_revived_pet(m, genocided);
    if (m->max_hit_points < 1)
        m->max_hit_points = 10;
    m->hit_points = m->max_hit_points;
    if (genocided) {
        if (in_view)
            msg_plain("残念ながら%sは虐殺されている．．．", mname_def(m));
        m->hit_points = 0;
    }
    return true;
}

obj* worn_lifesaver_of(monst* m)
{
    if (nonliving_kind(m->data) && !is_vampire_shifter(m))
        return nullptr;
    obj* amulet = which_armor(m, mask_amulet);
    return amulet && amulet->otyp == KIND_AMULET_OF_LIFE_SAVING ? amulet : nullptr;
}

void clear_genocided_kinds()
{
    monst* next = nullptr;
    for (monst* m = level.fmon; m; m = next) {
        next = m->nmon;
        if (m->hit_points < 1)
            continue;
        const bool has_base = m->base_form >= 0;
        if (species_wiped_out(m->mnum, false) || (has_base && species_wiped_out(m->base_form, false))) {
            if (!has_base || species_wiped_out(m->base_form, false))
                monster_dies(m);
            else
                change_monster_form(m, nullptr, false, false);
        }
        stop_genocided_eggs(m->minvent);
    }
    stop_eggs_everywhere();
}

void stop_genocided_eggs(obj* chain)
{
    for (obj* o = chain; o; o = o->nobj) {
        if (o->otyp == KIND_EGG && species_wiped_out(o->species, true))
            cancel_timer(HATCH_EGG, owner_of(o));
        else if (o->cobj)
            stop_genocided_eggs(o->cobj);
    }
}

bool species_wiped_out(int species_index, bool young_too)
{
    if (species_index < 0 || species_index >= species_count)
        return true;
    if (species_vitals[species_index].vital_flags & vital_genocided)
        return true;
    if (!young_too)
        return false;
    const int young = younger_form(species_index);
    return young != species_index && (species_vitals[young].vital_flags & vital_genocided);
}
