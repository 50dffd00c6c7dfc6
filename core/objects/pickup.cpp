// Picking up: the pick-up of the hero's square in its three forms (automatic
// on arrival, the command through a menu, the command's traditional
// questions), the one gate every lifted object passes, and the encumbrance
// report. Owns the costly flag of an automatic pass and the last reported
// encumbrance level.
#include "core/objects/pickup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/commands/dispatch.h"
#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/hero/body_parts.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/artifacts.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_menus.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/objects/stack_split.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "core/options/pattern_rules.h"
#include "core/religion/religion.h"

// pickup_object raises this just before print_inv_entry and lowers it right after, so an early
// return in between would leave it set for later inventory lines.
bool merged_into_wielded = false;

namespace {

constexpr int SP_CHICKATRICE = 9, SP_COCKATRICE = 10;
constexpr int SP_STONE_GOLEM = 253;
// rider_corpse_revives tests an inclusive range, so 308, 309 and 310 all count as riders. The
// three species must stay adjacent in the species table.
constexpr int SP_DEATH = 308, SP_FAMINE = 310;

// Decided by the first object of an automatic pass, for the whole pass.
bool autopick_costly = false;
// Not saved: a restored game reports its load afresh from unencumbered.
int last_reported_load = UNENCUMBERED;

// An index outside the table falls back to entry 0, so callers can read the form's flags without a
// range check of their own.
const species& hero_form()
{
    return species_table[hero.cur_form >= 0 && hero.cur_form < species_count ? hero.cur_form : 0];
}

// by_square has to match the head the walk started from: nexthere links the pile of one square,
// nobj the list an owner holds. Mixing them would lead the walk away from the objects it was meant
// to visit.
obj* next_in_chain(const obj* o, bool by_square)
{
    return by_square ? o->nexthere : o->nobj;
}

// n coins weigh one unit a hundred, rounded to the nearest.
long gold_weight(long n)
{
    // 49 coins give 0, 50 give 1, 149 give 1 and 150 give 2. Because of this rounding, two heaps
    // weighed apart can differ from the same coins weighed together, which count_liftable has to
    // correct for.
    return (n + 50) / 100;
}

using message_variant = void (*)(const char* format, ...);

// A null say marks a silent row. report_load_change skips the message there but still asks for a
// status refresh. Row 0 of the rising table is silent because no load rises to the lowest level.
struct load_message {
    message_variant say;
    const char* text;
};

// Indexed by the new level; the falling table has no row for overtaxed,
// so dropping from overloaded to overtaxed says nothing.
constexpr load_message heavier_messages[] = {
    {nullptr, nullptr},
    {msg_your, "動きは荷物のために少し遅くなった．"},
    {msg_you, "荷物の釣合をとり直したが，動きにくい．"},
    {msg_you, "荷物の重みでよろよろした．動くのが非常にきつい．"},
    {msg_you, "この重さでは少しも動けない！"},
    {msg_you, "この重さでは少しも動けない！"},
};
constexpr load_message lighter_messages[] = {
    {msg_your, "動きは楽になった．"},
    {msg_you, "ちょっと動きやすくなった．"},
    {msg_you, "荷物の釣合をとり直した．だがまだ動くのはきつい．"},
    {msg_you, "荷物の重みがずっしりとくる．まだ動くのが非常にきつい．"},
    {nullptr, nullptr},
    {nullptr, nullptr},
};

// The menu path: each pick in order, until one asks to stop.
void take_picks(const obj_pick* picks, int n, int* picked)
{
    for (int i = 0; i < n; ++i) {
        obj* o = picks[i].item;
        // A menu count past the stack takes the stack.
        const long count = picks[i].count > 0 && picks[i].count < o->quan ? picks[i].count : o->quan;
        // A result of 0 adds nothing and the loop goes on. A negative one drops the remaining
        // picks, while what was already taken stays counted.
        const int r = pickup_object(o, count, false);
        if (r < 0)
            break;
        *picked += r;
    }
}

// What the traditional questions leave for the menu path.
struct traditional_result {
    bool asked_nothing;         // the class question gave nothing to do
    obj_pick* picks;            // the menu the class question asked for
    int pick_count;
};

// The traditional questions: the class question, then one object after
// another.
traditional_result ask_traditional(obj* chain, obj** head, bool by_square, long count, int* tried,
                                   int* picked)
{
    traditional_result result{false, nullptr, 0};
    int ct = 0;
    for (obj* o = chain; o; o = next_in_chain(o, by_square))
        ++ct;
    // A count given for a single object answers both questions in advance. It is cut to the stack,
    // so 5 asked of a stack of 3 takes 3. A count of 0 means none was given, and the object is
    // then asked about as usual.
    if (ct == 1 && count) {
        *tried = 1;
        if (pickup_object(chain, std::min<long>(chain->quan, count), false) > 0)
            *picked = 1;
        return result;
    }

    // With a single object the class question is skipped and this stays empty, which the filter in
    // the loop below reads as no restriction.
    char classes[class_list_size] = {};
    bool selective = false, all_of_a_type = false;
    if (ct >= 2) {
        msg_plain("ここには%sものがある．", ct <= 10 ? "いくつか" : "沢山の");
        int menu_on_demand = 0;
        if (!ask_object_classes(classes, &selective, &all_of_a_type, "拾う", chain, by_square,
                                &menu_on_demand)) {
            // A false answer has two meanings. Without menu_on_demand there is nothing to do. With
            // it, the menu is opened here but its picks are handed back, and pick_up_here lifts
            // and frees them.
            if (!menu_on_demand) {
                result.asked_nothing = true;
                return result;
            }
            const int flags = (by_square ? olm_by_square : 0) | (selective ? olm_group_classes : 0);
            result.pick_count = object_list_menu(
                "何を拾いますか？", head, flags, &result.picks, PICK_ANY,
                menu_on_demand == category_all_types ? accept_any_object : category_filter);
            return result;
        }
    }

    // One of these four letters switches the filter below from object classes to category_filter,
    // and the letters in classes are then ignored.
    const bool by_curse_status = menu_class_chosen('B') || menu_class_chosen('U')
                                 || menu_class_chosen('C') || menu_class_chosen('X');
    obj* next = nullptr;
    for (obj* o = chain; o; o = next) {
        // The successor is read before the lift, because a lifted object leaves this chain and its
        // links no longer lead through it.
        next = next_in_chain(o, by_square);
        // When selective is set, the class letters do not filter and the objects are asked about
        // one by one.
        if (by_curse_status ? !category_filter(o)
                            : !selective && classes[0] && !std::strchr(classes, o->oclass))
            continue;
        long typed = 0;
        if (!all_of_a_type) {
            char question[qbuf_size];
            safe_qbuf(question, "", "を拾いますか？", o, obj_full_name, simple_obj_name_indef, "これ");
            // The '#' branch reads this after the prompt, so a number left by an earlier question
            // must not survive into this one.
            question_count = 0;
            // '#' is offered just for stacks, where a partial number makes sense.
            const char answer = ask_choice(question, o->quan > 1 ? "yn#aq" : "ynaq", 'y');
            if (answer == 'q')
                break;
            if (answer == 'n')
                continue;
            if (answer == '#') {
                typed = question_count;
                // Zero or less skips the object. A larger number is cut to the stack, so 10 typed
                // for a stack of 4 becomes 4.
                if (typed <= 0)
                    continue;
                typed = std::min<long>(typed, o->quan);
            }
            // Takes this object and stops asking from here on. If the questions were selective,
            // the filter also narrows to this object's class: after 'a' on a ring, the rest of the
            // loop takes rings and passes over other classes, unless the curse letters decide.
            if (answer == 'a') {
                all_of_a_type = true;
                if (selective) {
                    selective = false;
                    classes[0] = o->oclass;
                    classes[1] = '\0';
                }
            }
        }
        // Counted before the lift, so a refused object still makes pick_up_here return 1.
        ++*tried;
        // typed is 0 unless a number was entered, and then the whole stack is meant.
        const int r = pickup_object(o, typed ? typed : o->quan, false);
        if (r < 0)
            break;
        *picked += r;
    }
    return result;
}

// The floor tests of a pick-up on the hero's own square: false when the
// pick-up ends here.
bool floor_allows_pickup(bool automatic)
{
    const int x = hero.x, y = hero.y;
    const obj* here = level.object_grid[x][y];
    // These cases end an automatic pass with no more than the engraving. The command is not
    // stopped here and goes on to the reach and form tests below.
    if (automatic
        && (game_context.no_pickup || !here || (is_water(x, y) && !hero_underwater())
            || lava_at(x, y))) {
        show_engraving_at(x, y);
        return false;
    }
    // Idle means look but do not lift: either a repeat count is pending outside a run, or the hero
    // has arrived with automatic pick-up switched off.
    const bool idle = (multi_count && !game_context.run_mode)
                      || (automatic && !game_flags.autopickup);
    // Out of reach, the engraving is shown just for an idle look or beside a pit or a seen hole.
    // Otherwise the pick-up ends without a word.
    if (!floor_within_reach(false)) {
        const trap* t = trap_at(x, y);
        if (idle || hero_at_pit_edge(t) || hero_over_seen_hole(t))
            show_engraving_at(x, y);
        return false;
    }
    if (idle) {
        look_after_pickup(false);
        return false;
    }
    // Arriving in such a form still describes the square; the explicit command gets an explanation
    // instead.
    if (hero_form().sp_flags1 & m1_no_take) {
        if (automatic)
            look_after_pickup(false);
        else
            msg_you("物理的に拾いあげることができない．");
        return false;
    }
    // Objects underfoot end the repeat count of a run. Run mode 8 is exempt, and so is a run with
    // no_pickup set.
    if (here && game_context.run_mode != 0 && game_context.run_mode != 8
        && !game_context.no_pickup)
        set_multi_count(0);
    return true;
}

}  // namespace

