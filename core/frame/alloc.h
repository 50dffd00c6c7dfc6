// The core's one allocator: it never returns null, a failure ends the game
// through panic. Memory taken here is released with std::free by the code
// that takes the record out of its last list.
#pragma once
#include <cstdint>

void* alloc_or_panic(std::uint32_t size);
char* dup_string(const char* text);
// Formats a pointer for debug output into the next of four rotating buffers.
const char* ptr_to_text(const void* pointer);

// Tests stand a failing platform allocator in here; null means std::malloc.
extern void* (*alloc_platform_hook)(std::size_t size);
