// The message function as the player sees it: the cut of long texts, the
// history ring, the message-type rules, the Japanese subject variants, raw
// printing before the windows are up, and impossible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/pattern_rules.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Letters that differ from their neighbours, so a cut in the wrong place shows.
std::string letters(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

// True when text walks as whole Shift_JIS characters to its end.
bool whole_sjis(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte of a two-byte character. The codes between the two ranges include the
        // single-byte katakana, so they count as one byte each.
        bool lead = (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
        // A first byte in the last place has lost its second half.
        if (lead && i + 1 >= text.size())
            return false;
        // The second byte is stepped over without a look, because its value may pass for something
        // else: 表 ends in 0x5C, which alone is a backslash.
        i += lead ? 2 : 1;
    }
    return true;
}

// The message code keeps its state in globals: the history, the previous text, the rules, the
// flags and the hero's condition. SetUp clears them so that the tests do not depend on their
// order, and points the trouble directory at a scratch folder, where the log of impossible is read
// back.
class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        program_state = {};
        game_flags = game_flags_record{};
        hero = hero_record{};
        message_flags = 0;
        // A text left over from another test could make the first message of a no-repeat test
        // count as a repeat.
        previous_message[0] = '\0';
        last_message_kind = 0;
        msg_history_free();
        clear_rules();
        multi_count = 0;
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = dup_string(trouble.prefix().c_str());
    }
    void TearDown() override
    {
        clear_rules();
        msg_history_free();
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = nullptr;
    }
    // Takes out the first rule until none is left. Counting an index upwards would skip rules,
    // since the list closes up after each removal.
    static void clear_rules()
    {
        while (count_message_types() > 0)
            remove_message_type(0);
    }
    std::vector<std::string> shown() const { return recording_port.lines_on(message_window); }
    std::vector<std::string> raw() const { return recording_port.texts(port_call_kind::raw_print); }
    // Starts at next, the slot to be overwritten next and so the oldest, and goes once around the
    // ring. With 50 slots and next at 2 the order is 2, 3 and so on to 49, then 0 and 1. Slots not
    // yet used are null and are skipped.
    static std::vector<std::string> history()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < msg_history_slots; ++i) {
            const char* slot = msg_history.slots[(msg_history.next + i) % msg_history_slots];
            if (slot)
                texts.emplace_back(slot);
        }
        return texts;
    }
    std::string paniclog() const { return read_file_bytes(trouble.file("paniclog")); }

    scratch_dir trouble;
};
using MessagesDeathTest = Messages;

struct cut_case {
    const char* name;
    std::string text;
    std::string expected;
};

TEST_F(Messages, OverlongTextsKeepTheirStartAndEndInWholeCharacters)
{
    const std::string t256 = letters(256);
    const std::string t300 = letters(300);
    // A text over 255 bytes keeps its first 249 bytes and its last three with "..." between them:
    // 249 + 3 + 3 = 255. The tail of 256 bytes starts at 253, that of 300 at 297. Where a cut
    // falls inside a character, the split half is dropped on either side, so the first 表 case
    // comes to 248 + 3 + 2 = 253 bytes.
    const cut_case cases[] = {
        {"255 bytes stay whole", letters(255), letters(255)},
        {"256 bytes are cut", t256, t256.substr(0, 249) + "..." + t256.substr(253)},
        {"300 bytes are cut", t300, t300.substr(0, 249) + "..." + t300.substr(297)},
        // 表 is 0x95 0x5C: byte 249 would be its first half, byte len-3 its second.
        {"both cuts would split 表", std::string(248, 'a') + "表" + std::string(40, 'b') + "表表",
         std::string(248, 'a') + "..." + "表"},
        {"a tail that starts on a whole 表", std::string(249, 'a') + "表" + std::string(40, 'b') + "表b",
         std::string(249, 'a') + "..." + "表b"},
        // 1,400 bytes overrun the formatting buffer before the cut.
        {"an expansion beyond the buffer", repeat("表", 700), repeat("表", 124) + "..." + "表"},
    };
    for (const cut_case& c : cases) {
        SCOPED_TRACE(c.name);
        recording_port.calls.clear();
        // The text goes through %s, so this covers the formatted path; a text that is itself the
        // format has a test of its own below.
        msg_plain("%s", c.text.c_str());
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], c.expected);
        EXPECT_LE(shown()[0].size(), msg_max_length);
        EXPECT_TRUE(whole_sjis(shown()[0]));
    }
}

