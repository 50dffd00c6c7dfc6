// The hero's timed conditions: the timeout arithmetic on a property word
// and the setters through which every start, change and end of one passes,
// with its message and the status, vision and delayed-killer follow-ups.
#include "core/item_use/property_timers.h"

#include <cstring>

#include "core/display/show_square.h"
#include "core/display/tmp_glyphs.h"
#include "core/end_game/killer_record.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/hero/body_parts.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/item_use/healing.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/artifacts.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"

namespace {

// The damage type a disease-defending artifact guards against.
constexpr int disease_damage = 33;

std::uint32_t& word_of(int prop)
{
    return hero.props[prop].intrinsic;
}

bool form_is_eyeless()
{
    return hero_monst.data && (hero_monst.data->sp_flags1 & m1_no_eyes) != 0;
}

// The condition went on or off without changing what the hero sees: his
// eyes tell him of it only as a passing flicker or itch.
void brief_eye_sensation(const char* covered_word, const char* view_word,
                         const char* back_word)
{
    if (form_is_eyeless())
        odd_feeling(nullptr, nullptr);
    else if (eyewear_covers_eyes(worn_eyewear))
        msg_your("%sは一瞬%s．", hero_body_part(BP_EYE), covered_word);
    else
        msg_your("視界は一瞬%sなったがまた%sなった．", view_word, back_word);
}

// A message the hero would get while he is asleep or fainted is lost on him.
bool shown_to_aware(bool show)
{
    return show && !hero_unaware();
}

bool state_changes(std::uint32_t old_word, long turns)
{
    return (old_word == 0) != (turns == 0);
}

// The ending of a condition whose word became zero takes its delayed killer
// with it.
void free_delayed(int id)
{
    dealloc_killer(lookup_delayed_killer(id));
}

// The deadly countdowns report a change of state with the caller's own
// text. Returns the new word.
std::uint32_t timer_with_message(int prop, long turns, const char* message)
{
    std::uint32_t& word = word_of(prop);
    const std::uint32_t old_word = word;
    set_prop_timeout(&word, turns);
    if (state_changes(old_word, turns)) {
        game_context.status_refresh_wanted = true;
        if (message)
            msg_plain("%s", message);
    }
    return word;
}

} // namespace

long clamp_timeout(long n)
{
    constexpr long largest = intrinsic_timeout;
    return n <= 0 ? 0 : n >= largest ? largest : n;
}

long timeout_plus(std::uint32_t word, long amount)
{
    return clamp_timeout(static_cast<long>(word & intrinsic_timeout) + amount);
}

std::uint32_t set_prop_timeout(std::uint32_t* word, long n)
{
    *word = (*word & ~intrinsic_timeout) | static_cast<std::uint32_t>(clamp_timeout(n));
    return *word;
}

std::uint32_t add_prop_timeout(std::uint32_t* word, long amount)
{
    return set_prop_timeout(word, timeout_plus(*word, amount));
}

void set_blind_timer(long turns, bool show)
{
    std::uint32_t& word = word_of(prop_blinded);
    const std::uint32_t old_word = word;
    const bool could_see = !hero_is_blind();
    word = turns != 0 ? 1 : 0;
    const bool will_see = !hero_is_blind();
    word = old_word;

    show = shown_to_aware(show);
    const bool halluc = hero_is_hallucinating();
    if (!could_see && will_see) {
        if (show) {
            if (halluc)
                msg_plain("げ！なにもかもがまた虹色に見える！");
            else
                msg_you("また見えるようになった．");
        }
    } else if (old_word != 0 && turns == 0 && show) {
        brief_eye_sensation("かゆくなった", "明るく", halluc ? "根暗に" : "普通に");
    }

    if (could_see && !will_see) {
        if (show)
            msg_plain("%s", halluc ? "暗いよー，狭いよー，恐いよー！" : "暗黒の雲があなたを覆った．");
        // The ball and chain are remembered by touch from now on.
        if (uball)
            bc_remember_under(0);
    } else if (old_word == 0 && turns != 0 && show) {
        brief_eye_sensation("ピクピクした", "薄暗く", halluc ? "ハッピーに" : "普通に");
    }

    set_prop_timeout(&word, turns);
    if (could_see != will_see)
        blindness_toggled();
}

void set_confusion_timer(long turns, bool show)
{
    std::uint32_t& word = word_of(prop_confused);
    show = shown_to_aware(show);
    if (turns == 0 && word != 0 && show)
        msg_you("%sがおさまった．", hero_is_hallucinating() ? "ヘロヘロ" : "混乱");
    if (state_changes(word, turns))
        game_context.status_refresh_wanted = true;
    set_prop_timeout(&word, turns);
}

void set_stun_timer(long turns, bool show)
{
    std::uint32_t& word = word_of(prop_stunned);
    show = shown_to_aware(show);
    if (turns == 0 && word != 0 && show)
        msg_you_feel("%s．", hero_is_hallucinating() ? "へろりらがおさまった" : "だんだんしっかりしてきた");
    if (turns != 0 && word == 0 && show) {
        if (hero.usteed)
            msg_you("鞍の上でぐらぐらした．");
        else
            msg_you("くらくらした．．．");
    }
    if (state_changes(word, turns))
        game_context.status_refresh_wanted = true;
    set_prop_timeout(&word, turns);
}

