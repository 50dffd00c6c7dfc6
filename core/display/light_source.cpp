// Light sources: the global list of records, one per burning object or
// glowing monster; lighting the squares around each on every vision
// recalculation; their ranges; and saving, loading and relinking them.
#include "core/display/light_source.h"

#include <cstdio>
#include <cstdlib>

#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/stored_fields.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/magic/magic.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

// Creating, splitting and loading push new records at the head; unlink_light is where this code
// frees them. A record holds either a pointer to its owner or, while light_needs_relink is set,
// the owner's id number.
light_source* light_source_list = nullptr;

namespace {

// Covers all three lists that find_monster_by_id can search: the level's monsters, the migrating
// ones and mydogs.
constexpr int find_everywhere = 0x1 | 0x2 | 0x4;

bool is_candle(const obj* o)
{
    return o->otyp == KIND_TALLOW_CANDLE || o->otyp == KIND_WAX_CANDLE;
}

// Judges whether the object is of a sort that can burn, not whether it is lit now; obj_is_burning
// adds the os_lit test. Artifacts are not listed by kind and are asked about in the default case.
bool burns(const obj* o)
{
    switch (o->otyp) {
    case KIND_TALLOW_CANDLE:
    case KIND_WAX_CANDLE:
    case KIND_BRASS_LANTERN:
    case KIND_OIL_LAMP:
    case KIND_MAGIC_LAMP:
    case KIND_CANDELABRUM:
    case KIND_POT_OIL:
        return true;
    default:
        return arti_emits_light(o);
    }
}

// The range selects a disc of squares to light, so a value outside these bounds must not get into
// a record.
bool good_range(int range)
{
    return range >= 1 && range <= max_sight_range;
}

// The relink flag has to be tested before the pointer is compared: until relinking, the id field
// holds a number. Records still waiting are therefore passed over by each routine that looks up a
// source through this test.
bool owned_by(const light_source& ls, obj* o)
{
    return ls.type == light_object && !(ls.flags & light_needs_relink) && ls.id.object == o;
}

// Meant for a relinked record only. Any type other than light_monster is read as an object, so the
// type needs its own check.
const void* owner_pointer(const light_source& ls)
{
    if (ls.type == light_monster)
        return ls.id.monster;
    return ls.id.object;
}

// An id number counts as an id even when it is 0, the hero's own.
bool has_id(const light_source& ls)
{
    return (ls.flags & light_needs_relink) || owner_pointer(ls) != nullptr;
}

// The source goes with the game state rather than the level: a carried or
// migrating object, or a monster off the map. One that is not relinked yet
// cannot be asked and stays with the level.
bool travelling(const light_source& ls)
{
    if (ls.flags & light_needs_relink)
        return false;
    if (ls.type == light_object)
        return !obj_is_local(ls.id.object);
    // A monster that stands on the map has a column of at least 1.
    return ls.id.monster->x < 1;
}

// Writes one record of 16 bytes (4 + 1 + 1 + 2 + 2 + 2 + 4) in the order load_light_sources reads
// it. The owner goes out as an id number, so it must still exist when this runs.
void write_ls(int fd, const light_source& ls)
{
    if (ls.type != light_object && ls.type != light_monster) {
        impossible("write_ls: bad type (%d)", ls.type);
        return;
    }
    std::uint32_t id_number;
    if (ls.flags & light_needs_relink) {
        // Nothing relinked this record since it was loaded, so its number is passed on as it
        // stands.
        id_number = ls.id.id_number;
    } else if (ls.type == light_monster) {
        id_number = ls.id.monster->mon_id;
        // The lookup checks that the id leads back to this very monster. After a report the record
        // is still written, because it has already been counted.
        if (find_monster_by_id(id_number, find_everywhere) != ls.id.monster)
            impossible("write_ls: can't find mon #%u!", id_number);
    } else {
        id_number = ls.id.object->o_id;
        if (find_obj_by_id(id_number) != ls.id.object)
            impossible("write_ls: can't find obj #%u!", id_number);
    }
    field_writer out;
    // The first four bytes held the link; no pointer goes into a file.
    out.u32(0);
    out.i8(ls.x);
    out.i8(ls.y);
    out.i16(ls.range);
    // The flag is forced on since the owner field in the file is a number, whatever the record in
    // memory holds.
    out.u16(ls.flags | light_needs_relink);
    out.i16(ls.type);
    out.u32(id_number);
    save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
}

// Counts the records of the range and, when asked, writes them. A record of
// a bad type is never written, so it is not counted either: the count in the
// file must match the records after it.
int maybe_write_ls(int fd, int range, bool write)
{
    int count = 0;
    for (light_source* ls = light_source_list; ls; ls = ls->next) {
        if (!has_id(*ls)) {
            impossible("maybe_write_ls: no id! [range=%d]", range);
            continue;
        }
        if (ls->type != light_object && ls->type != light_monster) {
            impossible("maybe_write_ls: bad type (%d) [range=%d]", ls->type, range);
            continue;
        }
        // Range 1 takes the sources that travel with the game state, any other value those that
        // stay with the level. Every valid record falls on exactly one side, so saving both ranges
        // writes it once.
        if (travelling(*ls) != (range == 1))
            continue;
        ++count;
        if (write)
            write_ls(fd, *ls);
    }
    return count;
}

// Takes the address of the pointer that leads to the record, so the head of the list needs no
// special case. Afterwards *link is already the next record: a caller that goes on walking must
// not advance link as well.
void unlink_light(light_source** link)
{
    light_source* ls = *link;
    *link = ls->next;
    std::free(ls);
}

} // namespace

