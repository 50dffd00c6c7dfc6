// Regular-expression patterns of the user's rules (pickup exceptions, menu
// colours, message types, status highlights): an opaque object that compiles
// a pattern, keeps its compile error, and searches Shift_JIS text for it.
#pragma once

// Patterns use the extended grammar and match anywhere in the text. Both are
// matched character by character: Japanese text is converted to wide
// characters first, so a second byte never reads as '\' or '|'.
struct regex_object;

// The longest pattern accepted, in bytes; a longer one is refused like a
// pattern the engine rejects.
constexpr int regex_max_pattern_bytes = 255;
// Only this many characters of a text are searched; a pattern anchored with
// '$' does not match at the cut.
constexpr int regex_max_text_chars = 1024;

// A new, empty object, or null when memory runs out.
regex_object* regex_allocate();
// Compiles pattern into object; true on success, and the object then holds
// no error. On failure the object holds no expression and keeps the error.
bool regex_build(const char* pattern, regex_object* object);
// The error of the last failed compile, or null.
const char* regex_error_text(const regex_object* object);
// True when the object's expression matches somewhere in text.
bool regex_matches(const char* text, const regex_object* object);
// Releases the object and all it holds; null does nothing.
void regex_release(regex_object* object);
