// Room entry: the hero's room and shop strings follow him from square to
// square, and a special room greets him once before it becomes ordinary.
#include "core/hero/room_entry.h"

#include <cstring>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/options/file_names.h"
#include "core/religion/religion.h"

namespace {

// Room strings hold up to four room numbers and a terminating zero. The copies in
// update_room_presence rely on this size, so the hero's string fields must have at least this many
// bytes.
constexpr int room_string_size = 5;

// The zoo's keeper greets every visitor by her own first name.
constexpr const char* zoo_welcome = "トワコ宝箱動物園にようこそ！";

bool in_string(const char* s, char c)
{
    // strchr also finds the terminating zero, so without the second test a zero character would
    // count as present in every string.
    return std::strchr(s, c) != nullptr && c != 0;
}

void append(char* s, char c)
{
    std::size_t n = std::strlen(s);
    // A full string drops the new number: at length 3 the number goes to index 3 and the zero to
    // index 4, while at length 4 nothing is written.
    if (n + 1 < room_string_size) {
        s[n] = c;
        s[n + 1] = 0;
    }
}

room* room_of_number(char number)
{
    // The cast keeps numbers above 127 from turning negative where char is signed. There is no
    // range check, so the number must come from a room string.
    return &rooms[static_cast<unsigned char>(number) - room_number_base];
}

bool room_kind_left(int kind)
{
    return find_room_of_type(kind) != nullptr;
}

void clear_level_trait(int kind)
{
    level_traits& t = level.traits;
    switch (kind) {
    case zoo_room: t.has_zoo = 0; break;
    case throne_room: t.has_court = 0; break;
    case morgue_room: t.has_morgue = 0; break;
    case beehive_room: t.has_beehive = 0; break;
    case barracks_room: t.has_barracks = 0; break;
    case swamp_room: t.has_swamp = 0; break;
    default: break;
    }
}

// The noise of entering a throne room, swamp, graveyard or zoo stirs a third
// of the level, unless the hero moves silently.
void stir_level()
{
    if (prop_in_force(prop_stealth))
        return;
    for (monst* m = level.fmon; m; m = m->nmon)
        if (m->hit_points > 0 && rn2(3) == 0)
            m->status1 &= ~ms1_asleep;
}

bool barracks_manned(int room_index)
{
    for (int sp : {PM_SOLDIER, PM_SERGEANT, PM_LIEUTENANT, PM_CAPTAIN})
        if (species_in_room(sp, room_index))
            return true;
    return false;
}

// The message of a special room's first entry; false when there was none
// (the oracle's room without its oracle), so that the room is not marked as
// seen.
bool greet_room(int kind, int room_index, char number)
{
    switch (kind) {
    case zoo_room:
        msg_plain("%s", zoo_welcome);
        return true;
    case swamp_room:
        msg_plain("かなり%s．", hero_is_blind() ? "湿気がある場所のようだ" : "どろどろしている場所だ");
        return true;
    case throne_room:
        msg_you("華やかな玉座の間に入った！");
        return true;
    case leprechaun_hall:
        msg_you("レプラコーンホールに入った！");
        return true;
    case morgue_room:
        if (at_midnight())
            msg_plain("逃げろ！逃げろ！");
        else
            msg_you("不気味な感じがした．．．");
        return true;
    case beehive_room:
        msg_you("巨大な蜂の巣に入った！");
        return true;
    case cockatrice_nest:
        msg_you("むっとする臭いのする鳥の巣に入った！");
        return true;
    case anthole_room:
        msg_you("アリの巣に入った！");
        return true;
    case barracks_room:
        if (barracks_manned(room_index))
            msg_you("軍隊の兵舍に入った！");
        else
            msg_you("放置されたままの兵舍に入った．");
        return true;
    case oracle_centre: {
        monst* oracle = species_in_room(PM_ORACLE, room_index);
        if (!oracle)
            return false;
        if (mon_peaceful(oracle))
            msg_speech("おお%s，デルファイの神託所によくぞまいられた！", player_name);
        else
            msg_speech("おまえはデルファイの神託所にいる．");
        return true;
    }
    case temple_room:
        hero_enters_temple(number);
        return true;
    default:
        return false;
    }
}

bool becomes_ordinary(int kind)
{
    // A temple is missing here, so it keeps its kind and hero_enters_temple runs again at each new
    // entry.
    switch (kind) {
    case throne_room: case swamp_room: case beehive_room: case morgue_room:
    case barracks_room: case zoo_room: case oracle_centre: case leprechaun_hall:
    case cockatrice_nest: case anthole_room:
        return true;
    default:
        return false;
    }
}

void enter_room(char number)
{
    int room_index = static_cast<unsigned char>(number) - room_number_base;
    room* r = room_of_number(number);
    // The kind is kept in a local because rtype is overwritten below, while the trait and noise
    // steps still need the old value.
    int kind = r->rtype;
    if (greet_room(kind, room_index, number))
        note_room_visited(room_index);
    if (!becomes_ordinary(kind))
        return;
    // This must come before room_kind_left, which would otherwise find this very room and never
    // let the trait be cleared. With two zoos on a level, entering the first leaves has_zoo set
    // and entering the second clears it. An oracle's room without its oracle becomes ordinary too,
    // though it is not noted as visited.
    r->rtype = ordinary_room;
    if (!room_kind_left(kind))
        clear_level_trait(kind);
    if (kind == throne_room || kind == swamp_room || kind == morgue_room || kind == zoo_room)
        stir_level();
}

} // namespace

