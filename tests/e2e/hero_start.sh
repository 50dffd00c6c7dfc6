#!/usr/bin/env bash
# A new human Valkyrie chosen by the options file of a fresh home: the status
# lines show her starting hit points, energy and armour, the enhance menu
# lists her skills by group, and the discoveries list shows the kinds she
# knows from the start, each marked as known from the start.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
home=$work/home
mkdir -p "$home/config/Delvora"
cat >"$home/config/Delvora/.ydelvorarc" <<'RC'
OPTIONS=role:Valkyrie,gender:female,align:lawful,name:Brynhild-hum
RC

run_in_pane 80 24 "HOME='$home' XDG_CONFIG_HOME='$home/config' XDG_STATE_HOME='$home/state' XDG_DATA_HOME='$home/data' YD_TEST_SEED=7 '$program'"
wait_for '^地下:1 '
screen=$(tmux capture-pane -p -t "$session")
grep -q '人間のワルキュー' <<<"$screen" || fail "the welcome does not name a human Valkyrie"
if grep -q -- '--More--' <<<"$screen"; then tmux send-keys -t "$session" Space; fi
sleep 0.3
grep -q '体:16(16)' <<<"$screen" || fail "the status does not show 16 hit points"
grep -q '魔:2(2)' <<<"$screen" || fail "the status does not show 2 points of energy"
# Her small shield +3 is worn from the start.
grep -q '鎧:6' <<<"$screen" || fail "the status does not show armour class 6"

tmux send-keys -t "$session" M-e
wait_for '現在のスキル：'
# The menu may take more than one page: gather them all.
screen=$(tmux capture-pane -p -t "$session")
pages=$screen
while page=$(grep -Eo '\(([0-9]+)/([0-9]+)\)' <<<"$screen" | tail -1) && [[ -n $page ]]; do
  IFS=/ read -r at of <<<"${page//[()]/}"
  (( at < of )) || break
  tmux send-keys -t "$session" '>'
  for _ in $(seq 1 30); do
    sleep 0.1
    screen=$(tmux capture-pane -p -t "$session")
    grep -q "($((at + 1))/$of)" <<<"$screen" && break
  done
  pages+=$'\n'$screen
done
screen=$pages
for heading in 戦いのスキル 武器のスキル 魔法のスキル; do
  grep -q "$heading" <<<"$screen" || fail "the enhance menu has no heading $heading"
done
tmux send-keys -t "$session" Escape
sleep 0.3

tmux send-keys -t "$session" '\'
wait_for '^\* '
screen=$(tmux capture-pane -p -t "$session")
# Every kind listed is one she knew from the start.
listed=$(grep -E '^[ *] [^ ]' <<<"$screen" | grep -v -- '--More--' || true)
[[ -n $listed ]] || fail "the discoveries list is empty"
if grep -q '^  ' <<<"$listed"; then fail "a listed kind is not marked as known from the start"; fi
while grep -q -- '--More--\|(end)\|([0-9]* of [0-9]*)' <<<"$(tmux capture-pane -p -t "$session")"; do
  tmux send-keys -t "$session" Escape
  sleep 0.3
done

tmux send-keys -t "$session" M-q
wait_for '本当にやめる？'
tmux send-keys -t "$session" y
expect_end 0
echo "hero start: ok"
