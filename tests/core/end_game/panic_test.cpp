// The fatal-error report, the final exit and the contact-list formatter.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/turn_loop.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "core/options/system_options.h"
#include "tests/support/game_folder.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// A panicking child process writes what it tells the player into this file,
// one entry per call, so the parent can read it back after the exit.
std::string call_log_path;
// Ends an entry in the log. A line break would not do, because the reported texts contain line
// breaks themselves, such as the one before "Oops...".
constexpr char entry_end = '\x1e';

// The stream is a temporary, opened for appending and closed at the end of the statement. So each
// entry is in the file before the next step runs, even if the process aborts right after.
void log_call(const std::string& entry)
{
    std::ofstream(call_log_path, std::ios::binary | std::ios::app) << entry << entry_end;
}
void logging_raw_print(const char* text) { log_call(std::string("raw:") + text); }
void logging_wait_synch() { log_call("wait"); }
// A null text and an empty one both give "exit:".
void logging_exit(const char* text) { log_call(std::string("exit:") + (text ? text : "")); }

// Gives the entries back in the order of the calls. Bytes after the last end mark are left out, so
// an entry counts only when it was written whole.
std::vector<std::string> read_calls()
{
    std::vector<std::string> entries;
    std::string entry;
    for (char c : read_file_bytes(call_log_path)) {
        if (c == entry_end) {
            entries.push_back(entry);
            entry.clear();
        } else {
            entry += c;
        }
    }
    return entries;
}

std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// What a recording port keeps in memory is lost when a panicking child exits, so the port's
// procedures are replaced by ones that write to a file. The same folder serves as the trouble
// directory, which puts paniclog beside the call log.
class Panic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the replacements, since it installs the port that they override.
        install_recording_port(false);
        live_port.raw_print = logging_raw_print;
        live_port.wait_synch = logging_wait_synch;
        live_port.exit_dvwindows = logging_exit;
        call_log_path = folder.file("calls");
        program_state = {};
        game_flags = game_flags_record{};
        sysconf_defaults();
        std::free(prefix_dirs[TROUBLEPREFIX]);
        // A heap copy, because both SetUp and TearDown release this entry with std::free.
        prefix_dirs[TROUBLEPREFIX] = dup_string(folder.prefix().c_str());
    }
    void TearDown() override
    {
        sysconf_free();
        std::free(prefix_dirs[TROUBLEPREFIX]);
        // Left null so that a later fixture which frees the entry first does not free it twice.
        prefix_dirs[TROUBLEPREFIX] = nullptr;
        msg_history_free();
    }
    std::string paniclog() const { return read_file_bytes(folder.file("paniclog")); }

    scratch_dir folder;
};
using PanicDeathTest = Panic;

