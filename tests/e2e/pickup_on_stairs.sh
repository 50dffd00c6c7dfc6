#!/usr/bin/env bash
# A new human Valkyrie in a fresh home presses ',' on the up stairs where
# she starts: the stairs cannot be picked up, no time passes (the turn
# counter of the status stays as it was), and 'i' shows the same kit as
# before. Seeds are tried
# until one leaves nothing lying on the stairs.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

# Shows the inventory, leaves its item lines in $kit and closes it again.
read_kit() {
  tmux send-keys -t "$session" i
  wait_for '^ *a - '
  kit=$(tmux capture-pane -p -t "$session" | grep -E '^ *[a-zA-Z] - ' | sed -E 's/^ +//; s/ +$//')
  tmux send-keys -t "$session" Escape
  for _ in $(seq 1 30); do
    sleep 0.1
    grep -q '^ *a - ' <<<"$(tmux capture-pane -p -t "$session")" || return 0
  done
  fail "the inventory stays after ESC"
}

found=
for seed in $(seq 1 12); do
  home=$work/home-$seed
  mkdir -p "$home/config/Delvora"
  cat >"$home/config/Delvora/.ydelvorarc" <<'RC'
OPTIONS=role:Valkyrie,race:human,gender:female,align:lawful,name:Brynhild,time
RC
  run_in_pane 80 24 "HOME='$home' XDG_CONFIG_HOME='$home/config' XDG_STATE_HOME='$home/state' XDG_DATA_HOME='$home/data' YD_TEST_SEED=$seed '$program'"
  wait_for '^地下:1 '
  # The start may have picked something up: a --More-- follows the welcome.
  for _ in 1 2 3; do
    grep -q -- '--More--' <<<"$(tmux capture-pane -p -t "$session")" || break
    tmux send-keys -t "$session" Space
    sleep 0.3
  done
  turn=$(grep -Eo '歩:[0-9]+' <<<"$(tmux capture-pane -p -t "$session")") || fail "the status shows no turn"
  read_kit
  before=$kit

  tmux send-keys -t "$session" ,
  sleep 0.5
  screen=$(tmux capture-pane -p -t "$session")
  if grep -q '階段は床にしっかりと固定されている．' <<<"$screen"; then
    found=$seed
    break
  fi
  # Something still lies on the stairs: leave whatever the pick-up asks.
  tmux send-keys -t "$session" Escape
  sleep 0.3
  quit_game
done
[[ -n $found ]] || fail "no seed left the stairs bare"

grep -q "$turn\\b" <<<"$(tmux capture-pane -p -t "$session")" || fail "picking up on the stairs took time"
read_kit
[[ $kit == "$before" ]] || fail "the kit changed: before
$before
after
$kit"
grep -q '長剣' <<<"$kit" || fail "the kit holds no long sword"

quit_game
echo "pick-up on the stairs: ok (seed $found)"
