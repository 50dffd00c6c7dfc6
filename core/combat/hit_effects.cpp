// The effects on the hero of a monster's blow that landed, by damage type,
// and the shared steps of the hit message, magic cancellation and damage.
// The damage types that take, hold or move things live in
// hit_effects_more.cpp; this file holds the rest and the common frame.
#include "core/combat/hit_effects.h"

#include <cstdio>

#include "core/combat/combat.h"
#include "core/combat/hit_effects_steps.h"
#include "core/combat/monster_attacks.h"
#include "core/combat/weapon_damage.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/tmp_glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/death.h"
#include "core/end_game/end_game.h"
#include "core/end_game/killer_record.h"
#include "core/frame/game_context.h"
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
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

// Turns one landed monster attack into its consequences for the hero. mon_hits_hero rolls the
// dice, settles whether the special effect gets through, and hands both to apply_damage_type in a
// hit_context; unless that answers with a final outcome, the damage left goes through armour,
// halving, the loss of hit points and the passive defence. The damage-type code calls back into
// the helpers here for messages, slipping grabs and illness. Hit points mean the form's while the
// hero is polymorphed, otherwise his own. The test below reads the monster's cancelled bit alone,
// not the hero's armour.
bool hit_mon_cancelled(const monst* m)
{
    return (m->status1 & ms1_cancelled) != 0;
}

// Asked before hero.ustuck is set: a hero whose present form holds victims itself is not seized.
bool hit_form_holds_victims()
{
    return holds_victims(&hero_form());
}

int hero_current_hp()
{
    return hero_is_polymorphed() ? hero.form_hp : hero.hp;
}

void hit_status_changed()
{
    game_context.status_refresh_wanted = true;
}

namespace {

// A vampire in another shape counts too, even when the species it shows lacks the undead flag.
bool undead_attacker(const monst* m)
{
    return (m->data->sp_flags2 & m2_undead) != 0 || is_vampire_shifter(m);
}

// Reveals concealing species and eels; for others the hidden bit stays set. The bit is cleared
// before the telepathy test, so the monster is unhidden even when no message follows.
void hidden_attacker_shows_itself(monst* m)
{
    if (!(m->status1 & ms1_hidden))
        return;
    if (!(m->data->sp_flags1 & m1_conceals) && m->data->sp_class != S_eel)
        return;
    m->status1 &= ~ms1_hidden;
    const bool telepathic = hero_is_blind() ? hero_has_telepathy()
                                            : hero_has_extrinsic_telepathy();
    if (telepathic)
        return;
    obj* top = level.object_grid[m->x][m->y];
    if (top) {
        // A blind hero reads the object's name only if its appearance was seen earlier; otherwise
        // the message says just "something".
        if (!hero_is_blind() || (top->state & os_appearance_seen)) {
            if (!is_water(m->x, m->y) || hero_underwater())
                msg_plain("%sが%sの下に隠れている！", mname_indef_cap(m), obj_full_name(top));
            else
                msg_plain("%sが水中に隠れている！", mname_indef_cap(m));
        } else {
            msg_plain("%sが何かの下に隠れている！", mname_indef_cap(m));
        }
    }
    display_location(m->x, m->y);
}

// The maximum hit points a death touch takes: part of the damage, more of
// it from a hero whose maximum is large for his level.
void death_touch_drains_max(int dmg)
{
    // For 20 damage the base loss is 0..10. At level 4 a maximum above 100 loses the full 20,
    // above 40 it loses 10..20, above 20 it loses 5..15, and a smaller one 0..10.
    int loss = rn2(dmg / 2 + 1);
    const int lvl = hero.exp_level;
    if (hero_is_polymorphed() || hero.hp_max > 25 * lvl)
        loss = dmg;
    else if (hero.hp_max > 10 * lvl)
        loss += dmg / 2;
    else if (hero.hp_max > 5 * lvl)
        loss += dmg / 4;

    int* maximum = &hero.hp_max;
    // The maximum is not cut below the hero's level, or in another form below the lower of the two
    // levels. With floor 4, maximum 15 and loss 20 it becomes 4; one already at or under the floor
    // is left alone.
    int floor = lvl;
    if (hero_is_polymorphed()) {
        maximum = &hero.form_hp_max;
        floor = hero_form().sp_level < lvl ? hero_form().sp_level : lvl;
    }
    if (*maximum - loss > floor)
        *maximum -= loss;
    else if (*maximum > floor)
        *maximum = floor;
    hit_status_changed();
}

bool priest_helmet_halves(const monst* m)
{
    return hero_role_is(PM_PRIEST) && worn_helmet && matches_quest_artifact(worn_helmet)
        && (undead_attacker(m) || (m->data->sp_flags2 & m2_demon));
}

}  // namespace

