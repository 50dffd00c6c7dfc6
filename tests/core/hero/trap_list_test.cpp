// The trap chain: what make_trap_at refuses and what it sets, the squeaky
// boards' notes, deleting, and the stored chain read back reversed with
// every field checked.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <set>

#include "core/hero/trap_list.h"
#include "tests/support/level_fixture.h"
#include "tests/support/memory_source.h"

namespace {

using TrapList = level_fixture;

// Flattens the level's current chain into bytes by collecting what write_trap_chain emits. Tests
// empty the level with free_level_traps before reading the bytes back, so the loaded traps are not
// mixed with the originals.
std::vector<unsigned char> stored_chain()
{
    field_writer out;
    write_trap_chain(out, false);
    return out.data();
}

// Loads a chain from memory instead of a file. The result is nullptr when the whole chain was
// accepted, otherwise the name of the refused field. The source and the reader are locals, so they
// serve this one call only.
const char* read_back(const std::vector<unsigned char>& bytes)
{
    memory_source m{&bytes};
    stored_source in{memory_source::read, &m};
    return load_trap_chain(in);
}

// For both kinds a later pit must be refused and the first trap must still stand on the square.
// The trap is deleted at the end of each round because it would otherwise refuse the next kind as
// well.
TEST_F(TrapList, PortalsAndVibratingSquaresAreNeverReplaced)
{
    fill(1, 0, 79, 20, ROOM);
    for (int kind : {TRAP_MAGIC_PORTAL, TRAP_VIBRATING_SQUARE}) {
        trap* t = make_trap_at(20, 5, kind);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(make_trap_at(20, 5, TRAP_PIT), nullptr);
        EXPECT_EQ(static_cast<int>(trap_at(20, 5)->kind), kind);
        deltrap(t);
    }
}

// The same kind can pass or fail by terrain alone: an arrow trap is made in a ROOM but not on a
// GRAVE. A spiked pit is refused on a grave although a plain pit is accepted.
TEST_F(TrapList, FurnitureRefusesTrapsButAGraveTakesAPitOrAHole)
{
    const struct {
        int terrain;
        int kind;
        bool made;
    } cases[] = {
        {GRAVE, TRAP_PIT, true},    {GRAVE, TRAP_HOLE, true},      {GRAVE, TRAP_SPIKED_PIT, false},
        {GRAVE, TRAP_ARROW, false}, {ALTAR, TRAP_PIT, false},      {STAIRS, TRAP_HOLE, false},
        {FOUNTAIN, TRAP_WEB, false}, {ROOM, TRAP_ARROW, true},
    };
    for (const auto& c : cases) {
        // Each case uses the same square, so the chain is emptied first and the result depends on
        // the terrain and not on an earlier trap.
        free_level_traps();
        cell(30, 8).typ = static_cast<std::int8_t>(c.terrain);
        EXPECT_EQ(make_trap_at(30, 8, c.kind) != nullptr, c.made) << c.terrain << " " << c.kind;
    }
}

// Goes through the kinds from 1 to trap_kind_count and checks the fields a fresh trap starts with:
// no destination (dnum -1) and a launch_x of 255.
TEST_F(TrapList, ANewHoleIsSeenAndEveryOtherNewTrapIsNot)
{
    fill(1, 0, 79, 20, ROOM);
    for (int kind = 1; kind <= trap_kind_count; ++kind) {
        // The kind also picks the column, so kind 1 goes to x 3 and kind 2 to x 4. No trap lands
        // on another, which matters because some kinds refuse to be replaced.
        trap* t = make_trap_at(kind + 2, 5, kind);
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_EQ(t->seen, kind == TRAP_HOLE ? 1u : 0u) << kind;
        EXPECT_EQ(t->dest_level.dnum, -1);
        EXPECT_EQ(t->launch_x, 255);
    }
    EXPECT_STREQ(trap_name(TRAP_ARROW), "矢の罠");
    EXPECT_STREQ(trap_name(TRAP_VIBRATING_SQUARE), "振動している場所");
    // A number with no trap kind gives a null name, so callers must test the result before
    // printing it.
    EXPECT_EQ(trap_name(24), nullptr);
}

// What a wall turns into depends on the level's traits: HWALL becomes DOOR on an ordinary level
// but ROOM on a maze level, and VWALL becomes CORR on a cave level.
TEST_F(TrapList, APitOpensAWallIntoTheFloorOfItsLevelKind)
{
    const struct {
        bool maze, cave;
        int terrain, becomes;
    } cases[] = {
        {false, false, HWALL, DOOR}, {true, false, HWALL, ROOM}, {false, true, VWALL, CORR},
        {false, false, STONE, CORR}, {false, false, SCORR, CORR}, {false, false, FOUNTAIN + 5, ROOM},
    };
    for (const auto& c : cases) {
        free_level_traps();
        level.traits.maze_level = c.maze;
        level.traits.cave_level = c.cave;
        cell(30, 8).typ = static_cast<std::int8_t>(c.terrain);
        // A non-zero feature is planted first, so the later check for 0 proves that making the pit
        // clears it along with changing the terrain.
        cell(30, 8).feature = door_locked;
        make_trap_at(30, 8, TRAP_PIT);
        EXPECT_EQ(cell(30, 8).typ, c.becomes) << c.terrain;
        EXPECT_EQ(cell(30, 8).feature, 0u);
    }
}

// A set drops duplicates, so a size of 12 after 12 insertions means that no note was repeated.
TEST_F(TrapList, TheFirstTwelveSqueakyBoardsSqueakDifferentNotes)
{
    fill(1, 0, 79, 20, ROOM);
    std::set<int> notes;
    for (int i = 0; i < 12; ++i)
        notes.insert(make_trap_at(5 + i, 5, TRAP_SQUEAKY_BOARD)->kind_value);
    EXPECT_EQ(notes.size(), 12u);
    // The thirteenth board goes on another row, so it replaces nothing. Its note must still stay
    // below 12 rather than count on upwards.
    EXPECT_LT(make_trap_at(5, 6, TRAP_SQUEAKY_BOARD)->kind_value, 12);
}

// Only a change to a kind that could not hold the hero in the same way releases him. A pit made
// into a spiked pit keeps him held, and so does a web made again as a web.
TEST_F(TrapList, TurningAHoldingTrapIntoAnotherKindFreesTheHero)
{
    fill(1, 0, 79, 20, ROOM);
    const struct {
        int from, hold, to;
        bool freed;
    } cases[] = {
        {TRAP_BEAR, hold_bear_trap, TRAP_PIT, true},
        {TRAP_PIT, hold_pit, TRAP_SPIKED_PIT, false},
        {TRAP_WEB, hold_web, TRAP_WEB, false},
        {TRAP_WEB, hold_web, TRAP_ARROW, true},
    };
    for (const auto& c : cases) {
        free_level_traps();
        make_trap_at(hero.x, hero.y, c.from);
        // The hold is set by hand after the first trap is made. The second make_trap_at on the
        // same square then either clears the 4 turns or leaves them alone.
        hero.trap_kind = c.hold;
        hero.trap_turns = 4;
        make_trap_at(hero.x, hero.y, c.to);
        EXPECT_EQ(hero.trap_turns == 0, c.freed) << c.from << " to " << c.to;
    }
}

// Three traps and an all-zero terminator give 4 records of 20 bytes, 80 in all. Every byte of the
// hole's record is compared, so a change of layout shows up here.
TEST_F(TrapList, AStoredChainIsTwentyBytesATrapAndComesBackReversed)
{
    fill(1, 0, 79, 20, ROOM);
    make_trap_at(10, 3, TRAP_ARROW);
    trap* portal = make_trap_at(11, 4, TRAP_MAGIC_PORTAL);
    portal->dest_level = {2, 7};
    make_trap_at(12, 5, TRAP_HOLE)->made_by_hero = 1;
    const std::vector<unsigned char> bytes = stored_chain();
    ASSERT_EQ(bytes.size(), 4u * 20);
    // The hole, pushed last, is first: its next word is 0, then x and y.
    const std::vector<unsigned char> hole(bytes.begin(), bytes.begin() + 20);
    // Byte 12 packs the kind with flag bits: 0x20 is set because a new hole is already seen, and
    // 0x80 comes from made_by_hero. The kind must therefore fit below 0x20.
    const std::vector<unsigned char> expected = {0, 0, 0, 0, 12, 5, 0xff, 0xff, 0xff, 0xff, 0, 0,
                                                 TRAP_HOLE | 0x20 | 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(hole, expected);
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 20, bytes.end()), std::vector<unsigned char>(20, 0));

