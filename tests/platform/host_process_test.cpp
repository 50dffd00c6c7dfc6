// The process and its surroundings: known folders under the XDG rules, the
// program's own path, and the raw standard streams.
#include "platform/host_process.h"

#include <thread>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/scratch.h"

namespace {

// Checks what the process layer reports by changing the real environment, descriptors and a child
// process, then asking it. Environment changes go through env_override, so each value lasts until
// its closing brace and the old one then returns. The folder test runs one table through the same
// four settings of a variable. The stream tests put a pipe in place of a standard descriptor
// through redirect, and the order in which pipe ends are closed decides whether the reading side
// sees an end.
struct folder_case {
    host_folder which;
    const char* variable;
    const char* under_home;
};

constexpr folder_case folder_cases[] = {
    {host_folder::data, "XDG_DATA_HOME", "/.local/share"},
    {host_folder::config, "XDG_CONFIG_HOME", "/.config"},
    {host_folder::state, "XDG_STATE_HOME", "/.local/state"},
};

TEST(HostProcess, KnownFoldersHonourAbsoluteXdgValues)
{
    // A fixed HOME makes the fallback predictable whatever account runs the test: data with no
    // usable variable becomes /home/tester/.local/share.
    env_override home("HOME", "/home/tester");
    for (const folder_case& c : folder_cases) {
        {
            // An absolute value is taken as it stands except for its trailing slash, which the
            // result must not carry.
            env_override set(c.variable, "/xdg/place/");
            EXPECT_EQ(host_known_folder(c.which), "/xdg/place") << c.variable;
        }
        {
            // The XDG rules have a relative path ignored, so this must give the same answer as an
            // empty or unset variable.
            env_override relative(c.variable, "relative/place");
            EXPECT_EQ(host_known_folder(c.which), std::string("/home/tester") + c.under_home) << c.variable;
        }
        {
            env_override empty(c.variable, "");
            EXPECT_EQ(host_known_folder(c.which), std::string("/home/tester") + c.under_home) << c.variable;
        }
        {
            env_override unset(c.variable, nullptr);
            EXPECT_EQ(host_known_folder(c.which), std::string("/home/tester") + c.under_home) << c.variable;
        }
    }
}

TEST(HostProcess, HomeFallsBackToPasswordEntry)
{
    // Neither variable gives an absolute path here, so the answer has to come from the account
    // itself. That home differs by machine, so only its shape is checked.
    env_override home("HOME", "not/absolute");
    env_override data("XDG_DATA_HOME", nullptr);
    std::string folder = host_known_folder(host_folder::data);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.find("not/absolute"), std::string::npos);
}

TEST(HostProcess, SharedFolderSettingWins)
{
    env_override data("XDG_DATA_HOME", "/xdg/data");
    {
        env_override shared("YD_SHARED_DIR", "/srv/ydelvora/");
        EXPECT_EQ(host_known_folder(host_folder::shared_games), "/srv/ydelvora");
    }
    env_override shared("YD_SHARED_DIR", nullptr);
    std::string fallback = host_known_folder(host_folder::shared_games);
    // The expected fallback depends on the machine: /var/games needs both write and search
    // permission for this user, otherwise the XDG data folder set above is used.
    if (::access("/var/games", W_OK | X_OK) == 0)
        EXPECT_EQ(fallback, "/var/games");
    else
        EXPECT_EQ(fallback, "/xdg/data");
}

TEST(HostProcess, ProgramPathAndFolder)
{
    std::string path = host_program_path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
    std::string folder = host_program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder, slash included, must be a prefix of the path with no further slash after it, so
    // folder plus file name gives the path back.
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0);
    EXPECT_EQ(path.find('/', folder.size()), std::string::npos);
}

TEST(HostProcess, EnvironmentAndIds)
{
    EXPECT_EQ(host_process_id(), static_cast<int>(::getpid()));
    EXPECT_FALSE(host_user_name().empty());
    {
        // Starts from an unset variable and also puts back any earlier value, whatever the calls
        // below leave behind.
        env_override clear("YD_TEST_VARIABLE", nullptr);
        EXPECT_EQ(host_getenv("YD_TEST_VARIABLE"), nullptr);
        EXPECT_TRUE(host_setenv("YD_TEST_VARIABLE", "a=b"));
        ASSERT_NE(host_getenv("YD_TEST_VARIABLE"), nullptr);
        EXPECT_STREQ(host_getenv("YD_TEST_VARIABLE"), "a=b");
        EXPECT_TRUE(host_unsetenv("YD_TEST_VARIABLE"));
        EXPECT_EQ(host_getenv("YD_TEST_VARIABLE"), nullptr);
    }
    // An equals sign is legal in a value, as "a=b" shows above, but not in a name, where it would
    // end the name early.
    EXPECT_FALSE(host_setenv("BAD=NAME", "x"));

    std::uint64_t before = host_monotonic_ms();
    host_sleep_ms(20);
    // Only a lower bound is checked, since a sleep may overrun by any amount on a busy machine.
    EXPECT_GE(host_monotonic_ms() - before, 20u);
}

TEST(HostProcess, DebuggerAttachedSeesATracer)
{
    // The child leaves through _exit so that it neither runs the rest of the test program nor
    // flushes output buffers copied from the parent. Its exit code is the result: 0 for tracer
    // seen, 1 for not seen, 3 for ptrace refused.
    pid_t child = ::fork();
    if (child == 0) {
        // The parent becomes the tracer; it never has to act, since the child
        // takes no signal before it exits.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(3);
        ::_exit(host_debugger_attached() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "ptrace is not allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Points a standard descriptor at one end of a pipe for the test's lifetime.
class redirect {
public:
    // The duplicate keeps the original stream open while target_ refers to the replacement.
    // target_ must stay declared before saved_, as members are initialised in that order.
    redirect(int target, int replacement) : target_(target), saved_(::dup(target))
    {
        ::dup2(replacement, target_);
    }
    // Putting the original back also closes the copy of the pipe end held by target_.
    ~redirect()
    {
        ::dup2(saved_, target_);
        ::close(saved_);
    }

private:
    int target_;
    int saved_;
};

TEST(HostProcess, StdoutWriteSendsEveryByteThroughAFullPipe)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Far more than a pipe holds, so the writes come back short and blocked.
    std::string text(1 << 20, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values before repeating, zero and
    // newline among them.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 7);
    std::string got;
    // Reading has to go on during the write: with nobody emptying the pipe, the writer would block
    // for good.
    std::thread reader([&] {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(ends[0], buf, sizeof buf)) > 0)
            got.append(buf, static_cast<std::size_t>(n));
    });
    {
        // This scope must close before ends[1] does its part: read returns 0 only once both write
        // descriptors are gone, and until then join would wait.
        redirect out(STDOUT_FILENO, ends[1]);
        host_stdout_write(text.data(), text.size());
        host_stdout_flush();
    }
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(got, text);
}

TEST(HostProcess, StdinGetcGivesBytesThenEnd)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const char bytes[] = {'\x95', '\x5c', '\xff', '\0', 'a'};
    // Five bytes fit in the pipe's buffer, so this write needs no reader running.
    ASSERT_EQ(::write(ends[1], bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
    ::close(ends[1]);
    redirect in(STDIN_FILENO, ends[0]);
    ::close(ends[0]);
    // 0xFF is a byte, not the end of the stream.
    for (int expected : {0x95, 0x5c, 0xff, 0x00, int('a'), -1, -1})
        EXPECT_EQ(host_stdin_getc(), expected);
    EXPECT_FALSE(host_stdin_is_terminal());
}

} // namespace
