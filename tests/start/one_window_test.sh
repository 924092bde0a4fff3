#!/usr/bin/env bash
# One teacher's window per collection, with two real processes: a second start
# on the same collection hands its lesson file to the open window and leaves at
# once; the open window opens the file (seen by the preloaded open watcher),
# the leaving start never does. A start on another collection opens a window
# of its own.
#   one_window_test.sh RACCOLTA OPEN_WATCH_LIBRARY
set -euo pipefail
raccolta=$1
watcher=$2
WAIT_STEPS=200
STEP=0.1
fail() { echo "FAIL: $*" >&2; exit 1; }

T=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$T"
}
trap cleanup EXIT
mkdir -p "$T/run" "$T/elsewhere"
chmod 700 "$T/run"

# program_folder NAME: a program folder of its own, the teacher's window and one word beside it.
program_folder() {
  mkdir -p "$T/$1/Parole"
  cp "$raccolta" "$T/$1/bolmarindo-raccolta"
  # A 1 × 1 GIF.
  printf 'GIF89a\001\000\001\000\200\000\000\377\000\000\000\000\000!\371\004\000\000\000\000\000,\000\000\000\000\001\000\001\000\000\002\002D\001\000;' \
    >"$T/$1/Parole/GAT-TO.gif"
}
program_folder first
program_folder other

run() {
  env XDG_RUNTIME_DIR="$T/run" XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/data" HOME="$T" \
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 \
    LD_PRELOAD="$watcher" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0" "$@"
}

# wait_for TEST...: true once the test holds, false after the wait.
wait_for() {
  local step
  for ((step = 0; step < WAIT_STEPS; step++)); do
    "$@" && return 0
    sleep "$STEP"
  done
  return 1
}
sockets() { find "$T/run" -type s | wc -l; }
has_sockets() { [ "$(sockets)" -ge "$1" ]; }
opened_by() { grep -qxF "$T/dono.bolmarindo" "$T/$1.log" 2>/dev/null; }

OPEN_WATCH_LOG="$T/window.log" run "$T/first/bolmarindo-raccolta" >"$T/window.out" 2>&1 &
pids+=($!)
window=$!
wait_for has_sockets 1 || fail "the window listens nowhere: $(cat "$T/window.out")"

: >"$T/dono.bolmarindo"
# From another folder, the file named as the desktop may name it: relative.
set +e
(cd "$T/elsewhere" && OPEN_WATCH_LOG="$T/second.log" \
  run timeout 20 "$T/first/bolmarindo-raccolta" ../dono.bolmarindo >"$T/second.out" 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "the second start did not leave at once (status $status): $(cat "$T/second.out")"
kill -0 "$window" 2>/dev/null || fail "the open window ended"
wait_for opened_by window || fail "the open window never opened the file handed to it"
if opened_by second; then fail "the second start opened the file itself"; fi

# Another collection: a window of its own, which stays.
OPEN_WATCH_LOG="$T/other.log" run "$T/other/bolmarindo-raccolta" >"$T/other.out" 2>&1 &
pids+=($!)
other=$!
wait_for has_sockets 2 || fail "the window on another collection listens nowhere: $(cat "$T/other.out")"
kill -0 "$other" 2>/dev/null || fail "the window on another collection left: $(cat "$T/other.out")"
echo "PASS"
