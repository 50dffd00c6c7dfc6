#!/usr/bin/env bash
# Starts the console program in a tmux pane as a player would, reads the
# screen, and checks that it ends by itself with its message.
set -euo pipefail
program=$1
session="yd-e2e-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true' EXIT
home=$(mktemp -d)
tmux new-session -d -s "$session" -x 80 -y 24 \
  "env HOME=$home XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state XDG_DATA_HOME=$home/data '$program'; echo \"exit=\$?\"; sleep 30"
for _ in $(seq 1 50); do
  screen=$(tmux capture-pane -p -t "$session")
  if grep -q 'exit=' <<<"$screen"; then break; fi
  sleep 0.1
done
echo "$screen"
grep -q 'not built yet' <<<"$screen"
grep -q 'exit=0' <<<"$screen"
rm -rf "$home"
