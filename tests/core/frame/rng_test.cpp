// The random streams: the generator's block and hand-out order, seeding,
// the independence of the display stream, every draw's range and draw count,
// the luck adjustment, and the guards against arguments below the contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/frame/isaac64.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "tests/support/recording_port.h"
#include "tests/support/reporting_fixture.h"

namespace {

// A fixed seed makes every sequence below repeatable, so a failing draw number means the same draw
// on the next run.
constexpr std::uint32_t seed = 0x2468ACE1u;

// Compares member by member, so padding bytes in the structure cannot make equal states look
// different. The hand-out position, count, is part of the state: two equal blocks at different
// positions would give different next values.
bool same_state(const isaac64_state& x, const isaac64_state& y)
{
    return std::memcmp(x.results, y.results, sizeof x.results) == 0
        && std::memcmp(x.memory, y.memory, sizeof x.memory) == 0 && x.a == y.a && x.b == y.b
        && x.c == y.c && x.count == y.count;
}

// The draws advance the core stream and leave it there. A caller that wants to compare two
// sequences must seed again in between.
std::vector<int> core_draws(int count, int n)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(rn2(n));
    return v;
}

// How many core values op consumed: the value drawn after it is looked up in
// a fresh copy of the seeded stream.
int core_values_consumed(const std::function<void()>& op)
{
    // Seeding first puts the core stream at a known start, so the result does not depend on what
    // ran before. It also means that this helper discards the caller's position in the core
    // stream.
    seed_rng_stream_with(seed, rn2);
    op();
    // The large modulus keeps nearly 31 bits of the value, so an accidental match with an earlier
    // position is very unlikely. If op used 4 values, this draw is the fifth, which the reference
    // gives at index 4, and 4 is returned.
    int after = rn2(INT_MAX);
    isaac64_state ref;
    isaac64_init(ref, seed);
    for (int i = 0; i < 2000; ++i)
        if (static_cast<int>(isaac64_next(ref) % INT_MAX) == after)
            return i;
    // Reached when the value is not among the first 2000 of the stream. No expected count is
    // negative, so the comparison in the caller then fails.
    return -1;
}

// Internal errors print through raw_print and go to a panic log of this
// test's own.
class Rng : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // The hero is a global that the draws read for level and luck, so it is saved whole here
        // and put back in TearDown.
        saved_hero = hero;
        hero.exp_level = 1;
        hero.luck = 0;
        hero.luck_bonus = 0;
        // With this flag false, reseed_rng_stream leaves the streams alone. The one test that
        // wants a real reseed sets it, and TearDown clears it again.
        strong_seed = false;
        seed_rng_stream_with(seed, rn2);
        // Both streams start from the same seed. DisplayStreamIsAStreamOfItsOwn relies on this
        // when it compares display draws with core draws.
        seed_rng_stream_with(seed, rn2_display);
    }
    void TearDown() override
    {
        strong_seed = false;
        hero = saved_hero;
        ReportingFixture::TearDown();
    }

    hero_record saved_hero;
};

TEST(Isaac64, AZeroSeedGivesThePublishedGeneratorsValues)
{
    // Known values of the standard generator with an all-zero seed: the last
    // four results of its first block, handed out last first. A changed shift,
    // index or seeding step changes every one of them.
    const std::uint64_t expected[] = {0x9D39247E33776D41ULL, 0x2AF7398005AAA5C7ULL,
                                      0x44DB015024623547ULL, 0x9C15F73E62A76AE2ULL};
    isaac64_state s;
    isaac64_init(s, 0u);
    for (std::uint64_t value : expected)
        EXPECT_EQ(isaac64_next(s), value);
}

