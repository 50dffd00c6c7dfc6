// Weight and globs: an object's weight from its kind, quantity, species and
// contents, and the meeting of two globs, which keeps the weight and the
// weighted age of both.
#include "core/objects/object_weight.h"

#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/religion/religion.h"

namespace {

constexpr long corpse_weight_cap = 32767;

bool is_glob(const obj* o)
{
    return obj_has(o, os_glob);
}

int species_corpse_weight(int species_index)
{
    return species_table[species_index].sp_corpse_wt;
}

} // namespace

int object_weight(const obj* o)
{
    int w = object_kinds[o->otyp].weight;
    // A glob's weight changes as it absorbs others, so its own owt counts once set; before that
    // the weight of the kind is used.
    if (is_glob(o) && o->owt != 0)
        w = static_cast<int>(o->owt);

    if ((o->otyp >= KIND_FIRST_CONTAINER && o->otyp <= KIND_LAST_CONTAINER)
        || o->otyp == KIND_STATUE) {
        // The division comes before the quantity, so each statue rounds down alone: at a corpse
        // weight of 25, one statue is 75 / 2 = 37 and two are 74, not 75.
        if (o->otyp == KIND_STATUE && o->species >= 0)
            w = species_corpse_weight(o->species) * 3 / 2 * o->quan;
        int c = 0;
        for (const obj* inside = o->cobj; inside; inside = inside->nobj)
            c += object_weight(inside);
        if (o->otyp != KIND_BAG_OF_HOLDING)
            return w + c;
        // With contents of 100, a cursed bag adds 200, a blessed one 25 and any other 50. The
        // added 3 and 1 round up, so contents of weight 1 still count as 1.
        if (obj_has(o, os_cursed))
            return w + 2 * c;
        if (obj_has(o, os_blessed))
            return w + (c + 3) / 4;
        return w + (c + 1) / 2;
    }
    if (o->otyp == KIND_CORPSE && o->species >= 0) {
        long v = static_cast<long>(species_corpse_weight(o->species)) * o->quan;
        // The cap applies to the whole stack and before the scaling for eaten food: 40 corpses of
        // 1000 count as 32767, not 40000.
        if (v > corpse_weight_cap)
            v = corpse_weight_cap;
        if (o->oeaten)
            v = scale_by_eaten(v, o);
        return static_cast<int>(v);
    }
    if (o->oclass == CLASS_FOOD && o->oeaten)
        return static_cast<int>(scale_by_eaten(static_cast<long>(w) * o->quan, o));
    // A hundred coins weigh 1, rounded to the nearest: 49 coins give 0, 50 give 1 and 150 give 2.
    if (o->oclass == CLASS_COIN)
        return (o->quan + 50) / 100;
    if (o->otyp == KIND_HEAVY_IRON_BALL && o->owt != 0)
        return static_cast<int>(o->owt);
    if (o->otyp == KIND_CANDELABRUM && o->enchant != 0)
        return w + o->enchant * object_kinds[KIND_TALLOW_CANDLE].weight;
    // A kind of weight 0 still weighs something in number, half a unit each rounded up: one gives
    // 1, three give 2.
    return w ? w * o->quan : (o->quan + 1) / 2;
}

