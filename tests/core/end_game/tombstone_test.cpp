// The text tombstone: the name and the year of the finish time, even for a
// finish time the host cannot turn into a date.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/options/file_names.h"
#include "tests/support/recording_port.h"

namespace {

std::int64_t local_time_of(int year, int month, int day, int hour, int minute)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&date));
}

std::vector<std::string> tombstone_lines(std::int64_t when)
{
    install_recording_port(true);
    std::strcpy(player_name, "Hiro");
    constexpr int window = 5;
    text_tombstone(window, 0, when);
    return recording_port.lines_on(window);
}

TEST(TextTombstone, TheFinishTimeDecidesTheYear)
{
    // The last minute of a year: the picture is drawn long after it.
    std::vector<std::string> lines = tombstone_lines(local_time_of(2023, 12, 31, 23, 59));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Hiro");
    EXPECT_EQ(lines[1], "2023");
}

TEST(TextTombstone, AFinishTimeBeyondEveryDateStillGivesAFourDigitYear)
{
    for (std::int64_t when : {INT64_MAX, INT64_MIN}) {
        SCOPED_TRACE(when);
        std::vector<std::string> lines = tombstone_lines(when);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Hiro");
        ASSERT_EQ(lines[1].size(), 4u);
        EXPECT_EQ(lines[1].find_first_not_of("0123456789"), std::string::npos);
    }
}

} // namespace
