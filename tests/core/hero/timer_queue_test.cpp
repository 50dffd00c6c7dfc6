// The timer queue: firing order, refused starts, the stored records of the
// save and level files, the loader's refusals, relinking, bones timers and
// the debug listing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame/alloc.h"
#include "core/frame/stored_fields.h"
#include "core/frame/turn_loop.h"
#include "core/hero/timer_queue.h"
#include "core/objects/object_names.h"
#include "platform/host_files.h"
#include "tests/support/display_fixture.h"
#include "tests/support/timer_fixture.h"

namespace {

class TimerQueue : public timer_fixture {};

TEST_F(TimerQueue, TimersDueTogetherFireInReverseOrderOfStarting)
{
    obj* first = pack_corpse(10);
    obj* second = pack_corpse(20);
    // The texts are worked out before the timers fire, because rotting destroys the corpses. They
    // must differ, or the order of firing could not be read from the messages.
    const std::string first_rot = rot_message(first), second_rot = rot_message(second);
    ASSERT_NE(first_rot, second_rot);
    ASSERT_TRUE(start_timer(5, TIMER_OBJECT, ROT_CORPSE, owner_of(first)));
    ASSERT_TRUE(start_timer(5, TIMER_OBJECT, ROT_CORPSE, owner_of(second)));
    EXPECT_EQ(first->timed, 1);

    // The fixture's clock stands at 100, so both timers are due at 105. At 104 nothing fires, and
    // one turn later both do.
    monster_turn_counter += 4;
    run_due_timers();
    EXPECT_TRUE(messages().empty()) << "nothing is due a turn early";
    monster_turn_counter += 1;
    run_due_timers();
    // A new timer is queued ahead of those with the same due turn, so the corpse started last rots
    // first.
    EXPECT_EQ(messages(), (std::vector<std::string>{second_rot, first_rot}));
    EXPECT_EQ(timer_base, nullptr);
    EXPECT_EQ(invent, nullptr);
}

// The first rot message shown starts a timer due at once on the corpse
// waiting for it, as a timer function may.
obj* waiting_corpse = nullptr;
// The port's own putstr, kept so that the replacement below can pass each line on. Without that
// the messages would not be recorded.
void (*recording_putstr)(int, int, const char*) = nullptr;
void putstr_starting_a_timer(int window, int attr, const char* text)
{
    recording_putstr(window, attr, text);
    if (obj* o = waiting_corpse) {
        // Cleared before the start, so this happens only once. Otherwise the second corpse's own
        // rot message would start yet another timer.
        waiting_corpse = nullptr;
        start_timer(0, TIMER_OBJECT, ROT_CORPSE, owner_of(o));
    }
}

TEST_F(TimerQueue, ATimerStartedDueWhileTimersFireFiresInTheSamePass)
{
    obj* first = pack_corpse(10);
    waiting_corpse = pack_corpse(20);
    const std::string second_rot = rot_message(waiting_corpse);
    recording_putstr = live_port.putstr;
    live_port.putstr = putstr_starting_a_timer;
    start_timer(0, TIMER_OBJECT, ROT_CORPSE, owner_of(first));
    start_timer(30, TIMER_GLOBAL, HATCH_EGG, long_as_arg(7));

    // A single call has to fire both corpses' timers. The second does not exist until the first
    // corpse's message is shown, so the pass must look at the queue again after each timer
    // function.
    run_due_timers();
    // Put back before the checks, because a failing ASSERT leaves the case at once and would leave
    // the replacement in the port for later cases.
    live_port.putstr = recording_putstr;
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1], second_rot);
    EXPECT_EQ(invent, nullptr);
    ASSERT_NE(timer_base, nullptr);
    EXPECT_EQ(timer_base->func_index, HATCH_EGG) << "the later timer waits";
    EXPECT_EQ(timer_base->next, nullptr);
}

