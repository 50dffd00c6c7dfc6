#!/usr/bin/env bash
# A hero chosen through the menus rather than at random: the role menu, the
# race menu (a Valkyrie has no gender menu), the alignment menu and the
# confirmation; the welcome names the choice, and the discoveries list of a
# new game holds the kinds she knows from the start.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
home=$work/home
mkdir -p "$home"

run_in_pane 80 24 "env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME='$home' '$program'"
wait_for 'あなたは誰？'
tmux send-keys -t "$session" Sigrun Enter
wait_for '\[ynq\]'
tmux send-keys -t "$session" n
wait_for '職業を選んでください'
wait_for 'v - ワルキューレ'
tmux send-keys -t "$session" v
wait_for '種族を選んでください'
screen=$(tmux capture-pane -p -t "$session")
grep -q 'd - ドワーフ' <<<"$screen" || fail "the race menu does not offer the dwarf"
if grep -q 'エルフ' <<<"$screen"; then fail "the race menu offers an elf to a Valkyrie"; fi
tmux send-keys -t "$session" h
wait_for '属性を選んでください'
tmux send-keys -t "$session" n
wait_for 'これでよい？'
wait_for 'Sigrun, 中立の人間のワルキューレ'
tmux send-keys -t "$session" y
wait_for 'このゲームではあなたは人間のワルキューレ'
if tmux capture-pane -p -t "$session" | grep -q -- '--More--'; then tmux send-keys -t "$session" Space; fi
wait_for '^地下:1 '
grep -q '中立' <<<"$(tmux capture-pane -p -t "$session")" || fail "the status does not show the alignment"

tmux send-keys -t "$session" '\'
wait_for '^\* '
tmux send-keys -t "$session" Escape

tmux send-keys -t "$session" M-q
wait_for '本当にやめる？'
tmux send-keys -t "$session" y
expect_end 0
echo "choosing a hero: ok"