void set_deaf_timer(long turns, bool show)
{
    std::uint32_t& word = word_of(prop_deaf);
    const std::uint32_t old_word = word;
    show = shown_to_aware(show);
    set_prop_timeout(&word, turns);
    if (state_changes(old_word, turns)) {
        game_context.status_refresh_wanted = true;
        if (show) {
            if (old_word != 0)
                msg_you("また聞こえるようになった．");
            else
                msg_you("何も聞こえなくなった．");
        }
    }
}

void set_vomit_timer(long turns, bool show)
{
    std::uint32_t& word = word_of(prop_vomiting);
    const std::uint32_t old_word = word;
    show = shown_to_aware(show);
    set_prop_timeout(&word, turns);
    game_context.status_refresh_wanted = true;
    if (turns == 0 && old_word != 0 && show)
        msg_you("吐き気がおさまった．");
}

void set_slippery_timer(long turns)
{
    set_prop_timeout(&word_of(prop_slippery_fingers), turns);
    // The gloves' line of the inventory says whether they are slippery.
    if (worn_gloves)
        refresh_inventory_window();
}

bool set_halluc_timer(long turns, bool show, std::uint32_t blocker_mask)
{
    std::uint32_t& word = word_of(prop_hallucination);
    std::uint32_t& blockers = hero.props[prop_hallucination_resistance].extrinsic;
    const std::uint32_t old_word = word;
    bool changed = false;
    show = shown_to_aware(show);

    // Whether the hero sees the change or only feels it.
    const char* verb = hero_is_blind() ? "感じ" : "見え";

    if (blocker_mask != 0) {
        changed = word != 0;
        if (turns == 0)
            blockers |= blocker_mask;
        else
            blockers &= ~blocker_mask;
    } else {
        changed = blockers == 0 && state_changes(old_word, turns);
        set_prop_timeout(&word, turns);
        // A timeout that ran out while resisted was never seen.
        if (!changed && word == 0 && old_word != 0 && show) {
            if (form_is_eyeless())
                odd_feeling(nullptr, nullptr);
            else if (hero_is_blind())
                msg_your("%sは一瞬%s．", hero_body_part(BP_EYE), "かゆくなった");
            else
                msg_your("視界は一瞬%sなったがまた%sなった．", "おかしく", "普通に");
        }
    }

    if (changed) {
        if (!hero_is_hallucinating())
            mimic_hallucination_changed();
        if (hero.state_bits & state_engulfed) {
            show_swallowed_view(0);
        } else {
            redisplay_monsters();
            redisplay_objects();
            redisplay_traps();
        }
        refresh_inventory_window();
        game_context.status_refresh_wanted = true;
        if (show && turns == 0)
            msg_plain("何もかもが＊退屈＊に%sる．", verb);
        else if (show)
            msg_plain("ワーオ！何もかも虹色に%sる！", verb);
    }
    return changed;
}

void set_sick_timer(long turns, const char* cause, bool show, std::uint32_t kinds)
{
    std::uint32_t& word = word_of(prop_sick);
    const std::uint32_t old_word = word;

    if (turns > 0) {
        if (hero.props[prop_sickness_resistance].intrinsic != 0
            || (wielded_weapon && wielded_weapon->artifact
                && arti_defends_against(disease_damage, wielded_weapon)))
            return;
        if (old_word == 0)
            msg_you("病気で死にそうだ．");
        else if (show)
            msg_you("%s悪化したような気がする．",
                    turns <= static_cast<std::int32_t>(old_word) / 2 ? "さらに" : "もっと");
        set_prop_timeout(&word, turns);
        hero.sick_kind |= kinds & (sick_food_poisoning | sick_illness);
        game_context.status_refresh_wanted = true;
    } else if (old_word != 0 && (hero.sick_kind & kinds) != 0) {
        hero.sick_kind &= ~kinds;
        if (hero.sick_kind != 0) {
            if (show)
                msg_you("ちょっとよくなった．");
            // Only the timeout doubles: the source bits above it would
            // otherwise turn into a countdown of the largest length.
            set_prop_timeout(&word, 2 * static_cast<long>(prop_timeout(prop_sick)));
        } else {
            if (show)
                msg_plain("回復した．ああ助かった！");
            word = 0;
        }
        game_context.status_refresh_wanted = true;
    }

    killer_record* record = lookup_delayed_killer(delayed_sickness);
    if (word != 0) {
        exercise_attr(attr_con, false);
        if (!(turns == 0 && old_word != 0 && record))
            set_delayed_killer(delayed_sickness,
                               cause && std::strcmp(cause, "#wizintrinsic") == 0 ? 1 : 0, cause);
    } else {
        dealloc_killer(record);
    }
}

void set_slime_timer(long turns, const char* message)
{
    if (timer_with_message(prop_slimed, turns, message) == 0) {
        free_delayed(delayed_sliming);
        // A hero who passed himself off as a slime has no slime left to show.
        if (hero_monst.m_ap_type == disguise_monster && hero_monst.disguise == PM_GREEN_SLIME) {
            hero_monst.m_ap_type = disguise_none;
            hero_monst.disguise = 0;
        }
    }
}

void set_stoning_timer(long turns, const char* message, int killer_format, const char* killer)
{
    const std::uint32_t old_word = word_of(prop_stoned);
    if (timer_with_message(prop_stoned, turns, message) == 0)
        free_delayed(delayed_stoning);
    else if (old_word == 0)
        set_delayed_killer(delayed_stoning, killer_format, killer);
}