TEST_F(TimerQueue, ADuplicateOrAMonsterTimerIsRefusedWithItsReport)
{
    obj& corpse = add_object(40, 10, KIND_CORPSE);
    corpse.o_id = 5;
    monst& m = add_monster(41, 10, 60);
    ASSERT_TRUE(start_timer(250, TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse)));
    struct refused_case {
        int kind;
        int func_index;
        light_owner arg;
        const char* report;
    } cases[] = {
        {TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse), "Attempted to start duplicate rot_corpse timer, aborted."},
        {TIMER_MONSTER, REVIVE_MON, owner_of(&m), "start_timer: monster timers are not kept (revive_mon)"},
    };
    // Taken after the one start that succeeds. A refused start must not use up an id, so the
    // counter is compared with this value at the end.
    const std::uint32_t next_id = timer_id;
    for (const refused_case& c : cases) {
        clear_calls();
        EXPECT_FALSE(start_timer(10, c.kind, c.func_index, c.arg)) << c.report;
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages()[0], c.report);
    }
    EXPECT_EQ(queue(), (std::vector<timer_element*>{timer_base}));
    EXPECT_EQ(corpse.timed, 1);
    EXPECT_EQ(timer_id, next_id);
}

TEST_F(TimerQueue, CancellingAnswersTheTurnsLeftAndFreesTheObjectsCount)
{
    obj& corpse = add_object(40, 10, KIND_CORPSE);
    start_timer(40, TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse));
    monster_turn_counter += 15;
    // Started at turn 100 for 40 turns, the timer is due at 140. The clock now reads 115, which
    // leaves 25.
    EXPECT_EQ(cancel_timer(ROT_CORPSE, owner_of(&corpse)), 25);
    EXPECT_EQ(corpse.timed, 0);
    EXPECT_EQ(timer_base, nullptr);
    EXPECT_EQ(cancel_timer(ROT_CORPSE, owner_of(&corpse)), 0) << "none left to cancel";
}

TEST_F(TimerQueue, AStoredObjectTimerHoldsTheObjectsIdAndTheTimerStaysAsItWas)
{
    obj& corpse = add_object(40, 10, KIND_CORPSE);
    corpse.o_id = 0x1234;
    ASSERT_TRUE(start_timer(250, TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse)));
    ASSERT_TRUE(start_timer(9, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(12, 7)));
    // The ice timer is due at 109 and heads the queue, with the corpse's timer, due at 350, behind
    // it. The ice timer was started next, so its id is one higher.
    const std::uint32_t corpse_tid = timer_base->next->tid;

    const std::string path = store_part(timer_save_write, timer_part_level);
    field_writer expected;
    expected.i32(2);
    // A record is six words: a zero, the due turn, the id, the kind in the low half with the
    // function in the high half, the argument, and the fix-up bits. Here kind 0 and function 6
    // give 6 << 16, and the square 12,7 is stored as 12 * 65536 + 7.
    for (std::uint32_t w : {0u, 109u, corpse_tid + 1, 6u << 16, 12u * 65536 + 7, 0u})
        expected.u32(w);
    // Kind 2 with function 1, as the shift binds tighter than the bitwise or. In place of the
    // pointer stands the object's id 0x1234, and the last word is 1 because a loader has to turn
    // that id back into a pointer.
    for (std::uint32_t w : {0u, 350u, corpse_tid, 2u | 1u << 16, 0x1234u, 1u})
        expected.u32(w);
    const std::vector<unsigned char>& want = expected.data();
    EXPECT_EQ(read_file_bytes(path), std::string(want.begin(), want.end()));

    ASSERT_EQ(queue().size(), 2u);
    const timer_element* t = timer_base->next;
    EXPECT_EQ(t->arg.object, &corpse);
    EXPECT_FALSE(t->needs_fixup);
    EXPECT_EQ(corpse.timed, 1);
}

TEST_F(TimerQueue, TheGamePartHoldsTheIdCounterAndWhatIsNotOnTheLevel)
{
    obj& floor = add_object(40, 10, KIND_CORPSE);
    obj* carried = pack_corpse(10);
    start_timer(20, TIMER_OBJECT, ROT_CORPSE, owner_of(&floor));
    start_timer(30, TIMER_OBJECT, ROT_CORPSE, owner_of(carried));
    start_timer(40, TIMER_GLOBAL, HATCH_EGG, long_as_arg(3));

    const std::string bytes = read_file_bytes(store_part(timer_save_write | timer_save_free, timer_part_global));
    // The first eight bytes are the id counter and the record count, four each. Two records
    // follow, for the carried corpse and the global timer; the timer of the corpse on the floor
    // belongs to the level part.
    ASSERT_EQ(bytes.size(), 8u + 2u * timer_record_size);
    field_reader in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(in.u32(), timer_id);
    EXPECT_EQ(in.i32(), 2);
    ASSERT_EQ(queue().size(), 1u) << "the freed part left the queue";
    EXPECT_EQ(timer_base->arg.object, &floor);
    EXPECT_EQ(floor.timed, 1);
}

