// A monster's turn: the order of one action from waking to speech, the
// sleeper's chance to notice the hero, fear, the mind flayer's blast, the
// per-turn recovery, and breaking off the hero's long action when a threat
// comes into view.
#include "core/monsters/monster_turn.h"

#include "core/combat/combat.h"
#include "core/combat/weapon_skills.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero_status.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monster_creation.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_movement.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/town_watch.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/religion/religion.h"

namespace {

// Magic attack slots that cast a spell while the monster moves.
constexpr int damage_mage_spell = 240;
constexpr int damage_cleric_spell = 241;
// The damage type a psychic death is recorded with.
constexpr int damage_psychic = 32;

constexpr int artifact_sunsword = 20;
constexpr int class_human = 53;
constexpr int blast_reach = 64;        // squared distance the blast hits within

// The name is looked up on the first call only; the index then stays in a function static, so the
// species rows must be in place before that call.
int medusa()
{
    static const int index = species_by_name("メデューサ");
    return index;
}

bool hero_has(int property)
{
    return prop_held(property);
}

bool hero_has_conflict()
{
    return hero_has(prop_conflict);
}

bool mon_asleep(const monst* m)
{
    return (m->status1 & ms1_asleep) != 0;
}

bool mon_can_move(const monst* m)
{
    return (m->status2 & ms2_can_move) != 0;
}

bool mon_fleeing(const monst* m)
{
    return (m->status1 & ms1_fleeing) != 0;
}

bool mon_confused(const monst* m)
{
    return (m->status2 & ms2_confused) != 0;
}

bool mon_stunned(const monst* m)
{
    return (m->status1 & ms1_stunned) != 0;
}

bool mon_can_see(const monst* m)
{
    return (m->status1 & ms1_can_see) != 0;
}

// Measured to the hero's real square. check_monster_fear and takes_up_weapon measure to the
// believed square instead, so the two can disagree while the monster guesses wrong.
int squared_distance_to_hero(const monst* m)
{
    return dist_squared(m->x, m->y, hero.x, hero.y);
}

void redraw_if_hallucinating(const monst* m)
{
    if (hero_is_hallucinating())
        display_location(m->x, m->y);
}

bool wields_pick(const monst* m)
{
    return m->wielded && weapon_skill_of(m->wielded) == SKILL_PICK_AXE;
}

bool hero_has_gold()
{
    return count_gold_in(invent) > 0;
}

bool mon_has_gold(const monst* m)
{
    return count_gold_in(m->minvent) > 0;
}

bool sunsword_lit()
{
    return wielded_weapon && wielded_weapon->artifact == artifact_sunsword
        && (wielded_weapon->state & os_lit);
}

// The hold a waiting monster keeps ends once it sees the hero or is hurt.
void end_wait_when_seen(monst* m)
{
    if (!(m->strategy & strat_hold_for_hero))
        return;
    // Sight has to work both ways here: the monster perceives the hero, and its square lies in his
    // line of view. Only the hold for the hero is lifted; strat_hold_post stays and still stops
    // the turn.
    const bool sees = mon_sees_hero(m) && !hero_underwater()
        && could_see(m->x, m->y);
    if (sees || m->hit_points < m->max_hit_points)
        m->strategy &= ~strat_hold_for_hero;
}

// Rarely a fleeing monster that can teleport jumps away instead of
// running; the draw is made for every fleeing monster.
bool fleeing_teleport(monst* m)
{
    if (!mon_fleeing(m) || rn2(40) != 0)
        return false;
    if (!(m->data->sp_flags1 & m1_teleports) || (m->status2 & ms2_is_archwizard)
        || level.traits.no_teleport)
        return false;
    rloc(m, false);
    return true;
}

// A peaceful briber near where it thinks the hero is: a hero elsewhere
// breaks the bargain, one in place is offered it. True when paid off.
bool bribe_or_anger(monst* m)
{
    if (m->believed_x != hero.x || m->believed_y != hero.y) {
        msg_plain("%sがささやいた．",
                  in_sight(m->believed_x, m->believed_y) ? mname_def_cap(m) : "何か");
        // The hero's current form decides: to a demon hero the briber stays peaceful and at most
        // teleports off, while for any other it turns visible and hostile.
        if (species_table[hero.cur_form].sp_flags2 & m2_demon) {
            if (!teleport_blocked_here(m))
                rloc(m, false);
        } else {
            m->status1 &= ~(ms1_invisible | ms1_perm_invisible);
            msg_plain("%sは怒った！", mname_indef_cap(m));
            m->status2 &= ~ms2_peaceful;
            set_mon_kill_alignment(m);
        }
        // False lets the action run on, so a briber that has just turned hostile can still attack
        // in this same turn.
        return false;
    }
    return demon_parley(m) != 0;
}

// A monster that needs a weapon takes one for close fighting: true when
// that took its action.
bool takes_up_weapon(monst* m, bool in_range, bool nearby, bool scared)
{
    // A squared distance of 8 is two squares diagonally (4 + 4); three squares in a straight line
    // give 9 and are too far.
    if ((mon_peaceful(m) && !hero_has_conflict()) || !in_range
        || dist_squared(m->x, m->y, m->believed_x, m->believed_y) > 8
        || !has_attack_type(m->data, AT_WEAPON))
        return false;
    // A digger that is afraid keeps its pick to dig its way out.
    if (scared && wields_pick(m))
        return false;
    // A trapped monster that is not next to its target keeps a ranged weapon ready, since it
    // cannot close in.
    if (m->weapon_check != 1 || (mon_trapped(m) && !nearby && mon_ranged_weapon(m)))
        return false;
    m->weapon_check = 3;
    return mon_equip_weapon(m) != 0;
}

// Whether the monster fights from where it stands rather than moving. The
// draws are made only when their test is reached.
bool attacks_without_moving(monst* m, bool nearby, bool scared)
{
    // Each test that returns false sends the monster to the movement branch of monster_takes_turn.
    // Reordering the tests changes which random draws are made, and so every later result from the
    // same stream.
    if (!nearby || mon_fleeing(m) || scared || mon_confused(m) || mon_stunned(m))
        return false;
    if (mon_invisible(m) && rn2(3) == 0)
        return false;
    // Against a hero without gold, a leprechaun that carries gold moves every time, and one
    // without gold moves half the time.
    if (m->data->sp_class == S_leprechaun && !hero_has_gold()
        && (mon_has_gold(m) || rn2(2) != 0))
        return false;
    if ((m->data->sp_flags2 & m2_wanders) && rn2(4) == 0)
        return false;
    if (hero_has_conflict() && !(m->status2 & ms2_is_archwizard))
        return false;
    if (!mon_can_see(m) && rn2(4) == 0)
        return false;
    // Tested last, so a peaceful monster has already used up the draws above before it is sent to
    // move.
    return !mon_peaceful(m);
}

// Before moving, a spellcaster near the hero tries its spells in slot order.
void cast_undirected_spell(monst* m)
{
    // 49 allows seven squares in a straight line, measured to the hero's real position.
    if (squared_distance_to_hero(m) > 49 || m->ability_cooldown != 0)
        return;
    for (int slot = 0; slot < species_attack_count; ++slot) {
        const species_attack& a = m->data->sp_attacks[slot];
        if (a.type == AT_MAGIC
            && (a.damage_type == damage_mage_spell || a.damage_type == damage_cleric_spell)
            && mon_casts_spell(m, slot, false, false))
            return;
    }
}

int hero_current_hp()
{
    return hero_is_polymorphed() ? hero.form_hp : hero.hp;
}

} // namespace

