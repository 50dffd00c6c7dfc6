// The hero's inventory: adding, merging, lettering and removing carried
// objects, using them up and discarding objects anywhere, and the bookkeeping
// when special objects come and go. The stacking rules are shared with the
// container, monster-inventory and floor moves.
#include <cstdio>
#include <cstring>

#include "core/combat/combat.h"
#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/hero/attributes.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/artifacts.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/curse_state.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/objects/stack_split.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

// Starts at the last index so that the first search, which begins one further on, wraps round to 0
// and hands out 'a'.
int last_letter_index = 51;

namespace {

constexpr int ARTIFACT_MJOLLNIR = 3;
constexpr int letter_count = 52;

// Index 0..51 of an inventory letter, -1 for '$', '#' or none.
int letter_index(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 26;
    return -1;
}

char letter_at(int index)
{
    return static_cast<char>(index < 26 ? 'a' + index : 'A' + index - 26);
}

bool is_coin(const obj* o)
{
    return o->oclass == CLASS_COIN;
}

bool is_ammunition(const obj* o)
{
    const int skill = object_kinds[o->otyp].skill;
    // Ammunition has a negative skill, the negation of its launcher's, which take_into_pack uses
    // to match the two. Skill -21 goes with a launcher of skill 21.
    return (o->oclass == CLASS_WEAPON || o->oclass == CLASS_GEM) && skill >= -23 && skill <= -21;
}

bool is_missile(const obj* o)
{
    const int skill = object_kinds[o->otyp].skill;
    // These count as ready to throw by hand, with a skill range just below that of ammunition and
    // tools allowed in place of gems.
    return (o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL) && skill >= -26 && skill <= -24;
}

int erosion_of(const obj* o)
{
    return obj_state_field(o, os_erosion_shift, 2);
}

int erosion2_of(const obj* o)
{
    return obj_state_field(o, os_erosion2_shift, 2);
}

bool differ(const obj* a, const obj* b, std::uint32_t bit)
{
    return obj_has(a, bit) != obj_has(b, bit);
}

bool hero_is_priest()
{
    return hero_role_is(PM_PRIEST);
}

// The four objects the invocation needs, each with its possession bit, its
// achievement bit and the word its inconsistency reports use.
struct invocation_item {
    int kind;
    std::uint32_t carry_bit;
    std::uint32_t achievement;
    const char* already;
    const char* missing;
};
constexpr invocation_item invocation_items[] = {
    {KIND_AMULET_OF_YENDOR, carry_amulet, ach_amulet, "already have amulet?", "don't have amulet?"},
    {KIND_CANDELABRUM, carry_candelabrum, ach_candelabrum, "already have candelabrum?",
     "don't have candelabrum?"},
    {KIND_BELL_OF_OPENING, carry_bell, ach_bell, "already have silver bell?", "don't have silver bell?"},
    {KIND_BOOK_OF_THE_DEAD, carry_book, ach_book, "already have the book?", "don't have the book?"},
};

const invocation_item* invocation_item_of(const obj* o)
{
    for (const invocation_item& item : invocation_items)
        if (item.kind == o->otyp)
            return &item;
    return nullptr;
}

// Prizes count once: the marker the level put in species goes when the hero
// first holds one, and with it the prize's refusal to stack.
void note_prize(obj* o)
{
    // Kind and marker must both match, so an ordinary object of the prize's kind earns nothing.
    if (o->otyp == iflags.mines_prize && o->species == 1)
        hero.achievements |= ach_prize_1;
    else if ((o->otyp == iflags.soko_prize1 && o->species == 2)
             || (o->otyp == iflags.soko_prize2 && o->species == 3))
        hero.achievements |= ach_prize_2;
    else
        return;
    // Clearing the marker makes a later pickup of the same object fall through to the plain return
    // above.
    o->species = -1;
    // stacks_compatible refuses objects with this bit, so it has to go before addinv tries to
    // merge.
    obj_set(o, os_keep_apart, false);
}

// Runs before any merge, so it sees the newcomer itself.
void note_gained_object(obj* o)
{
    if (is_coin(o)) {
        game_context.status_refresh_wanted = true;
    } else if (const invocation_item* item = invocation_item_of(o)) {
        // A mismatch is reported, yet the bits are set all the same, so the possession state ends
        // up right either way.
        if (hero.carrying & item->carry_bit)
            impossible("%s", item->already);
        hero.carrying |= item->carry_bit;
        hero.achievements |= item->achievement;
    } else if (o->artifact) {
        // The quest artifact has its own possession bit on top of the carried powers that are
        // switched on for any artifact.
        if (matches_quest_artifact(o)) {
            if (hero.carrying & carry_quest_artifact)
                impossible("already have quest artifact?");
            hero.carrying |= carry_quest_artifact;
            quest_artifact_gained(o);
        }
        apply_artifact_powers(o, true, artifact_carried_mask);
    }
    note_prize(o);
}

// Undoes the possession side of note_gained_object. Achievements stay, since having once held the
// object is what counts.
void note_lost_object(obj* o)
{
    if (is_coin(o)) {
        game_context.status_refresh_wanted = true;
        return;
    }
    if (const invocation_item* item = invocation_item_of(o)) {
        if (!(hero.carrying & item->carry_bit))
            impossible("%s", item->missing);
        hero.carrying &= ~item->carry_bit;
    } else if (o->artifact) {
        if (matches_quest_artifact(o)) {
            if (!(hero.carrying & carry_quest_artifact))
                impossible("don't have quest artifact?");
            hero.carrying &= ~carry_quest_artifact;
        }
        apply_artifact_powers(o, false, artifact_carried_mask);
    }
    if (o->otyp == KIND_LOADSTONE) {
        // A loadstone leaves the pack cursed whatever its state was while carried.
        make_cursed(o);
    } else if (brings_luck(o)) {
        // remove_from_invent has already unlinked the object, so the new bonus no longer counts
        // it.
        update_luck_bonus();
        game_context.status_refresh_wanted = true;
    } else if (o->otyp == KIND_FIGURINE && o->timed) {
        // The transformation timer that addinv starts for a cursed figurine belongs to carrying
        // it, so it ends when the figurine leaves.
        cancel_timer(FIG_TRANSFORM, owner_of(o));
    }
}

std::size_t given_name_length(const obj* o)
{
    return o->extra && o->extra->given_name ? std::strlen(o->extra->given_name) : 0;
}

bool has_attached_parts(const obj* o)
{
    return o->extra && (o->extra->saved_monster || o->extra->monster_id || o->extra->number);
}

// Deaths' riders and trolls come back from their corpses one by one.
bool species_revives(int species_index)
{
    return is_rider(species_index)
           || species_table[species_index].sp_class == S_troll;
}

// The slot a merged worn stack keeps: the wielded weapon wins over the
// alternate, the alternate over the quiver.
void merge_worn_slots(obj* stack, obj* newcomer)
{
    // Both masks are joined before choosing. An alternate weapon stack that takes in quivered
    // objects has both bits, and the alternate slot is kept.
    const std::uint32_t both = stack->wornmask | newcomer->wornmask;
    std::uint32_t chosen = 0;
    if (both & mask_weapon)
        chosen = mask_weapon;
    else if (both & mask_swap_weapon)
        chosen = mask_swap_weapon;
    else if (both & mask_quiver)
        chosen = mask_quiver;
    if (!chosen) {
        impossible("merging strangely worn items (%lx)", static_cast<unsigned long>(both));
        // The newcomer is freed next: no slot may keep pointing at it.
        release_worn_slot(newcomer);
        return;
    }
    // Any slot other than the chosen one is given up before Setworn, so the stack does not stay in
    // two slots.
    if (stack->wornmask & ~chosen)
        release_worn_slot(stack);
    Setworn(stack, chosen);
    release_worn_slot(newcomer);
}

void link_at_head(obj* o)
{
    o->nobj = invent;
    invent = o;
}

// Neighbour swaps until none is needed; flipping bit 0x20 orders the
// letters '#', '$', 'a'..'z', 'A'..'Z'.
void sort_by_letter()
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Walking by link rather than by object lets the head be swapped like any other position.
        // After a swap the loop goes on with the object just moved back.
        for (obj** link = &invent; *link && (*link)->nobj; link = &(*link)->nobj) {
            obj* first = *link;
            obj* second = first->nobj;
            // Flipped, '#' is 0x03, '$' is 0x04, 'a' is 0x41 and 'A' is 0x61. The comparison must
            // stay strict, because several objects may share '#' and swapping equals would never
            // end.
            if ((first->letter ^ 0x20) > (second->letter ^ 0x20)) {
                first->nobj = second->nobj;
                second->nobj = first;
                *link = second;
                swapped = true;
            }
        }
    }
}

