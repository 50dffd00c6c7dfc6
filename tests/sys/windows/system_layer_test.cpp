// The shared system layer: environment references, separators, the waits,
// the fatal system error, the abort and the seed from the system's random source.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "platform/host_process.h"
#include "platform/host_random.h"
#include "sys/windows/system_layer.h"
#include "tests/support/program_hooks_fake.h"
#include "tests/support/scratch_dir.h"

namespace {

struct env_case {
    const char* text;
    const char* expected;
};

class ExpandEnvRefs : public ::testing::TestWithParam<env_case> {};

TEST_P(ExpandEnvRefs, ReplacesEachReference)
{
    // Both variables are set up again for each case, so no case depends on the order in which they
    // run.
    setenv("YD_APPDATA", "/home/u/data", 1);
    unsetenv("YD_UNSET");
    char buf[256];
    EXPECT_STREQ(expand_env_refs(GetParam().text, buf), GetParam().expected);
}

// An unset variable expands to nothing. A reference without its closing percent sign is dropped
// together with the rest of the text, so "keep/%YD_APPDATA" gives "keep/". A backslash after a
// two-byte character is copied unchanged and does not hide the reference behind it.
INSTANTIATE_TEST_SUITE_P(Cases, ExpandEnvRefs, ::testing::Values(
    env_case{"%YD_APPDATA%/x", "/home/u/data/x"},
    env_case{"%YD_UNSET%/x", "/x"},
    env_case{"keep/%YD_APPDATA", "keep/"},
    env_case{"", ""},
    env_case{"表\\%YD_APPDATA%", "表\\/home/u/data"}));

TEST(ExpandEnvRefs, StaysWithinTheBuffer)
{
    std::string value(300, 'v');
    setenv("YD_LONG", value.c_str(), 1);
    char buf[256];
    // Expanded in full this would be 200 + 300 + 100 = 600 bytes. The result must fit in 255 plus
    // the terminator, and the 200 bytes before the reference must survive the cut.
    std::string text = std::string(200, 'a') + "%YD_LONG%" + std::string(100, 'b');
    expand_env_refs(text.c_str(), buf);
    EXPECT_LE(std::string(buf).size(), 255u);
    EXPECT_EQ(std::string(buf).substr(0, 200), std::string(200, 'a'));
}

TEST(ExpandEnvRefs, NeverCutsATwoByteCharacter)
{
    char buf[256];
    // 254 + 2 bytes would leave no room for the terminator, so the character is dropped whole.
    // Copying stops there: the "b" would still fit as byte 255 but is not taken.
    std::string text = std::string(254, 'a') + "表b";
    EXPECT_EQ(std::string(expand_env_refs(text.c_str(), buf)), std::string(254, 'a'));
    // Here 253 + 2 = 255 bytes fit exactly with the terminator, so the character stays and only
    // the "b" is lost.
    text = std::string(253, 'a') + "表b";
    EXPECT_EQ(std::string(expand_env_refs(text.c_str(), buf)), std::string(253, 'a') + "表");
}

// A second call must change nothing, so callers may append without looking first. A name ending in
// a colon and an empty name get no separator; a slash added to the empty one would turn it into
// the root folder.
TEST(AppendSeparator, AddsOneOnlyWhereNeeded)
{
    char folder[32] = "games";
    append_separator(folder);
    EXPECT_STREQ(folder, "games/");
    append_separator(folder);
    EXPECT_STREQ(folder, "games/");
    char drive[8] = "C:";
    append_separator(drive);
    EXPECT_STREQ(drive, "C:");
    char empty[4] = "";
    append_separator(empty);
    EXPECT_STREQ(empty, "");
    // The second byte of "表" is 0x5C, yet the name ends in a letter.
    char kanji[16] = "ゲーム表";
    append_separator(kanji);
    EXPECT_STREQ(kanji, "ゲーム表/");
}

// The print hook receives only the text, so the recorded lines have to live outside the test. Each
// test using them clears them first.
std::vector<std::string> printed;
void record_print(const char* text) { printed.emplace_back(text); }

TEST(WaitForEnter, PrintsNothingWithoutPauseAtExit)
{
    live_port = *get_safe_port_record(0);
    // The hook is replaced after the whole record is copied in; the other way round the copy would
    // overwrite it.
    live_port.raw_print = record_print;
    printed.clear();
    pause_at_exit = false;
    wait_for_enter("to continue");
    EXPECT_TRUE(printed.empty());
    pause_at_exit = true;
    wait_for_enter("to continue");
    // Cleared before the check, so the flag does not stay set for later tests. The expected line
    // shows that the caller supplies only the middle: "to continue" becomes "Hit <Enter> to
    // continue."
    pause_at_exit = false;
    EXPECT_EQ(printed, std::vector<std::string>{"Hit <Enter> to continue."});
}

// The pattern is anchored at both ends, so anything else written to standard error fails the test.
// The message takes printf-style arguments.
TEST(FatalErrorExit, ConsolePortPrintsBetweenLineEndsAndExitsWithOne)
{
    live_port = port_procs{};
    live_port.name = "tty";
    windows_up = false;
    EXPECT_EXIT(fatal_error_exit("Unable to create directory '%s'", "/x"),
                ::testing::ExitedWithCode(1), "^\nUnable to create directory '/x'\n$");
}

// In debug mode the abort offers a breakpoint: 'y' stops as on a trap,
// anything else aborts.
TEST(AbortProgram, OffersTheBreakpointOnlyInDebugMode)
{
    struct abort_case {
        bool debug_mode;
        char key;
        int signal;
    };
    // Either case of the letter is accepted. The last row types 'y' outside debug mode and must
    // still abort, so the key has no effect there.
    const abort_case cases[] = {{true, 'y', SIGTRAP}, {true, 'Y', SIGTRAP}, {true, 'n', SIGABRT},
                                {false, 'y', SIGABRT}};
    for (const abort_case& c : cases) {
        live_port = port_procs{};
        windows_up = false;
        game_flags.debug_mode = c.debug_mode;
        // The child gets its key through a pipe put in place of standard input. The byte is
        // written before the program reads, so it cannot block waiting for it. A failed setup
        // exits with 2, which cannot pass for death by signal.
        EXPECT_EXIT(
            {
                int keys[2];
                if (::pipe(keys) != 0 || ::write(keys[1], &c.key, 1) != 1 || ::dup2(keys[0], 0) < 0)
                    std::_Exit(2);
                abort_program();
            },
            ::testing::KilledBySignal(c.signal), "")
            << c.key << (c.debug_mode ? " in debug mode" : "");
    }
    game_flags.debug_mode = false;
}

// The random source as a test seed sets it, the panic log in a folder of the
// test's own; both are put back afterwards.
class RandomSeed : public ::testing::Test {
protected:
    // The seed text is copied because setting the variable later may invalidate the pointer. A
    // separate flag tells an unset variable from an empty one. The log folder is a heap copy
    // because TearDown frees it.
    void SetUp() override
    {
        const char* seed = host_getenv("YD_TEST_SEED");
        had_seed = seed != nullptr;
        if (seed)
            saved_seed = seed;
        saved_trouble = prefix_dirs[TROUBLEPREFIX];
        prefix_dirs[TROUBLEPREFIX] = dup_string(trouble.prefix().c_str());
        strong_seed = false;
    }
    // The variable is put back before the source is reset, the same order as in use_source. The
    // test's own folder string is freed before the saved pointer returns to the table.
    void TearDown() override
    {
        if (had_seed)
            host_setenv("YD_TEST_SEED", saved_seed.c_str());
        else
            host_unsetenv("YD_TEST_SEED");
        host_random_reset_for_tests();
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = saved_trouble;
        strong_seed = false;
    }
    // Setting the same seed again restarts the sequence from its first byte, which the next test
    // relies on.
    static void use_source(const char* seed)
    {
        host_setenv("YD_TEST_SEED", seed);
        host_random_reset_for_tests();
    }

    scratch_dir trouble;
    bool had_seed = false;
    std::string saved_seed;
    char* saved_trouble = nullptr;
};

TEST_F(RandomSeed, ASeedFromTheSourceIsStrong)
{
    use_source("4242");
    std::uint32_t expected = 0;
    ASSERT_TRUE(host_random_bytes(&expected, sizeof expected));
    // Rewinds the source after the draw above, so that sys_random_seed must return the same first
    // four bytes.
    use_source("4242");
    EXPECT_EQ(sys_random_seed(), expected);
    EXPECT_TRUE(strong_seed);
    EXPECT_EQ(read_file_bytes(trouble.file("paniclog")), "");
}

TEST_F(RandomSeed, WithoutTheSourceTheClockSeedsAndTheLogSaysWhy)
{
    use_source("not a number");  // makes every draw from the source fail
    // The clock may tick during the call, so the seed is checked against a reading on either side
    // and not against one value.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t seed = sys_random_seed();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
    EXPECT_FALSE(strong_seed);
    const std::string log = read_file_bytes(trouble.file("paniclog"));
    EXPECT_NE(log.find(": sys_random_seed Other failure than algorithm not avail\n"), std::string::npos) << log;
}

} // namespace
