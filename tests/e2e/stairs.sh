#!/usr/bin/env bash
# The stairs, as a new player in a fresh home meets them. On the up stairs of
# the first level '<' warns that there is no way back: 'n' keeps playing,
# and 'y' leaves the dungeon, ending the game with exit 0 and the terminal
# given back. '>' there says the hero cannot go down. Then seeds are tried in
# order (YD_TEST_SEED) until the first screen shows the down stairs within a
# walk along a row and a column; the hero walks onto them with the direction
# keys, '>' takes him to the second level and '<' brings the first back as
# he left it, but for the monsters on it. A note written on the first level
# with M-A is recalled when he comes back to it once more. Last, the first
# level's file is made to name another game's process, and going back to it
# ends the game as trickery. Nothing is recorded: every route is read off
# the screen.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

# --- At the start the hero stands on the up stairs out of the dungeon.
start_game 1
said=
press '<'
grep -q '気をつけろ，戻れないぞ！それでも上る？' <<<"$said" || fail "'<' on the first level said: $said"
press n
[[ -n $(hero_at) ]] || fail "after 'n' the hero is gone from the map"
said=
press '>'
grep -q 'ここでは降りることができない．' <<<"$said" || fail "'>' on the up stairs said: $said"
press '<'
press y
expect_end 0 "after leaving the dungeon"
echo "up from the first level: ok"

# --- The down stairs in the first room.

# The '>' on the map, "row col" on the pane. At the start the hero sees only
# the lit room he stands in, so stairs shown then lie in that room.
find_down_stairs() {
  map_rows | LC_ALL=C awk 'NR > 1 && index($0, ">") { print NR + 1, index($0, ">"); found = 1; exit }
    END { exit !found }'
}

# The map rows 3..22 with every monster letter and the '@' blanked, and
# blanked too wherever the other screen, given as $1, shows one.
without_monsters() {
  LC_ALL=C awk -v other="$1" '
    BEGIN { n = split(other, others, "\n") }
    {
      out = ""
      for (x = 1; x <= length($0) || x <= length(others[NR]); x++) {
        c = substr($0, x, 1); d = substr(others[NR], x, 1)
        out = out ((c ~ /[A-Za-z@]/ || d ~ /[A-Za-z@]/) ? " " : c)
      }
      print out
    }'
}
level_rows() { tmux capture-pane -p -t "$session" | sed -n '3,22p'; }

# A new game of the seed in a fresh home, left unanswered: looking over many
# seeds stays quick when each pane is simply replaced by the next.
peek_game() {
  local seed=$1 home=$work/home-$1
  mkdir -p "$home"
  run_in_pane 80 24 "YD_TEST_SEED=$seed HOME='$home' XDG_CONFIG_HOME='$home/config' XDG_STATE_HOME='$home/state' XDG_DATA_HOME='$home/data' '$program' -u tester -@"
  wait_for '^地下:1 '
  sleep 0.05
}

# The level generator puts the stairs down in another room than the way in,
# so they show at the start only across a doorway and a straight corridor:
# the walk along the row, then the column, reaches them or the seed is
# passed over.
found=
for seed in $(seq 1 400); do
  peek_game "$seed"
  stairs=$(find_down_stairs) || continue
  said=
  press ""
  read -r srow scol <<<"$stairs"
  if walk_to "$srow" "$scol" row-first; then found=$seed; break; fi
done
[[ -n $found ]] || fail "no seed of 1..400 showed down stairs the hero could walk to from the first room"
echo "down stairs at $stairs with seed $found"

first=$(level_rows)
said=
press '>'
wait_for '^地下:2 '
echo "down: ok"

said=
press '<'
wait_for '^地下:1 '
[[ $(hero_at) == "$srow $scol" ]] || fail "back on the first level the hero stands at $(hero_at), not on its down stairs at $stairs"
again=$(level_rows)
[[ $(without_monsters "$again" <<<"$first") == "$(without_monsters "$first" <<<"$again")" ]] \
  || fail "the first level came back changed; before:"$'\n'"$first"
echo "up again: ok"

# --- A note on the first level is recalled on coming back to it.
tmux send-keys -t "$session" M-A
wait_for 'この階を何と呼ぶ？'
tmux send-keys -t "$session" "stairs room" Enter
sleep 0.3
press '>'
wait_for '^地下:2 '
said=
press '<'
wait_for '^地下:1 '
grep -q 'あなたはこの階がstairs roomであることを思い出した．' <<<"$said" \
  || fail "coming back to the noted level said: $said"
echo "note recalled: ok"

# --- A level file another game wrote: going back to it ends the game as
# trickery, and the panic log keeps the reason.
press '>'
wait_for '^地下:2 '
level_file=$(find "$work/home-$found/state" -name '*.1' -type f | head -1)
[[ -f $level_file ]] || fail "no level file of the first level under the state folder"
printf '\x01\x00\x00\x00' | dd of="$level_file" bs=1 seek=0 count=4 conv=notrunc status=none
said=
press '<'
for text in '妙だ，この地図は私が覚えていたものと違う．' 'だれかがここでいかさまをしようとしたようだ．．．' 'このゲームは無効となる．'; do
  grep -q "$text" <<<"$said" || fail "going back to the changed level did not say $text: $said"
done
for _ in $(seq 1 10); do
  tmux capture-pane -p -t "$session" | grep -q 'end-of-run' && break
  tmux send-keys -t "$session" Enter
  sleep 0.3
done
expect_end 0 "after the trickery"
grep -q "trickery" "$work/home-$found/config/Delvora/3.6/paniclog" \
  || fail "the panic log has no trickery entry"
echo "trickery: ok"
