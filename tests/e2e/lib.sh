# Shared helpers for the end-to-end tests: a private Xvfb, a program folder in a
# temporary directory, screenshots and pixel reads. Source it; $1 of the test is
# the path of the built binary.
set -euo pipefail

E2E_BINARY=$(readlink -f "$1")
E2E_TMP=$(mktemp -d)
E2E_PID=""
E2E_XVFB=""
E2E_BUS=""
E2E_WIDTH=${E2E_WIDTH:-1024}
E2E_HEIGHT=${E2E_HEIGHT:-768}

# Ends a process of the test and waits for it, so that an X server still
# shutting down cannot remove the display the next test's server took.
e2e_stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

e2e_cleanup() {
  e2e_stop "$E2E_PID"
  [ -f "$E2E_TMP/program.log" ] && [ -n "${E2E_FAILED:-}" ] && cat "$E2E_TMP/program.log" >&2
  e2e_stop "${E2E_WM_PID:-}"
  e2e_stop "$E2E_BUS"
  e2e_stop "$E2E_XVFB"
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; E2E_FAILED=1; exit 1; }

# -noreset: by default the server resets whenever its last client leaves, as
# each xdotool and xdpyinfo call does; a reset takes tens of milliseconds on a
# busy machine, and a program connecting meanwhile is refused.
start_xvfb() {
  local fifo="$E2E_TMP/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_WIDTH}x${E2E_HEIGHT}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
  E2E_XVFB=$!
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
  export DISPLAY=":$number"
  local tries=0
  until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "Xvfb does not answer"
    sleep 0.1
  done
  start_session_bus
}

# A session bus of the test's own, as a desktop has. Without one, Qt's
# accessibility bridge forks dbus-launch while the program's other threads run;
# under AddressSanitizer such a child can hang for good on the allocator's
# lock, and the board never shows.
start_session_bus() {
  local fifo="$E2E_TMP/bus"
  mkfifo "$fifo"
  dbus-daemon --session --nofork --print-address=3 3>"$fifo" 2>/dev/null &
  E2E_BUS=$!
  read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$fifo" || fail "dbus-daemon did not start"
  export DBUS_SESSION_BUS_ADDRESS
}

# A program folder with the binary; pictures are made by Debian's python3 with PIL.
PROGRAM="$E2E_TMP/Bolmarindo"
make_program() {
  mkdir -p "$PROGRAM/Parole" "$PROGRAM/premi"
  cp "$E2E_BINARY" "$PROGRAM/bolmarindo"
}

# The help shows itself at the first start; tests about other things start later.
not_first_run() {
  printf '[Opzioni]\r\nFirst=0\r\n' >"$PROGRAM/Bolmarindo.ini"
}

