// Monster names: what the hero calls a monster by what he perceives of it,
// the wrappers messages use, the given-name store of a monster and a debug
// rendering. Names live in a ring of five buffers of their own, apart from
// the object names' ring.
#pragma once
#include <cstddef>

struct monst;

constexpr int mon_name_buffer_count = 5;
constexpr std::size_t mon_name_buffer_size = 256;
char* next_mon_name_buffer();

// Articles: Japanese writes none, but a possessive on a pet is never
// "何者か", and the callers' choice is kept for that rule.
constexpr int article_none = 0, article_definite = 1, article_indefinite = 2, article_possessive = 3;
// Suppress bits.
constexpr int suppress_someone = 0x1;       // never "何者か"
constexpr int suppress_invisible = 0x2;     // no "姿の見えない"
constexpr int suppress_hallucination = 0x4;
constexpr int suppress_saddle = 0x8;
constexpr int suppress_given_name = 0x10;   // ignored for species with a personal name

// The name in a monster buffer; adjective may be null. With called, a named
// monster is "name という名の species" instead of its bare name.
const char* build_mon_name(const monst* m, int article, const char* adjective, int suppress, bool called);

const char* mname_def(const monst* m);
const char* mname_def_cap(const monst* m);
const char* mname_indef(const monst* m);
const char* mname_indef_cap(const monst* m);
const char* mname_adj_cap(const monst* m, const char* adjective);
const char* mname_called_form(const monst* m);
const char* mname_unadorned(const monst* m);
// Never "何者か": for a monster the message is sure of.
const char* mname_seen_def(const monst* m);
const char* mname_seen_def_cap(const monst* m);
const char* mname_unnamed(const monst* m, int article);
const char* mname_possessive(const monst* m);
// "自分自身" when both are the same monster.
const char* mname_or_itself(const monst* m, const monst* other);
// The high priest seen from afar on the Astral Plane is only "法王". Written
// into out (256 bytes), which is returned.
char* priest_or_pope_name(const monst* m, int article, char* out);
// The called form and a mock scientific name, into out (256 bytes).
char* coyote_name(const monst* m, char* out);
// The species, the position and the attitude, for debug texts; bad
// pointers give bracketed reports.
const char* mon_debug_name(const monst* m, bool worm);

// A monster's own name, kept in its extra part (made when missing) as a text
// of exactly its length. Names are cut as object names are.
void set_mon_name_len(monst* m, int size);
void free_mon_name_text(monst* m);
// An empty or null text removes the name. Returns m.
monst* set_mon_given_name(monst* m, const char* text);
// The name, or the empty text.
const char* mon_given_name(const monst* m);
