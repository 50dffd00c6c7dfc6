// Monster names by what the hero perceives: someone unseen, an invisible
// one sensed, random species while hallucinating, pets by their names,
// priests and shopkeepers by their own names. The spotting test is the
// display's, so a name and the map never disagree about what is seen.
#include "core/monsters/monster_names.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/rank_titles.h"
#include "core/display/show_monster.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/alloc.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"

namespace {

// Builds the text by which messages refer to a monster. Nearly all the wrappers go through
// build_mon_name, differing only in the article and the suppress bits they hand it, and it appends
// its phrases to one buffer taken from a shared ring. A returned name is therefore borrowed: it
// lasts until the ring comes round again, and callers who need it longer must copy it or use a
// function that writes to their own buffer. The given name is a separate heap text under the
// monster's extra part, managed by the functions at the end and read here through mon_given_name.
char mon_name_buffers[mon_name_buffer_count][mon_name_buffer_size];
int mon_name_index = 0;

constexpr const char* coyote_names[] = {
    "Carnivorous Vulgaris", "Road-Runnerus Digestus", "Eatibus Anythingus", "Famishus-Famishus",
    "Eatibus Almost Anythingus", "Eatius Birdius", "Famishius Fantasticus", "Eternalii Famishiis",
    "Famishus Vulgarus", "Famishius Vulgaris Ingeniusi", "Eatius-Slobbius", "Hardheadipus Oedipus",
    "Carnivorous Slobbius", "Hard-Headipus Ravenus", "Evereadii Eatibus", "Apetitius Giganticus",
    "Hungrii Flea-Bagius", "Overconfidentii Vulgaris", "Caninus Nervous Rex", "Grotesques Appetitus",
    "Nemesis Ridiculii", "Canis latrans",
};
// Counts the mock names only. The table has one more entry, "Canis latrans", at index 21, which
// the modulo in coyote_name cannot reach and which is picked for a cancelled coyote.
constexpr int coyote_mock_names = 21;

bool is_tame(const monst* m)
{
    return m->tameness > 0;
}

bool is_female(const monst* m)
{
    return (m->status1 & ms1_is_female) != 0;
}

bool swallowed_by(const monst* m)
{
    return hero.ustuck == m && (hero.state_bits & state_engulfed);
}

bool named(const monst* m)
{
    return *mon_given_name(m) != '\0';
}

// Appends to a monster buffer, cut on a character boundary.
void append(char* buffer, const char* text)
{
    // One byte is held back for the terminator: with 250 bytes used, at most 5 more are copied. A
    // full buffer takes nothing more, so later phrases are dropped silently.
    const std::size_t used = std::strlen(buffer);
    const std::size_t kept = sjis_cut_length(text, mon_name_buffer_size - 1 - used);
    std::memcpy(buffer + used, text, kept);
    buffer[used + kept] = '\0';
}

__attribute__((format(printf, 2, 3))) void appendf(char* buffer, const char* format, ...)
{
    char text[mon_name_buffer_size * 2];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf counts bytes and may stop between the halves of a two-byte character, so a stray
    // lead byte is removed before append measures the text by characters.
    drop_cut_lead_byte(text);
    append(buffer, text);
}

char* lead(char* text)
{
    if (is_letter_char(*text))
        *text = to_upper_char(*text);
    return text;
}

const char* lead(const char* text)
{
    // Writes through the const. That holds for the wrappers here because build_mon_name returns a
    // ring buffer on every path; a string literal must not be passed.
    return lead(const_cast<char*>(text));
}

// A monster with a given name is recognised by it, so the wrappers leave out the saddle phrase for
// it.
int named_suppress(const monst* m)
{
    return named(m) ? suppress_saddle : 0;
}

// The priest's name as the hero perceives him: the temple code names him,
// seeing him through the hallucination and invisibility the caller allows.
void priest_name(const monst* m, bool hallucinate, bool show_invisible, char* buffer)
{
    property& halluc = hero.props[prop_hallucination];
    const std::uint32_t saved_halluc = halluc.intrinsic;
    // The monster is altered for the length of the call although the parameter is const: the
    // invisible bit, like the hero's intrinsic hallucination, is cleared when the caller does not
    // want it to show. Both words must be put back before returning, or naming a priest would
    // change the game.
    monst* seen = const_cast<monst*>(m);
    const std::uint32_t saved_status = seen->status1;
    if (!hallucinate)
        halluc.intrinsic = 0;
    if (!show_invisible)
        seen->status1 &= ~ms1_invisible;
    char text[mon_name_buffer_size];
    temple_priest_name(m, text);
    append(buffer, text);
    halluc.intrinsic = saved_halluc;
    seen->status1 = saved_status;
}

} // namespace