// The mode carries three meanings: 1 or more is an automatic pass, 0 the plain command, and a
// negative number the command with a count, so -3 asks for 3. The result is 1 when at least one
// object was tried, even if none could be lifted.
int pick_up_here(int mode)
{
    const bool automatic = mode >= 1;
    if (automatic && multi_count < 0 && hero_is_unconscious())
        return 0;
    const long count = mode < 0 ? -static_cast<long>(mode) : 0;
    // Inside an engulfer the floor tests do not apply, and the list is the engulfer's inventory,
    // which is linked by nobj and not by nexthere.
    const bool engulfed = (hero.state_bits & state_engulfed) && hero.ustuck;
    if (!engulfed && !floor_allows_pickup(automatic))
        return 0;

    // Called with 0 here and again on the ways out below, so that classes chosen for one pick-up
    // do not filter the next.
    menu_class_add(0);
    obj** head = engulfed ? &hero.ustuck->minvent : &level.object_grid[hero.x][hero.y];
    const bool by_square = !engulfed;
    int tried = 0, picked = 0;
    obj_pick* picks = nullptr;
    int pick_count = -1;            // -1: no menu path

    if (automatic) {
        pick_count = gather_autopick(*head, by_square, &picks);
    } else if (game_flags.menustyle != 0 || command_context.menu_prefix_given) {
        int flags = olm_auto_single | (game_flags.sortpack ? olm_group_classes : 0)
                    | (by_square ? olm_by_square : 0);
        if (count) {
            // Has to be set before the menu opens, since it goes with the at_least_count filter.
            // The count is capped because the threshold is an int while count is a long.
            at_least_threshold = static_cast<int>(std::min<long>(count, 0x7fffffff));
            char prompt[64];
            std::snprintf(prompt, sizeof prompt, "何を%ld個拾いますか？", count);
            pick_count = object_list_menu(prompt, head, flags, &picks, PICK_ONE, at_least_count);
            // The count asked for replaces whatever the menu returned. take_picks still cuts it to
            // the stack.
            for (int i = 0; i < pick_count; ++i)
                picks[i].count = count;
        } else {
            pick_count = object_list_menu("何を拾いますか？", head, flags | olm_feel_petrifier,
                                          &picks, PICK_ANY, not_attached_chain);
        }
    } else {
        // This path lifts as it asks, so tried and picked are already up to date when it returns.
        // Only a menu it hands back still needs take_picks.
        traditional_result asked = ask_traditional(*head, head, by_square, count, &tried, &picked);
        if (asked.asked_nothing) {
            menu_class_add(0);
            return 0;
        }
        // Without a menu pick_count stays at -1. Were it copied as 0, the block below would
        // overwrite the tried total that the questions built up.
        if (asked.picks || asked.pick_count > 0) {
            picks = asked.picks;
            pick_count = asked.pick_count;
        }
    }

    if (pick_count >= 0 || picks) {
        // tried counts the picks, not the successes. A negative count becomes 0, so nothing is
        // lifted and the turn is not reported as used.
        tried = std::max(pick_count, 0);
        take_picks(picks, tried, &picked);
        std::free(picks);
    }

    // The square's display, hiding under its pile and the report of what is left concern the
    // floor, so a pick-up inside an engulfer skips them.
    if (!engulfed) {
        if (hero_form().sp_flags1 & m1_conceals)
            try_conceal_monster(&hero_monst);
        if (picked > 0)
            redraw_location(hero.x, hero.y);
        if (automatic)
            look_after_pickup(picked > 0);
    }
    menu_class_add(0);
    return tried > 0;
}

