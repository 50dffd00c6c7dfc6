// The fatal-error report and the program's final exit: panic tells the
// player what happened, tries to save the game and runs the end sequence;
// terminate_game is the one place the process exits once a game is set up.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/turn_loop.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/paniclog.h"
#include "core/options/pattern_rules.h"
#include "core/options/symbol_set_file.h"
#include "core/options/system_options.h"
#include "jp/kanji.h"
#include "sys/windows/program_hooks.h"
#include "sys/windows/system_layer.h"

namespace {

// Blank as the C locale has it. No second byte of a two-byte character is
// one of these, so a bytewise test is safe.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next blank-separated word from p on: its start, with its length in
// length and p moved past it; null when only blanks are left.
const char* next_word(const char*& p, std::size_t& length)
{
    while (*p && is_blank(*p))
        ++p;
    if (!*p)
        return nullptr;
    const char* start = p;
    while (*p && !is_blank(*p))
        ++p;
    length = static_cast<std::size_t>(p - start);
    return start;
}

// The panic's save was written: the level files are no longer the only copy
// of the game.
bool panic_game_saved = false;

} // namespace

void panic(const char* format, ...)
{
    // Everything below may fail again; a second panic gives up at once.
    if (program_state.panic_depth++ > 0)
        abort_program();

    if (windows_up) {
        live_port.raw_print("\r\nOops...");
        live_port.wait_synch();
        live_port.exit_dvwindows(nullptr);
        windows_up = false;
    }

    bool worth_saving = program_state.save_allowed;
    if (program_state.end_started)
        live_port.raw_print("ゲーム終了時の処理が崩壊した．");
    else if (!worth_saving)
        live_port.raw_print("プログラムの初期化に失敗した．");
    else
        live_port.raw_print("突然迷宮が崩れた．");

    if (!game_flags.debug_mode) {
        const char* ending = worth_saving ? "\n復旧できる可能性があります．" : "．";
        if (system_options.support)
            raw_print_fmt("To report this error, %s%s", system_options.support, ending);
        else if (system_options.wizard_list)
            raw_print_fmt("To report this error, contact %s%s", system_options.wizard_list, ending);
        else
            raw_print_fmt("\"%s\"にエラーを報告してください．%s", "wizard", ending);
    }

    if (worth_saving && !program_state.debug_fuzzer) {
        build_error_save_name();
        panic_game_saved = write_save_file();
        if (panic_game_saved && system_options.recover)
            raw_print_fmt("%s", system_options.recover);
    }

    char text[msg_max_length + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drop_cut_lead_byte(text);
    live_port.raw_print(text);
    write_paniclog("panic", text);
    print_interjection();

    if (game_flags.debug_mode)
        abort_program();
    end_game_final(end_panic);
}

void terminate_game(int status)
{
    program_state.in_turn_loop = false;
    // A panicking program may be panicking over this very data.
    if (!panic_in_progress()) {
        free_game_data();
        dlb_shutdown();
    }
    program_state.shutting_down = true;
    // A lead byte still waiting for its second byte goes out now.
    kanji_put_byte(0);
    std::exit(status);
}

void end_game_final(int how)
{
    const bool windows = windows_up;
    program_state.end_started = true;
    program_state.save_allowed = false;
    if (program_state.hangup)
        ++program_state.quiet_end;

    if (turn_counter <= 1 && how < end_panic && !program_state.quiet_end)
        msg_plain("注意一秒，怪我一生，死亡一歩．");
    if (windows)
        live_port.wait_synch();

    // The game is over: its level files and its lock go, so that the next
    // start under this name finds no game in progress. A panic that could
    // not save leaves them: they are all that is left of the game, and the
    // next start offers to recover it.
    if (how != end_panic || panic_game_saved)
        delete_all_level_files();

    if (windows) {
        live_port.display_dvwindow(message_window, false);
        live_port.wait_synch();
        if (inventory_window != WIN_NONE)
            live_port.destroy_dvwindow(inventory_window);
        // The last message (the death message above all) stays until the
        // player has read it.
        live_port.display_dvwindow(message_window, true);
        live_port.destroy_dvwindow(map_window);
        if (status_window != WIN_NONE)
            live_port.destroy_dvwindow(status_window);
        live_port.destroy_dvwindow(message_window);
        inventory_window = map_window = status_window = message_window = WIN_NONE;
        live_port.exit_dvwindows(nullptr);
        windows_up = false;
    } else {
        program_state.quiet_end = 1;
    }
    // A panic is a failure, whatever else the end sequence did.
    terminate_game(how == end_panic ? EXIT_FAILURE : EXIT_SUCCESS);
}

void free_game_data()
{
    free_delayed_killers();
    msg_history_free();
    msg_prefix_buffer_free();
    sysconf_free();
    free_pickup_rules();
    free_menu_colors();
    clear_symbol_sets();
}

char* english_word_list(const char* text)
{
    const char* words = text ? text : "";
    std::size_t count = 0;
    std::size_t letters = 0;
    std::size_t length = 0;
    for (const char* p = words; next_word(p, length);) {
        ++count;
        letters += length;
    }
    if (count == 0) {
        impossible("no words in list");
        return dup_string("");
    }

    // Each word but the last is followed by ", " (only " " when there are
    // two), and "or " stands before the last.
    std::size_t size = letters + (count - 1) * 2 + 3 + 1;
    char* list = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(size)));
    list[0] = '\0';
    std::size_t done = 0;
    const char* p = words;
    while (const char* start = next_word(p, length)) {
        ++done;
        if (done == count && count > 1)
            std::strcat(list, "or ");
        std::strncat(list, start, length);
        if (done < count)
            std::strcat(list, count == 2 ? " " : ", ");
    }
    return list;
}
