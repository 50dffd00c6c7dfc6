#!/usr/bin/env bash
# The hero fights a monster under tmux: a new game in a fresh home is tried
# seed by seed (YD_TEST_SEED) until a monster other than the starting pet
# stands next to the '@' while the hero passes turns striking the empty air.
# He then fights it with 'F' and its direction: his hits and misses are
# told, its blows lower his hit points on the status lines, and its death
# is told. Which seed and which monster is read off the screen; nothing is
# recorded.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
source "$(dirname "$0")/lib/fight.sh"
program=$1

# Plays one seed: 0 after the fight, 1 when this seed shows no monster
# coming next to the hero or no such fight, 2 when the hero died of it
# (and the program has ended).
try_seed() {
  local hr hc pet letter lrow lcol dist target= key hp_before hp_low
  read -r hr hc < <(hero_at) || return 1
  # The pet starts beside the hero; its letter is never the one fought.
  pet=$(letters_near "$hr" "$hc" | awk '$4 == 1 { printf "%s", $1 }')
  for _ in $(seq 1 20); do
    pass_turn "$hr" "$hc" || return 1
    while read -r letter lrow lcol dist; do
      [[ -n $letter && $dist == 1 && $pet != *"$letter"* ]] && { target="$lrow $lcol"; break; }
    done < <(letters_near "$hr" "$hc")
    [[ -n $target ]] && break
  done
  [[ -n $target ]] || return 1
  read -r lrow lcol <<<"$target"
  key=$(direction_key "$hr" "$hc" "$lrow" "$lcol")
  echo "fighting '$(map_rows | sed -n "$((lrow - 1))p" | cut -c"$lcol")' at $target"
  hp_before=$(hero_hp)
  hp_low=$hp_before
  local all=
  for _ in $(seq 1 60); do
    said=
    press F "$key"
    all+=$said
    if grep -q 'あなたは死にました．．．' <<<"$all"; then
      tmux send-keys -t "$session" Space
      expect_end 0 "after the hero died"
      return 2
    fi
    # A peaceful monster is asked about; it is not the one to fight.
    if grep -q '本当に.*を攻撃するの？' <<<"$said"; then press Escape; return 1; fi
    local hp
    hp=$(hero_hp)
    [[ -n $hp && $hp -lt $hp_low ]] && hp_low=$hp
    grep -q 'を倒した！' <<<"$all" && break
    [[ $(map_rows | sed -n "$((lrow - 1))p" | cut -c"$lcol") =~ [A-Za-z] ]] || return 1
  done
  grep -q 'を倒した！' <<<"$all" || return 1
  grep -q 'への攻撃は命中した' <<<"$all" || fail "no hit of the hero was told: $all"
  grep -q 'への攻撃は外れた．' <<<"$all" || return 1
  # Its blows must have landed at least once, and lowered the hit points.
  [[ $hp_low -lt $hp_before ]] || return 1
  echo "hit points went from $hp_before to $hp_low"
  return 0
}

found=
for seed in $(seq 1 30); do
  start_game "$seed"
  outcome=0
  try_seed || outcome=$?
  [[ $outcome == 2 ]] && continue
  [[ $outcome == 0 ]] && found=$seed
  quit_game
  [[ -n $found ]] && break
done
[[ -n $found ]] || fail "no seed of 1..30 gave a fight with hits, misses, wounds and a kill"
echo "the hero fights a monster (seed $found): ok"
