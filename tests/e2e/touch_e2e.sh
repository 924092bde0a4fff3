#!/usr/bin/env bash
# A round played with real touch from outside the program, through Qt's TUIO
# input plugin. Four fingers at once bring the four halves of two pairs to the
# free lower board; then two fingers at once bring both right halves onto their
# left halves and lift together: both pairs join, and the round ends once (the
# praise plays once) with the show bursting both cards. A port already taken
# leaves the game playing without touch.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
make_picture CA-NE.gif 40 200 40
# The praise: a steady level at the device's rate that no other sound has.
PRAISE_FRAMES=88200
/usr/bin/python3 - "$PROGRAM/Parole/COMPLIMENTI.WAV" "$PRAISE_FRAMES" <<'PY'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(struct.pack("<hh", 23456, -23456) * int(sys.argv[2]))
PY
praise_frames() {
  /usr/bin/python3 - "$E2E_AUDIO" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
frame = struct.pack("<hh", 23456, -23456)
print(sum(data[i:i + 4] == frame for i in range(0, len(data) - 3, 4)))
PY
}
not_first_run
port=$("$here/tuio.py" free-port)
export QT_QPA_GENERIC_PLUGINS="tuiotouch:udp=$port"
E2E_AUDIODRIVER=disk start_program
wait_for_window Bolmarindo
# The plugin sends its touches to the focused window.
focus_window Bolmarindo

pieces() { "$here/pieces.py" "$@"; }
touch_drag() { "$here/tuio.py" drag "$port" "$E2E_WIDTH" "$E2E_HEIGHT" "$@"; }
RED=200,40,40
GREEN=40,200,40
BAND=350    # the deal's band ends here; below it the board is free
ROW=560     # where the fingers leave the halves, side by side

# Avvia deals the two pairs again until every half shows some of its picture.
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

# Four fingers at once: each half to its own place in a row on the free board.
# shellcheck disable=SC2086
touch_drag $red_left 100 $ROW $red_right 300 $ROW $green_left 550 $ROW $green_right 800 $ROW
sleep 0.5
apart=$(screenshot apart)
mapfile -t halves < <(pieces boxes "$apart" $BAND "$E2E_HEIGHT")
[ ${#halves[@]} = 4 ] || fail "expected four halves in a row below the band: ${halves[*]}"
for box in "${halves[@]}"; do
  [ "${box#* * }" = "65 150" ] || fail "a half is not whole: ${halves[*]}"
done
[ "$(praise_frames)" = 0 ] || fail "the praise played before any join"

# Two fingers at once: each right half, gripped 20 pixels in, onto its left
# half's right edge, 3 pixels lower; both lift in the same frame.
read -r rlx rly _ _ <<<"${halves[0]}"
read -r rrx rry _ _ <<<"${halves[1]}"
read -r glx gly _ _ <<<"${halves[2]}"
read -r grx gry _ _ <<<"${halves[3]}"
touch_drag $((rrx + 20)) $((rry + 20)) $((rlx + 65 + 20)) $((rly + 3 + 20)) \
           $((grx + 20)) $((gry + 20)) $((glx + 65 + 20)) $((gly + 3 + 20))
# The round ends: after its pause and praise the show bursts the cards one by
# one, until the board is empty. Screenshots are taken first and read afterwards.
shots=0
until [ "$("$here/find_pieces.py" "$(screenshot "show$shots")" all)" = none ]; do
  shots=$((shots + 1)); [ $shots -gt 80 ] && fail "the cards did not burst"
  sleep 0.1
done
sleep 1
program_running || fail "the program ended"
frames=$(praise_frames)
[ "$frames" -ge $((PRAISE_FRAMES * 9 / 10)) ] && [ "$frames" -le $((PRAISE_FRAMES * 11 / 10)) ] \
  || fail "the praise played $frames frames, once is $PRAISE_FRAMES"
# While one card is left it shows its whole word, where its left half stood.
shown=""
for n in $(seq 0 "$shots"); do
  now=$(pieces boxes "$E2E_TMP/show$n.png" $BAND "$E2E_HEIGHT")
  case "$now" in
    "$rlx $rly 130 150") shown=$(pieces changed "$apart" "$rlx" "$rly" "$rrx" "$rry" "$E2E_TMP/show$n.png" "$rlx" "$rly") ;;
    "$glx $gly 130 150") shown=$(pieces changed "$apart" "$glx" "$gly" "$grx" "$gry" "$E2E_TMP/show$n.png" "$glx" "$gly") ;;
    *) continue ;;
  esac
  break
done
[ -n "$shown" ] || fail "no joined card was seen alone before the board emptied"
[ "$shown" -gt 100 ] || fail "the card left shows the two halves ($shown pixels differ)"
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/

press_key Escape
wait_exit

# With the port already taken the game starts and plays by mouse.
"$here/tuio.py" hold "$port" 60 &
holder=$!
sleep 0.5
start_program
wait_for_window Bolmarindo
deal_until_halves_show $RED $BAND
program_running || fail "the program ended with the port taken"
press_key Escape
wait_exit
e2e_stop "$holder"
echo "touch e2e passed"
