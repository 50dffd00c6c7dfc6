// What a landed hit does to a monster: the damage of bare hands, weapons and
// every other object, their special effects, the messages and the kill.
#include "core/combat/weapon_hit.h"

#include <algorithm>
#include <cstdio>

#include "core/combat/combat.h"
#include "core/combat/weapon_damage.h"
#include "core/combat/weapon_skills.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/body_parts.h"
#include "core/hero/boulders.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_kills.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/objects/stack_split.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"
#include "jp/phrases.h"

namespace {

constexpr int S_GHOST = 54;

constexpr int ART_CLEAVER = 4;
// Passed to can_be_blinded_by to tell spat venom from a pie pushed or thrown into the face.
constexpr int attack_type_spit = 10, attack_type_weapon = 254;

// What one hit has done so far; the flags the steps of the hit pass on.
struct hit_state {
    monst* m;
    // Set to null once the object is used up, broken or handed over. Later steps must read this
    // field and not a pointer they kept, or they would touch a freed object.
    obj* o;
    int thrown;
    int roll;
    int damage = 0;
    // Some step has already told the player about the blow, so report_plain_hit stays silent.
    bool reported = false;
    bool destroyed = false;
    // The monster died while being knocked back. Its hit points must not be reduced again, and it
    // must not be slain a second time.
    bool already_killed = false;
    bool silver_message = false;
    bool silver_object = false;
    bool light_object = false;
    // The blow was a real use of the weapon or fists, so it earns the skill bonus and trains the
    // skill. Damage of 1 is not enough unless the hero jousted.
    bool valid_weapon_attack = false;
    // The result of joust_result: 0 for none, 1 for a joust, -1 for a joust that breaks the lance.
    int jousting = 0;
    bool poisoned = false, poison_message = false, poison_killed = false, poison_removed = false;
    int silver_rings = 0;
    // While true, the hero's own damage bonuses are added and a weak hit is raised to at least 1.
    // Splashes, eggs and venom switch it off so that their fixed damage stands.
    bool bonus = true;
    // No weapon, body armour or shield: the condition for the staggering blow, and stricter than
    // just hitting with a null object.
    bool unarmed = false;
    bool hand_to_hand = false;
    bool fired_from_launcher = false;
    // Taken before the blow is resolved, because the searing messages come after the object may be
    // gone.
    char saved_name[256] = {};
    char unpoisoned_name[256] = {};
};

int kind_skill(const obj* o) { return object_kinds[o->otyp].skill; }

bool of_material(const obj* o, int material)
{
    return kind_material(object_kinds[o->otyp]) == material;
}

bool is_weapon_tool(const obj* o) { return o->oclass == CLASS_TOOL && kind_skill(o) != 0; }

// Ammunition carries the negated skill of its launcher, so the range runs from -SKILL_CROSSBOW up
// to -SKILL_BOW and depends on the order of the skill constants.
bool is_ammo(const obj* o)
{
    const int s = kind_skill(o);
    return (o->oclass == CLASS_WEAPON || o->oclass == CLASS_GEM) && s >= -SKILL_CROSSBOW
        && s <= -SKILL_BOW;
}

bool is_missile(const obj* o)
{
    const int s = kind_skill(o);
    return (o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL) && s >= -SKILL_BOOMERANG
        && s <= -SKILL_DART;
}

bool is_launcher(const obj* o)
{
    const int s = kind_skill(o);
    return o->oclass == CLASS_WEAPON && s >= SKILL_BOW && s <= SKILL_CROSSBOW;
}

bool is_pole(const obj* o)
{
    const int s = kind_skill(o);
    return (o->oclass == CLASS_WEAPON || is_weapon_tool(o)) && (s == SKILL_POLEARMS || s == SKILL_LANCE);
}

// An arrow with -SKILL_BOW fits a wielded bow with SKILL_BOW, since the two differ only in sign.
// An empty hand gives false, so callers that get true may dereference the launcher.
bool fits_launcher(const obj* ammo, const obj* launcher)
{
    return launcher && is_launcher(launcher) && kind_skill(ammo) == -kind_skill(launcher);
}


bool is_shade(const monst* m) { return m->data == &species_table[PM_SHADE]; }

bool petrifies(int species_index)
{
    return species_index == PM_COCKATRICE || species_index == PM_CHICKATRICE;
}

// Resistance can come from the species or from what the monster wears; either is enough.
bool resists(const monst* m, std::uint8_t bit)
{
    return ((m->data->sp_resists | m->worn_resists) & bit) != 0;
}

int greatest_erosion(const obj* o)
{
    return std::max(obj_state_field(o, os_erosion_shift, 2), obj_state_field(o, os_erosion2_shift, 2));
}

// A copy that outlives the rotating name buffers; cut on a character boundary.
void keep_name(char* to, const char* name)
{
    const std::size_t n = sjis_cut_length(name, 255);
    std::memcpy(to, name, n);
    to[n] = '\0';
}

// The thrower looks at thrownobj after the hit: it must not be left
// pointing at a freed object.
void free_loose_object(obj* o)
{
    if (o == thrownobj)
        thrownobj = nullptr;
    // An object still on some list must be unlinked before it is freed, or the list would keep a
    // dangling pointer.
    if (o->where != OBJ_FREE)
        obj_extract_self(o);
    dealloc_obj(o);
}

// An object the hit has used up: a thrown one is free and only needs freeing,
// a held one leaves the inventory.
void use_up_one(obj* o)
{
    if (o->where == OBJ_INVENT) {
        consume_one_unit(o);
        return;
    }
    // Only one of a loose stack is spent. The stored weight covers the whole stack and has to be
    // worked out again once the count drops.
    if (o->quan > 1) {
        --o->quan;
        o->owt = static_cast<std::uint32_t>(object_weight(o));
        return;
    }
    free_loose_object(o);
}

void use_up_all(obj* o)
{
    if (o->where == OBJ_INVENT) {
        consume_whole_stack(o);
        return;
    }
    free_loose_object(o);
}

// The monster's body as the searing names it: ghosts and shapeless ones have
// no flesh to speak of.
void flesh_of(const monst* m, char* out, std::size_t size)
{
    if (m->data->sp_class == S_GHOST || (m->data->sp_flags1 & m1_amorphous))
        std::snprintf(out, size, "%s", mname_def(m));
    else
        std::snprintf(out, size, "%sの肉", mname_def(m));
}

// The owner's possessive alone: the mirror's and camera's messages name the
// object themselves.
struct owner_word {
    char text[256];
};
owner_word owner_word_of(const obj* o)
{
    owner_word w{};
    owner_prefix(w.text, o);
    return w;
}

// A hit that may turn the monster to stone: true when the hit goes on (it
// resists stoning), else the hit is over and *alive tells the outcome.
bool petrifying_touch(hit_state& h, bool* alive)
{
    // Stoning is tried first and the resistance read afterwards, because the attempt itself may
    // change the monster. A survivor without the resistance still ends the hit here, with *alive
    // true.
    if (!mon_cures_stoning(h.m, true))
        turn_mon_to_stone(h.m, true);
    if (resists(h.m, res_stoning))
        return true;
    *alive = h.m->hit_points > 0;
    return false;
}

void hit_with_egg(hit_state& h, bool* ends, bool* alive)
{
    obj* egg = h.o;
    monst* m = h.m;
    h.damage = 1;
    h.bonus = false;
    h.reported = true;
    // An egg in the hand is no proper weapon, so the flag is set here while the egg can still be
    // compared with the wield slot.
    if (h.thrown == hit_melee && egg == wielded_weapon)
        not_weapon_wielded = true;
    // Breaking eggs that have a species and a nonzero enchant costs one luck for each egg in the
    // stack, up to five: a stack of 8 costs 5.
    if (egg->enchant != 0 && egg->species >= 0)
        adjust_luck(-std::min(egg->quan, 5));
    // Both facts are read now because the egg may be freed before the messages and the placement
    // below need them.
    const bool known = obj_has(egg, os_stats_known);
    const bool thrown = h.thrown != hit_melee;
    h.o = nullptr;
    if (egg->species >= 0 && petrifies(egg->species)) {
        msg_plain("ビチャッ！あなたは%sに%s%sの卵を投げつけた！", mname_def(m),
                  egg->quan > 1 ? "いくつかの" : "",
                  known ? species_table[egg->species].sp_name : "石化");
        obj_set(egg, os_stats_known, true);
        // The eggs are used up before the stoning is resolved, so no path that ends the hit early
        // can leave them behind.
        use_up_all(egg);
        *ends = !petrifying_touch(h, alive);
        return;
    }
    const bool named = egg->species >= 0 && known;
    msg_you("%sに%s%s卵を投げつけた．", mname_def(m), named ? species_table[egg->species].sp_name : "",
            named ? "の" : "");
    if (petrifies(m->mnum) && monster_turn_counter - egg->age <= 400) {
        // A cockatrice's touch turns a fresh egg to stone before it can hatch.
        msg_plain("もう卵が孵化することはないだろう．．．");
        stop_all_obj_timers(egg);
        egg->otyp = KIND_ROCK;
        egg->oclass = CLASS_GEM;
        egg->artifact = 0;
        egg->enchant = 0;
        obj_set(egg, os_stats_known | os_appearance_seen | os_buc_known, false);
        egg->owt = static_cast<std::uint32_t>(object_weight(egg));
        // A thrown egg turned to rock comes to rest on the monster's square and now belongs to the
        // floor, so thrownobj must let go of it. Eggs that were held simply stay where they are as
        // rocks.
        if (thrown) {
            if (egg == thrownobj)
                thrownobj = nullptr;
            place_object(egg, m->x, m->y);
        }
        return;
    }
    msg_plain("ビチャッ！");
    use_up_all(egg);
    exercise_attr(attr_wis, false);
}

void hit_with_face_splash(hit_state& h)
{
    obj* o = h.o;
    monst* m = h.m;
    const bool venom = o->otyp == KIND_BLINDING_VENOM;
    const char* splash = venom ? "ピチャッ！" : "ビシャッ！";
    // The splash wakes the monster before the blinding test, so a sleeper is woken even when its
    // eyes are spared.
    m->status1 &= ~ms1_asleep;
    if (can_be_blinded_by(&hero_monst, m, venom ? attack_type_spit : attack_type_weapon, o)) {
        if (hero_is_blind()) {
            msg_plain("%s", splash);
        } else if (venom) {
            // The wording depends on whether the monster could still see, so the message has to
            // come before the sight bit is cleared below.
            msg_plain("毒液で%sは%s目が見えなくなった！", mname_def(m),
                      (m->status1 & ms1_can_see) ? "" : "さらに");
        } else {
            char what[256], whom[256];
            keep_name(what, h.thrown == hit_melee && o->quan > 1 ? name_as_one(o, obj_base_name)
                                                                 : obj_base_name(o));
            if (m->data->sp_flags1 & m1_no_eyes || m->mnum == PM_FLOATING_EYE)
                keep_name(whom, mname_def(m));
            else
                std::snprintf(whom, sizeof whom, "%sの%s", mname_def(m), mon_body_part(m, BP_FACE));
            msg_plain("%sは%sにぶちまけられた！", what, whom);
        }
        anger_monster(m, true);
        m->status1 &= ~ms1_can_see;
        const int blind = static_cast<int>((m->status1 & ms1_blind_timer) >> 24);
        // The new blindness is added to what is left: 10 turns remaining and a roll of 5 give 10 +
        // 21 + 5 = 36. The sum stops at 127, the most the timer bits can hold, so it cannot spill
        // into neighbouring status bits.
        const int longer = std::min(127, blind + 21 + rn2(25));
        m->status1 = (m->status1 & ~ms1_blind_timer) | (static_cast<std::uint32_t>(longer) << 24);
    } else {
        msg_plain("%s", splash);
        anger_monster(m, true);
    }
    use_up_one(o);
    h.o = nullptr;
    h.reported = true;
    h.bonus = false;
    h.damage = 0;
}

// A weapon, weapon-tool or gem used otherwise than it is made for.
bool misused(const hit_state& h)
{
    const obj* o = h.o;
    if (is_launcher(o))
        return true;
    if ((is_missile(o) || is_ammo(o)) && h.thrown == hit_melee)
        return true;
    if (is_pole(o) && h.thrown == hit_melee && !hero.usteed)
        return true;
    return is_ammo(o) && (h.thrown != hit_thrown || !fits_launcher(o, wielded_weapon));
}

void hit_misused(hit_state& h)
{
    obj* o = h.o;
    monst* m = h.m;
    h.damage = (is_shade(m) && !harms_shades(o)) ? 0 : rn_1_to(2);
    if (of_material(o, MAT_SILVER) && silver_hurts_monster(m)) {
        h.silver_message = h.silver_object = true;
        // Silver still sears when the blow itself did nothing, but then with a ten-sided die and
        // not a twenty-sided one.
        h.damage += h.damage > 0 ? rn_1_to(20) : rn_1_to(10);
    }
    if (h.thrown == hit_melee && o == wielded_weapon && o->otyp == KIND_BOOMERANG
        && rn_luck(4) == 3) {
        const bool last = o->quan == 1;
        msg_plain("%sを攻撃すると，%s%sはこっぱみじんになった．", mname_def(m), owned_obj_name(o),
                  last ? "" : "のひとつ");
        // When the last boomerang breaks, the wield slot is emptied before the object is
        // destroyed, and h.o is dropped afterwards. With more in the stack both stay valid, since
        // only one is spent.
        if (last)
            clear_wield_slot();
        use_up_one(o);
        h.reported = true;
        if (last)
            h.o = nullptr;
        if (!is_shade(m))
            h.damage += 1;
    }
}

// The rogue's strike from behind, or the shattering of the defender's weapon.
void special_blow(hit_state& h)
{
    obj* o = h.o;
    monst* m = h.m;
    // The rogue's extra damage is one roll up to his experience level: at level 10 it adds 1 to
    // 10. This ends the function, so a strike from behind does not also shatter a weapon.
    if ((m->status1 & ms1_fleeing) && hero_role_is(PM_ROGUE) && !hero_is_polymorphed() && h.hand_to_hand) {
        msg_you("%sを背後から攻撃した！", mname_def(m));
        h.damage += rn_1_to(hero.exp_level);
        h.reported = true;
        return;
    }
    // Shattering needs one exact to-hit roll, so it stays rare however strong the hero is.
    if (h.roll != 2 || o != wielded_weapon || o->oclass != CLASS_WEAPON)
        return;
    const bool big = kind_has(object_kinds[o->otyp], kb_bulky)
        || (o->otyp == KIND_KATANA && hero_role_is(PM_SAMURAI) && !worn_shield);
    const int skill = hero_weapon_skill();
    // The defender must hold something harder than leather, and the hero needs at least the
    // skilled level with his own weapon. Without a wielded weapon on the other side there is
    // nothing to break.
    obj* theirs = m->wielded;
    if (!big || skill == 0 || hero.skills[skill].skill_level < LEVEL_SKILLED || !theirs
        || kind_material(object_kinds[theirs->otyp]) <= MAT_LEATHER || theirs->otyp == KIND_RUBBER_HOSE)
        return;
    // The odds that their weapon holds start at 50 and move by 15 for each step of difference in
    // wear. The hero's weapon at erosion 2 against a clean one gives 50 + 30 = 80, and the reverse
    // gives 20.
    const int chance = 50 + 15 * (greatest_erosion(o) - greatest_erosion(theirs));
    if (object_withstands(theirs, chance, chance))
        return;
    // The weapon leaves the monster's hand before it is destroyed, so that its wield pointer does
    // not outlive the object.
    mon_unwield_obj(m, theirs);
    m->weapon_check = 1;
    msg_plain("%sの%sはあなたの一撃で粉々になった！", mname_def_cap(m), obj_base_name(theirs));
    mon_consume_all(m, theirs);
    make_monster_flee(m, rn_dice(2, 3), false, rn2(4) != 0);
    h.reported = true;
}

// A weapon used as it is made to be used: false when the hit is over, with
// *alive its outcome.
bool hit_proper(hit_state& h, bool* alive)
{
    obj* o = h.o;
    monst* m = h.m;
    h.damage = weapon_damage_roll(o, m);
    // Judged on the bare weapon roll, before artifact effects and the hero's own bonuses, so those
    // cannot turn a feeble blow into one that trains a skill.
    h.valid_weapon_attack = h.damage > 1;
    // Left out when the monster holds the hero or is held by him, in two-weapon fighting, and for
    // the artifact whose melee blow is handled apart.
    if (h.valid_weapon_attack && m != hero.ustuck && !hero.two_weapon
        && !(h.hand_to_hand && o->artifact == ART_CLEAVER))
        special_blow(h);
    // The artifact may change the damage through the pointer. It can also finish the monster or
    // reduce the blow to nothing; in both cases the hit is over and the common steps after it are
    // skipped.
    if (o->artifact && artifact_hit_effects(&hero_monst, m, o, &h.damage, h.roll)) {
        if (m->hit_points <= 0) {
            *alive = false;
            return false;
        }
        if (h.damage == 0) {
            *alive = true;
            return false;
        }
        h.reported = true;
    }
    if (of_material(o, MAT_SILVER) && silver_hurts_monster(m))
        h.silver_message = h.silver_object = true;
    if (arti_emits_light(o) && obj_has(o, os_lit) && m->mnum == PM_GREMLIN)
        h.light_object = true;
    // Jousting needs a mount, a melee blow that did damage, and a target that is not stuck to the
    // hero. A joust counts as a real weapon attack even if the roll was only 1.
    if (hero.usteed && h.thrown == hit_melee && h.damage > 0 && weapon_skill_of(o) == SKILL_LANCE
        && m != hero.ustuck) {
        h.jousting = joust_result(m, o);
        if (h.jousting)
            h.valid_weapon_attack = true;
    }
    if (h.thrown == hit_thrown && (is_ammo(o) || is_missile(o))) {
        // Reading wielded_weapon below needs no null check, because fits_launcher is true only
        // with a launcher in hand. The matched pairs of bow and arrow add 1 for a samurai or an
        // elf.
        if (is_ammo(o) && fits_launcher(o, wielded_weapon)) {
            h.fired_from_launcher = true;
            if ((hero_role_is(PM_SAMURAI) && o->otyp == KIND_YA && wielded_weapon->otyp == KIND_YUMI)
                || (current_race.male_species == PM_ELF && o->otyp == KIND_ELVEN_ARROW
                    && wielded_weapon->otyp == KIND_ELVEN_BOW))
                h.damage += 1;
        }
        const int s = kind_skill(o);
        // On weapons in this skill range the os_trapped bit stands for poison. The toll is left to
        // apply_poison, after the hero's bonuses are in.
        if (obj_has(o, os_trapped) && s >= -SKILL_SHURIKEN && s <= -SKILL_BOW)
            h.poisoned = true;
    }
    return true;
}

// Any object that is neither weapon nor potion: false when the hit is over.
bool hit_other_object(hit_state& h, bool* alive)
{
    obj* o = h.o;
    monst* m = h.m;
    // Checked before the switch so that most objects pass through a shade without being used up,
    // broken or reported.
    if (is_shade(m) && !shade_affecting_obj(o)) {
        h.damage = 0;
        return true;
    }
    switch (o->otyp) {
    case KIND_BOULDER:
    case KIND_HEAVY_IRON_BALL:
    case KIND_IRON_CHAIN:
        h.damage = weapon_damage_roll(o, m);
        return true;
    case KIND_MIRROR:
        // A broken mirror gets no strength bonus and costs two luck, while one that holds is an
        // ordinary blow of 1 with bonuses.
        if (object_is_fragile(o)) {
            msg_you("%s鏡を壊してしまった．こりゃまいった！", owner_word_of(o).text);
            adjust_luck(-2);
            use_up_one(o);
            h.o = nullptr;
            h.unarmed = false;
            h.bonus = false;
            h.reported = true;
        }
        h.damage = 1;
        return true;
    case KIND_EXPENSIVE_CAMERA:
        msg_you("%sカメラを壊すことができた．おめでとう！", owner_word_of(o).text);
        release_camera_demon(o, hero.x, hero.y);
        use_up_one(o);
        // The camera ends the hit with the monster alive and unhurt, so none of the later damage
        // steps run.
        h.o = nullptr;
        *alive = true;
        return false;
    case KIND_CORPSE:
        if (o->species >= 0 && petrifies(o->species)) {
            h.damage = 1;
            h.reported = true;
            const bool seen = obj_has(o, os_appearance_seen);
            msg_you("%sを%sで攻撃した．", mname_def(m),
                    corpse_text(o, nullptr, seen ? corpse_definite : corpse_article));
            // Set after the message, whose wording depends on whether the corpse had been seen
            // before.
            obj_set(o, os_appearance_seen, true);
            return petrifying_touch(h, alive);
        }
        // A harmless corpse hits by the size of its species plus 1, so a body of size 2 does 3.
        // One without a species does 1.
        h.damage = (o->species >= 0 ? species_table[o->species].sp_size : 0) + 1;
        return true;
    case KIND_EGG: {
        bool ends = false;
        hit_with_egg(h, &ends, alive);
        return !ends;
    }
    case KIND_GARLIC:
        // The second test covers vampires in another shape, whose present species is not undead
        // but whose base form is.
        if ((m->data->sp_flags2 & m2_undead)
            || (m->base_form >= PM_VAMPIRE && m->base_form <= PM_VLAD))
            make_monster_flee(m, rn_dice(2, 4), false, true);
        h.damage = 1;
        return true;
    case KIND_CREAM_PIE:
    case KIND_BLINDING_VENOM:
        hit_with_face_splash(h);
        return true;
    case KIND_ACID_VENOM:
        if (resists(m, res_acid)) {
            msg_your("毒液は%sには効果がなかった．", mname_def(m));
            h.damage = 0;
        } else {
            msg_your("毒液は%sを焼いた！", mname_def(m));
            h.damage = weapon_damage_roll(o, m);
        }
        use_up_one(o);
        h.o = nullptr;
        h.reported = true;
        h.bonus = false;
        return true;
    default:
        break;
    }
    // Any other object hits by weight: 350 gives 3, so the roll is 1 to 3. Anything under 100 does
    // a flat 1 and the result is capped at 6, with silver added after the cap.
    h.damage = static_cast<int>(o->owt / 100);
    if (o->otyp == KIND_TOWEL && o->enchant > 0) {
        h.damage += o->enchant;
        // A wet towel usually dries by one step when it strikes: at wetness 3, three times in
        // four. The damage was taken from the wetness before this.
        if (rn2(o->enchant + 1))
            towel_lose_wetness(o, -1, true);
    }
    h.damage = std::min(h.damage > 0 ? rn_1_to(h.damage) : 1, 6);
    if (of_material(o, MAT_SILVER) && silver_hurts_monster(m)) {
        h.damage += rn_1_to(20);
        h.silver_message = h.silver_object = true;
    }
    return true;
}

// The potion breaks on the monster: false when that killed it.
bool hit_with_potion(hit_state& h)
{
    obj* o = h.o;
    // Only one potion breaks. It is split from a stack, or taken out of the wield slot if it is
    // the last, so that the hero does not go on wielding a broken potion.
    if (o->quan > 1) {
        obj* stack = o;
        o = splitobj(stack, 1);
        // A free stack keeps no chain: the split-off potion is not its neighbour.
        if (stack->where == OBJ_FREE)
            stack->nobj = nullptr;
    } else if (o == wielded_weapon) {
        set_wield_slot(nullptr);
    }
    if (o->where == OBJ_INVENT)
        remove_from_invent(o);
    if (o == thrownobj)
        thrownobj = nullptr;
    // The hit gives up the potion before it shatters, so no later step can name it or use it.
    h.o = nullptr;
    potion_shatters_on(h.m, o, h.hand_to_hand ? 0 : 1);
    if (h.m->hit_points <= 0)
        return false;
    h.reported = true;
    h.damage = is_shade(h.m) ? 0 : 1;
    return true;
}

// Step 2 of the hit: the damage by what struck. False when the hit is over.
bool damage_by_object(hit_state& h, bool* alive)
{
    obj* o = h.o;
    if (!o) {
        // Trained fighters roll 1 to 4 with bare hands and others 1 to 2. The attack is judged on
        // this roll alone, before silver or blessed gloves and rings add to it.
        h.damage = is_shade(h.m) ? 0 : rn_1_to(hero_role_is(PM_SAMURAI) || hero_role_is(PM_MONK) ? 4 : 2);
        h.valid_weapon_attack = h.damage > 1;
        std::uint32_t silver_mask = 0;
        h.damage += worn_item_damage_bonus(&hero_monst, h.m, mask_gloves | mask_left_ring | mask_right_ring,
                                           &silver_mask);
        h.silver_rings = ((silver_mask & mask_left_ring) ? 1 : 0) + ((silver_mask & mask_right_ring) ? 1 : 0);
        if (h.silver_rings)
            h.silver_message = true;
        return true;
    }
    if (o->oclass == CLASS_WEAPON || is_weapon_tool(o) || o->oclass == CLASS_GEM) {
        if (misused(h)) {
            hit_misused(h);
            return true;
        }
        return hit_proper(h, alive);
    }
    if (o->oclass == CLASS_POTION) {
        *alive = false;
        return hit_with_potion(h);
    }
    return hit_other_object(h, alive);
}

void knock_back(hit_state& h)
{
    // A monster that this damage will kill anyway is not moved. The damage has not been subtracted
    // yet, so the comparison uses the hit points from before the blow.
    if (h.m->hit_points > h.damage) {
        hurtle_monster(h.m, hero.dx, hero.dy, 1);
        if (h.m->hit_points <= 0)
            h.already_killed = true;
    }
}

void joust_or_stagger(hit_state& h)
{
    monst* m = h.m;
    if (h.jousting) {
        obj* lance = h.o;
        // The main lance adds 2d10 and one in the off hand only 2d2.
        h.damage += lance == wielded_weapon ? rn_dice(2, 10) : rn_dice(2, 2);
        msg_you("%sに突撃した%s", mname_def(m), sees_monster(m) ? damage_punct(h.damage) : "．");
        if (h.jousting < 0) {
            msg_your("%sは衝撃で壊れた！", obj_base_name(lance));
            // Two-weapon fighting is switched off and the slot emptied before the broken lance is
            // destroyed, so neither refers to it afterwards.
            hero.two_weapon = 0;
            if (lance == wielded_weapon)
                clear_wield_slot();
            use_up_one(lance);
            h.o = nullptr;
        }
        knock_back(h);
        h.reported = true;
        return;
    }
    // The roll must be below the skill level, so level 4 succeeds on 1 to 3, three times in a
    // hundred, and level 1 never does. Large or thick-skinned monsters do not stagger.
    if (h.unarmed && h.damage > 1 && h.thrown == hit_melee && !h.o && !hero_is_polymorphed()
        && rn_1_to(100) < hero.skills[SKILL_BARE_HANDS].skill_level && m->data->sp_size < 3
        && !(m->data->sp_flags1 & m1_thick_hide) && spots_monster(m)) {
        msg_plain("%sはあなたの会心の一撃で%s！", mname_def_cap(m),
                  verb_past(stagger_verb(m->data, "よろめく")));
        knock_back(h);
        h.reported = true;
    }
}

void split_pudding(hit_state& h)
{
    monst* m = h.m;
    obj* o = h.o;
    // This runs after the damage is subtracted, so the test is on what is left: with 1 hit point
    // or none there is not enough to share out.
    if ((m->mnum != PM_BROWN_PUDDING && m->mnum != PM_BLACK_PUDDING) || m->hit_points <= 1
        || (m->status1 & ms1_cancelled) || !h.hand_to_hand || !o)
        return;
    if (o != wielded_weapon && !(hero.two_weapon && o == swap_weapon))
        return;
    // Only iron or other metal splits a pudding, and only as a held weapon; ammunition and
    // missiles do not count.
    if (!(of_material(o, MAT_IRON) || of_material(o, MAT_METAL)) || is_ammo(o) || is_missile(o))
        return;
    monst* copy = clone_mon(m, 0, 0);
    if (!copy)
        return;
    char with[300] = "";
    if (hero.two_weapon && game_flags.verbose)
        std::snprintf(with, sizeof with, "%sでの", owned_obj_name(o));
    msg_plain("あなたの%s攻撃で%sは分裂した！", with, mname_def_cap(m));
    h.reported = true;
    // The copy appears on a square of its own, which may hold a trap.
    mintrap(copy);
}

void report_plain_hit(const hit_state& h)
{
    // A kill normally speaks for itself, so the hit message is dropped. One missile of a volley is
    // still reported, to let the player follow which shot struck.
    const bool volley = h.thrown == hit_thrown && h.o && current_volley.count > 1
        && current_volley.kind == h.o->otyp;
    if (h.reported || (h.destroyed && !volley))
        return;
    if (h.thrown != hit_melee && h.o)
        report_hit(volley_obj_name(h.o), h.m, damage_punct(h.damage));
    else if (game_flags.verbose)
        msg_your("%sへの攻撃は命中した%s", mname_def(h.m),
                 sees_monster(h.m) ? damage_punct(h.damage) : "．");
    else
        msg_plain("攻撃は命中した．");
}

void report_searing(const hit_state& h)
{
    char whom[300];
    flesh_of(h.m, whom, sizeof whom);
    if (h.silver_message) {
        if (!spots_monster(h.m))
            msg_plain("%sは焼かれた！", upstart_copy(whom));
        else if (h.silver_rings)
            msg_plain("%sは銀の指輪で焼かれた！", whom);
        else if (h.silver_object && h.saved_name[0])
            msg_plain("%sは%s%sで焼かれた！", whom, sjis_find(h.saved_name, "銀") ? "" : "銀の",
                      h.saved_name);
        else
            msg_plain("%sは銀で焼かれた！", whom);
    }
    if (h.light_object) {
        if (!spots_monster(h.m))
            msg_plain("%sは焼かれた！", upstart_copy(whom));
        else if (h.saved_name[0])
            msg_plain("%sの光が%sに深く貫通した！", h.saved_name, whom);
        else
            msg_plain("光は%sを焼いた！", whom);
    }
}

// The poison's toll on the hero's standing, and on the monster.
void apply_poison(hit_state& h)
{
    const int weight = h.o ? static_cast<int>(h.o->owt) : 0;
    // Heavier objects lose their poison sooner: a weight of 20 gives one chance in 8, and from 80
    // upward it is one in 2. The lower limit of 2 keeps the range valid for very heavy stacks.
    const bool wears_off = rn2(std::max(2, 10 - weight / 10)) == 0;
    if (hero_role_is(PM_SAMURAI)) {
        msg_you("不名誉にも毒の武器を使用した！");
        adjust_align_record(-(hero.align_type > 0 ? 1 : hero.align_type < 0 ? -1 : 0));
    } else if (hero.align_type > 0 && hero.align_record > -10) {
        msg_you("毒の武器を使用するのは卑怯だと感じた．");
        adjust_align_record(-1);
    }
    if (h.o && wears_off) {
        obj_set(h.o, os_trapped, false);
        h.poison_removed = true;
    }
    // Without resistance, nine hits in ten add 1 to 6 damage, and the tenth marks the monster for
    // death whatever its hit points are.
    if (resists(h.m, res_poison))
        h.poison_message = true;
    else if (rn2(10))
        h.damage += rn_1_to(6);
    else
        h.poison_killed = true;
}

void confuse_by_touch(monst* m)
{
    // The touch is spent before the resistance roll, so a monster that resists still uses it up,
    // while one already confused costs nothing.
    spend_confusing_touch(m);
    if ((m->status2 & ms2_confused) || mon_resists_magic(m, CLASS_SPELLBOOK, 0, false))
        return;
    m->status2 |= ms2_confused;
    if (!(m->status1 & ms1_stunned) && (m->status2 & ms2_can_move) && !(m->status1 & ms1_asleep)
        && sees_monster(m))
        msg_plain("%sは混乱しているようだ．", mname_def_cap(m));
}

} // namespace