bool inside_town(int x, int y)
{
    const special_level* s = find_special_level(hero.cur_level);
    if (!s || !(s->flags & dflag_town))
        return false;
    bool any_subrooms = false;
    for (int i = 0; i < room_count; ++i) {
        if (rooms[i].subroom_count <= 0)
            continue;
        any_subrooms = true;
        if (in_room_bounds(&rooms[i], x, y))
            return true;
    }
    // With no subrooms on the level, every square counts as town; otherwise only the rooms that
    // have subrooms do.
    return !any_subrooms;
}

void update_room_presence(bool new_level)
{
    // The old strings have to be saved before anything below rewrites them, since entering and
    // leaving are found by comparing old with new.
    std::memcpy(hero.prev_rooms, hero.rooms, room_string_size);
    std::memcpy(hero.prev_shops, hero.shops, room_string_size);
    if (new_level) {
        // With the room string empty, the next call that is not for a new level sees no previous
        // rooms, so the rooms at the hero's square count as entered then.
        hero.rooms[0] = hero.entered_rooms[0] = hero.shops[0] = hero.entered_shops[0] = 0;
        std::memcpy(hero.left_shops, hero.prev_shops, room_string_size);
        return;
    }
    std::strncpy(hero.rooms, rooms_at(hero.x, hero.y, 0), room_string_size - 1);
    // strncpy writes no terminator when the source fills all four places.
    hero.rooms[room_string_size - 1] = 0;
    hero.entered_rooms[0] = hero.shops[0] = hero.entered_shops[0] = 0;
    // Going from rooms "A" to "AB" gives entered rooms "B"; if B is a shop, it also joins shops
    // and entered shops.
    for (const char* p = hero.rooms; *p; ++p) {
        if (!in_string(hero.prev_rooms, *p))
            append(hero.entered_rooms, *p);
        if (room_of_number(*p)->rtype >= shop_base) {
            append(hero.shops, *p);
            if (!in_string(hero.prev_shops, *p))
                append(hero.entered_shops, *p);
        }
    }
    hero.left_shops[0] = 0;
    // Previous shops "AB" and current shops "B" give left shops "A".
    for (const char* p = hero.prev_shops; *p; ++p)
        if (!in_string(hero.shops, *p))
            append(hero.left_shops, *p);
}

monst* species_in_room(int species_index, int room_index)
{
    char number = static_cast<char>(room_index + room_number_base);
    // The position is checked before rooms_at is asked about it, and monsters without hit points,
    // which may still be in the list, are passed over.
    for (monst* m = level.fmon; m; m = m->nmon)
        if (m->hit_points > 0 && m->mnum == species_index && valid_map_xy(m->x, m->y)
            && in_string(rooms_at(m->x, m->y, 0), number))
            return m;
    return nullptr;
}

void check_room_entry(bool new_level)
{
    // This comes first because all the tests below read the strings it rebuilds.
    update_room_presence(new_level);
    // The test is on the previous shops, not the left ones, so the call is also made while the
    // hero stays inside a shop, with left_shops empty.
    if (hero.prev_shops[0])
        hero_leaves_shop(hero.left_shops, new_level);
    if (!hero.entered_rooms[0] && !hero.entered_shops[0])
        return;
    if (hero.entered_shops[0])
        hero_enters_shop(hero.entered_shops);
    for (const char* p = hero.entered_rooms; *p; ++p)
        enter_room(*p);
}
