#!/usr/bin/env bash
# Objects lie on the first level of a new game: the run tries seeds
# (YD_TEST_SEED) until the first screen shows an object inside the hero's
# room, drawn with the symbol of its class. Which seed that is changes
# whenever what the level draws changes, so none is kept.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

# The inside of the hero's room: the squares between the walls left and
# right of '@', on every row from the top wall to the bottom wall. Prints
# them, one row a line.
room_inside() {
  awk '
    { rows[NR] = $0 }
    index($0, "@") && !hero { hero = NR; col = index($0, "@") }
    END {
      if (!hero) exit 1
      line = rows[hero]
      for (l = col - 1; l > 0 && substr(line, l, 1) !~ /[|+]/; l--) ;
      for (r = col + 1; r <= length(line) && substr(line, r, 1) !~ /[|+]/; r++) ;
      if (l < 1 || r > length(line)) exit 1
      for (y = hero; y > 1 && substr(rows[y - 1], l, 1) ~ /[|+.]/; y--) ;
      for (z = hero; z < NR && substr(rows[z + 1], l, 1) ~ /[|+.]/; z++) ;
      for (i = y; i <= z; i++) print substr(rows[i], l + 1, r - l - 1)
    }' <<<"$map"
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
