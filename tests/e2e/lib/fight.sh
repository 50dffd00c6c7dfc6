# Helpers of the runs where the hero stands his ground: the monster letters
# around him, a bare floor square to strike at, a turn passed by striking
# the empty air, and the hit points on the status lines. Source after
# lib/pane.sh.

# Every monster letter on the map with its distance in moves from the hero
# at row, col: "letter row col distance", one a line. Row 2 is left out: a
# wrapped message would read as letters.
letters_near() {
  local row=$1 col=$2
  map_rows | LC_ALL=C awk -v hr="$row" -v hc="$col" '
    NR > 1 {
      for (x = 1; x <= length($0); x++) {
        c = substr($0, x, 1)
        if (c ~ /[A-Za-z]/) {
          dy = NR + 1 - hr; dx = x - hc
          if (dy < 0) dy = -dy
          if (dx < 0) dx = -dx
          print c, NR + 1, x, (dx > dy ? dx : dy)
        }
      }
    }'
}

# The key of the direction from row, col to the square at row2, col2 next
# to it.
direction_key() {
  local dy=$(($3 - $1)) dx=$(($4 - $2))
  case "$dy $dx" in
    "0 -1") echo h ;; "1 0") echo j ;; "-1 0") echo k ;; "0 1") echo l ;;
    "-1 -1") echo y ;; "-1 1") echo u ;; "1 -1") echo b ;; "1 1") echo n ;;
  esac
}

# The key of a direction from the hero onto a bare floor square ('.'), or
# nothing when every square around him holds something.
empty_floor_key() {
  local row=$1 col=$2
  map_rows | LC_ALL=C awk -v hr="$row" -v hc="$col" '
    { rows[NR + 1] = $0 }
    END {
      split("h j k l y u b n", keys, " ")
      split("0 1 -1 0 -1 -1 1 1", dys, " ")
      split("-1 0 0 1 -1 1 -1 1", dxs, " ")
      for (i = 1; i <= 8; i++)
        if (substr(rows[hr + dys[i]], hc + dxs[i], 1) == ".") { print keys[i]; exit }
    }'
}

# One turn passed by fighting the empty air: 1 when no bare floor is left
# around the hero, a failed run when the blow did not take the move.
pass_turn() {
  local row=$1 col=$2 key
  key=$(empty_floor_key "$row" "$col")
  [[ -n $key ]] || return 1
  said=
  press F "$key"
  grep -q 'あなたは何もない空中を攻撃した．' <<<"$said" || fail "'F' $key towards the floor said: $said"
}

# The hero's hit points on the status lines.
hero_hp() {
  tmux capture-pane -p -t "$session" | sed -n 's/.*体:\([0-9]*\)(.*/\1/p' | tail -1
}