void assign_letter(obj* o)
{
    if (is_coin(o)) {
        o->letter = '$';
        return;
    }
    // Marks the letters taken by other objects. '$' and '#' have no index and so reserve nothing.
    bool used[letter_count] = {};
    for (const obj* other = invent; other; other = other->nobj)
        if (other != o) {
            const int i = letter_index(other->letter);
            if (i >= 0)
                used[i] = true;
        }
    const int own = letter_index(o->letter);
    if (own >= 0 && used[own])
        o->letter = 0;
    // An object coming back keeps the letter it had, when that is free.
    if (letter_index(o->letter) >= 0)
        return;
    // The search goes on from the last letter given, so a freed letter is not reused at once.
    // After 'c' it tries 'd' first, and after 'Z' it wraps to 'a'.
    int i = last_letter_index;
    for (int step = 0; step < letter_count; ++step) {
        i = (i + 1) % letter_count;
        if (!used[i]) {
            o->letter = letter_at(i);
            last_letter_index = i;
            return;
        }
    }
    // All 52 letters are taken, so the object gets the overflow sign, which any number of objects
    // may share. After a full round i is back where it started.
    o->letter = '#';
    last_letter_index = i;
}

// Takes the object's items off the bill of the shop whose floor it lies on
// before it is used up there, or charges for them when the hero is outside.
void bill_floor_use(obj* o)
{
    if (!square_is_costly(o->x, o->y))
        return;
    const char* here = rooms_at(o->x, o->y, any_shop_room);
    // The empty-string test matters: strchr given a zero character finds the terminator and would
    // report a match.
    if (*here && std::strchr(hero.shops, *here))
        put_on_bill(o, false, true);
    else
        charge_for_stolen(o, o->x, o->y);
}

}  // namespace

