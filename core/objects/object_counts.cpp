// Counts over object lists for the selection prompts and menus: unpaid
// objects at any depth, objects by curse state, a container's contents as a
// shop sees them. Only the curse-state counts change anything: a priest sees
// every curse state as it is counted.
#include "core/objects/object_counts.h"

#include "core/hero/attributes.h"
#include "core/magic/magic.h"
#include "core/objects/curse_state.h"
#include "core/objects/object_menus.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

// A priest knows the curse state of whatever he looks at; coins have none
// worth knowing, so theirs is forgotten instead.
void priest_sees(obj* o)
{
    if (current_role_row() != role_priest)
        return;
    if (o->oclass == CLASS_COIN)
        obj_set(o, os_buc_known, false);
    else
        obj_set(o, os_buc_known, true);
}

int buc_category_of(const obj* o)
{
    if (o->oclass == CLASS_COIN)
        return iflags.goldX ? buc_unknown : buc_uncursed;
    if (!obj_has(o, os_buc_known))
        return buc_unknown;
    if (obj_has(o, os_blessed))
        return buc_blessed;
    return obj_has(o, os_cursed) ? buc_cursed : buc_uncursed;
}

// A container inside others counts as priced by the square its outermost
// container lies on.
bool contents_priced(const obj* container)
{
    const obj* outer = container;
    while (outer->where == OBJ_CONTAINED && outer->container)
        outer = outer->container;
    int x = 0, y = 0;
    return outer->where == OBJ_FLOOR && locate_object(outer, &x, &y, 0) && square_is_costly(x, y);
}

long count_contents_priced(const obj* container, bool nested, bool quantity, bool everything,
                           bool priced)
{
    long count = 0;
    for (const obj* o = container->cobj; o; o = o->nobj) {
        if (nested && o->cobj)
            count += count_contents_priced(o, nested, quantity, everything, priced);
        if (everything || obj_has(o, os_unpaid) || (priced && !obj_has(o, os_shop_free)))
            count += quantity ? o->quan : 1;
    }
    return count;
}

} // namespace

bool has_unpaid_part(const obj* o)
{
    return obj_has(o, os_unpaid) || (o->cobj && count_unpaid_items(o->cobj) > 0);
}

int count_unpaid_items(const obj* list)
{
    int count = 0;
    for (const obj* o = list; o; o = o->nobj) {
        if (obj_has(o, os_unpaid))
            ++count;
        if (o->cobj)
            count += count_unpaid_items(o->cobj);
    }
    return count;
}

int count_buc_category(obj* list, int category, obj_accept filter)
{
    int count = 0;
    for (obj* o = list; o; o = o->nobj) {
        priest_sees(o);
        if ((!filter || filter(o)) && buc_category_of(o) == category)
            ++count;
    }
    return count;
}

long count_container_contents(const obj* container, bool nested, bool quantity, bool everything,
                              bool newly_dropped)
{
    const bool priced = !everything && !newly_dropped && contents_priced(container);
    return count_contents_priced(container, nested, quantity, everything, priced);
}

bool in_menu_category(obj* o)
{
    return category_filter(o);
}

void buc_counts(obj* list, bool by_square, int* blessed, int* uncursed, int* cursed,
                int* unknown, int* other)
{
    *blessed = *uncursed = *cursed = *unknown = *other = 0;
    for (obj* o = list; o; o = by_square ? o->nexthere : o->nobj) {
        priest_sees(o);
        switch (buc_category_of(o)) {
        case buc_blessed: ++*blessed; break;
        case buc_cursed: ++*cursed; break;
        case buc_uncursed: ++*uncursed; break;
        default: ++*unknown; break;
        }
    }
}
