#!/usr/bin/env bash
# Monsters come for the hero: a new game in a fresh home is tried seed by
# seed (YD_TEST_SEED) until a monster's letter on the first screen comes
# nearer to the '@' while the hero passes turns by fighting the empty air
# ('F' towards a bare floor square next to him). Once the monster stands
# next to him it stays there turn after turn, and the game goes on. Which
# seed it is, and which monster, is read off the screen; nothing is recorded.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
source "$(dirname "$0")/lib/fight.sh"
program=$1

# Plays one seed: 0 when a letter came nearer and then stayed next to the
# hero, 1 when this seed shows no such monster.
try_seed() {
  local hr hc before after letter lrow lcol dist near_letter= near_at= closer=
  read -r hr hc < <(hero_at) || return 1
  before=$(letters_near "$hr" "$hc")
  [[ -n $before ]] || return 1
  for _ in $(seq 1 25); do
    pass_turn "$hr" "$hc" || return 1
    [[ $(hero_at) == "$hr $hc" ]] || fail "the hero moved while fighting the air"
    after=$(letters_near "$hr" "$hc")
    # A letter is nearer when no letter like it stood as near before.
    while read -r letter lrow lcol dist; do
      [[ -n $letter ]] || continue
      if awk -v l="$letter" -v d="$dist" '$1 == l && $4 <= d { found = 1 } END { exit !found }' <<<"$before"; then
        continue
      fi
      closer=$letter
    done <<<"$after"
    if [[ -n $closer ]]; then
      near_at=$(awk -v l="$closer" '$1 == l && $4 == 1 { print $2, $3; exit }' <<<"$after")
      [[ -n $near_at ]] && { near_letter=$closer; break; }
    fi
    before=$after
  done
  [[ -n $near_letter ]] || return 1
  echo "'$near_letter' came next to the hero at $near_at"
  read -r lrow lcol <<<"$near_at"
  for _ in 1 2 3 4; do
    pass_turn "$hr" "$hc" || fail "no bare floor left around the hero"
    [[ $(map_rows | sed -n "$((lrow - 1))p" | cut -c"$lcol") == "$near_letter" ]] \
      || fail "'$near_letter' left its square next to the hero"
  done
  tmux capture-pane -p -t "$session" | grep -q '^地下:1 ' || fail "the status lines are gone"
  return 0
}

found=
for seed in $(seq 1 40); do
  start_game "$seed"
  if try_seed; then found=$seed; fi
  quit_game
  [[ -n $found ]] && break
done
[[ -n $found ]] || fail "no seed of 1..40 showed a monster coming to the hero"
echo "a monster comes to the hero (seed $found): ok"