// The object may be merged into a stack and freed, so callers must go on with the returned pointer
// and drop their own.
obj* addinv(obj* o)
{
    if (o->where != OBJ_FREE)
        panic("addinv: obj not free");
    // The no-charge mark means nothing in the pack, and left on it would keep the object from
    // stacking with equal ones.
    obj_set(o, os_shop_free, false);
    if (o->cobj)
        clear_contents_no_charge(o);
    // Remembered before the bit is cleared, because the choice to refill the quiver comes further
    // down.
    const bool was_thrown = obj_has(o, os_thrown_by_hero);
    obj_set(o, os_thrown_by_hero, false);
    note_gained_object(o);

    obj* result = nullptr;
    obj* newcomer = o;
    // The quiver first: when it and the wielded weapon could both take the
    // newcomer, the quivered stack grows. The slot itself is only ever set
    // through the slot setters, so the merge works on a copy of it.
    obj* quiver_stack = quivered;
    if (quiver_stack && merge_stacks(&quiver_stack, &newcomer)) {
        result = quiver_stack;
        if (!result)
            panic("addinv: null obj after quiver merge otyp=%d", o->otyp);
    } else {
        obj* last = nullptr;
        for (obj* stack = invent; stack; stack = stack->nobj) {
            last = stack;
            obj* survivor = stack;
            if (merge_stacks(&survivor, &newcomer)) {
                result = survivor;
                if (!result)
                    panic("addinv: null obj after merge otyp=%d", o->otyp);
                break;
            }
        }
        if (!result) {
            result = o;
            assign_letter(o);
            // With fixed letters the list is kept in letter order, so the object goes in at the
            // head and is sorted into place. Otherwise it joins the tail.
            if (game_flags.fixinv || !invent) {
                link_at_head(o);
                if (game_flags.fixinv)
                    sort_by_letter();
            } else {
                // The list is not empty here and the loop ran to its end, so last is the tail.
                last->nobj = o;
                o->nobj = nullptr;
            }
            o->where = OBJ_INVENT;
            // A thrown object picked up again goes back to an empty quiver, unless it is the one
            // artifact excluded here.
            if (game_flags.pickup_thrown && !quivered && was_thrown
                && o->artifact != ARTIFACT_MJOLLNIR && (is_throwing_weapon(o) || is_ammunition(o)))
                set_quiver_slot(o);
        }
    }

    // Luck and the figurine timer are settled on the survivor, as the newcomer may be gone after a
    // merge.
    if (brings_luck(result))
        update_luck_bonus();
    if (result->otyp == KIND_FIGURINE && obj_has(result, os_cursed) && result->species != -1
        && !species_wiped_out(result->species, true))
        start_figurine_timer(result);
    refresh_inventory_window();
    return result;
}

