#!/usr/bin/env bash
# Finds what a test run left behind; each check prints what it found and exits
# 1 when there was anything. Only what the run made is looked at, and it is
# also ended or removed: the run's shared-memory objects carry the run's own
# prefix, its processes the test's tag, its files lie in its own folder. What
# other programs of the user hold meanwhile is never the run's.
#   leftover-check.sh shm PREFIX          shared-memory objects whose names start with PREFIX
#   leftover-check.sh processes TAG       processes whose environment holds OCUVI_TEST_TAG=TAG
#   leftover-check.sh tempdir DIR         anything inside DIR
# OCUVI_SHM_DIR names the shared-memory folder (default /dev/shm).
set -u

shm_dir=${OCUVI_SHM_DIR:-/dev/shm}

shm() {
  local prefix=$1 found
  [ -n "$prefix" ] || { echo "leftover-check: no prefix" >&2; return 2; }
  found=$(find "$shm_dir" -mindepth 1 -maxdepth 1 -user "$(id -u)" -name "$prefix*" -printf '%f\n' 2>/dev/null | sort)
  [ -z "$found" ] && return 0
  echo "Left in $shm_dir by the tests:"
  sed 's/^/  /' <<<"$found"
  while IFS= read -r name; do rm -f -- "$shm_dir/$name"; done <<<"$found"
  return 1
}

tagged() {
  local tag=$1 file pid
  grep -lsxzF "OCUVI_TEST_TAG=$tag" /proc/[0-9]*/environ | while IFS= read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || echo "$pid"
  done
}

# Children inherit the tag, so daemons that left their parent are found too.
# A child still being torn down gets two seconds to go.
processes() {
  local tag=$1 found=()
  for _ in $(seq 20); do
    mapfile -t found < <(tagged "$tag")
    [ ${#found[@]} -eq 0 ] && return 0
    sleep 0.1
  done
  echo "Processes left running by the test:"
  for pid in "${found[@]}"; do
    echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
  kill -KILL "${found[@]}" 2>/dev/null
  return 1
}

tempdir() {
  local dir=$1 found
  found=$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null)
  [ -z "$found" ] && return 0
  echo "Left in the temporary folder by the test:"
  sed 's/^/  /' <<<"$found"
  # What is inside, with modes and times, says which part of the test wrote last.
  find "$dir" -mindepth 2 -printf '    %P %M %TT\n' 2>/dev/null | head -20
  find "$dir" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} +
  return 1
}

case "${1:-}" in
  shm) shm "${2:?prefix}" ;;
  processes) processes "${2:?tag}" ;;
  tempdir) tempdir "${2:?folder}" ;;
  *) echo "usage: $0 shm PREFIX | processes TAG | tempdir DIR" >&2; exit 2 ;;
esac