TEST_F(TimerQueue, AStoredQueueReadBackIsTheSameWithTimersDueTogetherReversed)
{
    obj& a = add_object(40, 10, KIND_CORPSE);
    obj& b = add_object(41, 10, KIND_CORPSE);
    obj& c = add_object(42, 10, KIND_CORPSE);
    a.o_id = 11;
    b.o_id = 12;
    c.o_id = 13;
    start_timer(50, TIMER_OBJECT, ROT_CORPSE, owner_of(&a));
    start_timer(50, TIMER_OBJECT, ROT_CORPSE, owner_of(&b));
    start_timer(20, TIMER_OBJECT, ROT_ORGANIC, owner_of(&c));
    start_timer(70, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(5, 5));
    const std::vector<timer_element> before = snapshot();

    const std::string path = store_part(timer_save_write | timer_save_free, timer_part_level);
    ASSERT_EQ(timer_base, nullptr);
    // The last two arguments say that this is no bones level and that the due turns are not
    // shifted.
    ASSERT_TRUE(load_part(path, timer_part_level, false, 0));
    // Until relinking, a loaded object timer holds an id where the pointer belongs, so its
    // argument must not be used as an object yet.
    EXPECT_TRUE(timer_base->needs_fixup);
    ASSERT_TRUE(relink_timers(false));

    const std::vector<timer_element> after = snapshot();
    ASSERT_EQ(after.size(), 4u);
    // The queue before storing is c at 120, b and a at 150, and the ice at 170, with b ahead of a
    // because it was started later. Loading inserts the records in file order, each ahead of its
    // equals, so a ends up before b: positions 0, 2, 1, 3.
    const int order[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].timeout, before[order[i]].timeout);
        EXPECT_EQ(after[i].tid, before[order[i]].tid);
        EXPECT_EQ(after[i].kind, before[order[i]].kind);
        EXPECT_EQ(after[i].func_index, before[order[i]].func_index);
        EXPECT_TRUE(same_owner(after[i].arg, before[order[i]].arg));
        EXPECT_FALSE(after[i].needs_fixup);
    }
    EXPECT_EQ(a.timed, 1) << "counts travel with the objects and are not recounted";
}

