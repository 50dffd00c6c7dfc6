// The per-turn countdown of the hero's timed properties and what happens as
// each runs out, with the crisis messages of the turns before, the trip of a
// fumbling hero and the thunderstorm of the air level. Everything here lives
// in the hero record; the module keeps no state of its own.
#include "core/hero/timed_properties.h"

#include <cstdio>
#include <cstring>

#include "core/commands/dispatch.h"
#include "core/display/light_source.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/wounded_legs.h"
#include "core/end_game/end_game.h"
#include "core/end_game/killer_record.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/arrival.h"
#include "core/hero/attributes.h"
#include "core/hero/body_parts.h"
#include "core/hero/capacity.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/item_use.h"
#include "core/item_use/property_timers.h"
#include "core/magic/magic.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"
#include "jp/phrases.h"

namespace {

// The moon_phase value that lifts the luck base by one in drift_luck.
constexpr int full_moon = 4;

// The whole intrinsic word: the timeout shares it with flag bits such as prop_special and
// from_outside. Storing 0 here drops the flags too, while set_prop_timeout is the way to change
// the count.
std::uint32_t& word_of(int prop)
{
    return hero.props[prop].intrinsic;
}

// Read afresh at each call, so the answer follows the hero through a change of shape.
const species& form()
{
    return species_table[hero.cur_form];
}

// Takes turns as a positive number and stores it negated: a count below zero means helpless turns,
// one above zero a repeated command.
void helpless_for(int turns, const char* reason, const char* recovery)
{
    set_multi_count(-turns);
    helpless_reason = reason;
    wake_up_text = recovery;
}

// Drops a pending repeat. A negative count is left alone, since zeroing it would end the hero's
// helplessness early.
void clear_positive_count()
{
    if (multi_count > 0)
        set_multi_count(0);
}

// The occupation goes on when tin_cures_threat accepts the property, so that the hero is not
// interrupted over the very tin that would save him.
void stop_unless_eating_cure(int property)
{
    if (!tin_cures_threat(property))
        stop_current_occupation();
}

// Only stretches deafness that is already running out: 1..4 becomes 5, while 0 stays 0 and 5 or
// more is kept. The dialogues call it near the end so that hearing does not come back just before
// the death.
void deafen_to_five()
{
    const std::uint32_t t = prop_timeout(prop_deaf);
    if (t > 0 && t < 5)
        set_prop_timeout(&word_of(prop_deaf), 5);
}

// A limbless form has no hands and feet to speak of.
void dialogue_line(const char* text)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s", text);
    if ((form().sp_flags1 & m1_no_limbs) == m1_no_limbs)
        replace_first(line, "手足", "先端");
    msg_plain("%s", line);
}

// Luck drifts back to its base once a period, unless a luck item holds it.
void drift_luck()
{
    // The base lies in -1..1: the full moon adds one, Friday the 13th takes one, and both together
    // cancel out.
    int base = game_flags.moon_phase == full_moon ? 1 : 0;
    if (game_flags.friday_13th)
        base -= 1;
    if (hero.luck == base)
        return;
    // With the amulet carried or the god angry, luck moves twice as often, by one point on turns
    // divisible by 300 instead of 600.
    const int period = (hero.carrying & carry_amulet) || hero.god_anger ? 300 : 600;
    if (turn_counter % period != 0)
        return;
    // With a luck item in the pack, luck can move only the way the sign of held allows: a negative
    // sign lets good luck fall, a positive one lets bad luck rise, and 0 freezes both.
    const bool free_to_drift = !find_carried_kind(KIND_LUCKSTONE) && carried_luck_sign(true) == 0;
    const int held = carried_luck_sign(false);
    if (hero.luck > base && (free_to_drift || held < 0))
        --hero.luck;
    else if (hero.luck < base && (free_to_drift || held > 0))
        ++hero.luck;
}