// Tells whether two objects may become one stack. The early acceptances for coins and globs depend
// on their place: whatever is tested after them does not apply to those objects.
bool stacks_compatible(obj* stack, obj* newcomer)
{
    if (stack == newcomer || stack->otyp != newcomer->otyp)
        return false;
    if (obj_has(stack, os_keep_apart) || obj_has(newcomer, os_keep_apart))
        return false;
    const object_kind& kind = object_kinds[stack->otyp];
    if (!kind_has(kind, kb_stackable))
        return false;
    // Coins have passed the kind and keep-apart tests, and no other difference between them
    // matters.
    if (is_coin(stack))
        return true;
    if (differ(stack, newcomer, os_skip_mark) || differ(stack, newcomer, os_cursed)
        || differ(stack, newcomer, os_blessed))
        return false;
    // Globs merge across differences in shop state, enchantment, erosion and name, since none of
    // the later tests is reached.
    if (obj_has(newcomer, os_glob))
        return true;
    for (std::uint32_t bit : {os_unpaid, os_shop_free, os_broken, os_trapped, os_lit})
        if (differ(stack, newcomer, bit))
            return false;
    if (stack->enchant != newcomer->enchant)
        return false;
    if (stack->oclass == CLASS_FOOD
        && (stack->oeaten != newcomer->oeaten || erosion_of(stack) != erosion_of(newcomer)))
        return false;
    if (differ(stack, newcomer, os_appearance_seen))
        return false;
    // A priest sees blessings and curses anyway, so a difference in what is recorded as known does
    // not split stacks.
    if (differ(stack, newcomer, os_buc_known) && !hero_is_priest())
        return false;
    if (erosion_of(stack) != erosion_of(newcomer) || erosion2_of(stack) != erosion2_of(newcomer)
        || differ(stack, newcomer, os_greased))
        return false;
    if ((stack->oclass == CLASS_WEAPON || stack->oclass == CLASS_ARMOR)
        && (differ(stack, newcomer, os_erodeproof) || differ(stack, newcomer, os_proof_known)))
        return false;
    if (stack->otyp == KIND_CORPSE || stack->otyp == KIND_EGG || stack->otyp == KIND_TIN) {
        if (stack->species != newcomer->species)
            return false;
        // A running timer belongs to one egg's hatching, and a merged stack could not keep two.
        if (stack->otyp == KIND_EGG && (stack->timed || newcomer->timed))
            return false;
    }
    if (stack->otyp == KIND_CORPSE && stack->species >= 0 && stack->species < species_count
        && species_revives(stack->species))
        return false;
    // Candles compare by age in steps of 25, so small differences in burning time are ignored: 399
    // and 380 both give 15 and merge, while 374 gives 14 and stays apart.
    if ((stack->otyp == KIND_TALLOW_CANDLE || stack->otyp == KIND_WAX_CANDLE)
        && stack->age / 25 != newcomer->age / 25)
        return false;
    if (stack->otyp == KIND_POT_OIL && obj_has(newcomer, os_lit))
        return false;
    if (obj_has(newcomer, os_unpaid) && !same_price(stack, newcomer))
        return false;

    // A named and an unnamed object may merge, but a corpse's name tells
    // which monster it was.
    const std::size_t a = given_name_length(newcomer);
    const std::size_t b = given_name_length(stack);
    // Two names of different length can't be equal. When one object is unnamed the lengths differ
    // too, and that is refused for corpses alone.
    if (a != b && ((a && b) || stack->otyp == KIND_CORPSE))
        return false;
    // If both are named, the lengths are equal by now, so comparing a bytes covers the whole of
    // both names.
    if (a && b && std::memcmp(newcomer->extra->given_name, stack->extra->given_name, a) != 0)
        return false;

    if (has_attached_parts(stack) || has_attached_parts(newcomer))
        return false;
    if (stack->artifact != newcomer->artifact)
        return false;
    if (differ(stack, newcomer, os_stats_known) && kind_has(kind, kb_shows_stats))
        return false;
    return true;
}

