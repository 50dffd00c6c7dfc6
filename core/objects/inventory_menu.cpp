// The inventory display: the inventory command and menu with its one-line
// form and the debug identify menu, the inventory line, the class headings,
// the sort every object menu goes through, and the second menu window kept
// while the port shows the inventory permanently.
#include "core/monsters/species_numbers.h"
#include "core/objects/inventory_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/commands/command_table.h"
#include "core/display/default_symbols.h"
#include "core/display/glyphs.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/options/flags.h"
#include "jp/kanji.h"

// Orders the pack in a temporary array and hands it line by line to the port's menu.
// inventory_menu picks the window, settles whether a one-line choice will do, has sort_objects
// build the array and add_object_entries show it, then turns the pick into a letter or an
// identification. Sort keys are computed once per entry, so the comparison itself mostly reads
// stored values. The heading buffer, the line buffer and the second window outlive each call:
// returned text is overwritten by the next call of the same function, and the heading buffer and
// the window have their own release functions.
int identify_override = 0;

namespace {

constexpr char ESC = 27;

// With perm_invent the port's inventory window always shows the whole
// pack, so a partial list needs a window of its own.
int cached_menu_window = WIN_NONE;

// The pointer and its size change together: null and 0 mean that nothing is allocated, which makes
// the next heading allocate.
char* header_buffer = nullptr;
std::size_t header_size = 0;

// Indexed by class number, so the order must follow the class constants. Entry 0 is null and must
// not reach a format; class_header_text keeps it out by asking for a class above 0.
constexpr const char* class_heading_names[object_class_count] = {
    nullptr, "妙な物体", "武器", "鎧", "指輪", "魔除け", "道具", "食料", "薬", "巻物",
    "魔法書", "杖", "金貨", "宝石", "岩または彫像", "鉄球", "鎖", "毒",
};
constexpr char contained_heading[] = "詰められた道具";

// The class order while sortpack is off.
constexpr char default_class_order[] = {
    CLASS_COIN, CLASS_AMULET, CLASS_RING, CLASS_WAND, CLASS_POTION, CLASS_SCROLL,
    CLASS_SPELLBOOK, CLASS_GEM, CLASS_FOOD, CLASS_TOOL, CLASS_WEAPON, CLASS_ARMOR,
    CLASS_ROCK, CLASS_BALL, CLASS_CHAIN, 0,
};

bool letter_listed(const char* letters, char letter)
{
    // A null list lets every object through. The test for a zero letter is needed because strchr
    // would find the terminator and report a match.
    return !letters || (letter != '\0' && std::strchr(letters, letter));
}

int erosion_level(const obj* o)
{
    // The worse of the two erosion fields counts, not their sum: 1 and 3 give 3, while 2 and 2
    // give 2.
    return std::max(obj_state_field(o, os_erosion_shift, 2), obj_state_field(o, os_erosion2_shift, 2));
}

// --- Sorting ---

const char* class_order()
{
    return game_flags.sortpack ? game_flags.pack_class_order : default_class_order;
}

int class_key_of(int object_class)
{
    // The key is the place in the order string, counted from 1. In the default order coins get 1
    // and chains 15; venom, which is absent there, gets 16 and anything else 17. Class 0 is tested
    // first because strchr would match it to the string's terminator.
    const char* order = class_order();
    const int length = static_cast<int>(std::strlen(order));
    if (const char* at = object_class ? std::strchr(order, object_class) : nullptr)
        return static_cast<int>(at - order) + 1;
    return object_class == CLASS_VENOM ? length + 1 : length + 2;
}

int weapon_subclass(int skill)
{
    // The narrow negative range must be tested before the general one: -22 gives 1, but -25 falls
    // through to 3. The results are sort ranks, lowest first.
    if (skill >= -23 && skill <= -21)
        return 1;                       // ammunition
    if (skill >= 21 && skill <= 23)
        return 2;                       // launchers
    if (skill < 0)
        return 3;                       // missiles
    if (skill == 1 || skill == 2 || skill == 18)
        return 4;                       // daggers, knives, spears
    if (skill == 17 || skill == 20)
        return 6;                       // polearms, lances
    return 5;
}

int armor_subclass(int category)
{
    // The category is the kind's skill field, which classify passes for armour. The ranks set the
    // order within the class, and an unlisted category goes last.
    switch (category) {
    case ARM_HELM: return 1;
    case ARM_GLOVES: return 2;
    case ARM_BOOTS: return 3;
    case ARM_SHIELD: return 4;
    case ARM_CLOAK: return 5;
    case ARM_SHIRT: return 6;
    case ARM_SUIT: return 7;
    default: return 8;
    }
}

int tool_subclass(const obj* o, bool seen)
{
    const int k = o->otyp;
    // Once known for what they are, the bag and the horn hand out things
    // rather than hold them.
    if ((k == KIND_BAG_OF_TRICKS || k == KIND_HORN_OF_PLENTY) && seen && kind_identified(k))
        return 2;
    // This range includes the bag of tricks, so the test for an identified one has to come first.
    // A bag not yet identified stays among the containers.
    if (k >= KIND_LARGE_BOX && k <= KIND_BAG_OF_TRICKS)
        return 1;
    // The bell between the harps and the bugle is no instrument.
    if ((k >= KIND_WOODEN_FLUTE && k <= KIND_MAGIC_HARP)
        || (k >= KIND_BUGLE && k <= KIND_DRUM_OF_EARTHQUAKE))
        return 3;
    return 4;
}

int food_subclass(const obj* o)
{
    // The ranks do not follow the order of the tests: ordinary food, which passes them all, gets 2
    // and so comes right after slime molds and before tins.
    if (o->otyp == KIND_SLIME_MOLD)
        return 1;
    if (o->otyp == KIND_TIN)
        return 3;
    if (o->otyp == KIND_EGG)
        return 4;
    if (o->otyp == KIND_CORPSE)
        return 5;
    if (obj_has(o, os_glob))
        return 6;
    return 2;
}

int gem_subclass(const obj* o, bool seen)
{
    // Glass and gemstones share rank 1 while unseen and rank 2 while seen but unidentified, so the
    // order does not tell them apart. Once identified, gemstones get 3 and glass 4. Other
    // materials use 5 to 8, and a rock gets 8 only when seen.
    const bool known = kind_identified(o->otyp);
    switch (kind_material(object_kinds[o->otyp])) {
    case MAT_GLASS: return !seen ? 1 : known ? 4 : 2;
    case MAT_GEMSTONE: return !seen ? 1 : known ? 3 : 2;
    default: return !seen ? 5 : o->otyp == KIND_ROCK ? 8 : known ? 7 : 6;
    }
}

void classify(sort_entry& e)
{
    // Sorting has a side effect: the object itself is marked as seen. That has to happen before
    // the flag is read, since the subclass and discovery keys depend on it.
    obj* o = e.object;
    // Listing an object lets a hero who can see look at it.
    if (!hero_is_blind())
        obj_set(o, os_appearance_seen, true);
    const bool seen = obj_has(o, os_appearance_seen);
    e.class_key = static_cast<std::int8_t>(class_key_of(o->oclass));
    // Classes without subclasses keep 1 throughout, so the discovery key decides next among their
    // objects.
    int sub = 1;
    switch (o->oclass) {
    case CLASS_WEAPON: sub = weapon_subclass(object_kinds[o->otyp].skill); break;
    case CLASS_ARMOR: sub = armor_subclass(object_kinds[o->otyp].skill); break;
    case CLASS_TOOL: sub = tool_subclass(o, seen); break;
    case CLASS_FOOD: sub = food_subclass(o); break;
    case CLASS_GEM: sub = gem_subclass(o, seen); break;
    default: break;
    }
    e.subclass_key = static_cast<std::int8_t>(sub);
    const object_kind& kind = object_kinds[o->otyp];
    // 1 is unseen, 2 seen but unidentified, 3 the same with a name the player gave the kind, and 4
    // identified or of a kind that has no separate description.
    int discovery = 4;
    if (!seen)
        discovery = 1;
    else if (!kind_identified(o->otyp) && kind_description(o->otyp))
        discovery = kind.called ? 3 : 2;
    e.discovery_key = static_cast<std::int8_t>(discovery);
}

// The name the loot order compares: the plain single name without what
// would split like objects apart (dilution, a towel's wetness, a glob's
// weight, a given name), lower-cased so that case does not count. Owned.
char* make_sort_name(obj* o)
{
    // The state bits that may be altered below. The restoring step uses this mask, so any further
    // bit cleared for naming must be added here too.
    constexpr std::uint32_t changed_bits = (3u << os_erosion_shift) | os_cursed | os_blessed;
    const std::uint32_t saved_state = o->state;
    const std::int8_t saved_enchant = o->enchant;
    const std::uint32_t saved_weight = o->owt;
    const bool saved_debug = game_flags.debug_mode;
    char* saved_given = nullptr;
    if (o->oclass == CLASS_POTION) {
        set_obj_state_field(o, os_erosion_shift, 2, 0);
        // Water also loses its blessed and cursed bits for the naming, so that they cannot change
        // the name. Such potions then tie on name, and curse_rank separates them where the status
        // is known.
        if (o->otyp == KIND_WATER)
            o->state &= ~(os_cursed | os_blessed);
    } else if (o->otyp == KIND_TOWEL) {
        o->enchant = 0;
    } else if (obj_has(o, os_glob)) {
        o->owt = 200;
    }
    // The given name is only detached, not freed, and the same condition puts it back after
    // naming. Artifacts keep theirs.
    if (!o->artifact && o->extra) {
        saved_given = o->extra->given_name;
        o->extra->given_name = nullptr;
    }
    // Debug mode is switched off for the one naming call and put back at once, so the sort name
    // does not depend on it.
    game_flags.debug_mode = false;
    const char* plain = base_or_corpse_name_single(o);
    game_flags.debug_mode = saved_debug;
    if (!o->artifact && o->extra)
        o->extra->given_name = saved_given;
    // Naming may have marked the appearance seen: only the bits changed
    // here go back.
    o->state = (o->state & ~changed_bits) | (saved_state & changed_bits);
    o->enchant = saved_enchant;
    o->owt = saved_weight;

    // A letter after the name sorts towels by wetness and globs by size.
    char tail[2] = {};
    if (o->otyp == KIND_TOWEL)
        tail[0] = o->enchant <= 0 ? 'z' : o->enchant <= 2 ? 'y' : 'x';
    else if (obj_has(o, os_glob))
        tail[0] = o->owt <= 100 ? 'a' : o->owt <= 300 ? 'b' : o->owt <= 500 ? 'c' : 'd';
    const std::size_t length = std::strlen(plain);
    // Two extra bytes hold the tail letter and the terminator. Without a letter both are zero, so
    // the name still ends properly.
    char* name = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 2)));
    std::memcpy(name, plain, length);
    std::memcpy(name + length, tail, 2);
    return lowercase_text(name);
}