// Ends a borrowed shape when its turns run out.
void count_down_form()
{
    // Zero means no countdown is running. The test itself does the decrement, so the rest runs
    // only on the step from 1 to 0.
    if (hero.form_turns_left == 0 || --hero.form_turns_left != 0)
        return;
    // A hero who cannot change gets a new term instead of his own form: 1..100*level+1 turns, so
    // 1..501 at level 5. The +1 inside keeps the argument of rn2 above zero at level 0.
    if (prop_held(prop_unchanging))
        hero.form_turns_left = 1 + rn2(100 * form().sp_level + 1);
    else if (form().sp_flags2 & m2_lycanthrope)
        cure_hero_lycanthropy(false);
    else
        return_to_own_form();
}

// Spell protection wears off a point at a time. When the turn counter reaches 0 it is loaded again
// with the period and one point goes, so 3 points with a period of 10 take 20 turns more after the
// first loss.
void count_down_spell_protection()
{
    // Once no points are left, the last loaded counter runs down to 0 and stays there, without
    // another message.
    if (hero.spell_protection_turns == 0 || --hero.spell_protection_turns != 0
        || hero.spell_protection == 0)
        return;
    hero.spell_protection_turns = hero.spell_protection_period;
    --hero.spell_protection;
    // Has to follow the decrement, so that the armor class is worked out from the reduced
    // protection.
    recalc_hero_ac();
    if (!hero_is_blind())
        msg_no_repeat("あなたの回りの%s霧は%s．", color_or_halluc("金色の"),
                      hero.spell_protection ? "消えはじめた" : "消えた");
}

void count_down_gallop()
{
    if (hero.gallop_turns == 0)
        return;
    // The counter runs down even without a steed; the message needs one to name.
    if (--hero.gallop_turns == 0 && hero.usteed)
        msg_plain("%sは速駆けをやめた．", mname_def(hero.usteed));
}

// The killer of a timed death, from its delayed record when that has a
// name; the record is freed.
void killer_from_record(killer_record* record, int default_format, const char* default_name)
{
    // The name is copied out before the record is freed at the end. An empty name counts as no
    // record, and then both the format and the name come from the defaults.
    if (record && record->name[0]) {
        current_killer.format = record->format;
        copy_killer_name(current_killer.name, record->name);
    } else {
        current_killer.format = default_format;
        copy_killer_name(current_killer.name, default_name);
    }
    dealloc_killer(record);
}

void end_sickness(killer_record* record)
{
    msg_you("病気で死んだ．");
    killer_from_record(record, 0, "");
    // An empty name, which is what the default gives, is not looked up, and -1 stands for no
    // species.
    const int named = current_killer.name[0] ? species_from_name(current_killer.name) : -1;
    // A killer that is unique or bears a proper name gets format 1, whatever format the record
    // carried.
    if (named >= 0
        && ((species_table[named].sp_flags2 & m2_proper_name)
            || (species_table[named].sp_gen & gen_unique)))
        current_killer.format = 1;
    die_of_timed_property(end_poisoned, prop_sick);
    // Reached only when end_game returns, that is, when the hero lives on; both kinds of sickness
    // are then over.
    hero.sick_kind &= ~(sick_food_poisoning | sick_illness);
}

void end_stoning(killer_record* record)
{
    // Must be read before killer_from_record, which frees the record.
    const bool named = record && record->name[0];
    killer_from_record(record, 1, "石化攻撃で");
    // Only a recorded name needs the suffix; the default text is already a full phrase.
    if (named)
        append_killer_name(current_killer.name, "の攻撃で");
    die_of_timed_property(end_stoned, prop_stoned);
}

void end_strangling()
{
    current_killer.format = 1;
    copy_killer_name(current_killer.name,
                     (hero.state_bits & state_buried) ? "窒息して" : "首を絞められて");
    die_of_timed_property(end_died, prop_strangled);
    // Checked after the death sequence, so this matters to a hero who survived it: the amulet that
    // strangled him is used up.
    if (worn_amulet && worn_amulet->otyp == KIND_AMULET_STRANGLE) {
        msg_your("魔除けは消えた！");
        consume_one_unit(worn_amulet);
    }
}

