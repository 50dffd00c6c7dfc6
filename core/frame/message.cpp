// The message function and its variants: formatting, the 255-byte cut, the
// history ring, the message-type rules and the hand-over to the message
// window; also impossible, the raw printer and the configuration-error front end.
#include "core/frame/message.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/hero/hero.h"
#include "core/hero/hero_status.h"
#include "core/options/config_errors.h"
#include "core/options/flags.h"
#include "core/options/paniclog.h"
#include "core/options/pattern_rules.h"
#include "jp/kanji.h"

unsigned message_flags = 0;
char previous_message[256] = "";
int last_message_kind = 0;
message_history_ring msg_history = {};

namespace {

constexpr std::size_t format_buffer_size = 1280;
// A cut message keeps this much of its start and this much of its end
// around "...".
constexpr std::size_t cut_head = 249;
constexpr std::size_t cut_tail = 3;

int nesting = 0;
char* prefix_buffer = nullptr;
std::size_t prefix_size = 0;

// The first occurrence of word in text that starts on a character boundary.
const char* find_word(const char* text, const char* word)
{
    std::size_t length = std::strlen(word);
    for (const char* p = text; *p; p += sjis_char_length(p)) {
        if (std::strncmp(p, word, length) == 0)
            return p;
    }
    return nullptr;
}

// Cuts the text in buffer to fit a message: whole, or its first 249 bytes,
// "..." and its last 3 bytes, each part shortened by a byte rather than split
// inside a two-byte character (253 to 255 bytes in all).
void cut_for_message(char* buffer)
{
    std::size_t length = std::strlen(buffer);
    if (length <= msg_max_length)
        return;
    const std::size_t head = sjis_cut_length(buffer, cut_head);
    std::size_t tail = length - cut_tail;
    if (splits_sjis_pair(buffer, static_cast<int>(tail)))
        ++tail;
    char cut[msg_max_length + 1];
    std::memcpy(cut, buffer, head);
    std::memcpy(cut + head, "...", 3);
    std::memcpy(cut + head + 3, buffer + tail, length - tail + 1);
    std::memcpy(buffer, cut, std::strlen(cut) + 1);
}

// Expands format into buffer when it holds a conversion, else copies it;
// an expansion that overruns the buffer keeps whole characters.
void expand(char* buffer, const char* format, va_list args) YD_PRINTF(2, 0);
void expand(char* buffer, const char* format, va_list args)
{
    if (std::strchr(format, '%')) {
        int wanted = std::vsnprintf(buffer, format_buffer_size, format, args);
        if (wanted < 0)
            buffer[0] = '\0';
        else if (static_cast<std::size_t>(wanted) >= format_buffer_size)
            drop_cut_lead_byte(buffer);
    } else {
        std::size_t keep = sjis_cut_length(format, format_buffer_size - 1);
        std::memcpy(buffer, format, keep);
        buffer[keep] = '\0';
    }
}

void plain_cut(char* buffer)
{
    buffer[sjis_cut_length(buffer, msg_max_length)] = '\0';
}

// The formatter behind every variant. The message is always worked on in a
// buffer of its own, so that a message made from inside a port procedure can
// never change the text being shown.
void format_and_show(const char* format, va_list args) YD_PRINTF(1, 0);
void format_and_show(const char* format, va_list args)
{
    if (!format || !*format || program_state.hangup || program_state.in_wizkit)
        return;
    char text[format_buffer_size];
    expand(text, format, args);
    cut_for_message(text);

    if (!(message_flags & msg_flag_no_history))
        msg_history_add(text);

    if (nesting++ > 0 || !windows_up) {
        if (live_port.raw_print)
            live_port.raw_print(text);
        last_message_kind = 0;
        --nesting;
        return;
    }

    int type = msg_type_show;
    if (!(message_flags & msg_flag_skip_rules))
        type = message_type_for(text, (message_flags & msg_flag_no_repeat) != 0);
    bool repeated = type == msg_type_norep && std::strcmp(text, previous_message) == 0;
    if ((message_flags & msg_flag_urgent) || (type != msg_type_hide && !repeated)) {
        if (sight_update_due)
            recalc_vision(0);
        if (hero.x != 0)
            flush_glyphs_to_port(1);
        msg_to_port(text);
        last_message_kind = 0;
        std::size_t length = sjis_cut_length(text, msg_max_length);
        std::memcpy(previous_message, text, length);
        previous_message[length] = '\0';
        if (type == msg_type_stop)
            live_port.display_dvwindow(message_window, true);
    }
    --nesting;
}

// A variant's flag word holds for its one message; a message made inside it
// gets its own and the outer word comes back afterwards.
class flags_for_message {
public:
    explicit flags_for_message(unsigned flags) : saved_(message_flags) { message_flags = flags; }
    ~flags_for_message() { message_flags = saved_; }
    flags_for_message(const flags_for_message&) = delete;
    flags_for_message& operator=(const flags_for_message&) = delete;

private:
    unsigned saved_;
};

// Joins the parts into the prefix buffer: the caller's constant format stays
// the format, with constant texts around it.
const char* join_format(const char* before, const char* format, std::size_t format_length,
                        const char* middle, const char* rest, const char* after)
{
    std::size_t size = std::strlen(before) + format_length + std::strlen(middle) + std::strlen(rest)
        + std::strlen(after) + 1;
    char* buffer = msg_prefix_buffer(size);
    std::strcpy(buffer, before);
    std::strncat(buffer, format, format_length);
    std::strcat(buffer, middle);
    std::strcat(buffer, rest);
    std::strcat(buffer, after);
    return buffer;
}

void show_with_prefix(const char* prefix, const char* format, va_list args) YD_PRINTF(2, 0);
void show_with_prefix(const char* prefix, const char* format, va_list args)
{
    if (!format)
        return;
    format_and_show(join_format(prefix, format, std::strlen(format), "", "", ""), args);
}

const char* awareness_prefix()
{
    return hero_unaware() ? "あなたは夢の中で" : "あなたは";
}

} // namespace

