// The panic log: the layout of one line and the appending of lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/paniclog.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

class PanicLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        program_state = {};
        game_flags = game_flags_record{};
        set_trouble_dir(trouble.prefix());
    }
    void TearDown() override
    {
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = nullptr;
        msg_history_free();
    }
    static void set_trouble_dir(const std::string& dir)
    {
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = dup_string(dir.c_str());
    }

    scratch_dir trouble;
};

struct mode_case {
    bool debug;
    bool explore;
    const char* line;
};

TEST_F(PanicLog, OneLineCarriesVersionDateTimeUserModeTypeAndReason)
{
    // A few seconds after nine in the morning: the hour keeps its leading zero.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 0;
    when.tm_sec = 5;
    const mode_case cases[] = {
        {false, false, "3.6.6 20240307 090005 1 -: impossible odd object\n"},
        {false, true, "3.6.6 20240307 090005 1 X: impossible odd object\n"},
        {true, false, "3.6.6 20240307 090005 1 D: impossible odd object\n"},
    };
    for (const mode_case& c : cases) {
        game_flags.debug_mode = c.debug;
        game_flags.explore_mode = c.explore;
        char line[256];
        format_paniclog_line(line, sizeof line, "impossible", "odd object", when);
        EXPECT_STREQ(line, c.line);
    }
}

TEST_F(PanicLog, LinesAreAppendedInTheTroubleDirectory)
{
    std::tm noon{};
    noon.tm_year = 2023 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 31;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t when = std::mktime(&noon);
    write_paniclog_at("panic", "first", when);
    write_paniclog_at("savebones", "second", when);
    EXPECT_EQ(read_file_bytes(trouble.file("paniclog")),
              "3.6.6 20231231 120000 1 -: panic first\n"
              "3.6.6 20231231 120000 1 -: savebones second\n");
}

TEST_F(PanicLog, ALogThatCannotBeOpenedIsIgnored)
{
    set_trouble_dir(trouble.prefix() + "missing/");
    write_paniclog("panic", "lost");
    EXPECT_FALSE(std::filesystem::exists(trouble.file("missing")));
    EXPECT_TRUE(recording_port.calls.empty());
}

TEST_F(PanicLog, AReportMadeWhileALineIsWrittenAddsNoLine)
{
    // A trouble folder too long to join makes the file-name code report an
    // internal error, which would log again while this line is written; the
    // line itself then falls back to the current folder.
    set_trouble_dir("/" + std::string(600, 'd') + "/");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(trouble.prefix());
    write_paniclog("panic", "outer");
    std::filesystem::current_path(before);

    const std::string log = read_file_bytes(trouble.file("paniclog"));
    EXPECT_NE(log.find(": panic outer\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("fqname too long"), std::string::npos) << log;
    // The internal error itself was still shown.
    ASSERT_FALSE(recording_port.lines_on(message_window).empty());
    EXPECT_EQ(recording_port.lines_on(message_window)[0].rfind("fqname too long: ", 0), 0u);
}

} // namespace
