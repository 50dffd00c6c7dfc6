// The character choice rules: the allow-mask tests with and without the
// player's filter, the random picks, the name parsers and suffixes, the
// settling of the choice with the quest's cast and the gods, and the texts of
// the selection dialogs.
#include "core/hero/role_choice.h"

#include <cstdio>
#include <cstring>

#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/text_compare.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/system_options.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"

// Settles which role, race, gender and alignment the hero gets, and words the choice for the
// player. Choices live in game_flags as a table row, -1 for open or -2 for random. The tests
// compare the tables' allow masks bit by bit, and the picks count the rows that pass and draw one.
// The parsers turn typed text into the same codes, for name suffixes and for the filter.
// init_chosen_role comes last: it makes the four choices agree, then fills current_role,
// current_race, the quest's cast and the gods, on which the greeting and farewell rely.
bool choice_filter_roles[14];
// Holds the excluded races, genders and alignments together, so a set bit means unwanted. Excluded
// roles have no bit here and are marked in the array above.
std::uint16_t choice_filter_mask;
// Rewritten by each build_char_description call and then read by the prompt, so it describes the
// latest description only.
open_choice_marks_record open_choice_marks;

namespace {

bool race_index_valid(int race)
{
    return race >= 0 && race < race_count;
}

bool gender_index_valid(int gender)
{
    return gender >= 0 && gender < gender_choices;
}

bool align_index_valid(int align)
{
    return align >= 0 && align < align_choices;
}

bool open_or_random(int choice)
{
    return choice == -1 || choice == -2;
}

// The kind mask keeps the comparison to one facet; two rows that share only a gender bit do not
// agree on race.
bool shares(std::uint16_t a, std::uint16_t b, std::uint16_t kind)
{
    return (a & b & kind) != 0;
}

int bit_count(std::uint16_t bits)
{
    int n = 0;
    // Each turn clears the lowest set bit: 0110 becomes 0100, then 0, which counts 2.
    for (; bits; bits &= static_cast<std::uint16_t>(bits - 1))
        ++n;
    return n;
}

// The alignment whose bit is the only alignment bit of mask, or -1.
int only_alignment(std::uint16_t mask)
{
    // No alignment bit at all gives -1 just as two or three do, so -1 means nothing is forced.
    if (bit_count(mask & allow_align_bits) != 1)
        return -1;
    for (int i = 0; i < align_choices; ++i)
        if (mask & align_table[i].allow)
            return i;
    return -1;
}

// A given row against the given ones of the other facets; the open ones ask
// nothing.
bool role_fits(int role, int race, int gender, int align)
{
    // The row is used as an index without a test, so callers check it or loop over valid rows
    // first. The same holds for the three tests below.
    const std::uint16_t allow = role_table[role].allow;
    return !choice_filter_roles[role]
        && (!race_index_valid(race) || shares(allow, race_table[race].allow, allow_race_bits))
        && (!gender_index_valid(gender) || shares(allow, gender_table[gender].allow, allow_gender_bits))
        && (!align_index_valid(align) || shares(allow, align_table[align].allow, allow_align_bits));
}

bool race_fits(int role, int race, int gender, int align)
{
    const race_entry& r = race_table[race];
    // The filter is matched against self_mask, the race's own bit, since r.allow also carries the
    // genders and alignments the race permits.
    return (choice_filter_mask & r.self_mask) == 0
        && (!role_index_valid(role) || shares(role_table[role].allow, r.allow, allow_race_bits))
        && (!gender_index_valid(gender) || shares(r.allow, gender_table[gender].allow, allow_gender_bits))
        && (!align_index_valid(align) || shares(r.allow, align_table[align].allow, allow_align_bits));
}

// Takes no alignment: a gender is judged only by the filter, the role and the race.
bool gender_fits(int role, int race, int gender)
{
    const std::uint16_t bit = gender_table[gender].allow;
    return (choice_filter_mask & bit) == 0
        && (!role_index_valid(role) || shares(role_table[role].allow, bit, allow_gender_bits))
        && (!race_index_valid(race) || shares(race_table[race].allow, bit, allow_gender_bits));
}

bool align_fits(int role, int race, int align)
{
    const std::uint16_t bit = align_table[align].allow;
    return (choice_filter_mask & bit) == 0
        && (!role_index_valid(role) || shares(role_table[role].allow, bit, allow_align_bits))
        && (!race_index_valid(race) || shares(race_table[race].allow, bit, allow_align_bits));
}

// The mask of a row, or every bit for a row not given.
std::uint16_t race_allow_or_all(int race)
{
    // All bits set leaves the other masks unchanged when they are combined with &, so an unknown
    // race restricts nothing.
    return race_index_valid(race) ? race_table[race].allow : 0xffff;
}

// The k-th (from 0) of the rows 0..rows-1 that pass, or -1.
template <class Test>
int nth_passing(int rows, int k, Test passes)
{
    // k goes down only on rows that pass. With rows 1, 3 and 4 passing and k at 1, row 1 lowers k
    // to 0 and row 3 is returned.
    for (int i = 0; i < rows; ++i)
        if (passes(i) && k-- == 0)
            return i;
    return -1;
}

// The picks count with this and then walk the rows again in nth_passing, so the test must give the
// same answer both times.
template <class Test>
int count_passing(int rows, Test passes)
{
    int count = 0;
    for (int i = 0; i < rows; ++i)
        if (passes(i))
            ++count;
    return count;
}

// One of the rows that pass, or -1 when none does, or when more than one
// does in rigid mode.
template <class Test>
int pick_passing(int rows, int mode, Test passes)
{
    // The count is checked before the draw, so rn2 is not asked for a number out of none. Rigid
    // mode thus returns a row only when it is the single one possible.
    const int count = count_passing(rows, passes);
    if (count == 0 || (mode == pick_rigid && count > 1))
        return -1;
    return nth_passing(rows, rn2(count), passes);
}

// --- Names ---

bool starts_name(const char* text, std::size_t n, const char* name)
{
    // The length test refuses a text longer than the name, so an abbreviation matches but a name
    // with extra letters does not. A null name never matches, which lets rows leave slots empty.
    return name && n <= std::strlen(name) && compare_nocase_n(text, name, n) == 0;
}

// The names a text may begin, and the code it may equal, of one row.
struct row_names {
    const char* prefixes[4];
    // Must be matched whole, not abbreviated, though case does not matter.
    const char* code;
};

// Turns a text into a row, -2 for random or -1 for no match. The facets share it and differ only
// in the names_of they supply.
template <class Names>
int parse_choice(const char* text, int rows, Names names_of)
{
    if (!text || !*text)
        return -1;
    const std::size_t n = std::strlen(text);
    // A lone "r" begins the Rogue's and the Ranger's names, but every facet
    // reads it as random.
    if (n == 1 && (text[0] == 'r' || text[0] == 'R'))
        return -2;
    // The first row that matches wins, so where an abbreviation fits several names the table's
    // order decides.
    for (int i = 0; i < rows; ++i) {
        const row_names row = names_of(i);
        for (const char* name : row.prefixes)
            if (starts_name(text, n, name))
                return i;
        if (equal_nocase(text, row.code))
            return i;
    }
    // Tried after the rows, so a text that begins both a row's name and "random" gives the row.
    if (std::strcmp(text, "*") == 0 || std::strcmp(text, "@") == 0 || starts_name(text, n, "random")
        || starts_name(text, n, "ランダム"))
        return -2;
    return -1;
}

// The first c at a character boundary of text, or null. c must be ASCII.
char* find_ascii(char* text, char c)
{
    // Steps by whole characters because the second byte of a Shift JIS character can have the
    // value of an ASCII one.
    for (char* p = text; *p; p += sjis_char_length(p))
        if (*p == c)
            return p;
    return nullptr;
}

// A name the system lists as generic (or every name, with "*") is no one's
// own: the player is asked for one.
bool generic_user_name(const char* name)
{
    // Without a list no name counts as generic, so the player keeps the one he has.
    const char* list = system_options.generic_users;
    if (!list || !*list)
        return false;
    if (list[0] == '*')
        return true;
    const std::size_t n = std::strlen(name);
    if (n == 0)
        return false;
    // Matches only whole words. For the name "play" and the list "player games play", the first
    // word fails because an "e" follows the four letters, and the last matches at the end of the
    // list.
    bool word_start = true;
    for (const char* p = list; *p; p += sjis_char_length(p)) {
        // A match stops at the list's end, so p[n] is only read inside it.
        if (word_start && compare_nocase_n(p, name, n) == 0 && (p[n] == '\0' || p[n] == ' '))
            return true;
        word_start = *p == ' ';
    }
    return false;
}

// Gives the piece to the first facet that knows it, in the order role, race, gender, alignment.
// Random counts as known, so "r", "*" or "@" makes the role random and never reaches the others.
// An unknown piece is dropped, and a later piece for the same facet replaces the earlier one.
void take_suffix(const char* piece)
{
    game_flags_record& f = game_flags;
    int n;
    if ((n = parse_role_name(piece)) != -1)
        f.initial_role = n;
    else if ((n = parse_race_name(piece)) != -1)
        f.initial_race = n;
    else if ((n = parse_gender_name(piece)) != -1)
        f.initial_gender = n;
    else if ((n = parse_align_name(piece)) != -1)
        f.initial_alignment = n;
}

// Cuts the name at its first "-" and takes a choice from every piece after.
void take_name_suffixes(char* name)
{
    // Works in place: "Bob-Val-Hum" leaves "Bob" as the name and tries "Val" and then "Hum" as
    // choices. A name that starts with "-" ends up empty, which split_name_suffixes takes as a
    // reason to ask again.
    char* piece = find_ascii(name, '-');
    if (!piece)
        return;
    *piece++ = '\0';
    for (;;) {
        char* next = find_ascii(piece, '-');
        if (next)
            *next = '\0';
        // An empty piece, as between two hyphens in a row, parses to -1 everywhere and changes
        // nothing.
        take_suffix(piece);
        if (!next)
            return;
        piece = next + 1;
    }
}

// --- The quest's cast ---

constexpr std::uint32_t m2_male = 0x10000;
constexpr std::uint32_t m2_female = 0x20000;
constexpr std::uint32_t m2_neuter = 0x40000;
constexpr std::uint32_t m2_always_hostile = 0x100000;
constexpr std::uint32_t m2_always_peaceful = 0x200000;
constexpr std::uint32_t m2_follows = 0x1000000;
constexpr std::uint32_t m2_nasty = 0x2000000;
constexpr std::uint16_t m3_wants_artifact = 0x10;
constexpr std::uint16_t m3_waits_for_hero = 0x40;
constexpr std::uint16_t m3_keeps_close = 0x80;

species* quest_species(int index)
{
    // A row outside the table gives null, and set_up_quest_cast then skips that member of the
    // cast.
    return index >= 0 && index < species_count ? &species_table[index] : nullptr;
}

// 0 male, 1 female, 2 neuter; a species of either sex is one at random.
std::uint32_t species_gender(const species& s)
{
    // The flags are tried in this order, so neuter wins over a sex flag. Only a species with none
    // of the three uses up a random number.
    if (s.sp_flags2 & m2_neuter)
        return 2;
    if (s.sp_flags2 & m2_female)
        return 1;
    if (s.sp_flags2 & m2_male)
        return 0;
    return rn2(100) < 50 ? 1 : 0;
}

void set_quest_field(int shift, std::uint32_t value)
{
    // Replaces one two-bit field and leaves its neighbours alone. The value is not masked, so it
    // must be 0 to 3. With shift 2 and value 2, bits 1101 are cleared to 0001 and become 1001.
    quest_status.bits = (quest_status.bits & ~(3u << shift)) | (value << shift);
}

// Changes the species table itself, so every later look at these species sees the quest's version.
// The leader and guardians take the hero's alignment, while the nemesis keeps its own.
void set_up_quest_cast(const role_entry& role, int align_value)
{
    // Three times the table's value, so 1 gives 3 and -1 gives -3.
    const auto align = static_cast<std::int8_t>(3 * align_value);
    if (species* leader = quest_species(role.leader_species)) {
        leader->sp_sound = voice_leader;
        leader->sp_flags2 |= m2_always_peaceful;
        leader->sp_flags3 |= m3_keeps_close;
        leader->sp_align = align;
        set_quest_field(quest_leader_gender_shift, species_gender(*leader));
    }
    if (species* guardian = quest_species(role.guardian_species)) {
        guardian->sp_flags2 |= m2_always_peaceful;
        guardian->sp_align = align;
    }
    if (species* nemesis = quest_species(role.nemesis_species)) {
        nemesis->sp_sound = voice_nemesis;
        // Peaceful is cleared before hostile is set, so that the species does not carry both
        // flags.
        nemesis->sp_flags2 &= ~m2_always_peaceful;
        nemesis->sp_flags2 |= m2_always_hostile | m2_follows | m2_nasty;
        nemesis->sp_flags3 &= static_cast<std::uint16_t>(~m3_keeps_close);
        nemesis->sp_flags3 |= m3_wants_artifact | m3_waits_for_hero;
        set_quest_field(quest_nemesis_gender_shift, species_gender(*nemesis));
    }
}

// --- Texts ---

// A text built piece by piece; a piece that does not fit is cut at a whole
// character.
struct text_builder {
    char text[256] = "";
    std::size_t used = 0;

