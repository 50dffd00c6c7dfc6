// Symbol sets and glyph mapping: loads the default, primary and rogue-level
// symbols into the tables ports draw from, maps a glyph to its character and
// colour, and writes and expands the glyph escapes that texts carry.
#include "core/display/symbols.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/default_symbols.h"
#include "core/display/glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/system_options.h"
#include "jp/kanji.h"

// Ports draw only from shown_symbols, which is a merged copy. A change to the primary, rogue or
// override tables is not seen until show_from runs again, through activate_symbol_set or a
// non-zero set_shown_symbols.
unsigned char shown_symbols[symbol_count];
unsigned char primary_symbols[symbol_count];
unsigned char rogue_symbols[symbol_count];
unsigned char primary_overrides[symbol_count];
unsigned char rogue_overrides[symbol_count];
int active_symbol_set = symset_primary;
symset_record symset[2];

namespace {

// Every default but the four other symbols, which depend on the set.
void fill_default_symbols(unsigned char* table, bool rogue_classes)
{
    // The four loops fill indices 0 to 180: 96 map symbols, the object classes from 96, the
    // monster classes from 114 and the warnings from 175. Indices 181 to 184 keep what they held,
    // so the caller fills them separately.
    for (int i = 0; i < map_symbol_count; ++i)
        table[i] = static_cast<unsigned char>(default_map_symbols[i].ch);
    for (int c = 0; c < object_class_count; ++c) {
        const object_class_default& row = default_object_classes[c];
        table[symbol_object_first + c] = static_cast<unsigned char>(rogue_classes ? row.rogue_ch : row.ch);
    }
    for (int c = 0; c < symbol_monster_classes; ++c)
        table[symbol_monster_first + c] = static_cast<unsigned char>(default_monster_classes[c].ch);
    for (int w = 0; w < warning_levels; ++w)
        table[symbol_warning_first + w] = static_cast<unsigned char>(default_warning_symbols[w].ch);
}

// The values come from the tables of the set named by which, not from table itself. That is how
// show_default_symbols can fill shown_symbols with the primary set's other symbols.
void fill_other_symbols(unsigned char* table, int which)
{
    for (int i = other_boulder; i <= other_hero; ++i)
        table[symbol_other_first + i] = other_symbol_of(i, which);
}

// Loading a set's defaults: its other symbols come from the user's overrides
// or the built-in defaults, never from the set loaded before, whose boulder
// would otherwise outlive it.
void reset_other_symbols(unsigned char* table, int which)
{
    // other_symbol_of reads this same table, so a byte left here would be found again before the
    // built-in default. The refill also copies any override into the table, where it stays after
    // the override is cleared until the defaults are loaded again.
    std::memset(table + symbol_other_first, 0, symbol_count - symbol_other_first);
    fill_other_symbols(table, which);
}

void show_from(const unsigned char* symbols, const unsigned char* overrides)
{
    // Zero means no override, so an override cannot turn a symbol into a zero byte.
    for (int i = 0; i < symbol_count; ++i)
        shown_symbols[i] = overrides[i] != 0 ? overrides[i] : symbols[i];
}

void store_symbol(unsigned char* table, const symbol_name_entry& entry, unsigned char ch)
{
    // Control keywords name no symbol; nothing else reaches here from the table.
    if (entry.range < symrange_map || entry.range > symrange_other || entry.index >= symbol_count)
        return;
    // The index already counts in the whole symbol space, so no first + class sum is needed; the
    // range serves only to refuse control rows.
    table[entry.index] = ch;
}

// More than one object lies on the square.
bool pile_at(int x, int y)
{
    // glyph_to_symbol passes its coordinates on unchecked, and expand_glyph_escapes calls it with
    // 0, 0, so the bounds are tested before the grid is indexed.
    if (x < 0 || x >= MAP_COLUMNS || y < 0 || y >= MAP_ROWS)
        return false;
    const obj* top = level.object_grid[x][y];
    return top != nullptr && top->nexthere != nullptr;
}

int monster_class_symbol(int species)
{
    // A class of 61 would give 114 + 61 = 175, the first warning symbol, so a number past the last
    // class falls back to class 0.
    int cls = species_table[species].sp_class;
    if (cls >= symbol_monster_classes)
        cls = 0;
    return symbol_monster_first + cls;
}

int object_class_symbol(int kind)
{
    // Both ends are checked here: a class just past the last would land on the first monster
    // symbol, and a negative one among the map symbols.
    int cls = object_kinds[kind].kind_class;
    if (cls < 0 || cls >= object_class_count)
        cls = 0;
    return symbol_object_first + cls;
}

// The colour of a map symbol while the "IBM" rogue set draws in colour.
int rogue_map_colour(int symbol)
{
    // The ranges rest on the order of map_symbol: 1 to 16 are brown, 42 to 63 magenta, 23 to 41
    // green. Symbols between them, such as S_bars (17), S_tree (18) and S_darkroom (20), get no
    // colour, as does everything from S_vibrating_square (64) on. Renumbering the enum would
    // change colours here.
    if (symbol >= S_vwall && symbol <= S_hcdoor)
        return CLR_BROWN;
    if (symbol >= S_arrow_trap && symbol <= S_polymorph_trap)
        return CLR_MAGENTA;
    if (symbol == S_corr || symbol == S_litcorr)
        return CLR_GRAY;
    if (symbol == S_room || (symbol >= S_upstair && symbol <= S_water))
        return CLR_GREEN;
    return NO_COLOR;
}

// Reads up to four hexadecimal digits; digits tells how many there were.
int read_hex4(const unsigned char*& p, int& digits)
{
    // p is left on the first character not used, and the terminator is no digit, so reading cannot
    // run past the end. "1F" gives 1 * 16 + 15 = 31 with digits 2; no digit at all gives 0 with
    // digits 0, which only the count tells from a real zero.
    int value = 0;
    for (digits = 0; digits < 4; ++digits, ++p) {
        int d;
        if (*p >= '0' && *p <= '9')
            d = *p - '0';
        else if (*p >= 'A' && *p <= 'F')
            d = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            d = *p - 'a' + 10;
        else
            break;
        value = value * 16 + d;
    }
    return value;
}

// Copies one character, both bytes of a two-byte one; a lead byte that ends
// the text goes alone.
void copy_character(const unsigned char*& p, char*& o)
{
    for (std::size_t n = sjis_char_length(reinterpret_cast<const char*>(p)); n > 0; --n)
        *o++ = static_cast<char>(*p++);
}

// The tables hold the defaults from the start, so that a port drawing before
// the options are read shows the plain symbols rather than zero bytes.
[[maybe_unused]] const bool defaults_loaded = (init_symbol_sets(), true);

} // namespace

