// Object menus and class filters: the menus through which the player picks
// objects from a pile, a container or the pack, the one-line class question
// of the traditional interface, and the filter of chosen classes and curse
// states that later decides, object by object, what is offered.
#include "core/objects/object_menus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/default_symbols.h"
#include "core/display/glyphs.h"
#include "core/display/look.h"
#include "core/display/symbols.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/curse_state.h"
#include "core/objects/inventory_menu.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "jp/phrases.h"

namespace {

// Builds the menus and questions for picking objects and holds the filter of chosen classes and
// curse states. query_category or ask_object_classes finds out which groups the player wants,
// menu_class_add records such codes in one shared filter, and category_filter can then serve as
// the test object_list_menu applies to each object. The filter keeps its codes until
// menu_class_add(0) clears it, so a new selection has to start with that call. Object chains are
// walked through nexthere or nobj as the by_square flag says. Arrays of picks are heap blocks
// handed over to the caller.
constexpr const char* trace_tag = "core/objects/object_menus.cpp";

// The chosen codes: class numbers and the letters u, B, U, C, X. Fewer than
// 23 distinct codes exist, so the buffer cannot fill.
struct class_filter_state {
    char codes[24];
    // Number of codes in use; codes[fill] is kept at zero.
    int fill;
    // These three flags tell which kinds of condition were chosen. category_filter skips a kind
    // whose flag is off, so an unused kind refuses nothing.
    bool by_class;
    bool by_unpaid;
    bool by_curse;
};
class_filter_state menu_class_filter = {};

// The symbols of ask_object_classes: at most the 17 classes, " aA", 'i' or
// ':', and "muBUCX".
constexpr std::size_t class_symbols_size = 36;

// The line a port's getlin fills, terminator included.
constexpr std::size_t answer_size = 256;

// The flag must fit the chain: a floor pile is linked through nexthere, while pack and container
// contents are linked through nobj. The wrong one would walk into other squares' objects or stop
// early.
obj* next_of(obj* o, bool by_square)
{
    return by_square ? o->nexthere : o->nobj;
}

char class_symbol(int object_class)
{
    // Zero stands for no symbol, also for class 0 and numbers out of range. Callers test for it or
    // pass it on as no group key.
    return object_class > 0 && object_class < object_class_count
               ? default_object_classes[object_class].ch
               : 0;
}

// The group accelerator goes by the class of the kind, which a mimicked or
// strange object may not share with the object itself.
char kind_class_symbol(const obj* o)
{
    return class_symbol(object_kinds[o->otyp].kind_class);
}

char curse_letter(const obj* o)
{
    // Unknown comes first, so the letter does not give away a blessing or curse the player has not
    // learned.
    if (!obj_has(o, os_buc_known))
        return 'X';
    if (obj_has(o, os_blessed))
        return 'B';
    return obj_has(o, os_cursed) ? 'C' : 'U';
}

bool accept_worn(obj* o)
{
    return is_worn_item(o);
}

void add_menu_line(int window, int glyph, menu_id id, char letter, char group, int attr,
                   const char* text)
{
    // id is this function's own copy and is passed by address, so the pointer holds only for the
    // length of the call.
    live_port.add_menu(window, glyph, &id, letter, group, attr, text, false);
}

void add_menu_heading(int window, const char* text)
{
    // The zero id and missing letter make this a line that cannot be picked.
    add_menu_line(window, NO_GLYPH, menu_id_of_int(0), 0, 0, iflags.menu_headings, text);
}

void append_unique(char* list, std::size_t size, char code)
{
    // size counts the terminator. With size 4, a list of two codes still takes a third, and a list
    // of three is left as it is; a code that does not fit is dropped without notice.
    const std::size_t n = std::strlen(list);
    if (code == 0 || std::strchr(list, code) || n + 1 >= size)
        return;
    list[n] = code;
    list[n + 1] = '\0';
}

// The hero swallowed by the monster carrying the list's first object.
bool is_engulfer_inventory(const obj* first)
{
    // Looks only at the first object, as everything on one monster's inventory list has the same
    // carrier.
    return first && first->where == OBJ_MINVENT && (hero.state_bits & state_engulfed)
           && hero.ustuck && first->carrier == hero.ustuck;
}

bool chain_has_unpaid(obj* chain, bool by_square)
{
    for (obj* o = chain; o; o = next_of(o, by_square))
        if (has_unpaid_part(o))
            return true;
    return false;
}

// The entry that stands for the hero inside his engulfer: a blank record
// that only its address tells apart.
obj hero_entry_record = {};

// Shows the menu and takes the window down: the port's count, with *chosen
// set only when something was picked.
int finish_menu(int window, const char* prompt, int how, menu_pick** chosen)
{
    live_port.end_menu(window, prompt);
    // The caller sets *chosen to null beforehand, because the free below runs even when the port
    // has not touched it. A negative count is passed on, so that a caller can tell a cancelled
    // menu from an empty choice.
    const int count = live_port.select_menu(window, how, chosen);
    live_port.destroy_dvwindow(window);
    if (count <= 0) {
        // An empty array a port may hand back is freed, never read.
        std::free(*chosen);
        *chosen = nullptr;
    }
    return count;
}

bool heading_with_symbol(int how)
{
    return how != PICK_NONE && iflags.menu_objsyms;
}

} // namespace