obj* obj_absorb(obj** a, obj** b)
{
    if (!a || !b || !*a || !*b || *a == *b) {
        impossible("obj_absorb: not called with two actual objects");
        return nullptr;
    }
    obj* A = *a;
    obj* B = *b;
    globby_bill_fixup(A, B);

    // Where the two disagree on one of these bits, the merged glob loses it; it stays set only
    // when both had it.
    for (std::uint32_t bit : {os_buc_known, os_proof_known, os_greased})
        if (obj_has(A, bit) != obj_has(B, bit)) {
            obj_set(A, bit, false);
            obj_set(B, bit, false);
        }
    if (obj_state_field(A, os_erosion_shift, 2) || obj_state_field(B, os_erosion_shift, 2)) {
        set_obj_state_field(A, os_erosion_shift, 2, 1);
        set_obj_state_field(B, os_erosion_shift, 2, 1);
    }

    // For a partly eaten glob the oeaten value stands for its weight, both in the mean age and in
    // the sums below.
    const long wA = A->oeaten ? A->oeaten : A->owt;
    const long wB = B->oeaten ? B->oeaten : B->owt;
    // On turn 1000, a glob of weight 20 and age 900 meeting one of weight 60 and age 980 gives
    // (100 * 20 + 20 * 60) / 80 = 40, so the new age is 960.
    const long now = monster_turn_counter;
    // The weighted mean age keeps a glob's rotting fair: a small old glob
    // does not make a big fresh one old, nor the reverse.
    if (wA + wB > 0)
        A->age = static_cast<std::int32_t>(now - ((now - A->age) * wA + (now - B->age) * wB)
                                                     / (wA + wB));
    A->owt += static_cast<std::uint32_t>(wB);
    if (A->oeaten || B->oeaten)
        A->oeaten = static_cast<std::uint32_t>(wA + wB);
    A->quan = 1;

    // B must leave whatever list holds it before it is freed, or that list would keep a dangling
    // link.
    obj_extract_self(B);
    dealloc_obj(B);
    *b = nullptr;
    return A;
}

obj* obj_meld(obj** a, obj** b)
{
    if (!a || !b) {
        impossible("obj_meld: not called with two actual objects");
        return nullptr;
    }
    // Unlike obj_absorb, a missing glob or the same one twice is answered with a silent null.
    if (!*a || !*b || *a == *b)
        return nullptr;
    obj* A = *a;
    obj* B = *b;
    obj* absorbed;
    obj* survivor;
    // A glob on the floor takes in a free one whatever their weights, and so keeps its place.
    // Otherwise the heavier survives, and rn2 settles a tie.
    if (B->where == OBJ_FLOOR && A->where == OBJ_FREE) {
        survivor = B;
        absorbed = A;
    } else if (A->owt > B->owt || (A->owt == B->owt && rn2(2) != 0)) {
        survivor = A;
        absorbed = B;
    } else {
        survivor = B;
        absorbed = A;
    }
    // The place is noted now because the absorbed glob is freed before its square is redrawn.
    const bool shown_on_floor = absorbed->where == OBJ_FLOOR;
    const int ax = absorbed->x, ay = absorbed->y;
    obj* result = survivor == A ? obj_absorb(a, b) : obj_absorb(b, a);
    if (shown_on_floor && in_sight(ax, ay))
        display_location(ax, ay);
    return result;
}

void report_glob_merge(const obj* survivor, const obj* other)
{
    // Both globs are read here, so this must be called before a merge frees one of them.
    const bool visible = in_sight(survivor->x, survivor->y) || in_sight(other->x, other->y);
    const bool on_floor = survivor->where == OBJ_FLOOR || other->where == OBJ_FLOOR;
    const bool in_pack = survivor->where == OBJ_INVENT || other->where == OBJ_INVENT;
    if ((hero_is_blind() || !visible) && !in_pack) {
        msg_you_hear("かすかなバシャバシャという音を聞いた．");
        return;
    }
    if (hero_is_hallucinating()) {
        if (on_floor)
            msg_you_see("床の一部が溶けているのを見た！");
        else if (in_pack)
            msg_your("かばんが手を伸ばして何かをつかんだ！");
        return;
    }
    if (!on_floor && !in_pack)
        return;
    const auto on_hero_square = [](const obj* o) {
        return o->where == OBJ_FLOOR && o->x == hero.x && o->y == hero.y;
    };
    const bool next_to = on_floor && !on_hero_square(survivor) && !on_hero_square(other);
    msg_plain("%s%sが%s合体した．", next_to ? "隣の" : "", kind_name(survivor->otyp),
              in_pack ? "あなたのかばんの中で" : "");
}
