// The configuration-error collection as the player sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/options/config_errors.h"

namespace {

// Two hooks stand in for raw printing and waiting, so the tests see what is shown and how often
// the player is made to wait. A collection opens with config_error_begin, takes lines and errors,
// and closes with config_error_end, which returns its error count.
std::vector<std::string> printed;
int waits = 0;
void record_print(const char* text) { printed.emplace_back(text); }
void count_wait() { ++waits; }

class ConfigErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole record is copied first, since the copy would overwrite the two hooks.
        live_port = *get_safe_port_record(0);
        live_port.raw_print = record_print;
        live_port.wait_synch = count_wait;
        windows_up = false;
        printed.clear();
        waits = 0;
    }
};

TEST_F(ConfigErrors, ShowTheLineOnceThenEachErrorThenTheSum)
{
    config_error_begin(true, "sysconf", false);
    for (int line = 1; line < 7; ++line)
        ASSERT_TRUE(config_error_line("# fine"));
    ASSERT_TRUE(config_error_line("WIZARDS=*"));
    config_error_printf("first %s", "problem");
    config_error_add("second problem");
    EXPECT_EQ(config_error_end(), 2);
    EXPECT_EQ(printed, (std::vector<std::string>{
        "\nWIZARDS=*", " * Line 7: first problem.", " * Line 7: second problem.",
        "\n2 errors in sysconf.\n"}));
    EXPECT_EQ(waits, 1);
}

TEST_F(ConfigErrors, OneErrorHasNoPluralAndAnEmptySourceUsesTheFileName)
{
    config_error_begin(false, nullptr, false);
    config_error_add("");
    EXPECT_EQ(config_error_end(), 1);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[1], " * Unknown error.");
    // Only the start is compared, because the file name follows it.
    EXPECT_EQ(printed[2].substr(0, 11), "\n1 error in");
}

TEST_F(ConfigErrors, SecureCollectionHidesTheLineAndStopsAfterTheFirstError)
{
    config_error_begin(true, ".ydelvorarc", true);
    ASSERT_TRUE(config_error_line("OPTIONS=secret"));
    config_error_add("bad option");
    // False tells the reader to stop.
    EXPECT_FALSE(config_error_line("OPTIONS=more"));
    config_error_end();
    EXPECT_EQ(printed[0], "Error: bad option.");
}

TEST_F(ConfigErrors, NestedCollectionsCountApart)
{
    config_error_begin(true, "outer", false);
    config_error_begin(true, "symbols", false);
    config_error_add("inner");
    // Ending the inner collection returns to the outer one, whose count is still 0.
    EXPECT_EQ(config_error_end(), 1);
    EXPECT_EQ(config_error_end(), 0);
    EXPECT_EQ(config_error_end(), 0);  // nothing open any more
}

TEST_F(ConfigErrors, WithoutACollectionBeforeThePortIsUp)
{
    config_error_add("late");
    windows_up = false;
    ASSERT_EQ(printed.size(), 1u);
    // With no collection open the error is printed at once, under the function's own name.
    EXPECT_EQ(printed[0], "config_error_add: late.");
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(config_error_line("no collection"));
}

} // namespace