TEST(Isaac64, BlockIsHandedOutFromItsLastResultToItsFirst)
{
    isaac64_state s;
    isaac64_init(s, seed);
    // Initialising already produces the first block, so 256 results are waiting before the first
    // draw.
    ASSERT_EQ(s.count, 256);
    // The copy is taken before any draw, so it keeps the block for comparison and also the state
    // from which the second block is generated.
    isaac64_state block = s;
    for (int i = 255; i >= 0; --i)
        ASSERT_EQ(isaac64_next(s), block.results[i]) << "result " << i;
    // An empty block is not refilled at once; the next draw does that, and so the count goes from
    // 0 to 255 below.
    EXPECT_EQ(s.count, 0);
    // The 257th value is the last result of the next block.
    isaac64_generate(block);
    EXPECT_EQ(isaac64_next(s), block.results[255]);
    EXPECT_EQ(s.count, 255);
}

TEST(Isaac64, SeedIsTakenAsLittleEndianWordsWithShortWordsInTheLowBytes)
{
    // These are the bytes of 0x2468ACE1 with the lowest first. Four bytes and the same four
    // followed by zeros both make the 64-bit word 0x000000002468ACE1.
    const unsigned char four[] = {0xE1, 0xAC, 0x68, 0x24};
    const unsigned char eight[] = {0xE1, 0xAC, 0x68, 0x24, 0, 0, 0, 0};
    // Here the same bytes fill the upper half and give 0x2468ACE100000000, so the state must
    // differ. This catches a short word being placed in the high bytes.
    const unsigned char high[] = {0, 0, 0, 0, 0xE1, 0xAC, 0x68, 0x24};
    isaac64_state from_int, from_four, from_eight, from_high;
    isaac64_init(from_int, seed);
    isaac64_init(from_four, four, sizeof four);
    isaac64_init(from_eight, eight, sizeof eight);
    isaac64_init(from_high, high, sizeof high);
    EXPECT_TRUE(same_state(from_int, from_four));
    EXPECT_TRUE(same_state(from_int, from_eight));
    EXPECT_FALSE(same_state(from_int, from_high));
}

TEST(Isaac64, SeedBytesPastTheLimitAreIgnored)
{
    // The buffer holds one 8-byte word more than the limit, so the second seeding is offered a
    // longer length as well as different content.
    std::vector<unsigned char> bytes(ISAAC64_SEED_MAX + 8, 0x5A);
    isaac64_state cut, longer;
    isaac64_init(cut, bytes.data(), ISAAC64_SEED_MAX);
    // Changes the first byte past the limit. The bytes before it stay the same, so the two states
    // can differ only if the extra length or bytes have an effect.
    bytes[ISAAC64_SEED_MAX] = 0xFF;
    isaac64_init(longer, bytes.data(), bytes.size());
    EXPECT_TRUE(same_state(cut, longer));
}

TEST(Isaac64, SeedingAgainStartsTheSameSequenceAndOtherSeedsDiffer)
{
    isaac64_state s, t, u;
    isaac64_init(s, seed);
    // 300 draws run past the first 256 results into a second block, so seeding again has to reset
    // the whole state and not just the position.
    for (int i = 0; i < 300; ++i)
        isaac64_next(s);
    isaac64_init(s, seed);
    isaac64_init(t, seed);
    isaac64_init(u, seed + 1);
    EXPECT_TRUE(same_state(s, t));
    int equal = 0;
    // Compares the two blocks position by position; each equal pair adds 1.
    for (int i = 0; i < 256; ++i)
        equal += s.results[i] == u.results[i];
    EXPECT_EQ(equal, 0);
}

TEST_F(Rng, StreamTableHoldsCoreThenDisplay)
{
    EXPECT_EQ(rng_stream_index(rn2), 0);
    EXPECT_EQ(rng_stream_index(rn2_display), 1);
    // rn_1_to has the same signature as a stream function but is not in the table, and the lookup
    // answers -1 for it.
    EXPECT_EQ(rng_stream_index(rn_1_to), -1);
}

