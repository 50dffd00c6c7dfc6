// Timed map regions: an unordered array of owned regions on the current
// level, the passes that tell a region who enters, leaves or stays, the
// gas cloud's two callbacks, and the stored form, whose counts, lengths and
// callback numbers are checked before anything is allocated or called.
#include "core/dungeon/timed_regions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/glyphs.h"
#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/helplessness.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"

// Keeps timed areas on the current level and runs their effects through numbered callbacks. A
// region is built with region_create, given its fields, then handed to region_add_to_level, after
// which the array owns it and region_remove_from_level or regions_clear_all frees it. regions_turn
// expires regions, counts lifetimes down and applies inside effects; the region_move functions
// first ask permission and then record who left and who entered. The hero's presence is a bit in
// hero_flags, while monsters are held by id, so both need the update functions when someone is
// moved by other means. write_regions and load_regions must agree on the byte order of the fields.
region** timed_regions = nullptr;
std::int32_t region_count = 0;
std::int32_t region_capacity = 0;

namespace {

// Used only for the size report in region_memory_stats; the arrays themselves are allocated with
// sizeof.
constexpr int region_record_size = 64;
constexpr int rect_record_size = 4;
// These two numbers index region_callbacks and are also written to the stored form, so reordering
// the table would give saved regions the wrong behaviour.
constexpr int gas_cloud_inside = 0;
constexpr int gas_cloud_expiry = 1;
constexpr int callback_count = 2;
// A stored region stream longer than any game keeps is refused.
constexpr std::int32_t most_stored_regions = 1000;
constexpr std::int16_t most_stored_rects = MAP_COLUMNS * MAP_ROWS;
constexpr std::int16_t most_stored_monsters = MAP_COLUMNS * MAP_ROWS;
constexpr std::int32_t longest_stored_message = 256;
// Monster classes of forms that do not breathe.

bool hero_inside(const region* r)
{
    return (r->hero_flags & region_hero_inside) != 0;
}

void set_hero_inside(region* r, bool inside)
{
    if (inside)
        r->hero_flags |= region_hero_inside;
    else
        r->hero_flags &= ~region_hero_inside;
}

// With inside_only false the whole bounding box is redrawn, including corners the region does not
// cover. With it true the rectangles are consulted, so the region must not have been freed yet.
void redraw_region_squares(const region* r, bool inside_only)
{
    for (int x = r->bounds.lx; x <= r->bounds.hx; ++x)
        for (int y = r->bounds.ly; y <= r->bounds.hy; ++y)
            if (valid_map_xy(x, y) && (!inside_only || region_contains(r, x, y)) && in_sight(x, y))
                display_location(x, y);
}

// The form breathes and lives, so a cloud can choke it.
bool species_breathes_and_lives(const species* sp)
{
    // No known species counts as breathing, so a hero whose form number is out of range is still
    // affected by gas.
    if (!sp)
        return true;
    // One species is singled out by its name text, so changing that string in the species table
    // would drop this exclusion without any error.
    const bool nonliving = (sp->sp_flags2 & m2_undead) || std::strcmp(sp->sp_name, "亡霊") == 0
        || sp->sp_class == S_golem || sp->sp_class == S_vortex;
    return !nonliving && !(sp->sp_flags1 & m1_breathless);
}

const species* hero_form()
{
    return hero.cur_form >= 0 && hero.cur_form < species_count ? &species_table[hero.cur_form] : nullptr;
}

// A null m means the hero. The result matters only for monsters: true tells regions_turn to drop
// the id from the region, and false keeps the monster in it.
bool gas_cloud_inside_effect(region* r, monst* m)
{
    const int damage = r->argument;
    // A harmless cloud (damage 0) chokes nobody into losing hit points.
    auto roll = [damage]() { return damage > 0 ? rn_1_to(damage) : 0; };
    if (!m) {
        if ((hero.state_bits & state_invulnerable) || !species_breathes_and_lives(hero_form())
            || prop_in_force(prop_magical_breathing) || (hero.state_bits & state_underwater))
            return false;
        // The blindness lasts a single count and is renewed on each turn spent inside;
        // clear_hero_cloud_trouble looks for exactly this value when it lifts the effect.
        if (!hero_is_blind()) {
            msg_your("%sがチクチクした．", hero_body_part(1));
            set_blind_timer(1, false);
        }
        if (!prop_in_force(prop_poison_resistance)) {
            msg_plain("何か妙なものを吸いこんだ！");
            msg_you("咳きこみ，血を吐いた！");
            // Halving rounds up: a roll of 4 costs 9 hit points in full, or (4 + 6) / 2 = 5 with
            // the protection.
            const int loss = prop_in_force(prop_half_physical_damage) ? (roll() + 6) / 2 : roll() + 5;
            hero_lose_hp(loss, "ガス雲で", 0);
        } else {
            msg_you("咳きこんだ！");
        }
        return false;
    }
    // The base form is tested as well as the present one, so an undead monster that has taken a
    // breathing shape is still spared.
    const species* sp = m->data;
    if (!sp || !species_breathes_and_lives(sp) || (m->base_form >= 0 && m->base_form != m->mnum
                                                   && (species_table[m->base_form].sp_flags2 & m2_undead)))
        return false;
    if (sp->sp_class == S_eel || hero_on_named_level(named_levels.water))
        return false;
    // Monsters that can breathe poison themselves, or breathe a random kind, are immune to
    // everything below, including the blinding.
    if (find_attack_slot(sp, AT_BREATH, AD_POISON_STR) || find_attack_slot(sp, AT_BREATH, AD_RANDOM_BREATH))
        return false;
    if (in_sight(m->x, m->y))
        msg_plain("%sは咳きこんだ！", mname_def_cap(m));
    // This flag decides both whether the monster is angered here and which kill function is used
    // below.
    const bool hero_made = !(r->hero_flags & region_not_hero_made);
    if (hero_made)
        anger_monster(m, true);
    // Blinding comes before the poison resistance test, so a resistant monster still loses its
    // sight. One that already cannot see keeps the timer it has.
    if (!(sp->sp_flags1 & m1_no_eyes) && (m->status1 & ms1_can_see)) {
        m->status1 = (m->status1 & ~ms1_blind_timer) | (1u << 24);
        m->status1 &= ~ms1_can_see;
    }
    if (sp->sp_resists & res_poison)
        return false;
    m->hit_points -= roll() + 5;
    if (m->hit_points > 0)
        return false;
    if (hero_made)
        slay_monster(m);
    else
        monster_slain_otherwise(m, "ガス雲", AD_POISON_STR);
    // Hit points are read again after the kill call, so a monster that came out of it with some
    // left stays listed in the region.
    return m->hit_points <= 0;
}

// Thins the cloud instead of ending it while its strength is 5 or more; true lets regions_turn
// remove it. Strength 20 goes to 10, 5 and then 2, gaining two more turns each time, and the
// fourth call ends it.
bool gas_cloud_expire(region* r, monst* /*m*/)
{
    if (r->argument >= 5) {
        r->argument /= 2;
        r->time_to_live = 2;
        return false;
    }
    return true;
}

using region_callback = bool (*)(region*, monst*);
// The order must match gas_cloud_inside and gas_cloud_expiry.
constexpr region_callback region_callbacks[callback_count] = {gas_cloud_inside_effect, gas_cloud_expire};

// Callers skip the call when the index is negative, as -1 means no callback. A bad index reports
// and returns true, which each caller reads in its own way: the region expires, the move is
// allowed, or the monster is dropped.
bool run_callback(int index, region* r, monst* m)
{
    if (index < 0 || index >= callback_count) {
        impossible("region callback %d out of range", index);
        return true;
    }
    return region_callbacks[index](r, m);
}

// Fills the gap with the last id, so order is not kept: removing slot 0 of 7, 8, 9 leaves 9, 8. A
// loop that removes must look at the same slot again. The slot must be below monster_count.
void remove_id_at(region* r, int i)
{
    r->monster_ids[i] = r->monster_ids[--r->monster_count];
}

// Writes a length and then the bytes without a terminator. Null and empty text both become length
// 0, which take_text turns back into null.
void put_text(field_writer& out, const char* text)
{
    const std::int32_t n = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
    out.i32(n);
    if (n)
        out.bytes(text, static_cast<std::size_t>(n));
}

// Four single bytes in this order; take_region reads them back the same way for the bounds and for
// each rectangle.
void put_rect(field_writer& out, const region_rect& r)
{
    out.i8(r.lx);
    out.i8(r.ly);
    out.i8(r.hx);
    out.i8(r.hy);
}

// Reads n bytes from the source into out; false when they are not there.
bool take(stored_source& in, std::vector<unsigned char>& out, std::size_t n)
{
    out.assign(n, 0);
    return n == 0 || in.read(in.context, out.data(), static_cast<unsigned>(n));
}

// The value is left unset on failure, so callers must test the result before using it.
bool take_i32(stored_source& in, std::int32_t* v)
{
    std::vector<unsigned char> b;
    if (!take(in, b, 4))
        return false;
    *v = field_reader(b.data(), b.size()).i32();
    return true;
}

// Returns null on success and the field's name on refusal, leaving *out untouched in that case. On
// success the caller owns the allocated text.
const char* take_text(stored_source& in, char** out, const char* field)
{
    std::int32_t n;
    // The length is bounded before it is used as a size, so a corrupt count cannot cause a huge
    // allocation.
    if (!take_i32(in, &n) || n < 0 || n > longest_stored_message)
        return field;
    if (n == 0) {
        *out = nullptr;
        return nullptr;
    }
    std::vector<unsigned char> b;
    // A zero byte inside the text is refused, since the string would then end before its stored
    // length.
    if (!take(in, b, static_cast<std::size_t>(n)) || std::memchr(b.data(), 0, b.size()))
        return field;
    char* text = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(n + 1)));
    std::memcpy(text, b.data(), static_cast<std::size_t>(n));
    text[n] = '\0';
    *out = text;
    return nullptr;
}