// The limit for at_least_count. A test function receives nothing but the object, so the number has
// to be set here before that test is handed to a menu.
int at_least_threshold = 0;

// Adds one code to the shared filter, or clears it for code 0. Adding 'B', 'U' and 'B' again
// leaves "BU" with fill 2 and only by_curse set. Any code other than the five letters counts as a
// class number.
void menu_class_add(int code)
{
    class_filter_state& f = menu_class_filter;
    if (code == 0) {
        f = {};
        return;
    }
    // Duplicates are dropped so that the 24 bytes suffice: 17 classes and five letters make 22
    // codes, and the last byte is kept for the terminator.
    if (menu_class_chosen(code) || f.fill >= static_cast<int>(sizeof f.codes) - 1)
        return;
    f.codes[f.fill++] = static_cast<char>(code);
    f.codes[f.fill] = '\0';
    if (code == 'B' || code == 'U' || code == 'C' || code == 'X')
        f.by_curse = true;
    else if (code == 'u')
        f.by_unpaid = true;
    else
        f.by_class = true;
}

bool menu_class_chosen(int code)
{
    const class_filter_state& f = menu_class_filter;
    // The search covers exactly the codes in use. Code 0 is refused outright, since it means clear
    // and not a class.
    return code != 0 && std::memchr(f.codes, code, static_cast<std::size_t>(f.fill)) != nullptr;
}

// Codes of one kind are alternatives, while the kinds themselves must all agree. With the weapon
// class, 'B' and 'C' chosen, a known blessed weapon passes, an uncursed weapon fails on its state
// and a blessed ring fails on its class. An empty filter lets everything through.
bool category_filter(obj* o)
{
    const class_filter_state& f = menu_class_filter;
    // Coins follow their own rule: the first kind in use decides alone, in the order class,
    // unpaid, curse state. With the coin class and 'B' chosen, coins pass although they have no
    // blessing; with 'B' alone they fail, as they count only as 'X' or 'U', depending on goldX.
    if (o->oclass == CLASS_COIN) {
        if (f.by_class)
            return menu_class_chosen(CLASS_COIN);
        if (f.by_unpaid)
            return obj_has(o, os_unpaid);
        if (f.by_curse)
            return menu_class_chosen(iflags.goldX ? 'X' : 'U');
        return true;
    }
    // Has to come before curse_letter, which would otherwise answer 'X' for a priest. This filter
    // therefore changes the object it looks at.
    if (current_role_row() == role_priest && !obj_has(o, os_buc_known))
        mark_buc_known(o, true);
    if (f.by_class && !menu_class_chosen(o->oclass))
        return false;
    // A container that is not itself unpaid still passes when something unpaid lies inside it.
    if (f.by_unpaid && !obj_has(o, os_unpaid) && !(o->cobj && count_unpaid_items(o->cobj) > 0))
        return false;
    if (f.by_curse && !menu_class_chosen(curse_letter(o)))
        return false;
    return true;
}

