// The ISAAC64 generator with its published mixing, seeding and update rules.
// Each stream of the game owns one state; nothing here is global.
#include "core/frame/isaac64.h"

#include <cstring>

namespace {

constexpr std::uint64_t golden_ratio = 0x9E3779B97F4A7C13ULL;

void mix(std::uint64_t x[8])
{
    x[0] -= x[4]; x[5] ^= x[7] >> 9;  x[7] += x[0];
    x[1] -= x[5]; x[6] ^= x[0] << 9;  x[0] += x[1];
    x[2] -= x[6]; x[7] ^= x[1] >> 23; x[1] += x[2];
    x[3] -= x[7]; x[0] ^= x[2] << 15; x[2] += x[3];
    x[4] -= x[0]; x[1] ^= x[3] >> 14; x[3] += x[4];
    x[5] -= x[1]; x[2] ^= x[4] << 20; x[4] += x[5];
    x[6] -= x[2]; x[3] ^= x[5] >> 17; x[5] += x[6];
    x[7] -= x[3]; x[4] ^= x[6] << 14; x[6] += x[7];
}

// The memory word that a value's bits 3..10 select.
inline std::uint64_t indirect(const std::uint64_t* memory, std::uint64_t v)
{
    return memory[(v >> 3) & (ISAAC64_WORDS - 1)];
}

} // namespace

void isaac64_generate(isaac64_state& s)
{
    constexpr int half = ISAAC64_WORDS / 2;
    std::uint64_t* m = s.memory;
    std::uint64_t a = s.a;
    std::uint64_t b = s.b + (++s.c);
    for (int i = 0; i < ISAAC64_WORDS; ++i) {
        // The first half pairs with the second half of memory and back.
        int other = i < half ? i + half : i - half;
        switch (i & 3) {
        case 0: a = ~(a ^ (a << 21)); break;
        case 1: a = a ^ (a >> 5); break;
        case 2: a = a ^ (a << 12); break;
        default: a = a ^ (a >> 33); break;
        }
        a += m[other];
        std::uint64_t x = m[i];
        std::uint64_t y = indirect(m, x) + a + b;
        m[i] = y;
        b = indirect(m, y >> 8) + x;
        s.results[i] = b;
    }
    s.a = a;
    s.b = b;
    s.count = ISAAC64_WORDS;
}

void isaac64_init(isaac64_state& s, const unsigned char* seed, std::size_t n)
{
    s.a = s.b = s.c = 0;
    std::memset(s.results, 0, sizeof s.results);
    if (n > ISAAC64_SEED_MAX)
        n = ISAAC64_SEED_MAX;
    // A short last word takes the bytes that remain in its low bytes.
    for (std::size_t i = 0; i < n; ++i)
        s.results[i / 8] ^= static_cast<std::uint64_t>(seed[i]) << (8 * (i % 8));

    std::uint64_t x[8];
    for (auto& w : x)
        w = golden_ratio;
    for (int i = 0; i < 4; ++i)
        mix(x);
    for (int i = 0; i < ISAAC64_WORDS; i += 8) {
        for (int j = 0; j < 8; ++j)
            x[j] += s.results[i + j];
        mix(x);
        std::memcpy(s.memory + i, x, sizeof x);
    }
    for (int i = 0; i < ISAAC64_WORDS; i += 8) {
        for (int j = 0; j < 8; ++j)
            x[j] += s.memory[i + j];
        mix(x);
        std::memcpy(s.memory + i, x, sizeof x);
    }
    isaac64_generate(s);
}

void isaac64_init(isaac64_state& s, std::uint32_t seed)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(seed >> (8 * i));
    isaac64_init(s, bytes, sizeof bytes);
}

std::uint64_t isaac64_next(isaac64_state& s)
{
    if (s.count <= 0)
        isaac64_generate(s);
    return s.results[--s.count];
}
