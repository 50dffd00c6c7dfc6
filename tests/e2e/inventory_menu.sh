#!/usr/bin/env bash
# A new human Valkyrie in a fresh home presses 'i': the inventory menu shows
# her kit under the headings of its classes in pack order, weapons (the long
# sword and the dagger), then armour (the small shield), then food; leaving
# the menu takes no time and the game goes on.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
home=$work/home
mkdir -p "$home/config/Delvora"
cat >"$home/config/Delvora/.ydelvorarc" <<'RC'
OPTIONS=role:Valkyrie,race:human,gender:female,align:lawful,name:Brynhild
RC

run_in_pane 80 24 "HOME='$home' XDG_CONFIG_HOME='$home/config' XDG_STATE_HOME='$home/state' XDG_DATA_HOME='$home/data' YD_TEST_SEED=7 '$program'"
wait_for '^地下:1 '
if grep -q -- '--More--' <<<"$(tmux capture-pane -p -t "$session")"; then
  tmux send-keys -t "$session" Space
  sleep 0.3
fi

tmux send-keys -t "$session" i
wait_for '^ *武器 *$'
screen=$(tmux capture-pane -p -t "$session")
# The line of the first match of each pattern, 0 when none.
line_of() { grep -n -m1 -E -- "$1" <<<"$screen" | cut -d: -f1 || true; }
weapons=$(line_of '^ *武器 *$')
armour=$(line_of '^ *鎧 *$')
food=$(line_of '^ *食料 *$')
sword=$(line_of '^ *a - .*長剣')
dagger=$(line_of '^ *b - .*短剣')
shield=$(line_of '^ *c - .*小さな盾')
for name in weapons armour food sword dagger shield; do
  [[ -n ${!name} ]] || fail "the inventory menu shows no $name line"
done
(( weapons < sword && sword < armour && dagger > weapons && dagger < armour )) ||
  fail "the weapons are not under their heading"
(( armour < shield && shield < food )) || fail "the shield is not under the armour heading"
grep -q -- '(end)\|--More--\|([0-9]* of [0-9]*)' <<<"$screen" || fail "the menu waits for no key"

tmux send-keys -t "$session" Escape
for _ in $(seq 1 30); do
  sleep 0.1
  grep -q '長剣' <<<"$(tmux capture-pane -p -t "$session")" || break
done
grep -q '長剣' <<<"$(tmux capture-pane -p -t "$session")" && fail "the menu stays after ESC"

tmux send-keys -t "$session" M-q
wait_for '本当にやめる？'
tmux send-keys -t "$session" y
expect_end 0
echo "inventory menu: ok"
