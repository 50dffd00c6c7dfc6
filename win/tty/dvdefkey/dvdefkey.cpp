// The default keystroke handler "dvdefkey": console input records to the
// game's key codes. The cursor keys and the keypad give the movement keys of
// the number_pad mode in use, Alt gives the Meta bit, typed characters become
// Shift_JIS (two keys for a two-byte character), and in position mode a
// click on the map gives its square and button.
#include "win/tty/dvdefkey/dvdefkey.h"

namespace {

constexpr int meta_bit = 0x80;
constexpr int escape_key = 27;
constexpr int enter_key = 10;   // what the game's waits for Enter look for

// Compass directions in the order of the movement-key strings.
enum direction { west, northwest, north, northeast, east, southeast, south, southwest, centre, no_direction };

// The movement keys of each layout, west to southwest.
constexpr char letter_keys[] = "hykulnjb";
constexpr char qwertz_keys[] = "hzkulnjb";
constexpr char digit_keys[] = "47896321";
constexpr char telephone_keys[] = "41236987";

// The second byte of a two-byte character typed, given out by the next read.
int pending_trail = -1;

direction cursor_direction(std::uint16_t virtual_key)
{
    switch (virtual_key) {
    case host_vk_left: return west;
    case host_vk_home: return northwest;
    case host_vk_up: return north;
    case host_vk_prior: return northeast;
    case host_vk_right: return east;
    case host_vk_next: return southeast;
    case host_vk_down: return south;
    case host_vk_end: return southwest;
    case host_vk_clear: return centre;
    default: return no_direction;
    }
}

// The keypad's digits by their place on an ordinary keypad (7 top left).
direction keypad_direction(int digit)
{
    constexpr direction by_digit[10] = {no_direction, southwest, south, southeast, west,
                                        centre, east, northwest, north, northeast};
    return by_digit[digit];
}

bool alt_held(const host_input_record& r)
{
    return (r.control_state & (host_left_alt | host_right_alt)) != 0;
}

bool ctrl_held(const host_input_record& r)
{
    return (r.control_state & (host_left_ctrl | host_right_ctrl)) != 0;
}

bool shift_held(const host_input_record& r)
{
    return (r.control_state & host_shift) != 0;
}

// The movement key for a direction, with Shift giving the run form and Ctrl
// the control form where the layout has one.
int movement_key(direction d, const host_input_record& r, signed char number_pad)
{
    bool pad_on = number_pad >= 1;
    if (d == centre)
        return pad_on ? '5' : 0;
    int key;
    if (pad_on)
        key = (number_pad >= 3 ? telephone_keys : digit_keys)[d];
    else
        key = (number_pad == -1 ? qwertz_keys : letter_keys)[d];
    if (shift_held(r))
        key = pad_on ? key | meta_bit : key - 'a' + 'A';
    else if (ctrl_held(r) && !pad_on)
        key &= 0x1F;
    else if (alt_held(r))
        key |= meta_bit;
    return key;
}

// Translates one record into up to two key bytes; the number of keys made.
int translate(const host_input_source* input, const host_input_record& r, signed char number_pad, int keys[2])
{
    if (r.event_type != host_key_event || !r.key_down)
        return 0;
    std::uint16_t vk = r.virtual_key;

    direction d = cursor_direction(vk);
    if (d == no_direction && vk >= host_vk_numpad0 && vk <= host_vk_numpad0 + 9) {
        int digit = vk - host_vk_numpad0;
        // With the number pad on, a keypad digit is the digit printed on it,
        // which is what a telephone layout expects too.
        if (number_pad >= 1) {
            keys[0] = '0' + digit;
            if (alt_held(r) || shift_held(r))
                keys[0] |= meta_bit;
            return 1;
        }
        d = keypad_direction(digit);
        if (d == no_direction) {
            keys[0] = '0';
            return 1;
        }
    }
    if (d != no_direction) {
        keys[0] = movement_key(d, r, number_pad);
        return keys[0] ? 1 : 0;
    }

    switch (vk) {
    case host_vk_return:
        keys[0] = enter_key;
        return 1;
    case host_vk_escape:
        keys[0] = escape_key;
        return 1;
    case host_vk_back:
        keys[0] = 8;
        return 1;
    case host_vk_tab:
        keys[0] = 9;
        return 1;
    default:
        break;
    }

    std::uint32_t c = r.character;
    if (c == 0)
        return 0;   // a key that types nothing (function keys, Insert, Delete)
    if (c < 0x80) {
        keys[0] = static_cast<int>(c);
        if (c == 13)
            keys[0] = enter_key;
        if (alt_held(r))
            keys[0] |= meta_bit;
        return 1;
    }
    char sjis[2];
    int length = input && input->encode ? input->encode(c, sjis) : 0;
    if (length < 1 || length > 2)
        return 0;   // no such character in the game's code page
    keys[0] = static_cast<unsigned char>(sjis[0]);
    if (length == 1)
        return 1;
    keys[1] = static_cast<unsigned char>(sjis[1]);
    return 2;
}

int give_first(const int keys[2], int made)
{
    if (made == 2)
        pending_trail = keys[1];
    return keys[0];
}

// A press of the left or right button on a map square.
bool map_click(const host_input_record& r, int* modifier, key_position* position)
{
    if (r.event_type != host_mouse_event || r.event_flags != 0)
        return false;
    int button = (r.button_state & host_button_left) ? 1 : (r.button_state & host_button_right) ? 2 : 0;
    if (button == 0)
        return false;
    // The map starts on the console's second row; square x is at column x - 1.
    int x = r.column + 1;
    int y = r.row - 1;
    if (x < 1 || x > 79 || y < 0 || y > 20)
        return false;
    if (modifier)
        *modifier = button;
    if (position) {
        position->x = static_cast<signed char>(x);
        position->y = static_cast<signed char>(y);
    }
    return true;
}

} // namespace

