// Rank titles by level and sex, read from the role table and the hero's own
// role record.
#include "core/display/rank_titles.h"

#include <cstring>
#include <initializer_list>

#include "core/frame/text_compare.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/options/flags.h"

// Converts an experience level and species into a role's rank title, and a piece of text back into
// the species, rank and title length it matches. Both directions read the role table; the first
// falls back to the hero's own role record when no role owns the species. The longest-title length
// is a cached value, 0 until max_rank_title_len runs, and it goes stale if the current role
// changes without another call.
int rank_title_max_len = 0;

namespace {

const role_entry* role_of_species(int species)
{
    // The table ends at an entry with a null english_male.
    for (const role_entry* r = role_table; r->english_male; ++r)
        if (r->male_species == species || r->female_species == species)
            return r;
    return &current_role;
}

bool begins_nocase(const char* text, const char* title)
{
    // The length compared is the title's, so the text may run on past it.
    return compare_nocase_n(text, title, std::strlen(title)) == 0;
}

} // namespace

int rank_index_for_level(int level)
{
    if (level <= 2)
        return 0;
    if (level > 30)
        return 8;
    // Levels 3 to 5 give 1, 6 to 9 give 2, and so on in fours; level 30 gives 32 / 4 = 8, the last
    // index.
    return (level + 2) / 4;
}

const char* rank_title(int level, int species, bool female)
{
    const role_entry* role = role_of_species(species);
    // At each rank a female hero's own title comes first, then the male one; a male title here
    // wins over a female title of a lower rank.
    for (int i = rank_index_for_level(level); i >= 0; --i) {
        if (female && role->ranks[i].female)
            return role->ranks[i].female;
        if (role->ranks[i].male)
            return role->ranks[i].male;
    }
    if (female && role->name_female)
        return role->name_female;
    if (role->name_male)
        return role->name_male;
    return "プレイヤー";
}

const char* hero_rank_title()
{
    return rank_title(hero.exp_level, current_role.male_species, game_flags.female);
}

void max_rank_title_len()
{
    int longest = 0;
    for (const rank_title_pair& r : current_role.ranks) {
        for (const char* t : {r.male, r.female}) {
            const int n = t ? static_cast<int>(std::strlen(t)) : 0;
            if (n > longest)
                longest = n;
        }
    }
    rank_title_max_len = longest;
}

int role_from_rank_title(const char* text, int* rank, int* title_len)
{
    if (!text)
        return -1;
    for (const role_entry* r = role_table; r->english_male; ++r) {
        for (int i = 0; i < 9; ++i) {
            const char* matched = nullptr;
            int species = -1;
            if (r->ranks[i].male && begins_nocase(text, r->ranks[i].male)) {
                matched = r->ranks[i].male;
                species = r->male_species;
            } else if (r->ranks[i].female && begins_nocase(text, r->ranks[i].female)) {
                matched = r->ranks[i].female;
                // A species of -1 means the role has no separate female one, so the male species
                // is returned instead.
                species = r->female_species != -1 ? r->female_species : r->male_species;
            }
            if (matched) {
                // The outputs are written on a match alone; a result of -1 leaves them untouched.
                if (rank)
                    *rank = i;
                if (title_len)
                    *title_len = static_cast<int>(std::strlen(matched));
                return species;
            }
        }
    }
    return -1;
}