void msg_to_port(const char* text)
{
    int attr = 0;
    if ((message_flags & msg_flag_urgent) && (live_port.caps2 & WC2_URGENT_MESG))
        attr |= ATTR_URGENT;
    if ((message_flags & msg_flag_no_history) && (live_port.caps2 & WC2_SUPPRESS_HIST))
        attr |= ATTR_NOHISTORY;
    live_port.putstr(message_window, attr, text);
}

void msg_history_add(const char* text)
{
    char*& slot = msg_history.slots[msg_history.next];
    if (slot && std::strlen(slot) >= std::strlen(text)) {
        std::strcpy(slot, text);
    } else {
        std::free(slot);
        slot = dup_string(text);
    }
    msg_history.next = (msg_history.next + 1) % msg_history_slots;
}

void msg_history_free()
{
    for (char*& slot : msg_history.slots) {
        std::free(slot);
        slot = nullptr;
    }
    msg_history.next = 0;
}

char* msg_prefix_buffer(std::size_t size)
{
    if (size > prefix_size) {
        std::free(prefix_buffer);
        prefix_buffer = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(size + 10)));
        prefix_size = size + 10;
    }
    return prefix_buffer;
}

void msg_prefix_buffer_free()
{
    std::free(prefix_buffer);
    prefix_buffer = nullptr;
    prefix_size = 0;
}

void msg_plain(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    format_and_show(format, args);
    va_end(args);
}

void msg_no_repeat(const char* format, ...)
{
    flags_for_message flags(msg_flag_no_repeat);
    va_list args;
    va_start(args, format);
    format_and_show(format, args);
    va_end(args);
}

void msg_with_flags(unsigned flag_word, const char* format, ...)
{
    flags_for_message flags(flag_word);
    va_list args;
    va_start(args, format);
    format_and_show(format, args);
    va_end(args);
}

void msg_there_is(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    format_and_show(format, args);
    va_end(args);
}

void msg_definite(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    format_and_show(format, args);
    va_end(args);
}

void msg_you(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    show_with_prefix("あなたは", format, args);
    va_end(args);
}

void msg_you_cannot(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    show_with_prefix("あなたは", format, args);
    va_end(args);
}

void msg_your(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    show_with_prefix("あなたの", format, args);
    va_end(args);
}

void msg_you_feel(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    show_with_prefix(awareness_prefix(), format, args);
    va_end(args);
}

void msg_you_see(const char* format, ...)
{
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    show_with_prefix(awareness_prefix(), format, args);
    va_end(args);
}

void msg_you_hear(const char* format, ...)
{
    if (!format || hero_is_deaf() || !game_flags.acoustics)
        return;
    const char* adverb = hero_underwater() ? "かすかに" : hero_unaware() ? "夢の中で" : "";
    // A sentence built on 聞こえる has no subject of its own; one built on
    // 聞く gets the hero as its subject.
    const char* prefix = "";
    const char* verb = find_word(format, "聞こ");
    if (!verb) {
        prefix = "あなたは";
        verb = find_word(format, "聞い");
    }
    const char* joined = verb
        ? join_format(prefix, format, static_cast<std::size_t>(verb - format), adverb, verb, "")
        : join_format("あなたは", format, std::strlen(format), "", "", "");
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    format_and_show(joined, args);
    va_end(args);
}

void msg_speech(const char* format, ...)
{
    if (!format)
        return;
    flags_for_message flags(0);
    va_list args;
    va_start(args, format);
    format_and_show(join_format("「", format, std::strlen(format), "", "", "」"), args);
    va_end(args);
}

void impossible(const char* format, ...)
{
    if (program_state.in_impossible)
        panic("impossible called impossible");
    program_state.in_impossible = true;

    char text[format_buffer_size];
    va_list args;
    va_start(args, format);
    expand(text, format ? format : "", args);
    va_end(args);
    plain_cut(text);

    write_paniclog("impossible", text);
    if (program_state.debug_fuzzer)
        panic("%s", text);

    msg_plain("%s", text);
    msg_plain("%s%s", "プログラムに障害発生！",
              program_state.save_allowed ? "  (保存して再読み込みすれば問題解決するかもしれない．)" : "");
    program_state.in_impossible = false;
}

void raw_print_vfmt(const char* format, va_list args)
{
    if (!format)
        return;
    char text[format_buffer_size];
    expand(text, format, args);
    plain_cut(text);
    live_port.raw_print(text);
}

void raw_print_fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    raw_print_vfmt(format, args);
    va_end(args);
}

void config_error_vprintf(const char* format, va_list args)
{
    char text[format_buffer_size];
    expand(text, format ? format : "", args);
    plain_cut(text);
    config_error_add(text);
}

void config_error_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    config_error_vprintf(format, args);
    va_end(args);
}
