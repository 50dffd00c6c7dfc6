// Hit-point loss, the low-hit-point warning, the repeat count and
// helplessness, and the test for a hostile neighbour that interrupts long
// actions. Owns the helpless reason, the wake-up text, the after-action
// callback and the turn of the last warning.
#include "core/hero/helplessness.h"

#include <cstring>

#include "core/commands/input.h"
#include "core/display/show_monster.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

const char* helpless_reason = nullptr;
const char* wake_up_text = nullptr;
after_action_proc after_action = nullptr;
std::int32_t last_low_hp_warning_turn = 0;

namespace {

// Warnings come at most once in this many turns and one.
constexpr int wail_interval = 50;

// The intrinsics whose loss the warning of a hero with many of them mourns.
constexpr int mourned_powers[] = {
    prop_teleportitis, prop_see_invisible, prop_poison_resistance, prop_cold_resistance,
    prop_shock_resistance, prop_fire_resistance, prop_sleep_resistance,
    prop_disintegration_resistance, prop_teleport_control, prop_stealth, prop_fast,
    prop_invisible,
};

int powers_held()
{
    int count = 0;
    for (int p : mourned_powers)
        if (hero.props[p].intrinsic & intrinsic_permanent)
            ++count;
    return count;
}

void stop_running()
{
    game_context.run_mode = 0;
    game_context.keep_moving = false;
    game_context.travel_active = false;
    game_context.travel_first_step = false;
}

// Waking after a sleep that made the hero deaf: half the time his hearing
// comes back with him.
int wake_from_deaf_sleep()
{
    if (rn2(2) == 0) {
        hero.props[prop_deaf].intrinsic &= ~intrinsic_timeout;
        game_context.status_refresh_wanted = true;
    }
    return 0;
}

void lengthen_deafness(int turns)
{
    std::uint32_t& word = hero.props[prop_deaf].intrinsic;
    std::uint32_t timeout = (word & intrinsic_timeout) + static_cast<std::uint32_t>(turns);
    if (timeout > intrinsic_timeout)
        timeout = intrinsic_timeout;
    word = (word & ~intrinsic_timeout) | timeout;
}

bool threatens_hero(monst* m)
{
    if (m->m_ap_type == disguise_furniture || m->m_ap_type == disguise_object)
        return false;
    if (mon_peaceful(m) && !hero_is_hallucinating())
        return false;
    if ((m->data->sp_flags1 & m1_hides) && mon_hidden(m))
        return false;
    if (lacks_real_attacks(m->data))
        return false;
    if (!(m->status2 & ms2_can_move) || (m->status1 & ms1_asleep))
        return false;
    if (spot_scares_monster(hero.x, hero.y, m))
        return false;
    return spots_monster(m);
}

} // namespace

void hero_lose_hp(int amount, const char* killer, int killer_format)
{
    if (hero_is_polymorphed()) {
        hero.form_hp -= amount;
        if (hero.form_hp > hero.form_hp_max)
            hero.form_hp_max = hero.form_hp;
        game_context.status_refresh_wanted = true;
        if (hero.form_hp < 1)
            return_to_own_form();
        else if (amount > 0 && hero.form_hp * 10 < hero.form_hp_max
                 && prop_held(prop_unchanging))
            low_hp_wail();
        return;
    }

    hero.hp -= amount;
    if (hero.hp > hero.hp_max)
        hero.hp_max = hero.hp;
    else
        stop_running();
    game_context.status_refresh_wanted = true;
    if (hero.hp < 1) {
        current_killer.format = killer_format;
        copy_killer_name(current_killer.name, killer);
        // The console port gives the death message a line of its own and
        // keeps it up past an ESC at "--More--".
        program_state.death_message_next = true;
        msg_plain("あなたは死にました．．．");
        end_game(end_died);
    } else if (amount > 0 && hero.hp * 10 < hero.hp_max) {
        low_hp_wail();
    }
}

void low_hp_wail()
{
    if (turn_counter <= last_low_hp_warning_turn + wail_interval)
        return;
    last_low_hp_warning_turn = turn_counter;

    const bool named_role = hero_role_is(PM_WIZARD)
                            || hero_role_is(PM_VALKYRIE);
    if (named_role || current_race.male_species == PM_ELF) {
        const char* who = "エルフ";
        if (named_role)
            who = game_flags.female && current_role.name_female ? current_role.name_female
                                                                : current_role.name_male;
        if (hero.hp == 1)
            msg_plain("%sは死にかけている．", who);
        else if (powers_held() >= 4)
            msg_plain("%s，あなたの全ての力は失われつつある．．．", who);
        else
            msg_plain("%s，あなたの生命力は尽きようとしている．．．", who);
    } else if (hero.hp == 1) {
        msg_you_hear("バンシーのすすり泣きが聞こえる．．．");
    } else {
        msg_you_hear("クーン・アンヌーンの遠吠が聞こえる．．．");
    }
}

void set_multi_count(int count)
{
    // A hero already helpless for longer keeps the longer spell.
    if (multi_count < count)
        return;
    hero.state_bits &= ~state_invulnerable;
    hero.asleep_since = 0;
    multi_count = count;
    if (count == 0)
        helpless_reason = nullptr;
    stop_running();
}

void hero_fall_asleep(int turns, bool wake_up_message)
{
    stop_current_occupation();
    set_multi_count(turns);
    helpless_reason = "眠りのさなかに";
    // A sleeper hears nothing; when the count took, the deafness lasts the
    // sleep and may go with it.
    if (wake_up_message && multi_count == turns) {
        lengthen_deafness(-turns);
        game_context.status_refresh_wanted = true;
        after_action = wake_from_deaf_sleep;
    }
    hero.asleep_since = monster_turn_counter;
    wake_up_text = wake_up_message ? "目を覚ました．" : "また動けるようになった．";
}

void resume_after_helpless(const char* text)
{
    multi_count = 0;
    if (text)
        wake_up_text = text;
    else if (!wake_up_text)
        wake_up_text = "また動けるようになった．";
    if (*wake_up_text) {
        msg_plain("%s", wake_up_text);
        static const char alive_prefix[] = "あなたは生きながら";
        if (hero_is_polymorphed()
            && std::strncmp(wake_up_text, alive_prefix, sizeof alive_prefix - 1) == 0)
            msg_you("%sだ．", species_table[hero.cur_form].sp_name);
    }
    wake_up_text = nullptr;
    hero.asleep_since = 0;
    helpless_reason = nullptr;

    // Cleared before the call: the callback may make the hero helpless again.
    if (after_action) {
        after_action_proc finish = after_action;
        after_action = nullptr;
        finish();
        refresh_inventory_window();
    }
}

bool hostile_adjacent()
{
    for (int x = hero.x - 1; x <= hero.x + 1; ++x)
        for (int y = hero.y - 1; y <= hero.y + 1; ++y) {
            if (!valid_map_xy(x, y) || (x == hero.x && y == hero.y))
                continue;
            monst* m = level.monster_grid[x][y];
            if (m && threatens_hero(m))
                return true;
        }
    return false;
}