# make_image PATH WIDTH HEIGHT "R,G,B background" "R,G,B disc": a disc on a uniform background.
make_image() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image, ImageDraw
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
background, disc = (tuple(int(v) for v in a.split(",")) for a in sys.argv[4:6])
img = Image.new("RGB", (w, h), background)
ImageDraw.Draw(img).ellipse((w // 10, h // 10, w - w // 10, h - h // 10), fill=disc)
img.save(path)
PY
}

# make_picture NAME R G B: a word picture, a disc of that colour on the card's paper colour.
make_picture() {
  make_image "$PROGRAM/Parole/$1" 100 100 "236,237,237" "$2,$3,$4"
}

# make_balloon NAME R G B: a balloon picture on the show's colour.
make_balloon() {
  make_image "$PROGRAM/premi/$1" 60 90 "220,229,242" "$2,$3,$4"
}

# make_recording NAME SECONDS: a quiet tone of that length in Parole.
make_recording() {
  /usr/bin/python3 - "$PROGRAM/Parole/$1" "$2" <<'PY'
import math, struct, sys, wave
path, seconds = sys.argv[1], float(sys.argv[2])
with wave.open(path, "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(2000 * math.sin(i / 10))) for i in range(int(22050 * seconds))))
PY
}

# wait_for_pieces SIDE: polls screenshots until a half-card stands on that side;
# prints its box "x y w h".
wait_for_pieces() {
  local tries=0 box
  while :; do
    box=$("$(dirname "${BASH_SOURCE[0]}")/find_pieces.py" "$(screenshot pieces)" "$1")
    case "$box" in *" 65 150") echo "$box"; return ;; esac
    tries=$((tries + 1)); [ $tries -gt 40 ] && fail "no half-card on the $1: $box"
    sleep 0.25
  done
}

# E2E_AUDIODRIVER=disk writes what the program plays to $E2E_AUDIO.
E2E_AUDIO="$E2E_TMP/audio.raw"
start_program() {
  (cd "$PROGRAM" && SDL_AUDIODRIVER=${E2E_AUDIODRIVER:-dummy} SDL_DISKAUDIOFILE="$E2E_AUDIO" exec ./bolmarindo >"$E2E_TMP/program.log" 2>&1) &
  E2E_PID=$!
}

wait_for_window() {
  local title=$1 tries=0
  # Visible: a window that was hidden stays known to X until it is destroyed.
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "no window titled '$title'"
    sleep 0.1
  done
  sleep 0.5
}

window_gone() {
  ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# window_closes TITLE [TENTHS]: true once the window is gone, false if it is
# still there after that many tenths of a second (20 unless given).
window_closes() {
  local tries=0
  until window_gone "$1"; do
    tries=$((tries + 1)); [ $tries -gt "${2:-20}" ] && return 1
    sleep 0.1
  done
}

wait_window_gone() {
  window_closes "$1" 50 || fail "the window '$1' did not close"
}

screenshot() {
  import -window root "$E2E_TMP/$1.png"
  echo "$E2E_TMP/$1.png"
}

# pixel_at FILE X Y -> "r,g,b"
pixel_at() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

expect_pixel() {
  local got
  got=$(pixel_at "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "pixel ($2,$3) is $got, expected $4"
}

# Waits for the program to end and checks that it ended well (under the
# sanitizers this also catches what they report at exit).
wait_exit() {
  local tries=0 status=0
  while kill -0 "$E2E_PID" 2>/dev/null && [ ! -e "/proc/$E2E_PID/stat" -o "$(awk '{print $3}' "/proc/$E2E_PID/stat" 2>/dev/null)" != Z ]; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "the program did not end"
    sleep 0.1
  done
  wait "$E2E_PID" || status=$?
  E2E_PID=""
  [ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$E2E_TMP/program.log")"
}

# Fails unless the settings file holds each KEY=VALUE line given.
expect_ini_lines() {
  local ini="$PROGRAM/Bolmarindo.ini" line
  [ -f "$ini" ] || fail "no settings file"
  for line in "$@"; do
    tr -d '\r' <"$ini" | grep -qx "$line" || fail "missing $line in $(cat "$ini")"
  done
}

press_key() {
  xdotool mousemove 500 600
  xdotool key "$1"
}

# True while the program runs (a zombie has ended).
program_running() {
  [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null \
    && [ "$(awk '{print $3}' "/proc/$E2E_PID/stat" 2>/dev/null)" != Z ]
}

# Gives the keyboard focus to the window with that title, through the window
# manager when one runs, as a click on it would.
focus_window() {
  local window
  window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
  [ -n "$window" ] || fail "no window titled '$1' to focus"
  if [ -n "${E2E_WM_PID:-}" ]; then
    xdotool windowactivate --sync "$window"
  else
    xdotool windowfocus --sync "$window"
  fi
}

# The program's visible windows, popups included.
program_windows() {
  xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l
}

wait_program_windows() {
  local tries=0
  until [ "$(program_windows)" = "$1" ]; do
    tries=$((tries + 1)); [ $tries -gt 50 ] && fail "expected $1 visible windows, found $(program_windows)"
    sleep 0.1
  done
}

# A window manager on the private display: openbox, as a desktop would run one.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  E2E_WM_PID=$!
  local tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "openbox did not start"
    sleep 0.1
  done
}

# drag X0 Y0 X1 Y1: the left button pressed at one point, moved in steps, released at the other.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  local step
  for step in 1 2 3 4 5; do
    xdotool mousemove $(($1 + ($3 - $1) * step / 5)) $(($2 + ($4 - $2) * step / 5))
    sleep 0.05
  done
  xdotool mouseup 1
}

# deal_until_halves_show RGB BAND: presses Avvia until a settled deal shows a
# half of that colour on each side of the deal's band (y 35 to BAND), dealing
# again where one is hidden under another pair; sets left and right to where
# each half is gripped ("x y").
deal_until_halves_show() {
  local colour=$1 band=$2 tries=0 last="" shot now
  local pieces_py
  pieces_py="$(dirname "${BASH_SOURCE[0]}")/pieces.py"
  xdotool mousemove 762 17 click 1
  while :; do
    shot=$(screenshot dealt)
    now=$("$pieces_py" boxes "$shot" 35 "$band" | tr '\n' ';')
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
      left=$("$pieces_py" colour "$shot" "$colour" 0 $((E2E_WIDTH / 2)) 35 "$band")
      right=$("$pieces_py" colour "$shot" "$colour" $((E2E_WIDTH / 2)) "$E2E_WIDTH" 35 "$band")
      [ "$left" != none ] && [ "$right" != none ] && return
      xdotool mousemove 762 17 click 1
      last=""
    else
      last=$now
    fi
    tries=$((tries + 1)); [ $tries -gt 60 ] && fail "no deal with both halves of $colour in sight: $now"
    sleep 0.25
  done
}

# wait_dealt "COLOURS" [TOP]: waits for the deal to settle showing exactly the
# test pictures of those colours ("orange red", sorted) below row TOP (40,
# under the toolbar); fails on any other.
wait_dealt() {
  local expected=$1 top=${2:-40} tries=0 last="" now
  local pieces_py
  pieces_py="$(dirname "${BASH_SOURCE[0]}")/pieces.py"
  while :; do
    now=$("$pieces_py" dealt "$(screenshot dealt)" "$top")
    [ -n "$now" ] && [ "$now" = "$last" ] && [ "$now" = "$expected" ] && return
    last=$now
    tries=$((tries + 1)); [ $tries -gt 60 ] && fail "dealt '$now', expected '$expected'"
    sleep 0.25
  done
}
