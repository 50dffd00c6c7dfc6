// Object names: the ring of name buffers every naming operation writes into,
// the short text forms, and the simple, owned and death-reason names built on
// the plain name of an object. The plain name (obj_base_name) and kind_name
// are declared with the object record in core/objects/objects.h.
#pragma once
#include <cstddef>

#include "core/objects/objects.h"

struct monst;
struct species;

// The ring: twelve buffers, each valid until twelve more have been taken.
constexpr int name_buffer_count = 12;
constexpr std::size_t name_buffer_size = 256;
// The plain name and the corpse name start this far into their buffer, so
// that the full description can put its count and curse words in front of
// them in place.
constexpr std::size_t name_prefix_room = 100;

char* next_name_buffer();
// Steps the ring back when text lies in the buffer handed out last, so the
// next request gets that buffer again; any other text is ignored.
void release_name_buffer(const char* text);
// Copies in a fresh buffer, cut on a character boundary to fit. The lead
// forms serve the start of a sentence and only upper-case a first ASCII
// letter.
char* namebuf_copy(const char* text);
char* namebuf_copy_lead(const char* text);
// Japanese nouns do not inflect: both give a copy.
const char* plural_form(const char* text);
const char* singular_form(const char* text);
// No article is written in Japanese, so a copy; a null or empty text is an
// internal error and gives "an []".
const char* an(const char* text);
const char* an_lead(const char* text);
// Writes prefix right in front of at, which must lie at least strlen(prefix)
// bytes into its name buffer, and returns the new start. More than
// name_prefix_room bytes is refused: at comes back unchanged.
char* prepend_text(char* at, const char* prefix);

// Set while every object is shown as fully known: the debug identify command
// and the end-of-game inventory listing.
extern bool identification_override;
// Raised around a call that names an object the hero is not looking at, so
// that naming it does not mark its appearance seen.
extern int distant_naming;

// Bounded appending into a name buffer: a text that does not fit whole is cut
// on a character boundary, so a name never ends inside a two-byte character.
class name_writer {
public:
    name_writer(char* at, std::size_t room);
    name_writer& add(const char* text);
    name_writer& addf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Starts the text again from nothing.
    name_writer& clear();
    char* text() const { return start_; }

private:
    char* start_;
    std::size_t room_;              // bytes including the terminator
    std::size_t length_ = 0;
};

using obj_name_op = const char* (*)(obj*);

// The obj_name_op forms of the plain name.
const char* obj_name_verb(obj* o, const char* verb);
const char* obj_base_name_lead(obj* o);
const char* base_or_corpse_name(obj* o);
const char* base_or_corpse_name_single(obj* o);
const char* name_at_distance(obj* o, obj_name_op op);
const char* name_as_one(obj* o, obj_name_op op);
// The plain name with the shot number in front while a volley of several
// missiles of this kind is being fired.
const char* volley_obj_name(obj* o);

// The name of a kind with nothing the hero learnt of this one object.
const char* simple_obj_name(obj* o);
const char* simple_obj_name_def(obj* o);
const char* simple_obj_name_indef(obj* o);

const char* artifact_or_base_name(obj* o);
// An artifact with a given name that the hero knows fully (or the game is
// over, or everything is shown as known) is called by that name alone.
bool arti_name_stands_alone(obj* o);
// With the owner's possessive in front, cut to 255 bytes.
const char* owned_obj_name(obj* o);
const char* owned_obj_name_lead(obj* o);
const char* owned_obj_name_verb(obj* o, const char* verb);
const char* owned_obj_name_verb_lead(obj* o, const char* verb);
const char* owned_simple_name(obj* o);
const char* owned_simple_name_lead(obj* o);
// The name a death reason uses: the object as if fully known.
const char* obj_name_for_killer(obj* o);
// What a monster disguised as an object is taken for.
const char* disguise_object_word(const monst* m);

// Corpse flags.
constexpr int corpse_single = 1, corpse_no_prefix = 2, corpse_definite = 4, corpse_article = 8,
              corpse_no_noun = 16;
// The corpse's name with the adjective (may be null), in a fresh buffer at
// name_prefix_room.
char* corpse_text(obj* corpse, const char* adjective, int flags);

// The short nouns for an armour piece (null allowed).
const char* helmet_word(const obj* o);
const char* gloves_word(const obj* o);
const char* cloak_word(const obj* o);
const char* body_armor_word(const obj* o);

// The kind's name for lists without the player's called text and without the
// description in brackets.
const char* kind_name_plain(int kind);
// kind_name_plain as if identified; "glorkum[%d]" for a bad or nameless kind.
const char* kind_name_known(int kind);
// The samurai's own word for the kind, or null.
const char* samurai_kind_name(int kind);
// The kind's true name, the samurai's word replacing it where there is one.
const char* true_kind_name(int kind);

// The species is unique and called by a title rather than a personal name.
bool species_is_unique_title(const species* sp);
