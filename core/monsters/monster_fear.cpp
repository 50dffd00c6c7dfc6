// Fleeing, the squares that frighten a monster, and the square where it
// believes the hero stands.
#include "core/monsters/monster_fear.h"

#include <algorithm>

#include "core/commands/input.h"
#include "core/display/show_monster.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/hero/move_test.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_turn.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/square_tests.h"
#include "core/objects/objects.h"
#include "core/objects/pickup.h"
#include "core/objects/worn_slots.h"
#include "core/religion/religion.h"

namespace {

// Keeps a monster's flight, decides which squares frighten it, and chooses where it thinks the
// hero stands. The flight lives in status1 as a fleeing bit and a packed timer, where the bit with
// a timer of 0 means flight with no set end. The believed position is written by
// guess_hero_position and read back by the engraving test, so a displaced hero's image can be
// protected by the word as he is himself. A guess is drawn at random near the hero, and falls back
// to his true square when no draw will do.
constexpr int flee_timer_shift = 16;
constexpr int flee_timer_max = 127;
constexpr int guess_tries = 200;

int flee_timer(const monst* m)
{
    return static_cast<int>((m->status1 & ms1_flee_timer) >> flee_timer_shift);
}

void set_flee_timer(monst* m, int turns)
{
    // The shift binds tighter than the mask, so a value too large for the field is cut off instead
    // of spilling into the neighbouring status bits.
    m->status1 = (m->status1 & ~ms1_flee_timer)
        | (static_cast<std::uint32_t>(turns) << flee_timer_shift & ms1_flee_timer);
}

bool is_fleeing(const monst* m)
{
    return (m->status1 & ms1_fleeing) != 0;
}

bool wielded_light_lit()
{
    return wielded_weapon && arti_emits_light(wielded_weapon) && (wielded_weapon->state & os_lit);
}

void flee_message(monst* m)
{
    // A monster that cannot move has nowhere to run, so it is said to cringe, even when it is a
    // gremlin facing the light.
    if (!(m->status2 & ms2_can_move) || m->data->sp_speed == 0) {
        msg_plain("%sはしりごみしているようだ．", mname_def_cap(m));
    } else if (m->mnum == PM_GREMLIN && wielded_light_lit()) {
        // The gremlin speaks one time in 10, and only to a hero who can hear it.
        if (rn2(10) != 0 || hero_is_deaf())
            msg_plain("%sは%sの光におびえた．", mname_def_cap(m),
                      artifact_name_at(wielded_weapon->artifact));
        else
            msg_speech("輝く光！");
    } else {
        msg_plain("%sはおびえて逃げ出した！", mname_def_cap(m));
    }
}

bool hero_displaced()
{
    return hero.props[prop_displaced].extrinsic != 0;
}

bool serves_lawful_god(const monst* m)
{
    if (!(m->data->sp_flags2 & m2_minion))
        return false;
    // A minion's own record of its god outranks the alignment of its species, which is used only
    // when there is no such record.
    if (m->extra && m->extra->emin)
        return m->extra->emin->god_align == 1;
    return m->data->sp_align > 0;
}

bool never_frightened(const monst* m)
{
    // These exemptions are tested ahead of the altar, the scroll and the engraving, so they
    // override all three. Shopkeepers and priests have them only in their own shop or temple.
    const int sn = m->mnum;
    return (m->status2 & ms2_is_archwizard) || serves_lawful_god(m) || sn == PM_ANGEL
        || is_rider(sn)
        || ((m->status2 & ms2_is_shopkeeper) && shk_in_own_shop(m))
        || ((m->status2 & ms2_is_priest) && priest_in_own_temple(m));
}

// The word keeps away only those who heed it, and only where the hero
// stands, or seems to stand.
bool engraving_scares(int x, int y, const monst* m)
{
    if (!engraving_reads("Elbereth", x, y, true))
        return false;
    const bool at_hero = x == hero.x && y == hero.y;
    // The believed square counts only while the hero is displaced; otherwise a mistaken guess
    // would make an engraving work where he is not.
    const bool at_image = hero_displaced() && x == m->believed_x && y == m->believed_y;
    if (!at_hero && !at_image)
        return false;
    if ((m->status2 & (ms2_is_shopkeeper | ms2_is_guard)) || !(m->status1 & ms1_can_see)
        || mon_peaceful(m) || m->data->sp_class == S_human || m->mnum == PM_MINOTAUR)
        return false;
    return !in_hellish_dungeon(hero.cur_level) && !in_endgame_dungeon();
}

bool guess_acceptable(const monst* m, int x, int y, int spread)
{
    if (!valid_map_xy(x, y))
        return false;
    // A monster does not imagine the hero on its own square, except at spread 2, the case of a
    // displaced hero whose believed image is still in view.
    if (spread != 2 && x == m->x && y == m->y)
        return false;
    const bool reachable = (x == hero.x && y == hero.y) || (m->data->sp_flags1 & m1_passes_walls)
        || walkable_spot(x, y)
        || (shut_door_at(x, y) && (can_ooze_under_door(m) || can_turn_to_fog(m)));
    return reachable && could_see(x, y);
}

void believe(monst* m, int x, int y)
{
    m->believed_x = static_cast<std::int8_t>(x);
    m->believed_y = static_cast<std::int8_t>(y);
}

} // namespace

