// Character classes, case changes, text cleaning, substitution, matching, the
// text scrambler and growable text. Every walk steps over a two-byte Shift_JIS
// character as a whole, because its second byte can look like '\\', '|' or a
// letter.
#include "core/frame/utilities.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "jp/kanji.h"

namespace {

inline unsigned char fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The first occurrence of part in text that begins on a character boundary.
const char* find_on_boundary(const char* text, const char* part)
{
    std::size_t n = std::strlen(part);
    for (const char* p = text;; p += sjis_char_length(p)) {
        if (std::strncmp(p, part, n) == 0)
            return p;
        if (*p == '\0')
            return nullptr;
    }
}

// Compares the characters at a and b; on a match moves both past them.
// Only single-byte characters fold their case.
bool same_char(const char*& a, const char*& b, bool caseless)
{
    std::size_t la = sjis_char_length(a), lb = sjis_char_length(b);
    if (la != lb)
        return false;
    if (la == 2) {
        if (a[0] != b[0] || a[1] != b[1])
            return false;
    } else {
        unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (caseless ? fold(ca) != fold(cb) : ca != cb)
            return false;
    }
    a += la;
    b += lb;
    return true;
}

// A single-byte character that is in set (null set: none).
inline bool in_set(const char* p, const char* set)
{
    return set && *p != '\0' && sjis_char_length(p) == 1 && std::strchr(set, *p) != nullptr;
}

// Appends bytes to a bounded result, never cutting a character in two.
struct bounded_text {
    char* buf;
    std::size_t limit;  // bytes of text the buffer may hold, the NUL aside
    std::size_t len = 0;

    void put(const char* p, std::size_t n)
    {
        if (len + n <= limit) {
            std::memcpy(buf + len, p, n);
            len += n;
        }
    }
    void put_text(const char* s)
    {
        while (*s) {
            std::size_t n = sjis_char_length(s);
            if (len + n > limit)
                break;
            put(s, n);
            s += n;
        }
    }
    void finish() { buf[len] = '\0'; }
};

constexpr const char* loose_ignored = " \t-_";

std::size_t wildcard_steps = 0;

// Walks pattern and text together once. At a '*' it notes where the pattern
// goes on and the text position; on a mismatch later it lets that '*' take
// one more character and tries again from there. Only the last '*' needs
// remembering: whatever an earlier one could still take, the later one can
// take as well. So the work grows with the pattern times the text, never
// exponentially with the number of '*'s, as a try of every split would.
bool wildcard_core(const char* p, const char* t, bool caseless, bool loose)
{
    wildcard_steps = 0;
    const char* star_rest = nullptr;  // the pattern after the last '*'
    const char* star_text = nullptr;  // the text that '*' stopped taking at
    for (;;) {
        ++wildcard_steps;
        if (loose) {
            while (in_set(p, loose_ignored))
                ++p;
            while (in_set(t, loose_ignored))
                ++t;
        }
        if (*p == '*') {
            if (p[1] == '\0')
                return true;
            star_rest = ++p;
            star_text = t;
            continue;
        }
        if (*p == '\0' && *t == '\0')
            return true;
        if (*p != '\0' && *t != '\0') {
            if (*p == '?') {
                ++p;
                t += sjis_char_length(t);
                continue;
            }
            if (same_char(p, t, caseless))
                continue;
        }
        if (!star_rest || *star_text == '\0')
            return false;
        star_text += sjis_char_length(star_text);
        p = star_rest;
        t = star_text;
    }
}

// The scrambler's mask steps through single bits outside 0x60, so that a
// printable byte stays printable and never turns into a NUL or a line end.
// The tools that write the scrambled data files use the same cycle.
constexpr unsigned char scramble_masks[] = {0x01, 0x02, 0x04, 0x08, 0x10};

} // namespace

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }
bool is_letter_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char to_upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char to_lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char* capitalize_first(char* text)
{
    if (text)
        *text = to_upper_char(*text);
    return text;
}

char* lowercase_text(char* text)
{
    for (char* p = text; *p; p += sjis_char_length(p))
        if (sjis_char_length(p) == 1)
            *p = to_lower_char(*p);
    return text;
}

char* uppercase_text(char* text)
{
    for (char* p = text; *p; p += sjis_char_length(p))
        if (sjis_char_length(p) == 1)
            *p = to_upper_char(*p);
    return text;
}