// Each of these setters tells of the end only on the change from a running
// timeout to none, so the word is put back to 1 first.
void end_through_setter(int prop, void (*setter)(long, bool))
{
    set_prop_timeout(&word_of(prop), 1);
    setter(0, true);
}

// A trip happens only if the hero moved and is not levitating, but the timeout is renewed either
// way while a source remains.
void end_fumbling()
{
    if (hero.moved && !hero_is_levitating()) {
        fumble_trip();
        helpless_for(2, "へまをした隙に", "");
        if (inv_weight_over_cap() >= -499) {
            msg_you("大きな音をたてた！");
            wake_monsters_near_hero();
        }
    }
    // The flag goes before prop_held is asked, so it cannot by itself keep the fumbling alive.
    // While something else does, the next trip comes in 1..20 turns; without this new timeout, a
    // lasting source would cause a single trip.
    word_of(prop_fumbling) &= ~from_outside;
    if (prop_held(prop_fumbling))
        add_prop_timeout(&word_of(prop_fumbling), 1 + rn2(20));
}

void end_sleepiness()
{
    // A hero who is already unconscious or resists sleep skips this attack, and the next try comes
    // in 1..100 turns.
    if (hero_is_unconscious() || prop_held(prop_sleep_resistance)) {
        add_prop_timeout(&word_of(prop_sleepy), 1 + rn2(100));
    } else if (prop_held(prop_sleepy)) {
        msg_you("眠りに落ちた．");
        const int n = 1 + rn2(20);
        hero_fall_asleep(-n, true);
        // The sleep itself is added in, so the next attack falls 1..100 turns after its end: with
        // n = 7 the timeout is 8..107.
        add_prop_timeout(&word_of(prop_sleepy), n + 1 + rn2(100));
    }
}

void end_warning_of_monster()
{
    // Another source still gives the warning, so the species on record has to stay.
    if (prop_held(prop_warn_of_monster))
        return;
    warning_record& w = game_context.warning;
    w.species_index = -1;
    if (w.species_row) {
        // The name is read from the row before the pointer to it is cleared. A null row means
        // there was nothing to announce.
        msg_you("もはや%sを警告しなくなった．", plural_form(w.species_row->sp_name));
        w.species_row = nullptr;
    }
}

void end_invisibility()
{
    display_location(hero.x, hero.y);
    // Nothing changes to the eye if another source keeps the hero invisible or if the invisibility
    // was blocked all along.
    if (hero_is_invisible() || hero.props[prop_invisible].blocked != 0)
        return;
    if (!hero_is_blind()) {
        msg_you(prop_in_force(prop_see_invisible) ? "透きとおっていない．" : "もう透明ではない．");
        stop_current_occupation();
    }
}

void end_wall_passing()
{
    if (prop_held(prop_passes_walls))
        return;
    if (hero_walled_in())
        msg_you_feel("また閉じ込められたようだ．");
    else
        msg_plain("あなたは再び通常%sの状態になった．", hero_is_polymorphed() ? "ではない" : "");
}

void end_very_fast()
{
    const property& fast = hero.props[prop_fast];
    // By now the timeout is 0, so the word holds only flags. Another flag or an extrinsic source
    // keeps the hero very fast and the change silent; the permanent bit alone leaves him some
    // speed, and the message says he slowed only a little.
    if ((fast.intrinsic & ~intrinsic_permanent) == 0 && fast.extrinsic == 0)
        msg_you("%s遅くなったような気がした．", prop_permanent(prop_fast) ? "ちょっと" : "");
}