bool light_sources_exist()
{
    return light_source_list != nullptr;
}

// The id must hold a pointer to the owner, because the record starts without the relink flag. The
// position given here is only a starting value; apply_light_sources replaces it with the owner's
// place at each recalculation.
void new_light_source(int x, int y, int range, int type, light_owner id)
{
    if (!good_range(range)) {
        impossible("new_light_source:  illegal range %d", range);
        return;
    }
    auto* ls = static_cast<light_source*>(alloc_or_panic(sizeof(light_source)));
    ls->next = light_source_list;
    ls->x = static_cast<std::int8_t>(x);
    ls->y = static_cast<std::int8_t>(y);
    ls->range = static_cast<std::int16_t>(range);
    ls->flags = 0;
    ls->type = static_cast<std::int16_t>(type);
    ls->id = id;
    light_source_list = ls;
    // Creating the record lights nothing by itself; the squares change at the next vision
    // recalculation, which this flag asks for.
    sight_update_due = true;
}

// Removes the first record whose type and owner match and then stops. Relinked records are
// compared by pointer, waiting ones by id number, so a thing can lose its light before
// relink_light_sources has run.
void del_light_source(int type, light_owner id)
{
    const void* pointer = type == light_monster ? static_cast<const void*>(id.monster)
                                                : static_cast<const void*>(id.object);
    // A record not yet relinked holds the id number of its thing.
    std::uint32_t id_number = 0;
    if (type == light_object && id.object)
        id_number = id.object->o_id;
    else if (type == light_monster && id.monster)
        id_number = id.monster->mon_id;

    for (light_source** link = &light_source_list; *link; link = &(*link)->next) {
        const light_source& ls = **link;
        if (ls.type != type)
            continue;
        bool match = (ls.flags & light_needs_relink) ? ls.id.id_number == id_number
                                                     : owner_pointer(ls) == pointer;
        if (match) {
            unlink_light(link);
            sight_update_due = true;
            return;
        }
    }
    impossible("del_light_source: not found type=%d, id=%s", type, ptr_to_text(pointer));
}

bool obj_is_burning(const obj* o)
{
    return (o->state & os_lit) && burns(o);
}

