#!/usr/bin/env bash
# Runs a command on a private Xvfb display inside its own D-Bus session, so
# tests running side by side never share windows, focus or activation. The
# command gets a temporary folder of its own and a tag in its environment;
# it fails when it leaves files in that folder or processes behind.
# With OCUVI_TEST_RUNS set, each run's output is kept there as well, as
# <test>.<attempt>.log, and its exit status as <test>.<attempt>.rc once it has
# ended (none for a run that was killed). The test is OCUVI_TEST_NAME, which
# CTest gives each test: one program may run as several tests at once (one per
# argument), whose runs are not each other's reruns. Without it, the program's
# name.
set -u
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run_log=
if [ -n "${OCUVI_TEST_RUNS:-}" ]; then
  program=${OCUVI_TEST_NAME:-$(basename "$1")}
  attempt=1
  while [ -e "$OCUVI_TEST_RUNS/$program.$attempt.log" ]; do attempt=$((attempt + 1)); done
  run_log=$OCUVI_TEST_RUNS/$program.$attempt.log
  exec > >(tee "$run_log") 2>&1
fi
# Xvfb writes its display number once it accepts clients: waiting for that
# line, or for the end of a server that never started, holds under any load.
fifo=$(mktemp -d)
mkfifo "$fifo/display"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$fifo/display" 2>/dev/null &
xvfb=$!
display=
read -r display <"$fifo/display"
rm -rf "$fifo"
if [ -z "$display" ]; then
  echo "with-display: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
# Run by hand, outside the test command's throw-away home, a test would
# write into the real user's settings and studio files: give it a home of
# its own, and a runtime folder of its own (the single-instance lock and Qt's
# runtime files live there).
home=
if [ -z "${OCUVI_TEST_ENV:-}" ]; then
  home=$(mktemp -d /tmp/och.XXXXXX)
  mkdir -m 700 "$home/run"
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    XDG_RUNTIME_DIR=$home/run
fi
# The record is this run's: what the test itself runs through this wrapper
# is the test's own business, never a run of the build's tests.
unset OCUVI_TEST_NAME OCUVI_TEST_RUNS
tag=$$-$RANDOM$RANDOM
scratch=$(mktemp -d "${TMPDIR:-/tmp}/XXXXXX")
OCUVI_TEST_TAG=$tag TMPDIR=$scratch dbus-run-session -- "$@"
rc=$?
[ -n "$home" ] && rm -rf "$home"
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
# A test that passed but left something behind fails.
"$tools/leftover-check.sh" processes "$tag" >&2 || { [ "$rc" -eq 0 ] && rc=1; }
"$tools/leftover-check.sh" tempdir "$scratch" >&2 || { [ "$rc" -eq 0 ] && rc=1; }
rmdir "$scratch" 2>/dev/null
[ -n "$run_log" ] && echo "$rc" >"${run_log%.log}.rc"
exit "$rc"
