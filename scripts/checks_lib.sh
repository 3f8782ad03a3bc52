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
