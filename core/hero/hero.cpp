// The one hero record of the running game, and the blindness test that also
// asks the eyewear and the current form. The record starts all zero; the
// new-game set-up or the restore code fills it.
#include "core/hero/hero.h"

#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"

hero_record hero;

namespace {

constexpr int artifact_eyes_of_the_overworld = 26;

} // namespace

// The eyes of the overworld see through anything, a blindfold or no eyes
// at all included; lenses are the one eyewear that does not cover the eyes.
bool hero_is_blind()
{
    const obj* eyewear = worn_eyewear;
    if (eyewear && eyewear->artifact == artifact_eyes_of_the_overworld)
        return false;
    const species* form = hero_monst.data;
    return hero.born_blind != 0 || hero.props[prop_blinded].intrinsic != 0
        || eyewear_covers_eyes(eyewear) || (form && (form->sp_flags1 & m1_no_eyes));
}
