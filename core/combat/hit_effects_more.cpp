// The work of each damage type in a monster's landed blow on the hero:
// resistances, chances and messages, what is burnt, frozen, drained, held,
// stolen or moved, and how much of the damage is left for the final steps.
#include <cstdio>

#include "core/combat/combat.h"
#include "core/combat/hit_effects.h"
#include "core/combat/hit_effects_steps.h"
#include "core/combat/monster_attacks.h"
#include "core/combat/weapon_damage.h"
#include "core/display/show_monster.h"
#include "core/display/tmp_glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/end_game/killer_record.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/body_parts.h"
#include "core/hero/experience.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/item_use/item_use.h"
#include "core/item_use/property_timers.h"
#include "core/magic/magic.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/artifacts.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "core/options/system_options.h"

namespace {

// Decides what each damage type does to the hero. apply_damage_type picks a handler, which prints
// its own hit message, rolls its chances and edits the shared hit_context, above all the damage.
// Returning go_on hands that damage to mon_hits_hero for the final steps, so it must stay
// negative; an attack_ outcome ends the blow at once. Handlers test either h.uncancelled, which
// includes the roll against the hero's worn cancellation, or hit_mon_cancelled, which ignores his
// armour; the two are not interchangeable.
constexpr int go_on = -1;
constexpr int erode_rust = 1, erode_rot = 2, erode_corrode = 3;

bool hero_form_is(int species_index)
{
    return hero.cur_form == species_index;
}

// A negative count means turns of helplessness still to run. Sleep and paralysis test it first, so
// a new blow does not replace a spell already under way.
bool hero_helpless()
{
    return multi_count < 0;
}

void hit_message(hit_context& h)
{
    report_mon_hit(h.m, h.attack);
}

// Without the level forbidding it the monster vanishes elsewhere on it.
void attacker_teleports(monst* m)
{
    if (!teleport_blocked_here(m))
        rloc(m, false);
}

// The hero is turned to stone some turns from now unless he resists or a
// stone golem's form saves him. True when the countdown started.
bool start_stoning(monst* m)
{
    // A countdown already running is left as it is, neither restarted nor shortened.
    if (prop_timeout(prop_stoned) || prop_held(prop_stoning_resistance))
        return false;
    // The polymorph must succeed to save the hero; if it fails the stoning goes ahead.
    if (becomes_stone_golem(&hero_form()) && polymorph_into(PM_STONE_GOLEM))
        return false;
    int format = 0;
    const char* killer = m->data->sp_name;
    if (m->data->sp_gen & gen_unique) {
        format = 1;
        if (!(m->data->sp_flags2 & m2_proper_name))
            killer = namebuf_copy(killer);
    }
    set_stoning_timer(5, nullptr, format, killer);
    return true;
}

// attack_hit when a cockatrice corpse began the hero's stoning, else go_on.
int physical_hit(hit_context& h)
{
    monst* m = h.m;
    if (h.attack->type == AT_HUG) {
        if (hit_form_holds_victims())
            return go_on;
        // A free hero is seized half the time. If the grab slides off, the squeeze does no damage
        // either; once he is held, later hugs by the same monster crush him.
        if (!hero.ustuck && rn2(2)) {
            if (grab_slides_off(m, h.attack)) {
                h.dmg = 0;
            } else {
                hero.ustuck = m;
                msg_plain("%sにつかまえられている！", mname_def_cap(m));
            }
        } else if (hero.ustuck == m) {
            exercise_attr(attr_str, false);
            msg_you("%sている．", m->mnum == PM_ROPE_GOLEM ? "首を絞められ" : "押しつぶされ");
        }
        return go_on;
    }
    obj* weapon = mon_attack_weapon;
    if (h.attack->type == AT_WEAPON && weapon) {
        if (weapon->otyp == KIND_CORPSE
            && (weapon->species == PM_COCKATRICE || weapon->species == PM_CHICKATRICE)) {
            h.dmg = 1;
            msg_plain("%sは%sの死体で攻撃した．", mname_def_cap(m),
                      species_table[weapon->species].sp_name);
            // The first touch of such a corpse is settled by the stoning attempt alone, with no
            // weapon roll. A hero already turning to stone takes the 1 point plus the roll below.
            if (!prop_timeout(prop_stoned)) {
                return start_stoning(m) ? attack_hit : go_on;
            }
        } else {
            h.dmg = 0;
        }
        h.dmg += weapon_damage_roll(weapon, &hero_monst);
        obj* gloves = which_armor(m, mask_gloves);
        // Gauntlets of power add 3..6.
        if (gloves && gloves->otyp == KIND_POWER_GAUNTLETS)
            h.dmg += 3 + rn2(4);
        if (h.dmg < 1)
            h.dmg = 1;
        // An artifact may change the damage through the pointer, and when it reports an effect of
        // its own the usual hit message is left out. If it brings the damage to 0, the silver,
        // splitting and weapon erosion below are skipped.
        if (!weapon->artifact
            || !artifact_hit_effects(m, &hero_monst, weapon, &h.dmg, mon_attack_roll))
            hit_message(h);
        if (!h.dmg)
            return go_on;
        const int material = kind_material(object_kinds[weapon->otyp]);
        if (material == MAT_SILVER
            && (hero.lycanthropy >= 0 || silver_harms_species(&hero_form()))) {
            msg_plain("あなたの体は銀で焼かれた！");
            exercise_attr(attr_con, false);
        }
        // Armour is applied here on a copy because the split needs the real loss now; h.dmg still
        // holds the full amount for the common steps if no split happens.
        int tmp = h.dmg;
        if (hero.armor_class < 0) {
            tmp -= rn_1_to(-hero.armor_class);
            if (tmp < 1)
                tmp = 1;
        }
        // More than one hit point must remain, since clone_hero refuses to divide less. With 10
        // hit points and a loss of 8, the 2 left split into 1 and 1. The loss is taken on the
        // spot, so h.dmg is cleared to keep it from being taken twice.
        if (hero.form_hp - tmp > 1 && (material == MAT_IRON || material == MAT_METAL)
            && (hero_form_is(PM_BLACK_PUDDING) || hero_form_is(PM_BROWN_PUDDING))) {
            if (tmp > 1)
                exercise_attr(attr_str, false);
            hero.form_hp -= tmp;
            hit_status_changed();
            h.dmg = 0;
            if (clone_hero())
                msg_plain("%sの攻撃によってあなたは分裂した！", mname_def(m));
        }
        erode_weapon_on_hit(&hero_monst, weapon);
        return go_on;
    }
    // A harmless touch from the monster already holding the hero passes without a message.
    if (!(h.attack->type == AT_TOUCH && hero.ustuck == m && h.dmg == 0))
        hit_message(h);
    return go_on;
}

void fire_hit(hit_context& h)
{
    hit_message(h);
    // Cancellation, of the monster or by worn items, stops the fire and its damage together; only
    // the hit message remains.
    if (!h.uncancelled) {
        h.dmg = 0;
        return;
    }
    msg_plain("あなたは%s！", burn_description(&hero_form(), h.attack));
    // The form burns up whatever its hit points, and h.dmg is kept, so the final steps take the
    // rolled damage from the hero in his own shape.
    if (hero_form_is(PM_PAPER_GOLEM) || hero_form_is(PM_STRAW_GOLEM)) {
        msg_you("炎に包まれた！");
        return_to_own_form();
        return;
    }
    // Resistance spares the hero but not his pack: the item rolls below still run, as they do for
    // cold and shock.
    if (prop_held(prop_fire_resistance)) {
        msg_plain("火はぜんぜん熱くない！");
        h.dmg = 0;
    }
    const int lvl = h.m->exp_level;
    // The chance grows with the attacker's level: level 5 beats a roll of 0..19 one time in four,
    // and the 0..24 roll for spellbooks one time in five. Each class of item is rolled separately.
    if (lvl > rn2(20))
        destroy_hero_items(CLASS_SCROLL, AD_FIRE);
    if (lvl > rn2(20))
        destroy_hero_items(CLASS_POTION, AD_FIRE);
    if (lvl > rn2(25))
        destroy_hero_items(CLASS_SPELLBOOK, AD_FIRE);
    slime_burns_off();
}

void cold_hit(hit_context& h)
{
    hit_message(h);
    if (!h.uncancelled) {
        h.dmg = 0;
        return;
    }
    msg_you("氷で覆われた！");
    if (prop_held(prop_cold_resistance)) {
        msg_plain("氷は冷さを感じさせない！");
        h.dmg = 0;
    }
    // Potions are the one class at risk from cold, at the attacker's level in twenty.
    if (h.m->exp_level > rn2(20))
        destroy_hero_items(CLASS_POTION, AD_COLD);
}

void shock_hit(hit_context& h)
{
    hit_message(h);
    if (!h.uncancelled) {
        h.dmg = 0;
        return;
    }
    msg_you("電撃をくらった！");
    if (prop_held(prop_shock_resistance)) {
        msg_plain("電撃はしびれを感じさせない！");
        h.dmg = 0;
    }
    // Wands and rings get separate rolls, so one shock can reach both.
    if (h.m->exp_level > rn2(20))
        destroy_hero_items(CLASS_WAND, AD_SHOCK);
    if (h.m->exp_level > rn2(20))
        destroy_hero_items(CLASS_RING, AD_SHOCK);
}

void sleep_hit(hit_context& h)
{
    hit_message(h);
    // One blow in five sends the hero to sleep for 1..10 turns; the length is passed as a negative
    // number. The ordinary damage stands whether or not he sleeps.
    if (h.uncancelled && !hero_helpless() && rn2(5) == 0 && !prop_held(prop_sleep_resistance)) {
        hero_fall_asleep(-rn_1_to(10), true);
        if (!hero_is_blind())
            msg_you("%sに眠らされた！", mname_def(h.m));
        else
            msg_you("眠りにおちた！");
    }
}

void poison_hit(hit_context& h)
{
    hit_message(h);
    // The poison works one time in eight, and only if cancellation lets it through; otherwise the
    // blow is an ordinary one with its damage unchanged.
    if (!h.uncancelled || rn2(8) != 0)
        return;
    const int type = h.attack->damage_type;
    // Strength is the fallback, so a new poison type sent here without its own test would drain
    // strength.
    const int attr = type == AD_POISON_DEX ? attr_dex : type == AD_POISON_CON ? attr_con : attr_str;
    char cause[mon_name_buffer_size];
    std::snprintf(cause, sizeof cause, "%sの%s", mname_def_cap(h.m),
                  poison_source_word(h.m, h.attack));
    hero_poisoned(cause, attr, h.m->data->sp_name, 30, false);
}

void acid_hit(hit_context& h)
{
    hit_message(h);
    // The acid splashes one time in three, and without a splash there is no damage at all. Worn
    // cancellation plays no part, as the monster's own state is tested.
    if (hit_mon_cancelled(h.m) || rn2(3) != 0) {
        h.dmg = 0;
        return;
    }
    const char* acid = liquid_or_halluc("酸");
    if (prop_held(prop_acid_resistance)) {
        msg_plain("%sで覆われた．しかし傷つかない．", acid);
        h.dmg = 0;
    } else {
        msg_plain("%sで覆われ焼けた！", acid);
        exercise_attr(attr_str, false);
    }
}

void blinding_hit(hit_context& h)
{
    if (can_be_blinded_by(h.m, &hero_monst, h.attack->type, nullptr)) {
        if (!hero_is_blind())
            msg_plain("%sの攻撃で目が見えなくなった！", mname_def_cap(h.m));
        // The rolled damage is used as turns of blindness added to those still running, which is
        // why it is cleared afterwards: this attack costs no hit points.
        set_blind_timer(timeout_plus(hero.props[prop_blinded].intrinsic, h.dmg), false);
        // Asked again after the timer is set, because a hero may still see in spite of it.
        if (!hero_is_blind())
            msg_your("視界がはっきりした．");
    }
    h.dmg = 0;
}

void paralysis_hit(hit_context& h)
{
    hit_message(h);
    if (!h.uncancelled || hero_helpless() || rn2(3) != 0)
        return;
    // Free action is tested after the one-in-three roll, so the momentary stiffness shows that a
    // paralysis was really averted.
    if (hero.props[prop_free_action].extrinsic) {
        msg_you("一瞬硬直した．");
        return;
    }
    if (!hero_is_blind())
        msg_plain("%sによって動けなくなった！", mname_def(h.m));
    else
        msg_you("動けない！");
    wake_up_text = "また動けるようになった．";
    // A negative count makes the hero helpless for 1..10 turns. The wake-up text and the reason
    // belong to the same spell and must be set along with it.
    set_multi_count(-rn_1_to(10));
    helpless_reason = "怪物に麻痺させられた隙に";
    exercise_attr(attr_dex, false);
}

void legs_hit(hit_context& h)
{
    const bool left = rn2(2) != 0;
    // The ring masks double as the marks for the left and right side expected by hurt_hero_legs,
    // so the side in the message and the injured leg agree.
    const int side = left ? static_cast<int>(mask_left_ring) : static_cast<int>(mask_right_ring);
    const char* side_word = left ? "左" : "右";
    const char* leg = hero_body_part(BP_LEG);
    const char* name = mname_def_cap(h.m);
    const bool off_ground = hero.usteed || hero_is_levitating() || prop_in_force(prop_flying);
    // A hero riding, levitating or flying is out of reach unless the attacker flies as well.
    if (off_ground && !(h.m->data->sp_flags1 & m1_flies)) {
        msg_plain("%sはあなたの%s%sに攻撃しようとした！", name, side_word, leg);
        h.dmg = 0;
        return;
    }
    if (hit_mon_cancelled(h.m)) {
        msg_plain("%sはあなたの%s%sに鼻をすりよせた！", name, side_word, leg);
        h.dmg = 0;
        return;
    }
    if (worn_boots) {
        // Low boots and iron shoes leave the leg exposed half the time. Failing that, any footwear
        // is pierced one time in five, which gives those two kinds 60 percent in all; a mere
        // scratch does no damage and no injury.
        if (rn2(2) && (worn_boots->otyp == KIND_LOW_BOOTS || worn_boots->otyp == KIND_IRON_SHOES)) {
            msg_plain("%sはあなたの%s%sをちくりと刺した！", name, side_word, leg);
        } else if (rn2(5) == 0) {
            msg_plain("%sはあなたの%sの靴ごしにちくりと刺した！", name, side_word);
        } else {
            msg_plain("%sはあなたの%sの靴をひっかいた！", name, side_word);
            h.dmg = 0;
            return;
        }
    } else {
        msg_plain("%sはあなたの%s%sをちくりと刺した！", name, side_word, leg);
    }
    const int dex = attr_current(attr_dex);
    // Dexterity shortens the injury: 15 gives 1..45 turns. The guard keeps the roll's range at 1
    // or more.
    hurt_hero_legs(side, rn_1_to(60 - dex > 0 ? 60 - dex : 1));
    exercise_attr(attr_str, false);
    exercise_attr(attr_dex, false);
}

// Returns attack_hit when the stoning began, else go_on.
int stoning_hit(hit_context& h)
{
    hit_message(h);
    if (rn2(3) != 0)
        return go_on;
    if (hit_mon_cancelled(h.m)) {
        msg_you_hear("%sがゴホッゴホッという音を聞いた！", mname_def(h.m));
        return go_on;
    }
    msg_you_hear("%sがシューッという声を聞いた！", mname_def(h.m));
    // After the one-in-three hiss, the stoning starts one time in ten, so about one blow in
    // thirty. In moon phase 0 the hiss is enough by itself unless the hero carries a lizard
    // corpse.
    if (rn2(10) == 0 || (moon_phase() == 0 && !carrying_lizard_corpse())) {
        // Returning attack_hit drops the rolled damage; if the hero resists, the blow goes on and
        // the damage counts.
        if (start_stoning(h.m))
            return attack_hit;
    }
    return go_on;
}

int theft_hit(hit_context& h)
{
    monst* m = h.m;
    // Animals snatch and run, while other thieves use charm and teleport. That split decides the
    // message, the effect of cancellation and the way of escape.
    const bool animal = (m->data->sp_flags1 & m1_animal) != 0;
    if (animal) {
        hit_message(h);
        if (hit_mon_cancelled(m))
            return go_on;
    } else if (has_damage_type(&hero_form(), AD_SEDUCE)
               || has_damage_type(&hero_form(), AD_SEDUCE_MORE)) {
        msg_plain("%sは%s．", mname_def_cap(m),
                  hero_is_deaf() ? "何かを言ったが聞こえなかった"
                  : m->minvent   ? "ある迷宮探検家が置いてった品物を自慢した"
                                 : "最近窃盗がいかに困難か淡々と述べた");
        attacker_teleports(m);
        return attack_attacker_left;
    } else if (hit_mon_cancelled(m)) {
        if (!hero_is_blind()) {
            const bool female = game_flags.female;
            msg_plain("%sはあなたを%sしようとした，しかしあなたは%s．", mname_adj_cap(m, "地味な"),
                      female ? "魅了" : "誘惑", female ? "影響を受けない" : "興味がない");
        }
        // A cancelled thief steals nothing, but still leaves two times in three.
        if (rn2(3)) {
            attacker_teleports(m);
            return attack_attacker_left;
        }
        return go_on;
    }
    char taken[mon_name_buffer_size];
    taken[0] = '\0';
    const int got = mon_steals_from_hero(m, taken);
    // A negative answer means the thief did not survive the theft, so the caller must not use the
    // monster further. Zero means nothing was taken and the blow goes on with its damage.
    if (got < 0)
        return attack_attacker_died;
    if (got == 0)
        return go_on;
    if (!animal) {
        // The outcome is attack_attacker_left even where the level forbids teleporting and the
        // thief stays put; in either case the rolled damage is not taken.
        attacker_teleports(m);
    } else {
        if (taken[0] && sees_monster(m))
            msg_plain("%sは%sを持って逃げ出した．", mname_def_cap(m), taken);
        make_monster_flee(m, 0, false, false);
    }
    return attack_attacker_left;
}

void teleport_hit(hit_context& h)
{
    hit_message(h);
    if (!h.uncancelled)
        return;
    if (game_flags.verbose) {
        const bool controlled = prop_held(prop_teleport_control) && !prop_timeout(prop_stunned)
            && !hero_is_unconscious();
        msg_plain("自分のいる位置が突然%s不明確になった！", controlled ? "" : "とても");
    }
    teleport_hero();
    // The blow that moved the hero never kills him where he lands.
    const bool half = prop_held(prop_half_physical_damage);
    const int cur = hero_current_hp();
    // The hit points are read after the teleport, and the halving that mon_hits_hero will apply is
    // foreseen here with the same rounding.
    const int felt = half ? (h.dmg + 1) / 2 : h.dmg;
    if (felt >= cur) {
        // Leaves one hit point. With halving, 10 hit points and 25 damage, 13 would be felt; h.dmg
        // becomes 9 * 2 = 18, which the later halving turns back into 9.
        h.dmg = cur - 1;
        if (half)
            h.dmg *= 2;
        // At one hit point the allowed damage would be 0, so it is raised to 1 and a hit point is
        // lent first: 2 minus 1 leaves the hero where he was.
        if (h.dmg < 1) {
            h.dmg = 1;
            int& hp = hero_is_polymorphed() ? hero.form_hp : hero.hp;
            if (hp == 1)
                ++hp;
        }
    }
}

void erosion_hit(hit_context& h, int golem, const char* golem_text, int erosion)
{
    hit_message(h);
    if (hit_mon_cancelled(h.m))
        return;
    // The golem whose material is attacked loses its form outright, and rot takes leather golems
    // as well as the one passed in. The damage is kept and falls on the hero's own hit points.
    if (hero_form_is(golem) || (erosion == erode_rot && hero_form_is(PM_LEATHER_GOLEM))) {
        msg_you("%s", golem_text);
        return_to_own_form();
        return;
    }
    erode_mon_armor(&hero_monst, erosion);
}

void confusion_hit(hit_context& h)
{
    hit_message(h);
    // The cooldown limits how often the monster can confuse. Damage 5 adds 5 turns of confusion
    // and sets a cooldown of 5..10; as with blindness, no hit points are lost.
    if (!hit_mon_cancelled(h.m) && rn2(4) == 0 && h.m->ability_cooldown == 0) {
        h.m->ability_cooldown += h.dmg + rn2(6);
        msg_you(prop_timeout(prop_confused) ? "ますます混乱した．" : "混乱してきた．");
        set_confusion_timer(timeout_plus(hero.props[prop_confused].intrinsic, h.dmg), false);
    }
    h.dmg = 0;
}

bool hero_bare_for_nurse()
{
    return !wielded_weapon && !worn_shirt && !worn_armor && !worn_cloak && !worn_shield
        && !worn_gloves && !worn_boots && !worn_helmet;
}

int healing_hit(hit_context& h)
{
    monst* m = h.m;
    // Here the blow is ordinary and does its damage: a cancelled monster cannot heal, and a
    // cockatrice or chickatrice form is not treated.
    if (hit_mon_cancelled(m) || hero_form_is(PM_COCKATRICE) || hero_form_is(PM_CHICKATRICE)) {
        hit_message(h);
        return go_on;
    }
    // Healing needs empty hands and no armour; rings and amulets do not matter. A dressed healer
    // is spared the damage and scolded on every fifth turn, while other roles take the blow.
    if (!hero_bare_for_nurse()) {
        if (hero_role_is(PM_HEALER)) {
            if (!hero_is_deaf() && turn_counter % 5 == 0)
                msg_speech("ドクター！協力をおねがいしますわ．");
            h.dmg = 0;
        } else {
            hit_message(h);
        }
        return go_on;
    }
    msg_plain("%sの攻撃は命中した．(気にしないように．)", mname_def_cap(m));
    bool leaves = false;
    if (hero_is_polymorphed()) {
        hero.form_hp += rn_1_to(7);
        if (rn2(7) == 0) {
            ++hero.form_hp_max;
            // Leaving for good is rolled only inside the one-in-seven growth, so about one
            // treatment in 91 ends that way.
            if (rn2(13) == 0)
                leaves = true;
        }
        if (hero.form_hp > hero.form_hp_max)
            hero.form_hp = hero.form_hp_max;
    } else {
        hero.hp += rn_1_to(7);
        if (rn2(7) == 0) {
            const int lvl = hero.exp_level;
            // The limit is rolled anew each time. At level 3 it lies between 21 and 75, so a
            // maximum below 21 always grows here, one of 75 or more never does, and growth slows
            // in between.
            if (hero.hp_max < 5 * lvl + rn_dice(2 * lvl, 10))
                ++hero.hp_max;
            if (rn2(13) == 0)
                leaves = true;
        }
        if (hero.hp > hero.hp_max)
            hero.hp = hero.hp_max;
    }
    if (rn2(3) == 0)
        exercise_attr(attr_str, true);
    if (rn2(3) == 0)
        exercise_attr(attr_con, true);
    if (prop_timeout(prop_sick))
        set_sick_timer(0, nullptr, false, sick_food_poisoning | sick_illness);
    hit_status_changed();
    // The healing is complete before this point, so the hero keeps it when the monster goes. Once
    // removed, the monster must be reported as dead and not touched again.
    if (leaves) {
        remove_monster_from_play(m);
        return attack_attacker_died;
    }
    if (rn2(33) == 0) {
        attacker_teleports(m);
        make_monster_flee(m, rn_dice(3, 6), false, false);
        return attack_attacker_left;
    }
    h.dmg = 0;
    return go_on;
}

bool hero_breathes_in_water()
{
    if (prop_held(prop_magical_breathing))
        return true;
    return (hero_form().sp_flags1 & (m1_amphibious | m1_breathless)) != 0;
}

bool hero_swims()
{
    return prop_held(prop_swimming) || (hero.usteed && (hero.usteed->data->sp_flags1 & m1_swims));
}

void wrapping_hit(hit_context& h)
{
    monst* m = h.m;
    // Cancellation prevents a new hold but does not loosen one that already exists.
    if ((hit_mon_cancelled(m) && hero.ustuck != m) || hit_form_holds_victims()) {
        h.dmg = 0;
        return;
    }
    // A free hero is wrapped one time in ten; otherwise the monster merely brushes his leg,
    // without damage.
    if (!hero.ustuck && rn2(10) == 0) {
        if (grab_slides_off(m, h.attack)) {
            h.dmg = 0;
        } else {
            msg_plain("%sはあなたに体を絡みつかせた！", mname_def_cap(m));
            hero.ustuck = m;
        }
    } else if (hero.ustuck == m) {
        // Drowning takes two blows at least: one to take hold, and a later one while the monster
        // itself is in water. Swimming, a swimming steed, magical breathing or a form that needs
        // no air prevents it.
        if (is_water(m->x, m->y) && !hero_swims() && !hero_breathes_in_water()) {
            const int typ = level.levl[m->x][m->y].typ;
            // Decides only whether the death is recorded as in a pool or a moat; on the Medusa and
            // water levels any water counts as a pool.
            const bool pool = typ == POOL || typ == WATER
                || same_level(hero.cur_level, named_levels.medusa)
                || same_level(hero.cur_level, named_levels.water);
            msg_plain("あなたは%sに絡みつかれて溺れた．．．", mname_def_cap(m));
            current_killer.format = 0;
            char text[sizeof current_killer.name];
            std::snprintf(text, sizeof text, "%sの%sに絡みつかれて", pool ? "池" : "堀",
                          m->data->sp_name);
            copy_killer_name(current_killer.name, text);
            end_game(end_drowning);
        } else if (h.attack->type == AT_HUG) {
            msg_you("つぶされつつある．");
        }
    } else {
        h.dmg = 0;
        if (game_flags.verbose)
            msg_plain("%sはあなたの%sに触れた．", mname_def_cap(m), hero_body_part(BP_LEG));
    }
}

void lycanthropy_hit(hit_context& h)
{
    hit_message(h);
    // A negative hero.lycanthropy means not infected, so an existing infection is not replaced by
    // another kind.
    if (h.uncancelled && rn2(4) == 0 && hero.lycanthropy < 0
        && !hero_protected_from_shape_changers()
        && !arti_defends_against(AD_LYCANTHROPY, wielded_weapon)) {
        msg_you("熱があるような気がした．");
        exercise_attr(attr_con, false);
        set_hero_lycanthropy(h.m->mnum);
        // Held items are tested again because the infection just set can change how they react to
        // the hero's touch.
        retouch_held_items(2);
    }
}

void brain_eating_hit(hit_context& h)
{
    hit_message(h);
    // This return and the two below save the brain, not the hit points: h.dmg is untouched and
    // goes on to the ordinary steps.
    if (arti_defends_against(AD_BRAIN_EAT, wielded_weapon) || (hero_form().sp_flags1 & m1_no_head)) {
        msg_you("傷ついていないようだ．");
        return;
    }
    if (grab_slides_off(h.m, h.attack))
        return;
    // A helmet stops seven attacks in eight.
    if (worn_helmet && rn2(8)) {
        msg_your("%sが頭への攻撃を防いだ．", obj_base_name(worn_helmet));
        return;
    }
    // The brain is reached past the armour: its class takes nothing off.
    if (prop_held(prop_half_physical_damage))
        h.dmg = (h.dmg + 1) / 2;
    // Taken directly, then cleared so that mon_hits_hero does not charge it again. The halving had
    // to be done just above for the same reason: the common step will not see this damage.
    hero_takes_mon_damage(h.m, h.dmg);
    h.dmg = 0;
    // With a dunce cap on, mon_eats_brains is not called, yet the loss of 1..2 intelligence and
    // the forgetting still follow. Without one they depend on its answer.
    if ((worn_helmet && worn_helmet->otyp == KIND_DUNCE_CAP)
        || mon_eats_brains(h.m, &hero_monst, sees_monster(h.m), nullptr)) {
        adjust_attr(attr_int, -rn_1_to(2), 0);
        forget_levels(25);
        forget_objects(25);
    }
}

void death_touch(hit_context& h)
{
    msg_plain("%sは死の腕をのばした．", mname_def_cap(h.m));
    // An undead form escapes death and the drain, but still takes the rolled damage.
    if (hero_form().sp_flags2 & m2_undead) {
        msg_plain("今のは死の宣告だったのかな？");
        return;
    }
    const int draw = rn2(20);
    const bool resists = prop_held(prop_magic_resistance);
    // Of twenty draws, 0..4 do nothing and 17..19 kill. The rest drain the hero, as do 17..19 when
    // he has magic resistance: 12 in 20 without it, 15 in 20 with it.
    if (draw <= 4) {
        if (resists)
            shield_sparkle(hero.x, hero.y);
        msg_plain("運のよいことになんともなかった！");
        h.dmg = 0;
    } else if (draw >= 17 && !resists) {
        current_killer.format = 0;
        copy_killer_name(current_killer.name, "死の宣告で");
        end_game(end_died);
        // If end_game returns and the hero lives on, the same touch must not also cost him hit
        // points.
        h.dmg = 0;
    } else {
        msg_you("体力が奪われていくような気がした．．．");
        // Only a mark: the maximum is lowered later in mon_hits_hero, once armour and halving have
        // fixed the damage.
        h.permdmg = true;
    }
}

void sliming_hit(hit_context& h)
{
    hit_message(h);
    if (!h.uncancelled)
        return;
    const int f = hero.cur_form;
    // Burning forms destroy the slime and the next group cannot be turned into it; both also
    // escape the damage.
    if (f == PM_FIRE_VORTEX || f == PM_FLAMING_SPHERE || f == PM_FIRE_ELEMENTAL
        || f == PM_SALAMANDER) {
        msg_plain("スライムは燃えた！");
        h.dmg = 0;
    } else if (prop_held(prop_unchanging) || hero_form().sp_class == S_ghost
               || f == PM_GREEN_SLIME) {
        msg_you("影響を受けない．");
        h.dmg = 0;
    } else if (prop_timeout(prop_slimed)) {
        // A countdown already running is not restarted, and the blow still does its damage.
        msg_plain("ウゲェー！");
    } else {
        msg_you("気分が悪い．");
        set_slime_timer(10, nullptr);
        // The slime kills later, so the culprit is stored now under the sliming entry.
        set_delayed_killer(delayed_sliming, 0, h.m->data->sp_name);
    }
}

void disenchanting_hit(hit_context& h)
{
    hit_message(h);
    if (!h.uncancelled)
        return;
    obj* item = pick_random_armor_piece();
    // Without armour to pick, one of the four accessories is drawn. The draw of 0 picks nothing
    // and the chosen slot may be empty, so item can still be null below.
    if (!item) {
        switch (rn2(5)) {
        case 1: item = worn_right_ring; break;
        case 2: item = worn_left_ring; break;
        case 3: item = worn_amulet; break;
        case 4: item = worn_eyewear; break;
        default: break;
        }
    }
    // Nothing is said unless an enchantment was really drained.
    if (item && drain_enchantment(item, false))
        msg_your("%sから魔力が消えたようだ．", obj_base_name(item));
}

void cursing_hit(hit_context& h)
{
    hit_message(h);
    // Gremlins have this power at night alone; other attackers are not bound to the hour. Beyond
    // that it works one time in ten.
    if ((h.m->mnum == PM_GREMLIN && !at_night()) || hit_mon_cancelled(h.m) || rn2(10) != 0)
        return;
    if (!hero_is_deaf()) {
        if (!hero_is_blind())
            msg_plain("%sはクスクス笑った．", mname_def_cap(h.m));
        else
            msg_you_hear("笑い声を聞いた．");
    }
    // A clay golem loses its form in place of an intrinsic, and the damage then falls on the
    // hero's own hit points.
    if (hero_form_is(PM_CLAY_GOLEM)) {
        msg_plain("いくつかの文字があなたの頭から消えた！");
        return_to_own_form();
    } else {
        lose_random_intrinsic();
    }
}

}  // namespace

