#!/usr/bin/env bash
# The first level of a new game, as a player sees it: the hero stands inside
# a lit room drawn with its walls and doorways. The random source is fixed
# with YD_TEST_SEED: the run tries seeds until the hero's room is lit, then
# checks that the same seed draws the same first screen and another seed a
# different one.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

first_screen() {
  new_game_map "$program" "$1"
}

# The hero's row has a wall or door to his left and the rows above and
# below hold a stretch of wall: his lit room is drawn around him.
hero_in_drawn_room() {
  local row
  row=$(grep -n '@' <<<"$map" | head -1 | cut -d: -f1) || return 1
  [[ -n $row ]] || return 1
  grep -Eq '[|+][.<>{_#]*@' <<<"$(sed -n "${row}p" <<<"$map")" || return 1
  grep -Eq -- '-{3,}' <<<"$(sed -n "1,$((row - 1))p" <<<"$map")" || return 1
  grep -Eq -- '-{3,}' <<<"$(sed -n "$((row + 1)),\$p" <<<"$map")" || return 1
}

found=
for seed in $(seq 1 30); do
  first_screen "$seed"
  if hero_in_drawn_room; then found=$seed; break; fi
done
[[ -n $found ]] || fail "no seed of 1..30 put the hero in a lit room"
# Doorways: a door, or an empty doorway beside a stretch of wall.
grep -Eq -- '\+|-\.|\.-' <<<"$map" || fail "no doorway on the first screen of seed $found"

first=$map
first_screen "$found"
[[ $map == "$first" ]] || fail "seed $found drew two different first screens"
first_screen $((found + 1000))
[[ $map != "$first" ]] || fail "seeds $found and $((found + 1000)) drew the same first screen"
echo "first level: ok (seed $found)"
