// Message output: the one printf-style message function and its variants,
// internal-error reports and raw printing. Every game message goes through
// here on its way to the message window.
#pragma once
#include <cstdarg>
#include <cstddef>

#define YD_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Every format is a constant of the program: outside text (names, file
// contents, option values) only ever reaches these as a "%s" argument.
void msg_plain(const char* format, ...) YD_PRINTF(1, 2);
void msg_no_repeat(const char* format, ...) YD_PRINTF(1, 2);
void msg_with_flags(unsigned flags, const char* format, ...) YD_PRINTF(2, 3);
void msg_there_is(const char* format, ...) YD_PRINTF(1, 2);
void msg_definite(const char* format, ...) YD_PRINTF(1, 2);
void msg_you(const char* format, ...) YD_PRINTF(1, 2);
void msg_you_cannot(const char* format, ...) YD_PRINTF(1, 2);
void msg_your(const char* format, ...) YD_PRINTF(1, 2);
void msg_you_feel(const char* format, ...) YD_PRINTF(1, 2);
void msg_you_see(const char* format, ...) YD_PRINTF(1, 2);
void msg_you_hear(const char* format, ...) YD_PRINTF(1, 2);
void msg_speech(const char* format, ...) YD_PRINTF(1, 2);
void impossible(const char* format, ...) YD_PRINTF(1, 2);
void raw_print_fmt(const char* format, ...) YD_PRINTF(1, 2);
void config_error_printf(const char* format, ...) YD_PRINTF(1, 2);

// The argument-list forms behind raw_print_fmt and config_error_printf.
void raw_print_vfmt(const char* format, va_list args) YD_PRINTF(1, 0);
void config_error_vprintf(const char* format, va_list args) YD_PRINTF(1, 0);

// The flags of the message being formatted; zero between messages. A variant
// sets them for its one message and puts the old word back when it returns.
constexpr unsigned msg_flag_no_repeat = 1;   // hidden when it repeats the last message
constexpr unsigned msg_flag_skip_rules = 2;  // the message-type rules are not asked
constexpr unsigned msg_flag_no_history = 4;  // kept out of both message histories
constexpr unsigned msg_flag_urgent = 8;      // shown whatever the rules say
extern unsigned message_flags;

// The longest message that reaches a port, in bytes.
constexpr std::size_t msg_max_length = 255;

// The last text actually shown on the message window.
extern char previous_message[256];

// What kind of message was shown last, set by code that words a follow-up
// differently; every shown or raw-printed message resets it to 0.
extern int last_message_kind;

// The last 50 messages, for the end-of-game dump: heap texts or null, next
// the slot written next. The dump reads from next onwards, oldest first.
constexpr int msg_history_slots = 50;
struct message_history_ring {
    char* slots[msg_history_slots];
    int next;
};
extern message_history_ring msg_history;
void msg_history_add(const char* text);
void msg_history_free();

// Shows a formatted text on the message window, with the urgent and
// no-history attributes the port understands.
void msg_to_port(const char* text);

// The variants' work buffer: at least size bytes, grown on demand, never shrunk.
char* msg_prefix_buffer(std::size_t size);
void msg_prefix_buffer_free();

