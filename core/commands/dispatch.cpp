// The command dispatcher: key queues, the decoding of counts, prefixes,
// directions and clicks, the dispatch of one command, occupations, the input
// fuzzer of debug mode and the end-of-input path.
#include "core/commands/dispatch.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "core/commands/context_menus.h"
#include "core/commands/extended_commands.h"
#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/light_source.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"

command_context_record command_context = {};
const char* click_queue = nullptr;
int click_look_x = 0;
int click_look_y = 0;

namespace {

constexpr int escape_key = '\033';

// A run that names no count goes on for at most this many steps.
constexpr int default_run_steps = 80;

struct key_queue {
    std::uint8_t keys[key_queue_size];
    int read;
    int length;
};
key_queue replay_queue = {};
key_queue pushback_queue = {};

// Set from the console's control handler thread; read on the main thread.
std::atomic<bool> hangup_request{false};

// The extended command the fuzzer names next.
int fuzzer_command_index = 0;

// The wrapped callback of a counted occupation.
occupation_proc counted_callback = nullptr;

int counted_occupation_step()
{
    if (counted_callback)
        counted_callback();
    if (multi_count > 0)
        --multi_count;
    return multi_count > 0;
}

int key_byte(char c)
{
    return static_cast<unsigned char>(c);
}

// The key a direction key runs with: the Meta form with the number pad,
// else the upper-case letter.
int run_form_of(int key)
{
    return key_layout.number_pad ? meta_key(key) : ascii_upper(key);
}

bool is_special_key(int key, int code)
{
    return key != 0 && special_keys[code] == key;
}

// The first special-key code of first..last that key stands for, or -1.
int special_code_of(int key, int first, int last)
{
    for (int code = first; code <= last; ++code) {
        if (is_special_key(key, code))
            return code;
    }
    return -1;
}

bool is_up_or_down_key(int key)
{
    return key != 0 && (key == key_layout.direction_keys[DIR_DOWN]
                        || key == key_layout.direction_keys[DIR_UP]);
}

void clear_message_window()
{
    live_port.clear_dvwindow(message_window);
}

// The command of a click on the hero's own square, by what lies there.
command_handler command_for_own_square(int click)
{
    const map_cell& cell = level.levl[hero.x][hero.y];
    if (cell.typ == FOUNTAIN || cell.typ == SINK)
        return click == 1 ? drink_command : dip_command;
    if (cell.typ == THRONE)
        return sit_command;
    if (cell.typ == STAIRS || cell.typ == LADDER)
        return (cell.feature & stairs_down) ? stairs_down_command : stairs_up_command;
    if (const obj* top = level.object_grid[hero.x][hero.y]) {
        if (top->otyp >= KIND_FIRST_CONTAINER && top->otyp <= KIND_LAST_CONTAINER)
            return loot_command;
        return pickup_command;
    }
    return wait_command;
}

// The command of a click on an adjacent square the hero cannot step into,
// or null when the click is a step after all.
command_handler command_for_blocked_square(int x, int y, bool* with_direction)
{
    const map_cell& cell = level.levl[x][y];
    *with_direction = true;
    if (cell.typ == DOOR && (cell.feature & door_locked))
        return kick_command;
    if (cell.typ == DOOR && (cell.feature & door_closed))
        return open_command;
    if (is_rock_like(cell.typ)) {
        *with_direction = false;
        return search_command;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Keys.

int read_input_key()
{
    if (program_state.debug_fuzzer)
        return random_test_key();
    if (click_queue && *click_queue)
        return key_byte(*click_queue++);
    if (hangup_noticed())
        return escape_key;

    int key;
    int x = hero.x, y = hero.y, click = 0;
    if (command_context.replaying)
        key = read_queued_key();
    else
        key = live_port.dv_poskey(&x, &y, &click);
    if (key == -1) {
        handle_hangup();
        return escape_key;
    }
    if (key == 0) {
        click_queue = click_to_keys(x, y, click);
        return *click_queue ? key_byte(*click_queue++) : 0;
    }
    return key;
}

int read_queued_key()
{
    if (!occupation) {
        key_queue& queue = command_context.replaying ? replay_queue : pushback_queue;
        if (queue.read < queue.length)
            return queue.keys[queue.read++];
    }
    int key = live_port.dvgetch();
    if (key == -1) {
        handle_hangup();
        return escape_key;
    }
    return key;
}

void push_back_key(int key)
{
    if (key == 0) {
        pushback_queue.read = pushback_queue.length = 0;
    } else if (pushback_queue.length < key_queue_size) {
        pushback_queue.keys[pushback_queue.length++] = static_cast<std::uint8_t>(key);
    }
}

void record_key(int key)
{
    if (command_context.replaying)
        return;
    if (key == 0) {
        // The contents stay: the repeat key tells "nothing recorded yet" by
        // the first slot alone.
        replay_queue.read = replay_queue.length = 0;
        pushback_queue.read = pushback_queue.length = 0;
    } else if (replay_queue.length < key_queue_size) {
        replay_queue.keys[replay_queue.length++] = static_cast<std::uint8_t>(key);
    }
}

bool is_prefix_key(int key)
{
    if (is_special_key(key, SK_RUSH) || is_special_key(key, SK_RUN)
        || is_special_key(key, SK_NOPICKUP) || is_special_key(key, SK_RUN_NOPICKUP)
        || is_special_key(key, SK_FIGHT))
        return true;
    return key_layout.number_pad
        && (is_special_key(key, SK_RUN_NUMPAD) || is_special_key(key, SK_FIGHT_NUMPAD));
}

bool is_redraw_key(int key)
{
    return is_special_key(key, SK_REDRAW)
        || (key_layout.number_pad && is_special_key(key, SK_REDRAW_NUMPAD));
}

std::uint8_t key_of_command(command_handler handler)
{
    for (int key = 0; key < 256; ++key) {
        // The space key is bound to "wait" but runs it only with rest_on_space.
        if (key == ' ' && !game_flags.rest_on_space)
            continue;
        if (command_keys[key] && command_keys[key]->handler == handler)
            return static_cast<std::uint8_t>(key);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Clicks.

const char* click_to_keys(int x, int y, int click)
{
    static char keys[3];
    keys[0] = keys[1] = keys[2] = '\0';

    if (iflags.clicklook && click == 2) {
        click_look_x = x;
        click_look_y = y;
        keys[0] = static_cast<char>(special_keys[SK_LOOK_CLICK]);
        return keys;
    }

    const int dx = x - hero.x;
    const int dy = y - hero.y;
    int step_x = dx, step_y = dy;
    if (game_flags.travel) {
        if (std::abs(dx) > 1 || std::abs(dy) > 1) {
            hero.travel_x = static_cast<std::uint8_t>(x);
            hero.travel_y = static_cast<std::uint8_t>(y);
            keys[0] = static_cast<char>(special_keys[SK_TRAVEL_CLICK]);
            return keys;
        }
        if (dx == 0 && dy == 0) {
            int key = iflags.herecmd_menu ? here_action_menu(false)
                                          : key_of_command(command_for_own_square(click));
            keys[0] = static_cast<char>(key);
            return keys;
        }
        if (valid_map_xy(x, y) && !level.monster_grid[x][y]
            && !check_move_allowed(hero.x, hero.y, dx, dy, 1)) {
            if (iflags.herecmd_menu) {
                // The chosen command asks for its direction: the square's.
                keys[0] = static_cast<char>(there_action_menu(false, x, y));
                if (keys[0])
                    keys[1] = key_layout.direction_keys[dir_from_delta(dx, dy)];
                return keys;
            }
            bool with_direction = true;
            if (command_handler command = command_for_blocked_square(x, y, &with_direction)) {
                keys[0] = static_cast<char>(key_of_command(command));
                if (with_direction)
                    keys[1] = key_layout.direction_keys[dir_from_delta(dx, dy)];
                return keys;
            }
        }
    } else {
        if (dx == 0 && dy == 0) {
            keys[0] = static_cast<char>(key_of_command(wait_command));
            return keys;
        }
        const int ax = std::abs(dx), ay = std::abs(dy);
        if (dx > 2 * ay) {
            step_x = 1, step_y = 0;
        } else if (dy > 2 * ax) {
            step_x = 0, step_y = 1;
        } else if (dx < -2 * ay) {
            step_x = -1, step_y = 0;
        } else if (dy < -2 * ax) {
            step_x = 0, step_y = -1;
        } else {
            step_x = dx > 0 ? 1 : -1;
            step_y = dy > 0 ? 1 : -1;
        }
    }

    const int key = key_layout.direction_keys[dir_from_delta(step_x, step_y)];
    keys[0] = static_cast<char>(click == 2 ? run_form_of(key) : key);
    return keys;
}

// ---------------------------------------------------------------------------
// Dispatch.

const char* read_command()
{
    static char sequence[3];
    multi_count = 0;
    game_context.time_passed = true;
    flush_glyphs_to_port(1);

    long count = 0;
    int key;
    if (!key_layout.number_pad) {
        key = read_count(nullptr, 0, 32767, &count, false);
    } else {
        key = read_input_key();
        if (is_special_key(key, SK_COUNT))
            key = read_count(nullptr, 0, 32767, &count, false);
    }
    multi_count = static_cast<std::int32_t>(count);

    if (program_state.debug_fuzzer && key > 0 && key <= 0xff && command_keys[key]) {
        const char* name = command_keys[key]->name;
        if (std::strcmp(name, "suspend") == 0 || std::strcmp(name, "shell") == 0)
            key = escape_key;
    }

    // The count is kept for the repeat key only once the command is known:
    // the repeat key itself comes with no count of its own.
    if (key == escape_key) {
        clear_message_window();
        command_context.last_multi_count = multi_count = 0;
    } else if (is_special_key(key, SK_REPEAT) || command_context.replaying) {
        multi_count = command_context.last_multi_count;
    } else {
        command_context.last_multi_count = multi_count;
        record_key(0);
        record_key(key);
    }

    if (multi_count) {
        --multi_count;
        command_context.saved_command = sequence;
    } else {
        command_context.saved_command = nullptr;
    }

    if (key_layout.old_keypad) {
        if (key == meta_key('0'))
            key = special_keys[SK_DOINV];
        else if (key == meta_key('5'))
            key = special_keys[SK_RUN];
        else if (key == '5')
            key = special_keys[SK_RUSH];
    }

    sequence[0] = static_cast<char>(key);
    sequence[1] = sequence[2] = '\0';
    if (is_prefix_key(key)) {
        int second = read_input_key();
        record_key(second);
        sequence[1] = static_cast<char>(second);
    }
    clear_message_window();
    return sequence;
}

namespace {

enum class attempt { none, walk, run };

// One command's keys as the decoding steps leave them.
struct decoded_command {
    int first;                  // the command key: past a no-pickup or menu prefix
    int second;                 // the key after a prefix
    int prefix_code;            // the special-key code of the first key, or -1
    attempt tried = attempt::none;
    bool bad_prefix = false;    // a prefix without a direction after it
};

enum class prefix_result { not_a_prefix, decoded, command_done };

// The command did nothing: no time passes and no count is left over.
void nothing_done()
{
    game_context.time_passed = false;
    multi_count = 0;
}

// A movement prefix wants a direction key after it; without one the prefix
// is bad.
bool prefix_direction(decoded_command& c, int direction_key, attempt tried)
{
    if (!move_key_to_direction(direction_key)) {
        c.bad_prefix = true;
        return false;
    }
    c.tried = tried;
    return true;
}

prefix_result decode_prefix(decoded_command& c)
{
    const bool number_pad = key_layout.number_pad;
    switch (c.prefix_code) {
    case SK_RUN_NUMPAD:
    case SK_RUN:
        if (c.prefix_code == SK_RUN_NUMPAD && !number_pad)
            return prefix_result::decoded;
        if (prefix_direction(c, ascii_lower(c.second), attempt::run))
            game_context.run_mode = 3;
        return prefix_result::decoded;
    case SK_RUSH:
        if (prefix_direction(c, c.second, attempt::run))
            game_context.run_mode = 2;
        return prefix_result::decoded;
    case SK_FIGHT_NUMPAD:
    case SK_FIGHT:
        if (c.prefix_code == SK_FIGHT_NUMPAD && !number_pad)
            return prefix_result::decoded;
        if (prefix_direction(c, c.second, attempt::walk))
            game_context.fight_prefix = true;
        return prefix_result::decoded;
    case SK_NOPICKUP:
        if (move_key_to_direction(c.second)) {
            game_context.run_mode = 0;
            game_context.no_pickup = true;
            c.tried = attempt::walk;
        } else if (is_up_or_down_key(c.second)) {
            // The stair command then runs with no_pickup set.
            game_context.run_mode = 0;
            game_context.no_pickup = true;
            c.first = c.second;
        } else {
            c.bad_prefix = true;
        }
        return prefix_result::decoded;
    case SK_RUN_NOPICKUP:
        if (prefix_direction(c, ascii_lower(c.second), attempt::run)) {
            game_context.run_mode = 1;
            game_context.no_pickup = true;
        }
        return prefix_result::decoded;
    case SK_DOINV:
        if (!number_pad)
            return prefix_result::decoded;
        inventory_command();
        nothing_done();
        return prefix_result::command_done;
    case SK_TRAVEL_CLICK:
        if (!game_flags.travel)
            return prefix_result::not_a_prefix;
        game_context.travel_active = game_context.travel_first_step = true;
        game_context.run_mode = 8;
        game_context.no_pickup = true;
        c.tried = attempt::run;
        return prefix_result::decoded;
    case SK_LOOK_CLICK:
        // Looking takes no time, and without clicklook the key does nothing.
        // The look at the clicked spot (click_look_x, click_look_y) comes
        // with the look command's click mode, which is not built yet.
        game_context.time_passed = false;
        return prefix_result::command_done;
    default:
        return prefix_result::not_a_prefix;
    }
}

// A direction key walks; its run form (upper case, or Meta with the number
// pad) and its control form run.
void decode_motion(decoded_command& c)
{
    const int first = c.first;
    const int run_key = key_layout.number_pad ? (first & 0x7f) : ascii_lower(first);
    const int control_key_form = first >= 1 && first <= 26 ? first + 0x60 : first;
    if (move_key_to_direction(first)) {
        game_context.run_mode = 0;
        c.tried = attempt::walk;
    } else if (move_key_to_direction(run_key)) {
        game_context.run_mode = 1;
        c.tried = attempt::run;
    } else if (move_key_to_direction(control_key_form)) {
        game_context.run_mode = 3;
        c.tried = attempt::run;
    }
}

// The request-menu key shares its key with a prefix: after it, a key that
// is no direction names the command that is to offer a menu.
void take_menu_request(decoded_command& c)
{
    const int second = c.second;
    if (c.bad_prefix && is_special_key(c.first, SK_REQMENU) && second > 0 && second <= 0xff
        && command_keys[second] && accepts_menu_request(command_keys[second]->handler)) {
        command_context.menu_prefix_given = true;
        c.first = second;
        c.bad_prefix = false;
    }
}

void run_move(attempt tried, bool fresh)
{
    game_context.move_attempt = tried == attempt::walk ? 1 : 2;
    if (!game_context.travel_active && !direction_allowed()) {
        msg_you_cannot("ここからそこへは行けません．．．");
        game_context.run_mode = 0;
        game_context.fight_prefix = game_context.no_pickup = false;
        game_context.time_passed = game_context.keep_moving = false;
        game_context.move_attempt = 0;
        multi_count = 0;
        return;
    }
    if (tried == attempt::walk) {
        if (multi_count)
            game_context.keep_moving = true;
        hero_move_step();
        game_context.fight_prefix = false;
        return;
    }
    if (fresh) {
        if (!multi_count)
            multi_count = default_run_steps;
        hero.run_turn_balance = 0;
    }
    game_context.keep_moving = true;
    hero_move_step();
}

// Runs the command bound to the key; false when none is.
bool run_command_key(int key)
{
    extended_command* row = key > 0 && key <= 0xff ? command_keys[key] : nullptr;
    if (key == ' ' && !game_flags.rest_on_space)
        row = nullptr;
    if (!row)
        return false;
    int result = 0;
    if ((row->flags & cmd_debug_only) && !game_flags.debug_mode) {
        msg_plain("それはできません！");
    } else if ((hero.state_bits & state_buried) && !(row->flags & cmd_allowed_buried)) {
        msg_you("埋まっている時にそんなことはできない！");
    } else {
        bool counted = row->occupation_text && !occupation && multi_count;
        if (counted)
            begin_occupation(row->handler, row->occupation_text, multi_count);
        result = row->handler();
        // A command that could not be carried out is not repeated either.
        if (counted && !result && occupation == counted_occupation_step)
            occupation = nullptr;
    }
    if (!result)
        nothing_done();
    return true;
}

void report_unknown_command(const char* keys, const decoded_command& c)
{
    char joined[32] = "";
    for (const char* p = keys; *p; ++p)
        std::strcat(joined, ctrl_char_text(key_byte(*p)));
    bool helped = c.bad_prefix && direction_help(c.second, c.prefix_code, "無効な方向指定です！");
    if (!helped)
        msg_no_repeat("'%s'コマンド？", joined);
    nothing_done();
}

} // namespace

void dispatch_command(const char* keys)
{
    command_context.menu_prefix_given = false;
    if (hangup_noticed())
        finish_after_hangup();

    const bool fresh = keys == nullptr;
    if (fresh) {
        game_context.no_pickup = false;
        keys = read_command();
    }
    const int first = key_byte(keys[0]);
    if (first == escape_key) {
        game_context.time_passed = false;
        return;
    }
    if (is_special_key(first, SK_REPEAT) && !command_context.replaying && replay_queue.keys[0] != 0) {
        command_context.replaying = true;
        replay_queue.read = 0;
        dispatch_command(nullptr);
        command_context.replaying = false;
        return;
    }
    if (first == 0 || first == 0xff) {
        live_port.dvbell();
        game_context.time_passed = false;
        return;
    }

    game_context.travel_active = game_context.travel_first_step = false;
    decoded_command c{first, key_byte(keys[1]), special_code_of(first, SK_RUN, SK_LOOK_CLICK)};
    switch (decode_prefix(c)) {
    case prefix_result::command_done:
        return;
    case prefix_result::not_a_prefix:
        decode_motion(c);
        break;
    case prefix_result::decoded:
        break;
    }
    take_menu_request(c);

    if (c.tried != attempt::none) {
        run_move(c.tried, fresh);
        return;
    }
    if (c.bad_prefix && c.second == escape_key) {
        nothing_done();
        return;
    }
    if (run_command_key(c.first))
        return;
    report_unknown_command(keys, c);
}

// ---------------------------------------------------------------------------
// Occupations and the checks around them.

void begin_occupation(occupation_proc callback, const char* text, int count)
{
    if (count) {
        counted_callback = callback;
        occupation = counted_occupation_step;
    } else {
        occupation = callback;
    }
    occupation_text = text;
    occupation_ticks = 0;
}

void reset_action_contexts()
{
    reset_take_off_queue();
    clear_pick_state();
    clear_trap_setting();
}

void run_sanity_checks()
{
    obj_sanity_check();
    timer_sanity();
    monster_list_sanity();
    check_light_sources();
    bc_sanity_check();
}

// ---------------------------------------------------------------------------
// The end of input.

void request_hangup()
{
    hangup_request.store(true);
}

bool hangup_noticed()
{
    if (hangup_request.exchange(false) && !program_state.hangup)
        handle_hangup();
    return program_state.hangup;
}

void handle_hangup()
{
    if (program_state.end_started)
        program_state.in_turn_loop = false;
    switch_to_hangup_port();
    program_state.hangup = true;
    if (program_state.in_turn_loop && program_state.save_allowed)
        return;
    finish_after_hangup();
}

void finish_after_hangup()
{
    if (program_state.save_allowed)
        write_save_file();
    if (windows_up)
        live_port.exit_dvwindows(nullptr);
    windows_up = false;
    // Until this process has made its own level-0 file, the level files
    // under this name belong to another game (a crashed one, at the
    // recovery question): they are not ours to delete.
    if (level_info[0] & level_file_exists)
        delete_all_level_files();
    terminate_game(0);
}

// ---------------------------------------------------------------------------
// The input fuzzer.

int random_test_key()
{
    switch (rn2(16)) {
    case 0:
        return '\n';
    case 1:
    case 2:
    case 3:
    case 4:
        return 32 + rn2(95);
    case 5:
        return rn2(2) ? '\t' : ' ';
    case 6:
        return 'a' + rn2(26);
    case 7:
        return 'A' + rn2(26);
    case 8: {
        int index = fuzzer_command_index++ % (extended_command_count + 1);
        return extended_command_table[index].key;
    }
    case 9:
        return '#';
    case 10:
    case 11:
    case 12: {
        int key = key_layout.move_keys[rn2(compass_direction_count)];
        if (rn2(7) == 0) {
            if (key_layout.number_pad)
                key = meta_key(key);
            else if (rn2(3) != 0)
                key = ascii_upper(key);
            else
                key = control_key(static_cast<char>(key));
        }
        return key;
    }
    case 13:
        return '0' + rn2(10);
    case 14:
        return iflags.eight_bit_tty ? rn_1_to(255) : rn_1_to(127);
    default:
        return escape_key;
    }
}

void random_test_line(char* buf, int size)
{
    int count = 0;
    for (;;) {
        int key = random_test_key();
        if (key == '\n')
            break;
        if (key == escape_key) {
            count = 0;
            break;
        }
        if (count < size - 1)
            buf[count++] = static_cast<char>(key);
    }
    buf[count] = '\0';
}

int random_command_index()
{
    return rn2(extended_command_count + 1) - 1;
}
