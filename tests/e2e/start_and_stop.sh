#!/usr/bin/env bash
# Starts the console program in a tmux pane as a player would: the console
# port comes up with its banner and tells the player on the message line
# that the game cannot start yet; a key ends the program with its message,
# and the terminal is back in its usual modes.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
session="yd-e2e-$$"
home=$(mktemp -d)
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$home"' EXIT

tmux new-session -d -s "$session" -x 80 -y 24 \
  "env LANG=C.UTF-8 HOME=$home XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state XDG_DATA_HOME=$home/data '$program'; echo \"exit=\$?\"; stty -a; echo end-of-run; sleep 30"
wait_for 'この版ではまだゲームを始められない．--More--'
screen=$(tmux capture-pane -p -t "$session")
grep -q 'Ydelvora, a dungeon-exploration game' <<<"$screen" || fail "no banner"
tmux send-keys -t "$session" Space
wait_for 'end-of-run'
screen=$(tmux capture-pane -p -t "$session")
grep -q 'not built yet' <<<"$screen" || fail "no closing message"
grep -q 'exit=0' <<<"$screen" || fail "the program did not end with 0"
modes_are_back "$screen"
echo "start and stop: ok"
