#!/usr/bin/env bash
# The hero walks: a new game in a fresh home is tried seed by seed
# (YD_TEST_SEED) until the hero's first room shows a closed door and an
# object. The '@' follows the direction keys; after walking into a wall the
# fight prefix towards it hits the wall to no effect; walking into the door
# opens it, in one or more tries; walking onto the object picks it up by
# itself and 'i' lists it after the start kit. A second run with autopickup
# off leaves the object lying until ',' picks it up. Seeds with a lettered
# monster on the first map are passed over: its blows would break into the
# screens read here. Every route is read off the screen, nothing is recorded.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
source "$(dirname "$0")/lib/fight.sh"
program=$1

# The bounds of the hero's room: "top bottom left right", the pane rows and
# columns of its walls.
room_bounds() {
  local top bottom left right
  read -r top bottom left right < <(map_rows | room_walls) || return 1
  echo "$((top + 1)) $((bottom + 1)) $left $right"
}

# The first closed door ('+') on the room's walls, "row col side", side one
# of h j k l: the key that steps from inside the room into it.
find_door() {
  local top=$1 bottom=$2 left=$3 right=$4
  map_rows | LC_ALL=C awk -v t="$top" -v b="$bottom" -v l="$left" -v r="$right" '
    { rows[NR + 1] = $0 }
    END {
      for (y = t + 1; y < b; y++) {
        if (substr(rows[y], l, 1) == "+") { print y, l, "h"; exit }
        if (substr(rows[y], r, 1) == "+") { print y, r, "l"; exit }
      }
      for (x = l + 1; x < r; x++) {
        if (substr(rows[t], x, 1) == "+") { print t, x, "k"; exit }
        if (substr(rows[b], x, 1) == "+") { print b, x, "j"; exit }
      }
      exit 1
    }'
}

# The first object inside the room, by the symbols of the classes no terrain
# or trap shares, "row col".
find_object() {
  local top=$1 bottom=$2 left=$3 right=$4
  map_rows | LC_ALL=C awk -v t="$top" -v b="$bottom" -v l="$left" -v r="$right" '
    { rows[NR + 1] = $0 }
    END {
      for (y = t + 1; y < b; y++)
        for (x = l + 1; x < r; x++)
          if (index("[])(%!?/$*=", substr(rows[y], x, 1))) { print y, x; exit }
      exit 1
    }'
}

# Inside of the door square, and the door itself.
approach_and_open_door() {
  local drow=$1 dcol=$2 side=$3 row=$drow col=$dcol
  case $side in
    h) col=$((dcol + 1)) ;; l) col=$((dcol - 1)) ;;
    k) row=$((drow + 1)) ;; j) row=$((drow - 1)) ;;
  esac
  walk_to "$row" "$col" || return 2
  said=
  for _ in $(seq 1 20); do
    press "$side"
    if grep -q '扉には鍵が掛かっている．' <<<"$said"; then return 1; fi
    grep -q '扉は開いた．' <<<"$said" && return 0
    grep -q 'なかなか開かない！' <<<"$said" || fail "walking into the door said: $said"
    said=
  done
  fail "the door never opened"
}

# --- The first run: moving, the object, the wall and the door, as one seed
# plays it; 1 when its door turned out to be locked.
first_run() {
  local hr hc nr nc key k cell wall_row wall_key before listing drow dcol dside orow ocol
  read -r top bottom left right <<<"$bounds"

  # The direction keys move the '@': one step along a row away from the walls.
  # The object comes next, before any other walk can cross it.
  read -r hr hc < <(hero_at)
  key=l; ((hc + 1 >= right)) && key=h
  press "$key"
  read -r nr nc < <(hero_at)
  [[ $nr == "$hr" && $nc != "$hc" ]] || fail "'$key' did not move the hero from $hr $hc"

  # Onto the object: it is picked up and the inventory lists it.
  read -r orow ocol <<<"$object"
  said=
  walk_to "$orow" "$ocol" || fail "the object at $orow $ocol was out of reach"
  # The line ends at its full stop: a monster's blow may follow on it.
  picked=$(grep -Eo '^[a-zA-Z] - .*' <<<"$said" | head -1 | sed -E 's/．.*$//; s/ *(--More--)? *$//')
  [[ -n $picked ]] || fail "walking onto the object said: $said"
  tmux send-keys -t "$session" i
  wait_for '^ *a - '
  listing=$(tmux capture-pane -p -t "$session")
  grep -qF -- "$picked" <<<"$listing" || fail "'i' does not list: $picked"
  [[ $(grep -cE '^ *[a-zA-Z] - ' <<<"$listing") -ge 2 ]] || fail "'i' lists no start kit"
  tmux send-keys -t "$session" Escape
  sleep 0.3
  echo "automatic pick-up: ok"

  # Towards a wall with no doorway on the hero's row until he stops, then the
  # fight prefix towards it.
  read -r hr hc < <(hero_at)
  wall_key=
  for k in k j; do
    wall_row=$top; [[ $k == j ]] && wall_row=$bottom
    cell=$(map_rows | sed -n "$((wall_row - 1))p" | cut -c"$hc")
    [[ $cell == "-" ]] && { wall_key=$k; break; }
  done
  [[ -n $wall_key ]] || fail "no plain wall above or below the hero"
  for _ in $(seq 1 25); do
    before=$(hero_at); press "$wall_key"; [[ $(hero_at) == "$before" ]] && break
  done
  said=
  press F "$wall_key"
  grep -q 'あなたは効果なく壁を攻撃した．' <<<"$said" || fail "'F' towards the wall said: $said"

  # The door opens; a locked one sends the run on to the next seed.
  read -r drow dcol dside <<<"$door"
  local status=0
    approach_and_open_door "$drow" "$dcol" "$dside" || status=$?
    ((status == 2)) && fail "the door at $drow $dcol was out of reach"
    quit_game
    ((status == 0)) || return 1
    echo "door: ok"

}

found=
for seed in $(seq 1 60); do
  start_game "$seed"
  read -r hr hc < <(hero_at)
  [[ -z $(letters_near "$hr" "$hc") ]] || { quit_game; continue; }
  bounds=$(room_bounds) || { quit_game; continue; }
  door=$(find_door $bounds) || { quit_game; continue; }
  object=$(find_object $bounds) || { quit_game; continue; }
  if first_run; then found=$seed; break; fi
done
[[ -n $found ]] || fail "no seed of 1..60 showed a closed door that opens and an object in the first room"

# --- The second run: with autopickup off the object stays until ','. The
# same seed makes the same game, so the same line is expected.
start_game "$found" '!autopickup'
object2=$(find_object $(room_bounds)) || fail "the second run shows no object in the room"
[[ $object2 == "$object" ]] || fail "the same seed laid out another room"
read -r orow ocol <<<"$object"
said=
walk_to "$orow" "$ocol" || fail "the object at $orow $ocol was out of reach"
grep -qE '^[a-zA-Z] - ' <<<"$said" && fail "the object was picked up with autopickup off: $said"
said=
press ,
# The letter may differ with the kit the options leave; the object's line
# after it may not.
grep -qF -- "${picked#? - }" <<<"$said" || fail "',' said: $said, not: $picked"
grep -qE '^[a-zA-Z] - ' <<<"$said" || fail "',' gave no inventory line: $said"
quit_game
echo "pick-up by ',': ok"