TEST_F(TimerQueue, ABadStoredStreamIsRefusedNamingItsFieldAndTheQueueStays)
{
    obj& corpse = add_object(40, 10, KIND_CORPSE);
    corpse.o_id = 11;
    start_timer(50, TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse));
    const std::vector<timer_element> before = snapshot();
    const std::uint32_t next_id = timer_id;

    // Each row spoils one value: either the kind, function or fix-up bits of the second record, or
    // the count in front of both. The refusal has to name the spoiled field.
    struct stream_case {
        // The file holds two records, so 2 is the correct count. A count of 3 promises more than
        // the file contains, and 0x7fffffff must be refused as well.
        std::int32_t count;
        std::int16_t kind, func_index;
        // An object timer must have exactly 1 here, as its id needs relinking, and a level timer
        // must have 0. The value 3 adds a bit that is not accepted.
        std::uint32_t bits;
        const char* field;
    } cases[] = {
        {2, 4, ROT_CORPSE, 1, "timer kind"},
        {2, TIMER_MONSTER, REVIVE_MON, 1, "timer kind"},
        {2, -1, ROT_CORPSE, 1, "timer kind"},
        {2, TIMER_OBJECT, 7, 1, "timer function"},
        {2, TIMER_OBJECT, -3, 1, "timer function"},
        {2, TIMER_OBJECT, ROT_CORPSE, 0, "timer fix-up bits"},
        {2, TIMER_LEVEL, MELT_ICE_AWAY, 1, "timer fix-up bits"},
        {2, TIMER_OBJECT, ROT_CORPSE, 3, "timer fix-up bits"},
        {-1, TIMER_OBJECT, ROT_CORPSE, 1, "timer count"},
        {3, TIMER_OBJECT, ROT_CORPSE, 1, "timer count"},
        {0x7fffffff, TIMER_OBJECT, ROT_CORPSE, 1, "timer count"},
    };
    for (const stream_case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " in the case of kind " + std::to_string(c.kind) + ", function "
                     + std::to_string(c.func_index) + ", count " + std::to_string(c.count));
        field_writer file;
        file.u32(900);  // the id counter
        file.i32(c.count);
        // A good record first: it is read and then let go with the rest.
        for (std::uint32_t w : {0u, 60u, 1u, 2u | 1u << 16, 11u, 1u})
            file.u32(w);
        file.u32(0);
        file.i32(80);
        file.u32(2);
        // Two 16-bit fields give the same bytes as the packed word of the good record above, with
        // the kind first. Written this way, negative values can be stored too.
        file.i16(c.kind);
        file.i16(c.func_index);
        file.u32(11);
        file.u32(c.bits);
        const std::string path = write_stream(file);
        clear_calls();
        EXPECT_FALSE(load_part(path, timer_part_global, false, 0));
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages()[0].find(c.field), std::string::npos) << messages()[0];
        EXPECT_EQ(snapshot().size(), before.size());
        EXPECT_EQ(timer_base->arg.object, &corpse);
        EXPECT_EQ(timer_id, next_id) << "the counter is read only with its timers";
        EXPECT_EQ(read_file_bytes(path).size(), 8u + 2u * timer_record_size) << "the file is untouched";
    }
}

TEST_F(TimerQueue, AnIdFoundNowhereRefusesTheLoadedTimersAndKeepsTheRest)
{
    obj& corpse = add_object(40, 10, KIND_CORPSE);
    corpse.o_id = 11;
    obj& kept = add_object(41, 10, KIND_CORPSE);
    start_timer(50, TIMER_OBJECT, ROT_ORGANIC, owner_of(&kept));
    field_writer file;
    file.i32(2);
    // Both records are object timers of the same function. The first names id 11, the corpse, and
    // the second names id 99, which belongs to no object.
    for (std::uint32_t w : {0u, 60u, 1u, 2u | 1u << 16, 11u, 1u, 0u, 70u, 2u, 2u | 1u << 16, 99u, 1u})
        file.u32(w);
    corpse.timed = 1;   // the stored corpse counts its stored timer
    ASSERT_TRUE(load_part(write_stream(file), timer_part_level, false, 0));
    // Loading accepts the unknown id, since ids are looked up only in relinking. The queue holds
    // the kept timer and both loaded ones.
    ASSERT_EQ(queue().size(), 3u);

    clear_calls();
    EXPECT_FALSE(relink_timers(false));
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages()[0].find("cant find o_id 99"), std::string::npos) << messages()[0];
    // One id that cannot be found drops both loaded timers, even the one whose corpse exists. The
    // kept timer was started here and not loaded, so it stays.
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_EQ(timer_base->arg.object, &kept);
    EXPECT_EQ(corpse.timed, 0) << "the dropped timer no longer counts";
}

TEST_F(TimerQueue, AnObjectNamedByMoreTimersThanItCountsRefusesTheLoadedTimers)
{
    // Rotting frees the corpse and stops only the timers it counts: one it
    // does not count would fire on the freed corpse.
    obj* corpse = pack_corpse(10);
    corpse->o_id = 11;
    field_writer file;
    file.i32(2);
    // Both records name id 11, with functions 1 and 2 and due turns 105 and 110, so the corpse
    // must count at least two timers.
    for (std::uint32_t w : {0u, 105u, 1u, 2u | 1u << 16, 11u, 1u, 0u, 110u, 2u, 2u | 2u << 16, 11u, 1u})
        file.u32(w);
    const std::string path = write_stream(file);
    for (int counted : {1, 2, 3}) {
        SCOPED_TRACE(counted);
        corpse->timed = static_cast<std::int8_t>(counted);
        clear_calls();
        ASSERT_TRUE(load_part(path, timer_part_level, false, 0));
        const bool relinked = relink_timers(false);
        // A count of 1 is too low for two timers and refuses them. A count of 3 is accepted,
        // because only more timers than counted is an error.
        EXPECT_EQ(relinked, counted >= 2);
        if (!relinked) {
            ASSERT_FALSE(messages().empty());
            EXPECT_NE(messages()[0].find("timer count of o_id 11"), std::string::npos) << messages()[0];
            EXPECT_EQ(timer_base, nullptr);
            continue;
        }
        EXPECT_EQ(queue().size(), 2u);
        EXPECT_EQ(timer_base->arg.object, corpse);
        // The next round loads the same file, so it has to start from an empty queue.
        free_queue();
    }
}

