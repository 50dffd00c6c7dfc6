// The option records: game_flags is saved with the game, iflags belongs to
// the running program. Every boolean option is a one-byte field named after it.
#pragma once
#include <cstdint>

struct game_flags_record {
    bool acoustics = true;
    bool confirm = true;
    bool dark_room = true;
    bool debug_mode = false;
    bool explore_mode = false;
    bool female = false;
    bool legacy = true;
    bool lit_corridor = false;
    bool rest_on_space = false;
    bool showexp = false;
    bool showrace = false;
    bool showscore = false;             // no option sets it; the status shows no score
    bool silent = true;
    bool sparkle = true;
    bool time = false;
    bool travel = true;
    bool verbose = true;
    // The character choices; -1 not chosen, -2 random.
    int initial_role = -1;
    int initial_race = -1;
    int initial_gender = -1;
    int initial_alignment = -1;
    int pantheon = -1;                  // the role whose gods the game uses
    int runmode = 1;                    // how runs are shown: 0 teleport, 1 run, 2 walk, 3 crawl
    int moon_phase = 0;                 // at the start of play: 0 new .. 4 full .. 7
    bool friday_13th = false;           // the start of play fell on Friday the 13th
    // The paranoid_confirmation bits: 0x1 Confirm ("no" must be typed too),
    // 0x2 quit, 0x4 die, 0x8 bones, 0x10 attack, 0x20 pray, 0x40 Remove,
    // 0x80 wand-break, 0x100 Were-change, 0x200 eat.
    int confirm_actions = 0x20;
    bool standout = false;              // "--More--" and menu prompts in bold
};

struct iflags_record {
    bool clicklook = false;
    bool cmdassist = true;
    bool color = true;
    bool eight_bit_tty = false;
    bool extmenu = false;
    bool herecmd_menu = false;
    bool news = true;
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
};

extern game_flags_record game_flags;
extern iflags_record iflags;