// What happens when a property's timeout has just run out.
void property_ran_out(int prop, bool was_flying)
{
    // Only the sickness, stoning and sliming cases use the record, and the functions they call
    // free it.
    killer_record* record = lookup_delayed_killer(prop);
    switch (prop) {
    case prop_stunned:
        end_through_setter(prop, set_stun_timer);
        // The whole word is tested, flags included, so the occupation is broken off only when
        // nothing intrinsic is left of the property.
        if (word_of(prop_stunned) == 0)
            stop_current_occupation();
        break;
    case prop_confused:
        end_through_setter(prop, set_confusion_timer);
        if (word_of(prop_confused) == 0)
            stop_current_occupation();
        break;
    case prop_blinded:
        end_through_setter(prop, set_blind_timer);
        if (!hero_is_blind())
            stop_current_occupation();
        break;
    case prop_deaf:
        end_through_setter(prop, set_deaf_timer);
        game_context.status_refresh_wanted = true;
        if (!hero_is_deaf())
            stop_current_occupation();
        break;
    case prop_sick:
        end_sickness(record);
        break;
    case prop_stoned:
        end_stoning(record);
        break;
    case prop_strangled:
        end_strangling();
        break;
    case prop_vomiting:
        set_vomit_timer(0, true);
        break;
    case prop_slippery_fingers:
        set_slippery_timer(0);
        break;
    case prop_slimed:
        turn_into_slime(record);
        break;
    case prop_hallucination:
        // The same step back to 1 as in end_through_setter, which cannot be used because this
        // setter takes a third argument.
        set_prop_timeout(&word_of(prop), 1);
        set_halluc_timer(0, true, 0);
        if (!hero_is_hallucinating())
            stop_current_occupation();
        break;
    case prop_fumbling:
        end_fumbling();
        break;
    case prop_wounded_legs:
        heal_wounded_legs(heal_legs_plain);
        stop_current_occupation();
        break;
    case prop_sleepy:
        end_sleepiness();
        break;
    case prop_see_invisible:
        // Seeing invisible things affects mimics, monsters and the hero's own square, so each is
        // brought up to date.
        update_mimic_blocking();
        redisplay_monsters();
        display_location(hero.x, hero.y);
        stop_current_occupation();
        break;
    case prop_warn_of_monster:
        end_warning_of_monster();
        break;
    case prop_monster_detection:
        redisplay_monsters();
        break;
    case prop_invisible:
        end_invisibility();
        break;
    case prop_levitation:
        stop_floating(prop_special | intrinsic_timeout, 0);
        break;
    case prop_flying:
        // The timeout is already 0 here, so the earlier state must come from the caller. A hero
        // who still flies by other means, or on his steed, does not land.
        if (was_flying && !hero_or_steed_flies()) {
            game_context.status_refresh_wanted = true;
            msg_you("着地した．");
            hero_spot_effects(true);
        }
        break;
    case prop_passes_walls:
        end_wall_passing();
        break;
    case prop_fast:
        end_very_fast();
        break;
    default:
        break;
    }
}

// Counts each running timeout down by one and handles those that reach zero.
void count_down_properties(bool was_flying)
{
    for (int prop = 0; prop < property_count; ++prop) {
        // Read as the loop gets to each property, so a handler that changes the timeout of a later
        // one takes effect in the same pass.
        const std::uint32_t left = prop_timeout(prop);
        if (left == 0)
            continue;
        // Stored before the handler runs: handlers find 0 and may set a new timeout, as fumbling
        // and sleepiness do.
        set_prop_timeout(&word_of(prop), left - 1);
        if (left == 1)
            property_ran_out(prop, was_flying);
    }
}

// What the sliming hero is becoming; a hallucinating hero sees anything.
const char* slime_name()
{
    return hero_is_hallucinating() ? random_mon_name(nullptr) : "緑スライム";
}

// Chooses how to name the pile: "it" after a message of kind 1, the top object's name if its look
// is known or the hero can see, and otherwise what a blind hero can tell by foot.
const char* trip_thing(obj* pile)
{
    if (last_message_kind == 1)
        return "それ";
    if ((pile->state & os_appearance_seen) || !hero_is_blind())
        return obj_full_name(pile);
    // A rock anywhere in the pile is enough, not just on top.
    for (const obj* o = pile; o; o = o->nexthere)
        if (o->otyp == KIND_ROCK)
            return "石";
    return "何か";
}