// -1 stands for no callback and is the value region_create sets; other values must be a slot in
// region_callbacks.
bool valid_callback(std::int16_t index)
{
    return index >= -1 && index < callback_count;
}

// One stored region, checked; the region is complete or freed.
const char* take_region(stored_source& in, region** out)
{
    // Each step below runs only while refused is null, so the first bad field names the error and
    // the single exit at the end frees whatever was built. The buffer b is reused, and each block
    // makes a new reader over it.
    std::vector<unsigned char> b;
    // Four bytes of bounds and a two-byte rectangle count.
    if (!take(in, b, 6))
        return "region bounds";
    field_reader head(b.data(), b.size());
    region* r = static_cast<region*>(alloc_or_panic(sizeof(region)));
    *r = region{};
    // Values in a braced list are evaluated left to right, so the reads happen in stored order;
    // arguments of an ordinary function call would not promise that.
    r->bounds = {head.i8(), head.i8(), head.i8(), head.i8()};
    const std::int16_t rects = head.i16();
    const char* refused = nullptr;
    if (rects < 0 || rects > most_stored_rects)
        refused = "region rectangle count";
    if (!refused && !take(in, b, static_cast<std::size_t>(rects) * 4))
        refused = "region rectangles";
    if (!refused && rects) {
        r->rects = static_cast<region_rect*>(alloc_or_panic(static_cast<std::uint32_t>(rects * sizeof(region_rect))));
        field_reader f(b.data(), b.size());
        for (int i = 0; i < rects; ++i)
            r->rects[i] = {f.i8(), f.i8(), f.i8(), f.i8()};
        // Set once the array is filled, so the count does not claim rectangles that are not there.
        r->rect_count = rects;
    }
    // One byte for the hero attachment and four for the attached monster's id.
    if (!refused && !take(in, b, 5))
        refused = "region attachment";
    if (!refused) {
        field_reader f(b.data(), b.size());
        const std::uint8_t attached = f.u8();
        if (attached > 1)
            refused = "region attachment";
        r->attached_to_hero = attached != 0;
        r->attached_monster_id = f.u32();
    }
    if (!refused)
        refused = take_text(in, &r->enter_message, "region enter message");
    if (!refused)
        refused = take_text(in, &r->leave_message, "region leave message");
    // Lifetime 4, six two-byte callback numbers 12, flags 4 and monster count 2, making 22 bytes.
    if (!refused && !take(in, b, 4 + 12 + 4 + 2))
        refused = "region timing";
    std::int16_t monsters = 0;
    if (!refused) {
        field_reader f(b.data(), b.size());
        r->time_to_live = f.i32();
        // The order of these pointers must match the list in write_regions; a mismatch would still
        // pass the range check and swap behaviours silently.
        std::int16_t* callbacks[6] = {&r->expire_callback, &r->can_enter_callback, &r->enter_callback,
                                      &r->can_leave_callback, &r->leave_callback, &r->inside_callback};
        for (std::int16_t* c : callbacks)
            *c = f.i16();
        r->hero_flags = f.u32();
        monsters = f.i16();
        // -1 is a region that does not run out. Lower values are refused, among them -2, which
        // marks a region being removed.
        if (r->time_to_live < -1)
            refused = "region time to live";
        for (std::int16_t* c : callbacks)
            if (!refused && !valid_callback(*c))
                refused = "region callback";
        // Unknown bits are refused, so adding a hero flag means extending this mask too.
        if (!refused && (r->hero_flags & ~(region_hero_inside | region_not_hero_made)))
            refused = "region hero flags";
        if (!refused && (monsters < 0 || monsters > most_stored_monsters))
            refused = "region monster count";
    }
    if (!refused && !take(in, b, static_cast<std::size_t>(monsters) * 4))
        refused = "region monsters";
    if (!refused && monsters) {
        r->monster_ids = static_cast<std::uint32_t*>(alloc_or_panic(static_cast<std::uint32_t>(monsters * 4)));
        field_reader f(b.data(), b.size());
        for (int i = 0; i < monsters; ++i)
            r->monster_ids[i] = f.u32();
        // Capacity equals the count, so the first monster added after loading makes
        // region_add_monster grow the array.
        r->monster_count = r->monster_capacity = monsters;
    }
    // One byte of visibility, then four each for the glyph and the callback argument.
    if (!refused && !take(in, b, 9))
        refused = "region glyph";
    if (!refused) {
        field_reader f(b.data(), b.size());
        const std::uint8_t visible = f.u8();
        r->visible = visible != 0;
        r->glyph = f.i32();
        r->argument = f.i32();
        if (visible > 1)
            refused = "region visibility";
        else if (r->glyph < 0 || r->glyph >= glyph_count)
            refused = "region glyph";
    }
    // region_free copes with a half-built region because the record was reset right after
    // allocation, leaving unread pointers null.
    if (refused) {
        region_free(r);
        return refused;
    }
    *out = r;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Records.

region* region_create(const region_rect* rects, int count)
{
    region* r = static_cast<region*>(alloc_or_panic(sizeof(region)));
    *r = region{};
    // The bounds start inside out so that the first rectangle sets every edge: with x from 10 to
    // 12, lx drops from 80 to 10 and hx rises from 0 to 12. Until then region_contains matches no
    // square.
    r->bounds = {80, 21, 0, 0};
    for (int i = 0; i < count; ++i)
        region_add_rect(r, rects[i]);
    // The defaults are a lasting region without callbacks that is not credited to the hero;
    // callers change what they need before adding it to the level.
    r->time_to_live = -1;
    r->expire_callback = r->can_enter_callback = r->enter_callback = -1;
    r->can_leave_callback = r->leave_callback = r->inside_callback = -1;
    r->hero_flags = region_not_hero_made;
    return r;
}

// The array grows by exactly one entry per call, and the bounds only widen, so they cover every
// rectangle added. Rectangles may overlap.
void region_add_rect(region* r, const region_rect& rect)
{
    region_rect* grown =
        static_cast<region_rect*>(alloc_or_panic(static_cast<std::uint32_t>((r->rect_count + 1) * sizeof(region_rect))));
    if (r->rect_count)
        std::memcpy(grown, r->rects, r->rect_count * sizeof(region_rect));
    grown[r->rect_count] = rect;
    std::free(r->rects);
    r->rects = grown;
    ++r->rect_count;
    region_rect& b = r->bounds;
    if (rect.lx < b.lx)
        b.lx = rect.lx;
    if (rect.ly < b.ly)
        b.ly = rect.ly;
    if (rect.hx > b.hx)
        b.hx = rect.hx;
    if (rect.hy > b.hy)
        b.hy = rect.hy;
}

// Frees the record and all it owns but does not take it out of timed_regions; use
// region_remove_from_level for a region that is on the level.
void region_free(region* r)
{
    if (!r)
        return;
    std::free(r->rects);
    std::free(r->monster_ids);
    std::free(r->enter_message);
    std::free(r->leave_message);
    std::free(r);
}

// Drops the regions without redrawing squares or running leave and expiry callbacks.
void regions_clear_all()
{
    for (int i = 0; i < region_count; ++i)
        region_free(timed_regions[i]);
    std::free(timed_regions);
    timed_regions = nullptr;
    region_count = region_capacity = 0;
}

bool rect_contains(const region_rect& rect, int x, int y)
{
    return x >= rect.lx && x <= rect.hx && y >= rect.ly && y <= rect.hy;
}

// The bounds give a quick refusal, but a square within them can still lie outside, so the
// rectangles have the final say. A null region contains nothing.
bool region_contains(const region* r, int x, int y)
{
    if (!r || !rect_contains(r->bounds, x, y))
        return false;
    for (int i = 0; i < r->rect_count; ++i)
        if (rect_contains(r->rects[i], x, y))
            return true;
    return false;
}

bool region_has_monster(const region* r, const monst* m)
{
    for (int i = 0; i < r->monster_count; ++i)
        if (r->monster_ids[i] == m->mon_id)
            return true;
    return false;
}

// An id already present is not added again, which keeps each monster to one inside effect per turn
// and lets region_remove_monster stop at its first match.
void region_add_monster(region* r, const monst* m)
{
    if (region_has_monster(r, m))
        return;
    if (r->monster_count >= r->monster_capacity) {
        // Capacity goes 5, 10, 15 and so on from an empty region.
        const int capacity = r->monster_capacity + 5;
        std::uint32_t* grown = static_cast<std::uint32_t*>(alloc_or_panic(static_cast<std::uint32_t>(capacity * 4)));
        if (r->monster_count)
            std::memcpy(grown, r->monster_ids, static_cast<std::size_t>(r->monster_count) * 4);
        std::free(r->monster_ids);
        r->monster_ids = grown;
        r->monster_capacity = static_cast<std::int16_t>(capacity);
    }
    r->monster_ids[r->monster_count++] = m->mon_id;
}

void region_remove_monster(region* r, const monst* m)
{
    for (int i = 0; i < r->monster_count; ++i)
        if (r->monster_ids[i] == m->mon_id) {
            remove_id_at(r, i);
            return;
        }
}

// ---------------------------------------------------------------------------
// The level's regions.

void region_add_to_level(region* r)
{
    if (region_count >= region_capacity) {
        const int capacity = region_capacity + 10;
        region** grown = static_cast<region**>(alloc_or_panic(static_cast<std::uint32_t>(capacity * sizeof(region*))));
        if (region_count)
            std::memcpy(grown, timed_regions, static_cast<std::size_t>(region_count) * sizeof(region*));
        std::free(timed_regions);
        timed_regions = grown;
        region_capacity = capacity;
    }
    // From here the level owns the region, and callers must not free it themselves.
    timed_regions[region_count++] = r;
    // Those already standing in the area are recorded quietly, without permission checks, messages
    // or enter callbacks. The map test is needed because a region near an edge may reach off the
    // grid.
    for (int x = r->bounds.lx; x <= r->bounds.hx; ++x)
        for (int y = r->bounds.ly; y <= r->bounds.hy; ++y)
            if (valid_map_xy(x, y) && region_contains(r, x, y))
                if (monst* m = level.monster_grid[x][y])
                    region_add_monster(r, m);
    if (r->visible)
        redraw_region_squares(r, false);
    set_hero_inside(r, region_contains(r, hero.x, hero.y));
}

void region_remove_from_level(region* r)
{
    int index = -1;
    for (int i = 0; i < region_count; ++i)
        if (timed_regions[i] == r)
            index = i;
    if (index < 0)
        return;
    // The last region fills the gap, so indexes shift; a loop that may remove regions should run
    // from the end, where the one moved in has already been visited.
    timed_regions[index] = timed_regions[--region_count];
    r->time_to_live = -2;
    // The region has left the array, so visible_region_at cannot return it during the redraw, yet
    // it is still allocated because its rectangles are needed to choose the squares. Freeing must
    // come last.
    if (r->visible)
        redraw_region_squares(r, true);
    region_free(r);
}

// Where visible regions overlap, the one earliest in the array wins, and a removal can change that
// order.
region* visible_region_at(int x, int y)
{
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->visible && r->time_to_live != -2 && region_contains(r, x, y))
            return r;
    }
    return nullptr;
}