// Adjacent literals join into one, which gives a long constant that can be passed as the format
// itself, with no conversion in it.
#define TEN_DIGITS "0123456789"
#define HUNDRED_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS \
    TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS

TEST_F(Messages, AConstantTextWithoutConversionsIsCutAlike)
{
    msg_plain(HUNDRED_DIGITS HUNDRED_DIGITS HUNDRED_DIGITS);
    const std::string text = repeat(TEN_DIGITS, 30);
    ASSERT_EQ(shown().size(), 1u);
    // Of 300 digits the first 249 stay, and the last three are 789.
    EXPECT_EQ(shown()[0], text.substr(0, 249) + "..." + "789");
}

TEST_F(Messages, HistoryKeepsTheLastFiftyMessagesOldestFirst)
{
    // 52 messages go into 50 slots. Numbers 50 and 51 overwrite 0 and 1, so the oldest one left is
    // 2, and next has come around to slot 2.
    for (int i = 0; i < 52; ++i)
        msg_plain("message %d", i);
    std::vector<std::string> expected;
    for (int i = 2; i < 52; ++i)
        expected.push_back("message " + std::to_string(i));
    EXPECT_EQ(history(), expected);
    EXPECT_EQ(msg_history.next, 2);
}

TEST_F(Messages, ANoHistoryMessageIsShownButNotRecorded)
{
    msg_with_flags(msg_flag_no_history, "%s", "秘密の話");
    EXPECT_EQ(shown(), (std::vector<std::string>{"秘密の話"}));
    EXPECT_TRUE(history().empty());
}

struct attr_case {
    unsigned flags;
    std::uint32_t caps2;
    int attr;
};

TEST_F(Messages, UrgentAndNoHistoryAttributesOnlyForPortsThatDeclareThem)
{
    // An attribute needs both the flag on the message and the matching capability in caps2. The
    // first case has the capabilities without a flag, the second a flag without the capability,
    // and the fourth a flag beside the wrong capability; all three give 0. With both flags and
    // both capabilities the attributes are combined.
    const attr_case cases[] = {
        {0, WC2_URGENT_MESG | WC2_SUPPRESS_HIST, 0},
        {msg_flag_urgent, 0, 0},
        {msg_flag_urgent, WC2_URGENT_MESG, ATTR_URGENT},
        {msg_flag_no_history, WC2_URGENT_MESG, 0},
        {msg_flag_no_history, WC2_SUPPRESS_HIST, ATTR_NOHISTORY},
        {msg_flag_urgent | msg_flag_no_history, WC2_URGENT_MESG | WC2_SUPPRESS_HIST,
         ATTR_URGENT | ATTR_NOHISTORY},
    };
    for (const attr_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " caps2 " << c.caps2);
        recording_port.calls.clear();
        live_port.caps2 = c.caps2;
        msg_with_flags(c.flags, "%s", "扉が開いた．");
        ASSERT_EQ(recording_port.calls.size(), 1u);
        EXPECT_EQ(recording_port.calls[0].attr, c.attr);
    }
    // The flags hold for one message only, so the next plain message does not inherit them.
    EXPECT_EQ(message_flags, 0u);
}

TEST_F(Messages, NoRepeatHidesOnlyAnImmediateRepeat)
{
    msg_no_repeat("扉が閉まった．");
    msg_no_repeat("扉が閉まった．");
    msg_plain("%s", "風が吹いた．");
    msg_no_repeat("扉が閉まった．");
    msg_plain("%s", "風が吹いた．");
    msg_plain("%s", "風が吹いた．");
    // Only the second of the six messages is missing. The door text is shown again because the
    // wind came between, and the last wind text repeats because msg_plain hides nothing by itself.
    EXPECT_EQ(shown(), (std::vector<std::string>{"扉が閉まった．", "風が吹いた．", "扉が閉まった．",
                                                 "風が吹いた．", "風が吹いた．"}));
    // The hidden repeat is still history.
    EXPECT_EQ(history().size(), 6u);
}

