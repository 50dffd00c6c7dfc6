// The level overview records: feature counts from the remembered terrain,
// shop kinds, annotations through the line question, forgetting, the order
// of the chain, and the stored form with a mutation fuzz of its reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_overview.h"
#include "core/dungeon/rooms.h"
#include "core/frame/stored_fields.h"
#include "core/hero/hero.h"
#include "platform/host_files.h"
#include "tests/support/game_folder.h"

namespace {

// Gives each test an empty map, no remembered terrain and one overview record, for level 2 of
// dungeon 0 where the hero stands. Tests that need ledger numbers fill in the dungeon table
// themselves and reset dungeon_count afterwards.
class LevelOverview : public ::testing::Test {
protected:
    void SetUp() override
    {
        level = level_record{};
        std::memset(last_seen_terrain, 0, sizeof last_seen_terrain);
        std::memset(rooms, 0, sizeof rooms);
        // A high x of -1 ends the room list, so the level starts without rooms.
        rooms[0].hx = -1;
        hero.cur_level = {0, 2};
        hero.x = 40;
        hero.y = 10;
        add_level_overview(hero.cur_level);
    }
    void TearDown() override
    {
        free_level_overviews();
        level = level_record{};
        std::memset(rooms, 0, sizeof rooms);
    }
    // Looks the record up afresh on each call and dereferences it unchecked, so it can't be used
    // once the record has been removed.
    level_overview& record() { return *find_level_overview(hero.cur_level); }
    // The question the annotation command asks, answering with line.
    std::string annotate(const std::string& line)
    {
        // The answer must be queued before the command runs, because the command reads it as it
        // asks. Clearing the prompts first makes the last one belong to this call.
        recording_port.lines.push_back(line);
        recording_port.prompts.clear();
        annotate_level();
        return recording_port.prompts.empty() ? "" : recording_port.prompts.back();
    }
    void remember(int x, int y, int typ, int feature = 0)
    {
        level.levl[x][y].typ = static_cast<std::int8_t>(typ);
        // The feature field is five bits wide, and the mask keeps the value within it.
        level.levl[x][y].feature = static_cast<std::uint32_t>(feature) & 0x1F;
        // The counts come from remembered terrain, while an altar's alignment is in the map cell's
        // feature, so both have to be set.
        last_seen_terrain[x][y] = static_cast<std::uint8_t>(typ);
    }
    game_folder folder;
};

TEST_F(LevelOverview, RememberedTerrainGivesSaturatedCountsAndOneAlignment)
{
    struct terrain_case {
        const char* what;
        std::vector<std::pair<int, int>> squares;  // terrain, altar feature
        int shift;
        int expected;
    };
    // Counts stop at 3, so four fountains read as 3. The altar features 1, 2 and 4 stand for
    // chaotic, neutral and lawful and are recorded as 1, 2 and 3; altars of different alignments
    // give 0.
    const terrain_case cases[] = {
        {"four fountains count as many", {{FOUNTAIN, 0}, {FOUNTAIN, 0}, {FOUNTAIN, 0}, {FOUNTAIN, 0}}, ov_fountains, 3},
        {"two trees", {{TREE, 0}, {TREE, 0}}, ov_trees, 2},
        {"a chaotic altar after a neutral one", {{ALTAR, 2}, {ALTAR, 1}}, ov_altar_alignment, 0},
        {"a lawful shrine as a lawful altar", {{ALTAR, 4 | altar_shrine}}, ov_altar_alignment, 3},
        {"two neutral altars", {{ALTAR, 2}, {ALTAR, 2}}, ov_altar_alignment, 2},
    };
    for (const terrain_case& c : cases) {
        // Forgetting the terrain keeps squares of an earlier case out of the next count, even
        // though their map cells stay as they were.
        std::memset(last_seen_terrain, 0, sizeof last_seen_terrain);
        int x = 2;
        for (const auto& [typ, feature] : c.squares)
            remember(x++, 3, typ, feature);
        update_level_overview();
        EXPECT_EQ(overview_count(record(), c.shift), c.expected) << c.what;
    }
    // The last case left two altars remembered. Their number is kept apart from their shared
    // alignment.
    EXPECT_EQ(overview_count(record(), ov_altars), 2);
}

TEST_F(LevelOverview, VisitedShopsGiveTheirKindMixedOrUntended)
{
    struct shop_case {
        const char* what;
        std::vector<std::pair<int, bool>> shops;  // room kind, untended
        std::uint32_t expected;
    };
    const shop_case cases[] = {
        {"one shop", {{shop_base + 2, false}}, shop_base + 2},
        {"two of one kind", {{shop_base + 2, false}, {shop_base + 2, false}}, shop_base + 2},
        {"two of different kinds", {{shop_base + 2, false}, {shop_base + 5, false}}, 0},
        {"a shop whose keeper left", {{shop_base + 2, true}}, ov_shop_untended},
    };
    // Two shops of one kind keep that kind, and two different kinds give 0. A shop without its
    // keeper gives the untended value in place of its kind but is still counted as a shop.
    for (const shop_case& c : cases) {
        // Visited marks from the case before would otherwise be counted again.
        std::memset(record().rooms, 0, sizeof record().rooms);
        int i = 0;
        for (const auto& [kind, untended] : c.shops) {
            rooms[i].rtype = static_cast<std::int8_t>(kind);
            record().rooms[i] = ov_room_visited | (untended ? ov_room_untended : 0);
            ++i;
        }
        rooms[i].hx = -1;
        update_level_overview();
        EXPECT_EQ((record().features >> ov_shop_type) & 0x1F, c.expected) << c.what;
        EXPECT_EQ(overview_count(record(), ov_shops), static_cast<int>(c.shops.size())) << c.what;
    }
}

TEST_F(LevelOverview, NoteRoomVisitedMarksOnlyValidIndexes)
{
    // Index 5 is valid; -1 and room_slots lie just outside the two ends of the array and must
    // leave the record alone.
    note_room_visited(5);
    note_room_visited(-1);
    note_room_visited(room_slots);
    EXPECT_EQ(record().rooms[5], ov_room_visited);
    EXPECT_EQ(record().rooms[0], 0u);
}

TEST_F(LevelOverview, AnAnnotationIsSqueezedStoredWholeAndShownCut)
{
    // Outer spaces go and inner runs shrink to one, leaving the 8 bytes of "my stash". As the
    // level has no note yet, the question is the one without a current note.
    EXPECT_EQ(annotate("  my   stash  "), "この階を何と呼ぶ？");
    EXPECT_STREQ(level_annotation(hero.cur_level), "my stash");
    EXPECT_EQ(record().annotation_length, 8);
    // Escape cancels: the old note is quoted in the question and survives.
    EXPECT_EQ(annotate("\033"), "現在のメモ「my stash」を何に書き換える？");
    EXPECT_STREQ(level_annotation(hero.cur_level), "my stash");

    // One letter and twenty two-byte characters: 30 bytes would split one.
    std::string long_note = "a";
    for (int i = 0; i < 20; ++i)
        long_note += "宝";
    annotate(long_note);
    // 1 + 20 * 2 = 41 bytes are stored, so the cut affects the question and not the note.
    EXPECT_EQ(record().annotation_length, 41);
    EXPECT_EQ(level_annotation(hero.cur_level), long_note);
    // Fourteen whole characters after the letter end at byte 1 + 14 * 2 = 29; a thirtieth byte
    // would be half of the next character. The empty answer also leaves the note unchanged.
    EXPECT_EQ(annotate(""), "現在のメモ「" + long_note.substr(0, 29) + "...」を何に書き換える？");
    EXPECT_EQ(level_annotation(hero.cur_level), long_note);

    // Unlike an empty answer, one made of spaces removes the note.
    annotate("   ");
    EXPECT_EQ(level_annotation(hero.cur_level), nullptr);
    EXPECT_EQ(record().annotation_length, 0);
}

TEST_F(LevelOverview, AnnotationsAreFoundIgnoringCaseAndNameALevelToTeleportTo)
{
    // ledger_number and the depth lookup both read the dungeon table, which the fixture does not
    // fill.
    dungeon_count = 1;
    dungeons[0] = dungeon{"root", "", 'D', 0, 1, 10, 1, 0, 1};
    // This record has no annotation and comes earlier in the chain, so the search has to pass over
    // it.
    add_level_overview({0, 1});
    annotate("Gold Here");
    EXPECT_EQ(find_overview_by_annotation("gold here"), &record());
    // The whole annotation must match; a leading part is not enough.
    EXPECT_EQ(find_overview_by_annotation("gold"), nullptr);

    const int ledger = ledger_number(hero.cur_level);
    // A name leads to a level that has been visited and not forgotten. The depth is 1 + 2 - 1 = 2,
    // and 0 means no such level.
    level_info[ledger] = ledger_visited;
    EXPECT_EQ(depth_by_level_name("GOLD HERE"), 2);
    level_info[ledger] = ledger_visited | ledger_forgotten;
    EXPECT_EQ(depth_by_level_name("gold here"), 0);
    level_info[ledger] = 0;
    dungeon_count = 0;
}

TEST_F(LevelOverview, TheChainStaysInLevelOrder)
{
    // The ids arrive out of order and 0,5 comes twice. With 0,2 from the fixture the chain must
    // hold five records, sorted by dungeon and then by level.
    for (level_id id : {level_id{1, 3}, level_id{0, 5}, level_id{1, 1}, level_id{0, 1}, level_id{0, 5}})
        add_level_overview(id);
    std::vector<std::pair<int, int>> order;
    for (const level_overview* r = overview_chain; r; r = r->next)
        order.emplace_back(r->level.dnum, r->level.dlevel);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 5}, {1, 1}, {1, 3}}));
}