void trip_over_pile(obj* pile)
{
    const char* thing = trip_thing(pile);
    if (!hero_is_hallucinating()) {
        msg_you("%sにつまづいた．", thing);
    } else {
        // capitalize_first edits its text in place, and thing may be a string literal, so a copy
        // is changed.
        char raised[256];
        std::snprintf(raised, sizeof raised, "%s", thing);
        capitalize_first(raised);
        msg_plain("ぐわぁ！%sが%sに噛みついた！", raised, hero_body_part(BP_FOOT));
    }
    // Only the top object counts: with no boots on, touching a cockatrice or chickatrice corpse
    // petrifies a hero without resistance.
    if (!worn_boots && pile->otyp == KIND_CORPSE
        && (pile->species == PM_CHICKATRICE || pile->species == PM_COCKATRICE)
        && !prop_held(prop_stoning_resistance)) {
        char killer[256];
        std::snprintf(killer, sizeof killer, "%sの死体につまづいて",
                      species_table[pile->species].sp_name);
        turn_hero_to_stone(killer);
    }
}

void stumble_on_foot()
{
    switch (rn2(4)) {
    case 1:
        msg_you("自分の%sを踏んでつまづいた．",
                hero_is_hallucinating() ? "肘" : hero_body_part(BP_FOOT));
        break;
    case 2:
        msg_you("%s．", hero_is_hallucinating() ? "バナナの皮で滑った" : "滑って転びそうになった");
        break;
    case 3:
        msg_you("じたばたした．");
        break;
    default:
        msg_you("よろめいた．");
        break;
    }
}

void stumble_in_saddle()
{
    switch (rn2(4)) {
    case 1: msg_you("あぶみを踏み外してしまった．"); break;
    case 2: msg_you("手綱を放してしまった．"); break;
    case 3: msg_you("サドルホーンにぶつかってしまった．"); break;
    default: msg_you("すべって鞍の片側にずれてしまった．"); break;
    }
    // Whichever message was drawn, the stumble ends with the hero out of the saddle.
    steed_dismount(1);
}

} // namespace

// Runs one turn of all the countdowns. Luck comes first and drifts even while the hero is
// invulnerable, a state that halts everything after it.
void run_turn_timeouts()
{
    drift_luck();
    if (hero.state_bits & state_invulnerable)
        return;

    // The dialogues run before the countdown and so see the timeout not yet lowered: at 1 the last
    // message appears, and later in the same call the property runs out.
    if (word_of(prop_stoned))
        stoning_dialogue();
    if (word_of(prop_slimed))
        slime_dialogue();
    if (word_of(prop_vomiting))
        vomiting_dialogue();
    if (word_of(prop_strangled))
        strangling_dialogue();
    // Only a timeout has turns to warn about, so the flags that stoning and the others let through
    // are ignored here.
    if (prop_timeout(prop_levitation))
        levitation_dialogue();
    if (prop_timeout(prop_passes_walls))
        phasing_dialogue();

    count_down_form();
    if (hero.face_blind_turns)
        --hero.face_blind_turns;
    count_down_spell_protection();
    count_down_gallop();
    // Taken before any timeout drops, so that property_ran_out can tell a landing from never
    // having flown.
    const bool was_flying = hero_or_steed_flies();
    count_down_properties(was_flying);
    run_due_timers();
}

