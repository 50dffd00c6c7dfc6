# Helpers shared by the end-to-end runs: each drives one program in a tmux
# pane named by $session and reads the pane as a player would.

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

# Checks that `stty -a` in the pane shows the terminal's usual modes again.
modes_are_back() {
  local screen=$1 when=${2:-}
  local mode
  for mode in icanon echo; do
    grep -Eq "(^| )$mode( |$)" <<<"$screen" || fail "$mode is not back${when:+ $when}"
  done
}