bool accept_any_object(obj* /*o*/)
{
    return true;
}

bool not_attached_chain(obj* o)
{
    // Without a chain in play every object passes.
    return !uchain || o != uchain;
}

bool at_least_count(obj* o)
{
    return not_attached_chain(o) && o->quan >= at_least_threshold;
}

bool worn_and_in_category(obj* o)
{
    // Worn is tested first, so category_filter, with its side effect for priests, runs only on
    // worn objects.
    return is_worn_item(o) && category_filter(o);
}

// Collects each symbol once, in order of first appearance, and returns how many there are. *count
// is the length of the whole chain, including objects that test refuses. out has no size check and
// must have room for one symbol per class and the terminator.
int list_class_symbols(char* out, obj* chain, bool by_square, obj_accept test, int* count)
{
    int symbols = 0;
    *count = 0;
    out[0] = '\0';
    for (obj* o = chain; o; o = next_of(o, by_square)) {
        ++*count;
        const char symbol = class_symbol(o->oclass);
        if (symbol && (!test || test(o)) && !std::strchr(out, symbol)) {
            out[symbols++] = symbol;
            out[symbols] = '\0';
        }
    }
    return symbols;
}

int count_class_groups(obj* chain, int flags)
{
    const bool by_square = (flags & qc_by_square) != 0;
    int groups = 0;
    // Goes class by class and leaves the inner loop at the first match, so two daggers and a ring
    // give 2. A class that pack_class_order does not list is not counted.
    for (const char* c = game_flags.pack_class_order; *c; ++c)
        for (obj* o = chain; o; o = next_of(o, by_square))
            if (o->oclass == *c && (!(flags & qc_worn) || is_worn_item(o))) {
                ++groups;
                break;
            }
    return groups;
}