// Two passes, one to size the array and one to fill it. Both must give the same answers, so the
// second passes false and reuses the costly flag that the first one set.
int gather_autopick(obj* chain, bool by_square, obj_pick** picks)
{
    *picks = nullptr;
    int n = 0;
    bool compute = true;
    for (obj* o = chain; o; o = next_in_chain(o, by_square)) {
        if (autopick_wanted(o, compute))
            ++n;
        // Cleared after the first object, whether or not it was wanted, so later objects keep the
        // decision it made.
        compute = false;
    }
    // Leaves *picks null and allocates nothing when no object is wanted.
    if (n <= 0)
        return n;
    *picks = static_cast<obj_pick*>(alloc_or_panic(static_cast<std::uint32_t>(n * sizeof(obj_pick))));
    int i = 0;
    for (obj* o = chain; o && i < n; o = next_in_chain(o, by_square))
        if (autopick_wanted(o, false))
            (*picks)[i++] = {o, o->quan};
    return n;
}

// Each test outranks the ones before it, except that shop goods are refused outright. An exception
// rule replaces the answer of the class list either way, and pickup_thrown can then still turn a
// no into a yes: a thrown dagger that a rule excludes is taken when that option is on.
bool autopick_wanted(obj* o, bool compute_costly)
{
    // An object that is not on the floor clears the flag. Calls with compute_costly false keep
    // whatever the last computing call left.
    if (compute_costly)
        autopick_costly = o->where == OBJ_FLOOR && square_is_costly(o->x, o->y);
    // Shop goods are never picked up automatically; the hero's own are.
    if (autopick_costly && !obj_has(o, os_shop_free))
        return false;
    // An empty list wants every class. Class 0 is excluded explicitly because strchr would find it
    // at the string's terminator.
    bool take = game_flags.pickup_types[0] == '\0'
                || (o->oclass != 0 && std::strchr(game_flags.pickup_types, o->oclass));
    if (const pickup_rule* rule = find_pickup_exception(o))
        take = rule->grab;
    if (!take)
        take = game_flags.pickup_thrown && obj_has(o, os_thrown_by_hero);
    return take;
}