char* next_mon_name_buffer()
{
    // Steps before returning, so index 4 is followed by 0. The sixth call hands out the first
    // call's buffer again, which limits one message to five names alive at once.
    mon_name_index = (mon_name_index + 1) % mon_name_buffer_count;
    return mon_name_buffers[mon_name_index];
}

const char* build_mon_name(const monst* m, int article, const char* adjective, int suppress, bool called)
{
    char* buffer = next_mon_name_buffer();
    buffer[0] = '\0';
    const species* sp = m->data;
    const char* word = sp->sp_name;
    // Once the game is ending, names are given plainly: no random species here, and no "何者か"
    // below.
    if (program_state.end_started)
        suppress |= suppress_hallucination;
    // Must come before the test for "何者か", which the possessive article skips; without this a
    // monster that is not a pet could be named while unseen.
    if (article == article_possessive && !is_tame(m))
        article = article_definite;

    const bool hallucinate = hero_is_hallucinating() && !(suppress & suppress_hallucination);
    const bool show_invisible = mon_invisible(m) && !(suppress & suppress_invisible);
    const bool saddle = !(suppress & suppress_saddle);
    // A species whose own name is personal keeps its given name even when the caller suppresses
    // given names.
    const bool use_name = !(suppress & suppress_given_name) || (sp->sp_flags2 & m2_proper_name);

    // The unknown someone is used only if nothing tells the hero who it is: the steed under him
    // and the monster that has swallowed him are known without being spotted.
    if (!spots_monster(m) && article != article_possessive && !program_state.end_started
        && m != hero.usteed && !swallowed_by(m) && !(suppress & suppress_someone)) {
        append(buffer, "何者か");
        return buffer;
    }
    // Priests and minions are named wholly by the temple code, so the adjective, the saddle and
    // the called form do not apply to them.
    if (m->status2 & (ms2_is_priest | ms2_is_minion)) {
        priest_name(m, hallucinate, show_invisible, buffer);
        return buffer;
    }
    if (m->mnum == PM_ALIGNED_PRIEST)
        word = is_female(m) ? "尼僧" : "僧侶";
    else if (m->mnum == PM_HIGH_PRIEST && is_female(m))
        word = "法王";

    // A shopkeeper in his usual shape and not shown as invisible needs only his name. In another
    // shape, or invisible, the species is added so that the player can tell what he is facing.
    // While hallucinating he falls through to the random species.
    if ((m->status2 & ms2_is_shopkeeper) && !hallucinate) {
        if (m->mnum == PM_SHOPKEEPER && !show_invisible)
            append(buffer, shkname(m));
        else
            appendf(buffer, "%sという名の%s%s", shkname(m), show_invisible ? "姿の見えない" : "", word);
        return buffer;
    }

    if (adjective)
        append(buffer, adjective);
    if (show_invisible)
        append(buffer, "姿の見えない");
    // The saddle is mentioned only if the hero could see it, so both blindness and hallucination
    // hide it, the latter even when the caller suppresses hallucinated names.
    if (saddle && (m->worn_mask & mask_saddle) && !hero_is_blind() && !hero_is_hallucinating())
        append(buffer, "鞍のついている");
    if (hallucinate) {
        append(buffer, random_mon_name(nullptr));
    } else if (use_name && named(m)) {
        // The species word is kept for a ghost even without the called form, since the given name
        // alone would read as the living person.
        if (m->mnum == PM_GHOST)
            appendf(buffer, "%sの幽霊", mon_given_name(m));
        else if (called)
            appendf(buffer, "%sという名の%s", mon_given_name(m), word);
        else
            append(buffer, mon_given_name(m));
    } else if (m->mnum >= PM_ARCHEOLOGIST && m->mnum <= PM_WIZARD
               && !in_endgame_dungeon()) {
        // Monsters of the hero's role species go by the rank title for their level and sex; in the
        // endgame dungeon they keep the species word.
        append(buffer, rank_title(m->exp_level, m->mnum, is_female(m)));
    } else {
        append(buffer, word);
    }
    return buffer;
}