// Returns the number of picks, with *picks an array the caller frees. Without picks *picks is null
// and the result is 0, or -1 when nothing passed test and olm_tell_empty is set, or -2 when the
// menu was cancelled and olm_tell_escape is set.
int object_list_menu(const char* prompt, obj** head, int flags, obj_pick** picks, int how,
                     obj_accept test)
{
    *picks = nullptr;
    // An empty chain goes on only when the hero's own entry will be shown; otherwise the answer is
    // 0, even with olm_tell_empty.
    if (!*head && !(flags & olm_engulfer))
        return 0;
    const bool by_square = (flags & olm_by_square) != 0;
    int n = 0;
    obj* last = nullptr;
    // Counts before any window is opened, so that empty and single results can be settled without
    // a menu. last is then the object for the single case.
    for (obj* o = *head; o; o = next_of(o, by_square))
        if (!test || test(o)) {
            ++n;
            last = o;
        }
    const bool engulfer_inventory = is_engulfer_inventory(*head);
    // The single-object shortcut below skips the check for items the engulfer wears, so here the
    // menu is shown and the refusal comes at the end.
    if (engulfer_inventory && n == 1 && (*head)->wornmask)
        flags &= ~olm_auto_single;
    // The hero's entry counts as a line of the menu. The shortcut must be off for it: with nothing
    // else to pick, n is 1 while last is still null.
    if (flags & olm_engulfer) {
        ++n;
        flags &= ~olm_auto_single;
    }
    if (n == 0)
        return (flags & olm_tell_empty) ? -1 : 0;
    if (n == 1 && (flags & olm_auto_single)) {
        *picks = static_cast<obj_pick*>(alloc_or_panic(sizeof(obj_pick)));
        (*picks)[0] = obj_pick{last, last->quan};
        return 1;
    }

    int mode = 0;
    // Setting 'f' sorts by name in every menu, 'l' only in menus that do not use the objects' own
    // letters. For a pack menu with 'l' the second branch applies and the order is by letter.
    // Sorting by class can be added to either.
    if (game_flags.sortloot == 'f' || (game_flags.sortloot == 'l' && !(flags & olm_own_letters)))
        mode |= sort_by_name;
    else if (flags & olm_own_letters)
        mode |= sort_by_letter;
    if (game_flags.sortpack)
        mode |= sort_by_class;
    if (flags & olm_feel_petrifier)
        mode |= sort_keep_petrifiers;
    sort_entry* sorted = sort_objects(head, mode, by_square, test);

    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    const bool grouped = (flags & olm_group_classes) != 0;
    // Without grouping, the one-character string gives exactly one pass, and its value is not
    // compared with anything.
    const char* passes = grouped ? game_flags.pack_class_order : "\x01";
    bool first_entry = true;
    for (const char* pass = passes; *pass; ++pass) {
        bool heading_shown = false;
        // The sorted array ends with an entry whose object is null.
        for (sort_entry* e = sorted; e->object; ++e) {
            obj* o = e->object;
            if (grouped && o->oclass != *pass)
                continue;
            // Stands before test, so a petrifying corpse in the array ends the menu even if the
            // filter would refuse it. Window and sorted array are both released on this way out,
            // and the result is 0, as if nothing had been picked.
            if ((flags & olm_feel_petrifier) && o->otyp == KIND_CORPSE
                && would_petrify_touch(o, false)) {
                live_port.destroy_dvwindow(window);
                describe_objects_here(0, false);
                free_sorted_objects(&sorted);
                return 0;
            }
            if (test && !test(o))
                continue;
            // Written only when a first entry of the class is about to follow, so a class without
            // entries gets no heading.
            if (grouped && !heading_shown) {
                add_menu_heading(window, class_header_text(*pass, false, heading_with_symbol(how)));
                heading_shown = true;
            }
            // Own letters win. Otherwise coins get '$', but only as the very first entry, and the
            // remaining lines carry no letter of their own.
            char letter = 0;
            if (flags & olm_own_letters)
                letter = o->letter;
            else if (first_entry && o->oclass == CLASS_COIN)
                letter = '$';
            // The object's address is the id, and it comes back in item.a_ptr when the line is
            // picked.
            add_menu_line(window, obj_to_glyph(o), menu_id_of_ptr(o), letter, kind_class_symbol(o),
                          0, obj_full_name_priced(o));
            first_entry = false;
        }
    }
    free_sorted_objects(&sorted);
    if (flags & olm_engulfer) {
        // n includes the hero, so more than 1 means that objects stand above him and a heading is
        // needed to set him apart.
        if (grouped && n > 1) {
            char heading[64];
            const bool animal = hero.ustuck && hero.ustuck->data
                                && (hero.ustuck->data->sp_flags1 & m1_animal);
            std::snprintf(heading, sizeof heading, "%s込まれている怪物", animal ? "飲み" : "巻き");
            add_menu_heading(window, heading);
        }
        // Cleared on each use, as the record lives on between menus. Only its address matters when
        // the pick comes back.
        hero_entry_record = {};
        hero_entry_record.quan = 1;
        char self[256];
        const int glyph = hero_is_hallucinating() ? species_to_glyph(random_species_index())
                                                  : hero_glyph();
        add_menu_line(window, glyph, menu_id_of_ptr(&hero_entry_record), '>', 0, 0,
                      an(describe_hero_self(self)));
    }
    menu_pick* chosen = nullptr;
    const int count = finish_menu(window, prompt, how, &chosen);
    if (count <= 0)
        return count < 0 && (flags & olm_tell_escape) ? -2 : 0;

    // Room for every pick; refused entries are skipped below, so k may end up smaller than count.
    obj_pick* kept = static_cast<obj_pick*>(alloc_or_panic(sizeof(obj_pick) * count));
    int k = 0;
    for (int i = 0; i < count; ++i) {
        obj* o = static_cast<obj*>(chosen[i].item.a_ptr);
        // Must be caught here, since the record is no real object and must not reach the caller.
        if (o == &hero_entry_record) {
            msg_you_cannot("自分自身は拾えない！");
            continue;
        }
        if (engulfer_inventory && o->wornmask) {
            msg_you_cannot("%sを拾えない．", owned_simple_name(o));
            continue;
        }
        // No count typed, or more than the stack: the whole stack.
        const long typed = chosen[i].count;
        // For a stack of 5, a count of -1 or 9 gives 5, and a count of 2 gives 2.
        kept[k++] = obj_pick{o, typed < 0 || typed > o->quan ? o->quan : typed};
    }
    // The port's array has been translated into kept and is released here; kept passes to the
    // caller unless every pick was refused.
    std::free(chosen);
    if (k == 0) {
        std::free(kept);
        return 0;
    }
    *picks = kept;
    return k;
}