int letter_key(char letter)
{
    // The keys run $ 1, a to z 2 to 27, A to Z 28 to 53, # 54 and anything else 55. Comparing the
    // characters directly would put capitals before small letters.
    if (letter == '$')
        return 1;
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a' + 2;
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A' + 28;
    return letter == '#' ? 54 : 55;
}

int curse_rank(const obj* o)
{
    // Unknown status ranks 0, so the order gives nothing away. sorts_before puts higher ranks
    // first: blessed, uncursed, cursed, unknown.
    if (!obj_has(o, os_buc_known))
        return 0;
    return obj_has(o, os_blessed) ? 3 : obj_has(o, os_cursed) ? 1 : 2;
}

int shown_enchantment(const obj* o)
{
    if (!kind_has(object_kinds[o->otyp], kb_shows_stats) || o->oclass == CLASS_FOOD)
        return 0;
    // An unknown enchantment becomes -1000, below any value of a signed byte, so these objects
    // come after those whose enchantment is known, whatever the real number is.
    return obj_has(o, os_stats_known) ? o->enchant : -1000;
}

// Whether a sorts before b; a strict order, since the list position ends
// every tie.
bool sorts_before(const sort_entry& a, const sort_entry& b, int mode)
{
    const bool by_letter = mode & sort_by_letter;
    // Sorting by letter alone skips the class. With both modes the class comes first and the
    // letter directly after it; subclass and discovery are left out, as they would break up the
    // letters within a class.
    if (!by_letter || (mode & sort_by_class)) {
        if (a.class_key != b.class_key)
            return a.class_key < b.class_key;
        if (!by_letter) {
            if (a.subclass_key != b.subclass_key)
                return a.subclass_key < b.subclass_key;
            if (a.discovery_key != b.discovery_key)
                return a.discovery_key < b.discovery_key;
        }
    }
    if (by_letter) {
        const int ka = letter_key(a.object->letter), kb = letter_key(b.object->letter);
        if (ka != kb)
            return ka < kb;
    }
    if (mode & sort_by_name) {
        const obj* x = a.object;
        const obj* y = b.object;
        // Both names must have been made beforehand; sort_objects does so whenever this mode is
        // set. The comparisons below matter only for equal names, and put the better object first.
        if (const int c = std::strcmp(a.name, b.name))
            return c < 0;
        if (curse_rank(x) != curse_rank(y))
            return curse_rank(x) > curse_rank(y);
        if (obj_has(x, os_greased) != obj_has(y, os_greased))
            return obj_has(x, os_greased);
        if (erosion_level(x) != erosion_level(y))
            return erosion_level(x) < erosion_level(y);
        // Proofing counts only when the hero knows of it; otherwise the order would reveal it.
        const bool proof_x = obj_has(x, os_proof_known) && obj_has(x, os_erodeproof);
        const bool proof_y = obj_has(y, os_proof_known) && obj_has(y, os_erodeproof);
        if (proof_x != proof_y)
            return proof_x;
        if (shown_enchantment(x) != shown_enchantment(y))
            return shown_enchantment(x) > shown_enchantment(y);
    }
    return a.position < b.position;
}

