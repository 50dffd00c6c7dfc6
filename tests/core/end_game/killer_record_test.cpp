// The killer record and the list of delayed killers: finding, updating and
// freeing records by id, the report of a record that is not on the list,
// and names kept in whole characters however long the text given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/end_game/killer_record.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "jp/kanji.h"
#include "tests/support/recording_port.h"

namespace {

// Checks the killer records through one shared global: current_killer holds the present killer and
// its next pointer heads the list of delayed ones. Each test starts from a zeroed current_killer
// and changes the list through set_delayed_killer and dealloc_killer. Results are read back by
// lookup, by ids(), or from the messages caught by the recording port. TearDown frees the list,
// which must happen before the next SetUp overwrites the head pointer.
class KillerRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        program_state = {};
        current_killer = killer_record{};
    }
    void TearDown() override
    {
        free_delayed_killers();
        msg_history_free();
    }
    // The ids along the delayed list, head first.
    static std::vector<int> ids()
    {
        std::vector<int> found;
        // Starts at next because current_killer is the head itself and not a delayed entry.
        for (const killer_record* k = current_killer.next; k; k = k->next)
            found.push_back(k->id);
        return found;
    }
};

TEST_F(KillerRecord, DelayedKillersAreFoundByIdUpdatedInPlaceAndFreedOneByOne)
{
    std::strcpy(current_killer.name, "罠");
    EXPECT_EQ(set_delayed_killer(delayed_stoning, 0, "コカトリスの死体"), 1);
    // A later direct death must not inherit the old name.
    EXPECT_STREQ(current_killer.name, "");
    set_delayed_killer(delayed_sliming, 0, "緑スライム");
    set_delayed_killer(delayed_sickness, 1, nullptr);
    // New records go in at the head, so the order is the reverse of the calls.
    EXPECT_EQ(ids(), (std::vector<int>{delayed_sickness, delayed_sliming, delayed_stoning}));
    EXPECT_STREQ(lookup_delayed_killer(delayed_sickness)->name, "");

    // Kept across the second call to show that an id already listed reuses its record, so pointers
    // to it stay good.
    killer_record* slime = lookup_delayed_killer(delayed_sliming);
    set_delayed_killer(delayed_sliming, 2, "スライム");
    EXPECT_EQ(lookup_delayed_killer(delayed_sliming), slime);
    EXPECT_EQ(slime->format, 2);
    EXPECT_STREQ(slime->name, "スライム");
    EXPECT_EQ(ids().size(), 3u);

    // This is the middle record of three, so its neighbours must be joined.
    dealloc_killer(slime);
    EXPECT_EQ(ids(), (std::vector<int>{delayed_sickness, delayed_stoning}));
    EXPECT_EQ(lookup_delayed_killer(delayed_sliming), nullptr);
    // A null pointer is accepted silently; the check for no messages below covers this call too.
    dealloc_killer(nullptr);
    dealloc_killer(lookup_delayed_killer(delayed_stoning));
    dealloc_killer(lookup_delayed_killer(delayed_sickness));
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(recording_port.lines_on(message_window).empty());
}

TEST_F(KillerRecord, ARecordNotOnTheListIsReportedAndLeftAlone)
{
    set_delayed_killer(delayed_stoning, 0, "コカトリス");
    // Lives on the stack, so dealloc_killer must not free it.
    killer_record stray = {};
    stray.id = delayed_own_form;
    dealloc_killer(&stray);
    const std::vector<std::string> shown = recording_port.lines_on(message_window);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "dealloc_killer (#60) not on list");
    EXPECT_EQ(ids(), (std::vector<int>{delayed_stoning}));
}

TEST_F(KillerRecord, NamesAreCutOnAWholeCharacter)
{
    // 200 two-byte characters: the 255th byte is the first of a pair.
    std::string long_name;
    for (int i = 0; i < 200; ++i)
        long_name += "矢";
    struct cut_case {
        const char* label;
        void (*fill)(const std::string& text);
    };
    const cut_case cases[] = {
        {"copied", [](const std::string& text) { copy_killer_name(current_killer.name, text.c_str()); }},
        {"appended", [](const std::string& text) {
             // Two single bytes leave room for 253, again an odd count: 126 pairs fit, and 2 + 252
             // gives 254.
             copy_killer_name(current_killer.name, "yz");
             append_killer_name(current_killer.name, text.c_str());
         }},
        {"delayed", [](const std::string& text) {
             set_delayed_killer(delayed_sliming, 0, text.c_str());
             // Setting a delayed killer empties current_killer.name, so the stored name is copied
             // back for the shared checks below.
             std::memcpy(current_killer.name, lookup_delayed_killer(delayed_sliming)->name,
                         sizeof current_killer.name);
         }},
    };
    for (const cut_case& c : cases) {
        // Keeps next while clearing the rest, since losing it would leak any delayed records.
        current_killer = killer_record{current_killer.next, 0, 0, {}};
        c.fill(long_name);
        const std::size_t length = std::strlen(current_killer.name);
        // 127 whole pairs make 254 bytes; a 255th would be half a character.
        EXPECT_EQ(length, 254u) << c.label;
        EXPECT_EQ(sjis_cut_length(current_killer.name, 255), length) << c.label;
        EXPECT_FALSE(splits_sjis_pair(current_killer.name, static_cast<int>(length))) << c.label;
    }
    // A name copied onto itself stays as it was.
    copy_killer_name(current_killer.name, "ジャッカル");
    // Source and destination are the same buffer here.
    copy_killer_name(current_killer.name, current_killer.name);
    EXPECT_STREQ(current_killer.name, "ジャッカル");
}

} // namespace
