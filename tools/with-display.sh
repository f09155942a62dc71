#!/usr/bin/env bash
# Runs a command on a private Xvfb display inside its own D-Bus session, so
# tests running side by side never share windows, focus or activation.
set -u
fdfile=$(mktemp)
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$fdfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display=$(head -n 1 "$fdfile")
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "with-display: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
dbus-run-session -- "$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $rc