bool is_petrifier_corpse(const obj* o)
{
    return o->otyp == KIND_CORPSE
           && (o->species == PM_CHICKATRICE || o->species == PM_COCKATRICE);
}

// --- The inventory menu ---

void add_heading(int window, const char* text)
{
    const menu_id none = menu_id_of_int(0);
    live_port.add_menu(window, NO_GLYPH, &none, 0, 0, iflags.menu_headings, text, false);
}

void add_plain_line(int window, const char* text)
{
    const menu_id none = menu_id_of_int(0);
    live_port.add_menu(window, NO_GLYPH, &none, 0, 0, 0, text, false);
}

// The identifier of the debug menu's line for every unidentified object.
constexpr char identify_all_marker = '_';

void add_debug_identify_heading(int window)
{
    const int unidentified = count_unidentified(invent);
    char text[128];
    std::snprintf(text, sizeof text, "Debug Identify%s%s",
                  unidentified ? " -- unidentified or partially identified item" : "",
                  unidentified > 1 ? "s" : "");
    add_heading(window, text);
    // With nothing left to identify the heading is followed by a plain note, and no line for all
    // objects is added.
    if (!unidentified) {
        add_plain_line(window, "(all items are permanently identified already)");
        return;
    }
    std::snprintf(text, sizeof text, "select %s to permanently identify",
                  unidentified == 1 ? "it" : "any or all of them");
    if (unidentified > 1) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, " (%s for all)",
                      ctrl_char_text(identify_override));
    }
    // The address of the marker serves as the identifier. It can never equal an object's address,
    // so identify_picks can tell this line from the objects. The command's own key goes in as the
    // group key.
    const menu_id all = menu_id_of_ptr(&identify_all_marker);
    live_port.add_menu(window, NO_GLYPH, &all, '_', static_cast<char>(identify_override), 0, text,
                       false);
}