bool obj_gives_light(const obj* o)
{
    return obj_is_burning(o);
}

// A candelabrum goes by enchant: up to 3 gives 2, 4 to 6 give 3, and 7 or more give 4. Loose
// candles go by the size of the stack, and any other object gets 3.
int candle_radius(const obj* o)
{
    if (o->otyp == KIND_CANDELABRUM) {
        if (o->enchant < 4)
            return 2;
        return o->enchant > 6 ? 4 : 3;
    }
    if (is_candle(o)) {
        // One step more for each power of seven candles.
        int radius = 1;
        long n = o->quan;
        // The body runs at least once, so a single candle has radius 2; 6 candles still give 2, 7
        // give 3 and 49 give 4.
        do {
            ++radius;
            n /= 7;
        } while (n > 0);
        return radius;
    }
    return 3;
}

// Returns 0 for an artifact that is unlit or sheds no light. That is not a valid source range, so
// a caller has to test for it before setting a range.
int artifact_light_radius(const obj* o)
{
    if (!(o->state & os_lit) || !arti_emits_light(o))
        return 0;
    if (o->state & os_blessed)
        return 3;
    return (o->state & os_cursed) ? 1 : 2;
}

// The word follows the radius, and so the blessed or cursed state; the default answers a radius of
// 0.
const char* artifact_light_word(const obj* o)
{
    switch (artifact_light_radius(o)) {
    case 1: return "薄暗く";
    case 2: return "明るく";
    case 3: return "キラキラと";
    default: return "不思議に";
    }
}

// Changes the first record found for the object and stops there. The range is checked only once a
// record is found, so an object without one gets the "can't find" report even if the range is bad
// too.
void obj_adjust_light_radius(obj* o, int range)
{
    for (light_source* ls = light_source_list; ls; ls = ls->next) {
        if (!owned_by(*ls, o))
            continue;
        if (!good_range(range)) {
            impossible("obj_adjust_light_radius:  illegal range %d", range);
            return;
        }
        // An equal range leaves sight_update_due alone and so asks for no needless recalculation.
        if (ls->range != range) {
            ls->range = static_cast<std::int16_t>(range);
            sight_update_due = true;
        }
        return;
    }
    impossible("obj_adjust_light_radius: can't find %s", obj_base_name(o));
}

// The survivor's quantity must already include the absorbed candles, since candle_radius reads it:
// 3 candles joined by 5 make 8, and the radius goes from 2 to 3. Passing the same object twice
// ends no light and just refreshes the radius.
void obj_merge_light(obj* absorbed, obj* survivor)
{
    if (absorbed != survivor)
        end_burn(absorbed, true);
    for (light_source* ls = light_source_list; ls; ls = ls->next)
        if (owned_by(*ls, survivor)) {
            ls->range = static_cast<std::int16_t>(candle_radius(survivor));
            sight_update_due = true;
            break;
        }
}

// Both stacks must have their final quantities before this call. Splitting 8 candles into 6 and 2
// takes the source from radius 3 to 2 and gives the copy 2 as well.
void split_object_light(obj* source, obj* split_off)
{
    // The copies go to the head of the list, ahead of the walk.
    for (light_source* ls = light_source_list; ls; ls = ls->next) {
        if (!owned_by(*ls, source))
            continue;
        auto* copy = static_cast<light_source*>(alloc_or_panic(sizeof(light_source)));
        *copy = *ls;
        copy->id.object = split_off;
        copy->next = light_source_list;
        light_source_list = copy;
        // Only candles shine by quantity; for other objects the copy keeps the range it was given
        // with the rest of the record.
        if (is_candle(source)) {
            ls->range = static_cast<std::int16_t>(candle_radius(source));
            copy->range = static_cast<std::int16_t>(candle_radius(split_off));
            sight_update_due = true;
        }
    }
    split_off->state |= os_lit;
}