TEST_F(Messages, ANoRepeatRuleHidesRepeatsOfTheMessagesItMatches)
{
    // The rule works on the text of the message, so here repeats are hidden although they are made
    // with msg_plain. The last one is shown because the door message came between.
    ASSERT_TRUE(message_type_add(msg_type_norep, "足音"));
    msg_plain("%s", "足音が聞こえる．");
    msg_plain("%s", "足音が聞こえる．");
    msg_plain("%s", "扉が開いた．");
    msg_plain("%s", "足音が聞こえる．");
    EXPECT_EQ(shown(), (std::vector<std::string>{"足音が聞こえる．", "扉が開いた．", "足音が聞こえる．"}));
}

TEST_F(Messages, AHiddenMessageIsRecordedButShownOnlyWhenUrgentOrUnfiltered)
{
    ASSERT_TRUE(message_type_add(msg_type_hide, "秘密"));
    msg_plain("%s", "秘密の扉がある．");
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(history(), (std::vector<std::string>{"秘密の扉がある．"}));
    // A hidden message does not become the previous one, so it cannot turn a later message into a
    // repeat.
    EXPECT_STREQ(previous_message, "");

    // The urgent flag and the skip_rules flag each get past the hide rule, although both texts
    // contain the word it matches.
    msg_with_flags(msg_flag_urgent, "%s", "秘密の扉がある．");
    msg_with_flags(msg_flag_skip_rules, "%s", "秘密の通路がある．");
    EXPECT_EQ(shown(), (std::vector<std::string>{"秘密の扉がある．", "秘密の通路がある．"}));
}

TEST_F(Messages, TheNewestMatchingRuleWins)
{
    // Both rules match the opening door, and the show rule, added later, decides. The closing door
    // matches the hide rule alone. Added the other way round, the hide rule would win for both
    // texts.
    ASSERT_TRUE(message_type_add(msg_type_hide, "扉"));
    ASSERT_TRUE(message_type_add(msg_type_show, "扉が開"));
    msg_plain("%s", "扉が開いた．");
    msg_plain("%s", "扉が閉まった．");
    EXPECT_EQ(shown(), (std::vector<std::string>{"扉が開いた．"}));
}

TEST_F(Messages, AStopRuleMakesThePortWaitAfterThatMessage)
{
    ASSERT_TRUE(message_type_add(msg_type_stop, "危険"));
    msg_plain("%s", "危険な予感がする．");
    msg_plain("%s", "何も起きなかった．");
    // Three calls for two messages: the first text, a blocking display of the message window, and
    // the second text. The second matches no rule and so brings no wait.
    ASSERT_EQ(recording_port.calls.size(), 3u);
    EXPECT_EQ(recording_port.calls[0].kind, port_call_kind::putstr);
    EXPECT_EQ(recording_port.calls[1].kind, port_call_kind::display_dvwindow);
    EXPECT_EQ(recording_port.calls[1].window, message_window);
    EXPECT_TRUE(recording_port.calls[1].blocking);
    EXPECT_EQ(recording_port.calls[2].kind, port_call_kind::putstr);
}

TEST_F(Messages, BeforeTheWindowsAreUpMessagesGoToRawPrintUnfiltered)
{
    windows_up = false;
    ASSERT_TRUE(message_type_add(msg_type_hide, "秘密"));
    msg_plain("%s", "秘密の扉がある．");
    msg_no_repeat("%s", "準備中．");
    msg_no_repeat("%s", "準備中．");
    EXPECT_TRUE(shown().empty());
    // Neither the hide rule nor the no-repeat request has an effect on this path, so the same text
    // appears twice.
    EXPECT_EQ(raw(), (std::vector<std::string>{"秘密の扉がある．", "準備中．", "準備中．"}));
    // Raw-printed messages still go into the history.
    EXPECT_EQ(history().size(), 3u);
}

// Makes a message from inside the port's own putstr, as an interface might. The flag is set before
// the inner call, so even a nested message that came back here could not recurse without end.
void putstr_that_speaks(int window, int attr, const char* text)
{
    recording_port_procs().putstr(window, attr, text);
    static bool spoke = false;
    if (!spoke) {
        spoke = true;
        msg_plain("%s", "内側の声");
    }
}