bool mon_sees_hero(const monst* m)
{
    return (m->status1 & ms1_can_see)
        && (!hero_is_invisible() || (m->data->sp_flags1 & m1_sees_invisible));
}

void make_monster_flee(monst* m, int turns, bool first_only, bool with_message)
{
    if (m->hit_points < 1)
        return;
    // Done before the first_only test, so the hero is released even when the flight itself is left
    // unchanged.
    if (hero.ustuck == m)
        holder_lets_go(m);
    if (!first_only || !is_fleeing(m)) {
        const bool was_fleeing = is_fleeing(m);
        if (turns == 0) {
            set_flee_timer(m, 0);
        } else if (!(was_fleeing && flee_timer(m) == 0)) {
            int total = flee_timer(m) + turns;
            // A timer of 1 would run out before the monster had taken a
            // step away.
            if (total == 1)
                total = 2;
            // Turns add up but stop at 127: 100 left and 50 more gives 127, not 150.
            set_flee_timer(m, std::min(total, flee_timer_max));
        }
        // Uses the state from before this call, so a monster already fleeing is not announced
        // again. One disguised as furniture or an object gives no message, which would betray it.
        if (!was_fleeing && with_message && sees_monster(m) && m->m_ap_type != disguise_furniture
            && m->m_ap_type != disguise_object)
            flee_message(m);
        m->status1 |= ms1_fleeing;
    }
    // The track is wiped even when first_only left the timer alone.
    for (auto& square : m->recent_track)
        square[0] = square[1] = 0;
}

bool spot_scares_monster(int x, int y, monst* m)
{
    if (never_frightened(m))
        return false;
    // 0, 0 is no real map square; answering here also keeps it out of the lookups below.
    if (x == 0 && y == 0)
        return true;
    if (level.levl[x][y].typ == ALTAR && (m->data->sp_class == S_vampire || is_vampire_shifter(m)))
        return true;
    // Unlike the engraving, the scroll works wherever it lies, with the hero there or not.
    if (find_kind_at(KIND_SCARE_MONSTER, x, y))
        return true;
    return engraving_scares(x, y, m);
}

void guess_hero_position(monst* m)
{
    const bool already_true = m->believed_x == hero.x && m->believed_y == hero.y;
    // A pet, a monster joined to the hero through ustuck, and one whose belief is already right
    // all get the true square without a random draw.
    if (m->tameness > 0 || hero.ustuck == m || already_true) {
        believe(m, hero.x, hero.y);
        return;
    }
    static const int zorn = species_by_name("ゾーン");
    const bool unseen = !mon_sees_hero(m);
    const bool underwater = hero_underwater();
    int spread = 0;
    // Carried gold gives the hero away to this one kind, though not while he is underwater.
    if (unseen || underwater)
        spread = m->mnum == zorn && count_gold_in(invent) > 0 && !underwater ? 0 : 1;
    else if (hero_displaced())
        spread = valid_map_xy(m->believed_x, m->believed_y) && could_see(m->believed_x, m->believed_y) ? 2 : 1;
    if (spread == 0) {
        believe(m, hero.x, hero.y);
        return;
    }
    // Even so the monster may hit on the truth: one time in 3 when it cannot see the hero, one in
    // 4 when he is only displaced. A visible, undisplaced hero underwater gets neither chance.
    if ((unseen && rn2(3) == 0) || (!unseen && hero_displaced() && rn2(4) == 0)) {
        believe(m, hero.x, hero.y);
        return;
    }
    for (int tries = 0; tries < guess_tries; ++tries) {
        // With a spread of 1, rn2(3) gives 0 to 2, so x runs from hero.x - 1 to hero.x + 1. The
        // hero's own square can be drawn too.
        const int x = hero.x - spread + rn2(2 * spread + 1);
        const int y = hero.y - spread + rn2(2 * spread + 1);
        if (guess_acceptable(m, x, y, spread)) {
            believe(m, x, y);
            return;
        }
    }
    // Reached when 200 draws all failed, for instance with no acceptable square around; the limit
    // keeps the search from running forever.
    believe(m, hero.x, hero.y);
}