// Hands over the record itself, so the range and flags stay as they were. The position is not
// touched either: the next apply_light_sources asks where dest is. The lit bits move along so that
// they agree with the list.
void move_object_light(obj* source, obj* dest)
{
    for (light_source* ls = light_source_list; ls; ls = ls->next)
        if (owned_by(*ls, source))
            ls->id.object = dest;
    source->state &= ~os_lit;
    dest->state |= os_lit;
}

void snuff_lights_at(int x, int y)
{
    for (light_source* ls = light_source_list; ls; ls = ls->next) {
        // The position compared is the one stored in the record, as the last apply_light_sources
        // left it, not a fresh lookup of the object.
        if (ls->type != light_object || (ls->flags & light_needs_relink) || ls->x != x || ls->y != y)
            continue;
        obj* o = ls->id.object;
        // The light of an artifact is not put out here, and the search goes on to other sources on
        // the square.
        if (!obj_is_burning(o) || arti_emits_light(o))
            continue;
        // end_burn frees this record: the walk ends here.
        end_burn(o, o->otyp != KIND_MAGIC_LAMP);
        return;
    }
}

// Works in two passes: the first finds where each owner is now and decides which sources shine,
// the second lights their squares. The matrix must already hold its sight_could_see bits, since
// the hero's own light is limited by them.
void apply_light_sources(sight_matrix& matrix)
{
    // Of the sources the hero carries only the widest shines: the others
    // light nothing it does not.
    int best = 0;
    for (light_source* ls = light_source_list; ls; ls = ls->next) {
        // light_shown is worked out afresh on each run, so the value left by an earlier run, or
        // loaded from a file, does not matter.
        ls->flags &= static_cast<std::uint16_t>(~light_shown);
        int x = 0, y = 0;
        bool located = false;
        if (ls->flags & light_needs_relink)
            located = false;
        else if (ls->type == light_object)
            located = locate_object(ls->id.object, &x, &y, 0);
        else if (ls->type == light_monster)
            located = locate_monster(ls->id.monster, &x, &y, false);
        ls->x = static_cast<std::int8_t>(x);
        ls->y = static_cast<std::int8_t>(y);
        if (located)
            ls->flags |= light_shown;
        // The choice depends on list order: a source is dropped if it is no wider than the best so
        // far. Ranges 3 then 2 leave only the first shining, while 2 then 3 leave both, and the
        // wider one covers the other.
        if (x == hero.x && y == hero.y) {
            if (ls->range > best)
                best = ls->range;
            else
                ls->flags &= static_cast<std::uint16_t>(~light_shown);
        }
    }

    for (const light_source* ls = light_source_list; ls; ls = ls->next) {
        if (!(ls->flags & light_shown))
            continue;
        bool at_hero = ls->x == hero.x && ls->y == hero.y;
        for_each_disc_row(ls->x, ls->y, ls->range, [&](int y, int left, int right) {
            std::uint8_t* row = matrix.cells[y];
            for (int x = left; x <= right; ++x) {
                // What the hero's own light reaches, he could see anyway.
                if (at_hero) {
                    // The hero's own light is tested against bits already in the matrix, which
                    // spares a sight line for each square. Any other source needs clear_sight_line
                    // from its own position, except for the square it stands on.
                    if (row[x] & sight_could_see)
                        row[x] |= sight_temp_lit;
                } else if ((x == ls->x && y == ls->y) || clear_sight_line(ls->x, ls->y, x, y)) {
                    row[x] |= sight_temp_lit;
                }
            }
        });
    }
}

