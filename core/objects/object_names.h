// Object and monster names: the naming helpers the rest of the game calls.
#pragma once

// The text as it is used where a singular is wanted. Japanese nouns do not
// inflect, so the text comes back unchanged.
const char* singular_form(const char* text);
