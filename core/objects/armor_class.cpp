// The hero's armour class: his form's own, less what his worn armour, rings
// of protection, his god's protection and the protection spell take off.
#include <initializer_list>

#include "core/frame/game_context.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"

namespace {

// A piece's protection: its base, less its worse erosion (never below
// nothing), plus its enchantment.
int armor_protection(const obj* o)
{
    const int base = object_kinds[o->otyp].bonus1;
    const int e1 = static_cast<int>((o->state >> os_erosion_shift) & 3);
    const int e2 = static_cast<int>((o->state >> os_erosion2_shift) & 3);
    const int eroded = e1 > e2 ? e1 : e2;
    return base - (eroded < base ? eroded : base) + o->enchant;
}

}  // namespace

void recalc_hero_ac()
{
    int ac = 10;
    if (hero.cur_form >= 0 && hero.cur_form < species_count)
        ac = species_table[hero.cur_form].sp_ac;
    for (const obj* piece : {worn_armor, worn_cloak, worn_helmet, worn_boots, worn_shield,
                             worn_gloves, worn_shirt})
        if (piece)
            ac -= armor_protection(piece);
    for (const obj* ring : {worn_left_ring, worn_right_ring})
        if (ring && ring->otyp == KIND_RING_OF_PROTECTION)
            ac -= ring->enchant;
    if (hero.props[prop_protection].intrinsic & intrinsic_permanent)
        ac -= hero.divine_protection;
    ac -= hero.spell_protection;
    if (ac < -128)
        ac = -128;
    if (ac > 127)
        ac = 127;
    if (ac != hero.armor_class) {
        hero.armor_class = static_cast<std::int8_t>(ac);
        game_context.status_refresh_wanted = true;
    }
}
