// Decoding a terminal's input bytes into console input records, the way a
// console would have reported the same keys: a virtual key, the character
// typed and the state of Shift, Ctrl and Alt.
#include "platform/host_key_decoder.h"

#include <cstdint>

namespace {

constexpr unsigned char esc = 0x1B;
// A sequence longer than this is not one a terminal sends: it is dropped.
constexpr std::size_t longest_sequence = 48;

host_input_record key(std::uint16_t virtual_key, std::uint32_t character, std::uint32_t state)
{
    host_input_record r;
    r.event_type = host_key_event;
    r.key_down = true;
    r.repeat_count = 1;
    r.virtual_key = virtual_key;
    r.character = character;
    r.control_state = state;
    return r;
}

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8.
std::uint32_t modifier_state(int parameter)
{
    if (parameter < 2)
        return 0;
    int bits = parameter - 1;
    std::uint32_t state = 0;
    if (bits & 1)
        state |= host_shift;
    if (bits & (2 | 8))
        state |= host_left_alt;
    if (bits & 4)
        state |= host_left_ctrl;
    return state;
}

// One key that is not an escape sequence, at s (n bytes there). The bytes
// it took; 0 when it is cut off; -1 when the byte is no character at all.
int decode_plain(const unsigned char* s, std::size_t n, host_input_record& r)
{
    unsigned char c = s[0];
    if (c < 0x80) {
        if (c == 0x0D)
            r = key(host_vk_return, 13, 0);
        else if (c == 0x09)
            r = key(host_vk_tab, 9, 0);
        else if (c == 0x7F)
            r = key(host_vk_back, 8, 0);          // what the Backspace key sends
        else if (c == 0x00)
            r = key(host_vk_space, 0, host_left_ctrl);
        else if (c <= 0x1A)
            r = key(static_cast<std::uint16_t>('A' + c - 1), c, host_left_ctrl);
        else if (c < 0x20)
            r = key(0, c, host_left_ctrl);
        else if (c == ' ')
            r = key(host_vk_space, ' ', 0);
        else if (c >= 'a' && c <= 'z')
            r = key(static_cast<std::uint16_t>(c - 'a' + 'A'), c, 0);
        else if (c >= 'A' && c <= 'Z')
            r = key(c, c, host_shift);
        else if (c >= '0' && c <= '9')
            r = key(c, c, 0);
        else
            r = key(0, c, 0);
        return 1;
    }

    // UTF-8, refusing overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length;
    std::uint32_t code;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0F;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return -1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= n)
            return 0;
        unsigned char t = s[k];
        if (t < (k == 1 ? low : 0x80) || t > (k == 1 ? high : 0xBF))
            return -1;
        code = (code << 6) | (t & 0x3F);
    }
    r = key(0, code, 0);
    return static_cast<int>(length);
}

host_input_record mouse(int button_code, int x, int y, bool press)
{
    host_input_record r;
    r.event_type = host_mouse_event;
    auto cell = [](int v) {
        v -= 1;
        return static_cast<std::int16_t>(v < 0 ? 0 : v > 32767 ? 32767 : v);
    };
    r.column = cell(x);
    r.row = cell(y);
    if (button_code & 4)
        r.control_state |= host_shift;
    if (button_code & 8)
        r.control_state |= host_left_alt;
    if (button_code & 16)
        r.control_state |= host_left_ctrl;
    int which = button_code & 3;
    std::uint32_t button = which == 0 ? std::uint32_t{host_button_left} : which == 1 ? std::uint32_t{host_button_middle}
                         : which == 2 ? std::uint32_t{host_button_right} : 0u;
    if (button_code & 64) {
        r.event_flags = host_mouse_wheeled;
        // The wheel's direction sits in the high word, forward positive.
        r.button_state = (button_code & 1) ? 0xFF880000u : 0x00780000u;
    } else if (button_code & 32) {
        r.event_flags = host_mouse_moved;
        r.button_state = button;
    } else {
        r.button_state = press ? button : 0;
    }
    return r;
}

