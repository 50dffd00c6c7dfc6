// The system's random source. Tests may fix its output with the environment
// variable YD_TEST_SEED (a decimal number): the same seed gives the same
// bytes in every run. It is a test facility, not a game option.
#pragma once
#include <cstddef>

// Fills buf with n random bytes; false when the source failed. The variable
// is read on first use; with a seed set, successive calls continue one fixed
// stream (two calls of 4 bytes give the same bytes as one call of 8). A
// variable set to anything but a decimal number makes every call fail rather
// than fall back to real chance behind the test's back; an empty one counts
// as unset.
bool host_random_bytes(void* buf, std::size_t n);

// Test facility: forgets the source chosen so far, so the next call reads
// YD_TEST_SEED again and, when it is set, starts its stream from the beginning.
void host_random_reset_for_tests();