// Merges the newcomer into the stack and returns 1, or returns 0 with both untouched. On success
// the newcomer is gone. Both come by reference because the surviving pointer may change.
int merge_stacks(obj** stack_ref, obj** newcomer_ref)
{
    obj* stack = *stack_ref;
    obj* newcomer = *newcomer_ref;
    if (!stacks_compatible(stack, newcomer))
        return 0;

    // Merged corpses and food age together.
    if (!obj_has(newcomer, os_lit) && !obj_has(newcomer, os_glob)) {
        // The age becomes the mean weighted by quantity, so this must precede the change of quan.
        // Two of age 100 and one of age 400 give (200 + 400) / 3 = 200.
        const long total = static_cast<long>(stack->quan) + newcomer->quan;
        if (total > 0)
            stack->age = static_cast<std::int32_t>(
                (static_cast<long>(stack->age) * stack->quan
                 + static_cast<long>(newcomer->age) * newcomer->quan)
                / total);
    }
    if (!obj_has(stack, os_glob))
        stack->quan += newcomer->quan;
    if (is_coin(stack)) {
        // Coin weight is worked out anew from the joined quantity, whereas other stacks simply add
        // the two weights. Globs are left to obj_absorb.
        stack->owt = static_cast<std::uint32_t>(object_weight(stack));
        obj_set(stack, os_buc_known, false);
    } else if (stack->otyp < KIND_FIRST_GLOB || stack->otyp > KIND_LAST_GLOB) {
        stack->owt += newcomer->owt;
    }
    // An unnamed stack takes over the newcomer's name, which has to be copied while the newcomer
    // still exists.
    if (!given_name_length(stack) && given_name_length(newcomer)) {
        stack = set_obj_name(stack, newcomer->extra->given_name);
        *stack_ref = stack;
    }
    // From here the newcomer is taken apart: off its list, then its light, timers and worn slots
    // settled, so that nothing refers to it when it is freed.
    obj_extract_self(newcomer);
    if (obj_has(newcomer, os_lit))
        obj_merge_light(newcomer, stack);
    if (newcomer->timed)
        stop_all_obj_timers(newcomer);
    if (newcomer->wornmask && stack->where == OBJ_INVENT)
        merge_worn_slots(stack, newcomer);
    if (obj_has(newcomer, os_glob)) {
        report_glob_merge(stack, newcomer);
        obj_absorb(stack_ref, newcomer_ref);
    } else {
        obfree(newcomer, stack);
    }
    return 1;
}

// Leaves the object unlinked but alive. Freeing it or placing it elsewhere is up to the caller, as
// is emptying a worn slot beforehand.
void remove_from_invent(obj* o)
{
    extract_nobj(o, &invent);
    note_lost_object(o);
    refresh_inventory_window();
}

void consume_whole_stack(obj* o)
{
    // The slot is emptied first, while the object is still in the pack, so no slot points at freed
    // memory.
    release_worn_slot(o);
    remove_from_invent(o);
    obfree(o, nullptr);
}

void consume_one_unit(obj* o)
{
    if (o->quan < 2) {
        consume_whole_stack(o);
        return;
    }
    // The rest of the stack lives on, so the in-use mark set for the unit just consumed must not
    // stay on it.
    obj_set(o, os_being_used, false);
    --o->quan;
    o->owt = static_cast<std::uint32_t>(object_weight(o));
    refresh_inventory_window();
}

void consume_floor_object(obj* o, long count)
{
    // Worked out first, because the object is freed before the answer is needed.
    const bool on_hero_square = o->x == hero.x && o->y == hero.y;
    // A count equal to or above the quantity uses up the whole stack without a split.
    if (count < o->quan)
        o = splitobj(o, count);
    // Billing needs the object's position and price, so it comes before the object is destroyed.
    bill_floor_use(o);
    discard_object(o);
    // A hero hiding in a form that hides under things may have just lost the cover, so hiding is
    // tried afresh.
    if (on_hero_square && (hero.state_bits & state_hidden) && hero.cur_form >= 0
        && hero.cur_form < species_count && (species_table[hero.cur_form].sp_flags1 & m1_hides))
        try_conceal_monster(&hero_monst);
}

