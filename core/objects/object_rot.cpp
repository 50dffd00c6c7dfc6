// The two rot timers: organic matter that rots away, and corpses that rot
// wherever they lie, are carried or are worn.
#include "core/objects/object_rot.h"

#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

void rot_organic(light_owner* arg, long /*timeout*/)
{
    obj* o = arg->object;
    // The contents of a rotting container are buried where it lay, and
    // nothing can be buried yet: the container waits, contents and all.
    if (o->cobj)
        return;
    obj_extract_self(o);
    obfree(o, nullptr);
}

namespace {

// The corpse a carrier held leaves every hand slot it filled.
void rot_out_of_pack(obj* corpse)
{
    const bool wielded = corpse == wielded_weapon;
    if (game_flags.verbose)
        msg_plain("あなたの%s%sは腐ってしまった%s", wielded ? "手にしている" : "",
                  corpse_text(corpse, nullptr, 0), wielded ? "！" : "．");
    if (wielded)
        clear_wield_slot();
    if (corpse == swap_weapon)
        clear_swap_slot();
    if (corpse == quivered)
        clear_quiver_slot();
    stop_current_occupation();
}

bool hides_under_objects(const monst* m)
{
    return m->data && (m->data->sp_flags1 & m1_conceals);
}

} // namespace

void rot_corpse(light_owner* arg, long timeout)
{
    obj* corpse = arg->object;
    const int where = corpse->where;
    const int x = corpse->x, y = corpse->y;
    if (where == OBJ_INVENT) {
        rot_out_of_pack(corpse);
    } else if (where == OBJ_MINVENT && corpse->wornmask) {
        if (corpse->carrier->wielded == corpse)
            clear_mon_weapon(corpse->carrier);
    } else if (where == OBJ_MIGRATING) {
        corpse->wornmask = 0;
    }

    rot_organic(arg, timeout);

    if (where == OBJ_FLOOR) {
        monst* m = level.monster_grid[x][y];
        if (m && mon_hidden(m) && hides_under_objects(m) && !level.object_grid[x][y])
            m->status1 &= ~ms1_hidden;
        else if (hero.x == x && hero.y == y && (hero.state_bits & state_hidden)
                 && hides_under_objects(&hero_monst))
            try_conceal_monster(&hero_monst);
        display_location(x, y);
    } else if (where == OBJ_INVENT) {
        refresh_inventory_window();
    }
}