char* string_end(char* text) { return text + std::strlen(text); }
const char* string_end(const char* text) { return text + std::strlen(text); }

char* append_char(char* text, char c)
{
    char* end = string_end(text);
    end[0] = c;
    end[1] = '\0';
    return text;
}

bool ends_with(const char* text, const char* suffix)
{
    std::size_t tl = std::strlen(text), sl = std::strlen(suffix);
    if (sl > tl)
        return false;
    // The suffix must begin a character of text, not sit on a second byte.
    const char* start = text + (tl - sl);
    const char* p = text;
    while (p < start)
        p += sjis_char_length(p);
    return p == start && std::strcmp(start, suffix) == 0;
}

bool is_blank_text(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t')
            return false;
    return true;
}

char* trim_blanks(char* text)
{
    // Blanks and tabs are never the second byte of a two-byte character.
    char* end = string_end(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t'))
        *--end = '\0';
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

char* squeeze_spaces(char* text)
{
    char* out = text;
    const char* p = text;
    bool blank_pending = false;
    while (*p && *p != '\n') {
        if (*p == ' ' || *p == '\t') {
            blank_pending = out != text;
            ++p;
            continue;
        }
        if (blank_pending)
            *out++ = ' ';
        blank_pending = false;
        std::size_t n = sjis_char_length(p);
        std::memmove(out, p, n);
        out += n;
        p += n;
    }
    *out = '\0';
    return text;
}

char* chop_newline(char* text)
{
    char* nl = std::strrchr(text, '\n');
    if (nl) {
        if (nl > text && nl[-1] == '\r')
            --nl;
        *nl = '\0';
    }
    return text;
}

char* copy_until_newline(char* dest, const char* src, std::size_t n)
{
    std::size_t i = 0;
    while (i < n && src[i] != '\0' && src[i] != '\n') {
        std::size_t len = sjis_char_length(src + i);
        if (i + len > n)
            break;
        std::memcpy(dest + i, src + i, len);
        i += len;
    }
    dest[i] = '\0';
    return dest;
}

char* stripchars(char* dest, const char* set, const char* src)
{
    if (!dest) {
        impossible("no output buf in stripchars");
        return nullptr;
    }
    bounded_text out{dest, 255};
    while (*src) {
        std::size_t n = sjis_char_length(src);
        if (!in_set(src, set)) {
            if (out.len + n > out.limit)
                break;
            out.put(src, n);
        }
        src += n;
    }
    out.finish();
    return dest;
}

char* expand_tabs(char* text)
{
    char buf[256];
    bounded_text out{buf, sizeof buf - 1};
    for (const char* p = text; *p; p += sjis_char_length(p)) {
        if (*p == '\t') {
            // Columns count bytes: a two-byte character is two columns wide.
            do
                out.put(" ", 1);
            while (out.len % 8 != 0 && out.len < out.limit);
        } else {
            out.put(p, sjis_char_length(p));
        }
    }
    out.finish();
    std::memcpy(text, buf, out.len + 1);
    return text;
}

char* replace_first(char* text, const char* old_text, const char* new_text)
{
    if (!text)
        return nullptr;
    char* at = const_cast<char*>(find_on_boundary(text, old_text));
    if (!at)
        return text;
    std::size_t ol = std::strlen(old_text), nl = std::strlen(new_text);
    std::memmove(at + nl, at + ol, std::strlen(at + ol) + 1);
    std::memcpy(at, new_text, nl);
    return text;
}

int substitute_nth(char* text, const char* old_text, const char* new_text, int n)
{
    char buf[256];
    bounded_text out{buf, sizeof buf - 1};
    std::size_t ol = std::strlen(old_text);
    int seen = 0, made = 0;
    const char* p = text;
    for (;;) {
        if (*p == '\0' && ol > 0)
            break;
        if (ol == 0 || std::strncmp(p, old_text, ol) == 0) {
            ++seen;
            if (n == 0 || n == seen) {
                out.put_text(new_text);
                ++made;
                if (ol > 0) {
                    p += ol;
                    continue;
                }
            }
        }
        if (*p == '\0')
            break;
        std::size_t len = sjis_char_length(p);
        out.put(p, len);
        p += len;
    }
    if (made > 0) {
        out.finish();
        std::memcpy(text, buf, out.len + 1);
    }
    return made;
}

const char* possessive_of(const char* word)
{
    static char buf[256];
    static const char suffix[] = "の";
    // The word gives way so that the suffix always fits.
    bounded_text out{buf, sizeof buf - sizeof suffix};
    out.put_text(word ? word : "");
    out.limit = sizeof buf - 1;
    out.put(suffix, sizeof suffix - 1);
    out.finish();
    return buf;
}

const char* find_substring_nocase(const char* text, const char* part)
{
    std::size_t tl = std::strlen(text), pl = std::strlen(part);
    if (pl == 0)
        return text;
    if (pl > tl)
        return nullptr;
    // Quick rejection: a letter and its other case share their low five bits,
    // so a match needs at least as many bytes of each bucket in text as in part.
    int text_count[32] = {}, part_count[32] = {};
    for (std::size_t i = 0; i < tl; ++i)
        ++text_count[static_cast<unsigned char>(text[i]) & 31];
    for (std::size_t i = 0; i < pl; ++i)
        ++part_count[static_cast<unsigned char>(part[i]) & 31];
    for (int i = 0; i < 32; ++i)
        if (part_count[i] > text_count[i])
            return nullptr;

    for (const char* start = text; start <= text + (tl - pl); start += sjis_char_length(start)) {
        const char* t = start;
        const char* q = part;
        while (*q && same_char(q, t, true)) {
        }
        if (*q == '\0')
            return start;
    }
    return nullptr;
}

char* find_substring_nocase(char* text, const char* part)
{
    return const_cast<char*>(find_substring_nocase(static_cast<const char*>(text), part));
}

bool loose_match(const char* a, const char* b, const char* ignore, bool caseless)
{
    for (;;) {
        while (in_set(a, ignore))
            ++a;
        while (in_set(b, ignore))
            ++b;
        if (*a == '\0' || *b == '\0')
            return *a == '\0' && *b == '\0';
        if (!same_char(a, b, caseless))
            return false;
    }
}

std::size_t wildcard_match_steps()
{
    return wildcard_steps;
}

bool wildcard_match(const char* pattern, const char* text)
{
    return wildcard_core(pattern, text, false, false);
}

bool wildcard_match_nocase(const char* pattern, const char* text)
{
    return wildcard_core(pattern, text, true, false);
}

bool wildcard_match_loose(const char* pattern, const char* text)
{
    return wildcard_core(pattern, text, true, true);
}

char* scramble_text(const char* src, char* dest)
{
    std::size_t step = 0;
    char* out = dest;
    for (; *src; ++src, ++out) {
        unsigned char c = static_cast<unsigned char>(*src);
        unsigned char mask = scramble_masks[step];
        step = (step + 1) % std::size(scramble_masks);
        *out = static_cast<char>((c & 0x60) ? c ^ mask : c);
    }
    *out = '\0';
    return dest;
}

void text_buffer_init(text_buffer& b)
{
    b.capacity = 0;
    b.text = nullptr;
}

void text_buffer_reserve(text_buffer& b, int n)
{
    if (!b.text) {
        b.text = b.inline_buf;
        b.text[0] = '\0';
        b.capacity = TEXT_BUFFER_INLINE;
    }
    if (b.capacity < n) {
        int size = n + TEXT_BUFFER_INLINE;
        char* block = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(size)));
        std::strcpy(block, b.text);
        if (b.text != b.inline_buf)
            std::free(b.text);
        b.text = block;
        b.capacity = size;
    }
}

void text_buffer_append(text_buffer& b, const char* text)
{
    int have = b.text ? static_cast<int>(std::strlen(b.text)) : 0;
    text_buffer_reserve(b, have + static_cast<int>(std::strlen(text)) + 1);
    std::strcpy(b.text + have, text);
}

void text_buffer_crlf(text_buffer& b)
{
    text_buffer_reserve(b, 0);
    int len = static_cast<int>(std::strlen(b.text));
    int newlines = 0;
    for (int i = 0; i < len; ++i)
        if (b.text[i] == '\n')
            ++newlines;
    if (newlines == 0)
        return;
    text_buffer_reserve(b, len + newlines + 1);
    // From the end, so that every byte moves only once.
    char* t = b.text;
    int to = len + newlines;
    t[to] = '\0';
    for (int from = len - 1; from >= 0; --from) {
        t[--to] = t[from];
        if (t[from] == '\n')
            t[--to] = '\r';
    }
}

void text_buffer_free(text_buffer& b)
{
    if (b.text && b.text != b.inline_buf)
        std::free(b.text);
    text_buffer_init(b);
}