// The entries of the sorted pack; the number added.
int add_object_entries(int window, const sort_entry* sorted, const char* letters, bool debug_id,
                       bool want_reply)
{
    // With sortpack the sorted array is walked once for each class character here, and an object
    // whose class is missing from the string is never listed. That is why venom is appended when
    // the pack order lacks it.
    char passes[object_class_count + 2] = {};
    if (game_flags.sortpack) {
        std::snprintf(passes, sizeof passes, "%s", game_flags.pack_class_order);
        if (!std::strchr(passes, CLASS_VENOM))
            append_char(passes, CLASS_VENOM);
    } else {
        passes[0] = 0x7F;               // one pass, the class left unchecked
    }
    int added = 0;
    for (const char* pass = passes; *pass; ++pass) {
        bool heading_shown = false;
        for (const sort_entry* e = sorted; e->object; ++e) {
            obj* o = e->object;
            if (!letter_listed(letters, o->letter))
                continue;
            if (game_flags.sortpack && o->oclass != *pass)
                continue;
            if (debug_id && !not_fully_identified(o))
                continue;
            // The heading waits for the first object that passes the filters, so a class with
            // nothing to show gets no heading.
            if (game_flags.sortpack && !heading_shown) {
                add_heading(window, class_header_text(o->oclass, false,
                                                      want_reply && iflags.menu_objsyms));
                heading_shown = true;
            }
            // The identifier's form must match how the pick is read back: identify_picks takes a
            // pointer, inventory_menu a character.
            const menu_id id = debug_id ? menu_id_of_ptr(o) : menu_id_of_char(o->letter);
            const char group = debug_id ? default_object_classes[o->oclass].ch : 0;
            live_port.add_menu(window, obj_to_glyph(o), &id, o->letter, group, 0,
                               obj_full_name(o), false);
            ++added;
        }
    }
    return added;
}

