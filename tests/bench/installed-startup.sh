#!/usr/bin/env bash
# Start-up time of the program run from its build folder and of the same build
# installed into a temporary prefix (fresh home, bundled collection): the
# median time from launch until the board's window exists, over several starts.
# usage: tests/bench/installed-startup.sh [BUILD_DIR] [STARTS]
set -euo pipefail
build=$(readlink -f "${1:-build-deb}")
starts=${2:-9}
source "$(dirname "$0")/private-display.sh"
tmp=$TMP
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null

# time_start PROGRAM: milliseconds from launch to the board's window.
time_start() {
  local begin end pid tries=0
  mkdir -p "$tmp/home/.config/bolmarindo"
  printf '[Opzioni]\r\nFirst=0\r\n' >"$tmp/home/.config/bolmarindo/Bolmarindo.ini"
  begin=$(date +%s%N)
  HOME="$tmp/home" XDG_DATA_DIRS="$tmp/none" XDG_CONFIG_DIRS="$tmp/none" "$1" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --name '^Bolmarindo$' >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -gt 3000 ] && { echo "no window from $1" >&2; exit 1; }
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(((end - begin) / 1000000))
}

# The build folder's INI lies beside its program: no help there either.
ini="$build/Bolmarindo/Bolmarindo.ini"
[ -f "$ini" ] || printf '[Opzioni]\r\nFirst=0\r\n' >"$ini"
for name in build installed; do
  program="$build/Bolmarindo/bolmarindo"
  [ $name = installed ] && program="$tmp/prefix/bin/bolmarindo"
  times=$(for _ in $(seq "$starts"); do time_start "$program"; done)
  echo "$name: median $(median <<<"$times") ms over $starts starts ($(echo $times))"
done
