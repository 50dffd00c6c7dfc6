#!/usr/bin/env bash
# Two starts under one name: the second refuses while the first runs and
# says why on the terminal after it ends. A killed game's files survive a
# failed recovery and a hang-up at the recovery question alike.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
home=$work/home
levels=$home/.local/state/Delvora/3.6
mkdir -p "$home"
start="env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME='$home' '$program' -u Yuki -@"
second="$session-second"
trap 'tmux kill-server 2>/dev/null || true; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$session"; rm -rf "$work"' EXIT

# The pid of the program under the pane's shell.
program_pid() {
  local shell
  shell=$(tmux display-message -p -t "$1" '#{pane_pid}')
  ps -o pid= --ppid "$shell" | tr -d ' '
}

run_in_pane 80 24 "$start"
wait_for 'Delvoraの世界へ'

tmux new-session -d -s "$second" -x 80 -y 24 \
  "env LANG=C.UTF-8 $start; echo \"exit=\$?\"; echo end-of-run; sleep 60"
for _ in $(seq 1 100); do
  tmux capture-pane -p -t "$second" | grep -q end-of-run && break
  sleep 0.1
done
other=$(tmux capture-pane -p -t "$second")
grep -q 'exit=1' <<<"$other" || fail "the second start did not end with 1: $other"
grep -q 'The files are locked or inaccessible.' <<<"$other" || fail "no locked-files text: $other"
[[ $(grep -c 'Cannot open' <<<"$other") == 1 ]] || fail "'Cannot open' not shown once: $other"
tmux kill-session -t "$second"

# A game that is killed leaves its files behind.
kill -KILL "$(program_pid "$session")"
wait_for 'exit=137'
[[ -f $levels/Yuki.0 ]] || fail "the killed game left no level-0 file"

run_in_pane 80 24 "$start"
wait_for 'Recover\? \[yn\]'
tmux send-keys -t "$session" y Enter
expect_end 1 "after a failed recovery"
grep -q "Couldn't recover the old game." <<<"$screen" || fail "no failed-recovery text"
[[ -f $levels/Yuki.0 ]] || fail "a failed recovery lost the level-0 file"

run_in_pane 80 24 "$start"
wait_for 'Recover\? \[yn\]'
kill -HUP "$(program_pid "$session")"
expect_end 0 "after a hang-up at the question"
[[ -f $levels/Yuki.0 ]] || fail "a hang-up at the question deleted the level-0 file"
echo "game in progress: ok"
