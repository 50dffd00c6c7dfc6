// A bounded mutation fuzz of the real program's command line: argument
// vectors grown from valid ones by a fixed-seed stream of changes, each run
// as a process of its own in a fresh HOME without a terminal. Whatever the
// arguments, the program ends by exiting with 0 or 1, never by a signal,
// within its time, and without a sanitizer's report.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/sys/windows/program_run.h"

namespace {

const std::vector<std::vector<std::string>> seeds = {
    {"-u", "Yuki", "-@"},
    {"-s"},
    {"--version"},
    {"-d", "/tmp", "-u", "Ken"},
    {"-pValkyrie", "-rhuman", "-gfemale", "-alawful", "-n"},
    {"-debug:immediateflips,!test", "-windows:cursorblink", "-s"},
    {"-wtty", "-X", "-uあなた"},
    {"-version:paste"},
    {"-?"},
    {"-Samurai", "-D", "wizard"},
};

// Bytes worth trying in an argument: separators, dashes, the two ASCII
// bytes that can be the second byte of a Shift_JIS character, lead bytes,
// and a few that are no character at all.
const std::string interesting = ":=,-!@?/\\|\x81\x82\x9f\xe0\xfc\x80\xa0\xff% \t";

std::vector<std::string> mutate(std::vector<std::string> args, std::mt19937& random)
{
    std::uniform_int_distribution<int> what(0, 6);
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int n = 0; n < changes; ++n) {
        if (args.empty())
            args.emplace_back("-");
        std::string& arg = args[random() % args.size()];
        const char byte = interesting[random() % interesting.size()];
        switch (what(random)) {
        case 0:
            if (!arg.empty())
                arg[random() % arg.size()] = byte;
            break;
        case 1:
            arg.insert(arg.begin() + static_cast<long>(random() % (arg.size() + 1)), byte);
            break;
        case 2:
            arg.resize(random() % (arg.size() + 1));
            break;
        case 3:
            args.insert(args.begin() + static_cast<long>(random() % (args.size() + 1)), arg);
            break;
        case 4:
            if (args.size() > 1)
                args.erase(args.begin() + static_cast<long>(random() % args.size()));
            break;
        case 5:
            arg += std::string(100 + random() % 300, static_cast<char>('a' + random() % 26));
            break;
        default:
            args.push_back(args[random() % args.size()]);
            break;
        }
    }
    return args;
}

std::string shown(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args)
        text += "[" + a + "] ";
    return text;
}

TEST(CommandLineFuzz, EveryMutatedCommandLineEndsCleanly)
{
    std::mt19937 random(20240611);
    constexpr int cases = 48;
    for (int i = 0; i < cases; ++i) {
        const std::vector<std::string> args = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        scratch_dir home;
        const host_child_result r = run_program(home, args);
        ASSERT_TRUE(r.started);
        EXPECT_FALSE(r.timed_out) << shown(args);
        EXPECT_EQ(r.signal, 0) << shown(args) << "\n" << r.output;
        EXPECT_TRUE(r.exit_status == 0 || r.exit_status == 1) << shown(args) << "\n" << r.output;
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << shown(args) << "\n" << r.output;
        EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << shown(args) << "\n" << r.output;
    }
}

} // namespace
