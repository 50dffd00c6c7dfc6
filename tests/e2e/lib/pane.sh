# Helpers shared by the end-to-end runs: each drives one program in a tmux
# pane and reads the pane as a player would. Sourcing this file makes the
# pane's session name ($session) and a scratch folder ($work), both removed
# when the run ends.

session="yd-e2e-$(basename "$0" .sh)-$$"
work=$(mktemp -d)
# Each run talks to a tmux server of its own: runs side by side never meet a
# shared server that is just going away with another run's last session.
# A session that only waits keeps that server up while a pane is replaced.
tmux() { command tmux -L "$session" "$@"; }
tmux new-session -d -s keeper "sleep 3600"
trap 'tmux kill-server 2>/dev/null || true; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$session"; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tmux capture-pane -p -t "$session" || true
  exit 1
}

# Waits until the pane shows the pattern (extended regex).
wait_for() {
  local pattern=$1
  for _ in $(seq 1 100); do
    if tmux capture-pane -p -t "$session" | grep -Eq -- "$pattern"; then return 0; fi
    sleep 0.1
  done
  fail "the pane never showed: $pattern"
}

# Runs a shell command in a fresh pane of the given size. When it ends, the
# pane shows "exit=" with its status, `stty -a`, and "end-of-run".
run_in_pane() {
  local width=$1 height=$2 command=$3
  tmux kill-session -t "$session" 2>/dev/null || true
  tmux new-session -d -s "$session" -x "$width" -y "$height" \
    "env LANG=C.UTF-8 $command; echo \"exit=\$?\"; stty -a; echo end-of-run; sleep 60"
}

# Runs the console program in a fresh 80x24 pane, its home and per-user
# folders under $work, as a player named on the command line with every
# choice random, and waits for the game screen.
start_program() {
  local program=$1
  run_in_pane 80 24 "HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data '$program' -u tester -@"
  wait_for '^地下:1 '
}

# Starts a test driver that writes its process id to $work/pid and reads the
# given number of keys, then waits for its first screen.
start_driver() {
  local driver=$1 width=$2 height=$3 keys=$4 ready=$5
  rm -f "$work/pid"
  run_in_pane "$width" "$height" "'$driver' '$work/pid' $keys"
  wait_for "$ready"
}

# Sends a signal to the driver started last.
signal_driver() {
  kill "-$1" "$(cat "$work/pid")"
}

# Checks that `stty -a` in the pane shows the terminal's usual modes again.
modes_are_back() {
  local screen=$1 when=${2:-}
  local mode
  for mode in icanon echo; do
    grep -Eq "(^| )$mode( |$)" <<<"$screen" || fail "$mode is not back${when:+ $when}"
  done
}

# Waits for the run to end, then checks its exit status and the terminal's
# modes; the final pane is left in $screen.
expect_end() {
  local status=$1 when=${2:-}
  wait_for 'end-of-run'
  screen=$(tmux capture-pane -p -t "$session")
  grep -q "exit=$status" <<<"$screen" || fail "the program did not end with $status${when:+ $when}"
  modes_are_back "$screen" "$when"
}

# Starts a new game in a fresh HOME with the seed (YD_TEST_SEED), every
# choice random, quits it again, and leaves the map rows of its first screen
# (below the message lines, above the status lines) in $map.
new_game_map() {
  local program=$1 seed=$2 home=$work/home-$2-$RANDOM
  mkdir -p "$home"
  run_in_pane 80 24 "YD_TEST_SEED=$seed HOME='$home' XDG_CONFIG_HOME='$home/config' XDG_STATE_HOME='$home/state' XDG_DATA_HOME='$home/data' '$program' -u tester -@"
  wait_for '^地下:1 '
  if tmux capture-pane -p -t "$session" | grep -q -- '--More--'; then tmux send-keys -t "$session" Space; fi
  sleep 0.3
  map=$(tmux capture-pane -p -t "$session" | sed -n '3,22p')
  tmux send-keys -t "$session" M-q
  wait_for '本当にやめる？'
  tmux send-keys -t "$session" y
  expect_end 0
}