void stoning_dialogue()
{
    const std::uint32_t t = prop_timeout(prop_stoned);
    switch (t) {
    case 5:
        dialogue_line("あなたはのろくなった．");
        // Clears the whole word, so intrinsic speed is lost as well and does not return if the
        // stoning is cured.
        word_of(prop_fast) = 0;
        clear_positive_count();
        break;
    case 4:
        dialogue_line("あなたの手足は硬直した．");
        // At 4 a curing tin may still be finished; at 3 the occupation is stopped in any case.
        stop_unless_eating_cure(prop_stoned);
        clear_positive_count();
        break;
    case 3:
        dialogue_line("あなたの手足は石化した．");
        stop_current_occupation();
        // Three turns of helplessness cover the timeouts 3, 2 and 1, right up to the death.
        helpless_for(3, "石化しつつある時に", "また動けるようになった．");
        if (prop_held(prop_wounded_legs) && !hero.usteed)
            heal_wounded_legs(heal_legs_stoning);
        break;
    case 2:
        dialogue_line("あなたは石になった．");
        deafen_to_five();
        // Vomiting and sliming are called off, so that they do not run on in a hero of stone.
        set_vomit_timer(0, false);
        set_slime_timer(0, nullptr);
        break;
    case 1:
        dialogue_line("あなたは彫像になった．");
        break;
    default:
        break;
    }
    exercise_attr(attr_dex, false);
}

void slime_dialogue()
{
    const std::uint32_t t = prop_timeout(prop_slimed);
    // Halving gives each stage two turns: timeouts 7 and 6 are both stage 3. The effects below run
    // on both, while the message is kept for the odd one, so the lines come at 9, 7, 5, 3 and 1.
    const std::uint32_t a = t / 2;
    if (a == 1) {
        // In the last stage the hero is already shown as a green slime, though his form has not
        // changed yet.
        hero_monst.m_ap_type = disguise_monster;
        hero_monst.disguise = PM_GREEN_SLIME;
    }
    if ((t & 1) && a <= 4) {
        char line[256] = "";
        switch (a) {
        case 4:
            if (!hero_is_blind())
                std::snprintf(line, sizeof line, "少し%sなった．",
                              adjective_to_adverb(color_or_halluc("緑色の")));
            break;
        case 3: std::snprintf(line, sizeof line, "手足が溶けはじめた．"); break;
        case 2: std::snprintf(line, sizeof line, "肌がどろどろになってきた．"); break;
        case 1: std::snprintf(line, sizeof line, "%sになりはじめた．", slime_name()); break;
        default: std::snprintf(line, sizeof line, "%sになってしまった．", slime_name()); break;
        }
        // A blind hero cannot see the change of color, so at stage 4 his line stays empty and is
        // not shown.
        if (line[0])
            dialogue_line(line);
    }
    switch (a) {
    case 1:
        // Sliming this far along cancels stoning, just as stoning_dialogue cancels sliming at 2.
        set_stoning_timer(0, nullptr, 0, nullptr);
        break;
    case 2:
        deafen_to_five();
        break;
    case 3:
        word_of(prop_fast) = 0;
        stop_unless_eating_cure(prop_slimed);
        clear_positive_count();
        break;
    default:
        break;
    }
    exercise_attr(attr_dex, false);
}

// Messages come at every third timeout from 15 to 3, and the effects between them: confusion at 10
// and 7, stunning at 7, and the vomiting itself at 1.
void vomiting_dialogue()
{
    const std::uint32_t t = prop_timeout(prop_vomiting);
    const bool cannot_vomit = no_vomit_kind(&form());
    switch (t) {
    case 15: msg_you("ちょっと吐き気がした．"); break;
    case 12: msg_you("少し混乱した．"); break;
    case 9: msg_you("まともに思考できなくなった．"); break;
    case 6: msg_you("とても気分が悪くなった．"); break;
    case 3:
        if (cannot_vomit)
            msg_you("気分の悪さが抑えられなくなった．");
        else
            msg_you(hero_is_hallucinating() ? "リバース寸前だ！" : "突然嘔吐した．");
        break;
    default:
        break;
    }
    if (t == 7) {
        // Adds 2..8 turns to whatever stunning is already running instead of replacing it.
        set_stun_timer(timeout_plus(word_of(prop_stunned), rn_dice(2, 4)), false);
        stop_unless_eating_cure(prop_vomiting);
    }
    if (t == 7 || t == 10) {
        set_confusion_timer(timeout_plus(word_of(prop_confused), rn_dice(2, 4)), false);
        clear_positive_count();
    }
    if (t == 1) {
        stop_current_occupation();
        if (!cannot_vomit) {
            // The nutrition goes first, so hunger_state is read after the loss.
            reduce_nutrition(20);
            if (hero.hunger_state < 4)
                msg_you("%s！", hero_is_hallucinating() ? "リバースした" : "吐いた");
            start_vomiting();
        }
    }
    exercise_attr(attr_con, false);
}

