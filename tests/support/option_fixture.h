// A fixture for suites that parse option texts: built-in defaults, a
// recording port with its windows down (so every message, collection or
// not, arrives as a raw print) and a configuration-error collection open.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/symbols.h"
#include "core/options/config_errors.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "tests/support/recording_port.h"

class OptionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(false);
        game_flags = game_flags_record{};
        iflags = iflags_record{};
        clear_primary_overrides();
        clear_rogue_overrides();
        config_error_begin(false, "test", false);
    }
    void TearDown() override
    {
        config_error_end();
        free_option_texts();
        clear_symset_entry(symset_primary, true);
        clear_symset_entry(symset_rogue, true);
    }

    // Parses a copy of text as start-up options.
    bool parse(const std::string& text, bool initial = true)
    {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        return parse_option_text(buffer.data(), initial, false);
    }
    // The messages shown so far (errors as " * <text>.").
    std::vector<std::string> shown() const { return recording_port.texts(port_call_kind::raw_print); }
    bool saw(const std::string& text) const
    {
        for (const std::string& s : shown())
            if (s.find(text) != std::string::npos)
                return true;
        return false;
    }
};