const pickup_rule* find_pickup_exception(obj* o)
{
    // With no rules set, the full name is not built at all, which matters since this runs per
    // object in both passes.
    if (!pickup_rules)
        return nullptr;
    return pickup_rule_for(singular_form(obj_full_name(o)));
}

// The gates run in a fixed order: refusals that leave the object alone, then the dangers of
// touching it, then weight and slots. Only after lift_check agrees is the stack split and moved.
// The touch gates return -1 because the whole pass must end there.
int pickup_object(obj* o, long count, bool telekinesis)
{
    // Callers cut the count to the stack first, so a larger one is an internal error and nothing
    // is lifted.
    if (count > o->quan) {
        impossible("pickup_object: count %ld > quan %ld?", count, static_cast<long>(o->quan));
        return 0;
    }
    // Done before the later messages are built, so that they name the object as seen.
    if (!hero_is_blind())
        obj_set(o, os_appearance_seen, true);
    if (o == uchain)
        return 0;
    // What the engulfer wears cannot be taken from inside. The 0 lets the pass go on to its other
    // belongings.
    if (o->where == OBJ_MINVENT && o->wornmask && (hero.state_bits & state_engulfed)
        && o->carrier == hero.ustuck) {
        msg_you_cannot("%sを拾えない．", owned_simple_name(o));
        return 0;
    }
    if (o->artifact && !artifact_touch_check(o, &hero_monst))
        return 0;
    if (o->otyp == KIND_CORPSE) {
        if (petrifying_touch_check(o, telekinesis) || rider_corpse_revives(o, telekinesis))
            return -1;
    } else if (o->otyp == KIND_SCARE_MONSTER) {
        // The scroll remembers in its enchantment that it was picked up once.
        if (obj_has(o, os_blessed)) {
            // The blessing is tested first and is used up instead of the scroll. A blessed scroll
            // with enchant 0 loses its blessing on the first lift, gets enchant 1 on the second
            // and turns to dust on the third; an uncursed one does so on the second and a cursed
            // one at once.
            obj_set(o, os_blessed, false);
        } else if (o->enchant || obj_has(o, os_cursed)) {
            msg_plain("巻物はあなたが%s上げると塵となってしまった．", telekinesis ? "持ち" : "拾い");
            if (!kind_identified(o->otyp) && !object_kinds[o->otyp].called)
                call_object_type(o);
            // The whole stack is used up, whatever count was asked for. The 1 returned counts as
            // taken although nothing enters the inventory, and o must not be used afterwards.
            consume_floor_object(o, o->quan);
            return 1;
        } else {
            o->enchant = 1;
        }
    }

    // count comes back reduced when only part of the stack can be carried, and the split below
    // relies on the new value.
    const int r = lift_check(o, nullptr, &count, telekinesis);
    if (r <= 0)
        return r;
    if (o->oclass == CLASS_COIN)
        game_context.status_refresh_wanted = true;
    // A loadstone comes whole, whatever was asked for, and its line shows
    // the whole stack.
    if (o->otyp == KIND_LOADSTONE)
        count = o->quan;
    else if (count != o->quan)
        o = splitobj(o, count);

    // The object may have joined a carried stack, so the old pointer gives way to the returned
    // one. The test against wielded_weapon needs that final object.
    o = take_floor_object(o);
    if (o == wielded_weapon)
        merged_into_wielded = true;
    print_inv_entry(o, current_encumbrance() == BURDENED ? "を持ったら少しふらついた" : nullptr, count);
    merged_into_wielded = false;
    return 1;
}

