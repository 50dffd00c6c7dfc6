// Japanese text: recognising Shift_JIS two-byte characters, sending text to a
// byte output in the code the option kcode chooses, cutting long text into
// lines without breaking a character, and wearing engraved characters away.
#pragma once
#include <cstddef>
#include <string>

// Character code numbers.
enum : int {
    kcode_euc = 0,
    kcode_sjis = 1,
    kcode_utf8 = 2,
};

// The code a built-in two-byte literal was compiled to, told by its first
// byte: 0xE6 UTF-8, 0x8A Shift_JIS, anything else EUC-JP.
constexpr int kcode_of_literal(const char* literal)
{
    const unsigned char first = static_cast<unsigned char>(literal[0]);
    return first == 0xE6 ? kcode_utf8 : first == 0x8A ? kcode_sjis : kcode_euc;
}

// The code of the program's own text, fixed when it is built.
int internal_kcode();
// The code text is written in, and the code typed text arrives in (the input
// code always follows the output code).
int output_kcode();
int input_kcode();
// Chooses the output (and input) code by letter: E EUC-JP, S Shift_JIS, I or
// any other letter the internal code. U is refused (false, nothing changes):
// no conversion to UTF-8 exists here, and accepting it would turn every
// two-byte character into an internal-error report.
bool set_output_kcode(char letter);

// A Shift_JIS lead byte: the byte after it is the second byte of the same
// character, and may look like any ASCII byte from '@' up ('\\' and '|'
// included).
constexpr bool sjis_lead_byte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A byte that may follow a lead byte as the second half of a character.
constexpr bool sjis_trail_byte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The bytes of the character at p: 2 for a lead byte with a byte after it,
// else 1. A lead byte right before the terminator counts as one, so that no
// walk by characters steps past the end.
constexpr std::size_t sjis_char_length(const char* p)
{
    return sjis_lead_byte(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1;
}

// The bytes of text kept when it is cut to at most limit bytes: all of a text
// no longer than that, else limit, or one less where limit would fall inside
// a two-byte character. Reads no further than text[limit], so text need not
// be terminated within the limit.
std::size_t sjis_cut_length(const char* text, std::size_t limit);

// A text cut at the end of its buffer can end on the first byte of a
// two-byte character; that byte goes.
void drop_cut_lead_byte(char* text);

// Offset n is exactly the first byte of a two-byte character.
bool starts_sjis_pair(const char* text, int n);
// Offset n is the second byte of a two-byte character; also true for the end
// of a text that stops right after a lead byte.
bool splits_sjis_pair(const char* text, int n);
// The first place where text holds part starting on a character, or null: a
// bytewise search could match the second byte of one character and the
// first of the next.
const char* sjis_find(const char* text, const char* part);
// False above 127; else blank, tab, newline, vertical tab, form feed or
// carriage return.
bool is_ascii_space(unsigned char byte);

// One character between Shift_JIS and EUC-JP. The pair forms return false
// when the character has no two-byte form in the other code.
bool sjis_pair_to_euc(unsigned char lead, unsigned char trail, unsigned char euc[2]);
bool euc_pair_to_sjis(unsigned char lead, unsigned char trail, unsigned char sjis[2]);
// The converted pair as a two-byte text in a static buffer; a character
// without a two-byte form becomes the geta mark.
const char* sjis_to_euc(unsigned char lead, unsigned char trail);
const char* euc_to_sjis(unsigned char lead, unsigned char trail);

// --- Output streams ---

// What a stream holds between calls: a lead byte waiting for its second byte.
struct kanji_stream_state {
    int pending_count;          // 0 or 1
    unsigned char pending_lead;
};
using kanji_byte_writer = void (*)(unsigned char byte);
using kanji_pair_writer = void (*)(unsigned char lead, unsigned char trail);

// Feeds one byte to a converting stream; a null state or writer stands for the
// default stream and the program's cursor writers. Returns 0 when the byte was
// kept as a lead byte, 1 when a single byte was written, 2 when a pair was
// written (converted to the output code), -1 for a 0 with nothing pending. A 0
// with a lead byte pending writes that lead byte with a 0 second byte.
int kanji_output(unsigned char c, kanji_stream_state* state, kanji_byte_writer single,
                 kanji_pair_writer pair);
// The default converting stream; kanji_put_byte(0) flushes it at exit.
int kanji_put_byte(unsigned char c);
// The plain stream: pairs characters like the converting stream, with its own
// state, but never converts.
int plain_kanji_output(unsigned char c);

// The text as the host's terminal shows it (UTF-8); a byte that is no
// character of code page 932 becomes '?'.
std::string sjis_to_terminal_text(const char* text);

// Typed text, converted from the input code to the internal code, in a
// 1,024-byte static buffer (null stays null). Longer text is cut at a
// character boundary.
const char* to_internal_kcode(const char* text);

// --- Lines ---

// Cuts text into a head of about width bytes and the tail after it, never
// inside a two-byte character: after a blank, else before a two-byte
// character or a '[', and never so that the tail begins with a closing
// bracket or a Japanese punctuation mark. The head may keep a blank just past
// width. Text shorter than width, or too narrow a width to hold a character,
// goes whole into head.
void split_at_width(const char* text, std::string& head, std::string& tail, int width);

// --- Worn engravings ---

// Replaces the two-byte character at p with a random character of the same
// kind (symbol, digit, letter of the same case, kana, Greek or Cyrillic
// letter of the same case, kanji), drawn from the core random stream.
void wipe_kanji_char(char* p);
// Wears the character at offset into a look-alike of itself, the second of
// its two look-alikes when choice is 1 and it has two. True when the offset
// is a second byte, a blank or a two-byte character (a character outside the
// table's ranges becomes "？"); false for any other single-byte character,
// which the caller wears itself.
bool rub_out_kanji(char* text, int offset, int choice);