void region_show_glyph(region* r, int x, int y)
{
    show_glyph(x, y, r->glyph);
}

// Expiry is handled before the countdown. A region that drops from 1 to 0 here still applies its
// inside effect this turn and is removed, or renewed by its callback, at the start of the next
// call.
void regions_turn()
{
    // Runs backwards because removal moves the last region into the freed slot.
    for (int i = region_count - 1; i >= 0; --i) {
        region* r = timed_regions[i];
        if (r->time_to_live == 0 && (r->expire_callback < 0 || run_callback(r->expire_callback, r, nullptr)))
            region_remove_from_level(r);
    }
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        // Lifetimes of -1 are not counted down, so such regions last until something removes them.
        if (r->time_to_live > 0)
            --r->time_to_live;
        if (r->inside_callback < 0)
            continue;
        if (hero_inside(r))
            run_callback(r->inside_callback, r, nullptr);
        // The index advances only when the id is kept, since a removal puts another id in the same
        // slot. Ids that no longer lead to a living monster are cleared out here.
        for (int j = 0; j < r->monster_count;) {
            monst* m = find_monster_by_id(r->monster_ids[j], 1);
            if (!m || m->hit_points <= 0 || run_callback(r->inside_callback, r, m))
                remove_id_at(r, j);
            else
                ++j;
        }
    }
}

