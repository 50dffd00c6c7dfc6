// Kills by the hero: message, death, treasure and corpse, then the luck,
// alignment and experience a kill brings.
#include "core/monsters/monster_kills.h"

#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/arrival.h"
#include "core/hero/attributes.h"
#include "core/hero/experience.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/trap_list.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_remains.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

namespace {

// Gives -1, 0 or 1, so that alignments of different strength can be compared by side: 5 and 1
// match, 5 and -1 do not, and 0 matches only 0.
int sign_of(int v)
{
    return (v > 0) - (v < 0);
}

const char* kill_message_name(monst* m, bool inside)
{
    // The engulfer of the hero is named even if he cannot spot it; any other unspotted victim
    // stays a "someone", pet or not, because this test comes before the one for tameness.
    if (!inside && !spots_monster(m))
        return "何者か";
    if (m->tameness <= 0)
        return mname_def(m);
    const char* given = mon_given_name(m);
    // A pet the player named is mourned by its name alone.
    if (given && *given && !hero_is_hallucinating())
        return build_mon_name(m, article_none, "かわいそうな", suppress_saddle, false);
    return build_mon_name(m, article_definite, "かわいそうな", 0, false);
}

// Looks through the victim's inventory only; a boulder lying on the square is tested apart by the
// caller.
bool carries_boulder(const monst* m)
{
    for (const obj* o = m->minvent; o; o = o->nobj)
        if (o->otyp == KIND_BOULDER)
            return true;
    return false;
}

// A random object falls where the monster died, unless it is too big for
// so small a monster to have carried.
void drop_treasure(const monst* m, int x, int y, bool quiet)
{
    obj* o = make_random_obj(0, true);
    const object_kind& kind = object_kinds[o->otyp];
    // For sizes 0 and 1 an object over weight 30 or of a bulky kind is thrown away: one of 31
    // goes, one of 30 stays. Figurines are exempt at any weight.
    if (m->data->sp_size < 2 && o->otyp != KIND_FIGURINE
        && (o->owt > 30 || kind_has(kind, kb_bulky))) {
        // The new object lies on no list yet, so it has to be disposed of here before returning.
        discard_object(o);
        return;
    }
    // True means the fall has dealt with the object, so it must not be placed as well.
    if (flooreffects(o, x, y, quiet ? "" : "落ちる"))
        return;
    place_object(o, x, y);
    merge_into_floor_pile(o);
}

// The corpse and treasure of a kill, with the redraw of the square; nothing
// at all where the level or the kill allows no remains.
void leave_remains(monst* m, int x, int y, bool inside, bool bury, int flags)
{
    if (hero_on_rogue_level())
        return;
    // In a graveyard two undead in three leave neither treasure nor corpse.
    if (level.traits.graveyard && (m->data->sp_flags2 & m2_undead) && rn2(3) != 0)
        return;
    if (walkable_spot(x, y) || is_water(x, y)) {
        // One kill in six drops treasure, but not where the hero stands, nor from police, clones
        // or species marked as leaving no corpse.
        if (rn2(6) == 0 && !(species_vitals[m->mnum].vital_flags & vital_no_corpse)
            && !(x == hero.x && y == hero.y) && m->data->sp_class != S_police
            && !(m->status1 & ms1_cloned))
            drop_treasure(m, x, y, (flags & kill_quiet) != 0);
        // No corpse is made while the hero is inside the victim; treasure has no such test.
        if (!inside && leaves_corpse(m, nullptr, false)) {
            // Burial is only a request: the message waits until the corpse exists and is found to
            // be buried.
            obj* corpse = drop_monster_remains(m, bury ? remains_bury : 0);
            if (bury && corpse && in_sight(x, y) && !mon_invisible(m)
                && corpse->where == OBJ_BURIED && !(flags & kill_quiet))
                msg_plain("%sの死体は埋まってしまった．", mname_def_cap(m));
        }
    }
    // Runs after the objects have been placed, so that the hero meets what now lies on his square.
    if (inside)
        hero_spot_effects(true);
    display_location(x, y);
}

void murder_consequences()
{
    // Takes telepathy got by role, race or an outside gift. Other sources keep it, which is why a
    // blind hero's view of monsters is redrawn only if prop_held denies it afterwards.
    hero.props[prop_telepathy].intrinsic &= ~(from_role_level | from_race_level | from_outside);
    adjust_luck(-2);
    msg_you("殺人鬼だ！");
    if (hero_is_blind() && !prop_held(prop_telepathy))
        redisplay_monsters();
}

void alignment_consequences(monst* m, bool was_peaceful, bool was_tame)
{
    // The scale of the larger changes grows with the game: 10 at the start, 30 at turn 4000.
    const int limit = 10 + turn_counter / 200;
    const species* sp = m->data;
    if (is_quest_leader(m)) {
        // The present record is part of the amount taken: with a limit of 30 and a record of 40
        // the adjustment is -(15 + 40) = -55, so a good record is no cushion.
        adjust_align_record(-(limit / 2 + hero.align_record));
        msg_plain("%sよくない行為だった．．．", (hero.events & ev_quest_completed) ? "たぶん" : "");
    } else if (sp->sp_sound == voice_nemesis) {
        adjust_align_record(limit / 4);
    } else if (sp->sp_sound == voice_guardian) {
        adjust_align_record(-(limit / 8));
        msg_plain(hero_is_hallucinating() ? "ヤッチマッター！" : "たぶんよくない行為だった．．．");
    } else if (m->status2 & ms2_is_priest) {
        // Asked once and kept, because it decides the adjustment, the message-free loss of divine
        // protection and nothing that follows may change it between the two.
        const bool shares = priest_shares_alignment(m);
        adjust_align_record(shares ? -2 : 2);
        if (shares)
            hero.divine_protection = 0;
        if (sp->sp_align == -128)
            adjust_align_record(limit / 4);
    } else if (was_tame) {
        // The branches exclude each other. Tameness is tested before peacefulness, so a pet costs
        // 15 and not 5 more.
        adjust_align_record(-15);
        msg_you_hear(hero_is_hallucinating() ? "観客の喝采を浴びた！" : "遠くで雷鳴を聞いた．．．");
    } else if (was_peaceful) {
        adjust_align_record(-5);
    }
    // The monster's own kill_align is added in every case, on top of whatever the chain above
    // gave.
    adjust_align_record(m->kill_align);
}

} // namespace

