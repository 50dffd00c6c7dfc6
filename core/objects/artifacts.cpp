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

// What can be learnt of an object by looking and using it. The erosion
// proofing that some objects still hide comes with the erosion rules; until
// then an object whose kind, stats, look and curse state are known is known.
bool not_fully_identified(const obj* o)
{
    if (o->oclass == CLASS_COIN)
        return false;
    if (!obj_has(o, os_stats_known) || !obj_has(o, os_appearance_seen) || !obj_has(o, os_buc_known))
        return true;
    return o->otyp < 0 || o->otyp >= object_kind_count || !kind_identified(o->otyp);
}
