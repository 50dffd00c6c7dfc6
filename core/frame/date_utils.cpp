// Dates and times in local time: the numbers and texts written into the save
// file, the panic log and the score files, and the calendar checks of the
// turn loop (moon phase, Friday the 13th, night and midnight).
#include "core/frame/utilities.h"

#include <cstdio>
#include <cstring>

#include "core/options/debug_trace.h"

namespace {

constexpr const char* date_trace_tag = "core/frame/date_utils.cpp";

std::tm local_of(std::int64_t t)
{
    std::time_t when = t ? static_cast<std::time_t>(t) : std::time(nullptr);
    std::tm* lt = std::localtime(&when);
    return lt ? *lt : std::tm{};
}

bool leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

// The decimal number of n digits at text; -1 when a byte is not a digit.
int digits_value(const char* text, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (!is_digit_char(text[i]))
            return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

} // namespace

std::int64_t current_time()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::tm local_now()
{
    return local_of(0);
}

long date_as_yyyymmdd(std::int64_t t)
{
    std::tm lt = local_of(t);
    long year = lt.tm_year < 70 ? lt.tm_year + 2000L : lt.tm_year + 1900L;
    return year * 10000L + (lt.tm_mon + 1) * 100L + lt.tm_mday;
}

long time_as_hhmmss(std::int64_t t)
{
    std::tm lt = local_of(t);
    return lt.tm_hour * 10000L + lt.tm_min * 100L + lt.tm_sec;
}

const char* yyyymmddhhmmss(std::int64_t t)
{
    static char buf[32];
    std::tm lt = local_of(t);
    long year = lt.tm_year <= 69 ? lt.tm_year + 2000L : lt.tm_year + 1900L;
    std::snprintf(buf, sizeof buf, "%04ld%02d%02d%02d%02d%02d", year, lt.tm_mon + 1, lt.tm_mday,
                  lt.tm_hour, lt.tm_min, lt.tm_sec);
    debug_trace(date_trace_tag, "yyyymmddhhmmss() produced date string %s", buf);
    return buf;
}

std::int64_t time_from_yyyymmddhhmmss(const char* text)
{
    if (!text || std::strlen(text) != 14)
        return 0;
    int year = digits_value(text, 4);
    int month = digits_value(text + 4, 2);
    int day = digits_value(text + 6, 2);
    int hour = digits_value(text + 8, 2);
    int minute = digits_value(text + 10, 2);
    int second = digits_value(text + 12, 2);
    // Out-of-range fields would be carried silently into the next month or
    // day by the conversion; such a text names no time at all.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return 0;
    std::tm lt = local_now();
    lt.tm_year = year - 1900;
    lt.tm_mon = month - 1;
    lt.tm_mday = day;
    lt.tm_hour = hour;
    lt.tm_min = minute;
    lt.tm_sec = second;
    // Whether summer time applies is the named date's business, not today's.
    lt.tm_isdst = -1;
    std::time_t when = std::mktime(&lt);
    if (when == static_cast<std::time_t>(-1)) {
        debug_trace(date_trace_tag, "time_from_yyyymmddhhmmss(%s) would have returned -1", text);
        return 0;
    }
    return static_cast<std::int64_t>(when);
}

int moon_phase_on(const std::tm& date)
{
    int d = date.tm_yday;
    int g = date.tm_year % 19 + 1;  // the golden number
    int e = (11 * g + 18) % 30;     // the epact
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    return ((((d + e) * 6 + 11) % 177) / 22) & 7;
}

int moon_phase()
{
    return moon_phase_on(local_now());
}

bool is_friday_13th_on(const std::tm& date)
{
    return date.tm_wday == 5 && date.tm_mday == 13;
}

bool is_friday_13th()
{
    return is_friday_13th_on(local_now());
}

bool at_night()
{
    int hour = local_now().tm_hour;
    return hour < 6 || hour > 21;
}

bool at_midnight()
{
    return local_now().tm_hour == 0;
}
