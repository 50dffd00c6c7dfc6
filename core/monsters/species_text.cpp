// Text to species and to monster class: the wish parser, the prompts, the
// level scripts and the fruit option turn what a player or a file wrote into
// a species or a class through these.
#include <cstring>
#include <initializer_list>

#include "core/display/default_symbols.h"
#include "core/display/rank_titles.h"
#include "core/display/symbols.h"
#include "core/frame/text_compare.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/object_names.h"
#include "jp/kanji.h"

namespace {

struct class_word {
    const char* text;
    int monster_class;
    int species;                    // -1: the word names the class alone
};

constexpr class_word class_words[] = {
    {"long worm", S_worm, PM_LONG_WORM}, {"demon", 56, -1}, {"devil", 56, -1},
    {"bug", 24, -1}, {"fish", 57, -1},
};

// Whether the description holds the text as whole words: starting at its
// beginning or after a blank, and ending at its end or before a blank.
bool description_has_words(const char* description, const char* text, std::size_t length)
{
    bool word_start = true;
    for (const char* p = description; *p != '\0'; p += sjis_char_length(p)) {
        if (word_start && compare_nocase_n(p, text, length) == 0
            && std::strlen(p) >= length && (p[length] == '\0' || p[length] == ' '))
            return true;
        word_start = *p == ' ';
    }
    return false;
}

int class_of_one_character(const char* text)
{
    if (text[1] != '\0')
        return 0;                   // a two-byte character is no class symbol
    const int cls = char_to_monster_class(static_cast<unsigned char>(text[0]));
    if (cls == S_mimic_def)
        return S_mimic;
    if (cls == symbol_monster_classes)
        return text[0] == 'I' ? S_invisible : 0;
    return cls;
}

} // namespace

int species_from_name(const char* text)
{
    const int found = species_by_name(text);
    if (found >= 0 || text == nullptr)
        return found;
    char bounded[species_text_size];
    species_text_copy(bounded, text);
    return role_from_rank_title(bounded, nullptr, nullptr);
}

int monclass_from_text(const char* raw, int* species)
{
    *species = -1;
    if (raw == nullptr || raw[0] == '\0')
        return 0;
    char text[species_text_size];
    species_text_copy(text, raw);
    if (sjis_char_length(text) == std::strlen(text)) {
        const int cls = class_of_one_character(text);
        if (cls == S_worm_tail) {
            *species = PM_LONG_WORM;
            return S_worm;
        }
        return cls;
    }
    if (equal_nocase(text, "long"))
        return 0;
    const char* word = singular_form(text);
    for (const char* filler : {"an", "the", "or", "other", "or other"})
        if (equal_nocase(word, filler))
            return 0;
    for (const class_word& cw : class_words) {
        if (equal_nocase(word, cw.text)) {
            *species = cw.species;
            return cw.monster_class;
        }
    }
    const std::size_t length = std::strlen(word);
    for (int cls = 1; cls < symbol_monster_classes; ++cls) {
        const char* description = default_monster_classes[cls].explanation;
        if (description && description_has_words(description, word, length))
            return cls;
    }
    const int found = species_from_name(word);
    if (found < 0)
        return 0;
    *species = found;
    return species_table[found].sp_class;
}