TEST_F(Rng, SeedingAnOperationThatNamesNoStreamIsFatal)
{
    recording_port.echo_raw_to_stderr = true;  // where the death test reads it
    // The predicate accepts whatever way the child ends, so the test rests on the message in
    // stderr. rn_luck fits the parameter type but names no stream.
    EXPECT_EXIT(init_isaac64(seed, rn_luck), [](int) { return true; },
                "Bad rng function passed to init_isaac64\\(\\)\\.");
}

TEST_F(Rng, CoreDrawsAreTheStreamValuesModuloNFromTheLastResultOn)
{
    isaac64_state ref;
    isaac64_init(ref, seed);
    EXPECT_EQ(rn2(INT_MAX), static_cast<int>(ref.results[255] % INT_MAX));
    // The line above read the block directly and consumed nothing from ref, so one value is
    // dropped here to bring it level with the core stream.
    isaac64_next(ref);
    // On across the block boundary.
    for (int i = 1; i < 300; ++i)
        ASSERT_EQ(rn2(1000), static_cast<int>(isaac64_next(ref) % 1000)) << "draw " << i;
}

TEST_F(Rng, SameSeedGivesTheSameSequence)
{
    // 600 draws need three blocks of 256, so the repeat is checked across two refills.
    std::vector<int> first = core_draws(600, 1000);
    seed_rng_stream_with(seed, rn2);
    EXPECT_EQ(core_draws(600, 1000), first);
    seed_rng_stream_with(seed + 1, rn2);
    EXPECT_NE(core_draws(600, 1000), first);
}

TEST_F(Rng, DisplayStreamNeverMovesTheCoreStream)
{
    std::vector<int> undisturbed = core_draws(400, 1 << 30);
    seed_rng_stream_with(seed, rn2);
    std::vector<int> disturbed;
    for (int i = 0; i < 400; ++i) {
        // Between two core draws come 0 to 4 display draws, so the two streams reach their block
        // ends at different times.
        for (int j = 0; j < i % 5; ++j)
            rn2_display(100);
        // Seeding the display stream half way must not touch the core stream either.
        if (i == 200)
            seed_rng_stream_with(seed + 7, rn2_display);
        disturbed.push_back(rn2(1 << 30));
    }
    EXPECT_EQ(disturbed, undisturbed);
}

TEST_F(Rng, DisplayStreamIsAStreamOfItsOwn)
{
    // Seeded alike, the two streams run alike, and core draws leave the
    // display stream where it was.
    std::vector<int> core = core_draws(50, 1 << 30);
    // Together with the 50 draws above, these take the core stream into its third block, while the
    // display stream must still be at its first value.
    for (int i = 0; i < 500; ++i)
        rn2(6);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(rn2_display(1 << 30), core[i]) << "draw " << i;
}

TEST_F(Rng, ReseedingIsSkippedWhileTheSeedCameFromTheClock)
{
    std::vector<int> undisturbed = core_draws(20, 1 << 30);
    std::vector<int> display_undisturbed;
    for (int i = 0; i < 20; ++i)
        display_undisturbed.push_back(rn2_display(1 << 30));
    // The reference loops above advanced both streams, so both go back to their start before the
    // run with reseeding.
    seed_rng_stream_with(seed, rn2);
    seed_rng_stream_with(seed, rn2_display);
    std::vector<int> core, display;
    for (int i = 0; i < 20; ++i) {
        // Ten draws come before the reseed and ten after. A reseed that took effect would show in
        // the second half.
        if (i == 10) {
            reseed_rng_stream(rn2);
            reseed_rng_stream(rn2_display);
        }
        core.push_back(rn2(1 << 30));
        display.push_back(rn2_display(1 << 30));
    }
    EXPECT_EQ(core, undisturbed);
    EXPECT_EQ(display, display_undisturbed);
}

TEST_F(Rng, ReseedingWithAStrongSeedStartsAFreshSequence)
{
    std::vector<int> from_seed = core_draws(20, 1 << 30);
    // Back to the start, so without the reseed below the next 20 draws would equal from_seed.
    seed_rng_stream_with(seed, rn2);
    strong_seed = true;
    reseed_rng_stream(rn2);
    EXPECT_NE(core_draws(20, 1 << 30), from_seed);
}

