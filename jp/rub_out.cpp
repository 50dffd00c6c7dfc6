// Wearing two-byte characters away, for engravings that degrade: a random
// character of the same kind in place of the old one, or a simpler character
// that looks like it, from the look-alike table.
#include "jp/kanji.h"

#include <cstring>

#include "core/frame/rng.h"

namespace {

// A character and what it wears into: two characters of two bytes each, two
// blanks where there is no second. A half may also be two single-byte
// characters or blanks.
struct look_alike_row {
    const char* character;
    const char* replacements;
};

// Entries not listed here have not been drawn up yet; rubbing such a
// character leaves it as it is.
constexpr look_alike_row look_alikes[] = {
    {"亜", "西亞"},
    {"唖", "亜  "},
    {"愛", "受心"},
    {"鯵", "魚参"},
    {"あ", "めお"},
    {"Ａ", "△∧"},
    {"＋", "－ｌ"},
    {"－", "    "},
};

// The three stretches of character indexes the table covers: symbols,
// digits, Latin letters, kana, Greek and Cyrillic (0x8140..0x84BE), level-1
// kanji (0x889F..0x9872) and level-2 kanji (0x989F..0xEAA4).
struct index_range {
    int first;
    int last;
};
constexpr index_range look_alike_ranges[] = {
    {0, 689},
    {1410, 4374},
    {4418, 7807},
};

// The position of a character in the Shift_JIS code space, 188 cells to a
// lead byte; -1 for a second byte that no character has.
constexpr int character_index(unsigned char lead, unsigned char trail)
{
    if (!sjis_lead_byte(lead) || !sjis_trail_byte(trail))
        return -1;
    return (lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 188 + (trail < 0x80 ? trail - 0x40 : trail - 0x41);
}

constexpr int character_index(const char* character)
{
    return character_index(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]));
}

constexpr bool in_look_alike_ranges(int index)
{
    for (const index_range& range : look_alike_ranges)
        if (index >= range.first && index <= range.last)
            return true;
    return false;
}

constexpr int text_length(const char* text)
{
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

// Half of an entry: one two-byte character, or two single bytes.
constexpr bool valid_half(const char* half)
{
    const unsigned char first = static_cast<unsigned char>(half[0]);
    const unsigned char second = static_cast<unsigned char>(half[1]);
    if (sjis_lead_byte(first))
        return sjis_trail_byte(second);
    return first >= 0x20 && second >= 0x20 && !sjis_lead_byte(second);
}

constexpr bool look_alikes_valid()
{
    for (const look_alike_row& row : look_alikes) {
        if (text_length(row.character) != 2 || !in_look_alike_ranges(character_index(row.character)))
            return false;
        if (text_length(row.replacements) != 4 || !valid_half(row.replacements) ||
            !valid_half(row.replacements + 2))
            return false;
    }
    for (const look_alike_row& a : look_alikes)
        for (const look_alike_row& b : look_alikes)
            if (&a != &b && character_index(a.character) == character_index(b.character))
                return false;
    return true;
}
static_assert(look_alikes_valid(), "every look-alike row is one character of the table's ranges, once, "
                                   "worn into two halves of two bytes");

const look_alike_row* find_look_alike(int index)
{
    for (const look_alike_row& row : look_alikes)
        if (character_index(row.character) == index)
            return &row;
    return nullptr;
}

// The new cell of a character of JIS row `row` at cell `cell`, drawn from the
// core stream; the cell itself when characters of that row stay as they are.
int worn_cell(int row, int cell)
{
    switch (row) {
    case 0x21: // symbols
        return 0x21 + rn2(94);
    case 0x23: // digits and Latin letters
        if (cell >= 0x30 && cell <= 0x39)
            return 0x30 + rn2(10);
        if (cell >= 0x41 && cell <= 0x5A)
            return 0x41 + rn2(26);
        if (cell >= 0x61 && cell <= 0x7A)
            return 0x61 + rn2(26);
        return cell;
    case 0x24: // hiragana
    case 0x25: // katakana
        return 0x21 + rn2(83);
    // Greek and Cyrillic keep their case: the upper-case letters run from
    // cell 0x21 to 0x38 and 0x41, the lower-case ones from 0x41 and 0x51.
    case 0x26:
        return cell < 0x41 ? 0x21 + rn2(24) : 0x41 + rn2(24);
    case 0x27:
        return cell < 0x51 ? 0x21 + rn2(33) : 0x51 + rn2(33);
    case 0x4F: // the short last row of level-1 kanji
        return 0x21 + rn2(51);
    case 0x74: // the four kanji after level 2
        return 0x21 + rn2(4);
    default:
        if (row >= 0x30 && row <= 0x73)
            return 0x21 + rn2(94);
        return cell; // row 0x22 (more symbols), the box-drawing rows, and anything outside
    }
}

} // namespace

void wipe_kanji_char(char* p)
{
    if (!p || !sjis_lead_byte(static_cast<unsigned char>(p[0])) || !p[1])
        return;
    unsigned char euc[2];
    if (!sjis_pair_to_euc(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]), euc))
        return;
    const int row = euc[0] & 0x7F;
    const int cell = euc[1] & 0x7F;
    const int new_cell = worn_cell(row, cell);
    if (new_cell == cell)
        return;
    unsigned char sjis[2];
    if (!euc_pair_to_sjis(static_cast<unsigned char>(row | 0x80), static_cast<unsigned char>(new_cell | 0x80), sjis))
        return;
    p[0] = static_cast<char>(sjis[0]);
    p[1] = static_cast<char>(sjis[1]);
}

bool rub_out_kanji(char* text, int offset, int choice)
{
    if (!text || offset < 0)
        return false;
    if (splits_sjis_pair(text, offset))
        return true;
    if (offset >= static_cast<int>(std::strlen(text)))
        return false;
    if (text[offset] == ' ')
        return true;
    if (!starts_sjis_pair(text, offset))
        return false;

    const int index = character_index(text + offset);
    const char* replacement;
    if (!in_look_alike_ranges(index)) {
        replacement = "？";
    } else {
        const look_alike_row* row = find_look_alike(index);
        if (!row)
            return true;
        const bool has_second = std::memcmp(row->replacements + 2, "  ", 2) != 0;
        replacement = choice == 1 && has_second ? row->replacements + 2 : row->replacements;
    }
    text[offset] = replacement[0];
    text[offset + 1] = replacement[1];
    return true;
}
