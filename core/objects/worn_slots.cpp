// Worn slots. Every change of what the hero wears or holds goes through
// Setworn or release_worn_slot, so the slot objects, the objects' wornmask
// bits and the property words of the hero stay in step.
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/worn_slots.h"

#include <initializer_list>

#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"

// Puts objects into the hero's slots and takes them out, finds what fills a slot, and marks
// objects so that a pass handles each one once. Setworn starts from a mask and walks
// worn_slot_table, emptying each matching slot before it fills it; release_worn_slot starts from
// an object and looks for the slots that hold it. The skip marks are a separate matter: a pass
// calls take_next_unskipped until it returns null, and clear_all_skip_flags wipes the marks across
// the floor, the inventories and the migrating lists.
obj* worn_armor = nullptr;
obj* worn_cloak = nullptr;
obj* worn_helmet = nullptr;
obj* worn_shield = nullptr;
obj* worn_gloves = nullptr;
obj* worn_boots = nullptr;
obj* worn_shirt = nullptr;
obj* worn_left_ring = nullptr;
obj* worn_right_ring = nullptr;
obj* wielded_weapon = nullptr;
obj* swap_weapon = nullptr;
obj* quivered = nullptr;
obj* worn_amulet = nullptr;
obj* worn_eyewear = nullptr;
obj* worn_skin = nullptr;
// Starts true because the hands start empty.
bool not_weapon_wielded = true;

// The row with mask 0 ends the walks over the table. Row order matters where a mask names several
// slots: worn_item_for_mask stops at the first row that matches.
const worn_slot_row worn_slot_table[17] = {
    {mask_armor, &worn_armor},         {mask_cloak, &worn_cloak},
    {mask_helmet, &worn_helmet},       {mask_shield, &worn_shield},
    {mask_gloves, &worn_gloves},       {mask_boots, &worn_boots},
    {mask_shirt, &worn_shirt},         {mask_left_ring, &worn_left_ring},
    {mask_right_ring, &worn_right_ring}, {mask_weapon, &wielded_weapon},
    {mask_swap_weapon, &swap_weapon},  {mask_quiver, &quivered},
    {mask_amulet, &worn_amulet},       {mask_eyewear, &worn_eyewear},
    {mask_ball, &uball},               {mask_chain, &uchain},
    {0, nullptr},
};

bool eyewear_covers_eyes(const obj* eyewear)
{
    return eyewear && eyewear->otyp != KIND_LENSES;
}

namespace {

// The property a worn item blocks in the given slots, or 0: a mummy wrapping
// as a cloak hides invisibility, a cornuthaum on anyone but a wizard clouds
// clairvoyance.
int blocked_property(const obj* o, std::uint32_t mask)
{
    if (o->otyp == KIND_MUMMY_WRAPPING && (mask & mask_cloak))
        return prop_invisible;
    if (o->otyp == KIND_CORNUTHAUM && (mask & mask_helmet) && current_role.male_species != PM_WIZARD)
        return prop_clairvoyant;
    return 0;
}

bool is_weapon_tool(const obj* o)
{
    return o->oclass == CLASS_TOOL && object_kinds[o->otyp].skill != 0;
}

// The alternate weapon and the quiver only hold an object ready: nothing in
// them gives or blocks a property.
bool slot_gives_properties(std::uint32_t m)
{
    return (m & ~(mask_swap_weapon | mask_quiver)) != 0;
}

void take_out_of_slot(obj* old, std::uint32_t m, std::uint32_t mask)
{
    // This test reads the old wornmask bits, so it has to come before they are cleared.
    if (hero.two_weapon && (old->wornmask & (mask_weapon | mask_swap_weapon)))
        end_two_weapon();
    old->wornmask &= ~m;
    if (slot_gives_properties(m)) {
        int p = object_kinds[old->otyp].property;
        // The property word keeps one bit for each slot that grants it. With the same property
        // from both rings it holds 0x60000; taking off the left one clears 0x20000, and 0x40000
        // keeps the property alive.
        if (p)
            hero.props[p].extrinsic &= ~m;
        if (int b = blocked_property(old, mask))
            hero.props[b].blocked &= ~m;
    }
    // No artifact has worn effects and no take-off is ever pending yet, so
    // there is nothing further to undo.
}

void put_into_slot(obj* o, std::uint32_t m, std::uint32_t mask)
{
    // The bit is set for the swap and quiver slots too, although they return before any property
    // is touched; Setworn checks it when the slot is next emptied.
    o->wornmask |= m;
    if (!slot_gives_properties(m))
        return;
    // Wielding a potion or a ring gives nothing; wearing it anywhere else
    // does.
    if (o->oclass == CLASS_WEAPON || is_weapon_tool(o) || mask != mask_weapon) {
        int p = object_kinds[o->otyp].property;
        if (p)
            hero.props[p].extrinsic |= m;
        if (int b = blocked_property(o, mask))
            hero.props[b].blocked |= m;
    }
}

}  // namespace

void Setworn(obj* o, std::uint32_t mask)
{
    // The skin is only remembered by its pointer: no wornmask bit and no property word changes on
    // this path.
    if ((mask & mask_armor) && (mask & mask_skin)) {
        worn_skin = o;
        return;
    }
    if (mask & mask_any_armor)
        hero.nudist = 0;
    for (const worn_slot_row* row = worn_slot_table; row->mask; ++row) {
        std::uint32_t m = row->mask;
        if (!(m & mask))
            continue;
        obj* old = *row->slot;
        // A slot whose object lacks the matching bit means the two records have drifted apart; it
        // is reported, and the change still goes on.
        if (old && !(old->wornmask & m))
            impossible("Setworn: mask = %ld.", static_cast<long>(m));
        // The old object leaves before the new one enters. If both are the same object, its bits
        // are cleared and then set again, so the reverse order would leave it unmarked.
        if (old)
            take_out_of_slot(old, m, mask);
        *row->slot = o;
        if (o)
            put_into_slot(o, m, mask);
    }
    refresh_inventory_window();
}

