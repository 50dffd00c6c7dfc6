#!/usr/bin/env bash
# A counted search: a new game in a fresh home, with the turn shown on the
# status line. "20s" searches twenty turns, unless a monster comes and the
# search is broken off with its message; either way the turn has moved on,
# the game reads the next command, and M-q ends it well.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

start_timed_game 7
said=
press 2 0 s
sleep 0.5
press ""
after=$(shown_turn)
if grep -q 'あなたは探すのを中断した．' <<<"$said"; then
  ((after > before)) || fail "the broken-off search took no turn: $before, then $after"
else
  ((after >= before + 20)) || fail "twenty searches took turns $before to $after: $said"
fi

# Play goes on: a single search takes one more turn.
said=
press s
again=$(shown_turn)
((again > after)) || fail "the next search took no turn: $after, then $again"
tmux capture-pane -p -t "$session" | grep -q '@' || fail "the hero left the map"
quit_game
