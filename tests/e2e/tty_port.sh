#!/usr/bin/env bash
# Runs the console window port on a real terminal in a tmux pane through its
# procedure table: the pane must show the Japanese message, the map rows and
# the menu, the keys sent must arrive as the game's key codes, and the
# terminal must be back in its usual modes both after a normal end and after
# a hang-up. The status window must stand where the console puts it for two
# and three lines and a taller console, with the hit-point bar's share in
# inverse video, and follow a loss of hit points. $1 is the port driver.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
driver=$1

start() {
  start_driver "$driver" 80 24 "$1" '--More--'
}

# --- The message, the map and the menu; then keys; then a normal end ---
start 4
screen=$(tmux capture-pane -p -t "$session")
grep -q '日本語のメッセージ：ようこそ迷宮へ！--More--' <<<"$screen" || fail "no Japanese message with --More--"
grep -Eq '^ {9}-{15}$' <<<"$screen" || fail "no top wall on screen row 4"
grep -Eq '^ {9}\|\.{13}\.$' <<<"$screen" || fail "no doorway row"
tmux send-keys -t "$session" Space
wait_for 'どれを選びますか？'
screen=$(tmux capture-pane -p -t "$session")
grep -Eq '^ {9}-{15} {17}c - 兜' <<<"$screen" || fail "the menu is not beside the map"
grep -q '(end)' <<<"$screen" || fail "no (end) under the menu"
tmux send-keys -t "$session" b
wait_for '選んだのは盾だ．'
tmux send-keys -t "$session" Left
wait_for 'キーを押してください \(2\)'
tmux send-keys -t "$session" Up
wait_for 'キーを押してください \(3\)'
tmux send-keys -t "$session" M-a
wait_for 'キーを押してください \(4\)'
tmux send-keys -t "$session" Enter
expect_end 0 "after the end"
grep -q 'keys: 104 107 225 10 end' <<<"$screen" || fail "wrong key codes"

# --- Hung up while it waits at the first --More-- ---
start 4
signal_driver HUP
expect_end 0 "after the hang-up"
if grep -q 'keys:' <<<"$screen"; then fail "the hang-up went on reading keys"; fi
# --- The status window: two and three lines, and a taller console ---

# Row n (from 0) of the pane.
pane_row() {
  tmux capture-pane -p -t "$session" | sed -n "$(($1 + 1))p"
}

# The text of row n drawn in inverse video: reverse video, or the console's
# form of it, a light background behind dark text.
inverse_text() {
  tmux capture-pane -p -e -t "$session" | sed -n "$(($1 + 1))p" | perl -CS -ne '
    my ($inverse, $text) = (0, "");
    while (/\G(?:\e\[([0-9;]*)m|(.))/gcs) {
      if (defined $1) {
        for my $p (split /;/, $1 eq "" ? "0" : $1) {
          $inverse = 1 if $p eq "7" || ($p >= 41 && $p <= 47) || ($p >= 100 && $p <= 107);
          $inverse = 0 if $p eq "0" || $p eq "27" || $p eq "40" || $p eq "49";
        }
      } elsif ($inverse) { $text .= $2 }
    }
    print "$text\n";'
}

expect_row() {
  local n=$1 pattern=$2 what=$3
  grep -Eq -- "$pattern" <<<"$(pane_row "$n")" || fail "$what: row $n is '$(pane_row "$n")'"
}

# rows, status lines, first status row
for layout in "24 2 22" "24 3 21" "50 3 22"; do
  read -r rows lines first <<<"$layout"
  what="$lines lines on $rows rows"
  start_driver "$driver" 80 "$rows" "status $lines" '状態を表示した．'
  expect_row "$first" '^\[Tester 見習い +\] 強:10 早:10 耐:10 知:10 賢:10 魅:10' "$what"
  if [ "$lines" = 2 ]; then
    expect_row $((first + 1)) '^地下:[0-9]+ +.:0 体:12\(20\) 魔:5\(5\) 鎧:-?[0-9]+ 経験:1 歩:[0-9]+$' "$what"
  else
    expect_row $((first + 1)) '^中立 .:0 体:12\(20\) 魔:5\(5\) 鎧:-?[0-9]+ 経験:1$' "$what"
    expect_row $((first + 2)) '^地下:[0-9]+ +歩:[0-9]+$' "$what"
  fi
  expect_row $((first - 1)) '^$' "$what: above the status"
  expect_row $((first + lines)) '^$' "$what: below the status"
  # 12 of 20 hit points: 18 of the bar's 30 columns.
  [ "$(inverse_text "$first")" = 'Tester 見習い     ' ] \
    || fail "$what: the bar shows '$(inverse_text "$first")' in inverse"
  tmux send-keys -t "$session" Space
  wait_for '体力が減った．'
  expect_row $((first + 1)) '体:5\(20\)' "$what, after the loss"
  [ "$(inverse_text "$first")" = 'Tester ' ] \
    || fail "$what: after the loss the bar shows '$(inverse_text "$first")' in inverse"
  tmux send-keys -t "$session" Space
  expect_end 0 "after the status run ($what)"
done
echo "tty port: ok"