// Offers classes and states, not single objects. The ids that come back are class numbers, the
// letters u, x, B, C, U and X, or the two category constants. The caller frees *picks, which is
// null whenever the result is 0.
int query_category(const char* prompt, obj* chain, int flags, menu_pick** picks, int how)
{
    *picks = nullptr;
    if (!chain)
        return 0;
    const bool by_square = (flags & qc_by_square) != 0;
    const bool worn = (flags & qc_worn) != 0;
    const obj_accept test = worn ? accept_worn : nullptr;
    const bool unpaid = (flags & qc_unpaid) && count_unpaid_items(chain) > 0;
    static constexpr struct {
        int bit;
        char letter;
        const char* text;
    } curse_entries[] = {
        {buc_blessed, 'B', "祝福されているとわかっているもの"},
        {buc_cursed, 'C', "呪われているとわかっているもの"},
        {buc_uncursed, 'U', "呪われていないとわかっているもの"},
        {buc_unknown, 'X', "祝福／呪いがわからないもの"},
    };
    // Runs parallel to curse_entries: offered[i] is set when the caller asked for that state and
    // the chain has a matching object.
    bool offered[4] = {};
    int offered_count = 0;
    for (int i = 0; i < 4; ++i)
        if ((flags & curse_entries[i].bit) && count_buc_category(chain, curse_entries[i].bit, test) > 0) {
            offered[i] = true;
            ++offered_count;
        }

    const int groups = count_class_groups(chain, flags);
    // With one class and no real choice besides it, the menu is skipped and that class is returned
    // as if picked. A single curse state does not force a menu, but two do, and so does an unpaid
    // or used-up line. The count of -1 means that no number was typed.
    if (groups == 1 && !unpaid && offered_count <= 1 && !(flags & qc_used_up)) {
        obj* found = nullptr;
        for (obj* o = chain; o && !found; o = next_of(o, by_square))
            if (!test || test(o))
                found = o;
        if (!found) {
            debug_trace(trace_tag, "query_category: no single object match");
            return 0;
        }
        *picks = static_cast<menu_pick*>(alloc_or_panic(sizeof(menu_pick)));
        (*picks)[0] = menu_pick{menu_id_of_int(found->oclass), -1};
        return 1;
    }

    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    if (flags & qc_select_all) {
        add_menu_line(window, NO_GLYPH, menu_id_of_int(category_everything), 'A', 0, 0,
                      worn ? "身につけられる物全て" : "全て");
        add_menu_line(window, NO_GLYPH, menu_id_of_int(0), 0, 0, 0, "");
    }
    // Runs through the entries in order. With the all-types line shown, that line takes 'a' and
    // the first class 'b'; without it, the first class takes 'a'.
    char selector = 'a';
    if ((flags & qc_all_types) && groups > 1) {
        add_menu_line(window, NO_GLYPH, menu_id_of_int(category_all_types), selector++, 0, 0,
                      worn ? "身につけるもの全て" : "全て");
    }
    for (const char* c = game_flags.pack_class_order; *c; ++c) {
        obj* member = nullptr;
        // Finds one object of the class that passes the worn test. It proves the class has
        // something to offer and supplies the group key.
        for (obj* o = chain; o && !member; o = next_of(o, by_square))
            if (o->oclass == *c && (!test || test(o)))
                member = o;
        if (!member)
            continue;
        add_menu_line(window, NO_GLYPH, menu_id_of_int(*c), selector++, kind_class_symbol(member),
                      0, class_header_text(*c, false, heading_with_symbol(how)));
        // Letters from 'u' on are kept for the fixed lines below, where 'u' and 'x' would clash.
        // The check follows the increment, so handing out 't' already ends the menu, while entries
        // 'a' to 's' are accepted.
        if (selector >= 'u') {
            impossible("query_category: too many categories");
            live_port.destroy_dvwindow(window);
            return 0;
        }
    }
    if (unpaid || (flags & qc_used_up) || offered_count > 0)
        add_menu_line(window, NO_GLYPH, menu_id_of_int(0), 0, 0, 0, "");
    if (unpaid)
        add_menu_line(window, NO_GLYPH, menu_id_of_int('u'), 'u', 0, 0, "未払のもの");
    if (flags & qc_used_up)
        add_menu_line(window, NO_GLYPH, menu_id_of_int('x'), 'x', 0, 0, "未払で使ってしまったもの");
    // The letter serves both as key and as id, and is the same code that menu_class_add
    // understands.
    for (int i = 0; i < 4; ++i)
        if (offered[i])
            add_menu_line(window, NO_GLYPH, menu_id_of_int(curse_entries[i].letter),
                          curse_entries[i].letter, 0, 0, curse_entries[i].text);
    menu_pick* chosen = nullptr;
    const int count = finish_menu(window, prompt, how, &chosen);
    // Cancelling and choosing nothing both give 0 here, unlike in object_list_menu.
    if (count <= 0)
        return 0;
    *picks = chosen;
    return count;
}