int lift_check(obj* o, obj* container, long* count, bool telekinesis)
{
    if (o->otyp == KIND_BOULDER && level.traits.sokoban_rules) {
        msg_you("%sを%sで持ちあげることができない．", obj_base_name(o), hero_body_part(BP_HAND));
        return -1;
    }
    // Weight is ignored here, but letters still matter. With all 52 in use the object is accepted
    // when it is the first of its kind or can join a stack, and refused when another of the kind
    // is carried and cannot take it.
    if (o->otyp == KIND_LOADSTONE
        || (o->otyp == KIND_BOULDER && (hero_form().sp_flags2 & m2_throws_rocks))) {
        // Carried whatever it weighs: a loadstone cannot be refused, a giant
        // carries his rocks.
        if (count_inventory(false) < inventory_letter_count || !find_carried_kind(o->otyp)
            || find_stack_partner(invent, o))
            return 1;
        msg_you("%sを%s拾うには物を持ちすぎている．", simple_obj_name(o),
                o->quan == 1 ? "もう一つ" : "もっと");
        return -1;
    }

    int before = 0, after = 0;
    *count = count_liftable(o, container, *count, telekinesis, &before, &after);
    int result;
    // count_liftable has already told the player why, so this adds no message and ends the pass.
    if (*count < 1) {
        result = -1;
    } else if (o->oclass != CLASS_COIN && count_inventory(false) >= inventory_letter_count
               && !find_stack_partner(invent, o)) {
        // Gold needs no letter, so the message makes an exception for it when a gold piece lies
        // further along the same list.
        const bool gold_further = next_obj_of_kind(o, KIND_GOLD_PIECE, o->where == OBJ_FLOOR);
        msg_your("ナップザックは%sこれ以上アイテムを詰め込めない．", gold_further ? "(金貨以外)" : "");
        result = -1;
    } else {
        result = 1;
        // The hero is asked only when the new level exceeds both his present one and
        // pickup_burden. Unburdened at level 0 with pickup_burden 1, reaching level 1 passes
        // silently and level 2 asks. Both loads are measured from the same limit, so their
        // difference is the weight gained: -120 before and -80 after add 40.
        const int previous = std::max(current_encumbrance(), game_flags.pickup_burden);
        const int next = encumbrance_if_added(after - before);
        if (next > previous) {
            // An object pulled from afar is left behind without a question, and the 0 lets the
            // pass continue.
            if (telekinesis) {
                result = 0;
            } else {
                const char* feeling = next >= OVERTAXED ? "を持ちあげるのはとてもつらい"
                                      : next == STRAINED ? "はずっしりと肩にのしかかった"
                                                         : "を持ったら少しふらついた";
                char suffix[96];
                std::snprintf(suffix, sizeof suffix, "%s．続けますか？", feeling);
                char question[qbuf_size];
                // The stack briefly pretends to hold just the number to be lifted, so that the
                // question names that number. It must be restored before anything else reads the
                // object.
                const std::int32_t saved_quan = o->quan;
                o->quan = static_cast<std::int32_t>(*count);
                safe_qbuf(question, "", suffix, o, obj_full_name, simple_obj_name_indef, "これ");
                o->quan = saved_quan;
                const char answer = ask_choice(question, "ynq", 'q');
                result = answer == 'n' ? 0 : answer == 'q' ? -1 : 1;
                live_port.clear_dvwindow(message_window);
            }
        }
    }
    // Undoes the mark pickup_object has just made, so a scroll that was refused and left on the
    // floor does not count as picked up once.
    if (o->otyp == KIND_SCARE_MONSTER && result <= 0 && !container)
        o->enchant = 0;
    return result;
}

