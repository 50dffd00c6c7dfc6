// The random source: the fixed stream a test seed gives, and the system
// source when no seed is set.
#include "platform/host_random.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "tests/platform/scratch.h"

namespace {

using words = std::array<std::uint64_t, 4>;

// Replays the random source and compares what it gives. Tests set YD_TEST_SEED and then call the
// reset, in that order, before drawing, so that each stream starts from the seed just set. The
// helper draws 32 bytes at a time as four words.
words draw()
{
    words w{};
    EXPECT_TRUE(host_random_bytes(w.data(), sizeof w));
    return w;
}

class HostRandom : public ::testing::Test {
protected:
    // Runs after the test body's env_override objects are gone, so no state from a test seed is
    // carried into the next test.
    void TearDown() override { host_random_reset_for_tests(); }
};

TEST_F(HostRandom, FixedSeedGivesTheSameWordsTwice)
{
    env_override seed("YD_TEST_SEED", "12345");
    host_random_reset_for_tests();
    words first = draw();
    words next = draw();
    EXPECT_NE(first, next); // the stream goes on between calls

    host_random_reset_for_tests();
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(draw(), next);
}

TEST_F(HostRandom, FixedStreamDoesNotDependOnRequestSizes)
{
    env_override seed("YD_TEST_SEED", "7");
    host_random_reset_for_tests();
    unsigned char whole[40];
    ASSERT_TRUE(host_random_bytes(whole, sizeof whole));

    host_random_reset_for_tests();
    unsigned char pieces[40];
    std::size_t at = 0;
    // The sizes add up to 40 and cut at offsets 3, 4, 17 and 25, none a multiple of 8. The request
    // for 0 bytes must succeed without moving the stream on.
    for (std::size_t n : {3u, 0u, 1u, 13u, 8u, 15u}) {
        ASSERT_TRUE(host_random_bytes(pieces + at, n));
        at += n;
    }
    ASSERT_EQ(at, sizeof pieces);
    EXPECT_EQ(std::memcmp(whole, pieces, sizeof whole), 0);
}

TEST_F(HostRandom, FixedStreamIsTheSameOnEveryMachine)
{
    env_override seed("YD_TEST_SEED", "0");
    host_random_reset_for_tests();
    unsigned char bytes[8];
    ASSERT_TRUE(host_random_bytes(bytes, sizeof bytes));
    // Comparing bytes rather than a 64-bit word makes a change of byte order show up as a failure
    // too.
    const unsigned char expected[8] = {0xaf, 0xcd, 0x1d, 0x7b, 0x39, 0xa8, 0x20, 0xe2};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
}

TEST_F(HostRandom, DifferentSeedsGiveDifferentStreams)
{
    words a, b;
    {
        env_override seed("YD_TEST_SEED", "1");
        host_random_reset_for_tests();
        a = draw();
    }
    {
        env_override seed("YD_TEST_SEED", "2");
        host_random_reset_for_tests();
        b = draw();
    }
    EXPECT_NE(a, b);
}

TEST_F(HostRandom, MalformedSeedFailsInsteadOfGoingRandom)
{
    // A seed must be plain decimal digits: these have a trailing letter, a sign, a leading space,
    // a hex prefix and a value too large for 64 bits.
    for (const char* bad : {"12x", "-1", " 5", "0x10", "99999999999999999999999"}) {
        env_override seed("YD_TEST_SEED", bad);
        host_random_reset_for_tests();
        unsigned char byte;
        EXPECT_FALSE(host_random_bytes(&byte, 1)) << bad;
    }
}

TEST_F(HostRandom, SystemSourceGivesDifferentWords)
{
    // An empty variable counts as no seed, unlike the malformed values, which make the request
    // fail.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        env_override seed("YD_TEST_SEED", unset);
        host_random_reset_for_tests();
        words a = draw();
        words b = draw();
        EXPECT_NE(a, b);
        // Words that are still all zero would mean the buffer was reported as filled but never
        // written.
        EXPECT_NE(a, words{});
    }
    std::string big(1 << 20, '\0');
    EXPECT_TRUE(host_random_bytes(big.data(), big.size()));
    EXPECT_NE(big.find_first_not_of('\0'), std::string::npos);
}

} // namespace
