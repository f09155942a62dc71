#!/usr/bin/env bash
# Sets up, builds, runs and tests Ocuvi on Debian 12.
#   tools/ocuvi.sh run    install what is missing, build the studio's programs, then as start
#   tools/ocuvi.sh start  start the local service and the studio of the existing build; the
#                         service runs until the last studio of the run (a restarted one too,
#                         or the updater it started)
#                         has ended, or until the run is ended (Ctrl+C), which ends its studios
#   tools/ocuvi.sh test   install what is missing, build, run every test (extra arguments go to ctest)
#   tools/ocuvi.sh test --stress PROGRAM [N]   build one test program, run it N times (20) on two cores kept
#                         busy by two loops (0,1, or OCUVI_STRESS_CORES), and print how often each of its
#                         functions failed
#   tools/ocuvi.sh retest [ctest arguments]   run the tests of the existing build as the test command does
#   tools/ocuvi.sh bench [NAME ...]   build, run the benchmarks in full; fails on a missed target
#   tools/ocuvi.sh tsan [ctest arguments]   build with ThreadSanitizer in build-tsan the test programs the arguments
#                                           select (every one without) and run them there
#   tools/ocuvi.sh asan [all] [ctest arguments]   build with gcc's address and undefined-behaviour sanitizers in
#                                           build-asan the test programs the arguments select (the hostile-input
#                                           tests and fuzz targets without, every test program with all) and run
#                                           them there; OCUVI_ASAN_TARGETS names more targets to build;
#                                           OCUVI_ASAN_COMPILER=clang builds with clang-14 in build-asan-clang,
#                                           with the libFuzzer programs
#   tools/ocuvi.sh asan --stress PROGRAM [N]   the same for one test program of the sanitizer build
#   tools/ocuvi.sh clone-build [commit]   build a fresh clone in a temporary folder; prints the cache hits
#   tools/ocuvi.sh package   build, then make the Debian package ocuvi_<version>_amd64.deb in the build folder
#   tools/ocuvi.sh sign-update FILE   sign an update description with the development key of `run` (FILE.sig)
#   tools/ocuvi.sh deps | build [cmake options]
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${OCUVI_BUILD_DIR:-$ROOT/build}
JOBS=${OCUVI_JOBS:-$(nproc)}
# Let ccache share results between clones in different folders. rcc writes each
# resource's modification time into its output, which a fresh clone changes:
# one fixed time keeps the generated resource files the same in every clone.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export QT_RCC_SOURCE_DATE_OVERRIDE=${QT_RCC_SOURCE_DATE_OVERRIDE:-1}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

