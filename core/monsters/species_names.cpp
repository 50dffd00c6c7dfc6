// Species by name over the constant rows. The text is worked on in a bounded
// copy (one line of input at most) and never read past its end.
#include "core/monsters/species_names.h"

#include <cstring>
#include <initializer_list>

#include "core/frame/text_compare.h"
#include "core/monsters/species_rows.h"
#include "jp/kanji.h"

namespace {

struct alternate_name {
    const char* text;
    int species;
};

// The first whose text begins the work text wins, so "grey dragon" also
// takes "grey dragons of the north", and "baby grey dragon" is reached only
// by texts that begin with "baby".
constexpr alternate_name alternate_names[] = {
    {"grey dragon", 141}, {"baby grey dragon", 132}, {"grey unicorn", 101},
    {"grey ooze", 203}, {"gray-elf", 263}, {"mindflayer", 47},
    {"master mindflayer", 48}, {"aligned priestess", 271}, {"high priestess", 272},
    {"master of thief", 350}, {"master thief", 350}, {"master of assassin", 363},
    {"invisible stalker", 150}, {"high-elf", 265}, {"wood-elf", 261},
    {"wood elf", 261}, {"woodland nymph", 66}, {"halfling", 42}, {"genie", 311},
    {"ki rin", 123}, {"uruk hai", 74}, {"orc captain", 76}, {"woodland elf", 261},
    {"green elf", 262}, {"grey elf", 263}, {"gray elf", 263}, {"elf lord", 264},
    {"olog hai", 220}, {"arch lich", 183}, {"incubi", 288}, {"succubi", 286},
    {"violet fungi", 161}, {"homunculi", 50}, {"baluchitheria", 85},
    {"lurkers above", 97}, {"cavemen", 329}, {"cavewomen", 330},
    {"watchmen", 278}, {"djinn", 311}, {"mumakil", 81}, {"erinyes", 289},
};

bool begins_with_nocase(const char* text, const char* prefix)
{
    return compare_nocase_n(text, prefix, std::strlen(prefix)) == 0;
}

// Whether the last bytes of the text, from a character boundary, are the
// single-byte suffix: a trail byte that looks like a letter is no letter.
bool ends_with(const char* text, std::size_t length, const char* suffix, bool any_case)
{
    const std::size_t n = std::strlen(suffix);
    if (length < n)
        return false;
    std::size_t at = 0;
    while (at < length - n)
        at += sjis_char_length(text + at);
    if (at != length - n)
        return false;
    return any_case ? compare_nocase_n(text + at, suffix, n) == 0
                    : std::memcmp(text + at, suffix, n) == 0;
}

void drop_article(char* work)
{
    for (const char* article : {"a ", "an ", "the "}) {
        const std::size_t n = std::strlen(article);
        if (std::strncmp(work, article, n) == 0) {
            std::memmove(work, work + n, std::strlen(work + n) + 1);
            return;
        }
    }
}

void undo_plural(char* work)
{
    for (char* p = work; *p != '\0'; p += sjis_char_length(p)) {
        if (begins_with_nocase(p, "vortices")) {
            // "vortices" becomes "vortex"; whatever followed it goes.
            p[4] = 'e';
            p[5] = 'x';
            p[6] = '\0';
            return;
        }
    }
    const std::size_t length = std::strlen(work);
    if (length < 4)
        return;
    if (ends_with(work, length, "ies", true)) {
        if (length < 7 || !ends_with(work, length, "zombies", true))
            std::strcpy(work + length - 3, "y");
    } else if (ends_with(work, length, "ves", false)) {
        std::strcpy(work + length - 3, "f");
    }
}

int scan_rows(const char* work)
{
    constexpr char of[] = "の";
    const std::size_t of_length = sizeof of - 1;
    int candidate = -1;
    std::size_t best = 0;
    for (int i = 0; i < species_count; ++i) {
        const char* name = species_rows[i].sp_name;
        const std::size_t n = std::strlen(name);
        if (n <= best || compare_nocase_n(name, work, n) != 0)
            continue;
        if (work[n] == '\0')
            return i;
        if (std::strncmp(work + n, of, of_length) == 0) {
            candidate = i;
            best = n;
        }
    }
    return candidate;
}

} // namespace

void species_text_copy(char (&out)[species_text_size], const char* text)
{
    const std::size_t kept = sjis_cut_length(text, species_text_size - 1);
    std::memcpy(out, text, kept);
    out[kept] = '\0';
}

int species_by_name(const char* text)
{
    if (text == nullptr)
        return -1;
    char work[species_text_size];
    species_text_copy(work, text);

    drop_article(work);
    undo_plural(work);
    for (const alternate_name& alt : alternate_names)
        if (begins_with_nocase(work, alt.text))
            return alt.species;
    return scan_rows(work);
}
