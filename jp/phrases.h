// Japanese phrase building: counter words for objects, the verb, particle and
// question word of an inventory question, the verbs for putting items on and
// taking them off, verb conjugation and adverbs from adjectives.
// Every result lives in a static buffer of its operation, overwritten by the
// next call of the same operation.
#pragma once

struct obj;

// One action of an inventory question: "どれを食べる？" is question word,
// particle and verb of the row for "eat".
struct verb_row {
    const char* action;     // the English action name callers pass
    const char* question;
    const char* particle;
    const char* verb;
};

// The counter word for the object ("本", "枚", ...), or "" when none is used.
const char* object_counter_word(const obj* o);

// The row for an English action; an unknown action gets {action, "どれ",
// "を", action}.
const verb_row* verb_translation(const char* action);

// The verb phrase for taking the object off or putting it on; particle
// receives "を", "の" or "で".
const char* take_off_verb(const obj* o, const char** particle);
const char* put_on_verb(const obj* o, const char** particle);

// The verb with the ending attached in the verb's own conjugation; a verb
// none of whose endings is known comes back unchanged, without the ending.
const char* conjugate_verb(const char* verb, const char* ending);
const char* verb_past(const char* verb);
const char* verb_polite(const char* verb);
const char* verb_potential(const char* verb);
const char* verb_potential_negative(const char* verb);

// "い" becomes "く"; "だ", "な" and "の" become "に"; other words unchanged.
const char* adjective_to_adverb(const char* word);
