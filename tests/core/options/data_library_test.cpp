// The data library: members found before plain files, the member reads,
// and the archive directories it refuses, by hand and by mutation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/options/data_library.h"
#include "tests/support/data_archive.h"

namespace {

// Every line of a handle, as dlb_get_line gives them with a buffer of size.
std::vector<std::string> lines_of(data_handle* h, int size = 256)
{
    std::vector<std::string> lines;
    // One byte of the buffer goes to the terminating null, so a size of 4 gives pieces of at most
    // three characters.
    std::vector<char> buf(static_cast<std::size_t>(size));
    while (dlb_get_line(buf.data(), size, h))
        lines.emplace_back(buf.data());
    return lines;
}

// The two members of the fixture and a five-byte one for the item reads.
std::vector<archive_member> fixture_members()
{
    // The first member has one CR LF ending and one bare LF, to show that both come back as "\n".
    // In the second the literal is split after \xFF, because the b would otherwise be read as
    // another hex digit.
    return {
        {"dungeon", "first\r\nsecond\n"},
        {"data", std::string("a\xFF" "b", 3)},
        {"five", "12345"},
    };
}

// The folder is a member of the fixture, and googletest builds a fixture for each test, so plain
// files written by one test are not there for the next.
class DataLibrary : public ::testing::Test {
protected:
    data_folder folder{fixture_members()};
};

TEST_F(DataLibrary, AMemberWinsOverAPlainFileAndIsFoundWhateverTheLetterCase)
{
    ASSERT_TRUE(folder.ready());
    // The text differs from the member's, so reading the wrong source would show in the lines.
    folder.write_plain("dungeon", "plain\n");
    folder.write_plain("plain-only", "from the folder\n");
    for (const char* name : {"dungeon", "Dungeon", "DUNGEON"}) {
        data_handle* h = dlb_open_data(name, "r");
        ASSERT_NE(h, nullptr) << name;
        EXPECT_EQ(lines_of(h), (std::vector<std::string>{"first\n", "second\n"})) << name;
        EXPECT_EQ(dlb_close_data(h), 0);
    }
    data_handle* plain = dlb_open_data("plain-only", "r");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(lines_of(plain), std::vector<std::string>{"from the folder\n"});
    EXPECT_EQ(dlb_close_data(plain), 0);
    EXPECT_EQ(dlb_open_data("missing", "r"), nullptr);
    // The member exists, so it is the write mode that is refused here.
    EXPECT_EQ(dlb_open_data("dungeon", "w"), nullptr);
}

TEST_F(DataLibrary, LongLinesComeBackInPiecesOfTheBuffer)
{
    data_handle* h = dlb_open_data("five", "r");
    ASSERT_NE(h, nullptr);
    // The member has no line break, so the last piece ends without one.
    EXPECT_EQ(lines_of(h, 4), (std::vector<std::string>{"123", "45"}));
    dlb_close_data(h);
}

TEST_F(DataLibrary, ByteFFIsAValueAndNotTheEnd)
{
    data_handle* h = dlb_open_data("data", "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(dlb_get_char(h), 'a');
    // Bytes come back as 0 to 255, which leaves -1 free to mean the end; a signed char would make
    // 0xFF look like it.
    EXPECT_EQ(dlb_get_char(h), 255);
    EXPECT_EQ(dlb_get_char(h), 'b');
    EXPECT_EQ(dlb_get_char(h), -1);
    dlb_close_data(h);
}

TEST_F(DataLibrary, ReadsTakeWholeItemsWithinTheMember)
{
    data_handle* h = dlb_open_data("five", "rb");
    ASSERT_NE(h, nullptr);
    char buf[32] = {};
    // Ten items of two bytes are asked for and five bytes are there: two whole items are read and
    // counted. The fifth byte is not consumed, so the next read still finds '5'.
    EXPECT_EQ(dlb_read_data(buf, 2, 10, h), 2);
    EXPECT_EQ(std::string(buf, 4), "1234");
    EXPECT_EQ(dlb_read_data(buf, 1, 1, h), 1);
    EXPECT_EQ(buf[0], '5');
    EXPECT_EQ(dlb_read_data(buf, 1, 1, h), 0);
    // An item size of zero gives zero items.
    EXPECT_EQ(dlb_read_data(buf, 0, 1, h), 0);
    dlb_close_data(h);
}

TEST_F(DataLibrary, SeeksStayInsideTheMember)
{
    data_handle* h = dlb_open_data("five", "rb");
    ASSERT_NE(h, nullptr);
    struct seek_case {
        long offset;
        int origin;
        long position;
    };
    // The rows share one handle, so their order matters: {1, 1, 3} moves one on from the 2 of the
    // row before it. Origins 0, 1 and 2 are the start, the current position and the end. A target
    // outside the five bytes is moved to the nearer end, as -3 becomes 0 and 9 becomes 5.
    const seek_case cases[] = {{0, 2, 5}, {-3, 0, 0}, {9, 0, 5}, {2, 0, 2}, {1, 1, 3}, {-10, 1, 0}};
    for (const seek_case& c : cases) {
        // A seek that had to be limited still reports success.
        EXPECT_EQ(dlb_seek_data(h, c.offset, c.origin), 0);
        EXPECT_EQ(dlb_tell_data(h), c.position) << c.offset << " from " << c.origin;
    }
    dlb_seek_data(h, 3, 0);
    EXPECT_EQ(dlb_get_char(h), '4');
    dlb_close_data(h);
}

TEST_F(DataLibrary, TwoHandlesReadAlternatelyEachGetTheirOwnBytes)
{
    data_handle* a = dlb_open_data("dungeon", "r");
    data_handle* b = dlb_open_data("five", "r");
    ASSERT_TRUE(a && b);
    std::string from_a, from_b;
    // The reads alternate byte by byte, so a position shared by the two handles would mix their
    // contents.
    for (int i = 0; i < 5; ++i) {
        from_a += static_cast<char>(dlb_get_char(a));
        from_b += static_cast<char>(dlb_get_char(b));
    }
    char line[64];
    // Line reads go on from where the character reads stopped: after "first", just the line break
    // is left.
    ASSERT_NE(dlb_get_line(line, sizeof line, a), nullptr);
    EXPECT_EQ(from_a + line, "first\n");
    EXPECT_EQ(from_b, "12345");
    dlb_close_data(a);
    dlb_close_data(b);
}

TEST(DataLibraryClosed, NothingOpensBeforeInitNorWithoutAnArchive)
{
    data_folder folder;
    ASSERT_TRUE(folder.ready());
    folder.write_plain("dungeon", "plain\n");
    dlb_shutdown();
    // The plain file is there, so a null handle shows that the closed layer does not fall back on
    // it.
    EXPECT_EQ(dlb_open_data("dungeon", "r"), nullptr);

    // The archive gone: the layer stays closed, and the plain file is not
    // used either.
    std::remove(folder.file("dvdat366").c_str());
    EXPECT_FALSE(dlb_init());
    EXPECT_EQ(dlb_open_data("dungeon", "r"), nullptr);
    char line[8];
    EXPECT_EQ(dlb_get_line(line, sizeof line, nullptr), nullptr);

    // A later call tries again.
    write_archive_file(folder.file("dvdat366"), {});
    // An archive without members is enough to open the layer, after which "dungeon" is found as
    // the plain file written above.
    EXPECT_TRUE(dlb_init());
    data_handle* h = dlb_open_data("dungeon", "r");
    ASSERT_NE(h, nullptr);
    dlb_close_data(h);
}

// One archive file and the fault it carries. The description also becomes the test's name, so no
// two rows may share one.
struct bad_directory {
    const char* what;
    std::string bytes;
};

class RefusedDirectory : public ::testing::TestWithParam<bad_directory> {};

TEST_P(RefusedDirectory, LeavesTheLayerClosed)
{
    data_folder folder;
    ASSERT_TRUE(folder.ready());
    dlb_shutdown();
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before dlb_init reads it.
    std::ofstream(folder.file("dvdat366"), std::ios::binary) << GetParam().bytes;
    // With a plain file of that name present, the failed open below must come from the closed
    // layer and not from a missing file.
    folder.write_plain("dungeon", "plain\n");
    EXPECT_FALSE(dlb_init());
    EXPECT_EQ(dlb_open_data("dungeon", "r"), nullptr);
}

// Each the good directory "1 1 2 0 20\nna 17\nxyz" (a member "a" of three
// bytes) but for one fault.
INSTANTIATE_TEST_SUITE_P(
    faults, RefusedDirectory,
    ::testing::Values(bad_directory{"revision 2", "2 1 2 0 20\nna 17\nxyz"},
                      bad_directory{"revision 0", "0 1 2 0 20\nna 17\nxyz"},
                      bad_directory{"four numbers", "1 1 2 0"},
                      bad_directory{"no start offset", "1 1 2 0 13\nna"},
                      bad_directory{"no name", "1 1 2 0 12\nn"},
                      bad_directory{"name past the name space", "1 1 2 0 22\nnabc 19\nxyz"},
                      bad_directory{"names past the name space", "1 2 4 0 27\nna 24\nnbc 25\nxyz"},
                      bad_directory{"member inside the directory", "1 1 2 0 19\nna 3\nxyz"},
                      bad_directory{"offsets going back", "1 2 4 0 25\nna 24\nnb 23\nxy"},
                      bad_directory{"start past the end offset", "1 1 2 0 19\nna 20\nxyz"},
                      bad_directory{"end past the file", "1 1 2 0 99\nna 17\nxyz"},
                      bad_directory{"negative count", "1 -1 2 0 11\n"},
                      bad_directory{"more names than the space holds", "1 9 4 0 20\nna 17\nxyz"},
                      bad_directory{"name space past the file", "1 1 999999 0 20\nna 17\nxyz"},
                      bad_directory{"number past 32 bits", "1 1 2 0 4294967316\nna 17\nxyz"},
                      bad_directory{"empty file", ""}),
    [](const ::testing::TestParamInfo<bad_directory>& info) {
        // Test names may not contain blanks, so "revision 2" becomes "revision_2".
        std::string name;
        for (char c : std::string(info.param.what))
            name += c == ' ' ? '_' : c;
        return name;
    });

// The control for the table above: as the unchanged directory is accepted, each refusal there
// comes from its one fault. The first line takes 11 bytes and the entry 6, so the member starts at
// 17, and its three bytes end at 20, the last number of the first line.
TEST(RefusedDirectoryBase, TheGoodDirectoryOfTheTableIsAccepted)
{
    data_folder folder;
    dlb_shutdown();
    std::ofstream(folder.file("dvdat366"), std::ios::binary) << "1 1 2 0 20\nna 17\nxyz";
    ASSERT_TRUE(dlb_init());
    data_handle* h = dlb_open_data("a", "r");
    ASSERT_NE(h, nullptr);
    char line[8];
    ASSERT_NE(dlb_get_line(line, sizeof line, h), nullptr);
    EXPECT_STREQ(line, "xyz");
    dlb_close_data(h);
}

// Mutated archives: each is accepted or refused, and an accepted one reads
// only its own bytes: no member read runs past the file.
TEST(DataLibraryFuzz, MutatedDirectoriesAreAcceptedOrRefusedCleanly)
{
    // The seeds cover an archive with no members, one with a CR LF and a 0xFF byte, and one with
    // an empty member beside a 300-byte one.
    const std::vector<std::vector<archive_member>> seeds = {
        {},
        {{"dungeon", "first\r\nsecond\n"}, {"data", "x\xFFy"}},
        {{"a", ""}, {"b", "1"}, {"c", "22"}, {"quest.dat", std::string(300, 'q')}},
    };
    data_folder folder;
    // A fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 random(20240307);
    // Counted so that the test cannot pass by having every archive refused.
    int accepted = 0;
    for (int n = 0; n < 1500; ++n) {
        std::string bytes = build_archive(seeds[static_cast<std::size_t>(n) % seeds.size()]);
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // Earlier edits may have removed all the bytes, and a remainder by zero is undefined.
            const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
            // Four kinds of edit: a random byte, a byte from the characters a directory is written
            // with, an inserted byte, and one to three bytes removed. The second and third aim at
            // the numbers and separators, where changes reach the directory checks more often than
            // random bytes would.
            switch (random() % 4) {
            case 0:
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(random());
                break;
            case 1:
                if (!bytes.empty())
                    bytes[at] = "0123456789 \n-"[random() % 13];
                break;
            case 2:
                bytes.insert(at, 1, "09 \n\t-x"[random() % 7]);
                break;
            default:
                // A count that runs past the end is cut off there by erase, so the last bytes need
                // no special case.
                if (!bytes.empty())
                    bytes.erase(at, 1 + random() % 3);
                break;
            }
        }
        dlb_shutdown();
        std::ofstream(folder.file("dvdat366"), std::ios::binary | std::ios::trunc) << bytes;
        // Refusal is a valid outcome for a damaged archive; the checks below are for the accepted
        // ones.
        if (!dlb_init())
            continue;
        ++accepted;
        for (const char* name : {"dungeon", "data", "a", "b", "c", "quest.dat"}) {
            library_record* library;
            std::int32_t start, size;
            // An edit may have changed or removed a name, so a member that is not found is passed
            // over. The outputs are read after a successful search alone.
            if (!archive_find_member(name, &library, &start, &size))
                continue;
            // Both values must be known not to be negative before they are converted to size_t,
            // where a negative one would turn into a huge number.
            ASSERT_GE(start, 0);
            ASSERT_GE(size, 0);
            // This also has to hold before the substr below, which throws when the start lies past
            // the end of the string.
            ASSERT_LE(static_cast<std::size_t>(start) + static_cast<std::size_t>(size), bytes.size());
            data_handle* h = dlb_open_data(name, "rb");
            ASSERT_NE(h, nullptr);
            std::string read;
            // The loop ends at the negative end value; a 0xFF byte arrives as 255 and is kept.
            for (int c; (c = dlb_get_char(h)) >= 0;)
                read += static_cast<char>(c);
            EXPECT_EQ(read, bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(size)));
            dlb_close_data(h);
        }
    }
    // The mutations leave some archives whole enough to be read.
    EXPECT_GT(accepted, 0);
}

} // namespace