// Call with the square the hero is about to enter, before moving. False means some region refused
// and the hero must stay.
bool region_move_hero(int x, int y)
{
    // Permission is asked of all regions before any inside flag changes, so a refusal by a later
    // region does not leave earlier ones recording a move that never happened.
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_to_hero)
            continue;
        const bool there = region_contains(r, x, y);
        if (there && !hero_inside(r) && r->can_enter_callback >= 0
            && !run_callback(r->can_enter_callback, r, nullptr))
            return false;
        if (!there && hero_inside(r) && r->can_leave_callback >= 0
            && !run_callback(r->can_leave_callback, r, nullptr))
            return false;
    }
    // Regions being left are handled before those being entered, so leave messages come first.
    // Each flag is changed before its callback, which therefore sees the new state.
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_to_hero || !hero_inside(r) || region_contains(r, x, y))
            continue;
        set_hero_inside(r, false);
        if (r->leave_message)
            msg_plain("%s", r->leave_message);
        if (r->leave_callback >= 0)
            run_callback(r->leave_callback, r, nullptr);
    }
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_to_hero || hero_inside(r) || !region_contains(r, x, y))
            continue;
        set_hero_inside(r, true);
        if (r->enter_message)
            msg_plain("%s", r->enter_message);
        if (r->enter_callback >= 0)
            run_callback(r->enter_callback, r, nullptr);
    }
    return true;
}