TEST_F(PanicDeathTest, BeforeAnyGameExistsItReportsLogsAndEndsAsAFailure)
{
    // No game can be saved and no windows are up, so the report opens with the failed start and no
    // window exit is logged.
    EXPECT_EXIT(panic("bad thing %d", 5), testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EQ(read_calls(), (std::vector<std::string>{
                                "raw:プログラムの初期化に失敗した．",
                                // The sentence's own full stop, then the ending's.
                                "raw:\"wizard\"にエラーを報告してください．．",
                                "raw:bad thing 5",
                            }));
    EXPECT_NE(paniclog().find(": panic bad thing 5\n"), std::string::npos) << paniclog();
}

TEST_F(PanicDeathTest, WithAGameAndWindowsUpItTakesTheWindowsDownFirst)
{
    // windows_up brings in the entries "Oops...", "wait" and "exit:". save_allowed replaces the
    // sentence about a failed start with the one for a running game, and adds the hint that
    // recovery may be possible.
    windows_up = true;
    program_state.save_allowed = true;
    EXPECT_EXIT(panic("%s", "lost level"), testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EQ(read_calls(), (std::vector<std::string>{
                                "raw:\r\nOops...",
                                "wait",
                                "exit:",
                                "raw:突然迷宮が崩れた．",
                                "raw:\"wizard\"にエラーを報告してください．\n復旧できる可能性があります．",
                                "raw:lost level",
                            }));
}

TEST_F(PanicDeathTest, DuringTheEndSequence)
{
    program_state.end_started = true;
    // Also set, to show that a started end sequence decides the opening sentence even when there
    // is a game to save.
    program_state.save_allowed = true;
    EXPECT_EXIT(panic("%s", "score file"), testing::ExitedWithCode(EXIT_FAILURE), "");
    // Stops the test here if nothing was logged, since indexing an empty vector is undefined.
    ASSERT_FALSE(read_calls().empty());
    EXPECT_EQ(read_calls()[0], "raw:ゲーム終了時の処理が崩壊した．");
}

TEST_F(PanicDeathTest, SupportTextComesBeforeTheWizardList)
{
    system_options.wizard_list = dup_string("alice or bob");
    EXPECT_EXIT(panic("%s", "x"), testing::ExitedWithCode(EXIT_FAILURE), "");
    ASSERT_GE(read_calls().size(), 2u);
    EXPECT_EQ(read_calls()[1], "raw:To report this error, contact alice or bob．");

    // The log is opened for appending, so without this the second check would read the first
    // child's entries again.
    std::remove(call_log_path.c_str());
    // The wizard list stays set, so this shows that the support text wins. It is put in as it
    // stands, while the list is introduced with "contact".
    system_options.support = dup_string("mail help@example.org");
    EXPECT_EXIT(panic("%s", "x"), testing::ExitedWithCode(EXIT_FAILURE), "");
    ASSERT_GE(read_calls().size(), 2u);
    EXPECT_EQ(read_calls()[1], "raw:To report this error, mail help@example.org．");
}

TEST_F(PanicDeathTest, TheReasonIsCutAt255BytesInWholeCharacters)
{
    // 200 characters of two bytes are 400 bytes. A cut at 255 would split the 128th character, so
    // 127 characters, 254 bytes, remain.
    EXPECT_EXIT(panic("%s", repeat("表", 200).c_str()), testing::ExitedWithCode(EXIT_FAILURE), "");
    ASSERT_FALSE(read_calls().empty());
    EXPECT_EQ(read_calls().back(), "raw:" + repeat("表", 127));
}

// An exit procedure that fails while the first panic is taking the windows down.
void exit_that_panics(const char*)
{
    panic("%s", "again");
}

TEST_F(PanicDeathTest, APanicInsideAPanicAbortsAtOnce)
{
    // With the windows up the first panic calls exit_dvwindows, and the second panic starts from
    // inside that call.
    windows_up = true;
    live_port.exit_dvwindows = exit_that_panics;
    EXPECT_EXIT(panic("%s", "first"), testing::KilledBySignal(SIGABRT), "");
    // The second report never got as far as the log.
    EXPECT_EQ(paniclog(), "");
}

TEST_F(PanicDeathTest, TerminateGameExitsWithTheStatus)
{
    EXPECT_EXIT(terminate_game(3), testing::ExitedWithCode(3), "");
}

TEST_F(Panic, TheErrorSaveNameGetsItsSuffixOnlyWhenItFits)
{
    std::strcpy(save_file_name, "Hero.Delvora-saved-game");
    build_error_save_name();
    EXPECT_STREQ(save_file_name, "Hero.Delvora-saved-game.e");

    // Two bytes short of the buffer leaves room for the terminator and one more character. The
    // suffix ".e" needs two, so the name must stay as it was.
    const std::string full(sizeof save_file_name - 2, 'n');
    std::strcpy(save_file_name, full.c_str());
    build_error_save_name();
    EXPECT_EQ(save_file_name, full);
}

struct word_list_case {
    const char* text;
    const char* list;
};

TEST_F(Panic, WordListJoinsBlankSeparatedWords)
{
    // Two words are joined by a bare "or"; from three on, commas separate them and one also stands
    // before the "or". The fourth case shows that runs of blanks, tabs and line breaks count as
    // one gap, and that those at either end are ignored. The last one shows that two-byte
    // characters pass through whole.
    const word_list_case cases[] = {
        {"alice", "alice"},
        {"alice bob", "alice or bob"},
        {"alice bob carol", "alice, bob, or carol"},
        {"  alice\tbob\n carol \r\f\vdave ", "alice, bob, carol, or dave"},
        {"山田 花子", "山田 or 花子"},
    };
    for (const word_list_case& c : cases) {
        char* list = english_word_list(c.text);
        EXPECT_STREQ(list, c.list) << c.text;
        // The list is a fresh allocation that the caller has to free.
        std::free(list);
    }
}

TEST_F(Panic, AnEmptyWordListIsAnInternalError)
{
    // Blanks alone hold no word. The result is then an empty string, still the caller's to free,
    // and the error is logged as an impossible, so the process goes on.
    char* list = english_word_list(" \t ");
    EXPECT_STREQ(list, "");
    std::free(list);
    EXPECT_NE(paniclog().find(": impossible no words in list\n"), std::string::npos);
}

// The closing sequence on a fake folder of level files: which remain, and
// what the port was asked in which order.
class EndGameFinal : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.name_player("Hero");
        call_log_path = folder.file("calls");
        live_port.wait_synch = logging_wait_synch;
        live_port.exit_dvwindows = logging_exit;
        live_port.display_dvwindow = logging_display;
        live_port.destroy_dvwindow = logging_destroy;
        windows_up = true;
        turn_counter = 100;
        dungeon_count = 1;
        dungeons[0].ledger_start = 0;
        dungeons[0].num_dunlevs = 3;
        // Level 0 is the lock. Level 2 is left without a file, so the deletion has to cope with a
        // gap.
        for (int ledger : {0, 1, 3}) {
            const int fd = level_file_create(ledger);
            ASSERT_GE(fd, 0) << ledger;
            level_file_close(fd);
        }
    }
    void TearDown() override
    {
        forget_level_files();
        windows_up = false;
        install_recording_port(false);
    }
    // Looks for the three names made in SetUp. A child's deletions act on the real folder, so the
    // parent sees them here.
    std::vector<std::string> level_files_left() const
    {
        std::vector<std::string> left;
        for (const char* name : {"Hero.0", "Hero.1", "Hero.3"})
            if (std::filesystem::exists(folder.file(name)))
                left.push_back(name);
        return left;
    }
    // The suffix " wait" tells a blocking display from a plain one.
    static void logging_display(int window, bool blocking)
    {
        log_call("display:" + std::to_string(window) + (blocking ? " wait" : ""));
    }
    static void logging_destroy(int window) { log_call("destroy:" + std::to_string(window)); }

    game_folder folder;
};
using EndGameFinalDeathTest = EndGameFinal;

TEST_F(EndGameFinalDeathTest, ARealEndDeletesTheLevelFilesAfterTheLastMessageWasRead)
{
    EXPECT_EXIT(end_game_final(end_died), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(level_files_left().empty());
    const std::vector<std::string> calls = read_calls();
    // The number after an entry is its window. Window 1 is displayed twice, and the second time
    // the display blocks, which holds the sequence until the player is done; only then are windows
    // 3, 2 and 1 destroyed, with the window exit last.
    const std::vector<std::string> expected = {
        "wait", "display:1", "wait", "destroy:4", "display:1 wait", "destroy:3", "destroy:2", "destroy:1",
        "exit:",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(EndGameFinalDeathTest, APanicThatCouldNotSaveKeepsTheLevelFiles)
{
    // No save can be written yet: the level files are all there is of the
    // game, and the next start offers them for recovery.
    program_state.save_allowed = true;
    windows_up = false;
    EXPECT_EXIT(panic("%s", "lost"), testing::ExitedWithCode(EXIT_FAILURE), "");
    // All three files made in SetUp must remain, the lock included.
    EXPECT_EQ(level_files_left(), (std::vector<std::string>{"Hero.0", "Hero.1", "Hero.3"}));
}

} // namespace
