#!/usr/bin/env bash
# Runs the console window port on a real terminal in a tmux pane through its
# procedure table: the pane must show the Japanese message, the map rows and
# the menu, the keys sent must arrive as the game's key codes, and the
# terminal must be back in its usual modes both after a normal end and after
# a hang-up. $1 is the port driver.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
driver=$1

start() {
  start_driver "$driver" 80 24 "$1" '--More--'
}

# --- The message, the map and the menu; then keys; then a normal end ---
start 4
screen=$(tmux capture-pane -p -t "$session")
grep -q '日本語のメッセージ：ようこそ迷宮へ！--More--' <<<"$screen" || fail "no Japanese message with --More--"
grep -Eq '^ {9}-{15}$' <<<"$screen" || fail "no top wall on screen row 4"
grep -Eq '^ {9}\|\.{13}\.$' <<<"$screen" || fail "no doorway row"
tmux send-keys -t "$session" Space
wait_for 'どれを選びますか？'
screen=$(tmux capture-pane -p -t "$session")
grep -Eq '^ {9}-{15} {17}c - 兜' <<<"$screen" || fail "the menu is not beside the map"
grep -q '(end)' <<<"$screen" || fail "no (end) under the menu"
tmux send-keys -t "$session" b
wait_for '選んだのは盾だ．'
tmux send-keys -t "$session" Left
wait_for 'キーを押してください \(2\)'
tmux send-keys -t "$session" Up
wait_for 'キーを押してください \(3\)'
tmux send-keys -t "$session" M-a
wait_for 'キーを押してください \(4\)'
tmux send-keys -t "$session" Enter
expect_end 0 "after the end"
grep -q 'keys: 104 107 225 10 end' <<<"$screen" || fail "wrong key codes"

# --- Hung up while it waits at the first --More-- ---
start 4
signal_driver HUP
expect_end 0 "after the hang-up"
if grep -q 'keys:' <<<"$screen"; then fail "the hang-up went on reading keys"; fi
echo "tty port: ok"