void discard_object(obj* o)
{
    // The objects needed for the invocation can't be destroyed this way; they stay where they are.
    if (invocation_item_of(o))
        return;
    // Place and position are saved because the square is redrawn after the object has left it.
    const bool was_on_floor = o->where == OBJ_FLOOR;
    const int x = o->x, y = o->y;
    obj_extract_self(o);
    if (was_on_floor)
        display_location(x, y);
    obfree(o, nullptr);
}

void discard_all_at(int x, int y)
{
    obj* next = nullptr;
    for (obj* o = level.object_grid[x][y]; o; o = next) {
        if (o == uball)
            end_punishment();
        // The link is read after the punishment has ended and before the object is freed, when it
        // is current and still readable.
        next = o->nexthere;
        if (o != uchain)
            discard_object(o);
    }
}

// Puts an object into the pack or lets it drop. Null means it was dropped for fumbling, weight or
// lack of letters. A refused artifact also ends up on the floor, yet its pointer is returned.
obj* take_into_pack(obj* o, const char* drop_format, const char* drop_arg,
                    const char* hold_suffix)
{
    if (!hero_is_blind())
        obj_set(o, os_appearance_seen, true);

    const auto say_dropped = [drop_format](const char* arg) {
        if (!drop_format)
            return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // The callers' drop formats are constants of the program taking one text.
        char text[msg_max_length + 1];
        std::snprintf(text, sizeof text, drop_format, arg ? arg : "");
#pragma GCC diagnostic pop
        msg_plain("%s", text);
    };
    const auto fall_at_feet = [](obj* dropped) {
        obj_extract_self(dropped);
        place_dropped_object(dropped);
    };

    if (o->artifact) {
        // Lying on the floor can alter a crysknife, so its kind and proofing are saved here and
        // put back once it is picked up again.
        const bool was_crysknife = o->otyp == KIND_CRYSKNIFE;
        const bool was_erodeproof = obj_has(o, os_erodeproof);
        const bool was_polymorphed = hero_is_polymorphed();
        // On the floor first, so that a fatal touch leaves it lying there.
        place_object(o, hero.x, hero.y);
        if (!artifact_touch_check(o, &hero_monst)) {
            fall_at_feet(o);
            return o;
        }
        // The touch cost the hero the polymorphed form, so the artifact is dropped although the
        // check itself passed.
        if (was_polymorphed && !hero_is_polymorphed()) {
            say_dropped(drop_arg);
            fall_at_feet(o);
            return o;
        }
        obj_extract_self(o);
        if (was_crysknife) {
            o->otyp = KIND_CRYSKNIFE;
            obj_set(o, os_erodeproof, was_erodeproof);
        }
    }

    // addinv may redraw the inventory and so reuse the name buffer the
    // argument text lives in.
    char argument[msg_max_length + 1] = "";
    if (drop_arg)
        std::snprintf(argument, sizeof argument, "%s", drop_arg);

    if (prop_held(prop_fumbling)) {
        // Kept apart, the object can't vanish into a stack, so what slips from the hero's hands is
        // exactly what was picked up.
        obj_set(o, os_keep_apart, true);
        o = addinv(o);
    } else {
        const long old_quan = o->quan;
        // The load allowed afterwards is the present one or STRESSED, whichever is greater, so an
        // already overloaded hero may still take things that do not raise the level.
        int old_load = current_encumbrance();
        if (old_load < STRESSED)
            old_load = STRESSED;
        o = addinv(o);
        // The check follows the adding, since a merge may need no new letter. A cursed loadstone
        // ignores the weight limit but not the letter limit.
        const bool kept = count_inventory(false) <= letter_count
                          && ((o->otyp == KIND_LOADSTONE && obj_has(o, os_cursed))
                              || current_encumbrance() <= old_load);
        if (kept) {
            if (game_flags.autoquiver && !quivered && !o->wornmask
                && (is_missile(o) || is_ammunition(o))) {
                const int skill = object_kinds[o->otyp].skill;
                // Ammunition fills an empty quiver if the wielded or the alternate weapon is its
                // launcher, recognised by the opposite sign of the skill.
                if ((wielded_weapon && -skill == object_kinds[wielded_weapon->otyp].skill)
                    || (swap_weapon && -skill == object_kinds[swap_weapon->otyp].skill))
                    set_quiver_slot(o);
            }
            if (hold_suffix || drop_format)
                print_inv_entry(o, hold_suffix, old_quan);
            return o;
        }
        // If the object merged, just the newly taken part is dropped: 3 added to a stack of 5 make
        // 8, and 3 are split off again.
        if (o->quan > old_quan)
            o = splitobj(o, old_quan);
    }

    say_dropped(argument);
    // The mark has done its work once the object leaves the pack, and would stop it from stacking
    // on the floor.
    obj_set(o, os_keep_apart, false);
    if (floor_within_reach(false)) {
        drop_object(o);
    } else {
        remove_from_invent(o);
        object_lands_here(o, false);
    }
    return nullptr;
}

