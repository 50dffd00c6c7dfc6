// The option records: game_flags is saved with the game, iflags belongs to
// the running program. Every boolean option is a one-byte field named after it.
#pragma once
#include <cstdint>

struct game_flags_record {
    bool acoustics = true;
    bool autodig = false;
    bool autoopen = true;
    bool autopickup = true;
    bool autoquiver = false;
    bool bones = true;
    bool checkpoint = true;
    bool confirm = true;
    bool dark_room = true;
    bool debug_mode = false;
    bool explore_mode = false;
    bool female = false;
    bool fixinv = true;
    bool help = true;
    bool ignintr = false;
    bool legacy = true;
    bool lit_corridor = false;
    bool lootabc = false;
    bool null = true;
    bool pickup_thrown = true;
    bool pushweapon = false;
    bool rest_on_space = false;
    bool safe_pet = true;
    bool showexp = false;
    bool showrace = false;
    bool showscore = false;             // no option sets it; the status shows no score
    bool silent = true;
    bool sortpack = true;
    bool sparkle = true;
    bool time = false;
    bool tombstone = true;
    bool travel = true;
    bool verbose = true;
    // The character choices; -1 not chosen, -2 random.
    int initial_role = -1;
    int initial_race = -1;
    int initial_gender = -1;
    int initial_alignment = -1;
    int pantheon = -1;                  // the role whose gods the game uses
    bool random_all = false;            // -@: every unset choice is taken at random
    bool beginner = false;              // set at a game's start, cleared by the score
    int runmode = 1;                    // how runs are shown: 0 teleport, 1 run, 2 walk, 3 crawl
    int moon_phase = 0;                 // at the start of play: 0 new .. 4 full .. 7
    bool friday_13th = false;           // the start of play fell on Friday the 13th
    // The paranoid_confirmation bits: 0x1 Confirm ("no" must be typed too),
    // 0x2 quit, 0x4 die, 0x8 bones, 0x10 attack, 0x20 pray, 0x40 Remove,
    // 0x80 wand-break, 0x100 Were-change, 0x200 eat.
    int confirm_actions = 0x20;
    bool standout = false;              // "--More--" and menu prompts in bold
    // The end-of-game score list: own scores, how many top ones and how many
    // around the player's.
    bool scores_own = false;
    int scores_top = 3;
    int scores_around = 2;
    char sortloot = 'l';                // f full, l loot, n none
    // Feature-change alerts up to this version are not shown:
    // major << 24 | minor << 16 | patch << 8.
    std::uint32_t suppress_alert = 0;
    int pickup_burden = 2;              // 0 unencumbered .. 5 overloaded
    int pile_limit = 5;
    // Object class numbers, zero-terminated.
    char pack_class_order[18] = {12, 5, 2, 3, 7, 9, 10, 8, 4, 11, 6, 13, 14, 15, 16, 0};
    char pickup_types[18] = {};         // empty: every class
    // Inventory, attributes, vanquished, genocides, conduct, overview.
    char disclosure_answers[7] = {'n', 'n', 'n', 'n', 'n', 'n', 0};
    std::uint8_t menustyle = 2;         // 0 traditional, 1 combination, 2 full, 3 partial
};

