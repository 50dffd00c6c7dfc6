#!/usr/bin/env bash
# Runs the console driver on a real terminal in a tmux pane: it must show its
# Japanese text, turn the keys sent to it into the game's key codes, and give
# the terminal back in its usual modes, both when it ends by itself and when
# it is hung up. $1 is the driver.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
driver=$1

start() {
  start_driver "$driver" 100 30 "$1" 'キーを押してください'
}

# --- Ends by itself after five keys ---
start 5
screen=$(tmux capture-pane -p -t "$session")
grep -q '日本語の表示テスト' <<<"$screen" || fail "no Japanese text"
# A character of uncertain width keeps the cells after it in their place.
grep -q '○' <<<"$screen" || fail "no circle"
grep -Eq '^ {2}○ ?印' <<<"$screen" || fail "the circle line moved"
# A two-byte character that does not fit at column 78 starts the next row at column 1.
grep -Eq '^ あ' <<<"$screen" || fail "the wrapped character is not at column 1"
tmux send-keys -t "$session" Left
tmux send-keys -t "$session" Up
tmux send-keys -t "$session" M-a
# In raw mode Ctrl-C is a key, not a signal; Enter arrives as a line feed.
tmux send-keys -t "$session" C-c
tmux send-keys -t "$session" Enter
expect_end 0
grep -q 'keys: 104 107 225 3 10 end' <<<"$screen" || fail "wrong key codes"
grep -Eq '(^| )isig( |$)' <<<"$screen" || fail "isig is not back"
grep -Eq '(^| )icrnl( |$)' <<<"$screen" || fail "icrnl is not back"

# --- Hung up while it waits for a key ---
start 9
tmux send-keys -t "$session" Right
wait_for 'key 108'
signal_driver HUP
expect_end 0 "after the hang-up"
if grep -q 'keys:' <<<"$screen"; then fail "the hang-up went on reading keys"; fi

# --- A termination request takes the same way as a hang-up ---
start 9
signal_driver TERM
expect_end 0 "after the termination"

# --- Killed by a fatal signal: the terminal is put back all the same ---
start 9
signal_driver SEGV
expect_end 139 "after the fatal signal"
[[ $(tmux display-message -p -t "$session" '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
echo "console driver: ok"
