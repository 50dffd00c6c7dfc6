// The town watch: a watchman who sees the hero at the town's locks warns
// him once and then calls the watch on him; one who sees him dig reacts to
// the dig. Also the shout a monster gives, which a deaf hero only sees.
#include "core/monsters/town_watch.h"

#include "core/commands/input.h"
#include "core/display/show_monster.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/body_parts.h"
#include "core/hero/hero.h"
#include "core/hero/hero_status.h"
#include "core/hero/room_entry.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/objects/object_names.h"

namespace {

// The door's trap bit, which a town door never has, marks that the watch
// has already warned the hero about it.
constexpr std::uint8_t door_warned = door_trapped;

bool watchman_sees_hero(const monst* w)
{
    const int front_x = hero.x + hero.dx, front_y = hero.y + hero.dy;
    return mon_peaceful(w) && valid_map_xy(front_x, front_y) && inside_town(front_x, front_y)
        && mon_sees_hero(w) && !hero_underwater() && could_see(w->x, w->y);
}

} // namespace

void watch_on_duty(monst* w)
{
    if (!is_watch_member(w) || !watchman_sees_hero(w) || rn2(3) != 0)
        return;
    int lock_x = 0, lock_y = 0;
    if (hero_picking_lock(&lock_x, &lock_y) && valid_map_xy(lock_x, lock_y)) {
        map_cell& door = level.levl[lock_x][lock_y];
        if (door.typ == DOOR && (door.feature & door_locked)) {
            if (door.feature & door_warned) {
                msg_speech("待て！ぬすっと！おまえを逮捕する！");
                anger_town_watch(hero_is_deaf());
            } else {
                msg_speech("おい，鍵を勝手に開けるんじゃない！");
                door.feature |= door_warned;
            }
            stop_current_occupation();
            return;
        }
    }
    // The hero digs in the direction he faces.
    if (hero_is_digging())
        watchmen_see_digging(w, hero.x + hero.dx, hero.y + hero.dy, false);
}

void mon_yells(monst* m, const char* text)
{
    if (hero_is_deaf()) {
        if (spots_monster(m))
            msg_plain("%sは怒って%sを振った！", mname_indef_cap(m),
                      (m->data->sp_flags1 & m1_no_limbs) == m1_no_limbs
                          ? mon_body_part(m, BP_HEAD)
                          : plural_form(mon_body_part(m, BP_ARM)));
        return;
    }
    if (spots_monster(m))
        msg_plain("%sは叫んだ：", mname_indef_cap(m));
    else
        msg_plain("何者かは叫んだ：");
    msg_speech("%s", text);
}
