#!/usr/bin/env bash
# Ends the console program with signals that nothing in it handles and whose
# default action ends a process: each must end it as the signal does, but
# only after the terminal is back in its usual modes and on its main screen.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

for signal in PROF VTALRM IO PWR STKFLT PIPE USR1 RTMIN RTMIN+5 RTMAX; do
  # The game the last signal ended left its level files: each start is a
  # fresh one.
  rm -rf "$work/state"
  start_program "$program"
  shell=$(tmux display-message -p -t "$session" '#{pane_pid}') || fail "the pane is gone"
  pid=$(ps -o pid= --ppid "$shell" | tr -d ' ')
  [[ $pid =~ ^[0-9]+$ ]] || fail "not one program under the pane's shell: $pid"
  kill "-$signal" "$pid" || fail "SIG$signal could not be sent"
  expect_end $((128 + $(kill -l "$signal"))) "after SIG$signal"
  [[ $(tmux display-message -p -t "$session" '#{alternate_on}') == 0 ]] || fail "still on the alternate screen after SIG$signal"
done
echo "fatal signals: ok"
