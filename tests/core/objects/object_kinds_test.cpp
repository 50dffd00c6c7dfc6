// Kind initialisation, shuffling, the gem shares, discoveries, and the
// stored kind data and object record with their refusals and a bounded
// mutation fuzz of both readers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/frame/rng.h"
#include "core/frame/stored_fields.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/objects/object_kind_rows.h"
#include "core/objects/object_store.h"
#include "core/objects/objects.h"
#include "core/options/file_names.h"
#include "tests/support/memory_source.h"
#include "tests/support/recording_port.h"
#include "tests/support/reporting_fixture.h"

namespace {

// Adds up the probabilities from the class's first row until the class changes, so the kinds of
// one class must lie next to each other in the table. The count check ends the walk for the class
// that fills the last rows.
int class_sum(int object_class)
{
    int sum = 0;
    for (int k = class_first_kind[object_class];
         k < object_kind_count && object_kinds[k].kind_class == object_class; ++k)
        sum += object_kinds[k].prob;
    return sum;
}

// Everything one call of a writer put into a file.
std::vector<unsigned char> written_by(void (*write)(int fd))
{
    // mkstemp writes the final name over the X's, so the template must be a writable array, and
    // the unlink below uses the name it left there.
    char path[] = "/tmp/yd_objkinds_XXXXXX";
    const int fd = mkstemp(path);
    write(fd);
    // The writer leaves the file offset at an unspecified place, so the size is taken by seeking
    // to the end, and the offset goes back to 0 before the read.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
    lseek(fd, 0, SEEK_SET);
    EXPECT_EQ(::read(fd, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
    close(fd);
    unlink(path);
    return bytes;
}

// Returns what the loader returns: null when the bytes are accepted, otherwise the name of the
// field that was refused. The source only points at the vector, which therefore has to outlive the
// call.
const char* load_kinds_from(const std::vector<unsigned char>& bytes)
{
    memory_source m{&bytes};
    stored_source in{memory_source::read, &m};
    return load_kind_data(in);
}

class ObjectKinds : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // The seed comes before init_object_kinds so that a test starts from the same table in
        // every run. Setting dungeon_count to 0 beforehand leaves the gem shares with no level to
        // depend on.
        init_isaac64(1234, rn2);
        hero = hero_record{};
        dungeon_count = 0;
        turn_counter = 1;
        init_object_kinds();
    }
    void TearDown() override
    {
        // Descriptor -1 goes with SAVE_FREE because there is no file to write. This runs while the
        // fixture is still up, before the base class takes its parts down.
        save_kind_data(-1, SAVE_FREE);
        dungeon_count = 0;
        ReportingFixture::TearDown();
    }
};

TEST_F(ObjectKinds, EveryClassSumsToAThousandAfterInitialisation)
{
    // The loop covers the strange class too. Its sum is 1000 and row 0 alone holds 1000, as the
    // next check shows, so the other rows of that class add up to nothing.
    for (int c = CLASS_STRANGE; c < object_class_count; ++c)
        EXPECT_EQ(class_sum(c), 1000) << "class " << c;
    EXPECT_EQ(object_kinds[0].prob, 1000);
    // These 28 kinds share 1000 evenly: 1000 / 28 is 35 with 20 left over, and the last 20 kinds
    // get one more. That makes 8 * 35 + 20 * 36 = 1000.
    for (int k = 150; k <= 177; ++k)
        EXPECT_EQ(object_kinds[k].prob, k <= 157 ? 35 : 36) << k;
    // With no level the nine most precious gems are not made.
    for (int k = 411; k <= 432; ++k)
        EXPECT_EQ(object_kinds[k].prob, k <= 419 ? 0 : k <= 430 ? 13 : 14) << k;
}

// A kind's true name is there once the kinds are initialised, and not
// before: the start-up options ask for names before the table is filled.
TEST_F(ObjectKinds, AKindIsNamedOnlyOnceInitialised)
{
    EXPECT_STREQ(object_kind_name(KIND_BOULDER), "岩");
    // The count is one past the last kind and must give null rather than a read beyond the table.
    EXPECT_EQ(object_kind_name(object_kind_count), nullptr);
    // A name index of 0 is what marks a row as not yet filled, so clearing it on one row imitates
    // the state before initialisation.
    object_kinds[KIND_BOULDER].name_index = 0;
    EXPECT_EQ(object_kind_name(KIND_BOULDER), nullptr);
}

TEST_F(ObjectKinds, DeepLevelsShareTheGemsAmongAllTwentyTwo)
{
    // A 30-level layout: ledger numbers 1..30.
    dungeon_count = 1;
    dungeons[0] = dungeon{"main", "", 'D', 0, 1, 30, 1, 0, 1};
    struct depth {
        int dlevel;
        int first_made;
    };
    // The expected first gem fits 420 - dlevel / 3, held at 411 or above: level 3 gives 419, level
    // 26 gives 420 - 8 = 412, level 27 gives 411, and level 30 would give 410 but stays at 411.
    const depth cases[] = {{1, 420}, {3, 419}, {26, 412}, {27, 411}, {30, 411}};
    for (const depth& c : cases) {
        hero.cur_level = level_id{0, static_cast<std::int8_t>(c.dlevel)};
        init_level_gem_probs();
        int share = 0;
        for (int k = 411; k <= 432; ++k) {
            share += object_kinds[k].prob;
            // Comparing two truth values checks both directions at once: the gems below first_made
            // have no chance, and those from it onwards have some.
            EXPECT_EQ(object_kinds[k].prob == 0, k < c.first_made) << c.dlevel << " " << k;
        }
        // Depth changes how the gems divide their share, not its size. Without a level it is 11 *
        // 13 + 2 * 14 = 171 as well, so the class keeps its sum of 1000 wherever the hero is.
        EXPECT_EQ(share, 171) << c.dlevel;
    }
}

TEST_F(ObjectKinds, ABrokenClassStopsStartUp)
{
    // A class summing to 999 would skew every random object of it.
    EXPECT_EXIT(
        {
            recording_port.echo_raw_to_stderr = true;
            std::vector<kind_row> rows(kind_rows, kind_rows + object_kind_count);
            rows[1].prob -= 1;
            init_object_kinds_from(rows.data());
        },
        testing::ExitedWithCode(EXIT_FAILURE), "init-prob error for class 2 \\(999%\\)");
}

// Repeats seeding and initialisation with forty seeds, because a rule about shuffled looks could
// hold by luck for one of them.
TEST_F(ObjectKinds, ShufflingKeepsTheFixedLooksAndIdentifiedKinds)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        init_isaac64(seed, rn2);
        init_object_kinds();
        // These kinds must still have their own look after initialisation, whatever the seed.
        for (int k : {187, 188, 297, 339, 380, 381, 382})
            EXPECT_EQ(object_kinds[k].desc_index, k) << "seed " << seed << " kind " << k;
        for (int k = 0; k < object_kind_count; ++k) {
            if (kind_identified(k)) {
                EXPECT_EQ(object_kinds[k].desc_index, k) << k;
            }
            int low, high;
            // Both bounds are inclusive. A kind outside the shuffled groups must still lie within
            // the range it is given.
            kind_shuffle_range(k, &low, &high);
            const int d = object_kinds[k].desc_index;
            // Three gems may end up with a look from outside their range, so they are excused from
            // the check. The loader allows the same exchanges in stored data.
            const bool gem_swap = k == 418 || k == 420 || k == 429;
            EXPECT_TRUE((d >= low && d <= high) || gem_swap) << "seed " << seed << " kind " << k;
        }
        // The kind with this look is found through the look itself, so the search has to follow
        // the shuffle instead of relying on a fixed kind number.
        EXPECT_EQ(std::strcmp(kind_description(find_snow_boots()), "雪靴"), 0);
        const int d = kind_direction(object_kinds[KIND_WAND_NOTHING]);
        EXPECT_TRUE(d == DIR_NONE || d == DIR_IMMEDIATE);
    }
}

