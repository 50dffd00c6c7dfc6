// Wounded legs and face wiping: the side bits and timeout of the wounded-legs
// property, the dexterity it costs, and the occupation that wipes the face.
// Owns the wiping occupation's text.
#include "core/dungeon/wounded_legs.h"

#include <cstdio>

#include "core/combat/combat.h"
#include "core/commands/dispatch.h"
#include "core/dungeon/dungeon.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/hero/body_parts.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/property_timers.h"
#include "core/objects/objects.h"

namespace {

// The glop and the blindness it causes come off this much a turn.
constexpr std::int32_t wipe_per_turn = 4;

char wiping_text[128];

bool legs_wounded()
{
    return prop_held(prop_wounded_legs);
}

} // namespace

void hurt_hero_legs(int side, int turns)
{
    property& legs = hero.props[prop_wounded_legs];
    const bool was_wounded = legs_wounded();
    if (!was_wounded) {
        --hero.attr_temp[attr_dex];
        game_context.status_refresh_wanted = true;
    }
    // A wound for good (no timeout) is not shortened by a passing one.
    if (!was_wounded || (legs.intrinsic & intrinsic_timeout) != 0)
        legs.intrinsic = static_cast<std::uint32_t>(turns);
    legs.extrinsic = static_cast<std::uint32_t>(side);
    report_load_change();
}

void heal_wounded_legs(int how)
{
    if (!legs_wounded())
        return;
    if (hero.attr_temp[attr_dex] < 0) {
        ++hero.attr_temp[attr_dex];
        game_context.status_refresh_wanted = true;
    }
    if (!hero.usteed && how != heal_legs_stoning)
        msg_your("%sは回復した．", hero_body_part(BP_LEG));
    property& legs = hero.props[prop_wounded_legs];
    legs.extrinsic = 0;
    legs.intrinsic = 0;
    if (how == heal_legs_plain)
        report_load_change();
}

int wipe_command()
{
    if (hero.face_blind_turns != 0) {
        std::snprintf(wiping_text, sizeof wiping_text, "%sを拭いている", hero_body_part(BP_FACE));
        begin_occupation(wipe_face_step, wiping_text, 0);
    } else {
        msg_your("%sは汚れていない．", hero_body_part(BP_FACE));
    }
    return 1;
}

int wipe_face_step()
{
    hero.face_blind_turns = hero.face_blind_turns > wipe_per_turn
                                ? hero.face_blind_turns - wipe_per_turn : 0;
    std::uint32_t& blindness = hero.props[prop_blinded].intrinsic;
    const long left = static_cast<long>(blindness & intrinsic_timeout) - wipe_per_turn;
    set_prop_timeout(&blindness, left);

    if ((blindness & intrinsic_timeout) == 0) {
        msg_you("%sからネバネバがとれた．", hero_body_part(BP_FACE));
        hero.face_blind_turns = 0;
        if (!reblind_inside_engulfer()) {
            // From 1 to 0, so that the setter tells him he sees again.
            set_prop_timeout(&blindness, 1);
            set_blind_timer(0, true);
        }
        return 0;
    }
    if (hero.face_blind_turns == 0) {
        msg_your("%sはきれいになった．", hero_body_part(BP_FACE));
        return 0;
    }
    return 1;
}