// The same three passes as region_move_hero, with the id list in place of the hero flag and no
// messages. A region attached to this monster is skipped.
bool region_move_monster(monst* m, int x, int y)
{
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_monster_id == m->mon_id)
            continue;
        const bool there = region_contains(r, x, y);
        const bool inside = region_has_monster(r, m);
        if (there && !inside && r->can_enter_callback >= 0 && !run_callback(r->can_enter_callback, r, m))
            return false;
        if (!there && inside && r->can_leave_callback >= 0 && !run_callback(r->can_leave_callback, r, m))
            return false;
    }
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_monster_id == m->mon_id || !region_has_monster(r, m) || region_contains(r, x, y))
            continue;
        region_remove_monster(r, m);
        if (r->leave_callback >= 0)
            run_callback(r->leave_callback, r, m);
    }
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_monster_id == m->mon_id || region_has_monster(r, m) || !region_contains(r, x, y))
            continue;
        region_add_monster(r, m);
        if (r->enter_callback >= 0)
            run_callback(r->enter_callback, r, m);
    }
    return true;
}

// Brings the flags in line with the hero's present position without messages or callbacks, for use
// after hero.x and hero.y have changed.
void region_update_hero()
{
    for (int i = 0; i < region_count; ++i)
        if (!timed_regions[i]->attached_to_hero)
            set_hero_inside(timed_regions[i], region_contains(timed_regions[i], hero.x, hero.y));
}

