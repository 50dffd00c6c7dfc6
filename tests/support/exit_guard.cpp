// A test that ends the whole test program (a hero who dies calls exit) would
// otherwise leave with status 0, and the runner would count every case it
// never reached, and the one it was in, as passed. The guard turns such an
// exit into a failure. Children made on purpose (death tests, isolated fuzz
// cases) run in other processes and keep their own exit status.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

pid_t test_program_pid = 0;

void fail_exit_inside_test()
{
    if (getpid() != test_program_pid || testing::internal::InDeathTestChild())
        return;
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    if (!running)
        return;
    std::fprintf(stderr, "FAILED: %s.%s ended the test program\n", running->test_suite_name(), running->name());
    std::fflush(stderr);
    std::_Exit(1);
}

const bool guard_installed = [] {
    test_program_pid = getpid();
    return std::atexit(fail_exit_inside_test) == 0;
}();

} // namespace