void release_worn_slot(obj* o)
{
    if (!o)
        return;
    // Two-weapon combat ends while the slots are still filled, before the loop empties either
    // hand.
    if (o == wielded_weapon || o == swap_weapon)
        end_two_weapon();
    // The walk goes on after a match, so an object found in several slots leaves them all.
    for (const worn_slot_row* row = worn_slot_table; row->mask; ++row) {
        if (*row->slot != o)
            continue;
        std::uint32_t m = row->mask;
        *row->slot = nullptr;
        int p = object_kinds[o->otyp].property;
        // No slot check is needed here: put_into_slot sets no property bit for the swap or quiver
        // slot, so clearing one there changes nothing.
        if (p)
            hero.props[p].extrinsic &= ~m;
        o->wornmask &= ~m;
        if (int b = blocked_property(o, m))
            hero.props[b].blocked &= ~m;
    }
    refresh_inventory_window();
}

obj* which_armor(const monst* creature, std::uint32_t mask)
{
    // The hero's armour is looked up through the slot objects; other creatures have only the
    // wornmask bits in their inventory to go by.
    if (creature == &hero_monst) {
        switch (mask) {
        case mask_armor: return worn_armor;
        case mask_cloak: return worn_cloak;
        case mask_helmet: return worn_helmet;
        case mask_shield: return worn_shield;
        case mask_gloves: return worn_gloves;
        case mask_boots: return worn_boots;
        case mask_shirt: return worn_shirt;
        default:
            impossible("%s", "bad flag in which_armor");
            return nullptr;
        }
    }
    for (obj* o = creature->minvent; o; o = o->nobj)
        if (o->wornmask & mask)
            return o;
    return nullptr;
}

obj* worn_item_for_mask(std::uint32_t mask)
{
    // The first matching row decides even when its slot is empty. Asked for both rings (0x60000)
    // with only the right one worn, this returns the empty left slot, so null.
    for (const worn_slot_row* row = worn_slot_table; row->mask; ++row)
        if (row->mask & mask)
            return *row->slot;
    return nullptr;
}

std::uint32_t possible_worn_slots(const obj* o)
{
    switch (o->oclass) {
    case CLASS_WEAPON:
        // 0x700 is weapon 0x100, quiver 0x200 and alternate weapon 0x400; 0x500 leaves out the
        // quiver for kinds that do not stack.
        return kind_has(object_kinds[o->otyp], kb_stackable) ? 0x700u : 0x500u;
    case CLASS_ARMOR:
        // For armour the skill field holds the part of the body it covers, not a weapon skill.
        switch (object_kinds[o->otyp].skill) {
        case ARM_SUIT: return mask_armor;
        case ARM_SHIELD: return mask_shield;
        case ARM_HELM: return mask_helmet;
        case ARM_GLOVES: return mask_gloves;
        case ARM_BOOTS: return mask_boots;
        case ARM_CLOAK: return mask_cloak;
        case ARM_SHIRT: return mask_shirt;
        default: return 0;
        }
    case CLASS_AMULET: return mask_amulet;
    case CLASS_RING: return mask_left_ring | mask_right_ring;
    case CLASS_TOOL:
        if (o->otyp == KIND_LENSES || o->otyp == KIND_BLINDFOLD || o->otyp == KIND_TOWEL)
            return mask_eyewear;
        if (is_weapon_tool(o) || o->otyp == KIND_TIN_OPENER)
            return mask_weapon | mask_swap_weapon;
        if (o->otyp == KIND_SADDLE)
            return mask_saddle;
        return 0;
    case CLASS_FOOD:
        return o->otyp == KIND_MEAT_RING ? mask_left_ring | mask_right_ring : 0;
    case CLASS_GEM: return mask_quiver;
    case CLASS_BALL: return mask_ball;
    case CLASS_CHAIN: return mask_chain;
    default: return 0;
    }
}

void flag_obj_skipped(obj* o)
{
    o->state |= os_skip_mark;
    game_context.skip_marks_set = true;
}

void flag_list_skipped(obj* list, bool on)
{
    // Clearing one list leaves the flag up, since other lists may still hold marks;
    // clear_all_skip_flags lowers it once it has been through them all.
    if (on && list)
        game_context.skip_marks_set = true;
    for (obj* o = list; o; o = o->nobj)
        o->state = on ? (o->state | os_skip_mark) : (o->state & ~os_skip_mark);
}

obj* take_next_unskipped(obj* list)
{
    // Each call starts again at the head and marks what it returns, so the list may be reordered
    // or lose objects between calls without one being skipped or returned twice.
    for (obj* o = list; o; o = o->nobj)
        if (!(o->state & os_skip_mark)) {
            flag_obj_skipped(o);
            return o;
        }
    return nullptr;
}

void clear_all_skip_flags()
{
    flag_list_skipped(level.fobj, false);
    flag_list_skipped(invent, false);
    flag_list_skipped(migrating_objects, false);
    for (monst* list : {level.fmon, migrating_monsters})
        for (monst* m = list; m; m = m->nmon) {
            // Monsters without hit points can still be linked on the level's list; their
            // inventories are left alone.
            if (list == level.fmon && m->hit_points <= 0)
                continue;
            flag_list_skipped(m->minvent, false);
            // A long worm made by polymorph in the pass just ended may be
            // polymorphed again from now on.
            if (m->mnum == PM_LONG_WORM && m->extra && m->extra->corpse_species != -1)
                m->extra->corpse_species = -1;
        }
    game_context.skip_marks_set = false;
}
