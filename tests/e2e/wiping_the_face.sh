#!/usr/bin/env bash
# Wiping a clean face: a new game in a fresh home, with the turn shown on
# the status line. M-w says the face is not dirty and the turn goes on, as
# a move taken does; the game answers the next command the same way, and
# M-q ends it well.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

start_timed_game 7
said=
press M-w
grep -q 'あなたの顔は汚れていない．' <<<"$said" || fail "no clean-face message after M-w: $said"
after=$(shown_turn)
((after > before)) || fail "wiping took no move: turn $before, then $after"

# Play goes on: another command is read and answered.
said=
press M-w
grep -q 'あなたの顔は汚れていない．' <<<"$said" || fail "the game did not answer the second M-w: $said"
tmux capture-pane -p -t "$session" | grep -q '@' || fail "the hero left the map"
quit_game
