// Experience and levels: thresholds, the worth of a kill, one level's rise
// and loss, and the per-level hit points and energy that a loss gives back.
// Experience and score saturate rather than wrap: a long game must never
// turn a high score negative.
#include "core/hero/experience.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/display/status.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

namespace {

// The starting pair, the pair below the crossover level, the pair from it on.
enum growth_pair : int { growth_initial = 0, growth_low = 2, growth_high = 4 };

// Callers add in long long, so a sum past the int range is still correct here and stops at the
// limit.
int clamp_to_int(long long v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// Level 0 stands for the hero being created. The result is the index of the fixed part in a growth
// array; the random part follows at the next index. With a level_cut of 10, level 9 still uses the
// low pair and level 10 the high one.
int growth_pair_now()
{
    if (hero.exp_level == 0)
        return growth_initial;
    return hero.exp_level < current_role.level_cut ? growth_low : growth_high;
}

// Fixed parts plus a 1..n draw for each random part above 0.
int fixed_plus_random(const std::int8_t* role_growth, const std::int8_t* race_growth, int pair)
{
    int total = role_growth[pair] + race_growth[pair];
    if (role_growth[pair + 1] > 0)
        total += rn_1_to(role_growth[pair + 1]);
    if (race_growth[pair + 1] > 0)
        total += rn_1_to(race_growth[pair + 1]);
    return total;
}

// Can be negative; hp_for_new_level raises the total back to at least 1.
int constitution_bonus()
{
    const int con = attr_current(attr_con);
    if (con <= 3)
        return -2;
    if (con <= 6)
        return -1;
    if (con <= 14)
        return 0;
    if (con <= 16)
        return 1;
    if (con == 17)
        return 2;
    if (con == 18)
        return 3;
    return 4;
}

// A sea monster's wrap drowns a hero who cannot breathe water.
bool hero_breathes_water()
{
    if (prop_held(prop_magical_breathing))
        return true;
    const species* form = hero_monst.data;
    return form && (form->sp_flags1 & (m1_amphibious | m1_breathless));
}

// The slot is the level being left: the rise from 3 to 4 is stored at 3, where lose_exp_level
// finds it after dropping back to 3. Amounts above 127 are cut to fit the slot, and at the highest
// level nothing is stored.
void record_gain(std::int8_t (&gains)[30], int amount)
{
    if (hero.exp_level >= 0 && hero.exp_level < highest_hero_level)
        gains[hero.exp_level] = static_cast<std::int8_t>(amount > 127 ? 127 : amount);
}

// A drained level's gain comes off both the value and its maximum, neither
// below floor, the value never above the new maximum.
void take_back(std::int32_t& value, std::int32_t& maximum, int gain, int floor)
{
    // With 12 of 20 points, a gain of 9 and floor 1, the result is 3 of 11; with 5 of 20 it is 1
    // of 11.
    maximum = maximum - gain < floor ? floor : maximum - gain;
    value -= gain;
    if (value < floor)
        value = floor;
    if (value > maximum)
        value = maximum;
}

} // namespace

// The experience at which a level is left behind: 20 for level 1, 5120 for level 9, 10000 for
// level 10, 10000000 for level 20. Beyond that each level adds another ten million.
long exp_for_level(int level)
{
    if (level < 1)
        return 0;
    if (level < 10)
        return 10L * (1L << level);
    if (level < 20)
        return 10000L * (1L << (level - 10));
    return 10000000L * (level - 19);
}

// Gives at most one level per call, however far the experience is over the threshold.
void check_level_up()
{
    if (hero.exp_level >= highest_hero_level)
        return;
    if (hero.experience >= exp_for_level(hero.exp_level))
        gain_exp_level(true);
}

// The hit points and energy are drawn before the level is raised, because both draws read
// exp_level to choose their growth pair and the slot they record. At the highest level the points
// still grow, but the level, the experience and the recorded gains stay.
void gain_exp_level(bool by_experience)
{
    if (!by_experience)
        msg_you("より経験をつんだような気がした．");
    if (hero_is_polymorphed()) {
        const int h = mon_level_hp_roll(&hero_monst);
        hero.form_hp += h;
        hero.form_hp_max += h;
    }
    const int h = hp_for_new_level();
    hero.hp += h;
    hero.hp_max += h;
    const int p = energy_for_new_level();
    hero.energy += p;
    hero.energy_max += p;
    if (hero.exp_level < highest_hero_level) {
        if (by_experience) {
            // Holds the experience one short of the next threshold, so one big kill cannot give
            // two levels. Rising from level 1 with 500 points leaves 39, and level 2 is left at
            // 40.
            const long cap = exp_for_level(hero.exp_level + 1) - 1;
            if (hero.experience > cap)
                hero.experience = static_cast<std::int32_t>(cap);
        } else {
            // A level gained in another way starts at its lowest experience: rising from 4 to 5
            // sets 160.
            hero.experience = static_cast<std::int32_t>(exp_for_level(hero.exp_level));
        }
        ++hero.exp_level;
        // Reads max_exp_level before it is raised below; otherwise each new level would be greeted
        // with "再び".
        msg_plain("%sレベル%dにようこそ．", hero.max_exp_level >= hero.exp_level ? "再び" : "",
                  hero.exp_level);
        if (hero.max_exp_level < hero.exp_level)
            hero.max_exp_level = hero.exp_level;
        level_change_intrinsics(hero.exp_level - 1, hero.exp_level);
        flush_species_choice_cache(-1);
    }
    game_context.status_refresh_wanted = true;
}

// The name "#levelchange" skips the immunity test and is then treated as no killer. A null killer
// is still stopped by immunity, but the loss cannot kill.
void lose_exp_level(const char* killer)
{
    if (killer && std::strcmp(killer, "#levelchange") == 0)
        killer = nullptr;
    else if (immune_to_level_drain(&hero_monst))
        return;
    if (hero.exp_level <= 1) {
        // Without a killer the hero stays at his level and loses his experience, along with the
        // points taken back below.
        if (killer) {
            copy_killer_name(current_killer.name, killer);
            current_killer.format = 1;
            end_game(end_died);
        }
        hero.experience = 0;
    } else {
        const int old_level = hero.exp_level--;
        msg_plain("さようならレベル%d．", old_level);
        level_change_intrinsics(old_level, hero.exp_level);
        flush_species_choice_cache(-1);
    }
    // Read after the level has dropped, which matches the slot record_gain used on the way up; the
    // cap keeps the index inside the array.
    const int level = hero.exp_level < highest_hero_level ? hero.exp_level : highest_hero_level - 1;
    take_back(hero.hp, hero.hp_max, hero.hp_gains[level], 1);
    take_back(hero.energy, hero.energy_max, hero.energy_gains[level], 0);
    // Puts the hero just below the threshold he has to pass again: dropping from 5 to 4 leaves
    // 159.
    if (hero.experience > 0)
        hero.experience = static_cast<std::int32_t>(exp_for_level(hero.exp_level) - 1);
    if (hero_is_polymorphed()) {
        // The form's loss is a new roll, not the amount once gained. If it uses up the form's hit
        // points, the hero goes back to his own body.
        const int h = mon_level_hp_roll(&hero_monst);
        hero.form_hp -= h;
        hero.form_hp_max -= h;
        if (hero.form_hp <= 0)
            return_to_own_form();
    }
    game_context.status_refresh_wanted = true;
}

int add_exp_and_score(int gain, int extra)
{
    const int experience = clamp_to_int(static_cast<long long>(hero.experience) + gain);
    // The score grows by four times the experience plus the extra: a gain of 20 with 50 extra adds
    // 130.
    const long long increment = 4LL * gain + extra;
    const int score = clamp_to_int(static_cast<long long>(hero.score_points) + increment);
    if (experience != hero.experience) {
        hero.experience = experience;
        if (game_flags.showexp || level_percent_rule_changed())
            game_context.status_refresh_wanted = true;
    }
    hero.score_points = score;
    // The beginner flag is only ever cleared here, at 1000 points for a wizard and 2000 for the
    // other roles.
    if (score >= (current_role_row() == role_wizard ? 1000 : 2000))
        game_flags.beginner = false;
    return score;
}

// Starts from the square of the monster's level and adds for armour, speed, attacks and level. A
// level 5 monster starts at 26. The count matters only for a revived or cloned one.
int exp_for_kill(const monst* m, int count)
{
    const species* sp = m->data;
    const int v = m->exp_level;
    int points = 1 + v * v;
    const int ac = mon_armor_class(m);
    // Armour class 2 adds 5; below zero the amount doubles, so -1 adds 16.
    if (ac < 3)
        points += (7 - ac) * (ac < 0 ? 2 : 1);
    if (sp->sp_speed >= 19)
        points += 5;
    else if (sp->sp_speed > 12)
        points += 3;
    for (const species_attack& a : sp->sp_attacks)
        if (a.type > AT_BUTT)
            points += a.type == AT_WEAPON ? 5 : a.type == AT_MAGIC ? 10 : 3;
    // A second pass over the same attacks, this time for their damage. The dice test stands apart
    // from the type chain, so one attack can earn both: 4 dice of 6 sides make 24 and add the
    // level once more.
    for (const species_attack& a : sp->sp_attacks) {
        const int d = a.damage_type;
        if (d >= 1 && d <= 10)
            points += 2 * v;
        else if (d == AD_DRAIN_LEVEL || d == 18 || d == 40)
            points += 50;
        else if (d != AD_PHYS)
            points += v;
        if (a.dice * a.sides > 23)
            points += v;
        if (d == AD_WRAP && sp->sp_class == S_eel && !hero_breathes_water())
            points += 1000;
    }
    if (sp->sp_flags2 & m2_nasty)
        points += 7 * v;
    if (v > 8)
        points += 50;
    // A monster brought back again and again is worth less each time.
    if (m->status1 & (ms1_revived | ms1_cloned)) {
        // The value is halved, rounding up, for each step the count exceeds, and the step grows by
        // 20 after every second halving. With 100 points and a count of 50 it goes to 50 and then
        // 25, where the remaining count of 10 stops it. It never falls below 1.
        int step = 20;
        for (int halvings = 1; count > step && points > 1; ++halvings) {
            points = (points + 1) / 2;
            count -= step;
            if (halvings % 2 == 0)
                step += 20;
        }
    }
    return points;
}

// Only draws and records the amount; adding it to the hero's hit points is left to the caller.
// Constitution counts from level 1 on.
int hp_for_new_level()
{
    int hp = fixed_plus_random(current_role.hp_growth, current_race.hp_growth, growth_pair_now());
    if (hero.exp_level == 0) {
        // Alignment and its starting record are set only as the game begins, so a later draw at
        // level 0 leaves them alone. A choice outside the table keeps the present alignment.
        if (turn_counter <= 1) {
            if (game_flags.initial_alignment >= 0 && game_flags.initial_alignment < align_choices)
                hero.align_type = align_table[game_flags.initial_alignment].value;
            hero.align_record = current_role.initial_record;
        }
    } else {
        hp += constitution_bonus();
    }
    // Raised before it is recorded, so a later level loss takes back exactly what was given.
    if (hp < 1)
        hp = 1;
    record_gain(hero.hp_gains, hp);
    return hp;
}

int energy_for_new_level()
{
    const int pair = growth_pair_now();
    int energy;
    if (pair == growth_initial) {
        energy = fixed_plus_random(current_role.energy_growth, current_race.energy_growth, pair);
    } else {
        // Wisdom widens the draw. With wisdom 16, random parts 1 and 0 and fixed parts 1 and 0, r
        // is 9 and the draw gives 1 to 9, which a wizard has doubled to 2 to 18. The test on r
        // keeps rn2 from being asked for an empty range.
        const int r = attr_current(attr_wis) / 2 + current_role.energy_growth[pair + 1]
                      + current_race.energy_growth[pair + 1];
        const int f = current_role.energy_growth[pair] + current_race.energy_growth[pair];
        energy = level_energy_by_role(f + (r > 0 ? rn2(r) : 0));
    }
    if (energy < 1)
        energy = 1;
    record_gain(hero.energy_gains, energy);
    return energy;
}

// Whole-number division rounds down: an amount of 3 gives 2 to a barbarian, 4 to a healer and 6 to
// a priest.
int level_energy_by_role(int amount)
{
    switch (current_role_row()) {
    case role_barbarian:
    case role_valkyrie:
        return 3 * amount / 4;
    case role_healer:
    case role_knight:
        return 3 * amount / 2;
    case role_priest:
    case role_wizard:
        return 2 * amount;
    default:
        return amount;
    }
}

// Draws an experience total that fits the present level, from its lower threshold to just under
// the upper one: 160 to 319 at level 5, 0 to 19 at level 1.
int random_exp_in_level(bool gaining)
{
    const long low = hero.exp_level <= 1 ? 0 : exp_for_level(hero.exp_level - 1);
    long spread = exp_for_level(hero.exp_level) - low;
    long factor = 1;
    // rn2 takes an int: draw within a range it can give and scale up.
    while (spread > 32766) {
        // At level 13 the range of 40000 becomes 20000 with a factor of 2, so the results are even
        // numbers from 40000 to 79998.
        spread /= 2;
        factor *= 2;
    }
    const long draw = spread > 0 ? rn2(static_cast<int>(spread)) : 0;
    // At the highest level a gain is added to the present experience instead of being drawn
    // afresh, so it cannot lower it.
    if (hero.exp_level >= highest_hero_level && gaining) {
        const long long result = hero.experience + static_cast<long long>(factor) * draw;
        return clamp_to_int(result < hero.experience ? hero.experience : result);
    }
    return clamp_to_int(low + static_cast<long long>(factor) * draw);
}