int mon_hits_hero(monst* m, const species_attack* attack)
{
    // Remembered at the start because the blow can return the hero to his own shape, while the
    // passive defence at the end answers for the form that was struck.
    const species* form = &hero_form();
    if (!spots_monster(m))
        mark_unseen_monster(m->x, m->y);
    hidden_attacker_shows_itself(m);

    hit_context h;
    h.m = m;
    h.attack = attack;
    h.dmg = rn_dice(attack->dice, attack->sides);
    // At midnight the undead roll their dice a second time, so 1d8 becomes 2d8.
    if (undead_attacker(m) && at_midnight())
        h.dmg += rn_dice(attack->dice, attack->sides);
    const int armpro = magic_cancellation(&hero_monst);
    // Each level of worn cancellation stops three rolls in ten: the effect gets through 10, 7, 4
    // or 1 times in ten for levels 0 to 3. A cancelled monster never gets it through.
    h.uncancelled = !hit_mon_cancelled(m) && rn2(10) >= 3 * armpro;
    h.permdmg = false;

    // An answer of 0 or more is final: armour, halving, hit points, passive defence and the
    // interruption below are all skipped. A negative one lets them run on what is left in h.dmg.
    const int early = apply_damage_type(h);
    if (early >= 0)
        return early;

    // The effect itself may have used up the hit points. One more point sends the hero down the
    // usual path of death or return to his own form, and the cleared damage is not charged on top.
    if (hero_current_hp() < 1) {
        hero_takes_mon_damage(m, 1);
        h.dmg = 0;
    }
    // Armour class -5 takes 1..5 off, so 8 becomes 3..7, but a blow that did damage keeps at least
    // 1. Halving comes afterwards and rounds up, so 7 becomes 4 and 1 stays 1.
    if (h.dmg && hero.armor_class < 0) {
        h.dmg -= rn_1_to(-hero.armor_class);
        if (h.dmg < 1)
            h.dmg = 1;
    }
    if (h.dmg && (prop_held(prop_half_physical_damage) || priest_helmet_halves(m)))
        h.dmg = (h.dmg + 1) / 2;
    if (h.dmg && h.permdmg)
        death_touch_drains_max(h.dmg);
    if (h.dmg)
        hero_takes_mon_damage(m, h.dmg);

    // A blow left without damage does not provoke the passive defence.
    const int result = h.dmg ? hero_passive_defense(form, m, attack) : attack_hit;
    stop_current_occupation();
    return result;
}

void report_mon_hit(monst* m, const species_attack* attack)
{
    // An attacker able to seduce the hero, neither cancelled nor on cooldown, gets a flirting line
    // in place of the blow. The verb falls back from smiling to speaking to touching as the hero
    // is blind, then also deaf.
    const int compat = seduction_test(m, &hero_monst, attack);
    if (compat && !hit_mon_cancelled(m) && m->ability_cooldown == 0) {
        const char* how = !hero_is_blind() ? "微笑んだ" : !hero_is_deaf() ? "話しかけた" : "触れた";
        msg_plain("%sはあなた%s%s．", mname_def_cap(m),
                  compat == 2 ? "を引きつけるように" : "に好意をよせるように", how);
        return;
    }
    const char* name = mname_def_cap(m);
    switch (attack->type) {
    case AT_BITE: msg_plain("%sは噛みついた！", name); break;
    case AT_KICK:
        msg_plain("%sは蹴とばした%s", name,
                  (hero_form().sp_flags1 & m1_thick_hide) ? "．" : "！");
        break;
    case AT_BUTT: msg_plain("%sは頭突きをくらわした！", name); break;
    case AT_TOUCH: msg_plain("%sはあなたに触れた！", name); break;
    case AT_STING: msg_plain("%sは突きさした！", name); break;
    case AT_EXPLODE:
    case AT_BOOM: msg_plain("%sは爆発した！", name); break;
    case AT_TENTACLE: msg_plain("%sの触手があなたの体液を吸いとった！", name); break;
    default: msg_plain("%sの攻撃は命中した！", name); break;
    }
}

// The best bonus2 among worn armour counts, not the sum. Protection then adds one up to the limit
// of 3: 0 gives 1, 1 gives 2, and 2 or 3 give 3.
int magic_cancellation(monst* wearer)
{
    const bool is_hero = wearer == &hero_monst;
    bool protected_ = is_hero ? hero.props[prop_protection].extrinsic != 0
                              : wearer->mnum == PM_HIGH_PRIEST;
    obj* items = is_hero ? invent : wearer->minvent;
    int level = 0;
    for (obj* o = items; o; o = o->nobj) {
        if ((o->wornmask & mask_any_armor) && object_kinds[o->otyp].bonus2 > level)
            level = object_kinds[o->otyp].bonus2;
        // The hero's protection was settled above by his extrinsic property; a monster's items are
        // asked one by one until an artifact protects it. The masks differ in bit 0x100, which
        // counts for weapons and skilled tools alone.
        if (!is_hero && !protected_) {
            const bool weapon_like = o->oclass == CLASS_WEAPON
                || (o->oclass == CLASS_TOOL && object_kinds[o->otyp].skill != 0);
            const std::uint32_t worn_bits = weapon_like ? 0xF017Fu : 0xF007Fu;
            if (arti_protects(o, (o->wornmask & worn_bits) != 0))
                protected_ = true;
        }
    }
    if (protected_)
        return level >= 2 ? 3 : level + 1;
    // These weaker sources lift level 0 to 1 and add nothing to armour that already gives 1 or
    // more.
    if (level < 1) {
        if (is_hero && ((hero.props[prop_protection].intrinsic && hero.divine_protection > 0)
                        || hero.spell_protection))
            return 1;
        const species* sp = is_hero ? &hero_form() : wearer->data;
        if (sp == &species_table[PM_ALIGNED_PRIEST] || (sp->sp_flags2 & m2_minion))
            return 1;
    }
    return level;
}

