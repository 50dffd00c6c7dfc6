// Cutting a long text into lines: a cut never falls inside a two-byte
// character and follows the Japanese rule that a closing bracket or a
// punctuation mark never begins a line.
#include "jp/kanji.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum byte_kind : unsigned char { second_byte, single_byte, pair_start };

// How far back from the wanted width a break is looked for.
constexpr int look_back = 20;

// The characters that must not begin a line.
constexpr const char* no_line_start[] = {
    "]", ")", "}", "］", "）", "｝", "？", "、", "。", "，", "．",
};

// The kind of every byte of the text, and of the terminator (a single byte).
std::vector<byte_kind> classify(const char* text, int length)
{
    std::vector<byte_kind> kind(static_cast<std::size_t>(length) + 1, single_byte);
    for (int i = 0; i < length;) {
        if (sjis_char_length(text + i) == 2) {
            kind[i] = pair_start;
            kind[i + 1] = second_byte;
            i += 2;
        } else {
            ++i;
        }
    }
    return kind;
}

// A cut right after a blank in pos - limit + 1 .. pos, nearest first; -1 when
// there is none.
int break_after_blank(const char* text, const std::vector<byte_kind>& kind, int pos, int limit)
{
    for (int i = 0; i < limit; ++i) {
        int p = pos - i;
        if (kind[p] == single_byte && is_ascii_space(static_cast<unsigned char>(text[p])))
            return p + 1;
        if (kind[p] == pair_start && std::memcmp(text + p, "　", 2) == 0)
            return p + 2;
    }
    return -1;
}

// A cut before a '[' or before a two-byte character that is not inside a
// bracketed group, nearest first; -1 when there is none. Second bytes are
// skipped: one can look like a bracket.
int break_before_character(const char* text, const std::vector<byte_kind>& kind, int pos, int limit)
{
    bool in_brackets = false;
    for (int i = 0; i < limit; ++i) {
        int p = pos - i;
        if (kind[p] == second_byte)
            continue;
        if (kind[p] == single_byte && text[p] == ']')
            in_brackets = true;
        else if (kind[p] == single_byte && text[p] == '[')
            return p;
        else if (kind[p] == pair_start && !in_brackets)
            return p;
    }
    return -1;
}

bool begins_no_line_start(const char* text, const std::vector<byte_kind>& kind, int at)
{
    const std::size_t size = kind[at] == pair_start ? 2 : 1;
    for (const char* mark : no_line_start)
        if (std::strlen(mark) == size && std::memcmp(text + at, mark, size) == 0)
            return true;
    return false;
}

} // namespace

void split_at_width(const char* text, std::string& head, std::string& tail, int width)
{
    const int length = static_cast<int>(std::strlen(text));
    if (width <= 0 || length < width) {
        head = text;
        tail.clear();
        return;
    }
    const std::vector<byte_kind> kind = classify(text, length);
    // The last resort: a plain cut at the asked width, one byte earlier when
    // that falls on a second byte. It keeps a run without any break (a long
    // word of Latin letters) from going whole into one line.
    const int hard_cut = kind[width] == second_byte ? width - 1 : width;

    int cut;
    for (;;) {
        const int limit = std::min(width, look_back);
        const int pos = kind[width] == second_byte ? width - 1 : width;
        cut = break_after_blank(text, kind, pos, limit);
        if (cut < 0)
            cut = break_before_character(text, kind, pos, limit);
        // A cut at the very start would leave the head empty.
        if (cut <= 0) {
            if (width > 2) {
                width -= 2;
                continue;
            }
            cut = hard_cut;
        }
        if (width > 2 && cut < length && begins_no_line_start(text, kind, cut)) {
            width -= 2;
            continue;
        }
        break;
    }
    if (cut <= 0) {
        head = text;
        tail.clear();
        return;
    }
    head.assign(text, static_cast<std::size_t>(cut));
    tail.assign(text + cut);
}