void strangling_dialogue()
{
    const std::uint32_t t = prop_timeout(prop_strangled);
    const bool breathless = prop_held(prop_magical_breathing) || (form().sp_flags1 & m1_breathless);
    // A hero who needs no breath gets the lines about neck and blood; others get them one turn in
    // 50. The roll is made anew each turn, so the two sets can mix, and it is not drawn at all for
    // the breathless.
    if (breathless || rn2(50) == 0) {
        const char* neck = hero_body_part(BP_NECK);
        switch (t) {
        case 5: msg_plain("あなたの%sは絞めつけられた．", neck); break;
        case 4: msg_plain("血液のめぐりが悪くなった．"); break;
        case 3: msg_plain("%sの圧力が高くなった．", neck); break;
        case 2: msg_plain("意識が遠くなってきた．"); break;
        case 1: msg_plain("あなたは窒息した．"); break;
        default: break;
        }
    } else {
        switch (t) {
        case 5: msg_plain("あなたは呼吸が困難になった．"); break;
        case 4: msg_plain("あなたは苦しくてあえいだ．"); break;
        case 3: msg_plain("あなたはもう呼吸ができない．"); break;
        case 2: msg_plain("あなたは%sなった．", adjective_to_adverb("青い")); break;
        case 1: msg_plain("あなたは窒息した．"); break;
        default: break;
        }
    }
    exercise_attr(attr_str, false);
}

void levitation_dialogue()
{
    // An extrinsic source will hold the hero up after the timeout, so a warning would be false.
    if (hero.props[prop_levitation].extrinsic)
        return;
    const std::uint32_t t = prop_timeout(prop_levitation);
    const int typ = level.levl[hero.x][hero.y].typ;
    if (!(t & 1) || !(typ > 21 || is_water_or_lava(hero.x, hero.y)))
        return;
    // Timeout 5 gives 2 and 3 gives 1, so the two warnings come two turns apart; at 1 the result
    // is 0 and nothing is said.
    const std::uint32_t a = (t - 1) / 2;
    if (a == 2)
        msg_plain("あなたの浮き具合は少し低くなった．");
    else if (a == 1)
        msg_plain("あなたはぐらぐら揺れはじめた．");
}

void phasing_dialogue()
{
    // Worn or permanent phasing outlasts the timeout, so there is no end to warn of. Otherwise the
    // warnings come at 5 and 3, as for levitation.
    if (hero.props[prop_passes_walls].extrinsic || prop_permanent(prop_passes_walls))
        return;
    const std::uint32_t t = prop_timeout(prop_passes_walls);
    if (!(t & 1))
        return;
    const std::uint32_t a = t / 2;
    if (a == 2)
        msg_plain("あなたは膨らみはじめた気がする．");
    else if (a == 1)
        msg_plain("あなたは少したるんだ気がする．");
}

void die_of_timed_property(int cause, int property)
{
    // The timeout has already reached 0, so this bit keeps the property marked while end_game
    // runs. If the hero survives, it is taken off again.
    word_of(property) |= prop_special;
    end_game(cause);
    word_of(property) &= ~prop_special;
    game_context.status_refresh_wanted = true;
}