TEST_F(LevelOverview, ForgettingKeepsFeaturesAndRemovingUnlinks)
{
    dungeon_count = 1;
    dungeons[0] = dungeon{"root", "", 'D', 0, 1, 10, 4, 0, 1};
    branch taken{nullptr, 0, branch_stair, {0, 2}, {1, 1}, false};
    remember(2, 3, FOUNTAIN);
    update_level_overview();
    annotate("note");
    note_room_visited(1);
    record().branch_taken = &taken;
    const int ledger = ledger_number(hero.cur_level);

    // Forgetting takes a ledger number, drops the note, the branch and the room marks, and leaves
    // the feature counts in place.
    forget_level_overview(ledger);
    EXPECT_TRUE(record().flags & ov_forgotten);
    EXPECT_EQ(record().annotation, nullptr);
    EXPECT_EQ(record().branch_taken, nullptr);
    EXPECT_EQ(record().rooms[1], 0u);
    EXPECT_EQ(overview_count(record(), ov_fountains), 1);
    // Updating the overview on the hero's current level makes it known again.
    update_level_overview();
    EXPECT_FALSE(record().flags & ov_forgotten);

    remove_level_overview(ledger);
    // The lookup is made directly because record() would dereference null here.
    EXPECT_EQ(find_level_overview(hero.cur_level), nullptr);
    dungeon_count = 0;
}