bool hit_mon_with_obj(monst* m, obj* o, int thrown, int roll)
{
    // The monster's standing is read before the blow, because afterwards it may be dead or no
    // longer peaceful.
    const bool priest = (m->status2 & ms2_is_priest) != 0;
    const bool offends_watch = mon_peaceful(m)
        && (priest || (m->status2 & ms2_is_shopkeeper) || m->mnum == PM_WATCHMAN
            || m->mnum == PM_WATCH_CAPTAIN);
    const bool alive = resolve_weapon_hit(m, o, thrown, roll);
    // The consequences follow even if the blow killed the monster, and the god answers only half
    // of the time.
    if (priest && !rn2(2))
        temple_god_strikes(m);
    if (offends_watch)
        anger_town_watch(hero_is_deaf());
    return alive;
}

bool resolve_weapon_hit(monst* m, obj* o, int thrown, int roll)
{
    hit_state h{m, o, thrown, roll};
    h.unarmed = !wielded_weapon && !worn_armor && !worn_shield;
    h.hand_to_hand = thrown == hit_melee
        || (thrown == hit_applied && wielded_weapon && is_pole(wielded_weapon));
    if (o)
        keep_name(h.saved_name, arti_emits_light(o) && obj_has(o, os_lit) ? artifact_or_base_name(o)
                                                                          : obj_base_name(o));
    wake_monster(m, true);

    bool alive = true;
    if (!damage_by_object(h, &alive))
        return alive;

    if (h.bonus && h.damage > 0) {
        h.damage += hero.damage_bonus;
        // A missile from a matching launcher gets its force from the launcher, so strength adds
        // nothing. The hero's other damage bonus still counts.
        if (!h.fired_from_launcher)
            h.damage += attr_dam_bonus();
    }
    if (h.valid_weapon_attack) {
        // With ammunition, the launcher's skill gives the bonus and is trained, not the missile's.
        obj* weapon = h.o && is_ammo(h.o) ? wielded_weapon : h.o;
        h.damage += weapon_dam_bonus(weapon);
        train_skill(thrown != hit_melee ? weapon_skill_of(weapon) : hero_weapon_skill(), 1);
    }
    if (h.poisoned)
        apply_poison(h);
    if (h.damage < 1) {
        // A weak hit still does at least 1, except against a shade or where the bonus was switched
        // off. There the damage stays 0 and no hit points are lost.
        h.damage = h.bonus && !is_shade(m) ? 1 : 0;
        if (is_shade(m) && !h.reported && thrown != hit_thrown && thrown != hit_kicked)
            h.reported = attack_passes_shade(&hero_monst, m, h.o, false, true);
    }
    // This must come before the subtraction, since it adds to the damage and may kill the monster
    // by throwing it back.
    joust_or_stagger(h);

    if (!h.already_killed)
        m->hit_points -= h.damage;
    if (m->hit_points > m->max_hit_points)
        m->hit_points = m->max_hit_points;
    if (m->hit_points < 1)
        h.destroyed = true;
    if (m->tameness && h.damage > 0) {
        provoke_pet_abuse(m);
        // Tameness is read again because the abuse may just have ended it. A pet that remains and
        // survives flees for ten times a roll up to the damage: damage 5 means 10 to 50 turns.
        if (m->tameness && !h.destroyed)
            make_monster_flee(m, 10 * rn_1_to(h.damage), false, false);
    }
    split_pudding(h);
    report_plain_hit(h);
    report_searing(h);
    // The name is copied after the poison mark is cleared but before the kill, and the message
    // itself waits until the death has been told.
    if (h.poison_removed && h.o)
        keep_name(h.unpoisoned_name, obj_base_name(h.o));

    if (h.poison_message)
        msg_plain("毒は%sに効かなかったようだ．", mname_def(m));
    // Lethal poison is handled before the ordinary death, so a monster that both would kill is
    // slain once only.
    if (h.poison_killed) {
        msg_plain("毒は致死量だった．．．");
        if (!h.already_killed)
            slay_monster_flags(m, kill_quiet);
        h.destroyed = true;
    } else if (h.destroyed) {
        if (!h.already_killed)
            slay_monster(m);
    } else if (hero.confuse_touch > 0 && h.hand_to_hand) {
        confuse_by_touch(m);
    }
    if (h.poison_removed)
        msg_your("%sはもう毒が塗られていない．", h.unpoisoned_name);
    return !h.destroyed;
}

