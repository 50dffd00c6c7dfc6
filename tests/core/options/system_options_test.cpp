// The system options: the sysconf statements' ranges, the WIZARDS list,
// the DEBUGFILES filter and the check that "sysconf" exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/options/config_errors.h"
#include "core/options/debug_trace.h"
#include "core/options/sysconf_statements.h"
#include "core/options/system_options.h"
#include "platform/host_process.h"
#include "tests/core/options/config_test_files.h"

namespace {

using SystemOptions = ConfigFiles;

// These values hold before any statement is read. The range rows in the next test rely on some of
// them: a refused ENTRYMAX must leave 100 and a refused PERSMAX must leave 3.
TEST_F(SystemOptions, DefaultsWithoutAnyStatement)
{
    EXPECT_EQ(system_options.persmax, 3);
    EXPECT_EQ(system_options.entrymax, 100);
    EXPECT_EQ(system_options.pointsmin, 1);
    EXPECT_EQ(system_options.pers_is_uid, 0);
    EXPECT_EQ(system_options.seduce, 1);
    EXPECT_EQ(system_options.check_save_uid, 1);
    EXPECT_EQ(system_options.check_player_name, 0);
    EXPECT_EQ(system_options.statue_name_rank, 10);
    EXPECT_EQ(system_options.bones_pools, 0);
}

TEST_F(SystemOptions, RangedStatementsStoreOrRefuseWithOneFullStop)
{
    // Each row carries a pointer to the member it affects, so one loop can check different fields
    // through system_options.*r.member.
    struct row {
        sysconf_field field;
        const char* value;
        bool accepted;
        std::int32_t system_options_record::*member;
        int stored;             // the field afterwards
        const char* error;      // when refused
    };
    // A refused value leaves the default in place: "9" for ENTRYMAX is below 10, so the field
    // stays 100. BONES_POOLS is the exception among the ranged fields here, because it accepts the
    // text and clamps it, 25 to 10 and -3 to 0. Where error is null the row makes no claim about
    // messages, even if the value is refused, as with "-1" for MAXPLAYERS.
    const row rows[] = {
        {sysconf_field::entrymax, "9", false, &system_options_record::entrymax, 100,
         "config_error_add: Illegal value in ENTRYMAX (minimum is 10)."},
        {sysconf_field::entrymax, "10", true, &system_options_record::entrymax, 10, nullptr},
        {sysconf_field::max_players, "26", false, &system_options_record::max_players, 0,
         "config_error_add: Illegal value in MAXPLAYERS (maximum is 25)."},
        {sysconf_field::max_players, "-1", false, &system_options_record::max_players, 0, nullptr},
        {sysconf_field::max_players, "0", true, &system_options_record::max_players, 0, nullptr},
        {sysconf_field::pers_is_uid, "2", false, &system_options_record::pers_is_uid, 0,
         "config_error_add: Illegal value in PERS_IS_UID (must be 0 or 1)."},
        {sysconf_field::persmax, "0", false, &system_options_record::persmax, 3, nullptr},
        {sysconf_field::accessibility, "1", true, &system_options_record::accessibility, 1, nullptr},
        {sysconf_field::portable_device_paths, "7", false,
         &system_options_record::portable_device_paths, 0,
         "config_error_add: Illegal value in portable_device_paths (not 0,1)."},
        // Read as atoi reads: blanks skipped, trailing text ignored, no digits 0;
        // digits beyond the int's range are held at its limit.
        {sysconf_field::bones_pools, "25", true, &system_options_record::bones_pools, 10, nullptr},
        {sysconf_field::bones_pools, "-3", true, &system_options_record::bones_pools, 0, nullptr},
        {sysconf_field::bones_pools, " 1 pool", true, &system_options_record::bones_pools, 1, nullptr},
        {sysconf_field::pointsmin, "99999999999999999999", true, &system_options_record::pointsmin,
         2147483647, nullptr},
        {sysconf_field::check_save_uid, "none", true, &system_options_record::check_save_uid, 0,
         nullptr},
    };
    for (const row& r : rows) {
        // Resetting for each row keeps a value stored by an earlier one, such as ENTRYMAX 10, from
        // passing for the default.
        sysconf_defaults();
        recording_port.calls.clear();
        EXPECT_EQ(set_sysconf_field(r.field, r.value, false), r.accepted) << r.value;
        EXPECT_EQ(system_options.*r.member, r.stored) << r.value;
        if (r.error) {
            EXPECT_EQ(printed(), (std::vector<std::string>{r.error})) << r.value;
        }
    }
}

TEST_F(SystemOptions, WizardsGetAFormattedListUnlessEveryoneIsOne)
{
    EXPECT_TRUE(set_sysconf_field(sysconf_field::wizards, "ann bob cy", false));
    // The names separated by blanks are joined for use in a sentence, with commas and a final
    // "or".
    EXPECT_STREQ(system_options.wizard_list, "ann, bob, or cy");
    EXPECT_TRUE(set_sysconf_field(sysconf_field::wizards, "*", false));
    EXPECT_STREQ(system_options.wizards, "*");
    // The old list stays: only a list of names rebuilds it.
    EXPECT_STREQ(system_options.wizard_list, "ann, bob, or cy");
    // Drops the list built from the three names, so the null checks below show that neither "*"
    // nor an empty value builds one.
    sysconf_free();
    EXPECT_TRUE(set_sysconf_field(sysconf_field::wizards, "*", false));
    EXPECT_EQ(system_options.wizard_list, nullptr);
    EXPECT_TRUE(set_sysconf_field(sysconf_field::wizards, "", false));
    EXPECT_EQ(system_options.wizard_list, nullptr);
}

// Runs each test without DEBUGFILES in the environment and puts the user's value back afterwards.
// The variable overrides the sysconf setting, so one left over from the shell would decide the
// results.
class DebugFiles : public ConfigFiles {
protected:
    void SetUp() override
    {
        ConfigFiles::SetUp();
        const char* old = host_getenv("DEBUGFILES");
        // Kept apart from the saved text so that a variable set to nothing can be told from one
        // that was not set at all.
        had_env_ = old != nullptr;
        // The value is copied before the variable is removed, because the pointer from the
        // environment need not stay valid after that.
        if (old)
            saved_env_ = old;
        host_unsetenv("DEBUGFILES");
    }
    void TearDown() override
    {
        if (had_env_)
            host_setenv("DEBUGFILES", saved_env_.c_str());
        else
            host_unsetenv("DEBUGFILES");
        ConfigFiles::TearDown();
    }

private:
    bool had_env_ = false;
    std::string saved_env_;
};

TEST_F(DebugFiles, TagsStandAsWholeWordsOrMatchAsPatterns)
{
    struct row {
        const char* setting;
        const char* tag;
        bool wildcards;
        bool shown;
    };
    // Without wildcards the tag must stand in the setting as a whole word: a blank or a slash
    // separates words, a letter or an underscore does not. With wildcards the setting is a pattern
    // for the tag, and its '*' also runs across slashes. An empty setting or an empty tag shows
    // nothing.
    const row rows[] = {
        {"files sp_lev", "files", false, true},
        {"files sp_lev", "lev", false, false},    // an underscore precedes it
        {"files sp_lev", "file", false, false},   // a letter follows it
        {"a/files", "files", false, true},
        {"*", "core/frame/date_utils.cpp", true, true},
        {"*", "core/frame/date_utils.cpp", false, false},
        {"core/frame/*.cpp", "core/frame/date_utils.cpp", true, true},
        {"", "files", true, false},
        {"files", "", true, false},
    };
    for (const row& r : rows) {
        sysconf_defaults();
        ASSERT_TRUE(set_sysconf_field(sysconf_field::debug_files, r.setting, false));
        EXPECT_EQ(debug_file_enabled(r.tag, r.wildcards), r.shown) << r.setting << " / " << r.tag;
        // The setting's string is released within the loop, before the next row calls
        // sysconf_defaults.
        sysconf_free();
    }
}

TEST_F(DebugFiles, TheEnvironmentWinsOverSysconf)
{
    host_setenv("DEBUGFILES", "fromenv");
    EXPECT_TRUE(debug_file_enabled("fromenv", false));
    EXPECT_TRUE(set_sysconf_field(sysconf_field::debug_files, "fromfile", false));
    // The environment value replaces the sysconf one entirely; the two are not merged, so a tag
    // named only in sysconf stays off even though it was set later.
    EXPECT_FALSE(debug_file_enabled("fromfile", false));
    EXPECT_TRUE(debug_file_enabled("fromenv", false));
}

TEST_F(DebugFiles, TracesGoToTheTroubleFolderOnlyWhenTheFilterTakesThem)
{
    ASSERT_TRUE(set_sysconf_field(sysconf_field::debug_files, "core/frame/*", false));
    // This path is outside core/frame, so the filter drops it and the file compared below holds
    // just the second trace. A trace line is the tag, a colon, a blank and the formatted text.
    debug_trace("core/options/elsewhere.cpp", "%s", "dropped");
    debug_trace("core/frame/date_utils.cpp", "produced %s", "20260101");
    EXPECT_EQ(read_file_bytes(dir.file("debugtrace")),
              "core/frame/date_utils.cpp: produced 20260101\n");
}

TEST_F(SystemOptions, AMissingSysconfEndsTheProgramWithOne)
{
    // EXPECT_EXIT runs the call in a child process and matches what that child writes to stderr,
    // so the port has to echo its raw prints there.
    recording_port.echo_raw_to_stderr = true;
    EXPECT_EXIT(require_sysconf(), testing::ExitedWithCode(1), "Unable to open SYSCF_FILE\\.");
    write_file("sysconf", "# present\n");
    // With the file present the call returns instead of ending the program, and the sysconf prefix
    // is marked as fixed from then on.
    require_sysconf();
    EXPECT_TRUE(prefix_fixed[SYSCONFPREFIX]);
}

} // namespace
