// The window-port interface: the one live procedure table through which the
// core reaches the player, the records passed through it, and the choice of a
// port by name. Ports fill a port_procs record; the core never calls a port
// any other way.
#pragma once
#include <cstdint>

// Window kinds passed to create_dvwindow.
enum : int {
    WIN_MESSAGE = 1,
    WIN_STATUS = 2,
    WIN_MAP = 3,
    WIN_MENU = 4,
    WIN_TEXT = 5,
};
constexpr int WIN_NONE = -1;

// Menu behaviours (the `how` of select_menu and message_choice).
enum : int { PICK_NONE = 0, PICK_ONE = 1, PICK_ANY = 2 };

// Text attributes the core adds on the message window when the port declares them.
constexpr int ATTR_URGENT = 16;
constexpr int ATTR_NOHISTORY = 32;

// One past the last glyph: a menu line without a picture.
constexpr int NO_GLYPH = 5976;

// Names one menu line: an int, a character or a pointer, as the menu's owner
// chooses. Pointer-sized, since a pointer does not fit in four bytes on this
// host; no file stores it. All-zero marks a line that cannot be selected.
union menu_id {
    void* a_ptr;
    const void* a_cptr;
    std::intptr_t a_int;
    char a_char;
};
menu_id menu_id_of_int(std::intptr_t value);
menu_id menu_id_of_char(char value);
menu_id menu_id_of_ptr(const void* value);
bool menu_id_is_zero(const menu_id& id);

// One selected menu line; count is -1 when the player typed no count.
struct menu_pick {
    menu_id item;
    std::int32_t count;
};

// Capability bits of `caps`.
enum : std::uint32_t {
    WC_COLOR = 0x1, WC_HILITE_PET = 0x2, WC_ASCII_MAP = 0x4, WC_TILED_MAP = 0x8,
    WC_PRELOAD_TILES = 0x10, WC_TILE_WIDTH = 0x20, WC_TILE_HEIGHT = 0x40, WC_TILE_FILE = 0x80,
    WC_INVERSE = 0x100, WC_ALIGN_MESSAGE = 0x200, WC_ALIGN_STATUS = 0x400, WC_VARY_MSGCOUNT = 0x800,
    WC_FONT_MAP = 0x1000, WC_FONT_MESSAGE = 0x2000, WC_FONT_STATUS = 0x4000, WC_FONT_MENU = 0x8000,
    WC_FONT_TEXT = 0x10000, WC_FONTSIZ_MAP = 0x20000, WC_FONTSIZ_MESSAGE = 0x40000,
    WC_FONTSIZ_STATUS = 0x80000, WC_FONTSIZ_MENU = 0x100000, WC_FONTSIZ_TEXT = 0x200000,
    WC_SCROLL_MARGIN = 0x400000, WC_SPLASH_SCREEN = 0x800000, WC_POPUP_DIALOG = 0x1000000,
    WC_SCROLL_AMOUNT = 0x2000000, WC_EIGHT_BIT_IN = 0x4000000, WC_MAP_MODE = 0x10000000,
    WC_WINDOWCOLORS = 0x20000000, WC_PLAYER_SELECTION = 0x40000000, WC_MOUSE_SUPPORT = 0x80000000,
};

// Capability bits of `caps2`.
enum : std::uint32_t {
    WC2_FULLSCREEN = 0x1, WC2_SOFTKEYBOARD = 0x2, WC2_WRAPTEXT = 0x4, WC2_HILITE_STATUS = 0x8,
    WC2_SELECTSAVED = 0x10, WC2_DARKGRAY = 0x20, WC2_HITPOINTBAR = 0x40, WC2_FLUSH_STATUS = 0x80,
    WC2_RESET_STATUS = 0x100, WC2_TERM_SIZE = 0x200, WC2_STATUSLINES = 0x400,
    WC2_WINDOWBORDERS = 0x800, WC2_PETATTR = 0x1000, WC2_GUICOLOR = 0x2000,
    WC2_URGENT_MESG = 0x4000, WC2_SUPPRESS_HIST = 0x8000,
};