// Looks for a stack the object could join without merging anything. The result foretells what
// addinv would do, so the shop mark is handled the same way.
obj* find_stack_partner(obj* list, obj* o)
{
    if (o->otyp == KIND_SCARE_MONSTER)
        return nullptr;
    const bool was_free = obj_has(o, os_shop_free);
    if (list == invent && o->where == OBJ_FLOOR) {
        const room* shop = shop_room_at(o->x, o->y);
        if (const monst* keeper = shop ? shop->resident : nullptr) {
            // The mark is cleared for the comparison, as addinv would clear it, and restored
            // before returning. Goods without it inside a tended shop would become unpaid, so no
            // partner is offered.
            if (was_free)
                obj_set(o, os_shop_free, false);
            else if (shk_in_own_shop(keeper))
                return nullptr;
        }
    }
    obj* partner = nullptr;
    for (obj* member = list; member && !partner; member = member->nobj)
        if (stacks_compatible(member, o))
            partner = member;
    obj_set(o, os_shop_free, was_free);
    return partner;
}

void merge_into_floor_pile(obj* o)
{
    for (obj* member = level.object_grid[o->x][o->y]; member;) {
        // The link is saved first because a successful merge frees the member. Here the given
        // object is the one that survives.
        obj* next = member->nexthere;
        if (member != o) {
            obj* other = member;
            if (merge_stacks(&o, &other))
                return;
        }
        member = next;
    }
}

void reassign_inventory_letters()
{
    obj* coins = nullptr;
    // Coins are lifted out of the list so that they use up no letter, and go back to its head with
    // '$' afterwards.
    for (obj** link = &invent; *link; link = &(*link)->nobj)
        if (is_coin(*link)) {
            coins = *link;
            *link = coins->nobj;
            break;
        }
    int count = 0;
    // Letters follow list order, and from the 53rd object on the overflow sign is given.
    for (obj* o = invent; o; o = o->nobj, ++count)
        o->letter = count < letter_count ? letter_at(count) : '#';
    if (coins) {
        coins->letter = '$';
        coins->nobj = invent;
        invent = coins;
    }
    // Capped at 51 so that the next search in assign_letter starts from a valid index.
    last_letter_index = count >= letter_count ? letter_count - 1 : count;
}

char letter_of(obj* o)
{
    if (game_flags.fixinv)
        return o->letter;
    // Set before relettering, so an object outside the pack comes out with '#' rather than an old
    // letter.
    o->letter = '#';
    reassign_inventory_letters();
    return o->letter;
}

void spend_one_charge(obj* o, bool with_fee)
{
    // The fee is settled while the object still shows the charge about to be used.
    if (with_fee)
        charge_unpaid_use(o);
    --o->enchant;
    // With the count unknown to the hero, the shown line does not change and no redraw is needed.
    if (obj_has(o, os_stats_known))
        refresh_inventory_window();
}

void refresh_inventory_window()
{
    // A save being read in rebuilds the inventory piece by piece; the port
    // sees it once it is whole.
    if (!program_state.restoring)
        live_port.update_inventory();
}

const char* currency_word(long /*amount*/)
{
    static const char* const hallucinated[] = {
        "アルタイル・ドル", "アンクモルポーク・ドル", "ユーリック", "バッカゾイド", "サーボゾイド",
        "クレジット・チット", "キュービット", "フレニアン・ピッブル・ビード", "フレッツァ",
        "帝国クレジット", "香港月ドル", "コンバック", "ナーナイト", "クァトロ", "シモレオン",
        "ソラリ", "スペースバック", "スポアバック", "トライガニック・プー", "ウーロン", "ゴールド",
    };
    // The bound must equal the number of entries above, 21, the ordinary word among them. The
    // random generator is drawn on just while hallucinating.
    if (hero_is_hallucinating())
        return hallucinated[rn2(21)];
    return "ゴールド";
}