TEST_F(LevelOverview, ABranchIsRecordedGoingTowardItsChildOnly)
{
    branch down{nullptr, 0, branch_stair, {0, 2}, {1, 1}, false};
    branch_list = &down;
    add_level_overview({1, 1});
    // The first move is no branch at all and the second goes back up to the parent, so neither is
    // recorded. The third goes from parent to child and is stored on the parent's record.
    note_branch_taken({0, 2}, {0, 3});
    EXPECT_EQ(record().branch_taken, nullptr);
    note_branch_taken({1, 1}, {0, 2});
    EXPECT_EQ(find_level_overview({1, 1})->branch_taken, nullptr);
    note_branch_taken({0, 2}, {1, 1});
    EXPECT_EQ(record().branch_taken, &down);
    branch_list = nullptr;
}

// Adds a round trip through the stored bytes, with ways to damage them in between.
class StoredOverview : public LevelOverview {
protected:
    // The record's stored form.
    std::string stored(const level_overview& r)
    {
        field_writer out;
        write_level_overview(out, r);
        return std::string(out.data().begin(), out.data().end());
    }
    // Reads one record from bytes; null when refused.
    level_overview* read_back(const std::string& bytes)
    {
        const std::string path = folder.file("overview");
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before it is opened for reading.
        std::ofstream(path, std::ios::binary) << bytes;
        int fd = host_open(path, host_open_mode::read);
        level_overview* r = read_level_overview(fd, branch_list);
        host_close(fd);
        return r;
    }
    static std::string with_length(std::string bytes, std::int32_t length)
    {
        // The length is stored lowest byte first: 256 becomes the bytes 0, 1, 0, 0.
        for (int i = 0; i < 4; ++i)
            bytes[annotation_length_at + i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
        return bytes;
    }
    // The length follows fields of 4, 2, 4 and 4 bytes, so it starts at offset 14 and ends the
    // fixed part at 18.
    static constexpr std::size_t annotation_length_at = 4 + 2 + 4 + 4;
    // More than the longest record reads, so no damaged case runs short.
    static constexpr std::size_t padding = 18 + 255 + 4 * room_slots + 4;
};

TEST_F(StoredOverview, ARecordComesBackWithItsBranchAndAnnotation)
{
    // The branch taken is the second in the list, so a reader that simply took the head would be
    // caught.
    branch second{nullptr, 1, branch_portal, {0, 2}, {2, 1}, false};
    branch first{&second, 0, branch_stair, {0, 4}, {1, 1}, false};
    branch_list = &first;
    remember(2, 3, FOUNTAIN);
    update_level_overview();
    annotate("秘密の部屋");
    note_room_visited(7);
    record().branch_taken = &second;
    const std::string form = stored(record());
    // The five two-byte characters take 10 bytes, stored without a terminator.
    EXPECT_EQ(form.size(), 18 + 10 + 4 * room_slots + 4u);

    level_overview* back = read_back(form);
    ASSERT_NE(back, nullptr);
    // The pointer must lead to the list's own branch, not to a copy.
    EXPECT_EQ(back->branch_taken, &second);
    EXPECT_STREQ(back->annotation, "秘密の部屋");
    EXPECT_EQ(back->rooms[7], ov_room_visited);
    // Writing the record again covers the fields that are not compared one by one.
    EXPECT_EQ(stored(*back), form);
    free_overview_list(back);
    branch_list = nullptr;
}

TEST_F(StoredOverview, AnnotationLengthsBeyondTheLimitAreRefused)
{
    annotate(std::string(max_annotation_length, 'x'));
    const std::string form = stored(record());
    level_overview* back = read_back(form);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->annotation_length, max_annotation_length);
    free_overview_list(back);
    // These are one past the limit, a negative length and the largest positive one. The padding
    // supplies the bytes that 256 would need, so the refusal must come from the length check and
    // not from the end of the file.
    for (std::int32_t length : {256, -1, 0x7FFFFFFF})
        EXPECT_EQ(read_back(with_length(form, length) + std::string(padding, '\0')), nullptr) << length;
}

