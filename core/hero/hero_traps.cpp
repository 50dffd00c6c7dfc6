// What a trap does to the hero who meets it, kind by kind, with the land
// mine's blast, the floor giving way, the pits and their joins and the hold
// a trap keeps on the hero.
#include "core/hero/hero_traps.h"

#include <cstdio>

#include "core/combat/combat.h"
#include "core/combat/missile_hits_hero.h"
#include "core/combat/weapon_damage.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/tmp_glyphs.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_change_schedule.h"
#include "core/dungeon/wounded_legs.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/arrival.h"
#include "core/hero/attributes.h"
#include "core/hero/body_parts.h"
#include "core/hero/boulders.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/move_test.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "jp/phrases.h"

// Meeting a trap starts in dotrap, which works out how the hero came to it, lets him avoid a trap
// he already knows, and hands the rest to one handler chosen by kind. Bear traps, pits and webs
// share one hold, hero.trap_turns with hero.trap_kind, written through set_hero_trap_state;
// climb_from_pit counts it down for pits and release_hero_from_trap clears it. A land mine becomes
// a pit in place and then goes through dotrap again. Handlers that remove their trap do not read
// it afterwards, and callers look it up again where it may have gone. force_mintrap is raised by
// snap_holding_trap around its call to dotrap.
int force_mintrap = 0;