void turn_into_slime(killer_record* record)
{
    // A hero already in that form has nothing to turn into and does not die, but the record must
    // still be freed.
    if (hero_is_polymorphed() && hero.cur_form == PM_GREEN_SLIME) {
        dealloc_killer(record);
        return;
    }
    killer_from_record(record, 2, "緑スライムになった");
    // Has to come before the change of shape, while form() still describes the body that gives the
    // light.
    if (species_gives_light(&form()))
        del_light_source(light_monster, owner_of(&hero_monst));

    std::uint8_t& vitals = species_vitals[PM_GREEN_SLIME].vital_flags;
    // The genocide mark is lifted for the change of shape, so that it does not stand in the way,
    // and put back right after. vitals is a reference, so this edits the table itself.
    const std::uint8_t genocided = vitals & vital_genocided;
    vitals &= ~vital_genocided;
    polymorph_into(PM_GREEN_SLIME);
    vitals |= genocided;

    die_of_timed_property(end_turned_slime, prop_slimed);
    // Reached if the hero survives the first death: as a green slime he belongs to a genocided
    // species, and so he dies a second time, of that. The test relies on the mark having been
    // restored above.
    if (vitals & vital_genocided) {
        current_killer.format = 1;
        copy_killer_name(current_killer.name, "スライム虐殺");
        char text[] = "緑スライムは虐殺されました．．．";
        if (last_message_kind == 6)
            msg_plain("はい，そうです．%s", capitalize_first(text));
        else
            msg_plain("ざんねんですが%s", text);
        end_game(end_genocided);
    }
}

// Returns whether there was any slime to burn, so the caller can tell if something happened.
bool slime_burns_off()
{
    if (!word_of(prop_slimed))
        return false;
    set_slime_timer(0, "あなたを覆っていたスライムは焼け落ちた！");
    return true;
}

void fumble_trip()
{
    obj* pile = level.object_grid[hero.x][hero.y];
    // A rider does not trip over what lies below his steed, nor does a hero above the water over
    // what lies under it.
    if (pile && hero.usteed)
        pile = nullptr;
    if (pile && is_water(hero.x, hero.y) && !(hero.state_bits & state_underwater))
        pile = nullptr;

    if (pile) {
        trip_over_pile(pile);
        return;
    }
    // Two times in three on ice. The roll comes first, so it is drawn off the ice too; swapping
    // the tests would change the random sequence.
    if (rn2(3) != 0 && ice_at(hero.x, hero.y)) {
        msg_plain("%sは氷の上で滑った．", hero.usteed ? mname_def(hero.usteed) : "あなた");
        return;
    }
    if (!hero.usteed)
        stumble_on_foot();
    else
        stumble_in_saddle();
}

void air_level_lightning()
{
    // One call in eight brings a storm. On other levels no random number is drawn.
    if (!hero_on_named_level(named_levels.air) || rn2(8) != 0)
        return;
    // The start, 1..64, is doubled until it passes 64, which sets the number of bolts: 33..64
    // gives one, 17..32 two, and 1 gives seven. So half the storms have a single bolt.
    for (int c = 1 + rn2(64); c <= 64; c *= 2) {
        // Each bolt looks for a cloud square at random, and comes to nothing if none turns up in
        // time.
        for (int draws = 0; draws < 100; ++draws) {
            const int x = 1 + rn2(79);
            const int y = rn2(21);
            // A cloud found on the last draw comes too late to strike from.
            if (level.levl[x][y].typ != CLOUD || draws == 99)
                continue;
            const int dx = rn2(3) - 1;
            const int dy = rn2(3) - 1;
            // One draw in nine has no direction; that bolt is spent without a ray.
            if (dx != 0 || dy != 0)
                fire_ray(-15, 8, x, y, dx, dy);
            break;
        }
    }
    if (level.levl[hero.x][hero.y].typ == CLOUD) {
        msg_plain("ピカッ！！ゴロゴロゴロゴロ！！ドーン！");
        // Adds 30..49 turns of deafness, even to an invulnerable hero, who is spared only the
        // helplessness below.
        add_prop_timeout(&word_of(prop_deaf), 30 + rn2(20));
        game_context.status_refresh_wanted = true;
        if (!(hero.state_bits & state_invulnerable)) {
            stop_current_occupation();
            helpless_for(3, "雷の嵐を避けている時に", "");
        }
    } else {
        msg_you_hear("雷の音を聞いた．");
    }
}
