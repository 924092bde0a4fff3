#!/usr/bin/env bash
# A one-picture round played with the mouse: Avvia deals the two halves, the
# right half dragged onto the left becomes one whole card where the left stood.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
# A long praise keeps the joined card on the board before the prize show hides it.
make_recording COMPLIMENTI.WAV 4
not_first_run
start_program
wait_for_window Bolmarindo

xdotool mousemove 762 17 click 1     # Avvia
read -r lx ly _ _ <<<"$(wait_for_pieces left)"
read -r rx ry _ _ <<<"$(wait_for_pieces right)"

# Grip the right half 20 pixels in and bring its left edge to the left half's right edge.
xdotool mousemove $((rx + 20)) $((ry + 20)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((rx + 20 + (lx + 65 - rx) * step / 5)) $((ry + 20 + (ly - ry) * step / 5))
  sleep 0.05
done
xdotool mouseup 1
# Within the second's pause and the praise, while the card stands whole.
sleep 1.5
shot=$(screenshot joined)
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/
read -r cx cy cw ch <<<"$("$here/find_pieces.py" "$shot" all)"
[ "$cx $cy $cw $ch" = "$lx $ly 130 150" ] || fail "expected one card at $lx,$ly 130x150, found $cx $cy $cw $ch"

press_key Escape
wait_exit
echo "round e2e passed"
