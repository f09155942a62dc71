#!/usr/bin/env bash
# Runs benchmark programs in full, one after another, each on its own display,
# and fails when any of them misses a target, fails a check or cannot measure.
#   tools/run-benchmarks.sh DIR [NAME ...]
# DIR holds the programs (bench_<name>); NAME picks some of them, by the name
# with or without "bench_". The environment is the caller's (see ocuvi.sh).
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:?usage: run-benchmarks.sh DIR [NAME ...]}
shift

mapfile -t known < <(find "$dir" -maxdepth 1 -type f -name 'bench_*' -perm -u+x -printf '%f\n' 2>/dev/null | sort)
if [ ${#known[@]} -eq 0 ]; then
  echo "No benchmark programs in $dir." >&2
  exit 2
fi

chosen=()
for name in "$@"; do
  program=bench_${name#bench_}
  if [[ ! " ${known[*]} " =~ " $program " ]]; then
    echo "Unknown benchmark '$name'. The benchmarks are: ${known[*]#bench_}" >&2
    exit 2
  fi
  chosen+=("$program")
done
[ ${#chosen[@]} -eq 0 ] && chosen=("${known[@]}")

unset OCUVI_BENCH_SHORT
summary=$(mktemp)
failed=()
for program in "${chosen[@]}"; do
  echo "=== $program"
  log=$(mktemp)
  "$ROOT/tools/with-display.sh" "$dir/$program" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E ': ratio |^check failed: ' | sed "s/^/$program: /" >>"$summary"
  [ "$rc" -eq 0 ] || failed+=("$program")
  rm -f "$log"
done

echo
echo "Benchmark ratios:"
cat "$summary"
rm -f "$summary"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Missed a target or could not measure: ${failed[*]}"
  exit 1
fi
echo "Every target met."
