// The hero's carrying capacity and encumbrance, the inventory counters and
// the exertion that fighting under a load costs. Owns the remembered
// capacity.
#include "core/hero/capacity.h"

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/helplessness.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"

// Weighs the pack against what the hero's body, steed and condition let him bear.
// inv_weight_over_cap sums the inventory, gets the limit from carry_capacity and stores it here;
// encumbrance_if_added and weight_over_max_load read this value only after making that call.
// Between calls it can be out of date, since strength, form or wounds may have changed. The
// encumbrance level that results decides whether actions are refused and whether fighting costs
// hit points.
int remembered_capacity = 0;

namespace {

// The body weight and size of a human-sized form: a polymorphed form carries
// in proportion to them.
constexpr int human_weight = 1450;
constexpr int human_size = 2;
constexpr int wounded_leg_cost = 100;
constexpr std::uint32_t left_leg = 0x20000;
constexpr std::uint32_t right_leg = 0x40000;

// A form number outside the table falls back to row 0, so the table is never read out of bounds.
const species& current_form()
{
    return species_table[hero.cur_form >= 0 && hero.cur_form < species_count ? hero.cur_form : 0];
}

// With str_scaled() and constitution both 16 the body carries 25 * 32 + 50 = 850. A polymorphed
// form that is not strong and weighs 725 gets half, 425. A strong form is scaled only when heavier
// than a human, so strength never lowers its load. The result may exceed 1000; carry_capacity cuts
// it.
int capacity_of_body()
{
    int cap = 25 * (str_scaled() + attr_current(attr_con)) + 50;
    if (!hero_is_polymorphed())
        return cap;
    const species& form = current_form();
    const bool strong = (form.sp_flags2 & m2_strong) != 0;
    if (form.sp_class == S_nymph)
        cap = max_carry_capacity;
    else if (form.sp_corpse_wt == 0)
        cap = cap * form.sp_size / human_size;
    else if (!strong || form.sp_corpse_wt > human_weight)
        cap = cap * form.sp_corpse_wt / human_weight;
    return cap;
}

// A coin stack weighs one unit per hundred coins, rounded to the nearest.
int coin_weight(long quantity)
{
    // 49 coins weigh nothing, 50 to 149 weigh one unit, 150 weigh two.
    return static_cast<int>((quantity + 50) / 100);
}

} // namespace

// Alters the levitation property for the length of the calculation and puts it back at the end. Do
// not return early from the middle, or the hero would be left with the altered property.
int carry_capacity()
{
    property& lev = hero.props[prop_levitation];
    const property saved = lev;
    bool changed = false;
    // Boots of levitation still being put on do not lighten the load yet.
    if (after_action == boots_put_on && (lev.extrinsic & mask_boots)) {
        lev.extrinsic &= ~mask_boots;
        update_flight_vs_levitation();
        changed = true;
    }
    // Levitation held down by being stuck in the floor still takes weight
    // off the legs.
    if (lev.blocked & prop_special) {
        lev.blocked &= ~prop_special;
        changed = true;
    }

    int cap = capacity_of_body();
    const bool strong_steed = hero.usteed && hero.usteed->data
                              && (hero.usteed->data->sp_flags2 & m2_strong);
    // Any of these gives the full 1000 whatever the body, and wounded legs then cost nothing.
    if (hero_is_levitating() || hero_on_named_level(named_levels.air) || strong_steed) {
        cap = max_carry_capacity;
    } else {
        if (cap > max_carry_capacity)
            cap = max_carry_capacity;
        // Legs count only for a hero who is not flying: with both wounded, a capacity of 850 drops
        // to 650.
        if (!prop_in_force(prop_flying)) {
            const std::uint32_t legs = hero.props[prop_wounded_legs].extrinsic;
            if (legs & left_leg)
                cap -= wounded_leg_cost;
            if (legs & right_leg)
                cap -= wounded_leg_cost;
        }
        if (cap < 0)
            cap = 0;
    }

    if (changed) {
        lev.extrinsic = saved.extrinsic;
        lev.blocked = saved.blocked;
        // Flight depends on levitation, so it is worked out again from the restored values.
        update_flight_vs_levitation();
    }
    return cap;
}

int inv_weight_over_cap()
{
    // Boulders weigh nothing in the pack of a form that throws rocks, so changing form can change
    // the load.
    const bool throws_rocks = (current_form().sp_flags2 & m2_throws_rocks) != 0;
    long weight = 0;
    for (const obj* o = invent; o; o = o->nobj) {
        if (o->oclass == CLASS_COIN)
            weight += coin_weight(o->quan);
        else if (o->otyp != KIND_BOULDER || !throws_rocks)
            weight += o->owt;
    }
    remembered_capacity = carry_capacity();
    return static_cast<int>(weight - remembered_capacity);
}

int encumbrance_if_added(int extra)
{
    const int over = inv_weight_over_cap() + extra;
    if (over < 1)
        return UNENCUMBERED;
    // Also keeps the division below from dividing by zero.
    if (remembered_capacity <= 1)
        return OVERLOADED;
    // Each half capacity of excess is one more level. With a capacity of 800, an excess of 1 to
    // 399 gives 1, 400 to 799 gives 2 and 800 gives 3, up to the limit of 5.
    const int level = over * 2 / remembered_capacity + 1;
    return level > OVERLOADED ? OVERLOADED : level;
}

int current_encumbrance()
{
    return encumbrance_if_added(0);
}

int weight_over_max_load()
{
    // This call must come first, since it refreshes the capacity used below. Weight 2500 with
    // capacity 800 gives 1700 - 1600 = 100 too much.
    const int over = inv_weight_over_cap();
    return over - 2 * remembered_capacity;
}

bool too_burdened_to_act(const char* text)
{
    if (current_encumbrance() < OVERTAXED)
        return false;
    if (text)
        msg_plain("%s", text);
    else
        msg_you("沢山ものを持ちすぎているので，そんなことはできない．");
    return true;
}

int count_inventory(bool include_gold)
{
    int count = 0;
    for (const obj* o = invent; o; o = o->nobj)
        if (o->letter != '$' || include_gold)
            ++count;
    return count;
}

// Returns the first coin entry's quantity and does not add up several.
long count_gold_in(const obj* chain)
{
    for (const obj* o = chain; o; o = o->nobj)
        if (o->oclass == CLASS_COIN)
            return o->quan;
    return 0;
}

// Hunger is charged on every call, the hit point only on two turns out of three. The current
// form's hit points pay while polymorphed. The last point is never taken: at 1 the hero faints
// instead.
bool exertion_penalty()
{
    burn_nutrition();
    if (turn_counter % 3 != 0 && current_encumbrance() >= STRAINED) {
        std::int32_t& hp = hero_is_polymorphed() ? hero.form_hp : hero.hp;
        if (hp > 1) {
            --hp;
            game_context.status_refresh_wanted = true;
        } else {
            msg_you("気絶した．");
            exercise_attr(attr_con, false);
            hero_fall_asleep(-10, false);
        }
    }
    return multi_count < 0;
}