// Uses the monster's present position, so m->x and m->y must be set first. Unlike
// region_move_monster, it cannot be refused and runs no callbacks.
void region_update_monster(monst* m)
{
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (r->attached_monster_id == m->mon_id)
            continue;
        if (region_contains(r, m->x, m->y))
            region_add_monster(r, m);
        else
            region_remove_monster(r, m);
    }
}

// ---------------------------------------------------------------------------
// Gas clouds.

region* make_gas_cloud(int x, int y, int radius, int damage)
{
    region* r = region_create(nullptr, 0);
    // Starts as a tall column one square wide; each pass widens it and shortens it, which builds a
    // diamond. Radius 3 at (10, 10) gives x 10 by y 8 to 12, x 9 to 11 by y 9 to 11, and x 8 to 12
    // by y 10.
    region_rect rect = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y - (radius - 1)),
                        static_cast<std::int8_t>(x), static_cast<std::int8_t>(y + radius - 1)};
    for (int i = 0; i < radius; ++i) {
        region_add_rect(r, rect);
        --rect.lx;
        ++rect.hx;
        ++rect.ly;
        --rect.hy;
    }
    // A starting lifetime of 4 to 6 turns, which gas_cloud_expire can extend for strong clouds.
    r->time_to_live = 4 + rn2(3);
    // Only a cloud made outside level building and the monsters' move is put down to the hero,
    // which later decides anger and credit for kills.
    if (!level_building && !game_context.monsters_moving)
        r->hero_flags &= ~region_not_hero_made;
    r->inside_callback = gas_cloud_inside;
    r->expire_callback = gas_cloud_expiry;
    r->argument = damage;
    r->visible = true;
    r->glyph = cmap_to_glyph(damage ? S_poisoncloud : S_cloud);
    // Must follow the fields above, because adding the region redraws its squares at once when it
    // is visible.
    region_add_to_level(r);
    return r;
}

