// Waking, angering and the town watch: the hero disturbing one monster or
// every monster within earshot, a peaceful monster turning hostile with the
// reactions of the peaceful ones who watch it happen, and the watch acting
// as one body.
#include "core/monsters/monster_waking.h"

#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

// What a peaceful humanoid blurts out on seeing another attacked, picked by
// the onlooker's own id so that one monster always says the same thing.
constexpr const char* exclamations[] = {"ぐはっ！", "うわ．", "なんと！", "なにっ？", "なんだ？"};
constexpr int exclamation_count = sizeof exclamations / sizeof exclamations[0];

bool is_shopkeeper_or_priest(const monst* m)
{
    return (m->status2 & (ms2_is_shopkeeper | ms2_is_priest)) != 0;
}

// The hero stands on "Elbereth" and attacks one it protects him from, or a
// peaceful one: the words lose their power.
void hypocrite_check(monst* m)
{
    if (!engraving_reads("Elbereth", hero.x, hero.y, true))
        return;
    if (!spot_scares_monster(hero.x, hero.y, m) && !mon_peaceful(m))
        return;
    msg_you_feel("偽善者のような気がした．");
    adjust_align_record(hero.align_record <= 5 ? -rn_1_to(5) : -5);
    if (!hero_is_blind())
        msg_plain("あなたの足元の文字が薄れた．");
    erase_engraving_at(hero.x, hero.y);
}

// The quest leader's guardians take their leader's side.
void anger_quest_guardians()
{
    const int guardian = current_role.guardian_species;
    if (guardian < 0 || guardian >= species_count)
        return;
    bool seen = false;
    for (monst* g = level.fmon; g; g = g->nmon) {
        if (g->hit_points < 1 || g->mnum != guardian || !mon_peaceful(g))
            continue;
        g->status2 &= ~ms2_peaceful;
        if (sees_monster(g))
            seen = true;
    }
    if (seen && !hero_is_hallucinating())
        msg_plain("%sも怒ったようだ．．．", species_table[guardian].sp_name);
}

// A peaceful onlooker of another kind than a humanoid: only its own kin
// care, and then they growl or back away but stay peaceful.
void kin_reacts(monst* onlooker, const monst* victim)
{
    if (onlooker->data->sp_class != victim->data->sp_class
        || !species_grow_related(onlooker->mnum, victim->mnum) || rn2(3) != 0)
        return;
    bool exclaimed = false;
    if (rn2(4) == 0) {
        monster_growl(onlooker);
        exclaimed = true;
    }
    if (rn2(6) != 0)
        make_monster_flee(onlooker, rn2(25) + 15, true, !exclaimed);
}

// A peaceful humanoid onlooker: it may cry out, the timid run, and all but
// pets turn on the hero.
void humanoid_reacts(monst* onlooker)
{
    bool exclaimed = false;
    if (rn2(5) == 0) {
        msg_speech("%s", exclamations[onlooker->mon_id % exclamation_count]);
        exclaimed = true;
    }
    if (is_shopkeeper_or_priest(onlooker))
        return;
    if (onlooker->data->sp_level < rn2(10)) {
        make_monster_flee(onlooker, rn2(50) + 25, true, !exclaimed);
        exclaimed = true;
    }
    if (onlooker->tameness != 0)
        return;
    onlooker->status2 &= ~ms2_peaceful;
    adjust_align_record(-1);
    if (!exclaimed)
        msg_plain("%sは怒った！", mname_def_cap(onlooker));
}

void onlookers_react(const monst* victim)
{
    for (monst* o = level.fmon; o; o = o->nmon) {
        if (o == victim || o->hit_points < 1 || (o->data->sp_flags1 & m1_mindless)
            || !mon_peaceful(o) || !could_see(o->x, o->y) || (o->status1 & ms1_asleep)
            || !mon_sees_hero(o) || hero_underwater())
            continue;
        if (!(o->data->sp_flags1 & m1_humanoid) && !is_shopkeeper_or_priest(o))
            kin_reacts(o, victim);
        else if (is_watch_member(o)) {
            msg_speech("止まれ！逮捕する！");
            anger_town_watch(hero_is_deaf());
        } else
            humanoid_reacts(o);
    }
}

} // namespace

