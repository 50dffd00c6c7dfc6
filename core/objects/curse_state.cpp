// Curse state and altered shop goods. Every change of curse state goes
// through here, because each has side effects beyond the bit: the luck an
// item brings, a bag of holding's weight, a figurine's waking, what a
// cursed weapon leaves the hero able to do, and an artifact's light.
#include "core/objects/curse_state.h"

#include <cstdlib>

#include "core/display/light_source.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/turn_loop.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/magic/magic.h"
#include "core/objects/artifacts.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/objects/worn_slots.h"
#include "core/religion/religion.h"

namespace {

// Changes the blessed and cursed bits of objects and carries out what follows from each change,
// then handles payment for shop goods the hero has altered. Each change notes the light radius
// before touching the bits, because the radius is compared again afterwards to adjust the light
// and tell the hero. Blessing, unblessing and uncursing share one routine for their effects, while
// cursing has its own longer chain. For payment, the checks decide whether the keeper may charge;
// a copy of the object then goes on the bill and the altered original stays behind, no longer
// unpaid.
constexpr int KIND_FIRST_CANDLE = KIND_TALLOW_CANDLE, KIND_LAST_CANDLE = KIND_WAX_CANDLE;
constexpr int fire_resistance_property = 1;
// Last-message kind of the dip command's glow message.
constexpr int last_message_dip_glow = 4;

// Indexed by alteration kind, so the order must follow the ALT_ constants; a new kind needs its
// verb at the same position.
constexpr const char* alteration_verbs[alteration_kind_count] = {
    "無効化した", "劣化させた", "放出させた", "祝福を解いた", "呪いを解いた",
    "魔力を減らした", "劣化させた", "薄めた", "消した", "燃やした",
    "無毒化した", "壊した", "使った", "食べた", "開けた",
    "鍵を壊した", "錆びさせた", "腐らせた", "傷つけた",
};

bool is_coin(const obj* o)
{
    return o->oclass == CLASS_COIN;
}

int old_light_radius(const obj* o)
{
    // Must be called before the bits change. The 0 for an unlit object is not used, since light
    // changes are reported only for lit ones.
    return obj_has(o, os_lit) ? artifact_light_radius(o) : 0;
}

bool luck_item_carried(const obj* o)
{
    return o->where == OBJ_INVENT && brings_luck(o);
}

void recompute_bag_weight(obj* o)
{
    update_container_weight(o);
}

// What follows a blessing or a curse going away, or a blessing given: the
// luck a carried item brings, a bag's weight, a figurine that stops waking
// when stop_figurine, and the artifact's light.
void settle_curse_change(obj* o, int old_radius, bool stop_figurine)
{
    // The branches exclude one another: a carried luck item gets the luck update and none of the
    // later steps.
    if (luck_item_carried(o))
        update_luck_bonus();
    else if (o->otyp == KIND_BAG_OF_HOLDING)
        recompute_bag_weight(o);
    else if (stop_figurine && o->otyp == KIND_FIGURINE && o->timed)
        cancel_timer(FIG_TRANSFORM, owner_of(o));
    if (obj_has(o, os_lit))
        report_light_change(o, old_radius);
}

} // namespace

int buc_sign(const obj* o)
{
    // Blessed and cursed are not set together, because each setter clears the opposite bit first.
    return obj_has(o, os_blessed) ? 1 : obj_has(o, os_cursed) ? -1 : 0;
}

void make_blessed(obj* o)
{
    if (is_coin(o))
        return;
    const int old_radius = old_light_radius(o);
    obj_set(o, os_cursed, false);
    obj_set(o, os_blessed, true);
    settle_curse_change(o, old_radius, true);
}

void make_cursed(obj* o)
{
    if (is_coin(o))
        return;
    const int old_radius = old_light_radius(o);
    // Saved before the bits change, so that only a newly cursed spellbook interrupts its reader.
    const bool was_cursed = obj_has(o, os_cursed);
    obj_set(o, os_blessed, false);
    obj_set(o, os_cursed, true);
    // A cursed two-hander cannot be let go of, so a take-off that needs the
    // hands free cannot go on.
    if (o == wielded_weapon && (o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL)
        && kind_has(object_kinds[o->otyp], kb_bulky))
        reset_take_off_queue();
    // Runs after the curse is set and only while two weapons are in use; a cursed spare that is
    // merely held ready is left alone.
    if (o == swap_weapon && hero.two_weapon)
        drop_alternate_weapon();
    if (luck_item_carried(o))
        update_luck_bonus();
    else if (o->otyp == KIND_BAG_OF_HOLDING)
        recompute_bag_weight(o);
    else if (o->otyp == KIND_FIGURINE && o->species != -1
             && !species_or_young_genocided(o->species)
             && (o->where == OBJ_INVENT || o->where == OBJ_MINVENT))
        start_figurine_timer(o);
    else if (o->oclass == CLASS_SPELLBOOK && !was_cursed)
        stop_studying_cursed_book(o);
    if (obj_has(o, os_lit))
        report_light_change(o, old_radius);
}

void remove_blessing(obj* o)
{
    const int old_radius = old_light_radius(o);
    obj_set(o, os_blessed, false);
    // Passing false leaves a figurine's waking timer running, unlike blessing it or lifting its
    // curse.
    settle_curse_change(o, old_radius, false);
}

void lift_curse(obj* o)
{
    const int old_radius = old_light_radius(o);
    obj_set(o, os_cursed, false);
    settle_curse_change(o, old_radius, true);
}

void mark_buc_known(obj* o, bool known)
{
    const bool changed = obj_has(o, os_buc_known) != known;
    obj_set(o, os_buc_known, known);
    // Redraws only when the flag really changed on a carried object, and not during the first
    // turn.
    if (changed && o->where == OBJ_INVENT && monster_turn_counter > 1)
        refresh_inventory_window();
}

