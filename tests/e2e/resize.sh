#!/usr/bin/env bash
# Shrinks the console program's terminal below the size it started with and
# grows it back while the program waits for a key: while too small the pane
# shows one line naming the size needed and nothing of the game; once large
# enough the whole screen is drawn again, and the game goes on as before.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
notice='端末を80桁×24行以上に広げてください．'

start_program "$program"

# Each pair: a size too small, then one large enough (larger than at the
# start is large enough too). The notice clears the screen, so the game seen
# again afterwards was drawn again whole.
for sizes in "60 20 80 24" "79 24 100 30" "80 23 80 24"; do
  read -r cols rows back_cols back_rows <<<"$sizes"
  tmux resize-window -t "$session" -x "$cols" -y "$rows"
  wait_for "^$notice\$"
  screen=$(tmux capture-pane -p -t "$session")
  if grep -q '地下:1' <<<"$screen"; then
    fail "the game is still drawn on a ${cols}x$rows terminal"
  fi

  tmux resize-window -t "$session" -x "$back_cols" -y "$back_rows"
  wait_for '^地下:1 '
  screen=$(tmux capture-pane -p -t "$session")
  grep -q 'Delvoraの世界へ' <<<"$screen" || fail "the message line was not drawn again at ${back_cols}x$back_rows"
  if grep -q "$notice" <<<"$screen"; then fail "the notice stayed at ${back_cols}x$back_rows"; fi
done

tmux send-keys -t "$session" Escape
sleep 0.3
tmux send-keys -t "$session" M-q
wait_for '本当にやめる？'
tmux send-keys -t "$session" y
expect_end 0 "after the resizes"
echo "resize: ok"
