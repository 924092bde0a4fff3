# Sourced by the start-up benchmarks: a temporary folder TMP, a private
# 1920x1080 Xvfb as DISPLAY, a runtime folder in memory, sound played into
# nothing, and median. A session bus a script starts (its pid in BUS) ends with
# the rest.
TMP=$(mktemp -d)
# A desktop's runtime folder (/run/user/ID) is a tmpfs: a file written there,
# such as the single-copy lock, is never synced to a disk.
RUNTIME=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
XVFB=""
BUS=""
# Waits for the X server to end: one still shutting down removes the socket of
# a display another server (a test's) has just taken under the same number.
cleanup() {
  local pid
  for pid in $XVFB $BUS; do
    kill "$pid" 2>/dev/null || continue
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$TMP" "$RUNTIME"
}
trap cleanup EXIT
mkfifo "$TMP/display"
# -noreset: a server reset each time a program ends would run beside the next start.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$TMP/display" 2>/dev/null &
XVFB=$!
read -r number <"$TMP/display"
export DISPLAY=":$number" XDG_RUNTIME_DIR="$RUNTIME"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