// The key of a cursor or keypad final byte shared by CSI and SS3 forms, or
// false when the byte names no such key.
bool cursor_key(unsigned char final, std::uint32_t state, host_input_record& r)
{
    std::uint16_t vk;
    switch (final) {
    case 'A': vk = host_vk_up; break;
    case 'B': vk = host_vk_down; break;
    case 'C': vk = host_vk_right; break;
    case 'D': vk = host_vk_left; break;
    case 'H': vk = host_vk_home; break;
    case 'F': vk = host_vk_end; break;
    case 'E': r = key(host_vk_clear, 0, state); return true;    // the keypad's middle key
    case 'P': case 'Q': case 'R': case 'S':
        r = key(static_cast<std::uint16_t>(host_vk_f1 + (final - 'P')), 0, state);
        return true;
    default:
        return false;
    }
    r = key(vk, 0, state | host_enhanced_key);
    return true;
}

// The keypad in application mode: ESC O and one byte.
bool keypad_key(unsigned char final, host_input_record& r)
{
    if (final >= 'p' && final <= 'y') {
        r = key(static_cast<std::uint16_t>(host_vk_numpad0 + (final - 'p')),
                static_cast<std::uint32_t>('0' + (final - 'p')), 0);
        return true;
    }
    switch (final) {
    case 'M': r = key(host_vk_return, 13, 0); return true;
    case 'j': r = key(host_vk_multiply, '*', 0); return true;
    case 'k': r = key(host_vk_add, '+', 0); return true;
    case 'm': r = key(host_vk_subtract, '-', 0); return true;
    case 'n': r = key(host_vk_decimal, '.', 0); return true;
    case 'o': r = key(host_vk_divide, '/', 0); return true;
    case 'X': r = key(0, '=', 0); return true;
    default: return cursor_key(final, 0, r);
    }
}

// CSI n ~ keys.
bool tilde_key(int code, std::uint32_t state, host_input_record& r)
{
    std::uint16_t vk;
    switch (code) {
    case 1: case 7: vk = host_vk_home; break;
    case 2: vk = host_vk_insert; break;
    case 3: vk = host_vk_delete; break;
    case 4: case 8: vk = host_vk_end; break;
    case 5: vk = host_vk_prior; break;
    case 6: vk = host_vk_next; break;
    case 11: case 12: case 13: case 14: case 15:
        vk = static_cast<std::uint16_t>(host_vk_f1 + code - 11); break;
    case 17: case 18: case 19: case 20: case 21:
        vk = static_cast<std::uint16_t>(host_vk_f1 + 5 + code - 17); break;
    case 23: case 24:
        vk = static_cast<std::uint16_t>(host_vk_f1 + 10 + code - 23); break;
    default:
        return false;
    }
    r = key(vk, 0, state | (code <= 8 ? std::uint32_t{host_enhanced_key} : 0u));
    return true;
}