TEST_F(Messages, AMessageMadeInsideThePortGoesToRawPrint)
{
    live_port.putstr = putstr_that_speaks;
    msg_plain("%s", "外側の声");
    // The inner message arises while the outer one is still being handed to the port, so it must
    // not enter putstr a second time and takes the raw path instead. The outer text is the one
    // remembered as the previous message.
    EXPECT_EQ(shown(), (std::vector<std::string>{"外側の声"}));
    EXPECT_EQ(raw(), (std::vector<std::string>{"内側の声"}));
    EXPECT_STREQ(previous_message, "外側の声");
}

TEST_F(Messages, NothingAtAllAfterAHangUpOrWhileTheWizardKitIsRead)
{
    // Each flag is raised alone, so either one must be enough. The message is dropped before the
    // history, not just kept off the screen.
    program_state.hangup = true;
    msg_plain("%s", "a");
    program_state.hangup = false;
    program_state.in_wizkit = true;
    msg_plain("%s", "b");
    EXPECT_TRUE(recording_port.calls.empty());
    EXPECT_TRUE(history().empty());
}

// say is a plain function pointer; the lambdas in the table convert to it because they capture
// nothing.
struct variant_case {
    const char* name;
    void (*say)();
    bool unaware;
    bool under_water;
    const char* expected;
};

TEST_F(Messages, SubjectAndSpeechVariantsWordTheMessage)
{
    // In the hearing cases the added words go directly before the verb: 夢の中で for a sleeping hero,
    // かすかに under water, and the latter wins when both hold. A text with 聞こえ gets no subject, one
    // with 聞い gets あなたは in front. Without either verb nothing is inserted and only the subject is
    // added.
    const variant_case cases[] = {
        {"you", [] { msg_you("空腹だ．"); }, false, false, "あなたは空腹だ．"},
        {"you cannot", [] { msg_you_cannot("%sを持ち上げられない．", "岩"); }, false, false,
         "あなたは岩を持ち上げられない．"},
        {"your", [] { msg_your("%sが光った．", "剣"); }, false, false, "あなたの剣が光った．"},
        // An argument is text, never a format of its own.
        {"your, % in the argument", [] { msg_your("%s", "呪われた%s"); }, false, false,
         "あなたの呪われた%s"},
        {"feel awake", [] { msg_you_feel("眠い．"); }, false, false, "あなたは眠い．"},
        {"feel asleep", [] { msg_you_feel("眠い．"); }, true, false, "あなたは夢の中で眠い．"},
        {"see asleep", [] { msg_you_see("%sを見た．", "光"); }, true, false, "あなたは夢の中で光を見た．"},
        {"speech", [] { msg_speech("%sだ！", "泥棒"); }, false, false, "「泥棒だ！」"},
        {"there is", [] { msg_there_is("ここには何もない．"); }, false, false, "ここには何もない．"},
        {"hear", [] { msg_you_hear("%sが聞こえる．", "足音"); }, false, false, "足音が聞こえる．"},
        {"hear under water", [] { msg_you_hear("%sが聞こえる．", "足音"); }, false, true,
         "足音がかすかに聞こえる．"},
        {"hear asleep", [] { msg_you_hear("%sが聞こえる．", "足音"); }, true, false,
         "足音が夢の中で聞こえる．"},
        {"hear under water while asleep", [] { msg_you_hear("%sが聞こえる．", "足音"); }, true, true,
         "足音がかすかに聞こえる．"},
        {"hear with 聞い", [] { msg_you_hear("音楽を聞いた．"); }, true, false,
         "あなたは音楽を夢の中で聞いた．"},
        {"hear without a verb", [] { msg_you_hear("%sの音．", "鐘"); }, true, false, "あなたは鐘の音．"},
    };
    for (const variant_case& c : cases) {
        SCOPED_TRACE(c.name);
        recording_port.calls.clear();
        // Asleep and helpless: unaware of what goes on.
        multi_count = c.unaware ? -1 : 0;
        hero.asleep_since = c.unaware ? 1 : 0;
        // Assigned anew in each round, like the two values above, so that no condition carries
        // over from the case before.
        hero.state_bits = c.under_water ? state_underwater : 0;
        c.say();
        EXPECT_EQ(shown(), (std::vector<std::string>{c.expected}));
    }
}

