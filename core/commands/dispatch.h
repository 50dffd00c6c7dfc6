// Reading and running commands: the command-level key reader with its replay,
// push-back and click queues, the count and prefix decoding of one command,
// its dispatch to the hero's move step or to the command table, occupations,
// the debug input fuzzer, and the reaction to the end of input (hang-up).
// The movement context it fills (time_passed, run_mode, ...) lives in
// game_context; multi_count and the occupation belong to the turn loop.
#pragma once
#include <cstdint>

#include "core/commands/command_table.h"
#include "core/frame/turn_loop.h"

// The command state that lives beside game_context.
struct command_context_record {
    std::int32_t last_multi_count;  // the count of the previous command, for the repeat key
    bool menu_prefix_given;         // the request-menu prefix came with this command
    bool replaying;                 // the keys of the last command are being replayed
    // The key sequence of the command being repeated; null when no count is pending.
    const char* saved_command;
};
extern command_context_record command_context;

// Reads one command and runs it, or runs keys again (the saved sequence of a
// command being repeated). Its effect is the command's and the context's.
void dispatch_command(const char* keys);
// Reads a count, the command key and a prefix's second key; the sequence
// lives in a static buffer.
const char* read_command();

// The next command-level key: the fuzzer's, a click's, a replayed one, or the
// port's. The end of input starts the hang-up handling and reads as escape.
int read_input_key();
// A key from the replay queue while replaying, else from the push-back
// queue (never while an occupation runs); the port's dvgetch when none.
int read_queued_key();
// Queues a key for the next read; 0 empties the queue.
void push_back_key(int key);
// Records a key for the repeat key (not while replaying); 0 empties both
// queues. At most key_queue_size keys are kept.
constexpr int key_queue_size = 20;
void record_key(int key);

bool is_prefix_key(int key);
bool is_redraw_key(int key);

// A translated click waits here; while it points at a non-NUL byte, keys come
// from it before the port is asked. The travel command points it at its own
// buffer to start a travel.
extern const char* click_queue;
// Where a click asked to look (the look-at-click key).
extern int click_look_x, click_look_y;
// The keys for a click at map square x, y (click 1 primary, 2 secondary
// button), in a static three-byte buffer.
const char* click_to_keys(int x, int y, int click);

// The first key bound to the command with that handler, 0 when none. The
// space key counts only with rest_on_space.
std::uint8_t key_of_command(command_handler handler);

// Makes callback the hero's occupation, named by text in interruption
// messages; with a count, each step also counts multi_count down and the
// occupation ends when it reaches 0.
void begin_occupation(occupation_proc callback, const char* text, int count);
// Forgets the interruptible multi-turn actions: the armour take-off
// sequence, lock picking and trap setting.
void reset_action_contexts();
// The consistency checks of the sanity_check option.
void run_sanity_checks();

// The end of input. The console's control handler, running on another
// thread, only calls request_hangup; everything else happens on the main
// thread, at the next key read, dispatch or pass of the turn loop.
void request_hangup();
// Turns a hang-up requested from outside into handle_hangup (main thread
// only); true when a hang-up has been counted.
bool hangup_noticed();
// Switches to the "hup" port and counts the hang-up; ends the game at once
// unless a game worth saving is in play, which then ends at the next
// dispatch (or pass of the turn loop) through finish_after_hangup.
void handle_hangup();
// Saves what is worth saving, takes the windows down, deletes the level
// files and ends the program.
[[noreturn]] void finish_after_hangup();

// The debug input fuzzer (program_state.debug_fuzzer).
int random_test_key();
// Fills buf with random keys up to a newline, at most size - 1 of them; an
// escape empties it.
void random_test_line(char* buf, int size);
// An extended-command index -1..111 for the port's command question.
int random_command_index();
