// Artifacts. No artifact row exists yet, so no object defends or protects by
// being one.
#include "core/objects/artifacts.h"

#include "core/objects/objects.h"

obj* create_artifact(obj* o, int /*alignment*/)
{
    return o;
}

bool arti_defends_against(int /*damage_type*/, const obj* /*o*/)
{
    return false;
}

bool arti_carried_protects(int /*damage_type*/, const obj* /*o*/)
{
    return false;
}

bool arti_has_power(const obj* /*o*/, std::uint32_t /*powers*/)
{
    return false;
}

// Artifacts by name: no artifact row exists, so no name makes one, none has
// been created, and no row has a name.

void artifact_exists(obj* /*o*/, const char* /*name*/, bool /*on*/)
{
}

bool artifact_exists_named(int /*kind*/, const char* /*name*/)
{
    return false;
}

const char* artifact_name_at(int /*row*/)
{
    return "";
}

obj* carried_master_key(const monst* /*m*/)
{
    // No artifact row exists yet, so no key is the master key.
    return nullptr;
}
