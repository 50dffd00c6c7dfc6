// The data packer as the build runs it: UTF-8 sources become Shift_JIS
// members the data library reads back, and a source it cannot pack stops
// the build with a message naming the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/frame/alloc.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "core/religion/religion.h"
#include "platform/host_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// Falls back to the current directory when the variable is unset, since a null pointer must not
// reach the std::string made from the result.
std::string build_dir()
{
    const char* dir = host_getenv("YD_TEST_BUILD_DIR");
    return dir ? dir : ".";
}

class DataPacker : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The library is shut before its prefix string is freed and cleared, so nothing still open
        // can refer to a released folder and the next test starts without one. For a test that
        // opened no library the pointer is null, which free accepts.
        dlb_shutdown();
        std::free(prefix_dirs[DATAPREFIX]);
        prefix_dirs[DATAPREFIX] = nullptr;
    }
    // The packer's exit status; what it said is in messages.
    int pack(const std::string& sources)
    {
        // The shell runs this line: it splits the sources, which source() has already quoted, and
        // sends the packer's error stream to a file for the messages check.
        const std::string command = build_dir() + "/tools/data_packer " + out.file("dvdat366") + " " + sources
            + " 2>" + out.file("said");
        int status = std::system(command.c_str());
        messages = read_file_bytes(out.file("said"));
        return status;
    }
    std::string source(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps \r\n and invalid bytes as given. The temporary stream closes at the
        // end of the statement, so the file is complete before pack() runs.
        std::ofstream(src.file(name), std::ios::binary) << bytes;
        return "'" + src.file(name) + "'";
    }
    bool open_library(const std::string& folder)
    {
        prefix_dirs[DATAPREFIX] = dup_string(folder.c_str());
        return dlb_init();
    }
    std::string member(const char* name)
    {
        std::string bytes;
        data_handle* h = dlb_open_data(name, "rb");
        // A missing member gives a text of its own, so a failed comparison tells it apart from an
        // empty member.
        if (!h)
            return "(none)";
        for (int c; (c = dlb_get_char(h)) >= 0;)
            bytes += static_cast<char>(c);
        dlb_close_data(h);
        return bytes;
    }

    scratch_dir src, out;
    std::string messages;
};

TEST_F(DataPacker, MembersAreShiftJisAsTheGameReadsThem)
{
    ASSERT_EQ(pack(source("dungeon", "\xE8\xBF\xB7\xE5\xAE\xAE\r\nline\n") + " " + source("data", "x\n")), 0) << messages;
    ASSERT_TRUE(open_library(out.prefix()));
    EXPECT_EQ(member("dungeon"), "迷宮\r\nline\n");    // the literal is compiled to Shift_JIS
    // The source was named "data", so finding it as "Data" shows that the lookup ignores case.
    EXPECT_EQ(member("Data"), "x\n");
}

TEST_F(DataPacker, NoSourcesGiveAnEmptyLibrary)
{
    ASSERT_EQ(pack(""), 0) << messages;
    EXPECT_EQ(read_file_bytes(out.file("dvdat366")), "1 0 0 0 11\n");
    EXPECT_TRUE(open_library(out.prefix()));
}

struct refused_source {
    const char* name;
    const char* bytes;
    const char* message;  // after the source's path
};

TEST_F(DataPacker, SourcesItCannotPackStopTheBuildWithTheirName)
{
    // The second case is good on its first line and has 0xFF, which no UTF-8 text contains, on its
    // second, hence ":2:" in the message.
    const refused_source cases[] = {
        {"two words", "text\n", ": the member name holds a blank\n"},
        {"bad", "fine\n\xFF\n", ":2: not UTF-8 text that Shift_JIS can hold\n"},
    };
    for (const refused_source& c : cases) {
        EXPECT_NE(pack(source(c.name, c.bytes)), 0) << c.name;
        EXPECT_EQ(messages, src.file(c.name) + c.message);
        EXPECT_FALSE(std::filesystem::exists(out.file("dvdat366"))) << c.name;
    }
    // Quoted by hand because source() would create the file.
    EXPECT_NE(pack("'" + src.file("missing") + "'"), 0);
    EXPECT_EQ(messages, src.file("missing") + ": cannot read the file\n");
}

TEST_F(DataPacker, HallucinatoryNamesArePackedScrambledAfterTheirFirstLine)
{
    // "# 名前\n" then "=幻" and "猫又"; the random-line reader gives the
    // lines back as they were written.
    ASSERT_EQ(pack(source("bogusmon", "# \xE5\x90\x8D\xE5\x89\x8D\n=\xE5\xB9\xBB\r\n\xE7\x8C\xAB\xE5\x8F\x88\n")), 0)
        << messages;
    ASSERT_TRUE(open_library(out.prefix()));
    // Two buffers, because both scrambled texts are used in the one expression below.
    char first[16], second[16];
    const std::string stored = member("bogusmon");
    EXPECT_EQ(stored, std::string("# 名前\n") + scramble_text("=幻", first) + "\r\n" + scramble_text("猫又", second) + "\n");
    std::string seen;
    char line[256];
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        init_isaac64(seed, rn2);
        // The bar marks where each line ends, so finding "=幻|" also proves that the \r before the
        // line feed was dropped.
        seen += std::string(random_file_line("bogusmon", line, rn2)) + "|";
    }
    EXPECT_NE(seen.find("=幻|"), std::string::npos) << seen;
    EXPECT_NE(seen.find("猫又|"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("名前"), std::string::npos) << seen;
}

TEST_F(DataPacker, TheBuildPutsTheLibraryBesideTheProgram)
{
    EXPECT_TRUE(std::filesystem::exists(build_dir() + "/bin/Ydelvora"));
    EXPECT_TRUE(open_library(build_dir() + "/bin/"));
}

} // namespace
