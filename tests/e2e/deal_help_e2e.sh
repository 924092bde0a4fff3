#!/usr/bin/env bash
# F1 pressed while the halves of ten pictures are being dealt, the help closed
# with Esc. Closing the help activates the board, which loads the balloon
# pictures of premi; the rest of the deal still comes from Parole: every
# picture shows on the board with its captions, never a balloon or a blank card.
export E2E_WIDTH=2048
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
# Large solid pictures: each takes a while to load, so the deal lasts seconds.
"$here/palette.py" make "$PROGRAM/Parole" 10
BALLOON=255,150,200
for name in B1.png B2.png B3.png; do make_balloon "$name" ${BALLOON//,/ }; done
not_first_run
E2E_AUDIODRIVER=disk start_program
wait_for_window Bolmarindo

# seen SHOT: "COLOURS BALLOON INK" in the deal's band: how many of the ten
# pictures' colours show, and how many pixels have the balloons' colour and the
# captions' blue.
seen() {
  /usr/bin/python3 - "$1" "$here" "$BALLOON" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from PIL import Image
import palette
shot = Image.open(sys.argv[1]).convert("RGB")
band = shot.crop((0, 50, shot.width, 350))
histogram = {}
for pixel in band.getdata():
    histogram[pixel] = histogram.get(pixel, 0) + 1
balloon = tuple(int(v) for v in sys.argv[3].split(","))
ink = sum(n for (r, g, b), n in histogram.items() if r < 40 and g < 40 and b > 215)
shown = sum(histogram.get(c, 0) >= palette.SHOWN_PIXELS for c in palette.colours(10))
print(shown, histogram.get(balloon, 0), ink)
PY
}

attempt=0
while :; do
  attempt=$((attempt + 1))
  focus_window Bolmarindo
  xdotool mousemove $((E2E_WIDTH - 262)) 17 click 1
  sleep 0.3
  xdotool key F1
  wait_for_window "Bolmarindo Help"
  read -r during _ _ <<<"$(seen "$(screenshot help)")"
  focus_window "Bolmarindo Help"
  xdotool key Escape
  wait_window_gone "Bolmarindo Help"
  # The deal goes on after the help: wait until the board stays the same.
  last="" tries=0
  while :; do
    sleep 0.5
    now=$(seen "$(screenshot dealt)")
    [ "$now" = "$last" ] && break
    last=$now
    tries=$((tries + 1)); [ $tries -gt 40 ] && fail "the deal did not end: $now"
  done
  read -r shown balloon ink <<<"$now"
  [ "$balloon" = 0 ] || fail "a balloon picture was dealt ($balloon pixels)"
  [ "$ink" -gt 200 ] || fail "too few captions on the cards ($ink pixels)"
  # A deal whose end was in sight before F1, or that hides both halves of a
  # picture under others, is dealt again.
  [ "$during" -lt 10 ] && [ "$shown" = 10 ] && break
  [ $attempt -lt 3 ] || fail "pictures shown during the help: $during, after the deal: $shown of 10"
done

[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/
focus_window Bolmarindo
xdotool key Escape
wait_exit
echo "deal help e2e passed"