// Shows a lit object in flight for one moment at beam_pos, then marks the monsters seen within its
// range of x, y. The marks stay until passing_light_cleanup takes them off.
void show_passing_light(obj* o, int x, int y)
{
    const light_source* found = nullptr;
    for (const light_source* ls = light_source_list; ls; ls = ls->next)
        if (owned_by(*ls, o)) {
            found = ls;
            break;
        }
    // The object must be free because it is put on the map and taken off again below; one held
    // elsewhere would be torn out of its place.
    if (!found || o->where != OBJ_FREE) {
        impossible("transient light %s %s is not %s?", (o->state & os_lit) ? "lit" : "unlit",
                   obj_base_name(o), found ? "free" : "a light source");
        return;
    }

    // The order matters: the object has to lie on the map before vision is recalculated, or its
    // light would not be found there, and the flush has to come before the delay for the player to
    // see it.
    place_object(o, beam_pos.x, beam_pos.y);
    recalc_vision(0);
    flush_glyphs_to_port(0);
    live_port.delay_output();
    remove_object(o);

    // Squares are compared with squares: range 3 gives 9, so a monster 2,2 away (8) is reached and
    // one 3,1 away (10) is not.
    int reach = found->range * found->range;
    for (monst* m = level.fmon; m; m = m->nmon)
        if (m->hit_points > 0 && dist_squared(m->x, m->y, x, y) <= reach && sees_monster(m))
            m->status1 |= ms1_temp_lit;
}

// Ends what show_passing_light began. Monsters that can no longer be seen once their mark is gone
// leave an unseen-monster marker on their square.
void passing_light_cleanup()
{
    int count = 0;
    for (monst* m = level.fmon; m; m = m->nmon) {
        if (m->hit_points <= 0 || !(m->status1 & ms1_temp_lit))
            continue;
        // The mark is cleared before sees_monster is asked, so that the answer does not rest on
        // it.
        m->status1 &= ~ms1_temp_lit;
        ++count;
        if (!sees_monster(m))
            mark_unseen_monster(m->x, m->y);
    }
    // With no marked monster found, vision and the screen are left alone.
    if (count) {
        recalc_vision(0);
        flush_glyphs_to_port(0);
    }
}

// The bits of where pick the lists, searched in a fixed order: 1 the level, 2 the migrating
// monsters, 4 mydogs. Returns null when no list chosen has the id.
monst* find_monster_by_id(std::uint32_t id, int where)
{
    // Id 0 is the hero's own and is answered whatever the value of where.
    if (id == 0)
        return &hero_monst;
    // Monsters without hit points may still be on the level's list and are passed over; the other
    // two lists are matched by id alone.
    if (where & 0x1)
        for (monst* m = level.fmon; m; m = m->nmon)
            if (m->mon_id == id && m->hit_points > 0)
                return m;
    if (where & 0x2)
        for (monst* m = migrating_monsters; m; m = m->nmon)
            if (m->mon_id == id)
                return m;
    if (where & 0x4)
        for (monst* m = mydogs; m; m = m->nmon)
            if (m->mon_id == id)
                return m;
    return nullptr;
}

// The mode bits can be combined: writing comes first, while the records still exist, and freeing
// second. Saving without the free bit leaves the list as it was.
void save_light_sources(int fd, int mode, int range)
{
    if (mode & (light_save_count | light_save_write)) {
        // This pass only counts, because the number has to stand in the file ahead of the records.
        int count = maybe_write_ls(fd, range, false);
        field_writer out;
        out.i32(count);
        save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
        int written = maybe_write_ls(fd, range, true);
        // The loader trusts the count to find the end of the records, so a mismatch would put
        // everything read after them out of step.
        if (written != count)
            panic("counted %d light sources, wrote %d! [range=%d]", count, written, range);
    }
    if (mode & light_save_free) {
        for (light_source** link = &light_source_list; *link;) {
            const light_source& ls = **link;
            // A record with no owner or of a bad type keeps false here, so it is freed with the
            // level's sources and not with the travelling ones.
            bool goes = false;
            if (!has_id(ls))
                impossible("save_light_sources: no id! [range=%d]", range);
            else if (ls.type != light_object && ls.type != light_monster)
                impossible("save_light_sources: bad type (%d) [range=%d]", ls.type, range);
            else
                goes = travelling(ls);
            if (goes == (range == 1))
                unlink_light(link);
            else
                link = &(*link)->next;
        }
    }
}