// Loads are measured against the most the hero can carry, so a negative value is spare room.
// Reaching exactly 0 is already too much. The object's quan and owt serve as scratch space for
// trial numbers and are put back before any message is made.
long count_liftable(obj* o, obj* container, long count, bool telekinesis, int* before, int* after)
{
    // When the container is itself carried, its contents are already part of the load, so what it
    // loses has to be subtracted from what the object adds.
    const bool adjust = container && container->where == OBJ_INVENT;
    const bool gold = o->oclass == CLASS_COIN;
    const long umoney = count_gold_in(invent);
    long iw = weight_over_max_load();
    const std::int32_t saved_quan = o->quan;
    const std::uint32_t saved_owt = o->owt;

    if (count != o->quan) {
        o->quan = static_cast<std::int32_t>(count);
        o->owt = static_cast<std::uint32_t>(object_weight(o));
    }
    // For gold the correction below can go either way. Carrying 30 coins and taking 30 more, each
    // heap weighs 0 but the 60 together weigh 1, so wt rises by 1.
    long wt = iw + static_cast<long>(o->owt);
    if (adjust)
        wt -= delta_cwt(container, o);
    // Coins join the carried coins, whose weight rounds as one stack.
    if (gold)
        wt -= gold_weight(umoney) + gold_weight(count) - gold_weight(umoney + count);
    o->quan = saved_quan;
    o->owt = saved_owt;
    *before = static_cast<int>(iw);
    *after = static_cast<int>(wt);
    // The full count fits. From here on the number has to be cut down.
    if (wt < 0)
        return count;

    long q = 0;
    if (gold) {
        // Takes the carried coins out of the load, because below they are weighed together with
        // the new ones.
        iw -= gold_weight(umoney);
        if (!adjust) {
            // The largest q that keeps the load below 0. With 130 coins carried and iw at -3 once
            // they are taken out, q is 300 - 180 - 1 = 119: 249 coins weigh 2 and leave -1, while
            // 250 would weigh 3 and reach 0.
            q = -100 * iw - (umoney + 50) - 1;
        } else {
            long last = 0;
            // Starts at the last coin before the total weight steps up. Carrying 130, q is 49 - 30
            // = 19, as 149 coins weigh 1 and 150 weigh 2. Carrying 170 gives -21, raised to 79.
            // Steps of 100 then keep to the top of each weight unit.
            q = 49 - umoney % 100;
            if (q < 0)
                q += 100;
            for (; q <= count; q += 100) {
                o->quan = static_cast<std::int32_t>(q);
                o->owt = static_cast<std::uint32_t>(gold_weight(q));
                const long w = gold_weight(umoney + q) - delta_cwt(container, o);
                if (iw + w >= 0)
                    break;
                last = w;
            }
            iw -= last;
            q -= 100;
        }
        // The formula goes negative when the hero is already overloaded and can exceed the count
        // when there is ample room.
        q = std::clamp(q, 0L, count);
        wt = iw + gold_weight(umoney + q);
    } else if (count > 1 || count < saved_quan) {
        // Tries 1, 2, 3 and so on until the load reaches 0, then steps back to the last number
        // that fitted. With iw at -25 and 10 a piece, 2 leave -5 and 3 give +5, so q ends as 2 and
        // wt as -5. A single object that is the whole stack skips this and stays at q 0, a
        // refusal.
        for (q = 1; q <= count; ++q) {
            o->quan = static_cast<std::int32_t>(q);
            long w = o->owt = static_cast<std::uint32_t>(object_weight(o));
            if (adjust)
                w -= delta_cwt(container, o);
            if (iw + w >= 0)
                break;
            wt = iw + w;
        }
        --q;
    }
    // The trials above wrote their own numbers into the object, and the name built next must
    // describe the real stack.
    o->quan = saved_quan;
    o->owt = saved_owt;

    const char* name = q < count ? obj_full_name(o) : "";
    const char* where = "ここに置いてある";
    const char* verb = telekinesis ? "獲得できない" : "持ちあげられない";
    char in_container[160];
    if (container) {
        std::snprintf(in_container, sizeof in_container, "%sの中に入っている", obj_base_name(container));
        where = in_container;
        verb = "運べない";
    }
    if (q > 0) {
        // Taking the full number needs no message. One liftable object and several get different
        // wording.
        if (q < count)
            msg_you("%s%sのうちの%sしか%s．", where, name, q == 1 ? "一つ" : "いくつか", verb);
        *after = static_cast<int>(wt);
        return q;
    }
    if (!container)
        where = "ここには";
    // Reached when not even one can be lifted. The wording depends on whether the hero already
    // carries something or the object alone is too heavy.
    msg_plain("%s%sがある，しかし%s%s．", where, name, invent || umoney ? "これ以上" : "重すぎて", verb);
    return 0;
}

