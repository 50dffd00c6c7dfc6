// Artifacts. No artifact row exists yet, so no object defends or protects by
// being one.
#include "core/objects/artifacts.h"

bool arti_defends_against(int /*damage_type*/, const obj* /*o*/)
{
    return false;
}

bool arti_carried_protects(int /*damage_type*/, const obj* /*o*/)
{
    return false;
}