// The procedure table. The order of the procedures is binding: the core and
// every port reach a procedure by its place.
struct port_procs {
    const char* name;
    std::uint32_t caps;
    std::uint32_t caps2;
    std::uint8_t colour_flags[16];

    void (*init_dvwindows)(int* argc, char** argv);
    void (*player_selection)();
    void (*askname)();
    void (*get_dv_event)();
    void (*exit_dvwindows)(const char* text);
    void (*suspend_dvwindows)(const char* text);
    void (*resume_dvwindows)();
    int (*create_dvwindow)(int kind);
    void (*clear_dvwindow)(int window);
    void (*display_dvwindow)(int window, bool blocking);
    void (*destroy_dvwindow)(int window);
    void (*curs)(int window, int x, int y);
    void (*putstr)(int window, int attr, const char* text);
    void (*put_escaped_text)(int window, int attr, const char* text);
    void (*display_file)(const char* name, bool complain);
    void (*start_menu)(int window);
    void (*add_menu)(int window, int glyph, const menu_id* id, char letter, char group,
                     int attr, const char* text, bool preselected);
    void (*end_menu)(int window, const char* question);
    int (*select_menu)(int window, int how, menu_pick** picks);
    char (*message_choice)(char letter, int how, const char* text);
    void (*update_inventory)();
    void (*mark_synch)();
    void (*wait_synch)();
    void (*cliparound)(int x, int y);
    void (*print_glyph)(int window, int x, int y, int glyph, int bkglyph);
    void (*raw_print)(const char* text);
    void (*raw_print_bold)(const char* text);
    int (*dvgetch)();
    int (*dv_poskey)(int* x, int* y, int* mod);
    void (*dvbell)();
    int (*doprev_message)();
    char (*yn_function)(const char* question, const char* choices, char def);
    void (*getlin)(const char* prompt, char* buf);
    int (*get_ext_cmd)();
    void (*number_pad)(int state);
    void (*delay_output)();
    void (*start_screen)();
    void (*end_screen)();
    void (*outrip)(int window, int how, std::int64_t when);
    void (*option_changed)(const char* option);
    const char* (*history_get)(bool restart);
    void (*history_put)(const char* text, bool restoring);
    void (*status_init)();
    void (*status_finish)();
    void (*status_enablefield)(int field, const char* name, const char* format, bool enable);
    void (*status_update)(int field, void* value, int change, int percent, int colour,
                          unsigned long* colourmasks);
    bool (*suspend_allowed)();
};

// One entry of a program's port list: a port and its optional set-up
// procedure, called with 0 when the port is chosen and 1 when it is replaced.
struct port_entry {
    const port_procs* procs;
    void (*setup)(int replacing);
};

// The live table: a copy of the chosen port's record. Changing one of its
// procedures (the hang-up switch, the dump redirection) never touches a port's
// own record.
extern port_procs live_port;
// The program's ports, ending in an all-zero entry. Each program sets it
// before it starts the game.
extern const port_entry* port_list;

// Set by the port's init_dvwindows; cleared when the windows are taken down.
// Until then messages go to raw_print.
extern bool windows_up;

// Set by a port that let the player rename the hero during player
// selection: start-up then looks for a save file under the new name.
extern bool hero_name_changed;
// Set by a port once the player typed a name there: only then may its
// player selection offer to change it.
extern bool name_typed_in_port;

// The standing windows, created once for the whole game.
extern int message_window;
extern int status_window;
extern int map_window;
extern int inventory_window;

// Makes the named port live (case ignored; names beginning '-' or '+' are
// never chosen). An unknown name is a configuration error; while no real port
// is live it ends the program.
void choose_port(const char* name);
bool port_has_colour(int colour);
void show_port_help();

// Generic procedures that ports place in their tables.
char generic_message_choice(char letter, int how, const char* text);
bool generic_suspend_yes();
bool generic_suspend_no();
void generic_option_changed(const char* option);
const char* generic_history_get(bool restart);
void generic_history_put(const char* text, bool restoring);