obj* take_floor_object(obj* o)
{
    // The position is copied first because addinv may merge the object into another stack, after
    // which o can no longer be relied on.
    const int x = o->x, y = o->y;
    const bool on_floor = o->where == OBJ_FLOOR;
    // Has to be settled before obj_extract_self, while the object still belongs to the floor. The
    // hero's own iron ball is exempt.
    bool theft = !(hero.state_bits & state_engulfed) && o != uball && on_floor
                 && square_is_costly(x, y);
    obj_extract_self(o);
    if (on_floor)
        display_location(x, y);
    if (theft) {
        // Billed as if the hero stood in the shop; it stays theft only when
        // he took it from outside.
        char saved_shops[sizeof hero.shops];
        std::memcpy(saved_shops, hero.shops, sizeof saved_shops);
        const char shop = rooms_at(x, y, shop_base)[0];
        std::memset(hero.shops, 0, sizeof hero.shops);
        hero.shops[0] = shop;
        put_on_bill(o, false, false);
        std::memcpy(hero.shops, saved_shops, sizeof saved_shops);
        // The hero's real shops are back in place by now, so this asks whether he stands in the
        // shop concerned. The test of shop itself is needed because strchr finds a zero byte at
        // the end of any string. The unpaid bit must be read before addinv.
        theft = obj_has(o, os_unpaid) && shop && !std::strchr(hero.shops, shop);
    }
    obj* result = addinv(o);
    if (theft)
        shop_remote_theft(x, y);
    return result;
}

