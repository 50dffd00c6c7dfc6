// The panic-log writer.
#include "core/options/paniclog.h"

#include <cstdio>

#include "core/frame/version.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"

namespace {

// A report made while a line is being written (the file-name code can report
// an internal error of its own) is dropped rather than nested.
bool writing_paniclog = false;

char mode_letter()
{
    if (game_flags.debug_mode)
        return 'D';
    if (game_flags.explore_mode)
        return 'X';
    return '-';
}

} // namespace

void format_paniclog_line(char* buf, std::size_t size, const char* type, const char* reason,
                          const std::tm& when)
{
    char version[32];
    long date = (when.tm_year + 1900L) * 10000L + (when.tm_mon + 1) * 100L + when.tm_mday;
    long time_of_day = when.tm_hour * 10000L + when.tm_min * 100L + when.tm_sec;
    // The user number is always 1: the program keeps no user ids.
    std::snprintf(buf, size, "%s %08ld %06ld %d %c: %s %s\n", short_version_text(version), date,
                  time_of_day, 1, mode_letter(), type ? type : "", reason ? reason : "");
}

void write_paniclog_at(const char* type, const char* reason, std::time_t when)
{
    if (writing_paniclog)
        return;
    writing_paniclog = true;
    std::FILE* log = std::fopen(fqname("paniclog", TROUBLEPREFIX, 3), "a");
    if (log) {
        std::tm local{};
        if (const std::tm* broken = std::localtime(&when))
            local = *broken;
        char line[2048];
        format_paniclog_line(line, sizeof line, type, reason, local);
        std::fputs(line, log);
        std::fclose(log);
    }
    writing_paniclog = false;
}

void write_paniclog(const char* type, const char* reason)
{
    write_paniclog_at(type, reason, std::time(nullptr));
}