bool hero_in_harmful_cloud()
{
    if (!species_breathes_and_lives(hero_form()) || prop_in_force(prop_magical_breathing)
        || prop_in_force(prop_poison_resistance))
        return false;
    // Gas clouds are recognised by their inside callback, so regions of another kind do not count.
    for (int i = 0; i < region_count; ++i)
        if (hero_inside(timed_regions[i]) && timed_regions[i]->inside_callback == gas_cloud_inside)
            return true;
    return false;
}

// Relies on the hero flags being current, so call region_update_hero first if the hero has been
// placed without region_move_hero.
void clear_hero_cloud_trouble()
{
    int count = 0;
    region* first = nullptr;
    bool first_forever = false;
    for (int i = 0; i < region_count; ++i) {
        region* r = timed_regions[i];
        if (!hero_inside(r) || r->inside_callback != gas_cloud_inside)
            continue;
        if (++count == 1) {
            first = r;
            first_forever = r->time_to_live < 0;
        }
    }
    // Removing one cloud would not help when several overlap, and a lasting one is left in place,
    // so in both cases the hero is moved instead.
    if (count > 1 || (count == 1 && first_forever)) {
        hero_to_random_safe_spot(false);
    } else if (count == 1) {
        region_remove_from_level(first);
        msg_plain("あなたを包んでいたガス雲は消えた．");
    } else {
        msg_plain("ガス雲は消えた．");
    }
    // A timer of exactly 1 matches what the cloud sets; longer blindness is left to run.
    if (prop_timeout(prop_blinded) == 1)
        set_blind_timer(0, true);
}

// ---------------------------------------------------------------------------
// The stored form.

void write_regions(field_writer& out, int mode)
{
    // The turn number goes first so that load_regions can work out how long the level was away.
    // Mode bits may be combined, and freeing comes after writing because the writer reads the live
    // regions.
    if (mode & (regions_mode_count | regions_mode_write)) {
        out.i32(turn_counter);
        out.i32(region_count);
        for (int i = 0; i < region_count; ++i) {
            const region* r = timed_regions[i];
            put_rect(out, r->bounds);
            out.i16(r->rect_count);
            for (int k = 0; k < r->rect_count; ++k)
                put_rect(out, r->rects[k]);
            out.u8(r->attached_to_hero ? 1 : 0);
            out.u32(r->attached_monster_id);
            put_text(out, r->enter_message);
            put_text(out, r->leave_message);
            out.i32(r->time_to_live);
            for (std::int16_t c : {r->expire_callback, r->can_enter_callback, r->enter_callback,
                                   r->can_leave_callback, r->leave_callback, r->inside_callback})
                out.i16(c);
            out.u32(r->hero_flags);
            out.i16(r->monster_count);
            for (int k = 0; k < r->monster_count; ++k)
                out.u32(r->monster_ids[k]);
            out.u8(r->visible ? 1 : 0);
            out.i32(r->glyph);
            out.i32(r->argument);
        }
    }
    if (mode & regions_mode_free)
        regions_clear_all();
}