    free_level_traps();
    ASSERT_EQ(read_back(bytes), nullptr);
    std::vector<int> order;
    for (const trap* t = level_traps; t; t = t->next)
        order.push_back(t->x);
    // Traps made at x 10, 11, 12 are stored newest first as 12, 11, 10. The reader pushes each one
    // in front again, so the list comes out as 10, 11, 12.
    EXPECT_EQ(order, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(trap_at(11, 4)->dest_level.dlevel, 7);
    EXPECT_EQ(trap_at(12, 5)->made_by_hero, 1u);
}

// Each case damages one byte of a good one-trap chain at an offset within its record. Position is
// refused from x 80 and y 21 upwards, and kind 24 is refused although it fits in the packed bits.
TEST_F(TrapList, AStoredTrapOutOfBoundsIsRefusedByNameAndNothingIsKept)
{
    fill(1, 0, 79, 20, ROOM);
    make_trap_at(10, 3, TRAP_ARROW);
    const std::vector<unsigned char> good = stored_chain();
    free_level_traps();
    const struct {
        const char* field;
        int at;
        unsigned char value;
    } cases[] = {
        {"trap kind", 12, 24},
        {"trap kind", 12, 0x20},        // kind 0, seen
        {"trap position", 4, 80},
        {"trap position", 5, 21},
        {"trap padding", 13, 1},        // bits 8..15
        {"trap padding", 10, 1},
        {"trap padding", 18, 1},
        {"trap record", -1, 0},         // the terminator cut off
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = good;
        // Cutting 20 bytes leaves the valid trap but no terminator, so the reader fails while
        // looking for the next record. The trap it had already read must be dropped too.
        if (c.at < 0)
            bytes.resize(bytes.size() - 20);
        else
            bytes[static_cast<std::size_t>(c.at)] = c.value;
        EXPECT_STREQ(read_back(bytes), c.field) << c.at;
        EXPECT_EQ(level_traps, nullptr);
    }
}

// Joins are bits in kind_value, one per direction, and each join is recorded in both pits.
// Deleting the western pit must clear bit 0 in its eastern neighbour, or that pit would stay
// joined to nothing.
TEST_F(TrapList, DeletingAPitUndoesItsJoinsOnBothSides)
{
    fill(1, 0, 79, 20, ROOM);
    trap* a = make_trap_at(10, 5, TRAP_PIT);
    trap* b = make_trap_at(11, 5, TRAP_PIT);
    a->kind_value = 1u << 4;        // joined east
    b->kind_value = 1u << 0;        // joined west
    deltrap(a);
    EXPECT_EQ(b->kind_value, 0);
    EXPECT_EQ(trap_at(10, 5), nullptr);
    EXPECT_TRUE(delete_floor_trap(b));
    EXPECT_EQ(level_traps, nullptr);
    // delete_floor_trap tells by its result whether it took the trap: true for the pit above,
    // false for an arrow trap.
    EXPECT_FALSE(delete_floor_trap(make_trap_at(12, 5, TRAP_ARROW)));
}

} // namespace

namespace {

using TrapListDeathTest = level_fixture;

// In the running game a refused chain is a corrupt level file: the reader
// names the field and the game ends with the level-file error.
TEST_F(TrapListDeathTest, ABadChainInALevelFileEndsTheGameNamingTheField)
{
    // EXPECT_EXIT matches its pattern against stderr, so the recorded raw output has to be echoed
    // there.
    recording_port.echo_raw_to_stderr = true;
    // Two records of 20 bytes: a trap at x 10, y 0 with the bad kind 24, then the all-zero
    // terminator. Only the kind is wrong, so it is the field named.
    std::vector<unsigned char> bytes(40, 0);
    bytes[4] = 10;
    bytes[12] = 24;
    const std::string path = trouble.file("level.1");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The statement runs in a child process, because restore_trap_chain ends the program here. The
    // pattern allows other text and line breaks between the field's name and the level-file error.
    EXPECT_EXIT(
        {
            const int fd = ::open(path.c_str(), O_RDONLY);
            restore_trap_chain(fd);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "bad trap kind(.|\n)*Error reading level file\\.");
}

} // namespace
