// The stairs and wait commands: each reason the hero cannot take the stairs
// or ladder is tried in a fixed order, since the first that applies decides
// both the message and whether the move was used.
#include "core/dungeon/stairs_commands.h"

#include "core/combat/weapon_skills.h"
#include "core/commands/input.h"
#include "core/display/glyphs.h"
#include "core/display/symbols.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/hero/hero_traps.h"
#include "core/hero/move_step.h"
#include "core/hero/move_test.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/artifacts.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"

namespace {

// The extrinsic source of a property switched on by invoking an artifact.
constexpr std::uint32_t invoked_artifact_source = 0x2000;

bool hero_at(const stair_record& s)
{
    return s.x != 0 && hero.x == s.x && hero.y == s.y;
}

// The hero's form hides on the ceiling rather than under objects.
bool form_hides_on_ceiling()
{
    const species& f = hero_form();
    if (!(f.sp_flags1 & m1_hides))
        return false;
    return ((f.sp_flags1 & m1_clings) && f.sp_class != S_mimic) || (f.sp_flags1 & m1_flies);
}

// The reason a monster holding the hero keeps him where he is, as the
// first words of the refusal.
const char* held_reason()
{
    if (!hero_is_engulfed())
        return "つかまえられていて";
    return (hero.ustuck->data->sp_flags1 & m1_animal) ? "飲み込まれていて" : "巻き込まれていて";
}

bool wields_digging_tool()
{
    const obj* o = wielded_weapon;
    return o && (o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL)
        && weapon_skill_of(o) == SKILL_PICK_AXE;
}

// A levitating hero tries to go down. Levitation he may end at will ends
// (the move is used); otherwise he is told what he floats over and no move
// is used. Returns the command's result.
int down_while_levitating(bool on_stairs, bool on_ladder)
{
    property& lev = hero.props[prop_levitation];
    if ((lev.intrinsic & prop_special) || (lev.extrinsic & invoked_artifact_source)) {
        // Ending invoked levitation counts as using the artifact's power.
        for (obj* o = invent; o; o = o->nobj)
            if (o->artifact && arti_has_invoke_power(o, prop_levitation)) {
                if (o->age < turn_counter)
                    o->age = turn_counter;
                o->age += rn_spread(100);
            }
        if (stop_floating(prop_special | intrinsic_timeout, invoked_artifact_source))
            return 1;
        if (!prop_held(prop_levitation)) {
            msg_plain("潜在的な浮遊能力が中断した．");
            return 1;
        }
    }
    if (lev.blocked == 0 && hero_is_blind()) {
        // Blind, he knows only the stairs he remembers under him.
        const int remembered = level.levl[hero.x][hero.y].glyph;
        on_stairs = on_stairs && remembered == cmap_to_glyph(S_dnstair);
        on_ladder = on_ladder && remembered == cmap_to_glyph(S_dnladder);
    }
    if (hero_on_named_level(named_levels.air))
        msg_you("%sの中に浮いている．", surface_word(hero.x, hero.y));
    else if (hero_on_named_level(named_levels.water))
        msg_you("%sの中に浮いている．", is_water(hero.x, hero.y) ? "水" : "空気の泡");
    else
        say_floating_above(on_stairs ? "階段" : on_ladder ? "はしご" : surface_word(hero.x, hero.y));
    return 0;
}

// A hero hiding on the ceiling comes down from it instead of going down.
void drop_from_ceiling()
{
    hero.state_bits &= ~state_hidden;
    if (hero_is_flying()) {
        msg_you("隠れるのをやめて飛び出した．");
        return;
    }
    msg_you("%sに落ちた．", surface_word(hero.x, hero.y));
    if (is_water_or_lava(hero.x, hero.y)) {
        pool_and_lava_effects(true);
    } else {
        pick_up_here(1);
        if (trap* t = trap_at(hero.x, hero.y))
            dotrap(t, trap_plunged);
    }
}

// Off the stairs: a known pit or hole is gone down into, or the floor is
// dug; else nothing happens. Returns the command's result.
int down_off_stairs()
{
    trap* t = trap_at(hero.x, hero.y);
    if (t && (hero_at_pit_edge(t) || hero_over_seen_hole(t))) {
        dotrap(t, trap_plunged);
        return 1;
    }
    if (game_flags.autodig && !game_context.no_pickup && wields_digging_tool()) {
        hero.dx = hero.dy = 0;
        hero.dz = 1;
        return swing_digging_tool();
    }
    msg_plain("ここでは降りることができない．");
    return 0;
}

// The gate of the hellish dungeon asks once whether the hero goes on.
bool enters_gehennom()
{
    if (!hero_on_named_level(named_levels.valley) || (hero.events & ev_entered_gehennom))
        return true;
    msg_you("ゲヘナの門の前に立っている．");
    msg_plain("言葉にすらできない残虐と惨事がこの下に潜んでいる．");
    if (ask_choice("本当に入りますか？", "yn", 'n') != 'y')
        return false;
    msg_plain("なら好きにすればよい．");
    hero.events |= ev_entered_gehennom;
    return true;
}

// The last step of both commands: a leashed pet may hold the hero back;
// else he takes the stairs or the ladder under him.
int take_stairs(void (*go_one_level)(bool at_stairs))
{
    if (!leashes_allow_move()) {
        msg_you("ペットに引きもどされた！");
        return 0;
    }
    using_ladder = level.levl[hero.x][hero.y].typ == LADDER;
    go_one_level(true);
    using_ladder = false;
    return 1;
}

} // namespace

int stairs_down_command()
{
    bool on_stairs = hero_at(dnstair) || (hero_at(branch_stairs) && !branch_stairs.up);
    bool on_ladder = hero_at(dnladder);

    if (form_cannot_move())
        return 1;
    if (hero.usteed && steed_refuses_move(false))
        return 0;
    if (prop_held(prop_levitation))
        return down_while_levitating(on_stairs, on_ladder);
    if (hero_is_polymorphed() && form_hides_on_ceiling() && (hero.state_bits & state_hidden)) {
        drop_from_ceiling();
        return 1;
    }
    if (!on_stairs && !on_ladder)
        return down_off_stairs();
    if (hero.ustuck) {
        msg_you("%s降りることができない．", held_reason());
        return 1;
    }
    if (!enters_gehennom())
        return 0;
    return take_stairs(go_down_one_level);
}

int stairs_up_command()
{
    if (form_cannot_move())
        return 1;
    if (hero.trap_turns != 0 && hero.trap_kind == hold_pit) {
        climb_from_pit();
        return 1;
    }
    if (!hero_at(upstair) && !hero_at(upladder) && !(hero_at(branch_stairs) && branch_stairs.up)) {
        msg_you("ここでは上ることができない．");
        return 0;
    }
    if (hero.usteed && steed_refuses_move(false))
        return 0;
    if (hero.ustuck) {
        msg_you("%s上ることができない．", held_reason());
        return 1;
    }
    if (current_encumbrance() > 1) {
        msg_you("物を持ちすぎて%sを上ることができない．",
                level.levl[hero.x][hero.y].typ == STAIRS ? "階段" : "はしご");
        return 1;
    }
    if (ledger_number(hero.cur_level) == 1) {
        // Random keys must not end the game by leaving the dungeon.
        if (program_state.debug_fuzzer)
            return 0;
        if (ask_choice("気をつけろ，戻れないぞ！それでも上る？", "yn", 'n') != 'y')
            return 0;
    }
    return take_stairs(go_up_one_level);
}

int wait_command()
{
    return 1;
}