// The debug identify menu's picks: identifying makes the port refresh the
// inventory, which must not filter by the override again.
void identify_picks(const menu_pick* picks, int n)
{
    identify_override = 0;
    for (int i = 0; i < n; ++i) {
        if (picks[i].item.a_cptr == &identify_all_marker) {
            identify_in_pack(0, false);
            continue;
        }
        obj* o = static_cast<obj*>(picks[i].item.a_ptr);
        // An object may be picked together with the line for all of them and be identified by
        // then, so it is checked again.
        if (not_fully_identified(o))
            identify_one(o);
    }
}

int pack_size_of_interest()
{
    // Only none, one or several matters to the caller, so 2 stands for two or more and the list
    // need not be walked.
    return !invent ? 0 : !invent->nobj ? 1 : 2;
}

}  // namespace

// --- The inventory line ---

const char* inv_line(obj* o, const char* text, char letter, bool period, long cost, long quan)
{
    static char line[512];
    const bool cost_form = cost != 0 || letter == '*';
    // With fixinv the object's own letter replaces the one passed in. A line in cost form without
    // the period keeps the caller's letter, so a '*' passed for a total survives.
    if (o && game_flags.fixinv && letter != '>' && letter != '-' && (!cost_form || period))
        letter = o->letter;
    // The count is changed in the object itself, because the full name is made from it, and put
    // back before returning. Nothing in between may return early.
    const std::int32_t saved_quan = o ? o->quan : 0;
    if (o && quan)
        o->quan = static_cast<std::int32_t>(quan);
    if (!text)
        text = o ? obj_full_name(o) : "";
    int written;
    if (!cost_form)
        written = std::snprintf(line, sizeof line, "%c - %s%s", letter, text, period ? "．" : "");
    else if (iflags.menu_tab_sep)
        written = std::snprintf(line, sizeof line, "%c - %s\t%6ld%s", letter, text, cost,
                                currency_word(cost));
    else
        written = std::snprintf(line, sizeof line, "%c - %-45s %6ld%s", letter, text, cost,
                                currency_word(cost));
    // snprintf returns the length it wanted, so 512 or more means the line was cut. The cut may
    // split a two-byte character, whose stray first byte is then removed.
    if (written >= static_cast<int>(sizeof line))
        drop_cut_lead_byte(line);
    if (o)
        o->quan = saved_quan;
    return line;
}

void print_inv_entry(obj* o, const char* suffix, long quan)
{
    if (!suffix)
        suffix = "";
    const char letter = letter_of(o);
    // The period is asked for only when the suffix is empty; otherwise the suffix ends the
    // sentence.
    msg_plain("%s%s", inv_line(o, nullptr, letter, *suffix == '\0', 0, quan), suffix);
}

// --- Class headings ---