// The overrides are cleared first because loading a set copies them into its other symbols, and
// the primary set is loaded before it is shown for the same reason. The names in symset are kept.
// The first run is during static initialisation, when the symset pointers are still null and
// freeing them does nothing.
void init_symbol_sets()
{
    clear_primary_overrides();
    clear_rogue_overrides();
    load_primary_defaults();
    show_default_symbols();
    load_rogue_defaults();
}

// Any value but symset_rogue selects the primary set. Call it again after changing a set or its
// overrides, since it is the merge that makes the change visible.
void activate_symbol_set(int which)
{
    if (which == symset_rogue) {
        show_from(rogue_symbols, rogue_overrides);
        active_symbol_set = symset_rogue;
    } else {
        show_from(primary_symbols, primary_overrides);
        active_symbol_set = symset_primary;
    }
}

// Zero throws away the loaded primary symbols and shows the defaults, with overrides applied to
// the four other symbols only. Any other value shows the primary set with all its overrides.
// Neither case touches active_symbol_set.
void set_shown_symbols(int nondefault)
{
    if (nondefault == 0) {
        load_primary_defaults();
        show_default_symbols();
        return;
    }
    show_from(primary_symbols, primary_overrides);
}

// Changes the stored set but not shown_symbols. The set's description is freed and its handling
// reset, while its name stays.
void load_primary_defaults()
{
    fill_default_symbols(primary_symbols, false);
    reset_other_symbols(primary_symbols, symset_primary);
    clear_symset_entry(symset_primary, false);
}

