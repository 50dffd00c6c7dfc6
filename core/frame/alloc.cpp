// The core's allocator and its two companions.
#include "core/frame/alloc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/end_game/end_game.h"

// Turns a failed allocation into a panic, so callers need no null check; dup_string builds on
// that, while ptr_to_text allocates nothing.
void* (*alloc_platform_hook)(std::size_t size) = nullptr;

void* alloc_or_panic(std::uint32_t size)
{
    void* block = alloc_platform_hook ? alloc_platform_hook(size) : std::malloc(size);
    if (!block)
        panic("Memory allocation failure; cannot get %u bytes", size);
    return block;
}

char* dup_string(const char* text)
{
    std::size_t length = std::strlen(text);
    char* copy = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 1)));
    std::memcpy(copy, text, length + 1);
    return copy;
}

const char* ptr_to_text(const void* pointer)
{
    // The buffers are reused in turn: the fourth call after this one overwrites its text, so one
    // message can show up to four pointers.
    static char buffers[4][32];
    static int next = 0;
    char* buffer = buffers[next];
    next = (next + 1) % 4;
    std::snprintf(buffer, sizeof buffers[0], "%p", pointer);
    return buffer;
}