int joust_result(monst* m, obj* lance)
{
    if (prop_held(prop_fumbling) || prop_held(prop_stunned))
        return 0;
    if (lance != wielded_weapon && !(hero.two_weapon && lance == swap_weapon))
        return 0;
    int rating = hero.skills[weapon_skill_of(lance)].skill_level;
    // With two weapons the weaker of the two skills decides, as it does for the other bonuses.
    if (hero.two_weapon)
        rating = std::min<int>(rating, hero.skills[SKILL_TWO_WEAPON].skill_level);
    if (rating == 0)
        rating = 1;
    const int d = rn2(5);
    // A rating of 3 jousts on rolls 0, 1 and 2, so three times in five. The lance can break only
    // on a 0 that is followed by a further roll of 49, and not against an unsolid target.
    if (d >= rating)
        return 0;
    if (d == 0 && rn_luck(50) == 49 && !(m->data->sp_flags1 & m1_unsolid)
        && !object_withstands(lance, 0, 100))
        return -1;
    return 1;
}

void spend_confusing_touch(monst* m)
{
    if (hero.confuse_touch == 0 || (m->status2 & ms2_confused))
        return;
    char hands[128];
    keep_name(hands, plural_form(hero_body_part(BP_HAND)));
    const char* color = color_or_halluc("赤い");
    const bool blind = hero_is_blind();
    // The count is read before it is lowered, so a value of 1 means that this touch is the last
    // and the glow goes out.
    if (hero.confuse_touch == 1) {
        if (blind)
            msg_your("%sの痺れがとれた．", hands);
        else
            msg_your("%sの%s輝きはなくなった．", hands, color);
    } else if (blind) {
        msg_plain("%sの痺れがとれてきた．", hands);
    } else {
        msg_your("%sの%s輝きがなくなってきた．", hands, color);
    }
    --hero.confuse_touch;
}

