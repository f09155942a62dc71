#!/usr/bin/env bash
# Names the failed runs of a ctest log and the checks that failed in them.
# Given the folder of the runs' outputs (with-display.sh's OCUVI_TEST_RUNS),
# it also lists the skipped functions with their reasons and the flakes (a
# test that failed and then passed when run again), each with its first
# failure's output; writes the flakes' names to FLAKY (empty when none); and
# ends with the counts line "N passed, N failed, N flaky, N skipped", followed
# by any PROBLEM of the run. Always succeeds: the run's own result decides.
#   failure-recap.sh LOG [RUNS FLAKY [PROBLEM ...]]
set -uo pipefail

log=$1
runs=${2:-}
flaky_file=${3:-}
shift $(($# < 3 ? $# : 3))

# Not anchored at the start of a line: a message of the test's D-Bus daemon
# may start on the same line.
failed_runs() {
  grep -qE 'Test +#[0-9]+: .*(\*\*\*|Exception)' "$log" || return 0
  echo
  echo "Failed runs (one that passed when run again is a flake to mend):"
  grep -hE 'Test +#[0-9]+: .*(\*\*\*|Exception)' "$log" | sed 's/^ *[0-9]*\/[0-9]* *//'
  echo "Failed checks:"
  # A benchmark's miss prints no check line: the list may be empty.
  grep -h -A1 -E "(FAIL!  :|XPASS  :|QFATAL :)" "$log" | grep -v "^--$" | head -60
}

# The programs that have runs, one per line.
programs() {
  find "$runs" -maxdepth 1 -name '*.1.log' -printf '%f\n' | sed 's/\.1\.log$//' | sort
}

last_attempt() {
  local program=$1 attempt=1
  while [ -e "$runs/$program.$((attempt + 1)).log" ]; do attempt=$((attempt + 1)); done
  echo "$attempt"
}

# A run without its status was killed (a time-out): it failed.
passed() {
  [ "$(cat "$1.rc" 2>/dev/null)" = 0 ]
}

flakes() {
  local program
  programs | while IFS= read -r program; do
    ! passed "$runs/$program.1" && passed "$runs/$program.$(last_attempt "$program")" && echo "$program"
  done
  return 0
}

# "Class::function(row) reason" of each skip, from each program's last run.
skips() {
  local program
  programs | while IFS= read -r program; do
    sed -n 's/^.*SKIP   : //p' "$runs/$program.$(last_attempt "$program").log"
  done | sort -u
}

show_flake() {
  local first=$runs/$1.1.log
  echo
  echo "--- $1: its first run failed (whole output: $first):"
  if [ "$(wc -l <"$first")" -le 80 ]; then
    cat "$first"
    return
  fi
  grep -h -A1 -E "(FAIL!  :|XPASS  :|QFATAL :)" "$first" | grep -v "^--$" | head -40
  echo "[...]"
  tail -n 40 "$first"
}

failed_runs
[ -n "$runs" ] || exit 0

mapfile -t flaky < <(flakes)
mapfile -t skipped < <(skips)
printf '%s\n' "${flaky[@]}" | sed '/^$/d' >"$flaky_file"
if [ ${#skipped[@]} -gt 0 ]; then
  echo
  echo "Skipped functions (${#skipped[@]}):"
  printf '  %s\n' "${skipped[@]}"
fi
if [ ${#flaky[@]} -gt 0 ]; then
  echo
  echo "FLAKY: ${#flaky[@]} failed and then passed when run again; each is a fault to mend (list in $flaky_file):"
  printf '  %s\n' "${flaky[@]}"
  for program in "${flaky[@]}"; do show_flake "$program"; done
fi

# ctest's own counts hold tests that never started; a flake counts among its passes.
total=$(sed -nE 's/.*tests? failed out of ([0-9]+).*/\1/p' "$log" | tail -n 1)
failed=$(sed -nE 's/.* ([0-9]+) tests? failed out of .*/\1/p' "$log" | tail -n 1)
if [ -z "$total" ]; then
  total=$(programs | wc -l)
  failed=$(programs | while IFS= read -r program; do
    passed "$runs/$program.$(last_attempt "$program")" || echo "$program"; done | wc -l)
fi
line="$((total - failed - ${#flaky[@]})) passed, $failed failed, ${#flaky[@]} flaky, ${#skipped[@]} skipped"
[ $# -gt 0 ] && line+="; the run failed: $(printf '%s, ' "$@" | sed 's/, $//')"
echo
echo "$line"
exit 0
