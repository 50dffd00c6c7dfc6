// Message-type rules are regular expressions over whole characters.
#include <gtest/gtest.h>

#include <string>

#include "core/options/pattern_rules.h"
#include "tests/support/recording_port.h"

namespace {

class MessageTypeRules : public ::testing::Test {
protected:
    void SetUp() override { install_recording_port(false); }
    void TearDown() override
    {
        while (count_message_types() > 0)
            remove_message_type(0);
    }
};

TEST_F(MessageTypeRules, PatternsAreRegularExpressions)
{
    ASSERT_TRUE(message_type_add(msg_type_hide, "扉.*開"));
    EXPECT_EQ(message_type_for("扉が静かに開いた．", false), msg_type_hide);
    EXPECT_EQ(message_type_for("扉は閉まっている．", false), msg_type_show);
}

TEST_F(MessageTypeRules, NewestRuleWinsAndNoRuleFallsBackToTheCallersWish)
{
    EXPECT_EQ(message_type_for("何か", true), msg_type_norep);
    EXPECT_EQ(message_type_for("何か", false), msg_type_show);
    ASSERT_TRUE(message_type_add(msg_type_hide, "何"));
    ASSERT_TRUE(message_type_add(msg_type_stop, "何か"));
    EXPECT_EQ(message_type_for("何か", false), msg_type_stop);
    EXPECT_EQ(message_type_for("何も", false), msg_type_hide);
}

TEST_F(MessageTypeRules, ASecondByteIsNeverTakenForAnAsciiCharacter)
{
    // The second byte of "表" is 0x5C and of "ポ" 0x7C: neither is '\' nor '|'.
    ASSERT_TRUE(message_type_add(msg_type_hide, "\\\\"));
    EXPECT_EQ(message_type_for("表示", false), msg_type_show);
    ASSERT_TRUE(message_type_add(msg_type_hide, "x|y"));
    EXPECT_EQ(message_type_for("ポ", false), msg_type_show);
    EXPECT_EQ(message_type_for("y", false), msg_type_hide);
}

TEST_F(MessageTypeRules, APatternThatDoesNotCompileIsRefusedAsAConfigurationError)
{
    EXPECT_FALSE(message_type_add(msg_type_hide, "(unclosed"));
    EXPECT_EQ(count_message_types(), 0);
    auto printed = recording_port.texts(port_call_kind::raw_print);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].rfind("config_error_add: MSGTYPE regex error: ", 0), 0u) << printed[0];
}

} // namespace
