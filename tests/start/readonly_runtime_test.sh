#!/usr/bin/env bash
# The game with its runtime folder on a read-only file system (a read-only bind
# mount in a private mount namespace) takes its single-copy lock in the
# configuration folder and starts; a second copy still finds it there and leaves.
#   readonly_runtime_test.sh GAME
set -euo pipefail
game=$1
SKIP=77
START_WAIT=5
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${IN_NAMESPACE:-}" != 1 ]; then
  # root mounts in a namespace of its own; anyone else in a user namespace as well.
  unshare_args=(--mount)
  [ "$(id -u)" -eq 0 ] || unshare_args=(--user --map-root-user --mount)
  if ! unshare "${unshare_args[@]}" true 2>/dev/null; then
    echo "SKIP: no private mount namespace here"
    exit $SKIP
  fi
  exec env IN_NAMESPACE=1 unshare "${unshare_args[@]}" bash "$0" "$@"
fi

T=$(mktemp -d)
trap 'umount "$T/runtime" 2>/dev/null; rm -rf "$T"' EXIT
mkdir -p "$T/runtime" "$T/config"
chmod 700 "$T/runtime"
mount --bind "$T/runtime" "$T/runtime"
mount -o remount,bind,ro "$T/runtime"
if touch "$T/runtime/probe" 2>/dev/null; then fail "the runtime folder is writable"; fi

run_env=(env XDG_RUNTIME_DIR="$T/runtime" XDG_CONFIG_HOME="$T/config" HOME="$T"
         QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8)
"${run_env[@]}" "$game" >"$T/first.log" 2>&1 &
first=$!
sleep "$START_WAIT"
kill -0 "$first" 2>/dev/null || { wait "$first"; fail "the game left at once (status $?): $(cat "$T/first.log")"; }
ls "$T/config/bolmarindo/"bolmarindo-*.lock >/dev/null 2>&1 || fail "no lock in the configuration folder"

set +e
timeout 60 "${run_env[@]}" "$game" >"$T/second.log" 2>&1
second=$?
set -e
kill -9 "$first"
wait "$first" 2>/dev/null || true
[ "$second" -eq 0 ] || fail "the second copy did not leave quietly (status $second): $(cat "$T/second.log")"
echo PASS