# The walls of the hero's room in map rows read from standard input (one
# screen row a line): prints "top bottom left right", the input rows of its
# top and bottom walls and the columns of its side walls; fails when the
# '@' stands in no room.
room_walls() {
  LC_ALL=C awk '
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
      print y - 1, z + 1, l, r
    }'
}

# Map rows of the pane: 2..22, below the message line.
map_rows() { tmux capture-pane -p -t "$session" | sed -n '2,22p'; }
# A long message wraps onto the second row, which the map uses otherwise.
message_line() { tmux capture-pane -p -t "$session" | sed -n '1,2p' | tr -d '\n'; }

# The turn the status line shows (with the time option).
shown_turn() {
  tmux capture-pane -p -t "$session" | grep -o '歩:[0-9]*' | head -n 1 | cut -d: -f2
}

# The hero's row and column on the pane, "row col".
hero_at() {
  map_rows | LC_ALL=C awk 'index($0, "@") { print NR + 1, index($0, "@"); exit }'
}

# Sends the keys; the messages seen since the last call, --More-- answered,
# are kept in $said.
said=
press() {
  tmux send-keys -t "$session" "$@"
  sleep 0.2
  local line
  for _ in 1 2 3 4 5; do
    line=$(message_line)
    said+="$line"$'\n'
    grep -q -- '--More--' <<<"$line" || return 0
    tmux send-keys -t "$session" Enter
    sleep 0.2
  done
}

# Steps with key until the hero stands on row, col; false when a step
# leaves him where he was.
walk_until() {
  local key=$1 row=$2 col=$3 before after
  for _ in $(seq 1 80); do
    before=$(hero_at)
    [[ $before == "$row $col" ]] && return 0
    press "$key"
    after=$(hero_at)
    [[ $after == "$before" ]] && return 1
  done
  return 1
}

# Walks to row, col in two straight legs: along his column first, or with
# row-first along his row first. False when he does not get there.
walk_to() {
  local row=$1 col=$2 order=${3:-column-first} hr hc
  if [[ $order == row-first ]]; then
    read -r hr hc < <(hero_at)
    if ((hc > col)); then walk_until h "$hr" "$col" || return 1; fi
    if ((hc < col)); then walk_until l "$hr" "$col" || return 1; fi
  fi
  read -r hr hc < <(hero_at)
  if ((hr > row)); then walk_until k "$row" "$hc" || true; fi
  if ((hr < row)); then walk_until j "$row" "$hc" || true; fi
  read -r hr hc < <(hero_at)
  if ((hc > col)); then walk_until h "$row" "$col" || true; fi
  if ((hc < col)); then walk_until l "$row" "$col" || true; fi
  [[ $(hero_at) == "$row $col" ]]
}

# Quits the game in the pane and checks that the program ended well.
quit_game() {
  tmux send-keys -t "$session" M-q
  wait_for '本当にやめる？'
  tmux send-keys -t "$session" y
  expect_end 0
}

# Starts the run's $program in a fresh home with the seed (YD_TEST_SEED),
# every choice random and the options, if any, in its .ydelvorarc; waits
# for the game screen and reads its first messages.
start_game() {
  local seed=$1 options=${2:-}
  local home=$work/home-$seed-$RANDOM
  mkdir -p "$home/config/Delvora"
  [[ -z $options ]] || echo "OPTIONS=$options" >"$home/config/Delvora/.ydelvorarc"
  run_in_pane 80 24 "YD_TEST_SEED=$seed HOME='$home' XDG_CONFIG_HOME='$home/config' XDG_STATE_HOME='$home/state' XDG_DATA_HOME='$home/data' '$program' -u tester -@"
  wait_for '^地下:1 '
  said=
  press ""
}

# Starts a game of the seed with the turn shown on the status line and
# keeps the turn it starts on in $before.
start_timed_game() {
  start_game "$1" time
  before=$(shown_turn)
  [[ -n $before ]] || fail "no turn on the status line"
}