void report_light_change(obj* o, int old_radius)
{
    const int new_radius = artifact_light_radius(o);
    if (new_radius == old_radius)
        return;
    // The light source is adjusted before the tests below, which can only suppress the message.
    obj_adjust_light_radius(o, new_radius);
    if (hero_is_blind())
        return;
    int x = 0, y = 0;
    if (!locate_object(o, &x, &y, 0))
        return;
    const char* subject = nullptr;
    // During a dip the glow is spoken of as "it", and neither carrying nor sight is required.
    // Otherwise the object is named only if it is carried or its square is in sight.
    if (last_message_kind == last_message_dip_glow)
        subject = "それ";
    else if (o->where == OBJ_INVENT || in_sight(x, y))
        subject = owned_obj_name_lead(o);
    if (!subject)
        return;
    const int change = new_radius - old_radius;
    // From radius 1 to 3 the change is 2 and the stronger wording is used; from 2 to 1 it is a
    // plain decrease.
    msg_plain("%sの輝きは%s%s．", subject, change >= 2 || change <= -2 ? "かなり" : "",
              change > 0 ? "増した" : "減った");
}

bool burns_easily(const obj* o)
{
    // The exceptions come first, because the material test below would accept anything of wax or
    // wood.
    if (o->otyp == KIND_TALLOW_CANDLE || o->otyp == KIND_WAX_CANDLE
        || object_kinds[o->otyp].property == fire_resistance_property || o->otyp == KIND_WAND_FIRE)
        return false;
    const int m = kind_material(object_kinds[o->otyp]);
    return (m >= MAT_WAX && m <= MAT_WOOD) || m == MAT_PLASTIC;
}

bool decays_organic(const obj* o)
{
    const int m = kind_material(object_kinds[o->otyp]);
    // Takes the same range as burning, but also counts objects with no material and leaves out
    // plastic.
    return m == MAT_NONE || (m >= MAT_WAX && m <= MAT_WOOD);
}

void bill_for_alteration(obj* o, int kind)
{
    if (kind < 0 || kind >= alteration_kind_count) {
        impossible("invalid alteration type (%d)", kind);
        // Falls back to a valid kind so that the verb table is not read out of bounds.
        kind = ALT_CANCEL;
    }
    // An object in no list counts as held, and a held one is charged for only if it is unpaid.
    // Objects elsewhere are judged by the square they lie on.
    const bool held = o->where == OBJ_INVENT || o->where == OBJ_FREE;
    int x = hero.x, y = hero.y;
    if (held) {
        if (!obj_has(o, os_unpaid))
            return;
    } else {
        if (!locate_object(o, &x, &y, locate_in_containers)) {
            x = hero.x;
            y = hero.y;
        }
        if (!square_is_costly(x, y))
            return;
        monst* keeper = nullptr;
        if (!can_bill_obj(&keeper, o, shop_room_at(x, y), false))
            return;
    }
    // The keeper's words give away that a blessing or curse has gone, so the object's curse state
    // becomes known as well.
    const bool curse_learnt = kind == ALT_UNBLESS || kind == ALT_UNCURSE;
    const char* verb = alteration_verbs[kind];
    if (held) {
        if (curse_learnt)
            mark_buc_known(o, true);
        msg_speech("%sを%sのなら，買ってもらうよ！", simple_obj_name(o), verb);
        shop_dummy_copy(o);
    } else if (o->where == OBJ_FLOOR) {
        if (curse_learnt)
            obj_set(o, os_buc_known, true);
        // The keeper demands payment only if the hero stands in the same shop as the object;
        // otherwise it is charged as stolen.
        if (square_is_costly(hero.x, hero.y) && shop_room_at(hero.x, hero.y) == shop_room_at(x, y)) {
            msg_speech("%sのなら，買ってもらうよ！", verb);
            shop_dummy_copy(o);
        } else {
            charge_for_stolen(o, x, y);
        }
    }
}

void shop_dummy_copy(obj* o)
{
    long price = 0;
    if (obj_has(o, os_unpaid)) {
        // The price is read before the object leaves the bill, as its entry is gone afterwards.
        price = unpaid_cost(o, false);
        const room* shop = shop_room_at(hero.x, hero.y);
        drop_from_bill(o, shop ? shop->resident : nullptr);
    }
    obj* copy = static_cast<obj*>(alloc_or_panic(sizeof(obj)));
    *copy = *o;
    // The struct copy shares the original's links, contents and extra data. They are cleared so
    // that the copy does not own them, and copy_obj_extra then fills in its own extra data.
    copy->nobj = nullptr;
    copy->nexthere = nullptr;
    copy->cobj = nullptr;
    copy->extra = nullptr;
    copy->where = OBJ_FREE;
    copy->o_id = take_next_id();
    // Timers stay with the original, so the copy must not claim any.
    copy->timed = 0;
    copy_obj_extra(copy, o);
    free_obj_mon_id(copy);
    if (o->otyp >= KIND_FIRST_CANDLE && o->otyp <= KIND_LAST_CANDLE)
        obj_set(copy, os_lit, false);
    copy->wornmask = 0;
    put_on_bill(copy, true, true);
    // Carries the earlier price over to the copy; with 0 the price given by put_on_bill stands.
    if (price)
        reprice_billed_obj(copy, -price);
    // The debt now rests on the copy. An original still on the floor or in a container is marked
    // as free to take.
    obj_set(o, os_shop_free, o->where == OBJ_FLOOR || o->where == OBJ_CONTAINED);
    obj_set(o, os_unpaid, false);
}