void load_rogue_defaults()
{
    fill_default_symbols(rogue_symbols, true);
    // These replace defaults that fill_default_symbols has just written, so they must come after
    // it.
    rogue_symbols[S_ndoor] = '+';
    rogue_symbols[S_vodoor] = '+';
    rogue_symbols[S_hodoor] = '+';
    rogue_symbols[S_upstair] = '%';
    rogue_symbols[S_dnstair] = '%';
    reset_other_symbols(rogue_symbols, symset_rogue);
    clear_symset_entry(symset_rogue, false);
    // This must follow clear_symset_entry, which clears the same bit. While it is set,
    // glyph_to_symbol keeps rogue_colour false even for the "IBM" set.
    symset[symset_rogue].flags |= symset_no_colour;
}

void show_default_symbols()
{
    fill_default_symbols(shown_symbols, false);
    fill_other_symbols(shown_symbols, symset_primary);
}

unsigned char other_symbol_of(int other, int which)
{
    if (other < other_boulder || other > other_hero)
        return 0;
    const int index = symbol_other_first + other;
    const unsigned char* overrides = which == symset_rogue ? rogue_overrides : primary_overrides;
    const unsigned char* symbols = which == symset_rogue ? rogue_symbols : primary_symbols;
    // The user's override wins, then the set's own byte, then a built-in default. A boulder in the
    // rogue set thus tries rogue_overrides[181], then rogue_symbols[181], then the default
    // character of CLASS_ROCK. Pet and hero have no built-in default and give 0.
    if (overrides[index] != 0)
        return overrides[index];
    if (symbols[index] != 0)
        return symbols[index];
    if (other == other_boulder)
        return static_cast<unsigned char>(default_object_classes[CLASS_ROCK].ch);
    if (other == other_invisible)
        return 'I';
    return 0;
}

void clear_primary_overrides()
{
    std::memset(primary_overrides, 0, sizeof primary_overrides);
}

void clear_rogue_overrides()
{
    std::memset(rogue_overrides, 0, sizeof rogue_overrides);
}

// Frees the strings, so they must come from malloc or a matching allocator, and nulls the pointers
// so that a second clearing is harmless. Only the three listed bits go: flags of 0xB become 0x8,
// which keeps symset_loaded.
void clear_symset_entry(int which, bool with_name)
{
    symset_record& set = symset[which == symset_rogue ? symset_rogue : symset_primary];
    std::free(set.description);
    set.description = nullptr;
    set.handling = handling_unknown;
    set.flags &= ~(symset_no_colour | symset_primary_only | symset_rogue_only);
    if (with_name) {
        std::free(set.name);
        set.name = nullptr;
    }
}

// A ch of 0 removes the override. The override table survives load_primary_defaults, unlike a
// symbol stored with set_primary_symbol.
void set_primary_override(const symbol_name_entry& entry, unsigned char ch)
{
    store_symbol(primary_overrides, entry, ch);
}

void set_rogue_override(const symbol_name_entry& entry, unsigned char ch)
{
    store_symbol(rogue_overrides, entry, ch);
}

// Writes into the set itself, so an override for the same symbol still hides it, and the next
// load_primary_defaults overwrites it.
void set_primary_symbol(const symbol_name_entry& entry, unsigned char ch)
{
    store_symbol(primary_symbols, entry, ch);
}

void set_rogue_symbol(const symbol_name_entry& entry, unsigned char ch)
{
    store_symbol(rogue_symbols, entry, ch);
}

