# Check counting for the end-to-end scripts: source once at the top, call
# `check DESCRIPTION COMMAND...` for each check, end with `report_checks`.
failures=0
passes=0
check() { # description command...
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; passes=$((passes + 1)); else echo "FAIL - $what"; failures=$((failures + 1)); fi
}
report_checks() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

# Screenshot regions, as ImageMagick geometries WxH+X+Y. A script may set
# DIFFER_MIN (pixels that must differ, more than; default 0) and BOX_SIZE
# (the side of `box`, default 24) before using them.
changed() { # a b geometry: how many pixels of the region differ
  /usr/bin/compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 | cut -d' ' -f1
}
differs_in() { # a b geometry
  local n; n=$(changed "$1" "$2" "$3")
  [ "${n%.*}" -gt "${DIFFER_MIN:-0}" ] 2>/dev/null || { echo "  region $3: $n pixels differ"; return 1; }
}
same_in() { # a b geometry
  local n; n=$(changed "$1" "$2" "$3")
  [ "${n%.*}" -eq 0 ] 2>/dev/null || { echo "  region $3: $n pixels differ"; return 1; }
}
box() { # x y: a square region of BOX_SIZE centred there
  local s="${BOX_SIZE:-24}"
  echo "${s}x${s}+$(($1 - s / 2))+$(($2 - s / 2))"
}
# The main menu's Start button on a W x H screen, as "x y" pixels.
start_button() { # W H
  awk -v W="$1" -v H="$2" 'BEGIN { printf "%d %d\n", (1 + 0) / 2 * W, (1 - (0.66667 * (1 - 2 * 108 / 240))) / 2 * H }'
}
