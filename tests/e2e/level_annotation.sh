#!/usr/bin/env bash
# A note on the level: a new game in a fresh home, with the turn shown on
# the status line. M-A asks what to call the level and keeps the answer;
# asked again, it shows the note it holds, a long one cut to 30 bytes and
# "...". Writing a note takes no time, and play goes on.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

start_timed_game 7

tmux send-keys -t "$session" M-A
wait_for 'この階を何と呼ぶ？'
tmux send-keys -t "$session" "the first room" Enter
sleep 0.3
[[ $(shown_turn) == "$before" ]] || fail "the note took time: turn $before, then $(shown_turn)"

tmux send-keys -t "$session" M-A
wait_for '現在のメモ「the first room」を何に書き換える？'
note=abcdefghijklmnopqrstuvwxyz0123456789
tmux send-keys -t "$session" "$note" Enter
sleep 0.3

tmux send-keys -t "$session" M-A
wait_for "現在のメモ「${note:0:30}...」を何に書き換える？"
tmux send-keys -t "$session" Escape
sleep 0.3
[[ $(shown_turn) == "$before" ]] || fail "the notes took time: turn $before, then $(shown_turn)"
tmux capture-pane -p -t "$session" | grep -q '@' || fail "the hero left the map"
quit_game
