#!/usr/bin/env bash
# A new game puts monsters on the first level: the run tries seeds in order
# until the first screen shows a monster's letter in the map rows. Which
# seed it is does not matter, so changed draws cannot break the run.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
program=$1

found=
for seed in $(seq 1 40); do
  new_game_map "$program" "$seed"
  # The hero's own '@' is no letter; every monster class is drawn as one.
  if grep -q '[A-Za-z]' <<<"$map"; then found=$seed; break; fi
done
[[ -n $found ]] || fail "no seed of 1..40 showed a monster on the first screen"
echo "monsters on the first level: ok"
