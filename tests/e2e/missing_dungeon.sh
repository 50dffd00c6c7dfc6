#!/usr/bin/env bash
# A new game whose data library lacks the dungeon description, with no plain
# file of that name beside it either: the game cannot lay out its dungeon, so
# it ends through the fatal-error report with the open failure naming the
# library it looked in, exits with a failure, and gives the terminal back in
# its usual modes on the main screen.
#
#   missing_dungeon.sh <program> <data packer> <data file> ...
#
# The data files are the ones the build packs; the compiled dungeon member is
# left out. The program finds its data library in its own folder, which it
# learns from the running executable, so the run uses a copy of the program
# (a link would lead it back to the build's folder and its full library).
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
packer=$2
shift 2

folder=$work/program
mkdir -p "$work/home"
# Everything the program folder holds (templates, guide, plug-in), but the
# library and any plain dungeon file.
cp -a "$(dirname "$program")" "$folder"
rm -f "$folder/dvdat366" "$folder/dungeon"
"$packer" "$folder/dvdat366" "$@" >"$work/packer.log" 2>&1 || { cat "$work/packer.log"; fail "the packer refused the data files"; }
[[ ! -e $folder/dungeon ]] || fail "a plain file dungeon is in the data folder"
# The library's directory is text: a line per member, a handling character,
# the name and the member's offset.
if grep -aEq '^.dungeon [0-9]+$' "$folder/dvdat366"; then fail "the library still holds the member dungeon"; fi

# Wide enough that the library's path is not wrapped, tall enough that the
# report stays on the pane above `stty -a`.
run_in_pane 160 50 "HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data '$folder/Ydelvora' -u tester -@"
expect_end 1 "after the open failure"

# Through the fatal-error report, which opens with "Oops..." as it takes the
# game's windows down; then the reason, the library's name on a line of its
# own. The pane drops trailing blanks.
line_of() { grep -n -m1 "$@" <<<"$screen" | cut -d: -f1 || true; }
report=$(line_of -Fx 'Oops...')
[[ -n $report ]] || fail "no fatal-error report"
reason=$(line_of -Ex 'Cannot open dungeon description - "dungeon" from ?')
[[ -n $reason ]] || fail "no open-failure text"
(( reason > report )) || fail "the open-failure text came before the fatal-error report"
[[ $(sed -n "$((reason + 1))p" <<<"$screen") == "\"$folder/dvdat366\" file!" ]] \
  || fail "the open failure does not name $folder/dvdat366 on its next line"
# The Japanese lines of the report reach the terminal as it shows them.
grep -Fq 'プログラムの初期化に失敗した．' <<<"$screen" || fail "the report's Japanese line is not readable"
[[ $(tmux display-message -p -t "$session" '#{alternate_on}') == 0 ]] || fail "the main screen is not back"
if grep -q '地下:1' <<<"$screen"; then fail "a game screen was drawn without a dungeon"; fi
echo "missing dungeon: ok"