TEST_F(TimerQueue, TheGamePartReadBackRestoresTheIdCounter)
{
    obj* carried = pack_corpse(10);
    start_timer(30, TIMER_OBJECT, ROT_CORPSE, owner_of(carried));
    // An arbitrary value far from what one start would give. It is overwritten with 1 before
    // loading, so finding it again shows that it came from the file.
    timer_id = 4321;
    const std::string path = store_part(timer_save_write | timer_save_free, timer_part_global);
    timer_id = 1;
    ASSERT_TRUE(load_part(path, timer_part_global, false, 0));
    ASSERT_TRUE(relink_timers(false));
    EXPECT_EQ(timer_id, 4321u);
    EXPECT_EQ(timer_fire_time(ROT_CORPSE, owner_of(carried)), 130);
}

TEST_F(TimerQueue, ABonesTimerFiresRelativeToTheCurrentTurn)
{
    // Saved on the bones game's turn 1000, due 30 turns later; this game is
    // on turn 100.
    field_writer file;
    file.i32(2);
    for (std::uint32_t w : {0u, 1030u, 4u, 6u << 16, 3u * 65536 + 4, 0u, 0u, 1040u, 5u, 2u | 1u << 16, 77u, 1u})
        file.u32(w);
    clear_calls();
    // The last argument is added to each due turn: 100 - 1000 is -900, so 1030 becomes 130, which
    // is 30 turns from now, and 1040 becomes 140.
    ASSERT_TRUE(load_part(write_stream(file), timer_part_level, true, 100 - 1000));
    EXPECT_EQ(spot_timer_turns_left(3, 4, MELT_ICE_AWAY), 30);
    EXPECT_EQ(timer_base->next->timeout, 140);

    // With true, an id without a mapping is reported and only its timer is dropped, while the call
    // still succeeds. In an ordinary load the same gap refuses all the loaded timers.
    EXPECT_TRUE(relink_timers(true));
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages()[0].find("relink_timers: no id mapping for o_id 77"), std::string::npos);
    EXPECT_EQ(queue().size(), 1u) << "the object that did not come with the level takes no timer";
}

TEST_F(TimerQueue, SpotTimersAreFoundAndStoppedByPosition)
{
    start_timer(10, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(3, 4));
    // The same coordinates the other way round, so a lookup that mixed up x and y would find or
    // stop the wrong timer.
    start_timer(20, TIMER_LEVEL, MELT_ICE_AWAY, spot_as_arg(4, 3));
    EXPECT_EQ(spot_timer_fire_time(3, 4, MELT_ICE_AWAY), 110);
    EXPECT_EQ(spot_timer_fire_time(3, 4, BURN_OBJECT), 0);
    stop_spot_timers(3, 4, MELT_ICE_AWAY);
    EXPECT_EQ(spot_timer_turns_left(3, 4, MELT_ICE_AWAY), 0);
    EXPECT_EQ(spot_timer_turns_left(4, 3, MELT_ICE_AWAY), 20);
}

