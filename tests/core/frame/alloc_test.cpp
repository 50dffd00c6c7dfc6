// The allocator's failure path and its two companions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"

namespace {

void* failing_allocator(std::size_t) { return nullptr; }
// EXPECT_EXIT matches what the child writes to stderr, so the report is sent there.
void print_to_stderr(const char* text) { std::fprintf(stderr, "%s\n", text); }

TEST(Alloc, FailureEndsTheGameNamingTheSize)
{
    live_port = *get_safe_port_record(1);
    live_port.raw_print = print_to_stderr;
    alloc_platform_hook = failing_allocator;
    EXPECT_EXIT(alloc_or_panic(4096), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Memory allocation failure; cannot get 4096 bytes");
    // The hook is global: left in place, it would make the allocations of later tests fail too.
    alloc_platform_hook = nullptr;
}

TEST(Alloc, DupStringOfEmptyTextIsAFreshTerminator)
{
    char* copy = dup_string("");
    // Empty text still gets memory of its own, which the caller frees like any other copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy[0], '\0');
    std::free(copy);
    char* text = dup_string("表示");
    EXPECT_STREQ(text, "表示");
    std::free(text);
}

TEST(Alloc, PointerTextsRotateThroughFourBuffers)
{
    int a = 0, b = 0;
    const char* first = ptr_to_text(&a);
    ptr_to_text(&b);
    ptr_to_text(&b);
    ptr_to_text(&b);
    const char* fifth = ptr_to_text(&b);
    // The fifth call writes into the first buffer again, so a returned text holds only until the
    // fourth call after it.
    EXPECT_EQ(first, fifth);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%p", static_cast<void*>(&b));
    EXPECT_STREQ(fifth, expected);
}

} // namespace
