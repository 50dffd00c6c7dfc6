// The hero's inventory: adding, merging, lettering and removing carried
// objects, and the bookkeeping when special objects come and go.
#include "core/objects/objects.h"


obj* addinv(obj* o)
{
    o->where = OBJ_INVENT;
    o->nobj = invent;
    invent = o;
    refresh_inventory_window();
    return o;
}

bool stacks_compatible(obj* /*stack*/, obj* /*newcomer*/)
{
    return false;
}

int merge_stacks(obj** /*stack*/, obj** /*newcomer*/)
{
    return 0;
}

void remove_from_invent(obj* o)
{
    for (obj** link = &invent; *link; link = &(*link)->nobj)
        if (*link == o) {
            *link = o->nobj;
            break;
        }
    o->nobj = nullptr;
    refresh_inventory_window();
}

obj* take_into_pack(obj* o, const char* /*drop_format*/, const char* /*drop_arg*/,
                    const char* /*hold_suffix*/)
{
    return addinv(o);
}

void consume_one_unit(obj* o)
{
    if (o->quan > 1) {
        --o->quan;
        refresh_inventory_window();
        return;
    }
    remove_from_invent(o);
}