bool shade_affecting_obj(const obj* o)
{
    if (!o)
        return false;
    switch (o->otyp) {
    case KIND_BOULDER:
    case KIND_HEAVY_IRON_BALL:
    case KIND_IRON_CHAIN:
    case KIND_MIRROR:
    case KIND_GARLIC:
        return true;
    default:
        // Other objects reach a shade only if they are silver.
        return of_material(o, MAT_SILVER);
    }
}

bool attack_passes_shade(monst* attacker, monst* defender, obj* o, bool thrown_form, bool verbose)
{
    if (defender->data != &species_table[PM_SHADE])
        return false;
    // Asks the damage code itself whether the object can hurt a shade. The number rolled is thrown
    // away, since only zero or more than zero matters here.
    if (o && weapon_damage_roll(o, defender) > 0)
        return false;
    const bool hero_defends = defender == &hero_monst;
    if (verbose) {
        // The hero misses the event when he neither sees the square nor senses the defender,
        // unless he struck the blow himself at an adjacent square, where he feels it.
        const bool unnoticed = !hero_defends && !in_sight(defender->x, defender->y)
            && !senses_monster(defender)
            && (attacker != &hero_monst
                || dist_squared(hero.x, hero.y, defender->x, defender->y) > 2);
        if (!unnoticed) {
            char what[256];
            // An object that can touch a shade is not named, because it was the blow and not the
            // object that went through.
            keep_name(what, !o || shade_affecting_obj(o) ? "攻撃" : obj_base_name(o));
            char whom[256];
            keep_name(whom, hero_defends ? "あなた" : mname_def(defender));
            if (thrown_form)
                msg_plain("%sは%sを通りぬけた．", what, whom);
            else
                msg_plain("%s%sは%sを通りぬけた．",
                          attacker == &hero_monst ? "あなたの" : mname_possessive(attacker), what, whom);
            if (!hero_defends && !spots_monster(defender))
                mark_unseen_monster(defender->x, defender->y);
        }
    }
    if (!hero_defends)
        defender->status1 &= ~ms1_asleep;
    // True tells the caller that the blow went through, even if no message was shown.
    return true;
}