TEST_F(Messages, YouHearSaysNothingToADeafHeroOrWithoutAcoustics)
{
    // Deafness can come from either of two fields, so each is set alone and cleared again. The
    // last call then has a hearing hero and only the acoustics switched off. None of the three may
    // leave a trace, not even in the history.
    hero.props[prop_deaf].intrinsic = 20;
    msg_you_hear("%sが聞こえる．", "足音");
    hero.props[prop_deaf].intrinsic = 0;
    hero.props[prop_deaf].extrinsic = 1;
    msg_you_hear("%sが聞こえる．", "足音");
    hero.props[prop_deaf].extrinsic = 0;
    game_flags.acoustics = false;
    msg_you_hear("%sが聞こえる．", "足音");
    EXPECT_TRUE(recording_port.calls.empty());
    EXPECT_TRUE(history().empty());
}

TEST_F(Messages, ImpossibleLogsTheReportShowsTheNoticeAndPlayGoesOn)
{
    impossible("bad object %d", 7);
    EXPECT_EQ(shown(), (std::vector<std::string>{"bad object 7", "プログラムに障害発生！"}));
    const std::string log = paniclog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find(": impossible bad object 7\n"), std::string::npos) << log;
    // Had the mark stayed set, the next report would count as one made inside another, which ends
    // the game.
    EXPECT_FALSE(program_state.in_impossible);

    recording_port.calls.clear();
    // With a game that can be saved, the notice also suggests saving and loading again.
    program_state.save_allowed = true;
    impossible("%s", "again");
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "again", "プログラムに障害発生！  (保存して再読み込みすれば問題解決するかもしれない．)"}));
}

TEST_F(Messages, ImpossibleCutsItsReportAt255BytesInWholeCharacters)
{
    // 400 bytes against a limit of 255: 127 whole characters, 254 bytes, remain. Unlike an
    // ordinary long message, the report keeps its start only, without "..." and a tail. The window
    // and the log get the same cut text.
    impossible("%s", repeat("表", 200).c_str());
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown()[0], repeat("表", 127));
    EXPECT_NE(paniclog().find(": impossible " + repeat("表", 127) + "\n"), std::string::npos);
}

TEST_F(Messages, RawPrintAndConfigurationErrorsCutAt255BytesInWholeCharacters)
{
    // Single-byte text fills the limit of 255 exactly, while two-byte text stops at 254, before
    // the character that would be split.
    raw_print_fmt("%s", std::string(300, 'x').c_str());
    raw_print_fmt("%s", repeat("表", 200).c_str());
    EXPECT_EQ(raw(), (std::vector<std::string>{std::string(255, 'x'), repeat("表", 127)}));
    // Raw prints made directly, not through a message function, are not recorded.
    EXPECT_TRUE(history().empty());

    config_error_printf("%s", repeat("表", 200).c_str());
    // The full stop is added after the cut: 254 + 1 = 255 bytes, which still fits in a message, so
    // it is not cut again.
    EXPECT_EQ(shown(), (std::vector<std::string>{repeat("表", 127) + "."}));
}

// Reports a second error while the first is being shown, so the second impossible starts before
// the first has returned.
void putstr_that_fails(int window, int attr, const char* text)
{
    recording_port_procs().putstr(window, attr, text);
    impossible("%s", "second report");
}

TEST_F(MessagesDeathTest, ImpossibleInsideImpossibleEndsTheGame)
{
    // The calls recorded in the child are lost when it exits, and EXPECT_EXIT looks at its stderr,
    // so the raw prints are echoed there.
    recording_port.echo_raw_to_stderr = true;
    live_port.putstr = putstr_that_fails;
    EXPECT_EXIT(impossible("%s", "first report"), testing::ExitedWithCode(EXIT_FAILURE),
                "impossible called impossible");
}

TEST_F(MessagesDeathTest, UnderTheFuzzerImpossibleIsFatal)
{
    recording_port.echo_raw_to_stderr = true;
    // This flag alone turns a report that play otherwise survives into a failing exit, with the
    // report's text among the raw prints.
    program_state.debug_fuzzer = true;
    EXPECT_EXIT(impossible("fuzzed %d", 3), testing::ExitedWithCode(EXIT_FAILURE), "fuzzed 3");
}

} // namespace
