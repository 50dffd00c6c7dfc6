// Symbol sets and the mapping of glyphs to the characters text ports show.
#pragma once

// Expands the glyph escapes of a text and hands it to the live port's putstr.
void put_escaped_text(int window, int attr, const char* text);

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
