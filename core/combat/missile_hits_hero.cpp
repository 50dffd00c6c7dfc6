// A missile reaching the hero: whether it hits his armour class, what he is
// told, and the hit points it takes.
#include "core/combat/missile_hits_hero.h"

#include <cstdio>

#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/attributes.h"
#include "core/hero/boulders.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

// Settles one missile in a fixed order. thitu finds a name for it and rolls once against to_hit
// plus the armour class; on a hit, acid resistance or a shattering potion ends the matter before
// silver, acid burns and the loss of hit points are dealt with. Misses add to the shared miss_told
// counter, which nothing here resets. hero_hurt_by_silver bears on the message and the
// constitution exercise, not on the damage.
int miss_told = 0;

namespace {

bool hero_hurt_by_silver()
{
    return hero.lycanthropy >= 0 || silver_harms_species(&hero_form());
}

} // namespace

int thitu(int to_hit, int damage, obj** missile, const char* name)
{
    obj* o = missile ? *missile : nullptr;
    const char* given = name;
    if (!name) {
        if (!o)
            panic("thitu: name & obj both null?");
        name = o->quan == 1 ? volley_obj_name(o) : obj_full_name(o);
    }
    char killer[256];
    std::snprintf(killer, sizeof killer, "%sに当たって", given ? given : obj_name_for_killer(o));
    const char* shown = o && arti_name_stands_alone(o) ? artifact_or_base_name(o)
                        : o && o->quan > 1               ? name
                                                         : an(name);

    const int roll = rn_1_to(20);
    // With to_hit 8 and armour class 4 the sum is 12: a roll of 11 hits, 12 or 13 is told as the
    // near miss, and 14 or more as a plain one.
    if (roll >= to_hit + hero.armor_class) {
        ++miss_told;
        if (hero_is_blind() || !game_flags.verbose)
            msg_plain("それははずれた．");
        else if (roll - 2 < to_hit + hero.armor_class)
            msg_plain("もう少しで%sに命中するところだった！", shown);
        else
            msg_plain("%sは攻撃をはずした．", upstart_copy(shown));
        return 0;
    }
    if (!hero_is_blind() && game_flags.verbose)
        msg_plain("%sがあなたに命中した！", shown);
    else
        msg_plain("何かがあなたに命中した！");

    const bool acid = o && o->otyp == KIND_ACID_VENOM;
    if (acid && prop_held(prop_acid_resistance)) {
        msg_plain("あなたは傷つかなかった．");
        return 1;
    }
    if (o && o->oclass == CLASS_POTION) {
        // A non-null o came out of *missile, so missile cannot be null at the write below. The
        // damage argument goes unused for a potion.
        potion_shatters_on(&hero_monst, o, 3);
        *missile = nullptr;
        return 1;
    }
    if (o && kind_material(object_kinds[o->otyp]) == MAT_SILVER && hero_hurt_by_silver()) {
        msg_plain("あなたの体は銀で焼かれた！");
        exercise_attr(attr_con, false);
    }
    if (acid)
        msg_you("酸で焼かれた！");
    hero_lose_hp(damage, killer, 0);
    exercise_attr(attr_str, false);
    return 1;
}