// Searches the built-in defaults rather than shown_symbols, so a loaded symbol set does not change
// which characters are recognised. Class 0 is skipped and cannot be returned.
int char_to_monster_class(int c)
{
    // A class without a symbol matches nothing, not even a zero byte.
    for (int cls = 1; cls < symbol_monster_classes; ++cls)
        if (default_monster_classes[cls].ch != 0 && default_monster_classes[cls].ch == c)
            return cls;
    return symbol_monster_classes;
}

int char_to_object_class(int c)
{
    for (int cls = 1; cls < object_class_count; ++cls)
        if (default_object_classes[cls].ch != 0 && default_object_classes[cls].ch == c)
            return cls;
    return object_class_count;
}

// The kind of glyph first settles index, colour and special bits; accessibility overrides may then
// replace the index, and the colour is dropped last if it cannot be used. The character is read
// from shown_symbols only at the end, so it follows the final index.
int glyph_to_symbol(int glyph, int* ch_out, int* colour_out, unsigned* special_out, int x, int y,
                    unsigned flags)
{
    const symset_record& rogue_set = symset[symset_rogue];
    const bool rogue_ibm = active_symbol_set == symset_rogue && rogue_set.handling == handling_ibm;
    // This depends on which set is active, while on_rogue depends on where the hero is. The two
    // are tested separately because the primary set can be showing on the rogue level.
    const bool rogue_colour = rogue_ibm && (rogue_set.flags & symset_no_colour) == 0;
    // Column 0 is no square, so the hero of a game not yet placed is nowhere.
    const bool at_hero = x >= 1 && x == hero.x && y == hero.y;
    const bool colour_on = iflags.color;
    const bool on_rogue = hero_on_rogue_level();

    int index = S_stone;
    int colour = NO_COLOR;
    unsigned special = 0;

    // The tests run from the special kinds down, and the last branch takes whatever is left as a
    // plain monster. A new kind of glyph needs its own test before that branch, or it would be
    // read as a species.
    if (glyph < 0 || glyph >= glyph_count) {
        // No glyph at all: drawn as solid stone.
    } else if (glyph_is_statue(glyph)) {
        int s = glyph_to_species(glyph);
        index = monster_class_symbol(s);
        colour = rogue_colour ? CLR_RED : colour_on ? object_kinds[KIND_STATUE].color : NO_COLOR;
        special = special_statue;
        if (!hero_is_hallucinating() && pile_at(x, y))
            special |= special_pile;
    } else if (glyph_is_warning(glyph)) {
        int w = glyph_to_warning(glyph);
        index = symbol_warning_first + w;
        colour = colour_on && !rogue_colour ? default_warning_symbols[w].colour : NO_COLOR;
    } else if (glyph_is_swallow(glyph)) {
        int s = glyph_to_swallow_species(glyph);
        // The part is already a map symbol such as S_sw_tl, so the species matters only for the
        // colour.
        index = glyph_to_swallow_part(glyph);
        colour = rogue_colour && colour_on ? NO_COLOR
                 : colour_on               ? species_table[s].sp_color
                                           : NO_COLOR;
    } else if (glyph_is_zap(glyph)) {
        // The four beam symbols follow each other, so direction 2 gives 65 + 2 = 67, S_lslant.
        index = S_vbeam + glyph_to_beam_direction(glyph);
        colour = rogue_colour && colour_on ? NO_COLOR
                 : colour_on               ? beam_colours[glyph_to_beam_kind(glyph)]
                                           : NO_COLOR;
    } else if (glyph_is_explosion(glyph)) {
        index = glyph_to_explosion_part(glyph);
        colour = colour_on ? explosion_colours[glyph_to_explosion_kind(glyph)] : NO_COLOR;
    } else if (glyph_is_cmap(glyph)) {
        index = glyph_to_cmap(glyph);
        // The tests below compare shown characters, not symbol numbers. A set that gives lit
        // corridors or lava a character of its own therefore falls through to the default colour
        // and needs no special treatment.
        if (rogue_colour && colour_on) {
            colour = rogue_map_colour(index);
        } else if (colour_on && index == S_litcorr && shown_symbols[S_litcorr] == shown_symbols[S_corr]) {
            // Lit corridors would look like dark ones without a colour of their own.
            colour = CLR_WHITE;
        } else if (!colour_on && index == S_lava
                   && (shown_symbols[S_lava] == shown_symbols[S_pool]
                       || shown_symbols[S_lava] == shown_symbols[S_water])) {
            // Without colour lava drawn like water needs a highlight to tell it apart.
            colour = NO_COLOR;
            special = special_lava_as_water;
        } else {
            colour = colour_on ? default_map_symbols[index].colour : NO_COLOR;
        }
    } else if (glyph_is_object(glyph)) {
        int k = glyph_to_object_kind(glyph);
        // Boulders have a symbol of their own, so they can be changed without changing the rest of
        // their object class.
        index = k == KIND_BOULDER ? symbol_boulder : object_class_symbol(k);
        if (rogue_colour && colour_on) {
            int cls = object_kinds[k].kind_class;
            colour = cls == CLASS_FOOD ? CLR_RED : cls == CLASS_COIN ? CLR_YELLOW : CLR_BRIGHT_BLUE;
        } else {
            colour = colour_on ? object_kinds[k].color : NO_COLOR;
        }
        // A boulder does not report a pile, even when other objects share its square.
        if (k != KIND_BOULDER && !hero_is_hallucinating() && pile_at(x, y))
            special = special_pile;
    } else if (glyph_is_ridden(glyph)) {
        int s = glyph_to_species(glyph);
        index = monster_class_symbol(s);
        colour = rogue_colour ? NO_COLOR : colour_on ? species_table[s].sp_color : NO_COLOR;
        special = special_ridden;
    } else if (glyph_is_corpse(glyph)) {
        int s = glyph_to_species(glyph);
        // The character is that of the corpse's object class; only the colour tells the species.
        index = object_class_symbol(KIND_CORPSE);
        colour = rogue_colour && colour_on ? CLR_RED
                 : colour_on               ? species_table[s].sp_color
                                           : NO_COLOR;
        special = special_corpse;
        if (!hero_is_hallucinating() && pile_at(x, y))
            special |= special_pile;
    } else if (glyph_is_detected(glyph)) {
        int s = glyph_to_species(glyph);
        index = monster_class_symbol(s);
        colour = rogue_colour ? NO_COLOR : colour_on ? species_table[s].sp_color : NO_COLOR;
        special = special_detected;
    } else if (glyph_is_invisible(glyph)) {
        index = symbol_invisible;
        colour = NO_COLOR;
        special = special_invisible;
    } else if (glyph_is_pet(glyph)) {
        int s = glyph_to_species(glyph);
        index = monster_class_symbol(s);
        colour = rogue_colour ? NO_COLOR : colour_on ? species_table[s].sp_color : NO_COLOR;
        special = special_pet;
    } else {
        // At the hero's square the species colour can give way: to yellow in the coloured rogue
        // set, or to white with showrace on and the hero not polymorphed.
        int s = glyph_to_species(glyph);
        index = monster_class_symbol(s);
        if (rogue_colour && colour_on) {
            colour = at_hero ? CLR_YELLOW : NO_COLOR;
        } else {
            colour = colour_on ? species_table[s].sp_color : NO_COLOR;
            if (colour_on && at_hero && game_flags.showrace && !hero_is_polymorphed())
                colour = CLR_WHITE;
        }
    }

    // Only the index changes here; colour and special bits stay those of the monster. The hero is
    // tested after the pet, so the hero's symbol wins if both apply. An override of 0 leaves the
    // usual symbol in place.
    if (system_options.accessibility == 1 && (flags & g2s_no_accessibility) == 0) {
        const unsigned char* overrides = on_rogue ? rogue_overrides : primary_overrides;
        if ((special & special_pet) != 0 && overrides[symbol_pet_override] != 0)
            index = symbol_pet_override;
        if (at_hero && overrides[symbol_hero_override] != 0)
            index = symbol_hero_override;
    }

    // On the rogue level a colour survives only with rogue_colour. The special bits are not
    // filtered, so a port can still highlight without colour.
    if (!port_has_colour(colour) || (on_rogue && !rogue_colour))
        colour = NO_COLOR;

    if (ch_out)
        *ch_out = shown_symbols[index];
    if (colour_out)
        *colour_out = colour;
    if (special_out)
        *special_out = special;
    return index;
}

