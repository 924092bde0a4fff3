#!/usr/bin/env bash
# A round played with the mouse. Avvia deals two pairs; the red picture's halves
# are brought to the free lower board, and its right half dragged onto its left
# half joins them: the card shows the whole word instead of the two syllables,
# the word is spoken, and the card moves as one piece where two were.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
make_picture CA-NE.gif 40 200 40
# The spoken word: a steady level at the device's rate that no other sound has.
/usr/bin/python3 - "$PROGRAM/Parole/GATTO.wav" <<'PY'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(struct.pack("<hh", 12345, -12345) * 22050)
PY
spoken() {
  /usr/bin/python3 - "$E2E_AUDIO" <<'PY'
import struct, sys
print("yes" if struct.pack("<hh", 12345, -12345) * 512 in open(sys.argv[1], "rb").read() else "no")
PY
}
not_first_run
E2E_AUDIODRIVER=disk start_program
wait_for_window Bolmarindo

pieces() { "$here/pieces.py" "$@"; }
RED=200,40,40
BAND=350    # the deal's band ends here; below it the board is free

# Avvia deals two pairs; a deal that hides a red half under the other pair's
# is dealt again.
deal_until_halves_show $RED $BAND

# Each red half, gripped where its picture shows, goes 310 pixels down.
read -r x y <<<"$left";  drag "$x" "$y" "$x" $((y + 310))
read -r x y <<<"$right"; drag "$x" "$y" "$x" $((y + 310))
before=$(screenshot apart)
mapfile -t apart < <(pieces boxes "$before" $BAND "$E2E_HEIGHT")
[ ${#apart[@]} = 2 ] || fail "expected the two red halves below the band: ${apart[*]}"
read -r lx ly lw lh <<<"${apart[0]}"
read -r rx ry rw rh <<<"${apart[1]}"
[ "$lw $lh $rw $rh" = "65 150 65 150" ] || fail "the halves are not whole: ${apart[*]}"
[ "$(spoken)" = no ] || fail "the word was spoken before the join"

# The right half's left edge onto the left half's right edge, 3 pixels lower.
drag $((rx + 20)) $((ry + 20)) $((lx + 65 + 20)) $((ly + 3 + 20))
tries=0
until [ "$(spoken)" = yes ]; do
  tries=$((tries + 1)); [ $tries -gt 50 ] && fail "the word was not spoken"
  sleep 0.2
done
joined=$(screenshot joined)
[ "$(pieces boxes "$joined" $BAND "$E2E_HEIGHT")" = "$lx $ly 130 150" ] \
  || fail "expected one card at $lx,$ly: $(pieces boxes "$joined" $BAND "$E2E_HEIGHT")"
changed=$(pieces changed "$before" "$lx" "$ly" "$rx" "$ry" "$joined" "$lx" "$ly")
[ "$changed" -gt 100 ] || fail "the card still shows the two halves ($changed pixels differ)"

# Gripped by its right part, the card moves whole.
drag $((lx + 100)) $((ly + 40)) $((lx + 350)) $((ly + 40))
moved=$(screenshot moved)
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/
[ "$(pieces boxes "$moved" $BAND "$E2E_HEIGHT")" = "$((lx + 250)) $ly 130 150" ] \
  || fail "the card did not move whole: $(pieces boxes "$moved" $BAND "$E2E_HEIGHT")"

focus_window Bolmarindo
xdotool key Escape
wait_exit
echo "round e2e passed"