struct iflags_record {
    bool ascii_map = true;
    bool autodescribe = true;
    bool clicklook = false;
    bool cmdassist = true;
    bool color = true;
    bool eight_bit_tty = false;
    bool extmenu = false;
    bool force_invmenu = false;
    bool fullscreen = false;
    bool goldX = false;
    bool guicolor = true;
    bool herecmd_menu = false;
    bool implicit_uncursed = true;
    bool large_font = false;
    bool mention_walls = false;
    bool menu_tab_sep = false;
    bool menu_objsyms = false;
    bool monpolycontrol = false;
    bool news = true;
    bool perm_invent = false;
    bool popup_dialog = false;
    bool preload_tiles = true;
    bool selectsaved = true;
    bool softkeyboard = false;
    bool splash_screen = true;
    bool tiled_map = false;
    bool toptenwin = false;
    bool travel_debug = false;
    bool use_darkgray = true;
    bool whatis_menu = false;
    bool whatis_moveskip = false;
    bool wizweight = false;
    bool wraptext = false;
    int menu_headings = 7;              // text attribute of menu headings (inverse)
    bool number_pad_on = false;
    // Bit 0: MS-DOS compatible keys, or with the number pad off 'y' and 'z'
    // swapped; bit 1: telephone digit layout.
    std::uint8_t number_pad_mode = 0;
    bool sanity_check = false;
    int statushilites = 0;              // turns a status highlight stays; 0 off
    bool status_time_wanted = false;    // refresh the turn counter of the status alone
    bool deferred_explore_mode = false; // a restored normal game asked for explore mode
    bool use_inverse = true;
    int mouse_support = 0;              // 0 off, 1 on (the console's own selection off), 2 on
    bool debug_immediateflips = false;  // -debug:immediateflips: show every screen change at once
    // The text windows and the message line.
    bool hilite_pet = false;
    bool hilite_pile = false;
    bool menu_overlay = true;
    bool menucolors = false;
    int msghistory = 20;                // top lines the port keeps for recall
    char msg_window = 's';              // recall style: s single, c combination, f full, r reversed
    int statuslines = 2;                // 2 or 3
    bool hitpointbar = false;
    bool status_updates = true;
    bool char_at_a_time = false;        // keys arrive one by one, not a line at a time
    char whatis_coord = 'n';            // c compass, f full compass, m map, s screen, n none
    int whatis_filter = 0;              // 0 none, 1 in view, 2 same area
    int align_status = 4;               // 1 left, 2 right, 3 top, 4 bottom
    int align_message = 3;
    int vary_msgcount = 0;
    int tile_width = 0;
    int tile_height = 0;
    int scroll_amount = 0;
    int scroll_margin = 0;
    int map_mode = 0;
    int player_selection = 0;           // 0 dialog, 1 prompt
    int windowborders = 2;
    // Owned texts, null when unset.
    char* tile_file = nullptr;
    char* font_map = nullptr;
    char* font_message = nullptr;
    char* font_text = nullptr;
    char* font_menu = nullptr;
    char* font_status = nullptr;
    int font_size_map = 0;
    int font_size_message = 0;
    int font_size_text = 0;
    int font_size_menu = 0;
    int font_size_status = 0;
    // Colour names of the windows' text and background, as the player wrote
    // them; the port interprets them. Owned, null when unset.
    char* wc_foregrnd_menu = nullptr;
    char* wc_backgrnd_menu = nullptr;
    char* wc_foregrnd_message = nullptr;
    char* wc_backgrnd_message = nullptr;
    char* wc_foregrnd_status = nullptr;
    char* wc_backgrnd_status = nullptr;
    char* wc_foregrnd_text = nullptr;
    char* wc_backgrnd_text = nullptr;
    // Uses of each boolean and compound option row in the configuration file
    // being read; null outside a file run.
    int* opt_booldup = nullptr;
    int* opt_compdup = nullptr;
    bool random_input_test = false;     // while on, play ignores a change of silent
    // The prize object kinds of the Gnomish Mines and of Sokoban.
    std::int16_t mines_prize = 442;
    std::int16_t soko_prize1 = 194;
    std::int16_t soko_prize2 = 185;
};

extern game_flags_record game_flags;
extern iflags_record iflags;
// Frees the texts iflags owns (tile file, fonts, window colours) and unsets them.
void free_option_texts();

// Option values that live outside the two records. Texts are zero-terminated.
extern char dogname[64];
extern char catname[64];
extern char horsename[64];
extern char preferred_pet;              // 'c', 'd', 'h', 'n', or 0 for random
extern char role_text[32];              // the role as the player wrote it
extern char race_letter;