// Key 0x1A2B and glyph 300 give "\G1A2B012C". Both numbers must fit in four digits, because
// read_hex4 reads no more and would split a longer one in the wrong place.
const char* encode_glyph(int glyph)
{
    static char encoded[24];
    std::snprintf(encoded, sizeof encoded, "\\G%04X%04X",
                  static_cast<unsigned>(game_context.random_encoding), static_cast<unsigned>(glyph));
    return encoded;
}

char* expand_glyph_escapes(char* out, const char* text)
{
    char* o = out;
    if (text == nullptr) {
        *o = '\0';
        return out;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        // A second byte equal to a backslash belongs to its character.
        if (sjis_lead_byte(*p)) {
            copy_character(p, o);
            continue;
        }
        if (*p != '\\') {
            *o++ = static_cast<char>(*p++);
            continue;
        }
        if (p[1] == 'G') {
            // q runs ahead while p stays on the backslash, so a refused escape can still be copied
            // as it was typed.
            const unsigned char* q = p + 2;
            int key_digits = 0;
            int key = read_hex4(q, key_digits);
            if (key_digits > 0 && key == game_context.random_encoding) {
                int glyph_digits = 0;
                // A key of fewer than four digits stopped at a character that is no digit, so this
                // reads none and the escape is refused. The glyph itself may be shorter than four
                // digits, but a hex digit straight after it is then taken as part of it.
                int glyph = read_hex4(q, glyph_digits);
                // A number past the last glyph names nothing; it stays as typed.
                if (glyph_digits > 0 && glyph < glyph_count) {
                    // At 0, 0 the glyph is not taken for the hero's square, so no hero colour or
                    // hero override applies.
                    int index = glyph_to_symbol(glyph, nullptr, nullptr, nullptr, 0, 0, 0);
                    // A symbol of 0 (a class without one) would end the text here.
                    *o++ = shown_symbols[index] != 0 ? static_cast<char>(shown_symbols[index]) : ' ';
                    p = q;
                    continue;
                }
            }
            // Forged or from another game: the backslash and what follows stay.
            *o++ = static_cast<char>(*p++);
            continue;
        }
        if (p[1] == 0) {
            *o++ = static_cast<char>(*p++);
            continue;
        }
        // Any other escape loses its backslash and keeps the next character: a doubled backslash
        // gives one, and "\n" written as two characters gives the letter n, not a line break.
        ++p;
        copy_character(p, o);
    }
    *o = '\0';
    return out;
}

void put_escaped_text(int window, int attr, const char* text)
{
    char buffer[256];
    std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // A text of 255 bytes still fits with its terminator; one of 256 takes the allocated path. The
    // length is that of the unexpanded text, the upper limit for the result.
    if (length < sizeof buffer) {
        live_port.putstr(window, attr, expand_glyph_escapes(buffer, text));
        return;
    }
    // Expansion never lengthens a text, so a longer one is expanded whole
    // rather than cut in the middle of a character.
    char* large = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 1)));
    live_port.putstr(window, attr, expand_glyph_escapes(large, text));
    // Either buffer is gone once this function returns, so a port's putstr must copy the text if
    // it needs it later.
    std::free(large);
}
