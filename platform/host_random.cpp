// The system's random source through getrandom(2), and the fixed stream that
// replaces it for tests when YD_TEST_SEED is set. This is the only place that
// reads that variable.
#include "platform/host_random.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sys/random.h>

namespace {

enum class source { unread, system, fixed, bad_seed };

struct random_state {
    std::mutex lock;
    source from = source::unread;
    std::uint64_t seed_state = 0;
    // Bytes of the last fixed word not handed out yet, so the stream does not
    // depend on how callers cut their requests.
    unsigned char spare[8] = {};
    std::size_t spare_count = 0;
};

random_state& state()
{
    static random_state s;
    return s;
}

// The whole value must be decimal digits that fit 64 bits; anything else is
// a mistake in the test set-up and must not quietly fall back to real chance.
bool parse_seed(const char* text, std::uint64_t& seed)
{
    if (text[0] < '0' || text[0] > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    seed = static_cast<std::uint64_t>(value);
    return true;
}

void choose_source(random_state& s)
{
    s.spare_count = 0;
    const char* text = std::getenv("YD_TEST_SEED");
    if (!text || !text[0]) {
        s.from = source::system;
        return;
    }
    s.from = parse_seed(text, s.seed_state) ? source::fixed : source::bad_seed;
}

std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void fixed_bytes(random_state& s, unsigned char* out, std::size_t n)
{
    while (n > 0) {
        if (s.spare_count == 0) {
            std::uint64_t word = splitmix64(s.seed_state);
            // Low byte first, so the stream is the same on every machine.
            for (int i = 0; i < 8; ++i)
                s.spare[i] = static_cast<unsigned char>(word >> (8 * i));
            s.spare_count = 8;
        }
        *out++ = s.spare[8 - s.spare_count];
        --s.spare_count;
        --n;
    }
}

bool system_bytes(unsigned char* out, std::size_t n)
{
    while (n > 0) {
        ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

bool host_random_bytes(void* buf, std::size_t n)
{
    random_state& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.from == source::unread)
        choose_source(s);
    unsigned char* out = static_cast<unsigned char*>(buf);
    switch (s.from) {
    case source::fixed:
        fixed_bytes(s, out, n);
        return true;
    case source::system:
        return system_bytes(out, n);
    default:
        return false;
    }
}

void host_random_reset_for_tests()
{
    random_state& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    s.from = source::unread;
    s.spare_count = 0;
}