extern "C" {

int ProcessKeystroke(const host_input_source* input, host_input_record* record, bool* valid,
                     signed char number_pad, int /*port_debug*/)
{
    int keys[2] = {0, 0};
    int made = record ? translate(input, *record, number_pad, keys) : 0;
    if (valid)
        *valid = made > 0;
    return made > 0 ? give_first(keys, made) : 0;
}

int DVkbhit(const host_input_source* input, host_input_record* record)
{
    if (pending_trail >= 0)
        return 1;
    host_input_record scratch;
    host_input_record& r = record ? *record : scratch;
    while (input && input->peek(&r)) {
        int keys[2];
        // The number pad on is the mode in which the most records make a key.
        if (translate(input, r, 1, keys) > 0)
            return 1;
        input->read(&r);
    }
    return 0;
}

int CheckInput(const host_input_source* input, host_input_record* record, unsigned long* count,
               signed char number_pad, int mode, int* modifier, key_position* position)
{
    if (count)
        *count = 0;
    if (pending_trail >= 0) {
        int trail = pending_trail;
        pending_trail = -1;
        return trail;
    }
    host_input_record scratch;
    host_input_record& r = record ? *record : scratch;
    while (input && input->read(&r)) {
        if (count)
            ++*count;
        if (mode == 1 && map_click(r, modifier, position))
            return 0;
        int keys[2] = {0, 0};
        int made = translate(input, r, number_pad, keys);
        if (made > 0)
            return give_first(keys, made);
    }
    return -1;
}

void SourceWhere(const char** text)
{
    if (text)
        *text = "win/tty/dvdefkey";
}

void SourceAuthor(const char** text)
{
    if (text)
        *text = "Ydelvora";
}

void KeyHandlerName(const char** text, int full)
{
    if (text)
        *text = full ? "dvdefkey: the default keystroke handler" : "dvdefkey";
}

} // extern "C"