// Adds the records to the list with id numbers in place of pointers, so relink_light_sources has
// to run before they can shine. Only a negative count returns false; a bad record is reported and
// left out. Pushing at the head reverses the order of the file.
bool load_light_sources(int fd)
{
    unsigned char bytes[light_record_size];
    restore_read_bytes(fd, bytes, 4);
    std::int32_t count = field_reader(bytes, 4).i32();
    // Read as none, a negative count would leave the rest of the file read
    // out of step; a count beyond the file ends in its short read.
    if (count < 0) {
        impossible("load_light_sources: bad count %d", static_cast<int>(count));
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // The whole record is read before anything in it is judged, so one that is refused still
        // leaves the file at the start of the next.
        restore_read_bytes(fd, bytes, sizeof bytes);
        field_reader in(bytes, sizeof bytes);
        // Skips the four zero bytes that write_ls puts where the link was.
        in.u32();
        std::int8_t x = in.i8();
        std::int8_t y = in.i8();
        int range = in.i16();
        // The file holds id numbers only, whatever its flags say.
        auto flags = static_cast<std::uint16_t>(in.u16() | light_needs_relink);
        std::int16_t type = in.i16();
        std::uint32_t id_number = in.u32();
        // A range off the disc tables would read outside them, and an owner
        // of no known kind could never be relinked or freed with its thing.
        if (!good_range(range)) {
            impossible("load_light_sources:  illegal range %d", range);
            continue;
        }
        if (type != light_object && type != light_monster) {
            impossible("load_light_sources: bad type (%d)", type);
            continue;
        }
        auto* ls = static_cast<light_source*>(alloc_or_panic(sizeof(light_source)));
        ls->x = x;
        ls->y = y;
        ls->range = static_cast<std::int16_t>(range);
        ls->flags = flags;
        ls->type = type;
        ls->id.id_number = id_number;
        ls->next = light_source_list;
        light_source_list = ls;
    }
    return true;
}

// Turns the id numbers of loaded records into pointers, so the owners must have been loaded
// already. With ghost set, the ids in the file are not the ones now in use and are translated
// through the id map first.
void relink_light_sources(bool ghost)
{
    // A report may redraw the map and so walk the list: each record keeps
    // its relink flag until it holds a pointer, or leaves the list before
    // it is reported.
    for (light_source** link = &light_source_list; *link;) {
        light_source& ls = **link;
        // Records that already hold a pointer are passed over, so sources in use before the load
        // are not disturbed.
        if (!(ls.flags & light_needs_relink)) {
            link = &ls.next;
            continue;
        }
        // Copied out because the reports below still need both after unlink_light has freed the
        // record.
        int type = ls.type;
        std::uint32_t id = ls.id.id_number;
        if (type != light_object && type != light_monster) {
            unlink_light(link);
            impossible("relink_light_sources: bad type (%d)", type);
            continue;
        }
        bool mapped = true;
        if (ghost) {
            std::uint32_t new_id = 0;
            mapped = id_map_lookup(id, &new_id);
            if (mapped)
                id = new_id;
        }
        obj* o = nullptr;
        monst* m = nullptr;
        if (mapped && type == light_monster)
            m = find_monster_by_id(id, find_everywhere);
        else if (mapped)
            o = find_obj_by_id(id);
        if (m || o) {
            if (m)
                ls.id.monster = m;
            else
                ls.id.object = o;
            // Cleared only after the pointer is stored, since a clear flag tells other code that
            // the id field may be followed.
            ls.flags &= static_cast<std::uint16_t>(~light_needs_relink);
            link = &ls.next;
            continue;
        }
        // The thing is gone: the number left in the record must never be
        // taken for a pointer.
        unlink_light(link);
        // A failed translation gets this report as well as the next one, which then prints the old
        // id.
        if (!mapped)
            impossible("relink_light_sources: no id mapping");
        impossible("relink_light_sources: cant find %c_id %d", type == light_monster ? 'm' : 'o',
                   static_cast<int>(id));
    }
}