TEST_F(StoredOverview, DamagedFormsAreReadOrRefused)
{
    annotate("an annotation");
    note_room_visited(3);
    const std::string form = stored(record());
    // A fixed start makes every run damage the same bytes, so a failing case number can be
    // repeated.
    std::uint32_t state = 91;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped.
        return state >> 8;
    };
    int refused = 0;
    for (int n = 0; n < 400; ++n) {
        std::string damaged = form;
        // Each case overwrites one to four bytes.
        for (int k = 0, changes = 1 + static_cast<int>(next() % 4); k < changes; ++k)
            damaged[next() % damaged.size()] = static_cast<char>(next());
        level_overview* back = read_back(damaged + std::string(padding, '\0'));
        if (!back) {
            ++refused;
            continue;
        }
        EXPECT_GE(back->annotation_length, 0) << "case " << n;
        EXPECT_LE(back->annotation_length, max_annotation_length) << "case " << n;
        // An accepted note must end with a terminator at its recorded length, whatever bytes were
        // damaged.
        if (back->annotation) {
            EXPECT_EQ(back->annotation[back->annotation_length], '\0') << "case " << n;
        }
        free_overview_list(back);
    }
    // Without a single refusal the damage would not have tested the reader's checks.
    EXPECT_GT(refused, 0);
}

// The records inside the dungeon layout's saved form.
TEST_F(StoredOverview, TheLayoutCarriesTheRecordsAndRefusesOnesNoTableLevelHolds)
{
    recording_port.echo_raw_to_stderr = true;
    dungeon_count = 2;
    dungeons[0] = dungeon{"root", "", 'D', 0, 1, 10, 4, 0, 1};
    dungeons[1] = dungeon{"child", "", 'C', 0, 1, 5, 2, 10, 4};
    auto* b = static_cast<branch*>(std::malloc(sizeof(branch)));
    *b = branch{nullptr, 0, branch_stair, {0, 2}, {1, 1}, false};
    branch_list = b;
    add_level_overview({1, 3});
    annotate("deep");
    record().branch_taken = b;
    const std::string path = folder.file("layout");
    int fd = host_open(path, host_open_mode::create);
    write_dungeon_structure(fd, true, false);
    host_close(fd);
    const std::string form = read_file_bytes(path);

    auto read_layout = [&](const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        int in = host_open(path, host_open_mode::read);
        read_dungeon_structure(in);
        host_close(in);
    };
    read_layout(form);
    ASSERT_NE(overview_chain, nullptr);
    ASSERT_NE(overview_chain->next, nullptr);
    EXPECT_STREQ(level_annotation({0, 2}), "deep");
    // The branch list has been read anew, so the record has to point into the new list.
    EXPECT_EQ(find_level_overview({0, 2})->branch_taken, branch_list);
    EXPECT_EQ(find_level_overview({1, 3}), overview_chain->next);

    // The last record, moved to level 6 of the child, which has 5.
    const std::size_t last_record = form.size() - (18 + 4 * room_slots + 4);
    std::string beyond = form;
    // The level id follows a four-byte field, with the dungeon at offset 4 and the level at offset
    // 5.
    beyond[last_record + 5] = 6;
    // The fatal read happens in a child process, so the layout read above is still intact here.
    EXPECT_EXIT(read_layout(beyond), testing::ExitedWithCode(EXIT_FAILURE), "Error reading level file\\.");
    write_dungeon_structure(-1, false, true);
    dungeon_count = 0;
}

} // namespace
