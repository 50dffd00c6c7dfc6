// The hero's timed conditions: the timeout arithmetic and the setters.
#include "core/item_use/property_timers.h"

long clamp_timeout(long n)
{
    return n <= 0 ? 0 : n >= max_timeout ? max_timeout : n;
}

long timeout_plus(std::uint32_t word, long amount)
{
    return clamp_timeout(static_cast<long>(word & max_timeout) + amount);
}

std::uint32_t set_prop_timeout(std::uint32_t* word, long n)
{
    *word = (*word & ~static_cast<std::uint32_t>(max_timeout))
            | static_cast<std::uint32_t>(clamp_timeout(n));
    return *word;
}

std::uint32_t add_prop_timeout(std::uint32_t* word, long amount)
{
    return set_prop_timeout(word, timeout_plus(*word, amount));
}

void set_blind_timer(long /*turns*/, bool /*show*/) {}
void set_confusion_timer(long /*turns*/, bool /*show*/) {}
void set_stun_timer(long /*turns*/, bool /*show*/) {}
void set_deaf_timer(long /*turns*/, bool /*show*/) {}
void set_vomit_timer(long /*turns*/, bool /*show*/) {}
void set_slippery_timer(long /*turns*/) {}
bool set_halluc_timer(long /*turns*/, bool /*show*/, std::uint32_t /*blocker_mask*/) { return false; }
void set_sick_timer(long /*turns*/, const char* /*cause*/, bool /*show*/, std::uint32_t /*kinds*/) {}
void set_slime_timer(long /*turns*/, const char* /*message*/) {}
void set_stoning_timer(long /*turns*/, const char* /*message*/, int /*killer_format*/,
                       const char* /*killer*/) {}
