#!/usr/bin/env bash
# Names the failed runs of a ctest log and the checks that failed in them;
# a run that passed when it was run again is a flake to mend. Says nothing for
# a log without failed runs. Always succeeds: the log's own result decides.
#   failure-recap.sh LOG
set -uo pipefail

log=$1
grep -qE 'Test +#[0-9]+: .*(\*\*\*|Exception)' "$log" || exit 0
echo
echo "Failed runs (one that passed when run again is a flake to mend):"
grep -hE 'Test +#[0-9]+: .*(\*\*\*|Exception)' "$log" | sed 's/^ *[0-9]*\/[0-9]* *//'
echo "Failed checks:"
# A benchmark's miss prints no check line: the list may be empty.
grep -h -A1 -E "^(FAIL!  :|XPASS  :|QFATAL :)" "$log" | grep -v "^--$" | head -60
exit 0
