# Shared helpers for the end-to-end tests: a private Xvfb, a program folder in a
# temporary directory, screenshots and pixel reads. Source it; $1 of the test is
# the path of the built binary.
set -euo pipefail

E2E_BINARY=$(readlink -f "$1")
E2E_TMP=$(mktemp -d)
E2E_PID=""
E2E_XVFB=""
E2E_WIDTH=${E2E_WIDTH:-1024}
E2E_HEIGHT=${E2E_HEIGHT:-768}

e2e_cleanup() {
  [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null || true
  [ -f "$E2E_TMP/program.log" ] && [ -n "${E2E_FAILED:-}" ] && cat "$E2E_TMP/program.log" >&2
  [ -n "$E2E_XVFB" ] && kill "$E2E_XVFB" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; E2E_FAILED=1; exit 1; }

start_xvfb() {
  local fifo="$E2E_TMP/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_WIDTH}x${E2E_HEIGHT}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
  E2E_XVFB=$!
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
  export DISPLAY=":$number"
  local tries=0
  until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "Xvfb does not answer"
    sleep 0.1
  done
}

# A program folder with the binary; pictures are made by python3 + PIL:
# make_picture NAME R G B  (a 100 x 100 picture: a disc of that colour on the card's paper colour)
PROGRAM="$E2E_TMP/Bolmarindo"
make_program() {
  mkdir -p "$PROGRAM/Parole" "$PROGRAM/premi"
  cp "$E2E_BINARY" "$PROGRAM/bolmarindo"
}

make_picture() {
  /usr/bin/python3 - "$PROGRAM/Parole/$1" "$2" "$3" "$4" <<'PY'
import sys
from PIL import Image, ImageDraw
path, r, g, b = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
img = Image.new("RGB", (100, 100), (236, 237, 237))
ImageDraw.Draw(img).ellipse((10, 10, 90, 90), fill=(r, g, b))
img.save(path)
PY
}

start_program() {
  (cd "$PROGRAM" && SDL_AUDIODRIVER=dummy exec ./bolmarindo >"$E2E_TMP/program.log" 2>&1) &
  E2E_PID=$!
}

wait_for_window() {
  local title=$1 tries=0
  until xdotool search --name "^$title\$" >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "no window titled '$title'"
    sleep 0.1
  done
  sleep 0.5
}

window_gone() {
  ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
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

wait_exit() {
  local tries=0
  while kill -0 "$E2E_PID" 2>/dev/null; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "the program did not end"
    sleep 0.1
  done
  E2E_PID=""
}

press_key() {
  xdotool mousemove 500 600
  xdotool key "$1"
}
