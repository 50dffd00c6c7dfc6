// Symbol sets and the mapping of glyphs to the characters text ports show:
// the shown, primary and rogue-level symbol tables with their overrides, the
// two named-set records, glyph_to_symbol, and the glyph escapes in texts.
#pragma once
#include <cstdint>

// Map symbol indices: the 96 display symbols of the map, by the names the
// symbol-set file uses. Only S_stone .. S_sw_br have map-symbol glyphs; the
// nine explosion parts are reached through explosion glyphs.
enum map_symbol : int {
    S_stone = 0, S_vwall = 1, S_hwall = 2, S_tlcorn = 3, S_trcorn = 4, S_blcorn = 5,
    S_brcorn = 6, S_crwall = 7, S_tuwall = 8, S_tdwall = 9, S_tlwall = 10, S_trwall = 11,
    S_ndoor = 12, S_vodoor = 13, S_hodoor = 14, S_vcdoor = 15, S_hcdoor = 16, S_bars = 17,
    S_tree = 18, S_room = 19, S_darkroom = 20, S_corr = 21, S_litcorr = 22, S_upstair = 23,
    S_dnstair = 24, S_upladder = 25, S_dnladder = 26, S_altar = 27, S_grave = 28, S_throne = 29,
    S_sink = 30, S_fountain = 31, S_pool = 32, S_ice = 33, S_lava = 34, S_vodbridge = 35,
    S_hodbridge = 36, S_vcdbridge = 37, S_hcdbridge = 38, S_air = 39, S_cloud = 40,
    S_water = 41, S_arrow_trap = 42, S_dart_trap = 43, S_falling_rock_trap = 44,
    S_squeaky_board = 45, S_bear_trap = 46, S_land_mine = 47, S_rolling_boulder_trap = 48,
    S_sleeping_gas_trap = 49, S_rust_trap = 50, S_fire_trap = 51, S_pit = 52, S_spiked_pit = 53,
    S_hole = 54, S_trap_door = 55, S_teleportation_trap = 56, S_level_teleporter = 57,
    S_magic_portal = 58, S_web = 59, S_statue_trap = 60, S_magic_trap = 61,
    S_anti_magic_trap = 62, S_polymorph_trap = 63, S_vibrating_square = 64, S_vbeam = 65,
    S_hbeam = 66, S_lslant = 67, S_rslant = 68, S_digbeam = 69, S_flashbeam = 70,
    S_boomleft = 71, S_boomright = 72, S_ss1 = 73, S_ss2 = 74, S_ss3 = 75, S_ss4 = 76,
    S_poisoncloud = 77, S_goodpos = 78, S_sw_tl = 79, S_sw_tc = 80, S_sw_tr = 81, S_sw_ml = 82,
    S_sw_mr = 83, S_sw_bl = 84, S_sw_bc = 85, S_sw_br = 86, S_explode1 = 87, S_explode2 = 88,
    S_explode3 = 89, S_explode4 = 90, S_explode5 = 91, S_explode6 = 92, S_explode7 = 93,
    S_explode8 = 94, S_explode9 = 95,
};
constexpr int map_symbol_count = 96;

// Colour numbers; 8 is no colour.
constexpr int CLR_BLACK = 0, CLR_RED = 1, CLR_GREEN = 2, CLR_BROWN = 3, CLR_BLUE = 4,
              CLR_MAGENTA = 5, CLR_CYAN = 6, CLR_GRAY = 7, NO_COLOR = 8, CLR_ORANGE = 9,
              CLR_BRIGHT_GREEN = 10, CLR_YELLOW = 11, CLR_BRIGHT_BLUE = 12,
              CLR_BRIGHT_MAGENTA = 13, CLR_BRIGHT_CYAN = 14, CLR_WHITE = 15;

// The symbol index space: the map symbols, then one symbol per object class
// (0..17) and per monster class (0..60), the six warning levels and four
// other symbols. The class symbols are reached as first + class number; the
// monster code keeps its own names for the class numbers themselves.
constexpr int symbol_object_first = 96;
constexpr int symbol_monster_first = 114;
constexpr int symbol_warning_first = 175;
constexpr int symbol_other_first = 181;
constexpr int symbol_count = 185;
constexpr int symbol_monster_classes = 61;   // 0..60; 61 is "no class" in look-ups

// The other symbols, as indices and as the numbers other_symbol_of takes.
constexpr int symbol_boulder = 181;
constexpr int symbol_invisible = 182;        // the unseen-monster marker
constexpr int symbol_pet_override = 183;
constexpr int symbol_hero_override = 184;
enum other_symbol : int { other_boulder = 0, other_invisible = 1, other_pet = 2, other_hero = 3 };

