// Mutated stored timer streams: every case is either loaded and relinked
// whole or refused with its report, and a refused stream leaves the queue
// (and the id counter) as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/timer_fixture.h"

namespace {

class TimerStreamFuzz : public timer_fixture {};

bool same_queue(const std::vector<timer_element>& a, const std::vector<timer_element>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].timeout != b[i].timeout || a[i].tid != b[i].tid || a[i].kind != b[i].kind
            || a[i].func_index != b[i].func_index || !same_owner(a[i].arg, b[i].arg)
            || a[i].needs_fixup != b[i].needs_fixup || a[i].relink_pending != b[i].relink_pending)
            return false;
    return true;
}

TEST_F(TimerStreamFuzz, AMutatedStreamLoadsWholeOrIsRefusedWithTheQueueAsItWas)
{
    obj& lamp = add_object(40, 10, KIND_OIL_LAMP);
    obj& corpse = add_object(41, 10, KIND_CORPSE);
    lamp.o_id = 21;
    corpse.o_id = 22;
    start_timer(40, TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse));
    start_timer(40, TIMER_OBJECT, BURN_OBJECT, owner_of(&lamp));
    start_timer(10, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(30, 5));
    start_timer(60, TIMER_GLOBAL, HATCH_EGG, long_as_arg(9));
    obj* carried = pack_corpse(10);
    start_timer(80, TIMER_OBJECT, ROT_CORPSE, owner_of(carried));
    const std::string path = store_part(timer_save_write, timer_part_global);
    const std::string seed = read_file_bytes(path);
    ASSERT_EQ(seed.size(), 8u + 2u * timer_record_size);
    // The level's own timers stay; the game part is what each case reads.
    store_part(timer_save_free, timer_part_global);
    const std::vector<timer_element> before = snapshot();
    ASSERT_EQ(before.size(), 3u);
    const std::uint32_t counter = timer_id;
    const std::vector<timer_element*> own = queue();

    std::mt19937 random(20261227u);
    int loaded = 0, refused = 0;
    for (int n = 0; n < 2000; ++n) {
        SCOPED_TRACE(n);
        std::string bytes = seed;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e)
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        if (random() % 8 == 0)
            bytes.resize(random() % bytes.size());
        field_writer file;
        file.bytes(bytes.data(), bytes.size());
        const std::string mutated = write_stream(file);

        // A refused relink lets go of the counts its timers held; each case
        // starts from the counts the objects' stored timers give.
        lamp.timed = corpse.timed = carried->timed = 1;
        clear_calls();
        const bool read = load_part(mutated, timer_part_global, false, 0);
        if (!read) {
            ASSERT_EQ(timer_id, counter) << "the counter is taken only with its timers";
        }
        if (!read || !relink_timers(false)) {
            ++refused;
            ASSERT_FALSE(messages().empty()) << "a refusal is reported";
            ASSERT_TRUE(same_queue(snapshot(), before));
            timer_id = counter;
            continue;
        }
        ++loaded;
        std::size_t added = 0;
        for (const timer_element* t = timer_base; t; t = t->next) {
            ASSERT_FALSE(t->needs_fixup);
            ASSERT_FALSE(t->relink_pending);
            ASSERT_GE(t->kind, TIMER_LEVEL);
            ASSERT_LE(t->kind, TIMER_OBJECT);
            ASSERT_GE(t->func_index, 0);
            ASSERT_LT(t->func_index, timer_function_count);
            if (t->kind == TIMER_OBJECT) {
                ASSERT_TRUE(t->arg.object == &lamp || t->arg.object == &corpse || t->arg.object == carried);
            }
            ++added;
        }
        ASSERT_GE(added, before.size());
        // Back to the level's own timers for the next case.
        for (timer_element** link = &timer_base; *link;) {
            timer_element* t = *link;
            if (std::find(own.begin(), own.end(), t) != own.end()) {
                link = &t->next;
                continue;
            }
            *link = t->next;
            std::free(t);
        }
        timer_id = counter;
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