int monster_turn_with_alert(monst* m)
{
    // The square is saved before the turn because the monster may move: the tests afterwards ask
    // whether the hero could already see it where it started.
    const int old_x = m->x, old_y = m->y;
    const bool busy = occupation != nullptr;
    const bool noticed_before = busy && spots_monster(m);

    const int result = monster_takes_turn(m);

    // The result is tested before anything reads the monster again, because 1 means it may be dead
    // or gone. Occupation is read afresh, as the turn itself may have ended it. A threat counts as
    // new if it was not noticed before or its starting square was out of view; 81 is nine squares
    // in a straight line.
    if (occupation && result == 0 && !hero_has(prop_confused)
        && (!mon_peaceful(m) || hero_is_hallucinating())
        && dist_squared(old_x, old_y, hero.x, hero.y) <= 81
        && (!noticed_before || !could_see(old_x, old_y))
        && (sees_monster(m) || (senses_monster(m) && could_see(old_x, old_y)))
        && mon_can_move(m) && !lacks_real_attacks(m->data)
        && !spot_scares_monster(hero.x, hero.y, m))
        stop_current_occupation();
    return result;
}

int monster_takes_turn(monst* m)
{
    if (m->strategy & strat_just_arrived)
        clear_arrival_flag(m);
    // Must run before the hold test below, so that a waiting monster which now sees the hero acts
    // in this very turn.
    end_wait_when_seen(m);
    if (m->data->sp_sound == voice_nemesis)
        note_nemesis_nearby(m);

    if (!mon_can_move(m) || (m->strategy & (strat_hold_for_hero | strat_hold_post))) {
        redraw_if_hallucinating(m);
        if (mon_can_move(m) && (m->strategy & strat_hold_post) && !mon_asleep(m)
            && mon_adjacent_to(m, hero.x, hero.y))
            quest_talk(m);
        return 0;
    }
    // The call clears the sleep flag when it succeeds, so whatever gets past this point is awake.
    // Its draws are made for sleepers only.
    if (mon_asleep(m) && !sleeper_notices_hero(m)) {
        redraw_if_hallucinating(m);
        return 0;
    }

    smudge_engraving_at(m->x, m->y, 1, false);
    if (mon_confused(m) && rn2(50) == 0)
        m->status2 &= ~ms2_confused;
    if (mon_stunned(m) && rn2(10) == 0)
        m->status1 &= ~ms1_stunned;
    if (fleeing_teleport(m))
        return 0;

    // The shriek needs the hero within one square in both directions; Medusa's response needs only
    // a line of view, at whatever distance.
    const int dx = m->x - hero.x, dy = m->y - hero.y;
    if ((m->data->sp_sound == voice_shriek && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
        || (m->mnum == medusa() && could_see(m->x, m->y))) {
        monster_responds(m);
        // The response can cost the monster its own life, so its hit points are checked before the
        // turn goes on.
        if (m->hit_points < 1)
            return 1;
    }

    // Fear without a timer ends only at full health, with one chance in 25 per action. Timed fear
    // is left to its timer.
    if (mon_fleeing(m) && !(m->status1 & ms1_flee_timer) && m->hit_points == m->max_hit_points
        && rn2(25) == 0)
        m->status1 &= ~ms1_fleeing;

    if (hero.ustuck == m && mon_peaceful(m) && !mon_confused(m) && !hero_has_conflict()) {
        holder_lets_go(m);
        return 0;
    }

    // Refreshes the believed position, which the fear check, the bribe and the weapon choice below
    // all read; it has to come before them.
    guess_hero_position(m);
    if (m->data->sp_flags3 & m3_covetous)
        covetous_tactics(m);

    bool in_range = false, nearby = false, scared = false;
    check_monster_fear(m, &in_range, &nearby, &scared);

    // A miscellaneous item is considered only when no defensive one was picked. A nonzero result
    // ends the handling of this monster, while 0 lets the turn continue.
    if (pick_defensive_item(m)) {
        if (apply_defensive_item(m) != 0)
            return 1;
    } else if (pick_misc_item(m)) {
        if (apply_misc_item(m) != 0)
            return 1;
    }

    if (nearby && m->data->sp_sound == voice_bribe && mon_peaceful(m) && m->tameness == 0
        && !hero_is_engulfed() && bribe_or_anger(m))
        return 1;

    if (is_watch_member(m))
        watch_on_duty(m);
    else if ((m->mnum == PM_MIND_FLAYER || m->mnum == PM_MASTER_MIND_FLAYER) && rn2(20) == 0)
        psychic_blast(m);

    if (takes_up_weapon(m, in_range, nearby, scared))
        return 0;

    // A monster that fights from its place keeps this value, which passes the move_stop test
    // before the attack below.
    int moved = move_not_moved;
    if (!attacks_without_moving(m, nearby, scared)) {
        cast_undirected_spell(m);
        moved = monster_move_step(m, 0);
        // The distances and the fear are stale after a step, so they are measured again, at the
        // cost of a new draw. A dead monster is left out.
        if (moved != move_died)
            check_monster_fear(m, &in_range, &nearby, &scared);
        switch (moved) {
        case move_moved:
            if (mon_asleep(m) || !mon_can_move(m))
                return 0;
            // A monster that closed in stops; one that can strike from afar
            // may still do so this turn.
            if (!nearby && (has_ranged_attack(m->data) || pick_offensive_item(m)))
                break;
            // An engulfer carries the hero along and attacks at once. A holder keeps its grip only
            // while adjacent: a diagonal neighbour is at 2, but two squares in a line make 4 and
            // break the hold.
            if (hero.ustuck == m) {
                if (hero_is_engulfed())
                    return mon_attacks_hero(m);
                if (squared_distance_to_hero(m) > 2)
                    release_hero_hold(m);
            }
            return 0;
        case move_died:
            return 1;
        default:
            // A guard can be taken off the map by its own move; x equal to 0 marks that, and it
            // must not be handled further.
            if ((m->status2 & ms2_is_guard) && (m->hit_points < 1 || m->x == 0))
                return 1;
            redraw_if_hallucinating(m);
            break;
        }
    }

    // A hostile monster gets in without a resistance check; only a peaceful one under conflict is
    // tested for it.
    if (!mon_peaceful(m)
        || (hero_has_conflict() && !mon_resists_magic(m, CLASS_RING, 0, false))) {
        // mon_attacks_hero stands last because it carries out the attack: every condition must
        // hold first, including that the hero is still alive.
        if (in_range && !lacks_real_attacks(m->data) && hero_current_hp() >= 1 && !scared
            && moved != move_stop && mon_attacks_hero(m) != 0)
            return 1;
        // Outside the range and fear tests, so the tail may strike even when the head does not.
        if (mon_worm_number(m) != 0)
            worm_tail_strikes_hero(m);
    }

    if (!mon_asleep(m) && mon_can_move(m) && nearby)
        quest_talk(m);

    if (in_range && m->data->sp_sound == voice_cuss && !mon_peaceful(m)
        && could_see(m->x, m->y) && !mon_invisible(m) && rn2(5) == 0)
        taunt_hero(m);
    return 0;
}

int sleeper_notices_hero(monst* m)
{
    if (!could_see(m->x, m->y) || squared_distance_to_hero(m) > 100)
        return 0;
    // Stealth hides the hero from all sleepers but the ettin, which gets past it nine times in
    // ten.
    if (prop_in_force(prop_stealth) && (m->mnum != PM_ETTIN || rn2(10) == 0))
        return 0;
    const int mclass = m->data->sp_class;
    if ((mclass == S_nymph || mclass == S_leprechaun || m->mnum == PM_JABBERWOCK)
        && rn2(50) != 0)
        return 0;
    // Dogs, humans and every sleeper near an aggravating hero skip this last hurdle. For the
    // others the chances multiply: an undisguised nymph wakes with 1/50 times 1/7, or 1 in 350.
    // One disguised as furniture or an object sleeps on.
    if (!hero_has(prop_aggravate_monster) && mclass != S_dog && mclass != class_human) {
        if (rn2(7) != 0)
            return 0;
        if (m->m_ap_type == disguise_furniture || m->m_ap_type == disguise_object)
            return 0;
    }
    m->status1 &= ~ms1_asleep;
    return 1;
}

void check_monster_fear(monst* m, bool* in_range, bool* nearby, bool* scared)
{
    // Drawn first on every call, so that the stream does not depend on how
    // far away the monster is.
    const int r = rn2(5);
    const int bx = m->believed_x, by = m->believed_y;
    *in_range = dist_squared(m->x, m->y, bx, by) <= 64;
    *nearby = *in_range && mon_adjacent_to(m, bx, by);

    int fx = bx, fy = by;
    // A monster that sees the hero is scared by his real square, otherwise by the one it believes
    // in; nearness is judged by the believed square in both cases.
    if (mon_sees_hero(m)) {
        fx = hero.x;
        fy = hero.y;
    }
    *scared = *nearby
        && (spot_scares_monster(fx, fy, m)
            || (m->mnum == PM_GREMLIN && sunsword_lit() && r != 0)
            || (!mon_peaceful(m) && sanctuary_protects(m, 0, 0)));
    // One fright in seven lasts up to 100 turns, the rest up to 10.
    if (*scared) {
        const int turns = rn2(7) == 0 ? rn_1_to(100) : rn_1_to(10);
        make_monster_flee(m, turns, true, true);
    }
}

void monster_recovers(monst* m, bool /*hero_nearby*/)
{
    // One point every 20 turns, or one each call for a regenerating species; the test against the
    // maximum keeps it from overshooting.
    if (m->hit_points < m->max_hit_points
        && (turn_counter % 20 == 0 || (m->data->sp_flags1 & m1_regenerates)))
        ++m->hit_points;
    if (m->ability_cooldown != 0)
        --m->ability_cooldown;
}

int clear_arrival_flag(monst* m)
{
    m->strategy &= ~strat_just_arrived;
    return -1;
}

void holder_lets_go(monst* m)
{
    if (m != hero.ustuck)
        return;
    // Engulfing is settled first and returns, so the release message below is only for a hero who
    // was held.
    if (hero_is_engulfed()) {
        eject_swallowed_hero(m, m->data, true);
        return;
    }
    // A hero whose own form holds is the holder here, and keeps his grip.
    if (holds_victims(&species_table[hero.cur_form]))
        return;
    release_hero_hold(m);
    msg_you("解放された！");
}

void psychic_blast(monst* flayer)
{
    if (sees_monster(flayer))
        msg_plain("%sは精神を集中している．", mname_def_cap(flayer));
    // Beyond eight squares in a straight line the blast ends here, for the other monsters as well
    // as the hero.
    if (squared_distance_to_hero(flayer) > blast_reach) {
        msg_you("サイコエネルギーの波動を感じた．");
        return;
    }
    msg_plain("あなたはサイコエネルギーの波動を浴びた！");
    if (mon_peaceful(flayer)
        && (!hero_has_conflict() || mon_resists_magic(flayer, CLASS_RING, 0, false))) {
        msg_plain("心がなごんだ．");
    } else if (!(hero.state_bits & state_invulnerable)) {
        // What is struck is named by what the hero is, whichever draw let
        // the blast find him.
        const bool sensed = senses_monster(flayer);
        const bool telepathic = hero_has(prop_telepathy);
        // A sensed flayer always strikes. Telepathy alone gives 1/2 plus half of 1/10, or 55 in
        // 100; without either it is 1 in 10.
        if (sensed || (telepathic && rn2(2) != 0) || rn2(10) == 0) {
            msg_plain("それはあなたの%sを直撃した！",
                      sensed ? "テレパシー能力" : telepathic ? "潜在能力" : "精神");
            int damage = rn_1_to(15);
            // Halving rounds up: 15 becomes 8 and 1 stays 1, so a hit always costs something.
            if (hero_has(prop_half_spell_damage))
                damage = (damage + 1) / 2;
            hero_lose_hp(damage, "サイコ攻撃で", 0);
        }
    }

    // Taken once before the loop. The flayer is on its own side by this test, so it never strikes
    // itself.
    const bool flayer_peaceful = mon_peaceful(flayer);
    // The next link is read after a victim may have died, so the loop depends on the dead keeping
    // their place in the chain.
    for (monst* v = level.fmon; v; v = v->nmon) {
        if (v->hit_points < 1 || mon_peaceful(v) == flayer_peaceful
            || (v->data->sp_flags1 & m1_mindless))
            continue;
        const bool psychic = v->mnum == PM_FLOATING_EYE || v->mnum == PM_MIND_FLAYER
            || v->mnum == PM_MASTER_MIND_FLAYER;
        // A psychic victim is hit half the time, and always while its blindness timer runs; others
        // are hit once in ten.
        const bool hit = psychic ? (rn2(2) != 0 || (v->status1 & ms1_blind_timer))
                                 : rn2(10) == 0;
        if (!hit)
            continue;
        if (in_sight(v->x, v->y))
            msg_plain("%sを直撃した．", mname_def(v));
        v->hit_points -= rn_1_to(15);
        if (v->hit_points < 1)
            monster_slain_otherwise(v, "", damage_psychic);
        else
            v->status1 &= ~ms1_asleep;
    }
}