// Asks for classes in one typed line. True means the answer is in classes and the two flags; false
// means an empty chain, an escape, or a wish for a menu, which only a nonzero *menu_on_demand
// tells apart. classes must have room for class_list_size bytes, and the shared filter is filled
// along the way.
bool ask_object_classes(char* classes, bool* one_at_a_time, bool* everything, const char* action,
                        obj* chain, bool by_square, int* menu_on_demand)
{
    classes[0] = '\0';
    *one_at_a_time = false;
    *everything = false;
    if (menu_on_demand)
        *menu_on_demand = 0;
    // Each class symbol enters once, so 17 + 3 + 1 + 6 = 27 characters and the terminator are the
    // most that the unchecked appends below can produce.
    char symbols[class_symbols_size];
    int count = 0;
    const int s = list_class_symbols(symbols, chain, by_square, nullptr, &count);
    if (s == 0)
        return false;
    // With a single class the answer is known in advance, and the general letters are not offered.
    if (s == 1) {
        classes[0] = static_cast<char>(char_to_object_class(symbols[0]));
        classes[1] = '\0';
    } else {
        std::strcat(symbols, " aA");
        std::strcat(symbols, chain == invent ? "i" : ":");
    }
    // The menu letter is shown only to callers that passed a place for the answer.
    if (count != 0 && menu_on_demand)
        std::strcat(symbols, "m");
    if (chain_has_unpaid(chain, by_square))
        std::strcat(symbols, "u");
    int blessed, uncursed, cursed, unknown, other;
    buc_counts(chain, by_square, &blessed, &uncursed, &cursed, &unknown, &other);
    if (blessed)
        std::strcat(symbols, "B");
    if (uncursed)
        std::strcat(symbols, "U");
    if (cursed)
        std::strcat(symbols, "C");
    if (unknown)
        std::strcat(symbols, "X");
    // Just the one class symbol and nothing else to ask about: its class is returned without a
    // question, and the shared filter is not touched.
    if (std::strlen(symbols) < 2)
        return true;

    char prompt[256];
    // A pack with weapons and rings, all known to be uncursed, and a menu allowed gives the
    // choices ")= aAimU" when the weapon comes first.
    std::snprintf(prompt, sizeof prompt, "どの種類のものを%sか？[%s]", verb_polite(action), symbols);
    bool menu_seen = false;
    bool filtered = false;
    bool not_everything = false;
    bool ask = true;
    // Repeats only after ':' or 'i', which show something and then put the same question again.
    while (ask) {
        ask = false;
        char answer[answer_size] = "";
        live_port.getlin(prompt, answer);
        answer[answer_size - 1] = '\0';
        if (answer[0] == '\033')
            return false;
        // Also drops the class filled in above for a single-class chain, so that the typed answer
        // alone counts.
        classes[0] = '\0';
        *one_at_a_time = false;
        *everything = false;
        menu_seen = false;
        filtered = false;
        not_everything = false;
        // Whatever an answer cut short by a look at the pile had chosen is
        // forgotten with it: only the answer given after the look counts.
        menu_class_add(0);
        // Moves by whole characters, so the second byte of a two-byte character is not read as a
        // letter of its own.
        for (const char* p = answer; *p && !ask; p += sjis_char_length(p)) {
            const unsigned char c = static_cast<unsigned char>(*p);
            // A two-byte character, or the lead byte of one cut off, names
            // nothing: its second byte may look like a class letter.
            if (sjis_char_length(p) != 1 || c >= 0x80)
                continue;
            if (c == ' ')
                continue;
            if (c == 'A') {
                *one_at_a_time = true;
            } else if (c == 'a') {
                *everything = true;
            } else if (c == ':') {
                simple_look(chain, by_square);
                // Looking through a container's contents counts as having examined it.
                if (chain && chain->where == OBJ_CONTAINED && chain->container)
                    obj_set(chain->container, os_contents_known, true);
                ask = true;
            } else if (c == 'i') {
                show_inventory(nullptr, false);
                ask = true;
            } else if (c == 'm') {
                menu_seen = true;
            } else if (std::strchr("uBUCX", c)) {
                // Curse and unpaid letters go into the shared filter alone and leave classes
                // empty; filtered remembers them for the menu answer below.
                menu_class_add(c);
                filtered = true;
            } else if (std::strchr(symbols, c)) {
                const int object_class = char_to_object_class(c);
                // A class goes both into the shared filter and into the caller's list. These
                // symbols are tested last, after all the letters with a fixed meaning.
                menu_class_add(object_class);
                append_unique(classes, class_list_size, static_cast<char>(object_class));
            } else {
                // The wording depends on comparing action as text, so a caller's verb has to match
                // these strings exactly; any other verb gets the message about the pack.
                if (std::strcmp(action, "拾う") == 0)
                    msg_plain("%cは%sにない．", c, "ここ");
                else if (std::strcmp(action, "取り出す") == 0)
                    msg_plain("%cは%sにない．", c, "の中");
                else
                    msg_you("%cは持っていない．", c);
                not_everything = true;
            }
        }
    }
    // -2 asks for a full menu and -3 for one narrowed by the answer. "m" alone gives -2, while
    // "mB" gives -3 because of the state, and "m" with a class symbol gives -3 because of the
    // class. When the caller takes no menu answer, 'm' has no effect.
    if (menu_seen && menu_on_demand) {
        *menu_on_demand = ((*everything || !classes[0]) && !filtered) ? -2 : -3;
        return false;
    }
    // Without a class, only a clean 'a' means everything. An empty line, "B" alone, or 'a'
    // together with an unknown letter all turn into asking object by object; with "B" the shared
    // filter still holds the state.
    if (!classes[0] && (!*everything || not_everything)) {
        *one_at_a_time = true;
        *everything = false;
    }
    return true;
}

void simple_look(obj* chain, bool by_square)
{
    // Checked first, because next_of below reads the object.
    if (!chain) {
        impossible("simple_look(null)");
        return;
    }
    // A lone object is named in the message line, and no window is opened for it.
    if (!next_of(chain, by_square)) {
        msg_plain("%s", obj_full_name(chain));
        return;
    }
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.putstr(window, 0, "");
    for (obj* o = chain; o; o = next_of(o, by_square))
        live_port.putstr(window, 0, obj_full_name(o));
    live_port.display_dvwindow(window, true);
    live_port.destroy_dvwindow(window);
}
