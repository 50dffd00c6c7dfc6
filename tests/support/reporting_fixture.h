// A fixture for suites whose code may report an internal error: reports
// print through the recording port's raw_print and the panic log goes to a
// folder of the test's own, both put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/options/file_names.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

class ReportingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(false);
        saved_trouble_prefix = prefix_dirs[TROUBLEPREFIX];
        std::snprintf(trouble, sizeof trouble, "%s", scratch.prefix().c_str());
        prefix_dirs[TROUBLEPREFIX] = trouble;
    }
    void TearDown() override { prefix_dirs[TROUBLEPREFIX] = saved_trouble_prefix; }

    // Every text shown so far, a line each: in the message window, or as raw
    // text before the windows are up.
    static std::string reports()
    {
        std::string all;
        for (port_call_kind kind : {port_call_kind::putstr, port_call_kind::raw_print})
            for (const std::string& line : recording_port.texts(kind))
                all += line + "\n";
        return all;
    }

    scratch_dir scratch;
    char trouble[512];
    char* saved_trouble_prefix = nullptr;
};
