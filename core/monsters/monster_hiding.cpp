// Hiding, disguises and their end, and letting the hero go.
#include "core/monsters/monster_hiding.h"

#include "core/hero/hero.h"
#include "core/monsters/monst.h"

void reveal_disguised_monster(monst* m)
{
    m->m_ap_type = disguise_none;
    m->disguise = 0;
}

bool rehide_monster(monst* /*m*/)
{
    return false;
}

bool try_conceal_monster(monst* /*m*/)
{
    return false;
}

void rehide_on_restore(monst* /*m*/)
{
}

void release_hero_hold(monst* m)
{
    if (hero.ustuck == m)
        hero.ustuck = nullptr;
}

void monster_responds(monst* /*m*/)
{
}

void mimic_healing_message(monst* /*m*/, int /*spell_kind*/)
{
}

bool smell_monster(const species* /*sp*/)
{
    return false;
}