deps() {
  local wanted missing=()
  wanted=$(grep -vE '^\s*(#|$)' "$ROOT/tools/packages.txt")
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# OCUVI_UNITY=OFF compiles file by file: slower from cold, quicker to
# rebuild one edited file.
configure() {
  local unity=${OCUVI_UNITY:-ON}
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOCUVI_UNITY="$unity" "$@" >/dev/null
  if [ "$unity" = ON ]; then
    python3 "$ROOT/tools/unity-names.py" "$BUILD"
  fi
}

build() {
  configure "$@"
  cmake --build "$BUILD" -j "$JOBS"
}

# The development update host, made once: a certificate authority of this
# machine for the local service's https listener on 127.0.0.1, and an Ed25519
# key that signs update descriptions. The services file names the authority
# and the key's public half for the updater; an installation trusts neither.
UPDATE_DEV=${XDG_DATA_HOME:-$HOME/.local/share}/Ocuvi/localservice/development
ensure_update_development() {
  local dev=$UPDATE_DEV
  local services=${OCUVI_SERVICES_FILE:-${XDG_CONFIG_HOME:-$HOME/.config}/Ocuvi/services.ini}
  if [ ! -s "$dev/server.pem" ] || [ ! -s "$dev/update-signing.pem" ]; then
    (umask 077 && mkdir -p "$dev")
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
      -subj "/CN=Ocuvi development authority" -keyout "$dev/ca.key" -out "$dev/ca.pem" 2>/dev/null
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=127.0.0.1" \
      -keyout "$dev/server.key" -out "$dev/server.csr" 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1\n' >"$dev/server.ext"
    openssl x509 -req -in "$dev/server.csr" -CA "$dev/ca.pem" -CAkey "$dev/ca.key" -CAcreateserial -days 3650 \
      -extfile "$dev/server.ext" -out "$dev/server.pem" 2>/dev/null
    openssl genpkey -algorithm ed25519 -out "$dev/update-signing.key"
    openssl pkey -in "$dev/update-signing.key" -pubout -out "$dev/update-signing.pem"
  fi
  grep -q '^publicKeyFile=' "$services" 2>/dev/null && return 0
  mkdir -p "$(dirname "$services")"
  [ -s "$services" ] && [ -n "$(tail -c 1 "$services")" ] && echo >>"$services"
  (umask 077 && printf '[updater]\npublicKeyFile=%s\ntrustedAuthorityFile=%s\n' \
    "$dev/update-signing.pem" "$dev/ca.pem" >>"$services")
}

# Writes FILE.sig beside an update description: the base64 Ed25519 signature
# by the development key.
sign_update() {
  [ -n "${1:-}" ] && [ -f "$1" ] || { echo "usage: $0 sign-update FILE" >&2; exit 2; }
  ensure_update_development
  openssl pkeyutl -sign -rawin -inkey "$UPDATE_DEV/update-signing.key" -in "$1" | base64 -w0 >"$1.sig"
  echo "Signed: $1.sig"
}

# Starts the local web-service stand-in on a free loopback port, with its
# https listener for the updater; sets LOCAL_PID, OCUVI_SERVICE_BASE_URL, the
# address of its object storage and the help pages.
start_local_service() {
  local data=${XDG_DATA_HOME:-$HOME/.local/share}/Ocuvi/localservice
  local portfile
  mkdir -p "$data"
  portfile=$(mktemp)
  # OCUVI_LOCAL_TEST_CONTROL=1 opens the test control (pushing messages by hand).
  "$BUILD/bin/ocuvi-localservice" --data "$data" --port 0 --port-file "$portfile" ${OCUVI_LOCAL_TEST_CONTROL:+--test-control} \
    --tls-port 0 --tls-certificate "$UPDATE_DEV/server.pem" --tls-key "$UPDATE_DEV/server.key" &
  LOCAL_PID=$!
  for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.1; done
  if [ ! -s "$portfile" ]; then
    echo "The local service did not start." >&2
    exit 1
  fi
  export OCUVI_SERVICE_BASE_URL="http://127.0.0.1:$(cat "$portfile")"
  export OCUVI_STORAGE_URL_TEMPLATE="$OCUVI_SERVICE_BASE_URL/storage/{bucket}"
  export OCUVI_DISK_DOWNLOAD_HOST="$OCUVI_SERVICE_BASE_URL"
  # The studio's help and support sites and what a version brings: the short
  # guide the service serves.
  local site=$OCUVI_SERVICE_BASE_URL kind pages=
  for kind in help helpSiteChina helpSiteOverseas; do pages+="$kind=$site/help/ "; done
  for kind in supportSiteChina supportSiteOverseas; do pages+="$kind=$site/support/ "; done
  for kind in contactChina contactOverseas; do pages+="$kind=$site/contact "; done
  pages+="versionFeatures=$site/help/features/ "
  export OCUVI_SERVICE_PAGES=${pages% }
  rm -f "$portfile"
  echo "Local service at $OCUVI_SERVICE_BASE_URL (accounts in $data)"
}

# A fresh machine gets one local account, so the studio can be signed in to.
ensure_local_account() {
  local data=${XDG_DATA_HOME:-$HOME/.local/share}/Ocuvi/localservice
  [ -s "$data/accounts.json" ] && return 0
  local account=${OCUVI_LOCAL_ACCOUNT:-presenter@localhost} password
  if [ -t 0 ]; then
    read -r -s -p "Choose a password for the local account $account: " password; echo
  else
    password=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
    echo "Local account $account created with password: $password"
  fi
  printf '%s\n' "$password" | "$BUILD/bin/ocuvi-localservice" --data "$data" --add-account "$account"
}

# This build enciphers the slide player scripts with its own key; the studio
# reads that key from the services file, so a services file without one gets it.
seed_player_key() {
  local key_file=$BUILD/bin/player-script-key
  local services=${OCUVI_SERVICES_FILE:-${XDG_CONFIG_HOME:-$HOME/.config}/Ocuvi/services.ini}
  [ -s "$key_file" ] || return 0
  grep -q '^playerScriptKey=' "$services" 2>/dev/null && return 0
  mkdir -p "$(dirname "$services")"
  [ -s "$services" ] && [ -n "$(tail -c 1 "$services")" ] && echo >>"$services"
  (umask 077 && printf '[slides]\nplayerScriptKey=%s\n' "$(cat "$key_file")" >>"$services")
}

# The studios this run started, by the tag in their environment: a sign-out
# or a change of language restarts the studio as a new, detached process,
# which inherits the tag. Helper programs of the studio carry it too, but are
# not studios; a program name as argument counts that program as well.
run_studios() {
  local file pid comm
  grep -lsxzF "OCUVI_RUN_TAG=$OCUVI_RUN_TAG" /proc/[0-9]*/environ | while IFS= read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    comm=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
    [ "$comm" = Ocuvi ] || { [ -n "${1:-}" ] && [ "$comm" = "$1" ]; } && echo "$pid"
  done
  return 0
}

# Ends the run: the studios that are left (when the user ends the run) and
# the local service.
end_run() {
  local studios
  studios=$(run_studios)
  # shellcheck disable=SC2086
  [ -n "$studios" ] && kill -TERM $studios 2>/dev/null
  kill "$LOCAL_PID" 2>/dev/null && { wait "$LOCAL_PID" 2>/dev/null || true; }
  return 0
}

# The desktop hands "ocuvi://" addresses (a platform's authorisation coming
# back from the browser) to this build's studio: a desktop entry of the user
# whose Exec line passes the address as the one argument (%u, never a shell).
register_scheme() {
  local apps=${XDG_DATA_HOME:-$HOME/.local/share}/applications entry=ocuvi-run.desktop program line
  command -v xdg-mime >/dev/null || { echo "xdg-mime is missing: ocuvi:// addresses do not reach the studio"; return 0; }
  # Quoted as the desktop entry format asks (\, ", ` and $ escaped twice, %
  # doubled) only where the path needs it: xdg-open's own reading of an Exec
  # line (xdg-utils 1.1.3) takes a quote as part of the program's name.
  program=$BUILD/bin/Ocuvi
  case $program in
    *[!A-Za-z0-9/._+-]*) program=\"$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\\\&/g' -e 's/%/%%/g')\" ;;
  esac
  mkdir -p "$apps"
  while IFS= read -r line; do
    case $line in
      Exec=*) printf 'Exec=%s %%u\n' "$program" ;;
      Name=Ocuvi) echo "Name=Ocuvi (build)" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done <"$ROOT/app/ocuvi.desktop.in" >"$apps/$entry"
  xdg-mime default "$entry" x-scheme-handler/ocuvi
  echo "ocuvi:// addresses open $BUILD/bin/Ocuvi ($apps/$entry)"
}