// A consistency check over the whole list that stops the game at the first bad record. Looking up
// the owner's id must lead back to the same pointer, which shows that the owner is still on one of
// the game's lists.
void check_light_sources()
{
    for (const light_source* ls = light_source_list; ls; ls = ls->next) {
        if (!has_id(*ls))
            panic("insane light source: no id!");
        if ((ls->flags & light_needs_relink) && (ls->type == light_object || ls->type == light_monster))
            continue;  // holds an id number, not yet a thing to compare with
        if (ls->type == light_object) {
            const obj* o = ls->id.object;
            if (find_obj_by_id(o->o_id) != o)
                panic("insane light source: can't find obj #%u!", o->o_id);
        } else if (ls->type == light_monster) {
            const monst* m = ls->id.monster;
            if (find_monster_by_id(m->mon_id, find_everywhere) != m)
                panic("insane light source: can't find mon #%u!", m->mon_id);
        } else {
            panic("insane light source: bad ls type %d", ls->type);
        }
    }
}

// The size counts light_record_size for each source, the length of a record in the file, rather
// than the struct in memory.
void light_memory_stats(char* header, std::size_t header_size, long* count, long* size)
{
    std::snprintf(header, header_size, "light sources, size %ld", static_cast<long>(light_record_size));
    long n = 0;
    for (const light_source* ls = light_source_list; ls; ls = ls->next)
        ++n;
    *count = n;
    *size = n * light_record_size;
}

int lightsources_command()
{
    int window = live_port.create_dvwindow(WIN_MENU);
    // Without a window there is nothing to show or destroy.
    if (window == WIN_NONE)
        return 0;
    char line[256];
    std::snprintf(line, sizeof line, "Mobile light sources: hero @ (%2d,%2d)", hero.x, hero.y);
    live_port.putstr(window, 0, line);
    live_port.putstr(window, 0, "");
    if (light_source_list) {
        live_port.putstr(window, 0, "location range flags  type    id");
        live_port.putstr(window, 0, "-------- ----- ------ ----  -------");
        for (const light_source* ls = light_source_list; ls; ls = ls->next) {
            // A record loaded but not relinked holds an id number: its
            // monster's place is unknown and its id is shown as the number.
            bool relinked = !(ls->flags & light_needs_relink);
            // Stays for a record of an unknown type. A monster source reads "mon" on the map,
            // "you" for the hero when he has no map column, and "<m>" when it is elsewhere or not
            // yet relinked.
            const char* kind = "???";
            if (ls->type == light_object)
                kind = "obj";
            else if (ls->type == light_monster && !relinked)
                kind = "<m>";
            else if (ls->type == light_monster)
                kind = ls->id.monster->x >= 1 ? "mon" : ls->id.monster == &hero_monst ? "you" : "<m>";
            char number[16];
            const char* id_text = number;
            // The pointer is used only after relinking; before that the number is printed with a #
            // to tell the two apart.
            if (relinked)
                id_text = ptr_to_text(owner_pointer(*ls));
            else
                std::snprintf(number, sizeof number, "#%u", static_cast<unsigned>(ls->id.id_number));
            std::snprintf(line, sizeof line, "  %2d,%2d   %2d   0x%04x  %s  %s", ls->x, ls->y, ls->range,
                          static_cast<unsigned>(ls->flags), kind, id_text);
            live_port.putstr(window, 0, line);
        }
    } else {
        live_port.putstr(window, 0, "<none>");
    }
    live_port.display_dvwindow(window, false);
    live_port.destroy_dvwindow(window);
    return 0;
}
