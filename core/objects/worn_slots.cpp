// Worn slots. The hero wears nothing yet: his slots stay empty until the
// wearing commands fill them.
#include "core/objects/worn_slots.h"

#include "core/frame/message.h"
#include "core/monsters/monst.h"
#include "core/objects/objects.h"

obj* which_armor(const monst* creature, std::uint32_t mask)
{
    if (creature == &hero_monst) {
        if (mask != worn_armor && mask != worn_cloak && mask != worn_helmet && mask != worn_shield
            && mask != worn_gloves && mask != worn_boots && mask != worn_shirt)
            impossible("%s", "bad flag in which_armor");
        return nullptr;
    }
    for (obj* o = creature->minvent; o; o = o->nobj)
        if (o->wornmask & mask)
            return o;
    return nullptr;
}
