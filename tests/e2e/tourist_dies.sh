#!/usr/bin/env bash
# A Tourist who only stands and strikes the empty air dies of the monsters
# that come: seed after seed (YD_TEST_SEED) is tried, as a new user in a
# fresh home, until he does. The death is told, a key ends the program with
# 0, the terminal's modes are back, and the game's lock and level files are
# gone. Which seed it is is read off the screen; nothing is recorded.
set -euo pipefail
source "$(dirname "$0")/lib/pane.sh"
source "$(dirname "$0")/lib/fight.sh"
program=$1

# The game's files for the player, under the run's per-user state folders.
game_files() { find "$work" -path '*/state/Delvora/*' -name 'tester*' 2>/dev/null; }

# Plays one seed: 0 once the hero died, 1 when he is still alive after the
# turns allowed.
try_seed() {
  local hr hc
  read -r hr hc < <(hero_at) || return 1
  [[ -n $(game_files) ]] || fail "no lock or level file while the game runs"
  for _ in $(seq 1 120); do
    if tmux capture-pane -p -t "$session" | grep -q 'あなたは死にました．．．'; then return 0; fi
    # The map may be gone behind a death's screens; any turn that cannot
    # be passed ends the seed.
    pass_turn "$hr" "$hc" 2>/dev/null || break
    grep -q 'あなたは死にました．．．' <<<"$said" && return 0
  done
  tmux capture-pane -p -t "$session" | grep -q 'あなたは死にました．．．'
}

found=
for seed in $(seq 1 30); do
  start_game "$seed" "role:Tourist"
  if try_seed; then found=$seed; break; fi
  quit_game
done
[[ -n $found ]] || fail "no Tourist of seeds 1..30 died while passing turns"
tmux send-keys -t "$session" Space
expect_end 0 "after the death"
[[ -z $(game_files) ]] || fail "the game's files are left after the death: $(game_files)"
echo "a Tourist who stands still dies (seed $found): ok"
