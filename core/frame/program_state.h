// Where the program stands: the words that say whether a game is running,
// being saved, ended or torn down, read by the reporting and exit paths.
#pragma once

struct program_state_record {
    bool hangup;            // the player's terminal or window went away
    bool in_wizkit;         // the wizard kit is being read: messages are dropped
    bool save_allowed;      // a game is running that is worth saving
    bool in_impossible;     // an impossible report is being made
    bool debug_fuzzer;      // the debug fuzzer is feeding random keys
    int panic_depth;        // panics under way; a second one aborts at once
    bool end_started;       // the end-of-game sequence has begun
    bool in_turn_loop;
    bool shutting_down;     // terminate_game has freed everything
    bool restoring;         // a save file is being read back
    bool saving;            // a save file is being written
    // Non-zero keeps the rest of the end-of-game output back: a hang-up,
    // no windows left, or the player answering q to a disclosure.
    int quiet_end;
    // Set by the end-of-game code right before it shows the death message:
    // that message gets a line of its own and is shown even after ESC at a
    // "--More--". The port clears it once the message is shown.
    bool death_message_next;
};
extern program_state_record program_state;