void slay_monster_flags(monst* m, int flags)
{
    // The square, the engulfing and the monster's attitude are read before the death and kept,
    // because messages, remains and penalties further down need them as they stood at the blow.
    const int x = m->x, y = m->y;
    const bool inside = hero.ustuck == m && (hero.state_bits & state_engulfed);
    const bool was_peaceful = mon_peaceful(m);
    const bool was_tame = m->tameness > 0;
    // Set before the death routine runs, so that positive hit points after it can only mean the
    // monster came back.
    m->hit_points = 0;
    if (!(flags & kill_no_conduct))
        ++hero.conduct_kills;

    if (!(flags & kill_quiet))
        msg_you("%sを倒した！", kill_message_name(m, inside));

    bool no_corpse = (flags & kill_no_corpse) != 0;
    bool bury = false;
    if (mon_trapped(m)) {
        const trap* t = trap_at(x, y);
        if (t && is_pit_kind(t->kind)) {
            // The boulder is about to fill the pit over the body.
            if (boulder_at(x, y))
                no_corpse = true;
            // A boulder among the victim's belongings will fall into the pit with it, so the
            // corpse is to be buried.
            if (carries_boulder(m))
                bury = true;
        }
    }

    if (was_tame && !(m->status2 & ms2_is_minion))
        note_pet_killed_by_hero(m);

    // A missile still in flight inside the engulfer comes out with the rest
    // of what it holds.
    if (inside && thrownobj && thrownobj != uball && thrownobj != kickedobj) {
        add_to_minv(m, thrownobj);
        thrownobj = nullptr;
    }

    // Both are shared with the death routine: the first is reset here and read afterwards, the
    // second holds for this one death and must be lowered again, or later deaths would leave no
    // remains.
    vampire_rise_shown = false;
    death_without_remains = no_corpse;
    if (game_context.stoning_kill)
        monster_turns_to_statue(m);
    else
        monster_dies(m);
    death_without_remains = false;

    // The monster rose again, so no remains, luck, experience or alignment follow. The stoning
    // mark is cleared here too, since this return skips the usual place.
    if (m->hit_points > 0) {
        game_context.stoning_kill = false;
        if (!in_sight(x, y) && !vampire_rise_shown)
            msg_plain("いや，違うかも．．．");
        return;
    }

    if (game_context.stoning_kill)
        game_context.stoning_kill = false;   // the statue holds what it carried
    else if (!no_corpse)
        leave_remains(m, x, y, inside, bury, flags);

    // The monster's record is still read after its death, for its species, its number and its
    // kill_align, so it must not be freed before this routine ends.
    const species* sp = m->data;
    // Murder needs a human that is not always hostile, has no positive kill_align and is no role
    // species; a hero of alignment type -1 is never charged.
    if ((sp->sp_flags2 & m2_human) && !(sp->sp_flags2 & m2_always_hostile) && m->kill_align <= 0
        && !is_role_species(m->mnum) && hero.align_type != -1)
        murder_consequences();
    // A peaceful victim costs luck half the time, a pet always; one that was both still costs a
    // single point.
    if ((was_peaceful && rn2(2) == 0) || was_tame)
        adjust_luck(-1);
    if (is_unicorn(sp) && sign_of(sp->sp_align) == sign_of(hero.align_type)) {
        adjust_luck(-5);
        msg_you("罪を感じた．．．");
    }
    // Experience is added before the level check, which would otherwise miss this kill.
    add_exp_and_score(exp_for_kill(m, species_vitals[m->mnum].died), 0);
    check_level_up();
    alignment_consequences(m, was_peaceful, was_tame);
}

void slay_monster(monst* m)
{
    slay_monster_flags(m, 0);
}