start() {
  seed_player_key
  register_scheme
  ensure_local_account
  ensure_update_development
  start_local_service
  trap end_run EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  if [ ! -x "$BUILD/bin/Ocuvi" ]; then
    echo "The studio program is not part of this build yet; the local service runs until Ctrl+C."
    wait "$LOCAL_PID"
    return
  fi
  # Chromium's sandbox refuses to run as root.
  [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  export OCUVI_RUN_TAG="$$-$RANDOM$RANDOM"
  local rc=0
  "$BUILD/bin/Ocuvi" "$@" || rc=$?
  # A studio that restarted itself, or the updater it started (which starts
  # the studio again), goes on with the service of this run.
  while [ -n "$(run_studios VyoUpdater)" ]; do sleep 1; done
  return $rc
}

run() {
  deps
  configure
  cmake --build "$BUILD" -j "$JOBS" --target ocuvi_studio
  start "$@"
}

# Tests and benchmarks never touch the real home: one throw-away home, runtime
# and temporary folder for the whole run, removed by the caller.
enter_test_env() {
  # Short names: local socket paths under the temporary folder are limited
  # to 107 bytes.
  RUN_DIR=$(mktemp -d /tmp/oc.XXXXXX)
  mkdir -p "$RUN_DIR/run" "$RUN_DIR/home" "$RUN_DIR/t"
  chmod 700 "$RUN_DIR" "$RUN_DIR/run" "$RUN_DIR/home"
  local home=$RUN_DIR/home
  export XDG_RUNTIME_DIR=$RUN_DIR/run HOME=$home XDG_CONFIG_HOME=$home/.config \
    XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache TMPDIR=$RUN_DIR/t
  export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 OCUVI_SECRET_STORE=memory OCUVI_TEST_ENV=1
  # Mesa's software renderer on two threads, so numbers from any machine compare.
  export GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2
  export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
  [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  # Every shared-memory object a test or benchmark makes starts with the run's
  # own prefix: the leftover check looks for that prefix only, never at the
  # objects a studio or another run of the user holds meanwhile.
  export OCUVI_TEST_SHM_PREFIX="ocuvirun${RUN_DIR##*.}_"
  return 0
}

# Hits and misses of one build, from the ccache stats log it wrote: the cache's
# own counters are shared with every other build on the machine meanwhile.
ccache_hit_rate() {
  command -v ccache >/dev/null || { echo "no ccache"; return; }
  awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits++ }
    $1 == "cache_miss" { misses++ }
    END { total = hits + misses
          if (total == 0) print "no compilations"
          else printf "%d of %d compilations (%.1f %%)\n", hits, total, 100 * hits / total }' "$1" 2>/dev/null
}

test_all() {
  [ "${1:-}" = --stress ] && { shift; stress "$@"; return; }
  deps
  local t0 t1 hits stats
  stats=$(mktemp)
  t0=$(date +%s)
  CCACHE_STATSLOG=$stats build
  t1=$(date +%s)
  hits=$(ccache_hit_rate "$stats")
  rm -f "$stats"
  echo
  echo "Build time: $((t1 - t0)) s"
  echo "ccache hits: $hits"
  run_tests "$@"
}

# The cores this process may use, one slot each, written as ctest's resource
# spec to $1, and the option that hands it to ctest: the benchmarks that pin
# themselves to two cores each get two of their own. Nothing with fewer than
# two cores, where they pin to what there is.
core_resources() {
  python3 - "$1" <<'EOF'
import json, os, sys
cores = sorted(os.sched_getaffinity(0))
if len(cores) >= 2:
    with open(sys.argv[1], "w") as spec:
        json.dump({"version": {"major": 1, "minor": 0},
                   "local": [{"cores": [{"id": str(core), "slots": 1} for core in cores]}]}, spec)
    print("--resource-spec-file", sys.argv[1])
EOF
}

# Runs the tests of the build in a throw-away environment. A test that fails
# is run once more: a fault fails twice; one that fails and then passes is a
# flake, counted and shown apart and listed in build/flaky-tests.txt. Every
# run's output stays in build/test-runs. The counts line comes last.
run_tests() {
  local t1 t2 rc=0 log runs problems=()
  t1=$(date +%s)
  enter_test_env
  export OCUVI_BENCH_SHORT=1
  echo "OpenGL under test:"
  env -u OCUVI_TEST_RUNS "$ROOT/tools/with-display.sh" glxinfo -B |
    grep -E "OpenGL (renderer|version|shading language)" || true
  log=$RUN_DIR/ctest.log
  runs=$BUILD/test-runs
  rm -rf "$runs"
  mkdir -p "$runs"
  # A test program waits on real time for a good part of its run (playing,
  # recording, a peer's timeout): the cores of a two-core run stood idle 30 %
  # of the time. Half as many tests again as cores fill that time; a
  # benchmark pinned to two cores counts as two (PROCESSORS).
  (cd "$BUILD" && OCUVI_TEST_RUNS=$runs ctest --output-on-failure --repeat until-pass:2 -j "$((JOBS + (JOBS + 1) / 2))" \
    $(core_resources "$RUN_DIR/cores.json") "$@") 2>&1 |
    tee "$log" || rc=$?
  grep -q "tests passed" "$log" || rc=1
  "$ROOT/tools/leftover-check.sh" shm "$OCUVI_TEST_SHM_PREFIX" || { rc=1; problems+=("shared memory left"); }
  "$ROOT/tools/leftover-check.sh" tempdir "$TMPDIR" || { rc=1; problems+=("files left"); }
  t2=$(date +%s)

  echo
  echo "Test time: $((t2 - t1)) s"
  # Last, where a cut log still shows it: a suite's own output can run to
  # thousands of lines before its failure.
  "$ROOT/tools/failure-recap.sh" "$log" "$runs" "$BUILD/flaky-tests.txt" "${problems[@]}"
  rm -rf "$RUN_DIR"
  return $rc
}

# One test program run COUNT times, each on the same two cores as two busy
# loops, as on a loaded 2-core machine; then how often each function failed.
# OCUVI_STRESS_CORES names other cores (taskset's list, e.g. 6,7).
STRESS_LOOPS=()
stress() {
  local program=${1:-} count=${2:-20}
  [ -n "$program" ] && [[ $count =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 test --stress PROGRAM [N]" >&2; exit 2; }
  deps
  configure
  cmake --build "$BUILD" -j "$JOBS" --target "$program"
  enter_test_env
  stress_runs "$program" "$count"
}

# The runs of a built program in the test environment, for stress above and
# the sanitizer build's.
stress_runs() {
  local program=$1 count=$2 cores=${OCUVI_STRESS_CORES:-0,1} runs i failures=0 left=0
  (cd "$BUILD" && ctest -N -R "^$program\$") | grep -q "^Total Tests: 1$" ||
    { echo "No test program $program in $BUILD" >&2; exit 2; }
  # As the test command runs them, unless asked otherwise.
  export OCUVI_BENCH_SHORT=${OCUVI_BENCH_SHORT:-1}
  case $program in
    bench_*) if [ "$OCUVI_BENCH_SHORT" = 1 ]; then
               echo "$program runs in short mode (OCUVI_BENCH_SHORT=1): correctness pairs held, times only printed"
             else
               echo "$program runs in full (OCUVI_BENCH_SHORT=$OCUVI_BENCH_SHORT): every pair held"
             fi ;;
  esac
  [ "$(nproc)" -ge 2 ] || [ -n "${OCUVI_STRESS_CORES:-}" ] || cores=0
  runs=$BUILD/stress-runs/$program
  rm -rf "$runs"
  mkdir -p "$runs"
  # The loops end with the command, however it ends.
  trap 'kill "${STRESS_LOOPS[@]}" 2>/dev/null || true' EXIT
  for _ in 1 2; do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    STRESS_LOOPS+=($!)
  done
  for i in $(seq "$count"); do
    if (cd "$BUILD" && OCUVI_TEST_RUNS=$runs taskset -c "$cores" ctest -R "^$program\$" --output-on-failure) \
      >"$runs/ctest.$i.log" 2>&1 && grep -q "tests passed" "$runs/ctest.$i.log"; then
      echo "Run $i of $count: passed"
    else
      echo "Run $i of $count: FAILED"
      failures=$((failures + 1))
    fi
  done
  kill "${STRESS_LOOPS[@]}" 2>/dev/null ||
    echo "A busy loop was ended from outside before the last run: not every run was under load."
  wait "${STRESS_LOOPS[@]}" 2>/dev/null || true
  "$ROOT/tools/leftover-check.sh" shm "$OCUVI_TEST_SHM_PREFIX" || left=1
  rm -rf "$RUN_DIR"
  echo
  echo "$program on cores $cores beside two busy loops: $failures of $count runs failed (outputs in $runs)"
  stress_counts "$runs" "$program" "$count"
  [ "$failures" -eq 0 ] && [ "$left" -eq 0 ]
}

# Each function that failed, with the number of runs it failed in; a failed
# run without a failed check (a crash, a time-out, a leftover) is counted too.
stress_counts() {
  local runs=$1 program=$2 count=$3 i
  for i in $(seq "$count"); do
    local out=$runs/$program.$i.log
    [ -e "$out" ] || continue
    [ "$(cat "$runs/$program.$i.rc" 2>/dev/null)" = 0 ] && continue
    if grep -qE "(FAIL!  :|QFATAL :|XPASS  :)" "$out"; then
      sed -nE 's/^.*(FAIL!  :|QFATAL :|XPASS  :) +([^(]+\([^)]*\)).*/\2/p' "$out" | sort -u
    else
      echo "(the run failed without a failed check: a crash, a time-out or a leftover)"
    fi
  done | sort | uniq -c | sort -rn |
    awk -v n="$count" '{ c = $1; $1 = ""; printf "  failed in %d of %d runs:%s\n", c, n, $0 }'
}

bench_all() {
  deps
  build
  enter_test_env
  local rc=0
  "$ROOT/tools/run-benchmarks.sh" "$BUILD/bench" "$@" || rc=$?
  rm -rf "$RUN_DIR"
  return $rc
}

# The test programs the ctest arguments select in a configured build: the
# build's tests/ program each test's command runs (a program may run as
# several tests under other names: tst_vyoimage as tst_vyoimage_effects).
selected_programs() {
  (cd "$BUILD" && ctest --show-only=json-v1 "$@") | python3 -c '
import json, os, sys
programs = os.path.join(sys.argv[1], "tests") + os.sep
for test in json.load(sys.stdin)["tests"]:
    print(next((os.path.basename(part) for part in test.get("command", []) if part.startswith(programs)), test["name"]))
' "$BUILD" | sort -u
}

# Not part of the test command: every program instrumented, in a folder of
# its own, and each test with Qt's locks shown to the sanitizer. A report
# fails the test that made it; each process writes its reports to a file of
# its own under tsan-reports/. Only the programs the arguments select are
# built (with what they start), everything without arguments.
tsan_all() {
  deps
  BUILD=${OCUVI_TSAN_BUILD_DIR:-$ROOT/build-tsan}
  configure -DOCUVI_TSAN=ON
  local targets=all
  # shellcheck disable=SC2046
  [ $# -gt 0 ] && targets="ocuvitsanqt ocuvitsanopencv $(selected_programs "$@" | tr '\n' ' ')"
  # shellcheck disable=SC2086
  cmake --build "$BUILD" -j "$JOBS" --target $targets
  local reports=$BUILD/tsan-reports rc=0
  rm -rf "$reports"
  mkdir -p "$reports"
  enter_test_env
  # Qt, FFmpeg and the other libraries are not instrumented: what they touch
  # themselves (reference counts, buffers they free) is theirs to order.
  # Crash tests and the fake helpers crash on purpose: a crash stays a crash.
  export TSAN_OPTIONS="suppressions=$ROOT/tests/support/tsan/uninstrumented.supp log_path=$reports/report \
second_deadlock_stack=1 ignore_noninstrumented_modules=1 handle_segv=0"
  (cd "$BUILD" && ctest --output-on-failure -j "$JOBS" "$@") || rc=$?
  rm -rf "$RUN_DIR"
  echo
  if compgen -G "$reports/report.*" >/dev/null; then
    echo "ThreadSanitizer reports (in $reports):"
    grep -h "^SUMMARY: ThreadSanitizer" "$reports"/report.* | sort | uniq -c | sort -rn
    rc=1
  else
    echo "No ThreadSanitizer report."
  fi
  return $rc
}

# Not part of the test command: the programs of the tests labelled asan (the
# hostile-input tests) and the fuzz targets, or the tests the arguments
# select ("all": every test program), built with gcc's address and
# undefined-behaviour sanitizers in a folder of their own, and run there.
# With OCUVI_ASAN_COMPILER=clang, clang-14 builds them in build-asan-clang
# and the libFuzzer targets run for OCUVI_FUZZ_SECONDS each. Leaks of the
# instrumented code fail a test too. The storyboard and teleprompter fuzz
# targets link the studio library, so it is built instrumented
# (build-asan/bin), for harnesses to link as well; OCUVI_ASAN_TARGETS builds
# other targets besides.
asan_all() {
  deps
  local compilers=() rc=0 folder=build-asan targets
  if [ "${OCUVI_ASAN_COMPILER:-gcc}" = clang ]; then
    compilers=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
    folder=build-asan-clang
  fi
  BUILD=${OCUVI_ASAN_BUILD_DIR:-$ROOT/$folder}
  configure -DOCUVI_ASAN=ON "${compilers[@]}" -DOCUVI_FUZZ_SECONDS="${OCUVI_FUZZ_SECONDS:-60}"
  if [ "${1:-}" = --stress ]; then
    local program=${2:-} count=${3:-20}
    [ -n "$program" ] && [[ $count =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 asan --stress PROGRAM [N]" >&2; exit 2; }
    # shellcheck disable=SC2086
    ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD" -j "$JOBS" --target "$program" ${OCUVI_ASAN_TARGETS:-} \
      ocuviasankeepmodules ocuviasanshaderframes
    enter_test_env
    asan_env
    stress_runs "$program" "$count"
    return
  fi
  if [ "${1:-}" = all ]; then
    shift
    set -- -LE '^bench$' "$@"
  fi
  [ $# -eq 0 ] && set -- -L asan
  targets=$(selected_programs "$@" | tr '\n' ' ')
  [ -n "$targets" ] || { echo "No test selected by: $*" >&2; exit 2; }
  # The build runs instrumented tools of its own (the studio's picture
  # converter): their leaks at exit are no test's.
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD" -j "$JOBS" --target $targets ${OCUVI_ASAN_TARGETS:-} \
    ocuviasankeepmodules ocuviasanshaderframes
  enter_test_env
  asan_env
  local t0=$SECONDS
  (cd "$BUILD" && ctest --output-on-failure -j "$JOBS" "$@") || rc=$?
  echo "Sanitizer run: $((SECONDS - t0)) s"
  rm -rf "$RUN_DIR"
  return $rc
}

# The sanitizers' settings for the test programs of the sanitizer build.
asan_env() {
  # Every library stays loaded to the end, so LeakSanitizer sees what each
  # still holds (a library unloaded early leaves reports no line can name);
  # the slow unwinder follows stacks through Qt, which keeps no frame
  # pointers, so the suppressions can name Qt's functions. The unwinder of
  # libgcc never sees the shaders' unwind tables (NoShaderFrames.c), which it
  # would sort under its lock, allocating, and each allocation unwinds again.
  # Mesa's LLVM gives a thread that compiles shaders an alternate signal
  # stack of its own (a heap block), which the sanitizer would unmap as its
  # own when the thread ends, and stop: the sanitizer keeps none (a stack
  # overflow is then a plain SIGSEGV).
  # A pointer kept to a stack frame that has returned is caught too.
  # Dynamic thread-local blocks are not tracked: LeakSanitizer's tracer
  # scanned one already gone as a process ended and crashed there
  # (ScanRangeForPointers), failing programs whose functions all passed.
  # Preloading ahead of gcc's shared sanitizer runtime is fine for these.
  # OCUVI_ASAN_FAST_UNWIND=1 follows allocations by frame pointers instead,
  # several times faster: stacks of what Qt allocates then end in Qt, and
  # the suppressions that name a caller inside Qt no longer match.
  export LD_PRELOAD=$BUILD/asan/libocuviasankeepmodules.so:$BUILD/asan/libocuviasanshaderframes.so \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:handle_segv=1:verify_asan_link_order=0\
:fast_unwind_on_malloc=${OCUVI_ASAN_FAST_UNWIND:-0}:use_sigaltstack=0:detect_stack_use_after_return=1:intercept_tls_get_addr=0" \
    LSAN_OPTIONS="suppressions=$ROOT/tests/support/asan/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# Not part of the test command: builds a fresh clone of a commit (HEAD by
# default) in a temporary folder, as a contributor's second checkout would, and
# prints its build time and how many compilations the cache served.
clone_build() {
  deps
  local commit clone t0 t1 hits rc=0
  commit=$(git -C "$ROOT" rev-parse "${1:-HEAD}")
  clone=$(mktemp -d)
  git clone -q --no-checkout "$ROOT" "$clone/ocuvi"
  git -C "$clone/ocuvi" checkout -q "$commit"
  t0=$(date +%s)
  CCACHE_STATSLOG=$clone/ccache-stats CCACHE_BASEDIR=$clone/ocuvi OCUVI_BUILD_DIR=$clone/ocuvi/build \
    bash "$clone/ocuvi/tools/ocuvi.sh" build || rc=$?
  t1=$(date +%s)
  hits=$(ccache_hit_rate "$clone/ccache-stats")
  echo "Clone of $commit: build time $((t1 - t0)) s, ccache hits: $hits"
  # What the cache could not give names what still depends on the folder.
  awk -v clone="$clone/ocuvi/" '
    /^# / { file = substr($0, 3); sub("^" clone, "", file) }
    $1 == "cache_miss" { print "  compiled: " file }' "$clone/ccache-stats" 2>/dev/null
  rm -rf "$clone"
  return $rc
}

# The Debian package from an install of the build (tools/package/), looked
# at by lintian: errors fail, warnings are shown.
package() {
  deps
  build
  local deb scratch rc=0
  deb=$("$ROOT/tools/package/make-deb.sh" "$BUILD" "$BUILD")
  echo "Package: $deb"
  # lintian leaves scratch files in its temporary folder.
  scratch=$(mktemp -d)
  TMPDIR=$scratch lintian --fail-on error --display-level '>=warning' "$deb" || rc=$?
  rm -rf "$scratch"
  return $rc
}

cmd=${1:-}
shift || true
case "$cmd" in
  deps) deps ;;
  build) deps; build "$@" ;;
  run) run "$@" ;;
  start) start "$@" ;;
  test) test_all "$@" ;;
  retest) run_tests "$@" ;;
  bench) bench_all "$@" ;;
  tsan) tsan_all "$@" ;;
  asan) asan_all "$@" ;;
  clone-build) clone_build "$@" ;;
  package) package ;;
  sign-update) sign_update "$@" ;;
  *) echo "usage: $0 run|start|test|retest|bench|tsan|asan|build|deps|clone-build|package|sign-update" >&2; exit 2 ;;
esac