const char* mname_def(const monst* m)
{
    return build_mon_name(m, article_definite, nullptr, named_suppress(m), false);
}

const char* mname_def_cap(const monst* m)
{
    return lead(mname_def(m));
}

const char* mname_indef(const monst* m)
{
    return build_mon_name(m, article_indefinite, nullptr, named_suppress(m), false);
}

const char* mname_indef_cap(const monst* m)
{
    return lead(mname_indef(m));
}

const char* mname_adj_cap(const monst* m, const char* adjective)
{
    return lead(build_mon_name(m, article_definite, adjective, named_suppress(m), false));
}

const char* mname_called_form(const monst* m)
{
    return build_mon_name(m, article_none, nullptr, named_suppress(m), true);
}

// Independent of the hero's senses, which suits debug traces. A given name still replaces the
// species, as that bit is not suppressed.
const char* mname_unadorned(const monst* m)
{
    return build_mon_name(m, article_none, nullptr,
                          suppress_someone | suppress_invisible | suppress_hallucination | suppress_saddle,
                          false);
}

const char* mname_seen_def(const monst* m)
{
    return build_mon_name(m, article_definite, nullptr, suppress_someone | named_suppress(m), false);
}

const char* mname_seen_def_cap(const monst* m)
{
    return lead(mname_seen_def(m));
}

const char* mname_unnamed(const monst* m, int article)
{
    return build_mon_name(m, article, nullptr, suppress_given_name, false);
}

const char* mname_possessive(const monst* m)
{
    // The steed's saddle goes without saying, so it is left out even when the steed has no name.
    const int suppress = named(m) || m == hero.usteed ? suppress_saddle : 0;
    return build_mon_name(m, is_tame(m) ? article_possessive : article_definite, nullptr, suppress, false);
}

const char* mname_or_itself(const monst* m, const monst* other)
{
    if (m == other) {
        char* buffer = next_mon_name_buffer();
        buffer[0] = '\0';
        append(buffer, "自分自身");
        return buffer;
    }
    return mname_def(m);
}

char* priest_or_pope_name(const monst* m, int article, char* out)
{
    // A squared distance of 2 is a diagonal neighbour, so anything above it is not adjacent: an
    // offset of (1,1) gives 2 and the full name, (2,0) gives 4 and the bare title.
    const bool afar = dist_squared(m->x, m->y, hero.x, hero.y) > 2;
    const char* name = m->mnum == PM_HIGH_PRIEST && afar && hero_on_named_level(named_levels.astral)
                               && !hero_is_hallucinating()
                           ? "法王"
                           : build_mon_name(m, article, nullptr, 0, true);
    std::snprintf(out, mon_name_buffer_size, "%s", name);
    return out;
}

char* coyote_name(const monst* m, char* out)
{
    const bool cancelled = (m->status1 & ms1_cancelled) != 0;
    // The id fixes the choice, so one coyote keeps its mock name between messages: id 43 gives 43
    // % 21 = 1, "Road-Runnerus Digestus".
    const char* mock = coyote_names[cancelled ? coyote_mock_names : m->mon_id % coyote_mock_names];
    std::snprintf(out, mon_name_buffer_size, "%s - %s", build_mon_name(m, article_none, nullptr, 0, true),
                  mock);
    drop_cut_lead_byte(out);
    return out;
}

