// Full object descriptions: the plain name with the count, the curse state
// and the other words the hero has learnt in front of it and the object's
// state behind it; the erosion words, the test whether anything is left to
// learn about an object, and the fitting of a name into a prompt of fixed
// size.
#pragma once
#include <cstddef>

#include "core/objects/object_names.h"

// Options of describe_object.
constexpr int describe_priced = 1;      // with the shop's price for the object
constexpr int describe_vague = 2;       // an unseen stack is "いくつかの", not a count

// Raised around a message that must not carry prices in its object names.
extern int price_suppression;

// The full description in a name buffer.
char* describe_object(obj* o, int options);
const char* obj_full_name(obj* o);
const char* obj_full_name_priced(obj* o);
const char* obj_full_name_vague(obj* o);
// obj_full_name with a first ASCII letter upper-cased.
const char* obj_full_name_cap(obj* o);

// Appends the rust, burn, rot and corrosion words and the proofing word.
void add_erosion_words(const obj* o, name_writer& prefix);
// Weapons, armour, balls, chains and tools with a weapon skill show them.
bool shows_erosion(const obj* o);

// "%u aum, " with the weight of a glob, else the empty text; shown tells
// which. buffer holds 32 bytes or more; returns it.
const char* glob_weight_text(const obj* o, char* buffer, bool* shown);

// The name made by full, at most limit bytes where the shortening steps
// manage it: called text and given name cut to 8 bytes and "...", then the
// name without grease, curse state, proofing and erosion, then short when
// given. The object and its kind are left as they were.
const char* shortened_obj_name(obj* o, obj_name_op full, obj_name_op short_op, std::size_t limit);

constexpr std::size_t qbuf_size = 128;
// Fills out (qbuf_size bytes) with prefix + the object's name + suffix,
// every part whole characters; the fallback word stands for a name that
// does not fit. A prefix or suffix too long for the buffer is an internal
// error, and the text is still built, cut to fit. prefix may be out itself;
// prefix and short_op may be null.
char* safe_qbuf(char* out, const char* prefix, const char* suffix, obj* o, obj_name_op full,
                obj_name_op short_op, const char* fallback);