TEST_F(TimerQueue, ObjectTimersMoveCopyAndStopWithTheirObject)
{
    obj& from = add_object(40, 10, KIND_CORPSE);
    obj& to = add_object(41, 10, KIND_CORPSE);
    obj& copy = add_object(42, 10, KIND_CORPSE);
    start_timer(10, TIMER_OBJECT, ROT_CORPSE, owner_of(&from));
    // A second timer on the same object is allowed because its function differs; only a repeated
    // function for the same owner is a duplicate.
    start_timer(20, TIMER_OBJECT, REVIVE_MON, owner_of(&from));
    obj_move_timers(&from, &to);
    EXPECT_EQ(from.timed, 0);
    EXPECT_EQ(to.timed, 2);
    EXPECT_FALSE(obj_has_timer(&from, ROT_CORPSE));
    copy_obj_timers(&to, &copy);
    EXPECT_EQ(copy.timed, 2);
    // The copy keeps the original due turn, 100 + 20, and the count of the copy rises with its
    // timers.
    EXPECT_EQ(timer_fire_time(REVIVE_MON, owner_of(&copy)), 120);
    stop_all_obj_timers(&to);
    EXPECT_EQ(to.timed, 0);
    // Only the two timers of the copy remain. Those of the first object had moved to the second
    // and were stopped there.
    EXPECT_EQ(queue().size(), 2u);
    EXPECT_TRUE(obj_has_timer(&copy, ROT_CORPSE));
}

TEST_F(TimerQueue, TheListingShowsTheQueueAndEachTimedProperty)
{
    hero.props[prop_hallucination].intrinsic = 5;
    hero.props[prop_stunned].intrinsic = from_outside | 12;
    // It has no timeout bits set, so it must not appear in the listing; the nine lines checked
    // below leave no room for it.
    hero.props[prop_fast].intrinsic = from_outside;   // held for good, not timed
    start_timer(30, TIMER_GLOBAL, HATCH_EGG, long_as_arg(0));
    clear_calls();
    timeout_command();
    const std::vector<std::string> lines = window_lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Current time = 100.");
    EXPECT_EQ(lines[1], "Active timeout queue:");
    EXPECT_EQ(lines[2], "timeout  id   kind   call");
    // The comparison stops after the opening bracket, so the printed form of the argument is left
    // open. The due turn 130 is the current 100 plus 30.
    EXPECT_EQ(lines[3].substr(0, 31), "  130      1  global hatch_egg(");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Timed properties:");
    EXPECT_EQ(lines[6], " -- settable via #wizintrinsic only --");
    EXPECT_EQ(lines[7], " stunned         12");
    EXPECT_EQ(lines[8], " hallucinating    5");
}

TEST_F(TimerQueue, TheListingOfAnEmptyQueueAndNoTimedProperty)
{
    timeout_command();
    const std::vector<std::string> lines = window_lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"Current time = 100.", "Active timeout queue:", " <empty>", "",
                                               "No timed properties."}));
}

TEST_F(TimerQueue, TheSanityCheckReportsAnObjectThatDoesNotCountItsTimer)
{
    obj& corpse = add_object(40, 10, KIND_CORPSE);
    start_timer(10, TIMER_OBJECT, ROT_CORPSE, owner_of(&corpse));
    timer_sanity();
    EXPECT_TRUE(messages().empty());
    // The count is spoiled by hand while the timer is still queued, which is the mismatch the
    // check has to report. It is set back to 1 at the end, so that object and queue agree again.
    corpse.timed = 0;
    timer_sanity();
    ASSERT_FALSE(messages().empty());
    // rfind with position 0 can match only at the start of the text, so this tests the prefix and
    // leaves the rest of the line open.
    EXPECT_EQ(messages()[0].rfind("timer sanity: untimed obj ", 0), 0u);
    corpse.timed = 1;
}

TEST_F(TimerQueue, TheNameTableHoldsEveryPropertyOnceInNumberOrder)
{
    int n = 0;
    // The table ends with a row whose name is null. Row i must hold property i + 1, with no gap
    // and no repeat, which is what allows a direct lookup at the property number minus one, as in
    // the last two checks.
    for (const timed_property_name* row = timed_property_names; row->name; ++row)
        EXPECT_EQ(row->prop, ++n) << row->name;
    EXPECT_EQ(n, timed_property_name_count);
    EXPECT_STREQ(timed_property_names[prop_hallucination - 1].name, "hallucinating");
    EXPECT_STREQ(timed_property_names[prop_life_saving - 1].name, "life will be saved");
}

} // namespace