const char* mon_debug_name(const monst* m, bool worm)
{
    char* buffer = next_mon_name_buffer();
    if (!m) {
        std::snprintf(buffer, mon_name_buffer_size, "[Null monster]");
        return buffer;
    }
    if (!m->data) {
        std::snprintf(buffer, mon_name_buffer_size, "[Null mon->data]");
        return buffer;
    }
    // Compared as integers because ordering pointers into unrelated objects is not defined in C++.
    // The pointer is not followed until it is known to lie within the table.
    const auto at = reinterpret_cast<std::uintptr_t>(m->data);
    const auto first = reinterpret_cast<std::uintptr_t>(&species_table[0]);
    const auto end = reinterpret_cast<std::uintptr_t>(&species_table[species_count]);
    if (at < first || at >= end) {
        std::snprintf(buffer, mon_name_buffer_size, at < first ? "[Invalid mon->data %s < %s]"
                                                               : "[Invalid mon->data %s >= %s]",
                      ptr_to_text(m->data), ptr_to_text(at < first ? &species_table[0] : &species_table[species_count]));
        return buffer;
    }
    const int index = monsndx(m->data);
    const bool on_map = m->x >= 0 && m->x < MAP_COLUMNS && m->y >= 0 && m->y < MAP_ROWS;
    // A long worm's tail squares hold the head's record. When the grid at the recorded position
    // does not hold this record, the text names the tail instead. The on_map test must come first,
    // as it guards the grid index.
    if (worm && index == PM_LONG_WORM && on_map && level.monster_grid[m->x][m->y] != m) {
        std::snprintf(buffer, mon_name_buffer_size, "%s <%d,%d>", species_table[PM_LONG_WORM_TAIL].sp_name,
                      m->x, m->y);
        return buffer;
    }
    std::snprintf(buffer, mon_name_buffer_size, "%s%s <%d,%d>",
                  is_tame(m) ? "tame " : mon_peaceful(m) ? "peaceful " : "", m->data->sp_name, m->x, m->y);
    drop_cut_lead_byte(buffer);
    // A base form of -1, or any other number outside the table, adds nothing.
    if (m->base_form >= 0 && m->base_form < species_count)
        appendf(buffer, "{%s}", species_table[m->base_form].sp_name);
    return buffer;
}

// The size includes the terminator. The old name is freed and the new text starts empty, so the
// caller must fill it afterwards; zero or less removes the name.
void set_mon_name_len(monst* m, int size)
{
    if (size <= 0) {
        free_mon_name_text(m);
        return;
    }
    if (!m->extra) {
        m->extra = static_cast<monst_extra*>(alloc_or_panic(sizeof(monst_extra)));
        *m->extra = monst_extra{};
        // Zero would be a valid species number, so a fresh extra part needs -1 here to mean none.
        m->extra->corpse_species = -1;
    }
    std::free(m->extra->given_name);
    m->extra->given_name = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(size)));
    m->extra->given_name[0] = '\0';
}

void free_mon_name_text(monst* m)
{
    if (m->extra) {
        std::free(m->extra->given_name);
        m->extra->given_name = nullptr;
    }
}

monst* set_mon_given_name(monst* m, const char* text)
{
    const std::size_t n = text ? sjis_cut_length(text, given_name_limit) : 0;
    if (n == 0) {
        free_mon_name_text(m);
        return m;
    }
    // Copied aside first because text may point into the monster's present name, which
    // set_mon_name_len frees before the new one is written.
    char name[given_name_limit + 1];
    std::memcpy(name, text, n);
    name[n] = '\0';
    set_mon_name_len(m, static_cast<int>(n) + 1);
    std::memcpy(m->extra->given_name, name, n + 1);
    return m;
}

const char* mon_given_name(const monst* m)
{
    // Never null, so callers can test the first character or print the result directly.
    return m->extra && m->extra->given_name ? m->extra->given_name : "";
}