TEST_F(ObjectKinds, ARangeWithOneUnidentifiedKindIsNotShuffled)
{
    // Giving the four kinds their own looks first makes any exchange visible as a changed index.
    for (int k = 136; k <= 139; ++k)
        object_kinds[k].desc_index = static_cast<std::int16_t>(k);
    // Three of the four are identified, which leaves kind 139 with no partner to exchange looks
    // with. The call must return and leave all four alone.
    for (int k = 136; k <= 138; ++k)
        kind_set(object_kinds[k], kb_identified, true);
    shuffle_descriptions(136, 139, false);
    for (int k = 136; k <= 139; ++k)
        EXPECT_EQ(object_kinds[k].desc_index, k);
}

TEST_F(ObjectKinds, DiscoveriesKeepOneSlotPerKindInTheirClass)
{
    // Kind 282 is noted twice but takes one slot, and it stays ahead of 274 because slots fill in
    // the order of discovery, not by kind number. The slot after them is still 0, which shows that
    // no repeat was added.
    note_discovery(282, false, false);   // called, not identified
    note_discovery(282, true, false);
    note_discovery(274, true, false);
    note_discovery(274, true, false);    // already identified: nothing
    const int first = class_first_kind[CLASS_POTION];
    EXPECT_EQ(discoveries[first], 282);
    EXPECT_EQ(discoveries[first + 1], 274);
    EXPECT_EQ(discoveries[first + 2], 0);
    note_discovery(300, false, false);
    // Kind 300 was the only scroll noted, so forgetting it brings the first slot of its class back
    // to 0.
    forget_discovery(300);
    EXPECT_EQ(discoveries[class_first_kind[CLASS_SCROLL]], 0);
}

