#!/usr/bin/env bash
# A first start in a fresh HOME, as a player would make it: the folders and
# files are created, the name is asked, the selection menus are walked, and
# the game screen shows the welcome, the room with the hero and the two
# status lines. M-q and 'y' end the game with 0, the terminal is back in its
# usual modes, and no level file is left.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1
home=$work/home
mkdir -p "$home"

run_in_pane 80 24 "env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME='$home' '$program'"
wait_for 'あなたは誰？'
for file in .config/Delvora/.ydelvorarc .config/Delvora/3.6/Guidebook.txt .config/Delvora/3.6/opthelp \
            .local/share/Delvora/3.6/sysconf .local/share/Delvora/3.6/symbols; do
  [[ -f $home/$file ]] || fail "no $file"
done

tmux send-keys -t "$session" Yuki Enter
wait_for '\[ynq\]'
tmux send-keys -t "$session" y
wait_for 'これでよい？'
tmux send-keys -t "$session" y
wait_for 'Delvoraの世界へ！このゲームではあなたは'
# The welcome may not fit one line: its --More-- is taken first.
if tmux capture-pane -p -t "$session" | grep -q -- '--More--'; then tmux send-keys -t "$session" Space; fi
wait_for '^地下:1 '
screen=$(tmux capture-pane -p -t "$session")
grep -q '@' <<<"$screen" || fail "no hero on the map"
# A lit room shows its walls; an unlit one only the floor next to the hero.
sed -n '2,22p' <<<"$screen" | grep -Eq '^\s*[-]{5,}|\.' || fail "no room around the hero"
grep -q '^Yuki ' <<<"$screen" || fail "no first status line"
ls "$home/.local/state/Delvora/3.6/" | grep -q '^Yuki\.0$' || fail "no level-0 file while the game runs"

tmux send-keys -t "$session" M-q
wait_for '本当にやめる？'
tmux send-keys -t "$session" y
expect_end 0
[[ -z $(ls "$home/.local/state/Delvora/3.6/") ]] || fail "level files left: $(ls "$home/.local/state/Delvora/3.6/")"
echo "start and stop: ok"
