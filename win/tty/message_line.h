// The console port's message line: messages joined on the top line or
// separated by "--More--", the port's own message history with its four
// recall styles and its hand-over to the save file, one-key questions and
// one-line choices.
#pragma once
#include <cstddef>

// The "--More--" text.
extern const char more_prompt_text[];

// The text now on the top line; rows are separated by newlines.
constexpr int top_line_size = 1280;
extern char top_line[top_line_size];
// The key that ended the last "--More--" or question; 0 for Enter.
extern int last_ack_key;
// A single-style recall (Ctrl-P at a prompt) is showing older messages.
extern bool single_recall_active;

// The key is one of the bytes of set (a null set holds none); 0 and key codes
// above 255 never are.
bool key_in(const char* set, int key);

// Copies at most size - 1 bytes of text into dest, never half a character.
void copy_whole(char* dest, const char* text, std::size_t size);

// Ctrl-P while a question or a line input reads keys: the recall in the
// msg_window style; the styles that take the top line away write shown (the
// prompt as the top line showed it) again.
void recall_at_prompt(const char* shown);
// A key after a single-style recall puts the prompt back; false when no
// such recall is showing.
bool end_recall_at_prompt(const char* shown);
// Clears the message window, restarts the recall at the newest message and
// writes shown on the top line.
void rewrite_prompt(const char* shown);

void update_top_line(const char* text);
void replace_top_line(const char* text);
void append_top_line(const char* text);
void show_top_line(const char* text);
void show_more_prompt();
void wait_for_dismiss_key(const char* allowed);
void save_top_line_to_history();
// One byte on the top line through the converting stream, or (echo) through
// the map-symbol stream, as typed input is echoed.
void top_line_put_byte(unsigned char byte);
void top_line_echo_byte(unsigned char byte);
void erase_chars(int n);
// Writes the whole text through top_line_put_byte.
void top_line_put_text(const char* text);

int tty_doprev_message();
const char* tty_history_get(bool init);
void tty_history_put(const char* text, bool restoring);
char tty_yn_function(const char* query, const char* choices, char def);
char tty_message_choice(char key, int how, const char* text);
// Forgets the history snapshot and the restore in progress (the port is taken down).
void reset_message_history_state();
