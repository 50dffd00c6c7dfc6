// The pick-up command and the checks of the hero's square before it picks
// anything up.
#include "core/hero/pickup_command.h"

#include "core/combat/weapon_skills.h"
#include "core/commands/dispatch.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"

namespace {

// Works in two stages: the checks look at the hero's square and answer with a code, and the
// command acts on it. A code of 0 or more is the finished result and goes straight back to the
// caller; a negative one tells which kind of picking up is to follow. The checks run from the most
// confining case outward: engulfed, water, lava, an empty square, a floor out of reach. The
// refusals print their own message, so the command adds none.
constexpr int riding_basic = 2;

const species& hero_form()
{
    // A form number outside the table falls back to row 0, so the reference can be used without a
    // test.
    return species_table[hero.cur_form >= 0 && hero.cur_form < species_count ? hero.cur_form : 0];
}

// Whether the hero can get down into the water or lava of his square.
bool can_get_down()
{
    const species& form = hero_form();
    // Water walking holds the hero up except on the named water level, where it does not count.
    const bool water_walking = prop_in_force(prop_water_walking)
                               && !hero_on_named_level(named_levels.water);
    // Floating eyes and spheres, and lights, hover above the ground.
    const bool floats = form.sp_class == S_eye || form.sp_class == S_light;
    const bool clings = (form.sp_flags1 & m1_clings) != 0;
    const bool breathless = prop_in_force(prop_magical_breathing)
                            || (form.sp_flags1 & m1_breathless);
    // Flight bars the way down only for a hero who needs air; a flier with magical breathing can
    // still dive.
    const bool flies_needing_air = prop_in_force(prop_flying) && !breathless;
    return !(water_walking || floats || clings || flies_needing_air);
}

// What the hero is told on a square with no object, by its terrain.
void nothing_here_message(int x, int y)
{
    const map_cell& cell = level.levl[x][y];
    switch (cell.typ) {
    case THRONE:
        msg_plain("これは%s重い！", cell.feature ? "かなり" : "すごく");
        return;
    case SINK:
        msg_definite("配管は床につながっている．");
        return;
    case GRAVE:
        msg_plain("あなたには墓石は不要だ．．．今のところ．");
        return;
    case FOUNTAIN:
        msg_you("%sを飲めない．．．", liquid_or_halluc("水"));
        return;
    case DOOR:
        // Only an open door gets the hinge message; other door states go on to the general one.
        if (cell.feature & door_open) {
            msg_plain("ヒンジを外せない．");
            return;
        }
        break;
    case ALTAR:
        msg_plain("祭壇を動かすのはとても悪い考えだ．");
        return;
    case STAIRS:
        msg_definite("階段は%sにしっかりと固定されている．", surface_word(x, y));
        return;
    default:
        break;
    }
    msg_plain("ここには拾えるものはない．");
}

}  // namespace

int pickup_command()
{
    // The command layer has already taken one off a typed count.
    const unsigned key = key_of_command(pickup_command);
    const char* repeated = command_context.saved_command;
    const bool repeating = repeated && key && static_cast<unsigned char>(repeated[0]) == key;
    // With 5 typed, multi_count is 4 and count becomes 5. With multi_count 0 the saved command
    // decides: if it begins with this command's key, count is 1, otherwise 0, meaning no count.
    const int count = multi_count || repeating ? multi_count + 1 : 0;
    // Cleared only after count has been worked out from it.
    multi_count = 0;

    const int r = pickup_command_checks();
    if (r >= 0)
        return r;
    if (r == pickup_loot_engulfer) {
        int asked = -count;
        return loot_adjacent_monster(hero.ustuck, &asked, nullptr);
    }
    // The count is handed on negated, so 5 goes as -5 and no count stays 0.
    return pick_up_here(-count);
}

int pickup_command_checks()
{
    const int x = hero.x, y = hero.y;
    // Comes first and always returns, so the terrain under an engulfed hero is not looked at.
    // Without an engulfer's inventory to loot, the attempt still takes time.
    if (hero.state_bits & state_engulfed) {
        const monst* engulfer = hero.ustuck;
        if (engulfer && engulfer->minvent)
            return pickup_loot_engulfer;
        if (engulfer && engulfer->data && (engulfer->data->sp_flags1 & m1_animal)) {
            msg_you("%sの舌を拾った．", mname_def(engulfer));
            msg_plain("しかし，それはぬるぬるして不快だったので捨ててしまった．");
        } else {
            msg_plain("ここには拾えるものがない%s．", hero_is_blind() ? "ようだ" : "");
        }
        return 1;
    }
    if (is_water(x, y)) {
        if (!can_get_down()) {
            msg_you("物を拾いあげるために%sに飛びこめない．", liquid_or_halluc("水"));
            return 0;
        }
        // Getting down is not enough: the hero must already be under water. If he is, control
        // falls through to the object checks below.
        if (!hero_underwater()) {
            msg_plain("底さえ見えない，拾うのはやめよう．");
            return 0;
        }
    }
    if (lava_at(x, y)) {
        if (!can_get_down()) {
            msg_you_cannot("物を拾い上げるために底までいけない．");
            return 0;
        }
        if (hero.cur_form != PM_FIRE_ELEMENTAL && hero.cur_form != PM_SALAMANDER) {
            msg_you("拾い上げようとしたら丸焦げになってしまうだろう．");
            return 0;
        }
    }
    if (!level.object_grid[x][y]) {
        nothing_here_message(x, y);
        return 0;
    }
    if (floor_within_reach(false))
        return pickup_go_on;

    const trap* t = trap_at(x, y);
    if (hero_at_pit_edge(t) || hero_over_seen_hole(t))
        msg_you("%sの底に届かなかった．", is_pit_kind(t->kind) ? "落し穴" : "奈落");
    else if (hero.usteed && hero.skills[SKILL_RIDING].skill_level < riding_basic)
        say_cant_reach_from_steed();
    else if (hero_is_blind())
        msg_you("何にも届かない．");
    else
        msg_you("%sにたどりつくことができない．", surface_word(x, y));
    return 0;
}