    void add(const char* piece)
    {
        // One byte is kept back for the final null, so used never passes 255. With 250 used there
        // is room for 5 bytes, and three two-byte characters are cut to two, not to two and a
        // half.
        const std::size_t room = sizeof text - 1 - used;
        const std::size_t n = sjis_cut_length(piece, room);
        std::memcpy(text + used, piece, n);
        used += n;
        text[used] = '\0';
    }
};

void mark_open(bool& mark)
{
    // Counts a mark only the first time it is set, so count stays equal to the number of marks.
    if (!mark)
        ++open_choice_marks.count;
    mark = true;
}

// Copies text into buffer of size bytes, cut at a whole character.
void copy_cut(char* buffer, std::size_t size, const char* text)
{
    // size must be at least 1: the subtraction is unsigned and would wrap at 0, and the null needs
    // its byte.
    const std::size_t n = sjis_cut_length(text, size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

} // namespace

// --- The tests ---

bool role_index_valid(int role)
{
    return role >= 0 && role < role_count;
}

// With a valid role this tests that row; with -1 or -2 it asks whether some role would do. The
// race, gender and alignment tests below follow the same pattern.
bool role_allowed(int role, int race, int gender, int align)
{
    if (role_index_valid(role))
        return role_fits(role, race, gender, align);
    return count_passing(role_count, [&](int i) { return role_fits(i, race, gender, align); }) > 0;
}

bool race_allowed(int role, int race, int gender, int align)
{
    if (race_index_valid(race))
        return race_fits(role, race, gender, align);
    return count_passing(race_count, [&](int i) { return race_fits(role, i, gender, align); }) > 0;
}

// The alignment is accepted so that the four tests are called alike, but it has no influence on
// the answer.
bool gender_allowed(int role, int race, int gender, int /*align*/)
{
    if (gender_index_valid(gender))
        return gender_fits(role, race, gender);
    return count_passing(gender_choices, [&](int i) { return gender_fits(role, race, i); }) > 0;
}

bool align_allowed(int role, int race, int /*gender*/, int align)
{
    if (align_index_valid(align))
        return align_fits(role, race, align);
    // Every alignment is tried: one the filter excludes must not hide the
    // others that would do.
    return count_passing(align_choices, [&](int i) { return align_fits(role, race, i); }) > 0;
}

bool race_valid_for(int role, int race)
{
    // Looks only at the tables, not at the player's filter, so a race he filtered out can still be
    // valid here. race_allowed is the test that heeds the filter.
    return role_index_valid(role) && race_index_valid(race)
        && shares(role_table[role].allow, race_table[race].allow, allow_race_bits);
}

bool gender_valid_for(int role, int race, int gender)
{
    // The three masks must have a gender bit in common. An open race does not restrict, but an
    // open role or gender makes the answer false.
    return role_index_valid(role) && gender_index_valid(gender)
        && (role_table[role].allow & race_allow_or_all(race) & gender_table[gender].allow
            & allow_gender_bits) != 0;
}

bool align_valid_for(int role, int race, int align)
{
    return role_index_valid(role) && align_index_valid(align)
        && (role_table[role].allow & race_allow_or_all(race) & align_table[align].allow
            & allow_align_bits) != 0;
}

int role_gender_count(int role)
{
    // An unknown role gives 0, so callers that mean "unknown or more than one" have to test for
    // the role separately.
    return role_index_valid(role) ? bit_count(role_table[role].allow & allow_gender_bits) : 0;
}

int race_align_count(int race)
{
    return race_index_valid(race) ? bit_count(race_table[race].allow & allow_align_bits) : 0;
}

// --- The random picks ---

int pick_random_role(int race, int gender, int align, int mode)
{
    // role_allowed passes over open facets, so the other three tests ask whether each still has a
    // row for this role. Without them a role could be picked whose races are all filtered out.
    return pick_passing(role_count, mode, [&](int i) {
        return role_allowed(i, race, gender, align) && race_allowed(i, race < 0 ? -2 : race, gender, align)
            && gender_allowed(i, race, gender < 0 ? -2 : gender, align)
            && align_allowed(i, race, gender, align < 0 ? -2 : align);
    });
}

int pick_random_race(int role, int gender, int align, int mode)
{
    // Each candidate race is tested against the other three choices and the filter; -1 comes back
    // when none passes, or in rigid mode when several do.
    return pick_passing(race_count, mode, [&](int i) { return race_allowed(role, i, gender, align); });
}

int pick_random_gender(int role, int race, int align, int mode)
{
    return pick_passing(gender_choices, mode, [&](int i) { return gender_allowed(role, race, i, align); });
}

int pick_random_align(int role, int race, int gender, int mode)
{
    return pick_passing(align_choices, mode, [&](int i) { return align_allowed(role, race, gender, i); });
}

int random_race_for(int role)
{
    // An unknown role allows every race. The player's filter is not consulted, here or in the two
    // functions that follow.
    const std::uint16_t allow = role_index_valid(role) ? role_table[role].allow : 0xffff;
    auto fits = [&](int i) { return shares(allow, race_table[i].allow, allow_race_bits); };
    const int count = count_passing(race_count, fits);
    if (count == 0)
        return rn2(race_count);
    // Draws from a range a hundred times as wide and divides back. With two races the draw is 0 to
    // 199: 0 to 99 gives the first, 100 to 199 the second.
    return nth_passing(race_count, rn2(count * 100) / 100, fits);
}

int random_gender_for(int role, int race)
{
    // Role and race must both allow the gender. If they have none in common, any gender is drawn,
    // so a valid row comes back in either case.
    const std::uint16_t allow = (role_index_valid(role) ? role_table[role].allow : 0xffff) & race_allow_or_all(race);
    auto fits = [&](int i) { return (allow & gender_table[i].allow) != 0; };
    const int count = count_passing(gender_choices, fits);
    if (count == 0)
        return rn2(gender_choices);
    return nth_passing(gender_choices, rn2(count), fits);
}

// Like the gender draw, falls back to any alignment when role and race leave none, so the caller
// can index align_table with the result.
int random_align_for(int role, int race)
{
    const std::uint16_t allow = (role_index_valid(role) ? role_table[role].allow : 0xffff) & race_allow_or_all(race);
    auto fits = [&](int i) { return (allow & align_table[i].allow) != 0; };
    const int count = count_passing(align_choices, fits);
    if (count == 0)
        return rn2(align_choices);
    return nth_passing(align_choices, rn2(count), fits);
}

int random_role_index(bool display)
{
    // The display draw goes through rn2_display and does not call rn2.
    return display ? rn2_display(role_count) : rn2(role_count);
}

// Drops the player's other choices but keeps his filter. If the filter leaves no role, any role is
// drawn, so this never answers -1 and can end a chain of failed attempts.
int pick_any_role()
{
    const int role = pick_passing(role_count, pick_loose, [](int i) {
        return role_allowed(i, -1, -1, -1) && race_allowed(i, -2, -1, -1) && gender_allowed(i, -1, -2, -1)
            && align_allowed(i, -1, -1, -2);
    });
    return role >= 0 ? role : random_role_index(false);
}

// Works through references into game_flags, so every pick is stored at once and narrows the picks
// after it.
void resolve_random_choices()
{
    game_flags_record& f = game_flags;
    int& role = f.initial_role;
    int& race = f.initial_race;
    int& gender = f.initial_gender;
    int& align = f.initial_alignment;
    // A failed pick leaves the choice at -2, still random, instead of turning it into -1, which
    // means open.
    auto keep_unless_none = [](int& choice, int pick) {
        if (pick != -1)
            choice = pick;
    };

    // The role is settled first because the other facets are tested against it. It cannot stay -2:
    // when no role suits the other choices, they are ignored for this pick.
    if (role == -2) {
        role = pick_random_role(race, gender, align, pick_loose);
        if (role == -1)
            role = pick_any_role();
    }
    if (race == -2)
        keep_unless_none(race, pick_random_race(role, gender, align, pick_loose));
    if (align == -2)
        keep_unless_none(align, pick_random_align(role, race, gender, pick_loose));
    if (gender == -2)
        keep_unless_none(gender, pick_random_gender(role, race, align, pick_loose));

    // With the role open nothing further is filled in, so the player is still free in the
    // remaining facets.
    if (role == -1)
        return;
    // What the others force is filled in; the rest stays open.
    if (race == -1)
        race = pick_random_race(role, gender, align, pick_rigid);
    // Rigid mode fills in the alignment only if one is left: a role allowing a single alignment
    // sets it here, while one allowing two leaves -1. The race has been filled in before, so what
    // it forces counts too.
    if (align == -1)
        align = pick_random_align(role, race, gender, pick_rigid);
    if (gender == -1)
        gender = pick_random_gender(role, race, align, pick_rigid);
}

// --- Names and the filter ---

int parse_role_name(const char* text)
{
    return parse_choice(text, role_count, [](int i) {
        const role_entry& r = role_table[i];
        // Either sex's name, in Japanese or English, leads to the same row; the gender is not
        // taken from which name was typed.
        return row_names{{r.name_male, r.name_female, r.english_male, r.english_female}, r.file_code};
    });
}

int parse_race_name(const char* text)
{
    return parse_choice(text, race_count, [](int i) {
        const race_entry& r = race_table[i];
        // The unused slots are null, which the prefix test treats as no match.
        return row_names{{r.noun, r.english, nullptr, nullptr}, r.file_code};
    });
}

int parse_gender_name(const char* text)
{
    return parse_choice(text, gender_choices, [](int i) {
        const gender_entry& g = gender_table[i];
        return row_names{{g.adjective, g.english, nullptr, nullptr}, g.file_code};
    });
}

int parse_align_name(const char* text)
{
    return parse_choice(text, align_choices, [](int i) {
        const align_entry& a = align_table[i];
        return row_names{{a.noun, a.english, nullptr, nullptr}, a.file_code};
    });
}

// Marks add up over calls until reset_choice_filter. Only real rows are accepted: "random" gives
// -2 from all four parsers and so returns false. As with suffixes, a text fitting several facets
// goes to the first.
bool set_role_filter(const char* text)
{
    int n;
    if ((n = parse_role_name(text)) >= 0)
        choice_filter_roles[n] = true;
    else if ((n = parse_race_name(text)) >= 0)
        choice_filter_mask |= race_table[n].self_mask;
    else if ((n = parse_gender_name(text)) >= 0)
        choice_filter_mask |= gender_table[n].allow;
    else if ((n = parse_align_name(text)) >= 0)
        choice_filter_mask |= align_table[n].allow;
    else
        return false;
    return true;
}

void reset_choice_filter()
{
    // sizeof gives the whole array's size here, since the array is defined in this file and is not
    // a pointer.
    std::memset(choice_filter_roles, 0, sizeof choice_filter_roles);
    choice_filter_mask = 0;
}

bool choice_filter_active()
{
    if (choice_filter_mask != 0)
        return true;
    for (bool marked : choice_filter_roles)
        if (marked)
            return true;
    return false;
}

void split_name_suffixes()
{
    // Emptying a generic name makes the loop below ask for a real one.
    if (generic_user_name(player_name))
        player_name[0] = '\0';
    // A name that was all suffixes is asked for again. The console port
    // never gives up without a name; a port that returns none (the hang-up
    // port, a port without a dialog) would be asked for ever, so its empty
    // answer ends the asking.
    do {
        if (!player_name[0]) {
            live_port.askname();
            if (!player_name[0])
                break;
        }
        // Choices from the suffixes stay in game_flags even if the name is asked for again: "-Val"
        // sets a choice and still leads to the question.
        take_name_suffixes(player_name);
    } while (!player_name[0]);
    // Each comma becomes a blank, and the search goes on one byte further.
    for (char* p = player_name; (p = find_ascii(p, ',')) != nullptr; ++p)
        *p = ' ';
}

// --- Settling the choice ---

void init_chosen_role()
{
    game_flags_record& f = game_flags;
    // Must come before the role is looked at, because a suffix on the name may set it.
    split_name_suffixes();

    if (!role_index_valid(f.initial_role)) {
        // role_text is the second source for a role. It may parse to -1 or -2, neither of which is
        // a row, and then the pick decides.
        f.initial_role = parse_role_name(role_text);
        if (!role_index_valid(f.initial_role))
            f.initial_role = pick_any_role();
    }
    const int role = f.initial_role;
    // Stores the full name over whatever was there, so an abbreviation does not remain.
    copy_cut(role_text, sizeof role_text, role_table[role].name_male);

    // Race, sex and alignment are settled in this order, since each is checked against what is
    // already fixed. A choice that fits is kept; only a misfit is replaced.
    if (!race_valid_for(role, f.initial_race))
        f.initial_race = random_race_for(role);
    const int race = f.initial_race;
    // A restored hero keeps the sex the game has already settled.
    if (f.pantheon == -1 && !gender_valid_for(role, race, f.female ? 1 : 0))
        f.female = !f.female;
    // Relies on f.female having been corrected just above, so the fallback is a sex the role and
    // race accept.
    if (!gender_valid_for(role, race, f.initial_gender))
        f.initial_gender = f.female ? 1 : 0;
    if (!align_valid_for(role, race, f.initial_alignment))
        f.initial_alignment = random_align_for(role, race);

    // A copy of the row, so the gods filled in below go into current_role and leave role_table as
    // it was.
    current_role = role_table[role];
    current_race = race_table[race];
    // Needs the final alignment, because the leader and guardians are given the same one.
    set_up_quest_cast(current_role, align_table[f.initial_alignment].value);

    // The gods come from a role that has its own; a stored pantheon outside
    // the table is chosen again rather than read past it.
    if (f.pantheon == -1)
        f.pantheon = role;
    // Draws until a role with gods of its own turns up, so at least one role in the table must
    // have them. A role that has gods is its own pantheon and is not redrawn.
    while (!role_index_valid(f.pantheon) || !role_table[f.pantheon].gods[0])
        f.pantheon = random_role_index(false);
    if (!current_role.gods[0])
        for (int i = 0; i < 3; ++i)
            current_role.gods[i] = role_table[f.pantheon].gods[i];

    // A leading "_" in the god's name marks a goddess. This has to follow the copying of the gods,
    // as a role without its own has no name to read before that.
    const bool goddess = current_role.gods[f.initial_alignment][0] == '_';
    set_quest_field(quest_god_gender_shift, goddess ? 1 : 0);
}

// --- Texts of the dialogs ---

const char* build_char_description(char* buffer, int size, int role, int race, int gender, int align)
{
    // Marks from an earlier description are dropped first, or they would show up in the next
    // prompt.
    open_choice_marks = {};
    open_choice_marks_record& marks = open_choice_marks;
    text_builder out;
    const bool role_known = role_index_valid(role);

    if (align_index_valid(align) && align_allowed(role, race, gender, align)) {
        out.add(align_table[align].adjective);
    } else {
        // An alignment that does not fit is treated as open from here on, so that it does not make
        // the race test below fail as well.
        if (align != -2)
            align = -1;
        // The alignment counts as open only if there is something to pick: a known race that
        // allows a single one leaves it unmarked.
        if (open_or_random(race)
            || (race_index_valid(race) && race_allowed(role, race, gender, align) && race_align_count(race) > 1))
            mark_open(marks.alignment);
    }

    if (open_or_random(gender)) {
        if (!role_known || role_gender_count(role) > 1)
            mark_open(marks.gender);
    } else if (gender_index_valid(gender)) {
        // The adjective is needed only where the role's name cannot show the sex. A role with a
        // female name shows it by that name, and a role of one sex needs no word.
        if (!role_known || (role_gender_count(role) > 1 && !role_table[role].name_female))
            out.add(gender_table[gender].adjective);
    }

    if (open_or_random(race)) {
        mark_open(marks.race);
    } else if (race_index_valid(race)) {
        // Without a role the race stands as the noun; before a role's name it becomes an
        // adjective. A race that does not suit the role is marked open instead of shown.
        if (!role_known)
            out.add(race_table[race].noun);
        else if (race_allowed(role, race, gender, align))
            out.add(race_table[race].adjective);
        else
            mark_open(marks.race);
    }

    if (role_known) {
        const role_entry& r = role_table[role];
        if (gender == 1 && r.name_female) {
            out.add(r.name_female);
        } else if (gender == -1 && r.name_female) {
            // An open gender shows both names, joined by "/". A random one, -2, takes the last
            // branch and shows the male name alone.
            out.add(r.name_male);
            out.add("/");
            out.add(r.name_female);
        } else {
            out.add(r.name_male);
        }
    } else if (role == -1) {
        // Only an open role is marked; a random one, -2, is not.
        mark_open(marks.role);
    }

    // With neither race nor role the text would have no noun, so a general word closes it.
    if (open_or_random(race) && !role_known)
        out.add("キャラクター");

    // The null is counted too: 20 bytes of text need a size of 21. A smaller buffer is left
    // untouched and a fixed text is returned, though the marks have been set by then.
    if (!buffer || size <= 0 || out.used + 1 > static_cast<std::size_t>(size))
        return "キャラクターの";
    std::memcpy(buffer, out.text, out.used + 1);
    return buffer;
}

const char* build_random_pick_prompt(char* buffer, int size, int role, int race, int gender, int align)
{
    static const char short_prompt[] = "適当にキャラクターを選んでよいですか？[ynaq] ";
    // Returns before the description is built, so in this case the marks keep their earlier
    // values.
    if (!buffer || size <= 127)
        return short_prompt;

    char description[256];
    text_builder out;
    // Has to run before the marks are read, since it clears and sets them.
    out.add(build_char_description(description, sizeof description, role, race, gender, align));
    out.add("の");

    open_choice_marks_record& marks = open_choice_marks;
    // When the arguments leave nothing open, the stored choices are asked instead. Only -1 is
    // marked here; a stored -2 is already settled as random.
    if (marks.count == 0) {
        const game_flags_record& f = game_flags;
        if (f.initial_role == -1)
            mark_open(marks.role);
        if (f.initial_race == -1)
            mark_open(marks.race);
        if (f.initial_alignment == -1)
            mark_open(marks.alignment);
        if (f.initial_gender == -1)
            mark_open(marks.gender);
    }
    const struct {
        bool marked;
        const char* word;
    } items[] = {{marks.race, "種族"}, {marks.role, "職業"}, {marks.gender, "性別"}, {marks.alignment, "属性"}};
    bool first = true;
    // With race and gender marked the list reads "種族，性別": the comma goes before every word but the
    // first.
    for (const auto& item : items) {
        if (!item.marked)
            continue;
        if (!first)
            out.add("，");
        out.add(item.word);
        first = false;
    }
    out.add("を適当に選んでよろしいですか？[ynq] ");
    copy_cut(buffer, static_cast<std::size_t>(size), out.text);
    return buffer;
}

namespace {

// What forces an item's value, for the line that stands in place of the
// item's re-choice: the constraint and the forced value.
struct choice_constraint {
    // Null means that nothing forces the item and the player may choose it again.
    const char* by = nullptr;
    const char* value = nullptr;
};

choice_constraint constraint_of(int item)
{
    const game_flags_record& f = game_flags;
    const bool role_known = role_index_valid(f.initial_role);
    const bool race_known = race_index_valid(f.initial_race);
    const std::uint16_t role_allow = role_known ? role_table[f.initial_role].allow : 0xffff;
    // Turned round so that a set bit means still wanted. The cast brings ~ back to 16 bits, as it
    // works on int.
    const std::uint16_t unfiltered = static_cast<std::uint16_t>(~choice_filter_mask);

    switch (item) {
    case choice_item_role:
        // One other role that is not filtered out is enough to make choosing again worthwhile.
        for (int i = 0; i < role_count; ++i)
            if (i != f.initial_role && !choice_filter_roles[i])
                return {};
        return {"絞り込み", "職業"};
    case choice_item_race:
        if (!role_known)
            return {};
        // Race row 0 stands for the human race here, the only one such a role allows. What the
        // role forces is reported before what the filter forces.
        if ((role_allow & allow_race_bits) == allow_human)
            return {"職業", race_table[0].noun};
        // If the role allows two races and the filter excludes one, the bits left equal the chosen
        // race's own bit, and the filter is named as the cause.
        if (race_known && (role_allow & allow_race_bits & unfiltered) == race_table[f.initial_race].self_mask)
            return {"絞り込み", "種族"};
        return {};
    case choice_item_gender:
        if (!role_known)
            return {};
        // Equal only when the role's gender bits are exactly one row's bit, which means that the
        // role has a single gender.
        for (int i = 0; i < gender_choices; ++i)
            if ((role_allow & allow_gender_bits) == gender_table[i].allow)
                return {"職業", gender_table[i].adjective};
        if (gender_index_valid(f.initial_gender)
            && (role_allow & allow_gender_bits & unfiltered) == gender_table[f.initial_gender].allow)
            return {"絞り込み", "性別"};
        return {};
    case choice_item_align: {
        int forced;
        // The causes are tried in the order role, race, filter, and the first that leaves one
        // alignment is named.
        if (role_known && (forced = only_alignment(role_allow)) >= 0)
            return {"職業", align_table[forced].noun};
        if (race_known && (forced = only_alignment(race_table[f.initial_race].allow)) >= 0)
            return {"種族", align_table[forced].noun};
        const std::uint16_t left = role_allow & race_allow_or_all(f.initial_race) & allow_align_bits & unfiltered;
        if (align_index_valid(f.initial_alignment) && left == align_table[f.initial_alignment].allow)
            return {"絞り込み", "属性"};
        return {};
    }
    default:
        return {};
    }
}

bool item_has_value(int item)
{
    const game_flags_record& f = game_flags;
    switch (item) {
    case choice_item_role: return role_index_valid(f.initial_role);
    case choice_item_race: return race_index_valid(f.initial_race);
    case choice_item_gender: return gender_index_valid(f.initial_gender);
    case choice_item_align: return align_index_valid(f.initial_alignment);
    // The name counts as having a value, so its line is worded as choosing another one.
    default: return true;   // the name
    }
}

void add_extra_line(int window, std::intptr_t identifier, char accelerator, const char* text, bool preselected)
{
    const menu_id id = menu_id_of_int(identifier);
    live_port.add_menu(window, NO_GLYPH, &id, accelerator, 0, 0, text, preselected);
}

} // namespace

void role_menu_extra(int item, int window, bool preselected)
{
    // Both arrays are indexed by the item, so their order must follow the choice_item values from
    // the name to the alignment.
    static const char* const item_words[] = {"名前", "職業", "種族", "性別", "属性"};
    static const char accelerators[] = {'=', '?', '/', '"', '['};
    char text[128];
    switch (item) {
    case choice_item_quit:
        add_extra_line(window, -1, 'q', "抜ける", preselected);
        return;
    case choice_item_random:
        add_extra_line(window, -2, '*', "ランダム", preselected);
        return;
    case choice_item_filter:
        add_extra_line(window, -8, '~', "職業/種族などの絞り込みを解除する", preselected);
        return;
    case choice_item_name:
    case choice_item_role:
    case choice_item_race:
    case choice_item_gender:
    case choice_item_align:
        break;
    default:
        // An unknown item is reported and adds no line; going on would read past the word arrays.
        impossible("role_menu_extra: bad arg (%d)", item);
        return;
    }
    const choice_constraint forced = constraint_of(item);
    if (forced.by) {
        std::snprintf(text, sizeof text, "%4sこの%sでは%sのみ", "", forced.by, forced.value);
        // Identifier 0 and no key set this line apart from real choices, whose identifiers are
        // negative. It only explains why there is nothing to choose.
        add_extra_line(window, 0, 0, text, preselected);
        return;
    }
    std::snprintf(text, sizeof text, "%s%sを先に選ぶ", item_has_value(item) ? "他の" : "", item_words[item]);
    // The name, item 0, gets -3 and the alignment, item 4, gets -7. They thus lie between -2 for
    // random and -8 for the filter, and the caller can tell them all apart.
    add_extra_line(window, -(item + 3), accelerators[item], text, preselected);
}

void show_choice_summary(int item, int window)
{
    const game_flags_record& f = game_flags;
    // Local copies: the forced values worked out below are shown to the player but not stored in
    // game_flags.
    int role = f.initial_role, race = f.initial_race, gender = f.initial_gender, align = f.initial_alignment;
    if (role_index_valid(role)) {
        const std::uint16_t allow = role_table[role].allow;
        // A role for humans only shows race 0 even if none was chosen. A chosen race that the role
        // does not allow is shown as random.
        if ((allow & allow_race_bits) == allow_human)
            race = 0;
        else if (race_index_valid(race) && !race_valid_for(role, race))
            race = -2;
        for (int i = 0; i < gender_choices; ++i)
            if ((allow & allow_gender_bits) == gender_table[i].allow)
                gender = i;
        // The role's single alignment is applied first, and the race's own, checked next,
        // overrides it.
        if (only_alignment(allow) >= 0)
            align = only_alignment(allow);
    }
    if (race_index_valid(race) && only_alignment(race_table[race].allow) >= 0)
        align = only_alignment(race_table[race].allow);

    // The value shown after a label: being chosen, unchosen, random or named.
    auto value = [item](int line, int choice, bool valid, const char* name) {
        // The item being chosen shows that wording even if it already has a value.
        if (item == line)
            return " 現在選択中";
        if (valid)
            return name;
        return choice == -2 ? " ランダム" : " 未選択";
    };
    // The table of lines keeps a pointer to this buffer, which therefore has to last until the
    // last line is printed.
    char role_name[64] = "";
    if (role_index_valid(role)) {
        const role_entry& r = role_table[role];
        if (r.name_female && gender == 1)
            std::snprintf(role_name, sizeof role_name, "%s", r.name_female);
        else if (r.name_female && gender == -1)
            std::snprintf(role_name, sizeof role_name, "%s/%s", r.name_male, r.name_female);
        else
            std::snprintf(role_name, sizeof role_name, "%s", r.name_male);
    }
    // The arguments are evaluated before value tests anything, so each table access needs its own
    // check; otherwise an open choice would read row -1.
    const struct {
        const char* label;
        const char* shown;
    } lines[] = {
        {"名前:", item == choice_item_name ? " 現在選択中" : (player_name[0] ? player_name : " 未選択")},
        {"職業:", value(choice_item_role, role, role_index_valid(role), role_name)},
        {"種族:", value(choice_item_race, race, race_index_valid(race),
                        race_index_valid(race) ? race_table[race].noun : "")},
        {"性別:", value(choice_item_gender, gender, gender_index_valid(gender),
                        gender_index_valid(gender) ? gender_table[gender].adjective : "")},
        {"属性:", value(choice_item_align, align, align_index_valid(align),
                        align_index_valid(align) ? align_table[align].noun : "")},
    };
    char text[128];
    for (const auto& line : lines) {
        // The width counts bytes and pads on the left. The labels have the same length, so the
        // values line up in a column.
        std::snprintf(text, sizeof text, "%12s %s", line.label, line.shown);
        live_port.putstr(window, 0, text);
    }
}

// --- Greeting and farewell ---

namespace {

// The roles with words of their own, by their male species.
constexpr int pm_knight = 332;
constexpr int pm_samurai = 338;
constexpr int pm_tourist = 339;
constexpr int pm_valkyrie = 340;

} // namespace

// The text is in a static buffer that the next call overwrites, so a caller who wants to keep it
// must copy it. A long player name is cut to fit the 80 bytes.
const char* role_greeting(const monst* /*m*/)
{
    static char buf[80];
    // Goes by the role's male species whatever the hero's sex, so heroines get the same words.
    // current_role must have been set by init_chosen_role.
    switch (current_role.male_species) {
    case pm_knight: std::snprintf(buf, sizeof buf, "よくぞ参った%sよ", player_name); break;
    case pm_samurai: std::snprintf(buf, sizeof buf, "よくぞ参られた%sよ", player_name); break;
    case pm_tourist: std::snprintf(buf, sizeof buf, "アローハ%s", player_name); break;
    case pm_valkyrie: std::snprintf(buf, sizeof buf, "魂の守護者%sよ", player_name); break;
    default: std::snprintf(buf, sizeof buf, "ようこそ%s", player_name); break;
    }
    return buf;
}

const char* role_farewell()
{
    // Separate from the greeting's buffer, so the two texts can be held at the same time. The
    // player's name is not part of this one.
    static char buf[40];
    const char* words;
    switch (current_role.male_species) {
    case pm_knight: words = "さらば敬虔なる"; break;
    case pm_samurai: words = "さらば武士道を志す"; break;
    case pm_tourist: words = "アローハ"; break;
    case pm_valkyrie: words = "さらば魂の守護者"; break;
    default: words = "さようなら"; break;
    }
    std::snprintf(buf, sizeof buf, "%s", words);
    return buf;
}
