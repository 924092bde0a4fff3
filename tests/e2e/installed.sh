# Helpers for the tests of the installed program: this build installed into a
# temporary prefix, started by an ordinary user with a home of its own (run as
# root, the test plays as nobody, so that permissions hold). Source it after
# lib.sh; BUILD_DIR and APP_ID come from ctest.

PREFIX="$E2E_TMP/prefix"
USER_HOME="$E2E_TMP/home"
SYSTEM_DATA="$E2E_TMP/system-data"
SYSTEM_CONFIG="$E2E_TMP/system-config"
RUNTIME="$E2E_TMP/runtime"
USER_WORDS="$USER_HOME/.local/share/bolmarindo/Parole"
USER_INI="$USER_HOME/.config/bolmarindo/Bolmarindo.ini"
if [ "$(id -u)" -eq 0 ]; then
  ORDINARY=65534
  become=(setpriv --reuid=$ORDINARY --regid=$ORDINARY --clear-groups)
else
  ORDINARY=$(id -u)
  become=()
fi

# The prefix is made read-only: give the permission back before removing it.
trap 'e2e_stop "${E2E_USER_BUS:-}"; chmod -R u+w "$E2E_TMP" 2>/dev/null; e2e_cleanup' EXIT

install_program() {
  : "${BUILD_DIR:?BUILD_DIR names the build to install}"
  cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$E2E_TMP/install.log" 2>&1 ||
    fail "install failed: $(cat "$E2E_TMP/install.log")"
  # The temporary folder is root's; the ordinary user must reach what is inside.
  chmod 755 "$E2E_TMP"
  chmod -R a-w "$PREFIX"
}

# A fresh, empty home for the ordinary user, and empty system folders; the
# user's own session bus is where a desktop puts it, in the runtime folder.
fresh_user() {
  e2e_stop "${E2E_USER_BUS:-}"
  rm -rf "$USER_HOME" "$SYSTEM_DATA" "$SYSTEM_CONFIG" "$RUNTIME"
  mkdir -p "$USER_HOME" "$SYSTEM_DATA" "$SYSTEM_CONFIG" "$RUNTIME"
  chmod 700 "$RUNTIME"
  chown "$ORDINARY:$ORDINARY" "$USER_HOME" "$RUNTIME"
  local fifo="$E2E_TMP/user-bus"
  rm -f "$fifo"
  mkfifo "$fifo"
  as_user dbus-daemon --session --fork --print-pid=3 --address="unix:path=$RUNTIME/bus" 3>"$fifo" >/dev/null 2>&1 &
  read -r -t 20 E2E_USER_BUS <"$fifo" || fail "the user's dbus-daemon did not start"
}

# Hands what a case put in the home over to the ordinary user.
user_owns_home() {
  chown -R "$ORDINARY:$ORDINARY" "$USER_HOME"
}

# Every file and folder under the prefix with its size, mode and time.
prefix_listing() {
  find "$PREFIX" -printf '%p %s %m %T@\n' | sort
}

# Runs a command as the ordinary user in its home, the XDG folders pointing at
# the temporary ones.
as_user() {
  (cd / && exec env -i PATH=/usr/bin:/bin DISPLAY="${DISPLAY:-}" HOME="$USER_HOME" \
     XDG_DATA_DIRS="$SYSTEM_DATA" XDG_CONFIG_DIRS="$SYSTEM_CONFIG" XDG_RUNTIME_DIR="$RUNTIME" \
     SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
     UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
     "${become[@]}" "$@")
}

start_installed() {
  as_user "$PREFIX/bin/bolmarindo" >"$E2E_TMP/program.log" 2>&1 &
  E2E_PID=$!
}

# The first start opens the help over the board; close it as a person does.
close_first_help() {
  wait_for_window "Bolmarindo Help"
  local help
  help=$(xdotool search --name "^Bolmarindo Help\$" | head -1)
  xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus --sync "$help"
  # Return to the focused window, as the keyboard sends it. Aimed at the
  # window instead, xdotool presses the key through XTEST while the help has
  # the focus but sends the release as an event of its own once the help has
  # closed on the press: the server then holds Return down, and its repeats
  # reach the board, where they close any list opened with the mouse at once.
  xdotool key Return
  wait_window_gone "Bolmarindo Help"
}

# Deals with Avvia and waits until half-cards stand on the left, their box at
# least MIN_WIDTH wide (default: one half); the box is left in DEALT ("x y w h").
HALF_WIDTH=65
deal() {
  local min_width=${1:-$HALF_WIDTH}
  xdotool mousemove 762 17 click 1
  local tries=0 box x y w h
  while :; do
    box=$("$(dirname "${BASH_SOURCE[0]}")/find_pieces.py" "$(screenshot dealt)" left)
    [ "$box" = none ] && box="0 0 0 0"
    read -r x y w h <<<"$box"
    [ "$w" -ge "$min_width" ] && [ "$h" -ge 150 ] && break
    tries=$((tries + 1)); [ $tries -gt 40 ] && fail "no half-cards $min_width pixels wide on the left (found $w)"
    sleep 0.25
  done
  DEALT="$x $y $w $h"
}

# Esc stops a deal that still runs and then ends the program.
end_with_escape() {
  local tries=0
  while kill -0 "$E2E_PID" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$E2E_PID/stat" 2>/dev/null)" != Z ]; do
    press_key Escape
    tries=$((tries + 1)); [ $tries -gt 20 ] && fail "Esc did not end the program"
    sleep 0.5
  done
  wait_exit
}

# colour_in_box SHOT "X Y W H" R,G,B: whether that colour shows inside the box.
colour_in_box() {
  /usr/bin/python3 - "$1" "$2" "$3" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
x, y, w, h = (int(v) for v in sys.argv[2].split())
want = tuple(int(v) for v in sys.argv[3].split(","))
found = any(all(abs(a - b) <= 8 for a, b in zip(image.getpixel((i, j)), want))
            for j in range(y, y + h) for i in range(x, x + w))
sys.exit(0 if found else 1)
PY
}

# make_disc PATH R G B: a word picture, a disc of that colour on the card's paper.
make_disc() {
  mkdir -p "$(dirname "$1")"
  make_image "$1" 100 100 "236,237,237" "$2,$3,$4"
}
