#!/usr/bin/env bash
# A one-picture round played with the mouse: Avvia deals the two halves, the
# right half dragged onto the left becomes one whole card where the left stood.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
start_program
wait_for_window Bolmarindo

xdotool mousemove 762 17 click 1     # Avvia
sleep 1.5
shot=$(screenshot dealt)
read -r lx ly lw lh <<<"$("$here/find_pieces.py" "$shot" left)"
read -r rx ry rw rh <<<"$("$here/find_pieces.py" "$shot" right)"
[ "$lw" = 65 ] && [ "$lh" = 150 ] || fail "left half is ${lw}x${lh} at $lx,$ly"
[ "$rw" = 65 ] && [ "$rh" = 150 ] || fail "right half is ${rw}x${rh} at $rx,$ry"

# Grip the right half 20 pixels in and bring its left edge to the left half's right edge.
xdotool mousemove $((rx + 20)) $((ry + 20)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((rx + 20 + (lx + 65 - rx) * step / 5)) $((ry + 20 + (ly - ry) * step / 5))
  sleep 0.05
done
xdotool mouseup 1
# Within the second's pause before the praise, while the card stands whole.
sleep 0.5
shot=$(screenshot joined)
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/
read -r cx cy cw ch <<<"$("$here/find_pieces.py" "$shot" all)"
[ "$cx $cy $cw $ch" = "$lx $ly 130 150" ] || fail "expected one card at $lx,$ly 130x150, found $cx $cy $cw $ch"

press_key Escape
wait_exit
echo "round e2e passed"