const char* class_header_text(int object_class, bool unpaid, bool show_symbol)
{
    const bool real_class = object_class > 0 && object_class < object_class_count;
    const char* name = real_class ? class_heading_names[object_class]
                       : object_class == class_contained ? contained_heading
                                                         : "";
    char symbol_part[16] = "";
    if (real_class && show_symbol)
        std::snprintf(symbol_part, sizeof symbol_part, "  ('%c')",
                      default_object_classes[object_class].ch);
    const char* unpaid_word = unpaid ? "未払いの" : "";
    // With a symbol shown, names shorter than 7 bytes are padded so that the symbols line up. The
    // size below therefore counts at least 7 for the name.
    const int pad = real_class && show_symbol ? 7 : 0;
    const std::size_t needed = std::strlen(unpaid_word) + std::max<std::size_t>(std::strlen(name), pad)
                               + std::strlen(symbol_part) + 1;
    // The buffer only grows, with 10 bytes to spare: a need of 24 allocates 34, and later headings
    // of up to 34 bytes, terminator included, reuse it.
    if (needed > header_size) {
        std::free(header_buffer);
        header_size = needed + 10;
        header_buffer = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(header_size)));
    }
    std::snprintf(header_buffer, header_size, "%s%-*s%s", unpaid_word, pad, name, symbol_part);
    return header_buffer;
}

void free_class_header_buffer()
{
    std::free(header_buffer);
    header_buffer = nullptr;
    header_size = 0;
}

// --- Sorting ---

sort_entry* sort_objects(obj** head, int mode, bool by_square, obj_accept accept)
{
    // The whole list is counted before filtering. That may allocate more than is used, but always
    // leaves room for the terminator, even for an empty list.
    int count = 0;
    for (obj* o = *head; o; o = by_square ? o->nexthere : o->nobj)
        ++count;
    auto* entries = static_cast<sort_entry*>(
        alloc_or_panic(static_cast<std::uint32_t>((count + 1) * sizeof(sort_entry))));
    int n = 0;
    for (obj* o = *head; o; o = by_square ? o->nexthere : o->nobj) {
        // Pick-up keeps these to warn of touching them, whatever the filter.
        const bool kept = (mode & sort_keep_petrifiers) && is_petrifier_corpse(o);
        if (accept && !accept(o) && !kept)
            continue;
        // The position counts accepted objects only, and breaks ties later.
        entries[n] = sort_entry{o, nullptr, n, 0, 0, 0};
        ++n;
    }
    entries[n] = sort_entry{nullptr, nullptr, -1, 0, 0, 0};

    // The petrifier flag belongs to the filter, not the order. Left in, a mode of that flag alone
    // would sort by class instead of keeping the list order.
    const int order = mode & ~sort_keep_petrifiers;
    if (order && n > 1) {
        // This has to agree with the condition in sorts_before under which classes are compared;
        // otherwise it would compare keys that are still 0.
        const bool classified = !(order & sort_by_letter) || (order & sort_by_class);
        for (int i = 0; i < n; ++i) {
            if (classified)
                classify(entries[i]);
            if (order & sort_by_name)
                entries[i].name = make_sort_name(entries[i].object);
        }
        std::sort(entries, entries + n, [order](const sort_entry& a, const sort_entry& b) {
            return sorts_before(a, b, order);
        });
        // Names are needed only for the comparison. Freeing them here leaves free_sorted_objects
        // just the array to release; where no name was made, free gets null, which does nothing.
        for (int i = 0; i < n; ++i) {
            std::free(entries[i].name);
            entries[i].name = nullptr;
        }
    }
    return entries;
}

void free_sorted_objects(sort_entry** entries)
{
    // Only the array goes; the objects belong to their list. The caller's pointer is cleared as
    // well.
    std::free(*entries);
    *entries = nullptr;
}

// --- The inventory menu ---