void hero_takes_mon_damage(monst* m, int n)
{
    hit_status_changed();
    // Damage beyond the form's last hit point is not carried over here: with 3 left, a blow of 10
    // ends the form and leaves hero.hp untouched by this function.
    if (hero_is_polymorphed()) {
        hero.form_hp -= n;
        if (hero.form_hp < 1)
            return_to_own_form();
        return;
    }
    hero.hp -= n;
    if (hero.hp < 1)
        killed_by_monster(m, end_died);
}

const char* poison_source_word(monst* attacker, const species_attack* attack)
{
    switch (attack->type) {
    case AT_WEAPON: {
        const obj* w = attacker == &hero_monst ? wielded_weapon : attacker->wielded;
        // The weapon is named only when its os_trapped bit is set; with the bit clear or nothing
        // wielded, the general word for an attack is returned.
        return w && (w->state & os_trapped) ? "武器" : "攻撃";
    }
    case AT_TOUCH: return "接触";
    case AT_GAZE: return "にらみ";
    case AT_BITE: return "噛みつき";
    default: return "突きさし";
    }
}

bool disease_touch(const species* sp)
{
    if (hero.props[prop_sickness_resistance].intrinsic
        || arti_defends_against(AD_DISEASE, wielded_weapon)) {
        msg_you("すこし気分が悪くなったような気がした．");
        return false;
    }
    // A hero already sick has his time cut to a third plus one, 15 turns becoming 6, and never
    // reaching 0. Otherwise he gets 20 turns plus a roll below his constitution: 20..31 for 12.
    const long turns = prop_timeout(prop_sick)
        ? static_cast<long>(prop_timeout(prop_sick)) / 3 + 1
        : rn2(attr_current(attr_con) > 0 ? attr_current(attr_con) : 1) + 20;
    set_sick_timer(turns, sp->sp_name, true, sick_illness);
    return true;
}

bool grab_slides_off(monst* m, const species_attack* attack)
{
    // A brain eater must get past the helmet; other grabs meet the outermost of cloak, body armour
    // and shirt, and grease on a covered layer does not help.
    obj* garment = attack->damage_type == AD_BRAIN_EAT
        ? worn_helmet
        : worn_cloak ? worn_cloak : worn_armor ? worn_armor : worn_shirt;
    if (!garment)
        return false;
    const bool greased = (garment->state & os_greased) != 0;
    if (!(greased || garment->otyp == KIND_OILSKIN_CLOAK))
        return false;
    // A cursed garment fails to slip one time in three.
    if ((garment->state & os_cursed) && rn2(3) == 0)
        return false;
    // Without grease the garment here is an oilskin cloak, so an unidentified one is called by its
    // general cloak word and its kind is not given away.
    const char* what = greased || kind_identified(garment->otyp) ? obj_base_name(garment)
                                                                  : cloak_word(garment);
    msg_plain("%sは%s%s%s！", mname_def_cap(m), greased ? "油の塗られた" : "滑りやすい", what,
              attack->damage_type == AD_WRAP ? "で滑った" : "をつかまえようとしたが，できなかった");
    // Grease wears off half the time, and only after it has actually saved the hero.
    if (greased && rn2(2) == 0) {
        msg_plain("脂は落ちてしまった．");
        garment->state &= ~os_greased;
        refresh_inventory_window();
    }
    return true;
}

void hero_slows_down()
{
    hero.props[prop_fast].intrinsic = 0;
    // Speed from an extrinsic source remains, hence the different message.
    if (hero.props[prop_fast].extrinsic == 0)
        msg_you("動きが遅くなった．");
    else
        msg_you("速さについていけなくなった．");
    exercise_attr(attr_dex, false);
}

monst* clone_hero()
{
    // One hit point cannot be shared between two bodies, and an extinct kind gets no new member.
    if (hero.form_hp <= 1 || (species_vitals[hero.cur_form].vital_flags & vital_extinct))
        return nullptr;
    monst* copy = makemon(&species_table[hero.cur_form], hero.x, hero.y,
                          makemon_no_inventory | makemon_with_edog);
    if (!copy)
        return nullptr;
    copy->status1 |= ms1_cloned;
    copy = set_mon_given_name(copy, player_name);
    init_pet_state(copy);
    copy->exp_level = static_cast<std::uint8_t>(species_table[hero.cur_form].sp_level);
    copy->max_hit_points = hero.form_hp_max;
    // The copy takes half, rounded down, and the hero keeps the rest: 7 splits into 3 and 4. The
    // maximum is copied whole.
    copy->hit_points = hero.form_hp / 2;
    hero.form_hp -= copy->hit_points;
    hit_status_changed();
    return copy;
}
