// Comparison of texts ignoring ASCII case. Only ASCII letters fold: the second
// byte of a Shift_JIS character is compared as it is, even when it looks like
// a letter.
#pragma once
#include <cstddef>

// <0, 0 or >0 as strcmp, with ASCII letters folded to lower case.
int compare_nocase(const char* a, const char* b);
// The same over at most n bytes.
int compare_nocase_n(const char* a, const char* b, std::size_t n);
inline bool equal_nocase(const char* a, const char* b) { return compare_nocase(a, b) == 0; }
