#!/usr/bin/env bash
# Objects lie on the first level of a new game: the run tries seeds
# (YD_TEST_SEED) until the first screen shows an object inside the hero's
# room, drawn with the symbol of its class. Which seed that is changes
# whenever what the level draws changes, so none is kept.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

# The inside of the hero's room: the squares between its walls, one row a
# line.
room_inside() {
  local top bottom left right
  read -r top bottom left right < <(room_walls <<<"$map") || return 1
  sed -n "$((top + 1)),$((bottom - 1))p" <<<"$map" | cut -c "$((left + 1))-$((right - 1))"
}

# Class symbols no terrain or trap shares: weapons, armour, rings, tools,
# food, potions, scrolls, wands, coins and gems (amulets look like webs,
# books like doors).
symbols='[]()%!?/$*=[]'
found=
for seed in $(seq 1 40); do
  new_game_map "$program" "$seed"
  inside=$(room_inside) || continue
  if grep -q "$symbols" <<<"$inside"; then found=$seed; break; fi
done
[[ -n $found ]] || fail "no seed of 1..40 showed an object in the hero's room"
echo "objects in the room: ok"