TEST_F(Rng, DrawsConsumeExactlyTheirValues)
{
    // The draw is held as a function so that it runs inside core_values_consumed, after the
    // seeding, with the row's level and luck already set.
    struct draw_case {
        const char* name;
        int level;
        int luck;
        std::function<int()> draw;
        int result;  // -1: any
        int values;
    };
    // The exp-level rows show the limit: 5 up to level 17, then 6 at level 18 and 10 at level 30.
    // One value fewer than the result is consumed, since reaching the limit ends the count without
    // another draw. Luck that leads to an adjustment costs a second value, and a display draw
    // costs no core value.
    const draw_case cases[] = {
        {"rn2(1)", 1, 0, [] { return rn2(1); }, 0, 1},
        {"rn_1_to(1)", 1, 0, [] { return rn_1_to(1); }, 1, 1},
        {"rn_dice(0, 6)", 1, 0, [] { return rn_dice(0, 6); }, 0, 0},
        {"rn_dice(3, 1)", 1, 0, [] { return rn_dice(3, 1); }, 3, 3},
        {"rn_dice(4, 6)", 1, 0, [] { return rn_dice(4, 6); }, -1, 4},
        // rn2(1) is always 0, so the count runs to the hero's limit.
        {"rn_exp_level(1), level 1", 1, 0, [] { return rn_exp_level(1); }, 5, 4},
        {"rn_exp_level(1), level 17", 17, 0, [] { return rn_exp_level(1); }, 5, 4},
        {"rn_exp_level(1), level 18", 18, 0, [] { return rn_exp_level(1); }, 6, 5},
        {"rn_exp_level(1), level 30", 30, 0, [] { return rn_exp_level(1); }, 10, 9},
        {"rn_luck(10), no luck", 1, 0, [] { return rn_luck(10); }, -1, 1},
        {"rn_luck(10), luck 10", 1, 10, [] { return rn_luck(10); }, -1, 2},
        {"rn2_display(5)", 1, 0, [] { return rn2_display(5); }, -1, 0},
    };
    for (const auto& c : cases) {
        hero.exp_level = c.level;
        hero.luck = static_cast<std::int8_t>(c.luck);
        int result = -2;
        EXPECT_EQ(core_values_consumed([&] { result = c.draw(); }), c.values) << c.name;
        if (c.result >= 0) {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
}

TEST_F(Rng, ExpLevelStopsAtTheFirstNonZeroDraw)
{
    // rn_exp_level(x) is 1 + the number of leading zero draws of rn2(x).
    isaac64_state ref;
    isaac64_init(ref, seed);
    for (int i = 0; i < 200; ++i) {
        int expected = 1;
        // The limit is tested before a value is taken, so a count that reaches 5 has used four
        // values and not five. Taking a fifth would put ref out of step with the core stream for
        // every later draw.
        while (expected < 5 && isaac64_next(ref) % 2 == 0)
            ++expected;
        ASSERT_EQ(rn_exp_level(2), expected) << "draw " << i;
    }
}

TEST_F(Rng, EveryDrawStaysInItsRangeAndReachesBothEnds)
{
    struct range_case {
        const char* name;
        int level;
        int luck;
        int bonus;
        std::function<int()> draw;
        int low;
        int high;
    };
    // The ends have to be likely enough to turn up in 100000 draws. The rarest here is 10 from
    // rn_exp_level(2) at level 30, which needs nine zero draws in a row: 1 in 512, or about 195
    // times.
    const range_case cases[] = {
        {"rn2(1)", 1, 0, 0, [] { return rn2(1); }, 0, 0},
        {"rn2(7)", 1, 0, 0, [] { return rn2(7); }, 0, 6},
        {"rn2_display(7)", 1, 0, 0, [] { return rn2_display(7); }, 0, 6},
        {"rn_1_to(6)", 1, 0, 0, [] { return rn_1_to(6); }, 1, 6},
        {"rn_dice(3, 6)", 1, 0, 0, [] { return rn_dice(3, 6); }, 3, 18},
        {"rn_exp_level(2)", 1, 0, 0, [] { return rn_exp_level(2); }, 1, 5},
        {"rn_exp_level(2), level 30", 30, 0, 0, [] { return rn_exp_level(2); }, 1, 10},
        {"rn_luck(10), luck 10+3", 1, 10, 3, [] { return rn_luck(10); }, 0, 9},
        {"rn_luck(20), luck -10-3", 1, -10, -3, [] { return rn_luck(20); }, 0, 19},
        {"rn_luck(1), luck 10", 1, 10, 0, [] { return rn_luck(1); }, 0, 0},
    };
    for (const auto& c : cases) {
        hero.exp_level = c.level;
        hero.luck = static_cast<std::int8_t>(c.luck);
        hero.luck_bonus = static_cast<std::int8_t>(c.bonus);
        // Starting from the opposite extremes makes the first value drawn replace both.
        int low = INT_MAX, high = INT_MIN;
        for (int i = 0; i < 100000; ++i) {
            int v = c.draw();
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(low, c.low) << c.name;
        EXPECT_EQ(high, c.high) << c.name;
    }
}

// The last loop uses INT_MAX / 4, which a factor above 4 would carry past INT_MAX, so it checks
// just the sign of the result.
TEST_F(Rng, SpreadStaysWithinItsFactorsAndKeepsLargeValuesWhole)
{
    // t runs over 1000..1999 times 1..5, so a value is scaled by at most
    // 9.995 up and 1/9.995 down.
    for (int i = 0; i < 20000; ++i) {
        int v = rn_spread(1000);
        // The smallest result comes from t = 9995: 1000 * 1000 / 9995 is 100.05, cut to 100. For a
        // negative value the cut goes towards zero, which gives -100.
        ASSERT_GE(v, 100);
        ASSERT_LE(v, 9995);
        int w = rn_spread(-1000);
        ASSERT_LE(w, -100);
        ASSERT_GE(w, -9995);
    }
    // Scaling up a large value must not wrap round to the other sign.
    for (int i = 0; i < 2000; ++i)
        ASSERT_GT(rn_spread(INT_MAX / 4), 0);
}

TEST_F(Rng, LuckIsBentByRangeAndAppliedAfterTheSecondDraw)
{
    struct luck_case {
        int luck;
        int bonus;
        int n;
        int adj;  // the adjustment the draw must apply
    };
    // Up to n = 15 the sum of luck and bonus is bent to a third of its size plus one, rounded
    // down, with its sign kept: 13 gives 14 / 3 = 4, and -5 gives -2. From n = 16 on the sum
    // applies whole, so 4 stays 4. The rows with n = 15 and n = 16 guard that boundary.
    const luck_case cases[] = {
        {10, 3, 10, 4},  {10, 3, 20, 13},  {0, 0, 10, 0},    {1, 0, 15, 0},
        {2, 0, 15, 1},   {4, 0, 10, 1},    {5, 0, 10, 2},    {7, 0, 10, 2},
        {8, 0, 10, 3},   {10, 0, 10, 3},   {-5, 0, 10, -2},  {-10, -3, 10, -4},
        {-10, -3, 20, -13}, {4, 0, 16, 4}, {0, 3, 40, 3},   {2, -3, 12, 0},
    };
    for (const auto& c : cases) {
        hero.luck = static_cast<std::int8_t>(c.luck);
        hero.luck_bonus = static_cast<std::int8_t>(c.bonus);
        // Each row starts the core stream and the reference from the same seed, so a row that gets
        // out of step cannot spoil the next one.
        seed_rng_stream_with(seed, rn2);
        isaac64_state ref;
        isaac64_init(ref, seed);
        for (int i = 0; i < 300; ++i) {
            int expected = static_cast<int>(isaac64_next(ref) % static_cast<unsigned>(c.n));
            int mod = 37 + std::abs(c.adj);
            // No second value is taken when the adjustment is 0, so the test for that must come
            // first. Otherwise one value in 37 + |adj| leaves the draw as it was: with adj 4, one
            // in 41. Good luck lowers the result; a draw of 2 with adj 4 would be -2 and is held
            // at 0.
            if (c.adj != 0 && isaac64_next(ref) % static_cast<unsigned>(mod) != 0)
                expected = std::clamp(expected - c.adj, 0, c.n - 1);
            ASSERT_EQ(rn_luck(c.n), expected)
                << "luck " << c.luck << " bonus " << c.bonus << " n " << c.n << " draw " << i;
        }
    }
}

TEST_F(Rng, SpreadDrawsItsBaseThenTheLevelCountThenTheDirection)
{
    isaac64_state ref;
    isaac64_init(ref, seed);
    for (int i = 0; i < 300; ++i) {
        // The order of the three reads from ref is what is tested. With 500 from the first and a
        // count of 2, t is 3000, and 12345 becomes 37035 when scaled up or 4115 when scaled down.
        long long t = 1000 + static_cast<int>(isaac64_next(ref) % 1000);
        int count = 1;
        // This is the count of leading zero draws again, now modulo 4, with the limit of 5 that
        // holds at level 1.
        while (count < 5 && isaac64_next(ref) % 4 == 0)
            ++count;
        t *= count;
        long long v = 12345;
        int expected = static_cast<int>(isaac64_next(ref) % 2 != 0 ? v * t / 1000 : v * 1000 / t);
        ASSERT_EQ(rn_spread(12345), expected) << "draw " << i;
    }
}

TEST_F(Rng, ArgumentsBelowTheContractAreReportedAndDrawNothing)
{
    struct guard_case {
        const char* name;
        std::function<int()> draw;
    };
    const guard_case cases[] = {
        {"rn2(0)", [] { return rn2(0); }},
        {"rn2(-3)", [] { return rn2(-3); }},
        {"rn2_display(0)", [] { return rn2_display(0); }},
        {"rn_1_to(0)", [] { return rn_1_to(0); }},
        {"rn_dice(2, 0)", [] { return rn_dice(2, 0); }},
        {"rn_dice(-1, 6)", [] { return rn_dice(-1, 6); }},
        {"rn_exp_level(0)", [] { return rn_exp_level(0); }},
        {"rn_luck(0)", [] { return rn_luck(0); }},
        {"rn_luck(-2)", [] { return rn_luck(-2); }},
    };
    // With luck set, rn_luck would have an adjustment to make, so the guard has to act before
    // either of its draws.
    hero.luck = 10;
    for (const auto& c : cases) {
        // Clears the reports of the previous case, so that shown[0] below belongs to this one.
        recording_port.calls.clear();
        // Starts at -1, so the 0 expected below must have come from the draw itself.
        int result = -1;
        EXPECT_EQ(core_values_consumed([&] { result = c.draw(); }), 0) << c.name;
        EXPECT_EQ(result, 0) << c.name;
        std::vector<std::string> shown = recording_port.texts(port_call_kind::raw_print);
        ASSERT_FALSE(shown.empty()) << c.name << " was not reported";
        // rfind with position 0 tests for a prefix. The case name therefore doubles as the
        // expected start of the report, arguments included.
        EXPECT_EQ(shown[0].rfind(c.name, 0), 0u) << shown[0];
    }
    // The display stream is untouched as well.
    isaac64_state ref;
    isaac64_init(ref, seed);
    // Seeds the display stream like ref. If the refused draw took a value, the next one would be
    // the second of the stream and not match.
    seed_rng_stream_with(seed, rn2_display);
    rn2_display(0);
    EXPECT_EQ(rn2_display(INT_MAX), static_cast<int>(isaac64_next(ref) % INT_MAX));
}

}  // namespace