// The two symbol sets: the normal one and the one of the rogue level.
enum symbol_set_slot : int { symset_primary = 0, symset_rogue = 1 };

// A named symbol set as it was loaded into a slot.
struct symset_record {
    char* name;             // owned; null for the default symbols
    char* description;      // owned, or null
    int handling;           // 0 "UNKNOWN", 1 "IBM", 2 "DEC", 3 "CURS", 4 "MAC"
    std::uint32_t flags;    // symset_ bits
};
constexpr std::uint32_t symset_no_colour = 0x1;
constexpr std::uint32_t symset_primary_only = 0x2;
constexpr std::uint32_t symset_rogue_only = 0x4;
constexpr std::uint32_t symset_loaded = 0x8;  // kept by the symbol-file reader, not by clearing
constexpr int handling_unknown = 0, handling_ibm = 1, handling_dec = 2, handling_curs = 3,
              handling_mac = 4;

// One row of the symbol-name table: the keywords of the symbol-set file and
// the names of the symbols. The table ends at the first row of range 0.
enum symbol_range : std::uint8_t {
    symrange_end = 0,
    symrange_control = 1,   // a keyword of the file; index is a symbol_keyword
    symrange_map = 2,
    symrange_object = 3,
    symrange_monster = 4,
    symrange_other = 5,
};
enum symbol_keyword : std::uint8_t {
    symkey_start = 0, symkey_finish, symkey_handling, symkey_description, symkey_colour,
    symkey_restrictions,
};
struct symbol_name_entry {
    std::uint8_t range;
    std::uint8_t index;     // the symbol index 0..184, or the keyword of a control row
    const char* name;
};
extern const symbol_name_entry symbol_names[];

// The tables, each indexed by symbol. shown_symbols is what ports draw; an
// override of 0 means none.
extern unsigned char shown_symbols[symbol_count];
extern unsigned char primary_symbols[symbol_count];
extern unsigned char rogue_symbols[symbol_count];
extern unsigned char primary_overrides[symbol_count];
extern unsigned char rogue_overrides[symbol_count];
extern int active_symbol_set;                  // a symbol_set_slot
extern symset_record symset[2];

// Loading and showing sets.
void init_symbol_sets();
void activate_symbol_set(int which);
void set_shown_symbols(int nondefault);
void load_primary_defaults();
void load_rogue_defaults();
void show_default_symbols();
unsigned char other_symbol_of(int other, int which);
void clear_primary_overrides();
void clear_rogue_overrides();
void clear_symset_entry(int which, bool with_name);
void set_primary_override(const symbol_name_entry& entry, unsigned char ch);
void set_rogue_override(const symbol_name_entry& entry, unsigned char ch);
void set_primary_symbol(const symbol_name_entry& entry, unsigned char ch);
void set_rogue_symbol(const symbol_name_entry& entry, unsigned char ch);

// The class whose default symbol is c, the first one in class order:
// 1..60 or 61 for monsters, 1..17 or 18 for objects.
int char_to_monster_class(int c);
int char_to_object_class(int c);

// Special bits glyph_to_symbol reports for highlighting.
constexpr unsigned special_corpse = 0x1;
constexpr unsigned special_invisible = 0x2;
constexpr unsigned special_detected = 0x4;
constexpr unsigned special_pet = 0x8;
constexpr unsigned special_ridden = 0x10;
constexpr unsigned special_statue = 0x20;
constexpr unsigned special_pile = 0x40;
constexpr unsigned special_lava_as_water = 0x80;
// The flags argument of glyph_to_symbol.
constexpr unsigned g2s_no_accessibility = 0x1;

// The symbol index, character, colour (0..15, 8 none) and special bits a
// glyph is drawn with at x, y. Any out pointer may be null.
int glyph_to_symbol(int glyph, int* ch, int* colour, unsigned* special, int x, int y,
                    unsigned flags);

// "\G" with the game's escape key and the glyph, four upper-case hex digits
// each, in a static buffer the next call overwrites.
const char* encode_glyph(int glyph);
// Copies text to out with every glyph escape made by encode_glyph in this
// game replaced by the glyph's shown symbol and other backslash escapes
// resolved; out needs room for the text (expansion never lengthens it). A
// null text gives "". Returns out.
char* expand_glyph_escapes(char* out, const char* text);
// Expands the glyph escapes of a text and hands it to the live port's putstr.
void put_escaped_text(int window, int attr, const char* text);
