#!/usr/bin/env bash
# Starts the console program in a tmux pane as a player would: the console
# port comes up with its banner and tells the player on the message line
# that the game cannot start yet; a key ends the program with its message,
# and the terminal is back in its usual modes.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

start_program "$program"
screen=$(tmux capture-pane -p -t "$session")
grep -q 'Ydelvora, a dungeon-exploration game' <<<"$screen" || fail "no banner"
tmux send-keys -t "$session" Space
expect_end 0
grep -q 'not built yet' <<<"$screen" || fail "no closing message"
echo "start and stop: ok"