TEST_F(ObjectKinds, KnownWithNothingFoundSaysSo)
{
    // Clearing the record first means that the text found below was produced by show_discoveries
    // and not by the set-up.
    recording_port.calls.clear();
    EXPECT_EQ(show_discoveries(), 0);
    bool said = false;
    for (const port_call& c : recording_port.calls)
        said = said || c.text.find("あなたはまだ何も発見していない．．．") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(ObjectKinds, KnownListsIdentifiedKindsUnderTheirClass)
{
    note_discovery(282, true, false);
    EXPECT_EQ(show_discoveries(), 0);
    std::vector<std::string> lines;
    for (const port_call& c : recording_port.calls)
        if (c.kind == port_call_kind::putstr)
            lines.push_back(c.text);
    const std::string wanted = std::string("  ") + kind_name(282);
    // The size is asserted before the lines are indexed, since a shorter list would make lines[3]
    // an access past the end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "発見物一覧");
    EXPECT_EQ(lines[2], "薬");
    EXPECT_EQ(lines[3], wanted);
}

// ---------------------------------------------------------------------------
// The stored kind data.

void save_kinds(int fd) { save_kind_data(fd, SAVE_WRITE); }

TEST_F(ObjectKinds, SavedKindDataRestoresTheSameLooksAndNames)
{
    object_kinds[300].called = strdup("よく燃える");
    object_kinds[400].called = strdup("穴");
    note_discovery(300, false, false);
    const std::vector<unsigned char> bytes = written_by(save_kinds);
    // The parts are 18 class starts of 4 bytes, 453 discoveries of 2 and 453 rows of 32, then the
    // two names. A name is a 4-byte length followed by its text and terminator: five two-byte
    // characters and a zero make 11, one character and a zero make 3.
    ASSERT_EQ(bytes.size(), 72u + 906u + 14496u + (4 + 11) + (4 + 3));
    // The copy duplicates the called pointers but not their text, so the names are compared with
    // literals below and only plain fields are compared with this copy.
    std::vector<object_kind> before(object_kinds, object_kinds + object_kind_count);

    // Another seed gives the table a shuffle of its own before loading, so matching looks
    // afterwards have to come from the stored bytes.
    init_isaac64(999, rn2);
    init_object_kinds();
    ASSERT_EQ(load_kinds_from(bytes), nullptr);
    for (int k = 0; k < object_kind_count; ++k) {
        EXPECT_EQ(object_kinds[k].desc_index, before[k].desc_index) << k;
        EXPECT_EQ(object_kinds[k].color, before[k].color) << k;
        EXPECT_EQ(object_kinds[k].kind_bits, before[k].kind_bits) << k;
    }
    EXPECT_STREQ(object_kinds[300].called, "よく燃える");
    EXPECT_STREQ(object_kinds[400].called, "穴");
    EXPECT_EQ(discoveries[class_first_kind[CLASS_SCROLL]], 300);
}

// Offsets inside the stored kind data.
constexpr std::size_t kinds_at = 72 + 906;
// A row takes 32 bytes, so kind 10 starts at 978 + 320 = 1298. The cases below reach name_index at
// offset 0, desc_index at 2, the kind bits at 10 and kind_class at 14.
std::size_t row_at(int kind) { return kinds_at + 32 * static_cast<std::size_t>(kind); }
// Stores the low byte first: 272 is 0x0110 and becomes 0x10, 0x01.
void put16(std::vector<unsigned char>& b, std::size_t at, int v)
{
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

TEST_F(ObjectKinds, BadStoredKindDataIsRefusedByField)
{
    // This is the only called name, so it ends the data with a 4-byte length, 'x' and a zero. Its
    // length therefore starts 6 bytes before the end, which is where the called cases write.
    object_kinds[5].called = strdup("x");
    const std::vector<unsigned char> good = written_by(save_kinds);
    struct bad {
        const char* field;
        void (*breaks)(std::vector<unsigned char>&);
    };
    // Each case breaks one field and leaves the others valid, so the name returned shows which
    // check caught it. The correct length for "x" is 2; the lengths 0, 257 and 100000 must all be
    // refused.
    const bad cases[] = {
        {"class_first_kind", [](std::vector<unsigned char>& b) { put32(b, 4 * CLASS_RING, 151); }},
        {"name_index", [](std::vector<unsigned char>& b) { put16(b, row_at(10), 11); }},
        {"desc_index", [](std::vector<unsigned char>& b) { put16(b, row_at(297) + 2, 272); }},
        {"desc_index", [](std::vector<unsigned char>& b) { put16(b, row_at(160) + 2, 272); }},
        {"kind_class", [](std::vector<unsigned char>& b) { b[row_at(20) + 14] = CLASS_ARMOR; }},
        {"kind bits", [](std::vector<unsigned char>& b) { b[row_at(30) + 10] |= 0x02; }},
        {"discoveries", [](std::vector<unsigned char>& b) { put16(b, 72 + 2 * 272, 300); }},
        {"called", [](std::vector<unsigned char>& b) { put32(b, b.size() - 6, 0); }},
        {"called", [](std::vector<unsigned char>& b) { put32(b, b.size() - 6, 100000); }},
        {"called", [](std::vector<unsigned char>& b) { put32(b, b.size() - 6, 257); }},
    };
    for (const bad& c : cases) {
        std::vector<unsigned char> bytes = good;
        c.breaks(bytes);
        const char* refused = load_kinds_from(bytes);
        ASSERT_NE(refused, nullptr) << c.field;
        EXPECT_STREQ(refused, c.field);
        EXPECT_STREQ(object_kinds[5].called, "x") << "a refusal changes nothing";
    }
    // The three gem exchanges are allowed.
    std::vector<unsigned char> swapped = good;
    // Offset 2 in the row is desc_index, so kind 429 now carries the emerald's look, which lies
    // outside its own shuffle range.
    put16(swapped, row_at(429) + 2, KIND_EMERALD);
    EXPECT_EQ(load_kinds_from(swapped), nullptr);
}

TEST_F(ObjectKinds, ARefusedRestoreKeepsTheSaveFileAside)
{
    object_kinds[5].called = strdup("x");
    std::vector<unsigned char> bytes = written_by(save_kinds);
    put32(bytes, bytes.size() - 6, 100000);
    char saves[512];
    std::snprintf(saves, sizeof saves, "%s", scratch.prefix().c_str());
    // saves is a local array, so the previous pointer is kept here and put back at the end, before
    // the array goes out of scope.
    char* const kept_prefix = prefix_dirs[SAVEPREFIX];
    prefix_dirs[SAVEPREFIX] = saves;
    std::snprintf(save_file_name, sizeof save_file_name, "%s", "player");
    const std::string path = scratch.prefix() + "player";
    const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(write(out, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
    close(out);
    // The restore ends the process, so it runs in a child. What the child does to files on disk
    // remains visible here, which is why the access check can follow.
    EXPECT_EXIT(
        {
            recording_port.echo_raw_to_stderr = true;
            restore_kind_data(open(path.c_str(), O_RDONLY));
        },
        testing::ExitedWithCode(EXIT_FAILURE), "bad called");
    EXPECT_EQ(access((path + ".bad").c_str(), F_OK), 0) << "the game is kept for the player";
    prefix_dirs[SAVEPREFIX] = kept_prefix;
}

// ---------------------------------------------------------------------------
// The object record.

obj sample_object()
{
    // The fields get differing values, some of them negative, so that a swapped offset or a lost
    // sign shows up when the record is read back.
    obj o{};
    o.o_id = 77;
    o.x = 12;
    o.y = 5;
    o.otyp = 17;
    o.owt = 10;
    o.quan = 3;
    o.enchant = -2;
    o.oclass = CLASS_WEAPON;
    o.letter = 'c';
    o.where = OBJ_FLOOR;
    o.timed = 1;
    o.state = os_cursed | os_buc_known | os_lit;
    o.species = -1;
    o.age = 1234;
    o.wornmask = 0x100;
    return o;
}

// The writer's signature has room for a descriptor only, so the object to save is handed over
// through this variable. It must point at a live object when written_by runs.
obj* object_to_save = nullptr;
void save_sample(int fd) { save_object(fd, object_to_save); }

TEST_F(ObjectKinds, AnObjectRecordReadsBackEqual)
{
    obj o = sample_object();
    // The two list links are set to a real address to show that addresses do not reach the file
    // and that the loaded object starts unlinked.
    obj other{};
    o.nobj = &other;
    o.nexthere = &other;
    obj_extra x{};
    char name[] = "ぬるぬる";
    std::int32_t number = -9;
    x.given_name = name;
    x.number = &number;
    o.extra = &x;
    object_to_save = &o;
    const std::vector<unsigned char> bytes = written_by(save_sample);
    // A 64-byte record is followed by five optional parts, each led by a 4-byte length that is 0
    // when the part is absent. The name has 4 two-byte characters and a zero, making 9, and the
    // number has 4, so the total is 97.
    ASSERT_EQ(bytes.size(), 64u + (4 + 9) + 4 + 4 + (4 + 4) + 4);
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[35], 0);
    // These four words may hold 0 or 1 at most, so a pointer can leave a mark of being set but not
    // its value.
    for (std::size_t at : {0u, 4u, 8u, 60u}) {
        std::uint32_t word = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16
                             | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        EXPECT_LE(word, 1u) << at;
    }
    memory_source m{&bytes};
    stored_source in{memory_source::read, &m};
    obj* back = nullptr;
    // Starts as true so that the false expected below has to be set by load_object.
    bool contents = true;
    ASSERT_EQ(load_object(in, &back, &contents), nullptr);
    EXPECT_FALSE(contents);
    EXPECT_EQ(back->o_id, o.o_id);
    EXPECT_EQ(back->x, o.x);
    EXPECT_EQ(back->y, o.y);
    EXPECT_EQ(back->otyp, o.otyp);
    EXPECT_EQ(back->quan, o.quan);
    EXPECT_EQ(back->enchant, o.enchant);
    EXPECT_EQ(back->letter, o.letter);
    EXPECT_EQ(back->where, o.where);
    EXPECT_EQ(back->timed, o.timed);
    EXPECT_EQ(back->state, o.state);
    EXPECT_EQ(back->age, o.age);
    EXPECT_EQ(back->wornmask, o.wornmask);
    EXPECT_EQ(back->nobj, nullptr);
    ASSERT_NE(back->extra, nullptr);
    EXPECT_STREQ(back->extra->given_name, name);
    ASSERT_NE(back->extra->number, nullptr);
    EXPECT_EQ(*back->extra->number, -9);
    EXPECT_EQ(back->extra->monster_id, nullptr);
    // The record comes back as lying on the floor, and dealloc_obj dies on an object that is not
    // marked free.
    back->where = OBJ_FREE;
    dealloc_obj(back);
}

TEST_F(ObjectKinds, BadObjectRecordsAreRefusedByField)
{
    obj o = sample_object();
    object_to_save = &o;
    const std::vector<unsigned char> good = written_by(save_sample);
    struct bad {
        const char* field;
        std::size_t at;
        std::vector<unsigned char> value;
    };
    // The offsets are those of the 64-byte record, low byte first: C5 01 is 0x01C5 = 453, one past
    // the last kind. Byte 39 is the top byte of the state word at 36, so 0x10 there is bit 24 + 4
    // = 28. The armour class is refused because kind 17 is a weapon.
    const bad cases[] = {
        {"otyp", 18, {0xC5, 0x01}},          // 453
        {"otyp", 18, {0xFF, 0xFF}},          // -1
        {"oclass", 29, {CLASS_ARMOR}},
        {"where", 32, {8}},
        {"state", 39, {0x10}},               // bit 28
    };
    for (const bad& c : cases) {
        std::vector<unsigned char> bytes = good;
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<long>(c.at));
        memory_source m{&bytes};
        stored_source in{memory_source::read, &m};
        obj* back = nullptr;
        bool contents = false;
        EXPECT_STREQ(load_object(in, &back, &contents), c.field);
        EXPECT_EQ(back, nullptr);
    }
}

// Random byte changes to both stored forms: every case is taken or refused
// with a field's name, and nothing leaks or reads out of bounds.
TEST_F(ObjectKinds, MutatedStoredBytesAreTakenOrRefused)
{
    // One called name and one mail command give the changes some variable-length parts to hit as
    // well as the fixed ones.
    object_kinds[40].called = strdup("剣");
    const std::vector<unsigned char> kinds = written_by(save_kinds);
    obj o = sample_object();
    obj_extra x{};
    char mail[] = "#pray";
    x.mail_command = mail;
    o.extra = &x;
    object_to_save = &o;
    const std::vector<unsigned char> object = written_by(save_sample);

    // A fixed seed makes a failing round come up again in the next run.
    init_isaac64(20261227, rn2);
    for (int round = 0; round < 400; ++round) {
        const bool of_kinds = round % 2 == 0;
        std::vector<unsigned char> bytes = of_kinds ? kinds : object;
        const int changes = 1 + rn2(4);
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = static_cast<std::size_t>(rn2(static_cast<int>(bytes.size())));
            // A byte is overwritten, has one bit flipped, or becomes the point where the data is
            // cut off. Cutting at 0 leaves nothing to pick a position from, so the loop stops
            // there.
            switch (rn2(3)) {
            case 0: bytes[at] = static_cast<unsigned char>(rn2(256)); break;
            case 1: bytes[at] ^= static_cast<unsigned char>(1 << rn2(8)); break;
            default: bytes.resize(at); break;
            }
            if (bytes.empty())
                break;
        }
        memory_source m{&bytes};
        stored_source in{memory_source::read, &m};
        if (of_kinds) {
            const char* refused = load_kind_data(in);
            if (refused) {
                EXPECT_GT(std::strlen(refused), 0u);
            }
        } else {
            obj* back = nullptr;
            bool contents = false;
            const char* refused = load_object(in, &back, &contents);
            // An object must come back exactly when nothing was refused, so a refusal may not hand
            // over a half-read one.
            EXPECT_EQ(refused == nullptr, back != nullptr);
            if (back) {
                EXPECT_LT(back->otyp, object_kind_count);
                // An accepted mutation may have changed where, so it is set to free before the
                // release.
                back->where = OBJ_FREE;
                dealloc_obj(back);
            }
        }
    }
}

}  // namespace