// A CSI sequence at s (s[0] ESC, s[1] '['): the bytes it took, 0 when cut off.
std::size_t decode_csi(const unsigned char* s, std::size_t n, std::vector<host_input_record>& out)
{
    std::size_t j = 2;
    bool sgr_mouse = j < n && s[j] == '<';
    bool private_form = j < n && (s[j] == '?' || s[j] == '>' || s[j] == '=');
    if (sgr_mouse || private_form)
        ++j;
    int params[8] = {};
    int count = 0;
    bool any_digit = false;
    for (;; ++j) {
        if (j >= n)
            return j >= longest_sequence ? n : 0;
        if (j >= longest_sequence)
            return j;
        unsigned char c = s[j];
        if (c >= '0' && c <= '9') {
            if (count == 0)
                count = 1;
            if (params[count - 1] < 100000)
                params[count - 1] = params[count - 1] * 10 + (c - '0');
            any_digit = true;
        } else if (c == ';' || c == ':') {
            if (count == 0)
                count = 1;
            if (count < 8)
                ++count;
        } else if (c >= 0x20 && c <= 0x3F) {
            // Other parameter or intermediate bytes: keep reading to the end.
        } else if (c >= 0x40 && c <= 0x7E) {
            break;
        } else {
            return j;   // not a sequence after all: drop what came
        }
    }
    unsigned char final = s[j];
    std::size_t used = j + 1;

    if (sgr_mouse) {
        if ((final == 'M' || final == 'm') && count >= 3)
            out.push_back(mouse(params[0], params[1], params[2], final == 'M'));
        return used;
    }
    if (private_form)
        return used;
    if (final == 'M' && !any_digit && count == 0) {
        // X10 mouse report: three bytes, each offset by 32.
        if (n < used + 3)
            return 0;
        int b = s[used] - 32;
        out.push_back(mouse(b, s[used + 1] - 32, s[used + 2] - 32, (b & 3) != 3));
        return used + 3;
    }

    host_input_record r;
    std::uint32_t state = modifier_state(count >= 2 ? params[1] : 0);
    if (final == '~') {
        if (tilde_key(params[0], state, r))
            out.push_back(r);
    } else if (final == 'Z') {
        out.push_back(key(host_vk_tab, 9, host_shift));
    } else if (cursor_key(final, state, r)) {
        out.push_back(r);
    }
    return used;
}

// An escape sequence or an Alt key at s (s[0] ESC): the bytes it took, 0
// when cut off.
std::size_t decode_escape(const unsigned char* s, std::size_t n, std::vector<host_input_record>& out)
{
    if (n < 2)
        return 0;
    if (s[1] == '[')
        return decode_csi(s, n, out);
    if (s[1] == 'O') {
        if (n < 3)
            return 0;
        host_input_record r;
        if (keypad_key(s[2], r))
            out.push_back(r);
        return 3;
    }
    if (s[1] == esc) {
        out.push_back(key(host_vk_escape, 27, 0));
        return 1;
    }
    // ESC before a key is how a terminal sends Alt with that key.
    host_input_record r;
    int took = decode_plain(s + 1, n - 1, r);
    if (took == 0)
        return 0;
    if (took < 0) {
        out.push_back(key(host_vk_escape, 27, 0));
        return 1;
    }
    r.control_state |= host_left_alt;
    out.push_back(r);
    return 1 + static_cast<std::size_t>(took);
}

// Decodes as much of text as is complete; returns where the unfinished rest begins.
std::size_t decode_all(const std::string& text, std::vector<host_input_record>& out)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (s[i] == esc) {
            std::size_t took = decode_escape(s + i, n - i, out);
            if (took == 0)
                break;
            i += took;
            continue;
        }
        host_input_record r;
        int took = decode_plain(s + i, n - i, r);
        if (took == 0)
            break;
        if (took < 0) {
            ++i;
            continue;
        }
        out.push_back(r);
        i += static_cast<std::size_t>(took);
    }
    return i;
}

} // namespace

void decode_terminal_bytes(host_key_decoder& decoder, const char* bytes, std::size_t n,
                           std::vector<host_input_record>& out)
{
    decoder.pending.append(bytes, n);
    std::size_t done = decode_all(decoder.pending, out);
    decoder.pending.erase(0, done);
}

void finish_terminal_bytes(host_key_decoder& decoder, std::vector<host_input_record>& out)
{
    std::string& rest = decoder.pending;
    while (!rest.empty()) {
        if (static_cast<unsigned char>(rest[0]) == esc)
            out.push_back(key(host_vk_escape, 27, 0));
        // Either the ESC just reported or the first byte of a cut-off
        // character: the bytes after it are read afresh.
        rest.erase(0, 1);
        rest.erase(0, decode_all(rest, out));
    }
}