// Cases that return can end the blow; those that break continue with the damage left in h.dmg. A
// new type must print its own hit message, since neither this function nor the caller does it.
int apply_damage_type(hit_context& h)
{
    monst* m = h.m;
    switch (h.attack->damage_type) {
    case AD_PHYS: return physical_hit(h);
    case AD_FIRE: fire_hit(h); break;
    case AD_COLD: cold_hit(h); break;
    case AD_SLEEP: sleep_hit(h); break;
    case AD_SHOCK: shock_hit(h); break;
    case AD_POISON_STR:
    case AD_POISON_DEX:
    case AD_POISON_CON: poison_hit(h); break;
    case AD_ACID: acid_hit(h); break;
    case AD_BLIND: blinding_hit(h); break;
    case AD_STUN:
        hit_message(h);
        if (!hit_mon_cancelled(m) && rn2(4) == 0) {
            // The stun lasts by the full roll and the damage is halved afterwards: 9 adds 9 turns
            // and leaves 4 points.
            set_stun_timer(timeout_plus(hero.props[prop_stunned].intrinsic, h.dmg), true);
            h.dmg /= 2;
        }
        break;
    case AD_SLOW:
        hit_message(h);
        // Speed from worn or other extrinsic sources cannot be taken, so without intrinsic speed
        // there is nothing to lose.
        if (h.uncancelled && hero.props[prop_fast].intrinsic
            && !arti_defends_against(AD_SLOW, wielded_weapon) && rn2(4) == 0)
            hero_slows_down();
        break;
    case AD_PARALYSE: paralysis_hit(h); break;
    case AD_DRAIN_LEVEL:
        hit_message(h);
        if (h.uncancelled && rn2(3) == 0 && !prop_held(prop_drain_resistance))
            lose_exp_level("生命力を吸収されて");
        break;
    case AD_DRAIN_ENERGY:
        hit_message(h);
        // The roll is the amount of energy at stake, and hit points are spared whether or not it
        // is drained.
        if (h.uncancelled && rn2(4) == 0)
            drain_hero_energy(h.dmg);
        h.dmg = 0;
        break;
    case AD_LEGS: legs_hit(h); break;
    case AD_STONE: return stoning_hit(h);
    case AD_STICKY:
        hit_message(h);
        if (h.uncancelled && !hero.ustuck && !hit_form_holds_victims())
            hero.ustuck = m;
        break;
    case AD_STEAL_GOLD:
        hit_message(h);
        // A hero in a form of the thief's own class keeps his gold.
        if (hero_form().sp_class != m->data->sp_class && !hit_mon_cancelled(m))
            mon_snatches_gold(m);
        break;
    case AD_SEDUCE_MORE:
        // With the option off, this type behaves as plain theft. With it on, an attempt that does
        // not end in seduction leaves an ordinary blow.
        if (system_options.seduce) {
            if (seduction_test(m, &hero_monst, h.attack) == 1 && !hit_mon_cancelled(m)
                && seduce_hero(m))
                return attack_attacker_left;
            break;
        }
        return theft_hit(h);
    case AD_STEAL_ITEM:
    case AD_SEDUCE: return theft_hit(h);
    case AD_TELEPORT: teleport_hit(h); break;
    case AD_RUST: erosion_hit(h, PM_IRON_GOLEM, "錆びついた！", erode_rust); break;
    case AD_CONFUSE: confusion_hit(h); break;
    case AD_HEAL: return healing_hit(h);
    case AD_WRAP: wrapping_hit(h); break;
    case AD_LYCANTHROPY: lycanthropy_hit(h); break;
    case AD_BRAIN_EAT: brain_eating_hit(h); break;
    case AD_DISEASE:
        hit_message(h);
        // A hero who resists the disease takes no damage either, unlike under pestilence below,
        // where the answer is ignored.
        if (!disease_touch(m->data))
            h.dmg = 0;
        break;
    case AD_DECAY: erosion_hit(h, PM_WOOD_GOLEM, "腐った！", erode_rot); break;
    case AD_DEATH_TOUCH: death_touch(h); break;
    case AD_PESTILENCE:
        msg_plain("%sは腕をのばした，あなたは悪寒を感じた．", mname_def_cap(m));
        disease_touch(m->data);
        break;
    case AD_FAMINE:
        msg_plain("%sは腕を伸ばした，あなたの体はしなびた．", mname_def_cap(m));
        exercise_attr(attr_con, false);
        // Costs 40..79 nutrition, but not from a hero who has already fainted.
        if (!hero_fainted())
            reduce_nutrition(40 + rn2(40));
        break;
    case AD_SLIME: sliming_hit(h); break;
    case AD_DISENCHANT: disenchanting_hit(h); break;
    case AD_CORRODE:
        hit_message(h);
        if (!hit_mon_cancelled(m))
            erode_mon_armor(&hero_monst, erode_corrode);
        break;
    case AD_STEAL_AMULET:
        hit_message(h);
        // One blow in twenty; neither cancellation nor worn items affect this chance.
        if (rn2(20) == 0)
            mon_steals_quest_item(m);
        break;
    case AD_CURSE: cursing_hit(h); break;
    // Types without a case do no damage and give no message.
    default: h.dmg = 0; break;
    }
    return go_on;
}