// Returns null on success or the name of the refused part. The current regions are cleared first,
// so after a refusal the level has none.
const char* load_regions(stored_source& in, bool ghostly)
{
    regions_clear_all();
    std::int32_t saved_turn, count;
    if (!take_i32(in, &saved_turn))
        return "region turn count";
    if (!take_i32(in, &count) || count < 0 || count > most_stored_regions)
        return "region count";
    // Worked out in 64 bits so the subtraction cannot overflow. Ghostly regions keep their stored
    // lifetime, as no time is charged to them.
    const std::int64_t elapsed = ghostly ? 0 : static_cast<std::int64_t>(turn_counter) - saved_turn;
    std::vector<region*> read;
    for (int i = 0; i < count; ++i) {
        region* r = nullptr;
        if (const char* refused = take_region(in, &r)) {
            // Nothing is in timed_regions yet, so the regions read so far have to be freed here.
            for (region* done : read)
                region_free(done);
            return refused;
        }
        read.push_back(r);
    }
    if (count) {
        timed_regions = static_cast<region**>(alloc_or_panic(static_cast<std::uint32_t>(count * sizeof(region*))));
        region_capacity = count;
    }
    for (region* r : read) {
        if (r->time_to_live >= 0) {
            // With 10 turns left, saved on turn 100 and loaded on turn 103, 7 remain; after 10
            // turns or more the result is held at 0. The upper clamp covers a saved turn later
            // than the present one.
            const std::int64_t left = static_cast<std::int64_t>(r->time_to_live) - elapsed;
            r->time_to_live = left <= 0 ? 0 : left > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(left);
        }
        // The hero recorded as inside is not the present one, so the presence bit is cleared, and
        // the cloud's kills are no longer credited to the hero.
        if (ghostly) {
            r->hero_flags &= ~region_hero_inside;
            r->hero_flags |= region_not_hero_made;
        }
        timed_regions[region_count++] = r;
    }
    for (int i = region_count - 1; i >= 0; --i) {
        region* r = timed_regions[i];
        // Regions that ran out while away are removed directly, without their expiry callback, so
        // a strong gas cloud gets no extension here.
        if (r->time_to_live == 0) {
            region_remove_from_level(r);
            continue;
        }
        if (ghostly)
            for (int j = 0; j < r->monster_count;) {
                std::uint32_t mapped;
                // Stored ids are translated to the ones now in use, and a monster without a
                // mapping is dropped from the region.
                if (id_map_lookup(r->monster_ids[j], &mapped)) {
                    r->monster_ids[j] = mapped;
                    ++j;
                } else {
                    remove_id_at(r, j);
                }
            }
    }
    return nullptr;
}

void regions_save(int fd, int mode)
{
    field_writer out;
    write_regions(out, mode);
    // A mode that only frees produces no bytes, so nothing is sent to the file.
    if (!out.data().empty())
        save_write_bytes(fd, out.data().data(), static_cast<unsigned>(out.data().size()));
}

void regions_restore(int fd, bool ghostly)
{
    // The source holds a pointer to the local fd, so it must not outlive this call.
    stored_source in{restore_source_read, &fd};
    if (const char* refused = load_regions(in, ghostly))
        level_file_refused(fd, refused);
}

// The header buffer must hold at least 256 characters, and the format receives the two record
// sizes in turn.
void region_memory_stats(const char* format, char* header, long* count, long* size)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The caller's format is checked where it is written (the declaration
    // carries the printf attribute).
    std::snprintf(header, 256, format, region_record_size, rect_record_size);
#pragma GCC diagnostic pop
    *count = region_count;
    // Record slots are counted by capacity and monster ids likewise, so unused room is included;
    // texts count their terminator.
    long total = static_cast<long>(region_capacity) * region_record_size;
    for (int i = 0; i < region_count; ++i) {
        const region* r = timed_regions[i];
        total += 4L * r->rect_count;
        if (r->enter_message)
            total += static_cast<long>(std::strlen(r->enter_message)) + 1;
        if (r->leave_message)
            total += static_cast<long>(std::strlen(r->leave_message)) + 1;
        total += 4L * r->monster_capacity;
    }
    *size = total;
}
