// The hero's own monster record, and the allocation of every monster's extra
// block and of the record itself: each member of the block exists only while
// its role does, and a record is freed only once it is on no chain.
#include "core/monsters/monst.h"

#include <cstdlib>
#include <cstring>

#include "core/display/status.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"

monst hero_monst;

namespace {

template <typename T>
T* zeroed_block()
{
    void* p = alloc_or_panic(sizeof(T));
    std::memset(p, 0, sizeof(T));
    return static_cast<T*>(p);
}

// Copies a member of the source's block into the destination's, allocating
// the destination's first when it has none.
template <typename T>
void copy_member(T*& to, const T* from)
{
    if (!from)
        return;
    if (!to)
        to = zeroed_block<T>();
    std::memcpy(to, from, sizeof(T));
}

} // namespace

monst_extra* alloc_mon_extra()
{
    monst_extra* x = zeroed_block<monst_extra>();
    x->corpse_species = -1;
    return x;
}

void ensure_corpse_species_slot(monst* m)
{
    if (!m->extra)
        m->extra = alloc_mon_extra();
    m->extra->corpse_species = -1;
}

void clear_corpse_species(monst* m)
{
    if (m->extra && m->extra->corpse_species != -1)
        m->extra->corpse_species = -1;
}

void alloc_minion_extra(monst* m)
{
    if (!m->extra)
        m->extra = alloc_mon_extra();
    if (!m->extra->emin)
        m->extra->emin = zeroed_block<emin>();
}

void free_mon_extra(monst* m)
{
    monst_extra* x = m->extra;
    if (!x)
        return;
    std::free(x->given_name);
    std::free(x->egd);
    std::free(x->epri);
    std::free(x->eshk);
    std::free(x->emin);
    std::free(x->edog);
    std::free(x);
    m->extra = nullptr;
}

void copy_mon_extra(monst* to, const monst* from)
{
    if (!to || !from || !from->extra)
        return;
    if (!to->extra)
        to->extra = alloc_mon_extra();
    const monst_extra& src = *from->extra;
    monst_extra& dst = *to->extra;
    if (src.given_name) {
        std::free(dst.given_name);
        dst.given_name = dup_string(src.given_name);
    }
    copy_member(dst.egd, src.egd);
    copy_member(dst.epri, src.epri);
    copy_member(dst.eshk, src.eshk);
    copy_member(dst.emin, src.emin);
    copy_member(dst.edog, src.edog);
    if (src.corpse_species != -1)
        dst.corpse_species = src.corpse_species;
}

void dealloc_monst(monst* m)
{
    if (m->nmon) {
        char where[96];
        level_status_text(where);
        panic("dealloc_monst with nmon on %s", where);
    }
    free_mon_extra(m);
    std::free(m);
}