bool is_watch_member(const monst* m)
{
    static const int watchman = species_by_name("見張り");
    static const int captain = species_by_name("見張りの隊長");
    return m->mnum == watchman || m->mnum == captain;
}

void wake_monster(monst* m, bool by_attack)
{
    m->status1 &= ~ms1_asleep;
    if (m->m_ap_type != disguise_none)
        reveal_disguised_monster(m);
    else if (game_context.fight_prefix && !game_context.monsters_moving && mon_hidden(m)) {
        m->status1 &= ~ms1_hidden;
        display_location(m->x, m->y);
    }
    end_monster_meal(m);
    if (by_attack)
        anger_monster(m, true);
}

void wake_monsters_near_hero()
{
    wake_monsters_near_spot(hero.x, hero.y, 20 * hero.exp_level);
}

void wake_monsters_near_spot(int x, int y, int distance_squared)
{
    for (monst* m = level.fmon; m; m = m->nmon) {
        if (m->hit_points < 1)
            continue;
        if (distance_squared != 0 && dist_squared(m->x, m->y, x, y) >= distance_squared)
            continue;
        m->status1 &= ~ms1_asleep;
        if (!(m->data->sp_gen & gen_unique))
            m->strategy &= ~(strat_hold_for_hero | strat_hold_post);
        if (!game_context.monsters_moving && m->tameness > 0) {
            for (auto& step : m->recent_track)
                step[0] = step[1] = 0;
            // A tame minion has no pet record to note the call in.
            if (!(m->status2 & ms2_is_minion))
                set_pet_whistle_turn(m, turn_counter);
        }
    }
}

void anger_monster(monst* m, bool by_attack)
{
    if (by_attack)
        hypocrite_check(m);
    m->strategy &= ~(strat_hold_for_hero | strat_hold_post);
    if (!mon_peaceful(m) || m->tameness != 0)
        return;

    m->status2 &= ~ms2_peaceful;
    if (m->status2 & ms2_is_priest)
        adjust_align_record(priest_shares_alignment(m) ? -5 : 2);
    else
        adjust_align_record(-1);
    if (could_see(m->x, m->y)) {
        if ((m->data->sp_flags1 & m1_humanoid) || (m->status2 & (ms2_is_shopkeeper | ms2_is_guard)))
            msg_plain("%sは怒った！", mname_def_cap(m));
        else if (game_flags.verbose && !hero_is_deaf())
            monster_growl(m);
    }

    // While monsters move, the anger comes from another monster's doing and
    // nobody holds it against the hero.
    if (game_context.monsters_moving)
        return;
    if (m->mnum == current_role.leader_species)
        anger_quest_guardians();
    onlookers_react(m);
}

bool anger_town_watch(bool silent)
{
    bool found = false;
    int near = 0, far = 0, woken = 0;
    for (monst* w = level.fmon; w; w = w->nmon) {
        if (w->hit_points < 1 || !is_watch_member(w) || !mon_peaceful(w))
            continue;
        found = true;
        if (in_sight(w->x, w->y) && (w->status2 & ms2_can_move)) {
            if (dist_squared(w->x, w->y, hero.x, hero.y) == 2)
                ++near;
            else
                ++far;
        }
        if ((w->status1 & ms1_asleep) || (w->status2 & ms2_frozen_timer)) {
            // The timers restore movement only when the frozen count runs
            // down, so a count cut short must give it back here.
            if (w->status2 & ms2_frozen_timer)
                w->status2 |= ms2_can_move;
            w->status1 &= ~ms1_asleep;
            w->status2 &= ~ms2_frozen_timer;
            ++woken;
        }
        w->status2 &= ~ms2_peaceful;
    }
    if (!found)
        return false;
    if (!silent) {
        if (woken)
            msg_plain("番兵は目を覚ました！");
        if (!near && !far)
            msg_you_hear("番兵の笛がけたたましく鳴るのを聞いた．");
        else if (near)
            msg_plain("番兵は怒った！");
        else if (!hero_is_blind())
            msg_you("怒った番兵が近寄ってくるのを見た！");
    }
    return true;
}

void pacify_town_watch()
{
    for (monst* w = level.fmon; w; w = w->nmon)
        if (w->hit_points > 0 && is_watch_member(w))
            w->status2 |= ms2_peaceful;
}
