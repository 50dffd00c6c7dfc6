// The two random streams and every draw on them. The formulas and the order of
// draws inside each are part of the game's behaviour: a change here changes
// every seeded game, so keep the draw order exactly as it stands.
#include "core/frame/rng.h"

#include <climits>
#include <cstdlib>
#include <iterator>

#include "core/end_game/end_game.h"
#include "core/frame/isaac64.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "sys/windows/system_layer.h"

bool strong_seed = false;

namespace {

struct rng_stream {
    rng_draw_op op;
    isaac64_state state;
};

// Row 0 the core stream, row 1 the display stream.
rng_stream streams[] = {
    {rn2, {}},
    {rn2_display, {}},
};

// The stream value modulo n; n is at least 1 here.
int draw_mod(isaac64_state& state, int n)
{
    std::uint64_t v = isaac64_next(state);
    return static_cast<int>(v % static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
}

isaac64_state& core_state() { return streams[0].state; }

int clamp_to_int(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

int rng_stream_index(rng_draw_op op)
{
    for (int i = 0; i < static_cast<int>(std::size(streams)); ++i)
        if (streams[i].op == op)
            return i;
    return -1;
}

void init_isaac64(std::uint32_t seed, rng_draw_op op)
{
    int row = rng_stream_index(op);
    if (row < 0)
        panic("Bad rng function passed to init_isaac64().");
    isaac64_init(streams[row].state, seed);
}

void seed_rng_stream_with(std::uint32_t seed, rng_draw_op op)
{
    init_isaac64(seed, op);
}

void seed_rng_stream(rng_draw_op op)
{
    seed_rng_stream_with(sys_random_seed(), op);
}

void reseed_rng_stream(rng_draw_op op)
{
    if (strong_seed)
        seed_rng_stream(op);
}

int rn2(int n)
{
    if (n < 1) {
        impossible("rn2(%d) attempted", n);
        return 0;
    }
    return draw_mod(core_state(), n);
}

int rn2_display(int n)
{
    if (n < 1) {
        impossible("rn2_display(%d) attempted", n);
        return 0;
    }
    return draw_mod(streams[1].state, n);
}

int rn_1_to(int n)
{
    if (n < 1) {
        impossible("rn_1_to(%d) attempted", n);
        return 0;
    }
    return rn2(n) + 1;
}

int rn_dice(int count, int sides)
{
    if (count < 0) {
        impossible("rn_dice(%d, %d) attempted", count, sides);
        return 0;
    }
    // No dice roll nothing, whatever their sides.
    if (count == 0)
        return 0;
    if (sides < 1) {
        impossible("rn_dice(%d, %d) attempted", count, sides);
        return 0;
    }
    // Each roll adds 0..sides-1 to a sum that starts at count.
    long long sum = count;
    for (int i = 0; i < count; ++i)
        sum += draw_mod(core_state(), sides);
    return clamp_to_int(sum);
}

int rn_exp_level(int x)
{
    if (x < 1) {
        impossible("rn_exp_level(%d) attempted", x);
        return 0;
    }
    int limit = hero.exp_level < 15 ? 5 : hero.exp_level / 3;
    int i = 1;
    while (i < limit && rn2(x) == 0)
        ++i;
    return i;
}

int rn_luck(int n)
{
    if (n < 1) {
        impossible("rn_luck(%d) attempted", n);
        return 0;
    }
    int adj = hero.luck + hero.luck_bonus;
    // Small ranges feel only a third of the luck.
    if (n <= 15)
        adj = (adj < 0 ? -1 : adj > 0 ? 1 : 0) * ((std::abs(adj) + 1) / 3);
    int i = draw_mod(core_state(), n);
    if (adj != 0 && rn2(37 + std::abs(adj)) != 0) {
        i -= adj;
        if (i < 0)
            i = 0;
        else if (i >= n)
            i = n - 1;
    }
    return i;
}

int rn_spread(int v)
{
    // 64-bit products: a large v must not wrap round to a wrong sign.
    long long t = 1000 + rn2(1000);
    t *= rn_exp_level(4);
    if (rn2(2) != 0)
        return clamp_to_int(static_cast<long long>(v) * t / 1000);
    return clamp_to_int(static_cast<long long>(v) * 1000 / t);
}
