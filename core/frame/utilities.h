// Small operations used across the whole game: character classes and case
// changes that keep two-byte Shift_JIS characters whole, text cleaning and
// substitution, wildcard and loose matching, map distances, rounding, dates,
// the moon phase and calendar checks, and the symmetric text scrambler.
// Results said to be in a static buffer are overwritten by the next call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

// Characters and numbers.
bool is_digit_char(char c);
// The n bytes at text are all decimal digits; no bytes at all are no number.
bool all_digits(const char* text, std::size_t n);
bool is_letter_char(char c);
char to_upper_char(char c);
char to_lower_char(char c);
// Upper-cases the first byte in place; null stays null.
char* capitalize_first(char* text);
// ASCII letters changed in place; the second byte of a two-byte character is
// never touched.
char* lowercase_text(char* text);
char* uppercase_text(char* text);
int sign_of(int n);
// The largest r with r * r <= n; 0 for n below 1.
int int_sqrt(int n);
// x / y rounded half away from zero; y = 0 is fatal.
long rounddiv(long x, int y);
// "%d" for negative n, "+%d" otherwise, in a static buffer.
const char* signed_number_text(int n);
int dist_squared(int x1, int y1, int x2, int y2);
int chebyshev_dist(int x1, int y1, int x2, int y2);
// The points share a row, a column or a diagonal.
bool lined_up_xy(int x1, int y1, int x2, int y2);

// Texts. Matching and substitution happen only at character boundaries: an
// ASCII byte never matches the second byte of a two-byte character.
char* string_end(char* text);
const char* string_end(const char* text);
char* append_char(char* text, char c);
bool ends_with(const char* text, const char* suffix);
// Only blanks and tabs, or nothing.
bool is_blank_text(const char* text);
// Cuts trailing blanks and tabs in place; returns a pointer past the leading ones.
char* trim_blanks(char* text);
// Tabs become blanks, runs of blanks one blank, leading and trailing blanks
// go, and the text ends at its first newline.
char* squeeze_spaces(char* text);
// Cuts at the last newline, and at a carriage return directly before it.
char* chop_newline(char* text);
// At most n bytes of src up to its end or a newline, then a NUL: dest needs
// n + 1 bytes. A two-byte character that does not fit whole is left out.
char* copy_until_newline(char* dest, const char* src, std::size_t n);
// The characters of src whose byte is not in set, at most 255 bytes, then a
// NUL. Two-byte characters are always kept. Null dest is an internal error.
char* stripchars(char* dest, const char* set, const char* src);
// Each tab becomes blanks up to the next column that is a multiple of 8 (at
// least one blank). The result is cut at 255 bytes: text needs 256.
char* expand_tabs(char* text);
// Replaces the first occurrence of old_text by new_text in place; null stays null.
char* replace_first(char* text, const char* old_text, const char* new_text);
// Replaces the n-th occurrence of old_text (every one when n is 0) by
// new_text; an empty old_text inserts at the n-th character boundary. The
// result is at most 255 bytes. Returns the number of replacements.
int substitute_nth(char* text, const char* old_text, const char* new_text, int n);
// word followed by "の", in a static 256-byte buffer.
const char* possessive_of(const char* word);
// Where part occurs in text ignoring ASCII case, or null; empty part gives text.
const char* find_substring_nocase(const char* text, const char* part);
char* find_substring_nocase(char* text, const char* part);
// Both texts equal after skipping every byte of ignore, ignoring ASCII case
// when caseless.
bool loose_match(const char* a, const char* b, const char* ignore, bool caseless);
// The whole text matches the pattern with '*' (any run of characters) and
// '?' (one character, a two-byte character counting as one).
bool wildcard_match(const char* pattern, const char* text);
bool wildcard_match_nocase(const char* pattern, const char* text);
// Ignoring case and skipping blanks, tabs, '-' and '_' in both.
bool wildcard_match_loose(const char* pattern, const char* text);
// The steps the last wildcard match took: its work, which tests bound.
std::size_t wildcard_match_steps();
// Keyless and symmetric: scrambling twice gives back the text. dest holds
// as many bytes as src. Returns dest.
char* scramble_text(const char* src, char* dest);

// Growable text: empty and without storage until first use, then the inline
// buffer, then heap memory as it grows.
constexpr int TEXT_BUFFER_INLINE = 256;
struct text_buffer {
    int capacity;
    char* text;
    char inline_buf[TEXT_BUFFER_INLINE];
};
void text_buffer_init(text_buffer& b);
void text_buffer_reserve(text_buffer& b, int n);
void text_buffer_append(text_buffer& b, const char* text);
// Each newline becomes a carriage return and a newline.
void text_buffer_crlf(text_buffer& b);
void text_buffer_free(text_buffer& b);

// Dates and times: seconds since the epoch; broken-down times are local.
std::int64_t current_time();
std::tm local_now();
// For t, or for now when t is 0.
long date_as_yyyymmdd(std::int64_t t);
long time_as_hhmmss(std::int64_t t);
const char* yyyymmddhhmmss(std::int64_t t);
// The local time a 14-digit text names, or 0 when it names none.
std::int64_t time_from_yyyymmddhhmmss(const char* text);
// 0 new moon .. 4 full moon .. 7, today or on a given local date.
int moon_phase();
int moon_phase_on(const std::tm& date);
bool is_friday_13th();
bool is_friday_13th_on(const std::tm& date);
// Local hour before 6 or after 21.
bool at_night();
bool at_midnight();