char inventory_menu(const char* letters, const char* extra_choice, const char* title,
                    bool want_reply, long* count)
{
    // Read once at the start, because identify_picks clears the override while this call still
    // needs to know which kind of menu it is.
    const bool debug_id = game_flags.debug_mode && identify_override != 0;
    if (letters && !*letters)
        letters = nullptr;

    int window = inventory_window;
    if (iflags.perm_invent && (letters || extra_choice || debug_id)) {
        if (cached_menu_window == WIN_NONE)
            cached_menu_window = live_port.create_dvwindow(WIN_MENU);
        window = cached_menu_window;
    }

    int n;
    if (iflags.perm_invent && !letters && !want_reply)
        n = 2;                          // the permanent window is refreshed
    else if (letters)
        n = static_cast<int>(std::strlen(letters));
    else
        n = pack_size_of_interest();
    // n only chooses between message, one-line form and menu. A lone object without letters rises
    // from 1 to 2 and gets a menu, while the letters "b" stay at 1 and get one line. An extra
    // choice with an empty pack gives 1, so the one-line form then offers just '-'.
    if (extra_choice || (n == 1 && (!letters || debug_id)))
        ++n;

    if (n == 0) {
        msg_plain("%s．", "何も持っていない");
        return 0;
    }
    // Letters are reassigned before sorting, because the sort, the filter and the menu identifiers
    // all read them.
    if (!game_flags.fixinv)
        reassign_inventory_letters();

    if (n == 1 && !iflags.force_invmenu) {
        if (count)
            *count = -1;
        if (extra_choice)
            return live_port.message_choice(
                '-', PICK_ONE, inv_line(nullptr, extra_choice, '-', true, 0, 0));
        obj* o = invent;
        while (o && letters && o->letter != letters[0])
            o = o->nobj;
        // The requested letter belongs to no object in the pack, which counts as no choice.
        if (!o)
            return 0;
        return live_port.message_choice(o->letter, want_reply ? PICK_ONE : PICK_NONE,
                                        inv_line(o, nullptr, letters ? letters[0] : o->letter,
                                                 true, 0, 0));
    }

    const int mode = (game_flags.sortloot == 'f' ? sort_by_name : sort_by_letter)
                     | (game_flags.sortpack ? sort_by_class : 0);
    // The whole pack is sorted without a filter; add_object_entries applies the letters and the
    // debug test while listing.
    sort_entry* sorted = sort_objects(&invent, mode, false, nullptr);
    live_port.start_menu(window);
    if (debug_id) {
        add_debug_identify_heading(window);
    } else if (extra_choice) {
        if (game_flags.sortpack)
            add_heading(window, "Miscellaneous");
        const menu_id id = menu_id_of_char('-');
        live_port.add_menu(window, NO_GLYPH, &id, '-', 0, 0, extra_choice, false);
    }
    int added = add_object_entries(window, sorted, letters, debug_id, want_reply);
    // The forced menu also offers '*', which goes back to the caller as the chosen character like
    // any letter. It counts as an added line.
    if (iflags.force_invmenu && letters && want_reply) {
        add_heading(window, "特殊");
        const menu_id id = menu_id_of_char('*');
        live_port.add_menu(window, NO_GLYPH, &id, '*', 0, 0, "(全ての一覧)", false);
        ++added;
    }
    // The array can go before the menu is shown, since the identifiers hold letters or object
    // pointers and never point into it.
    free_sorted_objects(&sorted);
    // An empty permanent window still shows a line, and the reply is dropped because there is
    // nothing to choose.
    if (iflags.perm_invent && !letters && added == 0) {
        add_plain_line(window, "何も持っていない");
        want_reply = false;
    }
    live_port.end_menu(window, title && *title ? title : nullptr);

    menu_pick* picks = nullptr;
    const int how = debug_id ? PICK_ANY : want_reply ? PICK_ONE : PICK_NONE;
    const int chosen = live_port.select_menu(window, how, &picks);
    char result = 0;
    // A negative number means the menu was cancelled and gives ESC. Choosing nothing gives 0, and
    // so do debug picks. In the menu *count is written only for an ordinary choice, so callers
    // must set it beforehand.
    if (chosen < 0) {
        result = ESC;
    } else if (chosen > 0 && debug_id) {
        identify_picks(picks, chosen);
    } else if (chosen > 0) {
        result = picks[0].item.a_char;
        if (count)
            *count = picks[0].count;
    }
    std::free(picks);
    return result;
}

char show_inventory(const char* letters, bool want_reply)
{
    return inventory_menu(letters, nullptr, nullptr, want_reply, nullptr);
}

int inventory_command()
{
    show_inventory(nullptr, false);
    return 0;
}

void close_inv_menu_window()
{
    // Safe to call when no partial list was ever shown. Resetting the handle afterwards makes the
    // next partial list create a new window instead of using the destroyed one.
    if (cached_menu_window == WIN_NONE)
        return;
    live_port.destroy_dvwindow(cached_menu_window);
    cached_menu_window = WIN_NONE;
}
