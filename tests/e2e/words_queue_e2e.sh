#!/usr/bin/env bash
# Two quick joins with the mouse, the second while the first word still plays:
# the board takes the second drag during the word, and both words are in the
# device's output whole, in the order of joining.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
make_picture CA-NE.gif 40 200 40
# Each word a steady level of its own at the device's rate, two seconds long.
WORD_FRAMES=88200
for word in GATTO:12345 CANE:11111; do
  /usr/bin/python3 - "$PROGRAM/Parole/${word%%:*}.wav" "${word#*:}" "$WORD_FRAMES" <<'PY'
import struct, sys, wave
level = int(sys.argv[2])
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(struct.pack("<hh", level, -level) * int(sys.argv[3]))
PY
done
# "FRAMES FIRST LAST" of a word's level in the output; "0 -1 -1" when absent.
heard() {
  /usr/bin/python3 - "$E2E_AUDIO" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
frame = struct.pack("<hh", int(sys.argv[2]), -int(sys.argv[2]))
at = [i // 4 for i in range(0, len(data) - 3, 4) if data[i:i + 4] == frame]
print(len(at), at[0] if at else -1, at[-1] if at else -1)
PY
}
not_first_run
E2E_AUDIODRIVER=disk start_program
wait_for_window Bolmarindo

pieces() { "$here/pieces.py" "$@"; }
RED=200,40,40
GREEN=40,200,40
BAND=350    # the deal's band ends here; below it the board is free
ROW=560     # where the halves are left, side by side

tries=0
while :; do
  deal_until_halves_show $RED $BAND
  red_left=$left
  red_right=$right
  shot=$(screenshot dealt)
  green_left=$(pieces colour "$shot" $GREEN 0 $((E2E_WIDTH / 2)) 35 $BAND)
  green_right=$(pieces colour "$shot" $GREEN $((E2E_WIDTH / 2)) "$E2E_WIDTH" 35 $BAND)
  [ "$green_left" != none ] && [ "$green_right" != none ] && break
  tries=$((tries + 1)); [ $tries -gt 10 ] && fail "no deal shows all four halves"
done
# shellcheck disable=SC2086
{ drag $red_left 100 $ROW; drag $red_right 300 $ROW; drag $green_left 550 $ROW; drag $green_right 800 $ROW; }
apart=$(screenshot apart)
mapfile -t halves < <(pieces boxes "$apart" $BAND "$E2E_HEIGHT")
[ ${#halves[@]} = 4 ] || fail "expected four halves in a row below the band: ${halves[*]}"
read -r rlx rly _ _ <<<"${halves[0]}"
read -r rrx rry _ _ <<<"${halves[1]}"
read -r glx gly _ _ <<<"${halves[2]}"
read -r grx gry _ _ <<<"${halves[3]}"
[ "$(heard 12345)" = "0 -1 -1" ] || fail "a word was spoken before any join"

# The red pair joins, then the green one well within the red word's two seconds.
drag $((rrx + 20)) $((rry + 20)) $((rlx + 65 + 20)) $((rly + 3 + 20))
drag $((grx + 20)) $((gry + 20)) $((glx + 65 + 20)) $((gly + 3 + 20))
during=$(screenshot during)
read -r gatto_then _ <<<"$(heard 12345)"
[ "$gatto_then" -lt $WORD_FRAMES ] || fail "the first word had ended before the second join was seen"
pieces boxes "$during" $BAND "$E2E_HEIGHT" | grep -qx "$glx $gly 130 150" \
  || fail "the green pair did not join while the first word played: $(pieces boxes "$during" $BAND "$E2E_HEIGHT")"
tries=0
until [ "$(heard 11111 | cut -d' ' -f1)" -ge $WORD_FRAMES ]; do
  tries=$((tries + 1)); [ $tries -gt 50 ] && fail "the second word did not play whole: $(heard 11111)"
  sleep 0.2
done
read -r gatto gatto_first gatto_last <<<"$(heard 12345)"
read -r cane cane_first _ <<<"$(heard 11111)"
[ "$gatto" = $WORD_FRAMES ] || fail "the first word was cut: $gatto of $WORD_FRAMES frames"
[ "$gatto_last" -lt "$cane_first" ] || fail "the words overlap: GATTO $gatto_first-$gatto_last, CANE from $cane_first"
[ "$cane" = $WORD_FRAMES ] || fail "the second word played $cane frames"

program_running || fail "the program ended"
press_key Escape
wait_exit
echo "words queue e2e passed"