void look_after_pickup(bool picked_some)
{
    int count = 0;
    // The chain fastened to the hero is not counted, so a square holding nothing else is treated
    // as empty and shows its engraving.
    for (const obj* o = level.object_grid[hero.x][hero.y]; o; o = o->nexthere)
        if (o != uchain)
            ++count;
    if (!count) {
        show_engraving_at(hero.x, hero.y);
        return;
    }
    if (game_context.run_mode)
        set_multi_count(0);
    // Brings the map up to date before the description appears over it.
    flush_glyphs_to_port(1);
    describe_objects_here(count, picked_some);
}

bool petrifying_touch_check(obj* o, bool remotely)
{
    if (worn_gloves || remotely || o->otyp != KIND_CORPSE
        || (o->species != SP_COCKATRICE && o->species != SP_CHICKATRICE)
        || prop_in_force(prop_stoning_resistance))
        return false;
    // A form that can turn into a stone golem does so instead of dying. The touch then counts as
    // harmless and pickup_object carries on with the lift.
    if (becomes_stone_golem(&hero_form()) && polymorph_into(SP_STONE_GOLEM)) {
        live_port.display_dvwindow(message_window, false);
        return false;
    }
    msg_plain("%sに触れるのは致命的な間違いだ．", corpse_text(o, nullptr, corpse_single | corpse_article));
    turn_hero_to_stone(obj_name_for_killer(o));
    // If the call above returns, true still makes pickup_object answer -1, so the corpse stays
    // where it is and the pass ends.
    return true;
}

// Distance gives no protection here: remotely changes only the wording. Once revive_corpse has run
// the object must not be touched again, and pickup_object returns at once.
bool rider_corpse_revives(obj* o, bool remotely)
{
    if (o->otyp != KIND_CORPSE || o->species < SP_DEATH || o->species > SP_FAMINE)
        return false;
    msg_plain("あなたが%sると突然死体が動き出した．．．", remotely ? "獲得しようとす" : "触");
    revive_corpse(o);
    exercise_attr(attr_wis, false);
    return true;
}

// Compares the load with the level last reported, so calling it repeatedly without a change prints
// nothing. A jump over several levels gives one message, for the level reached: falling from 3 to
// 1 prints row 1 of the lighter table.
int report_load_change()
{
    const int now = current_encumbrance();
    const load_message* row = nullptr;
    if (now > last_reported_load)
        row = &heavier_messages[now];
    else if (now < last_reported_load)
        row = &lighter_messages[now];
    if (row) {
        if (row->say)
            row->say("%s", row->text);
        game_context.status_refresh_wanted = true;
    }
    last_reported_load = now;
    return now;
}