namespace {

// Compared with the artifact number of the wielded weapon in anti_magic_field, so it has to agree
// with the numbering the objects carry.
constexpr int artifact_magicbane = 8;
constexpr int damage_type_magic_missile = 1;

// Set only while the steed takes its share of a land mine, so that the mine
// it sets off under itself does not go off a second time under the hero.
bool land_mine_steed_guard = false;

// Direction i of the pit joins; the opposite direction is (i + 4) mod 8.
constexpr int join_steps[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

// Column 0 lies outside the map while row 0 belongs to it, so the two lower bounds differ on
// purpose.
bool on_map(int x, int y)
{
    return x >= 1 && x < MAP_COLUMNS && y >= 0 && y < MAP_ROWS;
}

bool hero_fumbles()
{
    return prop_held(prop_fumbling);
}

// Rounds up, so a hit that does harm never shrinks to nothing: 7 becomes 4 and 1 stays 1.
int halved(int damage)
{
    return prop_held(prop_half_physical_damage) ? (damage + 1) / 2 : damage;
}

// An empty string for other traps lets callers put the prefix into their format without a test of
// their own.
const char* maker_prefix(const trap* t)
{
    return t->made_by_hero ? "あなたの仕掛けた" : "";
}

const char* pit_prefix(const trap* t)
{
    return t->made_by_hero ? "あなたが掘った" : "";
}

const char* web_prefix(const trap* t)
{
    return t->made_by_hero ? "あなたが張った" : "";
}

bool pit_kind(const trap* t)
{
    return t->kind == TRAP_PIT || t->kind == TRAP_SPIKED_PIT;
}

// Both fields are tested because the kind has a meaning only while turns remain;
// set_hero_trap_state resets it to 0 together with the turns.
bool held_in_pit()
{
    return hero.trap_turns != 0 && hero.trap_kind == hold_pit;
}

// The steed's full name as the trap messages use it.
const char* steed_name(int article, const char* adjective)
{
    // Needs a steed: callers check hero.usteed before they ask for the name.
    return build_mon_name(hero.usteed, article, adjective, suppress_saddle, false);
}

// A missile the trap fired lies where it missed; the hero learns how it
// looks when he can see it.
void leave_missile_here(obj* missile)
{
    place_object(missile, hero.x, hero.y);
    if (!hero_is_blind())
        obj_set(missile, os_appearance_seen, true);
    // The appearance flag is set before the merge, so the pile receives the missile in its final
    // state and the pointer is not touched again.
    merge_into_floor_pile(missile);
    display_location(hero.x, hero.y);
}

// Redraws the hero's square, not the trap's own, so it suits only a trap he is standing on. The
// trap must not be used after this call.
void delete_here(trap* t)
{
    deltrap(t);
    display_location(hero.x, hero.y);
}

// Fires on the first visit without fail. Once the trap has fired and the hero knows of it, each
// visit has a 1 in 15 chance of finding it empty, and then it is removed.
void shooting_trap(trap* t, bool seen_before)
{
    const bool arrow = t->kind == TRAP_ARROW;
    if (t->once && seen_before && rn2(15) == 0) {
        if (arrow)
            msg_you_hear("ガチャッという大きな音を聞いた！");
        else
            msg_you_hear("カチッという音を聞いた．");
        delete_here(t);
        return;
    }
    t->once = 1;
    reveal_trap(t);
    msg_plain("%s", arrow ? "矢が飛んできた！" : "小さな投げ矢が飛んできた！");
    obj* missile = make_trap_missile(arrow ? KIND_ARROW : KIND_DART, t);
    // Arrows never roll for poison: the test stops at the kind and draws no random number. A dart
    // is poisoned 1 time in 6.
    const bool poisoned = !arrow && rn2(6) == 0;
    if (poisoned)
        obj_set(missile, os_trapped, true);
    // Taken before the hit so that a death during it, from which the hero came back, shows as a
    // higher count. The poison call then gets 0 in place of 10.
    const int deaths_before = hero.deaths;
    // With a steed, half the shots are offered to it first. If it takes the trap, the hero is
    // spared and the missile is no longer handled here.
    if (hero.usteed && rn2(2) == 0 && steed_triggers_trap(t, missile))
        return;
    const int damage = weapon_damage_roll(missile, &hero_monst);
    // The missile goes in by address, so thitu can clear the pointer; that is why the hit branch
    // tests it before discarding.
    if (thitu(arrow ? 8 : 7, damage, &missile, arrow ? "矢" : "投げ矢")) {
        if (poisoned)
            hero_poisoned("投げ矢", attr_con, "小さな投げ矢", hero.deaths > deaths_before ? 0 : 10,
                          true);
        if (missile)
            discard_object(missile);
    } else {
        leave_missile_here(missile);
    }
}

void falling_rock_trap(trap* t, bool seen_before)
{
    char ceiling[64];
    // The word is copied into a local buffer because it is used after several other calls that
    // also build text.
    std::snprintf(ceiling, sizeof ceiling, "%s", ceiling_word());
    if (t->once && seen_before && rn2(15) == 0) {
        msg_plain("落し扉が%sに開いたが，何も落ちてこなかった！", ceiling);
        delete_here(t);
        return;
    }
    // Two six-sided dice give 2 to 12. A metal helmet later replaces the roll by 2, and halved can
    // still bring that down to 1.
    int damage = rn_dice(2, 6);
    t->once = 1;
    remember_trap_glyph(t);
    obj* rock = make_trap_missile(KIND_ROCK, t);
    place_object(rock, hero.x, hero.y);
    msg_plain("落し扉が%sに開き，%sがあなたの%sに落ちてきた！", ceiling, obj_full_name(rock),
              hero_body_part(BP_HEAD));
    if (worn_helmet) {
        const int material = kind_material(object_kinds[worn_helmet->otyp]);
        // A range test on the material numbers: it relies on the metals from iron to mithril
        // standing together in that order, so reordering them changes which helmets protect.
        if (material >= MAT_IRON && material <= MAT_MITHRIL) {
            msg_plain("幸運にも，あなたは固い兜を身につけていた．");
            damage = 2;
        } else if (game_flags.verbose) {
            msg_plain("%sでは防げない．", obj_full_name(worn_helmet));
        }
    }
    if (!hero_is_blind())
        obj_set(rock, os_appearance_seen, true);
    merge_into_floor_pile(rock);
    display_location(hero.x, hero.y);
    hero_lose_hp(halved(damage), "落岩で", 0);
    exercise_attr(attr_str, false);
}

// The remainder keeps the index inside the table whatever kind_value holds: 14 gives 2, the third
// note.
const char* squeak_note_name(const trap* t)
{
    static const char* const notes[12] = {"ド",   "レ♭", "レ", "ミ♭", "ミ",  "ファ",
                                          "ファ♯", "ソ",   "ソ♯", "ラ",   "シ♭", "シ"};
    return notes[t->kind_value % 12];
}

// The board's own sentence already says "の音", so it takes the bare note:
// the note text would say it twice.
void squeaky_board(trap* t, bool forced)
{
    // A floating or flying hero puts no weight on the board, so nothing squeaks and nobody wakes;
    // he merely notices it, and when blind not even that. A forced trap skips this way out.
    if ((hero_is_levitating() || hero_or_steed_flies()) && !forced) {
        if (!hero_is_blind()) {
            reveal_trap(t);
            msg_you("%s", hero_is_hallucinating() ? "床の仕上材のしわに気がついた．"
                                                  : "足元の緩んだ板に気がついた．");
        }
        return;
    }
    reveal_trap(t);
    if (!hero_is_deaf())
        msg_plain("足元の板が大きく%sの音にきしんだ．", squeak_note_name(t));
    else
        msg_plain("足元の板がゆれた．");
    // Runs for a deaf hero as well: he misses the note, but the monsters nearby do not.
    wake_monsters_near_hero();
}

// A shapeless, airy or unsolid body: jaws close on nothing and a web does
// not hold it.
bool slips_through_holding_traps(const species& form)
{
    // The air elemental is recognised by its address in species_table, so form must refer to the
    // table entry itself and not to a copy.
    return (form.sp_flags1 & (m1_amorphous | m1_unsolid)) || form.sp_class == S_vortex
        || &form == &species_table[PM_AIR_ELEMENTAL];
}

void bear_trap(trap* t, bool forced)
{
    // Rolled before the ways out below, so the dice are drawn even when the jaws catch nothing.
    // Moving the roll would shift the random sequence that follows.
    const int damage = rn_dice(2, 4);
    if ((hero_is_levitating() || hero_or_steed_flies()) && !forced)
        return;
    remember_trap_glyph(t);
    const species& form = hero_form();
    if (slips_through_holding_traps(form)) {
        msg_plain("%s熊の罠は噛みついたが，するっと通り抜けた．", maker_prefix(t));
        return;
    }
    // Only a hero on foot can be too small for the jaws; when he rides, the steed's foot is what
    // they meet.
    if (!hero.usteed && form.sp_size < 2) {
        msg_plain("%s熊の罠は噛みついたが，遥か上方だった．", maker_prefix(t));
        return;
    }
    // Holds for 4 to 7 turns, rider and walker alike.
    set_hero_trap_state(4 + rn2(4), hold_bear_trap);
    if (hero.usteed) {
        msg_plain("%s熊の罠は%sの%sに噛みついた！", maker_prefix(t), mname_def(hero.usteed),
                  mon_body_part(hero.usteed, BP_FOOT));
        // The hold was set on the hero although the steed was bitten. When trap_hits_mon reports
        // true it is lifted at once, with the messages of release_hero_from_trap.
        if (trap_hits_mon(0, hero.usteed, nullptr, damage, false))
            release_hero_from_trap(true);
    } else {
        msg_plain("%s熊の罠があなたの%sに噛みついた！", maker_prefix(t), hero_body_part(BP_FOOT));
        // The side is drawn before the length of the wound.
        const std::uint32_t side = rn2(2) ? mask_left_ring : mask_right_ring;
        // The leg stays hurt for 10 to 19, drawn apart from the length of the hold.
        hurt_hero_legs(side, 10 + rn2(10));
        if (hero.cur_form == PM_OWLBEAR || hero.cur_form == PM_BUGBEAR)
            msg_you("怒りの咆哮をあげた！");
        hero_lose_hp(halved(damage), "熊の罠で", 0);
    }
    exercise_attr(attr_dex, false);
}

// Stepping on the mine, or being forced onto it, always sets it off. For a hero in the air the
// chance is 1 in 3 either way: an unknown mine is noticed 1 time in 3 and then goes off, a known
// one is always mentioned and goes off 1 time in 3.
void land_mine(trap* t, bool seen_before, bool forced, int flags)
{
    std::uint32_t steed_id = 0;
    obj* saddle = nullptr;
    if (!(hero_is_levitating() || hero_or_steed_flies()) || forced) {
        // Reached when the steed's share, taken further down, leads back to this mine; leaving
        // here keeps the blast to a single one.
        if (land_mine_steed_guard)
            return;
        remember_trap_glyph(t);
        msg_plain("ちゅどーん！！%s地雷の起爆スイッチを踏んだ！", maker_prefix(t));
        // The id is kept because the steed may be gone after its share of the blast, when
        // hero.usteed can no longer name it.
        if (hero.usteed)
            steed_id = hero.usteed->mon_id;
        land_mine_steed_guard = true;
        steed_triggers_trap(t, nullptr);
        land_mine_steed_guard = false;
        // Looked up after the steed's share, when a saddle may have dropped here, and before the
        // blast scatters what lies on the square.
        saddle = find_kind_at(KIND_SADDLE, hero.x, hero.y);
        // Each leg gets its own draw of 41 to 75.
        hurt_hero_legs(mask_left_ring, rn2(35) + 41);
        hurt_hero_legs(mask_right_ring, rn2(35) + 41);
        exercise_attr(attr_dex, false);
    } else {
        if (!seen_before && rn2(3))
            return;
        remember_trap_glyph(t);
        if (!seen_before)
            msg_you("足下の土の山に%s地雷の起爆スイッチをみつけた．", maker_prefix(t));
        else
            msg_plain("ここには%s地雷の起爆スイッチがある．", maker_prefix(t));
        // An unknown mine has already passed its 1 in 3 draw above, so it does not draw a second
        // time.
        if (seen_before && rn2(3))
            return;
        msg_plain("ちゅどーん！！%s%s%s起爆スイッチが発動した！",
                  (flags & trap_bungled) ? "不器用なせいで" : "空気の流れで",
                  seen_before ? maker_prefix(t) : "", seen_before ? "地雷の" : "");
    }
    blow_up_land_mine(t);
    // Applies only if the hero rode in, a saddle was found on the square and he has no steed now.
    if (steed_id && saddle && !hero.usteed)
        put_obj_at_corpse_of(steed_id, level.fobj, saddle);
    display_location(hero.x, hero.y);
    hero_lose_hp(halved(rn_1_to(16)), "地雷を踏んで", 0);
    // Looked up afresh because the blast may have removed the trap instead of leaving a pit. The
    // recursive flag marks the fall as a follow-up, which changes how pit_trap names the steed.
    if (trap* pit = trap_at(hero.x, hero.y))
        dotrap(pit, trap_recursive);
    boulder_fills_pit(hero.x, hero.y);
}

void rolling_boulder_trap(trap* t, bool seen_before)
{
    const int style = seen_before ? 129 : 1;
    remember_trap_glyph(t);
    msg_plain("カチッ！あなたは巨岩の罠のスイッチを踏んだ！");
    // kind_value packs two arguments, the low byte first: 0x0503 is passed as 3 and then 5. If
    // nothing could be launched, the trap has no further use and is deleted.
    if (!launch_object(KIND_BOULDER, t->launch_x, t->launch_y, t->kind_value & 0xff,
                       t->kind_value >> 8, style)) {
        delete_here(t);
        msg_plain("運のよいことに岩は転がってこなかった．");
    }
}

void sleeping_gas_trap(trap* t)
{
    reveal_trap(t);
    if (prop_held(prop_sleep_resistance) || (hero_form().sp_flags1 & m1_breathless)) {
        msg_you("ガス雲につつまれた！");
    } else {
        msg_plain("あなたはガス雲で眠ってしまった！");
        // The length is passed as a negative count, from -1 to -25.
        hero_fall_asleep(-rn_1_to(25), true);
    }
    // The steed breathes the gas whether or not the hero resisted it.
    steed_triggers_trap(t, nullptr);
}

// The class is tested as well as the bit, so a bulky object that is neither weapon nor tool does
// not count as a two-handed weapon.
bool wields_two_handed()
{
    const obj* w = wielded_weapon;
    return w && (w->oclass == CLASS_WEAPON || w->oclass == CLASS_TOOL)
        && kind_has(object_kinds[w->otyp], kb_bulky);
}

void water_jet(trap* t)
{
    reveal_trap(t);
    // Five equal draws for four outcomes: head, left arm and right arm get 1 in 5 each, and the
    // body gets 2 in 5 because 3 and 4 both fall to the default.
    switch (rn2(5)) {
    case 0:
        msg_plain("水が噴出してあなたの%sに命中した！", hero_body_part(BP_HEAD));
        wet_object(worn_helmet, worn_helmet ? helmet_word(worn_helmet) : nullptr, true);
        break;
    case 1:
        msg_plain("水が噴出してあなたの左%sに命中した！", hero_body_part(BP_ARM));
        // A shield that gives any result but 0 ends the matter. Otherwise the water reaches what
        // the left hand holds, the second weapon or the other end of a two-handed one, and then
        // the gloves.
        if (wet_object(worn_shield, "盾", true) == 0) {
            if (hero.two_weapon || wields_two_handed())
                wet_object(hero.two_weapon ? swap_weapon : wielded_weapon, nullptr, true);
            wet_object(worn_gloves, "小手", true);
        }
        break;
    case 2:
        msg_plain("水が噴出してあなたの右%sに命中した！", hero_body_part(BP_ARM));
        wet_object(wielded_weapon, nullptr, true);
        wet_object(worn_gloves, "小手", true);
        break;
    default:
        msg_plain("水が噴出してあなたに命中した！");
        // A splash on the body puts out lit things the hero carries, but spares those in his
        // hands, which this jet does not reach.
        for (obj* o = invent; o; o = o->nobj)
            if ((o->state & os_lit) && o != wielded_weapon && !(hero.two_weapon && o == swap_weapon))
                end_burn(o, true);
        // Only the outermost layer gets wet: a cloak shields the armour, and armour shields the
        // shirt.
        if (worn_cloak)
            wet_object(worn_cloak, cloak_word(worn_cloak), true);
        else if (worn_armor)
            wet_object(worn_armor, body_armor_word(worn_armor), true);
        else if (worn_shirt)
            wet_object(worn_shirt, "シャツ", true);
        break;
    }
    refresh_inventory_window();
    // The loss is the form's full hit points, yet halved still applies: a golem with a maximum of
    // 80 loses 40 if he takes half physical damage.
    if (hero.cur_form == PM_IRON_GOLEM) {
        msg_you("錆に覆われた！");
        hero_lose_hp(halved(hero.form_hp_max), "完全に錆びて", 1);
    } else if (hero.cur_form == PM_GREMLIN && rn2(3)) {
        divide_monster(&hero_monst, nullptr);
    }
}

void pit_trap(trap* t, bool seen_before, bool joined, bool between_pits, int flags)
{
    const bool soko = level.traits.sokoban_rules;
    const bool plunged = flags & trap_plunged;
    const bool spiked = t->kind == TRAP_SPIKED_PIT;
    // Levitation keeps the hero out even if he meant to plunge, while flight helps only if he did
    // not. Under the Sokoban rules neither counts, nor does clinging below.
    if (!soko && (hero_is_levitating() || (hero_or_steed_flies() && !plunged)))
        return;
    remember_trap_glyph(t);
    if (!soko && hero_clings() && !plunged) {
        if (seen_before) {
            msg_plain("足元に%s%s落し穴を発見した．", pit_prefix(t), spiked ? "トゲだらけの" : "");
        } else {
            msg_plain("%s%s落し穴が足元に開いた！", pit_prefix(t), spiked ? "トゲだらけの" : "");
            msg_plain("しかし，あなたは落ちなかった！");
        }
        return;
    }
    if (!soko) {
        // Stays null when the move between pits has already been told by its own message, so that
        // the general one does not follow it.
        const char* fall = nullptr;
        char with_steed[mon_name_buffer_size + 8];
        if (!hero.usteed) {
            if (joined)
                msg_you("隣の落し穴に移動した．");
            else if (between_pits)
                // The sentence already has its subject; a second "は" would follow it.
                msg_you("%sがらくたでつまづいた．", rn2(5) == 0 ? "落し穴の" : "");
            else
                fall = !plunged ? "落ちた" : hero_or_steed_flies() ? "飛び込んだ" : "突入した";
        } else {
            std::snprintf(with_steed, sizeof with_steed, "と%s",
                          steed_name(article_definite,
                                     (flags & trap_recursive) ? nullptr : "かわいそうな"));
            fall = with_steed;
        }
        if (fall && *fall)
            msg_you("%s落し穴に%s！", pit_prefix(t), fall);
    }
    if (hero_role_is(PM_RANGER) && !t->made_by_hero && !t->once
        && in_quest_dungeon(hero.cur_level) && hero_on_named_level(named_levels.quest_locate)) {
        msg_plain("幸い，結局は底があった．．．");
        // Marks this pit so that the line above is shown there once and not at each fall.
        t->once = 1;
    } else if (hero.cur_form == PM_PIT_VIPER || hero.cur_form == PM_PIT_FIEND) {
        msg_plain("この落し穴はいい仕事をしている．");
    }
    if (spiked) {
        const char* onto = "鋭い鉄のトゲトゲの上に";
        const char* verb = joined ? "落ちた" : "降りた";
        if (!hero.usteed)
            msg_you("%s%s！", onto, verb);
        else
            msg_plain("%sは%s%s！", upstart_copy(steed_name(article_definite, "かわいそうな")), onto,
                      verb);
    }
    // Holds for 2 to 7 turns, set before the steed takes its share: if that ends the matter, the
    // hero goes unhurt but is still held.
    set_hero_trap_state(2 + rn2(6), hold_pit);
    if (steed_triggers_trap(t, nullptr))
        return;
    if (spiked) {
        // Noted before the spikes hurt, as in shooting_trap: a death in between turns the 8 given
        // to the poison call into 0.
        const int deaths_before = hero.deaths;
        // The gentler the way in, the smaller the die: up to 4 through a joined pit, up to 6 from
        // a neighbouring pit that is not joined, up to 10 for a real fall.
        const int damage = joined ? rn_1_to(4) : between_pits ? rn_1_to(6) : rn_1_to(10);
        hero_lose_hp(halved(damage),
                     plunged        ? "わざわざトゲだらけの落し穴に突入して"
                     : joined       ? "トゲだらけの落し穴に踏み込んで"
                     : between_pits ? "トゲだらけの落し穴によろめき落ちて"
                                    : "トゲだらけの落し穴に落ちて",
                     1);
        if (rn2(6) == 0)
            hero_poisoned("トゲ", attr_str,
                          !joined && !between_pits ? "毒の塗られたトゲの上に落ちて"
                                                   : "毒の塗られたトゲを踏んで",
                          hero.deaths > deaths_before ? 0 : 8, false);
    } else if (!joined && (!plunged || !(hero_or_steed_flies() || hero_clings()))) {
        // A plain pit does no harm to a hero who walks in from a joined one, nor to one who flies
        // or clings and went down on purpose. Others lose up to 3 between neighbouring pits and up
        // to 6 in a fall.
        hero_lose_hp(halved(between_pits ? rn_1_to(3) : rn_1_to(6)),
                     plunged ? "わざわざ落し穴に突入して" : "落し穴に落ちて", 1);
    }
    // A ball the hero carries comes down with him; one that lies elsewhere follows and lands on
    // him.
    if (uball && uball->where != OBJ_INVENT)
        ball_falls_on_head();
    // Walking through a joined pit is not a fall, so the hero does not land on anything by
    // accident.
    if (!joined)
        hero_touches_petrifier("落下中，あなたは");
    // What the hero can see depends on his being in the pit, so the view has to be worked out
    // anew.
    sight_update_due = true;
    exercise_attr(attr_str, false);
    exercise_attr(attr_dex, false);
}

void hole_or_trap_door(trap* t, int flags)
{
    // A level without anything to fall into should hold no such trap. The hero sees it and the
    // inconsistency is reported, but he stays where he is.
    if (!can_fall_through(hero.cur_level)) {
        reveal_trap(t);
        impossible("dotrap: %s cannot exist on this level.", trap_name(t->kind));
        return;
    }
    drop_through_floor(true, flags & trap_plunged);
}

// How long the web holds, by the hero's strength (18/xx counted as 18 + xx);
// from 69 up he tears it.
struct web_hold {
    // The table is read from the top and the first bound above the strength wins, so the rows must
    // stay in rising order. Strength 10 takes {12, 2, 4}, which holds 2 to 5 turns.
    int strength_below;
    // A spread of 0 means a fixed hold without a draw, as in the last row.
    int least, spread;
};
constexpr web_hold web_holds[] = {
    {4, 6, 6}, {6, 4, 6}, {9, 4, 4}, {12, 2, 4}, {15, 2, 2}, {18, 1, 2}, {69, 1, 0},
};

void web_trap(trap* t, bool forced, int flags)
{
    const bool talk = !(flags & trap_web_quiet);
    remember_trap_glyph(t);
    if (web_gives_way(&hero_monst, talk, t))
        return;
    if (hero.cur_form == PM_CAVE_SPIDER || hero.cur_form == PM_GIANT_SPIDER) {
        if (talk)
            msg_plain("%s", t->made_by_hero ? "自分で張ったくもの巣の上を歩いた．"
                                            : "ここにはくもの巣がある．");
        return;
    }
    // False under the quiet flag, which silences the messages and also keeps the steed from being
    // tested below.
    bool allowed = talk;
    if (allowed) {
        char lead[mon_name_buffer_size + 32];
        if (forced)
            std::snprintf(lead, sizeof lead, "あなたは");
        else if (hero.usteed)
            std::snprintf(lead, sizeof lead, "あなたと%s",
                          steed_name(article_definite, "かわいそうな"));
        else
            std::snprintf(lead, sizeof lead, "あなたは%s",
                          hero_is_levitating()
                              ? "浮きながら"
                              : conjugate_verb(movement_verb(&hero_form(), "つまずく"), "て"));
        msg_plain("%s%sくもの巣にひっかかった！", lead, web_prefix(t));
    }
    // A provisional hold of one turn; the last line of the method replaces it with the real
    // length, or with 0 when the web is torn.
    set_hero_trap_state(1, hold_web);
    int strength = attr_current(attr_str);
    if (hero.usteed && allowed) {
        // mintrap works from the monster's own position, so the steed is first moved to the hero's
        // square, where the web is.
        hero.usteed->x = static_cast<std::int8_t>(hero.x);
        hero.usteed->y = static_cast<std::int8_t>(hero.y);
        // Zero means the steed was not caught, and the rider goes free with it.
        if (mintrap(hero.usteed) == 0) {
            release_hero_from_trap(false);
            return;
        }
        // The hold is kept on the hero alone, so the mark mintrap left on the steed is taken off
        // again.
        hero.usteed->status2 &= ~ms2_trapped;
        // A strong steed counts as strength 17 whatever the rider's own, which gives a hold of 1
        // or 2 turns.
        if (hero.usteed->data->sp_flags2 & m2_strong)
            strength = 17;
        allowed = false;
    }
    int turns = 0;
    for (const web_hold& row : web_holds)
        if (strength < row.strength_below) {
            turns = row.least + (row.spread ? rn2(row.spread) : 0);
            break;
        }
    // Each row holds for at least one turn, so 0 can only mean that no row matched and the
    // strength is 69 or more.
    if (turns == 0) {
        if (allowed)
            msg_you("%sくもの巣を切り裂いた！", web_prefix(t));
        delete_here(t);
    }
    set_hero_trap_state(turns, hold_web);
}

// One visit in 30 ends in an explosion that uses the trap up and spares the steed; otherwise both
// hero and steed get the usual effect and the trap stays.
void magic_trap(trap* t)
{
    reveal_trap(t);
    if (rn2(30) == 0) {
        delete_here(t);
        msg_you("魔法の爆発を浴びた！");
        hero_lose_hp(rn_1_to(10), "魔法の爆発を浴びて", 0);
        msg_your("体は魔法のエネルギーを少し吸いとった！");
        // The maximum rises first, so the refill that follows includes the 2 new points.
        hero.energy_max += 2;
        hero.energy = hero.energy_max;
        return;
    }
    magic_trap_effect(t);
    steed_triggers_trap(t, nullptr);
}

// The quest artifact of the hero's own role does not count, so carrying it never adds to the
// damage in anti_magic_field.
bool carries_magic_missile_protection()
{
    for (const obj* o = invent; o; o = o->nobj)
        if (o->artifact && o->artifact != current_role.quest_artifact
            && arti_carried_protects(damage_type_magic_missile, o))
            return true;
    return false;
}

void anti_magic_field(trap* t)
{
    reveal_trap(t);
    // The field turns protection against its owner: without magic resistance it drains only
    // energy, from 2 up to the experience level plus 1, and with it the hero loses hit points.
    if (!prop_held(prop_magic_resistance)) {
        drain_hero_energy(rn_1_to(hero.exp_level) + 1);
        return;
    }
    int damage = rn_1_to(4);
    const int measure = hero_is_polymorphed() ? hero.form_hp : hero.hp;
    // Properties that soften other harm add a die here, and halved is not applied to the result.
    // With the two dice below the sum can reach 16.
    if (prop_held(prop_half_spell_damage) || prop_held(prop_half_physical_damage))
        damage += rn_1_to(4);
    if (wielded_weapon && wielded_weapon->artifact == artifact_magicbane)
        damage += rn_1_to(4);
    if (carries_magic_missile_protection())
        damage += rn_1_to(4);
    // A quarter, rounded up, so at least 1 remains: 16 becomes 4 and 1 stays 1.
    if (prop_held(prop_passes_walls))
        damage = (damage + 3) / 4;
    // Measured against the hit points about to be lost, those of the form if polymorphed. With 20
    // left, 5 damage gives the middle message (5 * 4 >= 20) and 4 the mild one.
    msg_you_feel("%s", damage >= measure       ? "耐えられないほど無気力になった！"
                       : damage * 4 >= measure ? "とても気だるくなった．"
                                               : "ものぐさな気分になった．");
    hero_lose_hp(damage, "反魔法の内部破裂で", 0);
}

void polymorph_trap(trap* t, int flags)
{
    reveal_trap(t);
    char tail[mon_name_buffer_size + 32];
    if (flags & trap_sat_on)
        std::snprintf(tail, sizeof tail, "を引き起こした");
    else if (hero.usteed)
        std::snprintf(tail, sizeof tail, "に%sとともに飛び込んだ", steed_name(article_definite, nullptr));
    else
        std::snprintf(tail, sizeof tail, "に%s",
                      verb_past(hero_is_levitating() ? "浮きながら飛びこむ"
                                                     : movement_verb(&hero_form(), "踏み込む")));
    msg_you("変化の罠%s！", tail);
    // Either property is enough to resist, and then the trap stays and the steed is left alone as
    // well.
    if (!prop_held(prop_magic_resistance) && !prop_held(prop_unchanging)) {
        steed_triggers_trap(t, nullptr);
        // Removed before the change, so that nothing done for the new form finds the trap still on
        // the square.
        delete_here(t);
        msg_you("変化が訪れたような気がした．");
        polymorph_self(0);
    } else {
        shield_sparkle(hero.x, hero.y);
        msg_you("一瞬違った感じがした．");
    }
}

// Whether the hero, knowing of the trap, floats over it or steps around it;
// the message is shown when he does.
bool hero_avoids_known_trap(const trap* t, int flags, bool joined, bool between_pits)
{
    const int kind = t->kind;
    const bool plunged = flags & trap_plunged;
    // These kinds act on someone standing on the floor, so a hero who floats, or flies without
    // plunging, passes over them without a draw.
    if ((hero_is_levitating() || (hero_or_steed_flies() && !plunged))
        && (kind == TRAP_PIT || kind == TRAP_SPIKED_PIT || kind == TRAP_HOLE || kind == TRAP_BEAR)) {
        msg_you("%s%sの上%s．", maker_prefix(t), trap_name(kind),
                hero_is_levitating() ? "を見下ろした" : "を飛んでいる");
        return true;
    }
    // Dodging works 1 time in 5, and always for a clinging hero at a pit. It is ruled out when he
    // fumbles, blunders or plunges in, when he comes from a neighbouring pit, and for the three
    // kinds named here.
    if (!hero_fumbles() && kind != TRAP_MAGIC_PORTAL && kind != TRAP_VIBRATING_SQUARE
        && kind != TRAP_ANTI_MAGIC && !(flags & (trap_bungled | trap_plunged)) && !joined
        && !between_pits
        && (rn2(5) == 0 || ((kind == TRAP_PIT || kind == TRAP_SPIKED_PIT) && hero_clings()))) {
        msg_you("%s%sをするりと避けた．", maker_prefix(t), trap_name(kind));
        return true;
    }
    return false;
}

} // namespace

void dotrap(trap* t, int flags)
{
    const int kind = t->kind;
    // Read before a handler reveals the trap; read later, a new trap would look like one he had
    // known.
    const bool seen_before = t->seen;
    const bool forced = flags & (trap_forced | trap_failed_disarm);
    // Both tests need the hold of the pit the hero is leaving, so they must run before a handler
    // sets a new one.
    const bool joined = adjacent_pits_joined(t, trap_at(hero.prev_x, hero.prev_y), true);
    const bool between_pits = pit_to_adjacent_pit(t);
    set_multi_count(0);

    // Relies on the kinds from pit to trap door being consecutive numbers. Taking this branch also
    // skips the avoidance test, so under these rules even a known pit catches him.
    if (level.traits.sokoban_rules && kind >= TRAP_PIT && kind <= TRAP_TRAP_DOOR) {
        msg_plain("空気の流れがあなたを%sに引き戻した！", trap_name(kind));
    } else if (seen_before && !forced && hero_avoids_known_trap(t, flags, joined, between_pits)) {
        return;
    }
    // The steed learns the kind as bit kind - 1, so kind 1 is bit 0; the range test keeps the
    // shift valid. An avoided trap teaches it nothing, as that case has already returned.
    if (hero.usteed && kind >= 1 && kind <= trap_kind_count)
        hero.usteed->traps_seen |= 1u << (kind - 1);

    switch (kind) {
    case TRAP_ARROW:
    case TRAP_DART:
        shooting_trap(t, seen_before);
        break;
    case TRAP_FALLING_ROCK:
        falling_rock_trap(t, seen_before);
        break;
    case TRAP_SQUEAKY_BOARD:
        squeaky_board(t, forced);
        break;
    case TRAP_BEAR:
        bear_trap(t, forced);
        break;
    case TRAP_LAND_MINE:
        land_mine(t, seen_before, forced, flags);
        break;
    case TRAP_ROLLING_BOULDER:
        rolling_boulder_trap(t, seen_before);
        break;
    case TRAP_SLEEPING_GAS:
        sleeping_gas_trap(t);
        break;
    case TRAP_RUST:
        water_jet(t);
        break;
    case TRAP_FIRE:
        reveal_trap(t);
        fire_trap_on_hero(nullptr);
        break;
    case TRAP_PIT:
    case TRAP_SPIKED_PIT:
        pit_trap(t, seen_before, joined, between_pits, flags);
        break;
    case TRAP_HOLE:
    case TRAP_TRAP_DOOR:
        hole_or_trap_door(t, flags);
        break;
    case TRAP_TELEPORT:
        reveal_trap(t);
        hero_on_teleport_trap(t);
        break;
    case TRAP_LEVEL_TELEPORT:
        reveal_trap(t);
        hero_on_level_teleporter(t, flags);
        break;
    case TRAP_MAGIC_PORTAL:
        remember_trap_glyph(t);
        hero_on_magic_portal(t);
        break;
    case TRAP_WEB:
        web_trap(t, forced, flags);
        break;
    case TRAP_STATUE:
        trigger_statue_trap(t, hero.x, hero.y, false);
        break;
    case TRAP_MAGIC:
        magic_trap(t);
        break;
    case TRAP_ANTI_MAGIC:
        anti_magic_field(t);
        break;
    case TRAP_POLYMORPH:
        polymorph_trap(t, flags);
        break;
    case TRAP_VIBRATING_SQUARE:
        remember_trap_glyph(t);
        break;
    default:
        remember_trap_glyph(t);
        impossible("You hit a trap of type %u", static_cast<unsigned>(kind));
        break;
    }
}

void blow_up_land_mine(trap* t)
{
    // Copied first, since the trap may be gone once a drawbridge on the square is destroyed.
    const int x = t->x, y = t->y;
    scatter_objects(x, y, 4, 31, nullptr);
    erase_engraving_at(x, y);
    wake_monsters_near_spot(x, y, 400);
    map_cell& c = level.levl[x][y];
    if (c.typ == DOOR)
        c.feature = door_broken;
    if ((c.typ == DRAWBRIDGE_DOWN || c.typ == DBWALL) && destroy_drawbridge_at(x, y)) {
        // The bridge may have taken the trap with it; without one there is nothing left to turn
        // into a pit.
        t = trap_at(x, y);
        if (!t)
            return;
    }
    // There is no ground on these levels to hold a pit, so the trap simply goes.
    if (hero_on_named_level(named_levels.air) || hero_on_named_level(named_levels.water)) {
        deltrap(t);
        return;
    }
    t->kind = TRAP_PIT;
    // Pits read kind_value as their join bits, so a value left from the mine would be taken for
    // joins to neighbouring pits.
    t->kind_value = 0;
    t->made_by_hero = 0;
    reveal_trap(t);
}

void drop_through_floor(bool from_trap, int flags)
{
    const bool plunged = flags & trap_plunged;
    const bool soko = level.traits.sokoban_rules;
    // He can neither see the opening nor fall into it, so nothing is said at all.
    if (hero_is_blind() && hero_is_levitating() && !soko)
        return;

    const dungeon& here = dungeons[hero.cur_level.dnum];
    int bottom = here.num_dunlevs;
    // Until the hero has been as deep as the locate level, a fall in the quest cannot take him
    // below it.
    if (in_quest_dungeon(hero.cur_level) && here.dunlev_ureached < named_levels.quest_locate.dlevel)
        bottom = named_levels.quest_locate.dlevel;
    int new_level = hero.cur_level.dlevel;
    // One level down at least, and each further one with a chance of 1 in 4 while the bottom is
    // not reached. From level 3 of a deep dungeon that is level 4 in 3 of 4 falls and level 5 in 3
    // of 16.
    do
        ++new_level;
    while (rn2(4) == 0 && new_level < bottom);

    if (!from_trap) {
        msg_plain("足元の%sに穴が開いた！", surface_word(hero.x, hero.y));
    } else {
        trap* t = trap_at(hero.x, hero.y);
        if (t)
            remember_trap_glyph(t);
        if (!soko && !plunged)
            msg_plain("%s", t && t->kind == TRAP_TRAP_DOOR ? "落し扉があなたの足元に開いた！"
                                                          : "あなたの足下にぽっかりと穴が開いている！");
    }

    const char* stays = nullptr;
    // Under the Sokoban rules, on a level that can be fallen through, nothing below is asked and
    // the hero goes down whatever his size or powers.
    if (!(soko && can_fall_through(hero.cur_level))) {
        const species& form = hero_form();
        const bool hidden_clinger = (hero.state_bits & state_hidden)
            && ((hero_clings() && form.sp_class != S_mimic) || hero_or_steed_flies());
        // A monster's grip or levitation stops even a plunge, while flying and clinging stop only
        // an unwilling fall. The last condition keeps the bottom of the hellish dungeon closed
        // until the invocation.
        if (hero_is_levitating() || hero.ustuck
            || (!can_fall_through(hero.cur_level) && !level.levl[hero.x][hero.y].dig_exception)
            || ((hero_or_steed_flies() || hero_clings() || hidden_clinger) && !plunged)
            || (in_hellish_dungeon(hero.cur_level) && !(hero.events & ev_invoked) && new_level == bottom))
            stays = "しかしあなたは落ちなかった．";
        else if (form.sp_size >= 4)
            stays = "通り抜けるにはサイズが合わない．";
        else if (!leashes_allow_move())
            stays = "あなたはペットによって引っぱりもどされた！";
    }
    if (stays) {
        msg_plain("%s", stays);
        if (!from_trap)
            msg_plain("足下に開いていたものは閉じた．");
        return;
    }

    if ((hero_or_steed_flies() || hero_clings()) && plunged && from_trap) {
        const trap* t = trap_at(hero.x, hero.y);
        msg_you("%sに%s！", t && t->kind == TRAP_TRAP_DOOR ? "落し扉" : "穴",
                hero_or_steed_flies() ? "急降下した" : "わざと落ちた");
    }
    level_id dest;
    // The castle leads into another dungeon, so the depth worked out above is not used there.
    if (hero_on_named_level(named_levels.castle)) {
        hell_entry_level(&dest);
    } else {
        dest = {hero.cur_level.dnum, static_cast<std::int8_t>(new_level)};
        // A fall of one level passes without remark: 2 gives the plain message, 3 a deep hole, 4
        // or more a very deep one.
        const int drop = new_level - hero.cur_level.dlevel;
        if (drop >= 2)
            msg_you("%s%s穴の中を落ちていった！", drop >= 4 ? "とても" : "", drop >= 3 ? "深い" : "");
    }
    // Filled only when no trap was involved, and passed on in just that case; otherwise the
    // schedule gets null.
    char arrival[128];
    if (!from_trap)
        std::snprintf(arrival, sizeof arrival, "%sに開いた穴は閉じた．", ceiling_word());
    schedule_level_change(&dest, false, true, 0, nullptr, from_trap ? nullptr : arrival);
}

// One attempt to get out. The cases are tried in order, so passing through walls beats a boulder
// in the way, and the boulder beats flight.
void climb_from_pit()
{
    if (!held_in_pit())
        return;
    if (prop_held(prop_passes_walls)) {
        msg_you("落し穴を上っていった．");
        // With a boulder on the square half the attempts are lost: the leg gets stuck and the
        // count of turns does not go down.
        release_hero_from_trap(false);
    } else if (rn2(2) == 0 && find_kind_at(KIND_BOULDER, hero.x, hero.y)) {
        msg_your("%sは割れ目にはまった．", hero_body_part(BP_LEG));
        msg_your("%sは自由になった．", hero_body_part(BP_LEG));
        return;
    } else if ((hero_or_steed_flies() || hero_clings()) && !level.traits.sokoban_rules) {
        msg_you("落し穴から%sいった．", hero_or_steed_flies() ? "上って" : "登って");
        // The ordinary way out takes one turn off per attempt, so a hold of 3 ends at the third.
        release_hero_from_trap(false);
    } else if (--hero.trap_turns == 0) {
        release_hero_from_trap(false);
        msg_you("%s落し穴の端にたどり着いた．",
                level.traits.sokoban_rules && hero_is_levitating() ? "空気の流れの中でもがきながら"
                                                                    : "");
    } else {
        // An attempt to move up or down is answered even when verbose messages are off.
        if (hero.dz || game_flags.verbose) {
            if (hero.usteed)
                msg_no_repeat("%sはまだ落し穴の中にいる．", mname_possessive(hero.usteed));
            else if (hero_is_hallucinating() && rn2(5) == 0)
                msg_no_repeat("あなたは落ち，上がれない．");
            else
                msg_no_repeat("あなたはまだ落し穴の中にいる．");
        }
        return;
    }
    // Reached only once the hero is free, since the attempts that fail return earlier; a boulder
    // may now fill the pit he has left.
    boulder_fills_pit(hero.x, hero.y);
    sight_update_due = true;
}

// Returns whether the victim ended up held by a trap that was lying there. noticed is written only
// when the trap is actually tried, so the caller must give it a value beforehand.
bool snap_holding_trap(monst* victim, bool* noticed)
{
    if (!victim)
        return false;
    // The steed counts as the hero's side: it stands where he stands, and the hold is kept on him.
    const bool hero_side = victim == &hero_monst || victim == hero.usteed;
    const int x = hero_side ? hero.x : victim->x;
    const int y = hero_side ? hero.y : victim->y;
    trap* t = trap_at(x, y);
    if (!t || (t->kind != TRAP_BEAR && t->kind != TRAP_WEB))
        return false;
    if (!hero_side) {
        if (mon_trapped(victim))
            return false;
        *noticed = in_sight(x, y) || spots_monster(victim);
        return mintrap(victim) != 0;
    }
    if (hero.trap_turns)
        return false;
    *noticed = true;
    // A counter and not a flag, so that a nested use does not end the outer one early.
    ++force_mintrap;
    // For a rider the web keeps quiet and does not test the steed; the strength that counts is the
    // hero's own.
    dotrap(t, trap_forced | (hero.usteed ? trap_web_quiet : 0));
    --force_mintrap;
    return hero.trap_turns != 0;
}

bool adjacent_pits_joined(const trap* a, const trap* b, bool entering)
{
    if (!a || !b || !on_map(a->x, a->y) || !on_map(b->x, b->y) || !pit_kind(a)
        || !pit_kind(b))
        return false;
    // When entering, the hero must still be held in the pit he comes from; having climbed out, he
    // falls in like anyone else.
    if (entering && !held_in_pit())
        return false;
    // The step leads from b to a, and both pits must carry the join. With b at (10, 5) and a at
    // (11, 5) the step is (1, 0), index 4, so b needs bit 4 and a needs bit 0. Two traps on one
    // square match no row.
    const int dx = sign_of(a->x - b->x), dy = sign_of(a->y - b->y);
    for (int i = 0; i < 8; ++i)
        if (join_steps[i][0] == dx && join_steps[i][1] == dy)
            return (b->kind_value & (1u << i)) && (a->kind_value & (1u << ((i + 4) % 8)));
    return false;
}

// Does not look at the join bits: it is enough that the hero, still held in one pit, made a single
// step into another. dotrap uses it to soften the fall and to rule out dodging.
bool pit_to_adjacent_pit(const trap* t)
{
    const trap* from = trap_at(hero.prev_x, hero.prev_y);
    return from && t && held_in_pit() && pit_kind(from) && pit_kind(t)
        && (hero.dx || hero.dy) && hero.dx >= -1 && hero.dx <= 1 && hero.dy >= -1 && hero.dy <= 1;
}

// A join is stored in both pits, so both sides are cleared: bit 1 here goes with bit 5 in the
// neighbour. If the neighbour is off the map or no longer a pit, the bit here is cleared all the
// same.
void unjoin_adjacent_pits(trap* t)
{
    if (!pit_kind(t))
        return;
    for (int i = 0; i < 8; ++i) {
        if (!(t->kind_value & (1u << i)))
            continue;
        const int nx = t->x + join_steps[i][0], ny = t->y + join_steps[i][1];
        if (on_map(nx, ny))
            if (trap* n = trap_at(nx, ny))
                if (pit_kind(n))
                    n->kind_value = static_cast<std::uint16_t>(n->kind_value & ~(1u << ((i + 4) % 8)));
        t->kind_value = static_cast<std::uint16_t>(t->kind_value & ~(1u << i));
    }
}

obj* make_trap_missile(int object_kind, const trap* t)
{
    obj* o = mksobj(object_kind, true, false);
    o->quan = 1;
    // Weighed after the quantity is set to 1, since the weight depends on the number of pieces.
    o->owt = static_cast<std::uint32_t>(object_weight(o));
    // Cleared so that shooting_trap alone decides whether a dart is poisoned. The object lies in
    // no pile yet; the caller has to place it or discard it.
    obj_set(o, os_trapped, false);
    o->x = t->x;
    o->y = t->y;
    return o;
}

const char* squeak_note_text(const trap* t)
{
    // One shared buffer: the next call overwrites the text, so it must be used or copied before
    // then.
    static char text[32];
    std::snprintf(text, sizeof text, "%sの音", squeak_note_name(t));
    return text;
}

// True when the web does not hold the creature. Fire and acid destroy the web, and t is gone on
// return; a body that slips through leaves it in place. Callers that get true must therefore not
// use t.
bool web_gives_way(monst* creature, bool announce, trap* t)
{
    const species* sp = creature->data;
    // The number is the distance from the start of species_table, so creature->data has to point
    // into that table.
    const int n = static_cast<int>(sp - species_table);
    const bool fiery = n == PM_FIRE_VORTEX || n == PM_FLAMING_SPHERE || n == PM_FIRE_ELEMENTAL
        || n == PM_SALAMANDER;
    const bool acidic = n == PM_GELATINOUS_CUBE;
    const bool passes = slips_through_holding_traps(*sp);
    if (!fiery && !acidic && !passes)
        return false;
    const bool is_hero = creature == &hero_monst;
    if (fiery || acidic) {
        const char* verb = fiery ? "焼いた" : "こなごなにした";
        if (announce) {
            if (is_hero)
                msg_you("%sくもの巣を%s！", web_prefix(t), verb);
            else
                msg_plain("%s%sくもの巣を%s！", mname_def_cap(creature), web_prefix(t), verb);
        }
        // Copied before the trap is deleted, as the square still has to be redrawn.
        const int x = t->x, y = t->y;
        deltrap(t);
        display_location(x, y);
        return true;
    }
    if (announce) {
        if (is_hero)
            msg_you("%sくもの巣をするりと通り抜けた．", web_prefix(t));
        else
            msg_plain("%sは%sくもの巣をするりと通り抜けた．", mname_def_cap(creature), web_prefix(t));
        reveal_trap(t);
    }
    return true;
}

void set_hero_trap_state(int turns, int kind)
{
    hero.trap_turns = turns;
    // Zero turns force the kind to 0 as well, so no stale kind outlives the hold. The flight
    // update comes after both fields because it depends on whether the hero is held.
    hero.trap_kind = turns ? kind : 0;
    update_flight_vs_levitation();
}

void release_hero_from_trap(bool announce)
{
    // Both states are read before the hold is lifted, because being held can suppress them;
    // comparing afterwards shows what the release gave back.
    const bool was_levitating = hero_is_levitating();
    const bool was_flying = hero_or_steed_flies();
    set_hero_trap_state(0, 0);
    if (!announce)
        return;
    // Floating starts only if the property is there, was not in effect before and is not blocked
    // for some other reason.
    if (!was_levitating && prop_held(prop_levitation) && !hero.props[prop_levitation].blocked)
        start_floating();
    if (!was_flying && hero_or_steed_flies())
        msg_you("飛べるようになった．");
}
