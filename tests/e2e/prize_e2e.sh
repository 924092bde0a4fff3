#!/usr/bin/env bash
# A one-picture round joined with the mouse ends in a balloon rising over the
# board's flat show colour; when it has flown off the gradient is back.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
not_first_run
make_balloon ROSSO.gif 220 30 30
make_balloon VERDE.gif 30 180 60
start_program
wait_for_window Bolmarindo

xdotool mousemove 762 17 click 1
read -r lx ly _ _ <<<"$(wait_for_pieces left)"
read -r rx ry _ _ <<<"$(wait_for_pieces right)"
xdotool mousemove $((rx + 20)) $((ry + 20)) mousedown 1
xdotool mousemove $((lx + 85)) $((ly + 20))
sleep 0.1
xdotool mouseup 1

# One second's pause, no praise recording, then the show of one card: a
# balloon over the flat colour. The balloon rises from the left half's card,
# so the board is watched at x = 1000, where no balloon passes.
balloon_pixels() {
  convert "$1" -crop "1024x733+0+35" +repage -fill black -fuzz 1% +opaque "rgb(220,229,242)" \
    -fill white -opaque "rgb(220,229,242)" -negate -format "%[fx:int(mean*w*h)]" info:
}
tries=0
while :; do
  shot=$(screenshot flying)
  if [ "$(pixel_at "$shot" 1000 40)" = "220,229,242" ] && [ "$(balloon_pixels "$shot")" -gt 500 ]; then
    break
  fi
  tries=$((tries + 1)); [ $tries -gt 40 ] && fail "no balloon over the flat colour"
  sleep 0.2
done
expect_pixel "$shot" 1000 760 "220,229,242"

tries=0
while :; do
  shot=$(screenshot after)
  [ "$(pixel_at "$shot" 1000 40)" != "220,229,242" ] && break
  tries=$((tries + 1)); [ $tries -gt 40 ] && fail "the flight did not end"
  sleep 0.5
done
top=$(pixel_at "$shot" 1000 40)
[ "${top%%,*}" -ge 250 ] || fail "no gradient after the show: $top"
expect_pixel "$shot" 500 767 "220,229,242"
[ "$("$here/find_pieces.py" "$shot" all)" = "none" ] || fail "something left on the board"

press_key Escape
wait_exit
echo "prize e2e passed"
