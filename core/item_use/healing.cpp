// Healing the hero, the odd feeling that stands for an effect he cannot
// perceive, the message of his own vanishing, and what follows a change in
// whether he can see.
#include "core/item_use/healing.h"

#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/property_timers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"

namespace {

// Hit points past the maximum raise it by extra and fill it.
void add_hit_points(std::int32_t& hp, std::int32_t& hp_max, int amount, int extra)
{
    // With 18 of 20 points, amount 5 and extra 1, the sum 23 passes 20, so the maximum becomes 21
    // and the points 21; the rest is lost. Reaching exactly 20 raises nothing, and extra 0 merely
    // caps the points.
    hp += amount;
    if (hp > hp_max) {
        hp_max += extra;
        hp = hp_max;
    }
}

} // namespace

void heal_hero(int amount, int extra, bool cure_sickness, bool cure_blindness)
{
    // With amount 0 extra is ignored as well, so a call can cure without touching hit points.
    if (amount != 0) {
        if (hero_is_polymorphed())
            add_hit_points(hero.form_hp, hero.form_hp_max, amount, extra);
        else
            add_hit_points(hero.hp, hero.hp_max, amount, extra);
    }
    if (cure_blindness) {
        hero.face_blind_turns = 0;
        set_blind_timer(0, true);
        set_deaf_timer(0, true);
    }
    if (cure_sickness) {
        set_vomit_timer(0, true);
        set_sick_timer(0, nullptr, true, sick_food_poisoning | sick_illness);
    }
    game_context.status_refresh_wanted = true;
}

void odd_feeling(obj* o, const char* text)
{
    // Beginners get the standard feeling even when the caller supplies a text.
    if (game_flags.beginner || !text)
        msg_you("%s気分におそわれたが，すぐに消えさった．", hero_is_hallucinating() ? "普通の" : "奇妙な");
    else
        msg_plain("%s", text);
    if (!o)
        return;
    // The player is asked for a name only if he has seen the object's appearance and the kind is
    // neither identified nor already named. This comes before the unit is consumed, because o may
    // be gone afterwards.
    if (obj_has(o, os_appearance_seen) && !kind_identified(o->otyp) && !object_kinds[o->otyp].called)
        call_object_type(o);
    consume_one_unit(o);
}

void vanish_self_message()
{
    msg_plain("%sあなたは%s．", hero_is_hallucinating() ? "ワーオ！" : "げ！突然",
              prop_held(prop_see_invisible) ? "自分自身がちゃんと見えなくなった" : "自分自身が見えなくなった");
}

// Call this after the blindness itself has changed, since the last step tests the new state.
void blindness_toggled()
{
    game_context.status_refresh_wanted = true;
    sight_update_due = true;
    recalc_vision(0);
    // The weapon's extrinsic bit counts only while something is actually wielded.
    const bool warned_by_weapon = (hero.props[prop_warn_of_monster].extrinsic & mask_weapon) != 0
                                  && wielded_weapon;
    if (prop_held(prop_telepathy) || prop_held(prop_infravision) || warned_by_weapon)
        redisplay_monsters();
    if (warned_by_weapon)
        warning_glow_report(-1);
    // Only a hero who can now see looks over the belongings he acquired unseen.
    if (!hero_is_blind())
        notice_unseen_inventory();
}
