#!/usr/bin/env bash
# The board starts full-screen with its gradient and outlined toolbar; Esc ends
# the program and leaves the settings beside it.
source "$(dirname "$0")/lib.sh"
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
start_program
wait_for_window Bolmarindo

shot=$(screenshot board)
expect_pixel "$shot" 500 767 "220,229,242"   # board gradient, bottom row
expect_pixel "$shot" 500 0 "220,229,242"     # toolbar upper band, first row
expect_pixel "$shot" 500 18 "130,166,210"    # toolbar lower band, first row
expect_pixel "$shot" 725 5 "0,0,255"         # outline of the start button
expect_pixel "$shot" 994 29 "0,0,255"        # outline of the close button
mid=$(pixel_at "$shot" 500 400)
[ "$mid" != "220,229,242" ] && [ "$mid" != "255,255,255" ] || fail "no gradient mid-board: $mid"

press_key Escape
wait_exit
ini="$PROGRAM/Bolmarindo.ini"
[ -f "$ini" ] || fail "no settings file"
for key in fColor=16711680 fName=Arial fBold=1 fSize=12 tSep=- tYpos=115 Indice=0 ImageTop=1 Snap=5; do
  grep -q "^$key" "$ini" || fail "missing $key in $(cat "$ini")"
done
echo "board e2e passed"
