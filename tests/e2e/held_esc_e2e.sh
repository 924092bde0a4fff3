#!/usr/bin/env bash
# Esc held down for 1.3 s (the keyboard repeats it meanwhile) during a deal of
# 20 pairs stops the deal and nothing more: the program runs on. A plain Esc on
# the board then ends it with the settings written.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
start_xvfb
make_program
"$here/palette.py" make "$PROGRAM/Parole" 20
# The choice lists 10, 20: entry 1 deals all twenty.
printf '[Opzioni]\r\nFirst=0\r\nIndice=1\r\n' >"$PROGRAM/Bolmarindo.ini"
start_program
wait_for_window Bolmarindo
focus_window Bolmarindo

xdotool mousemove 762 17 click 1     # Avvia
xdotool keydown Escape
sleep 1.3
xdotool keyup Escape

# The board still answers: F1 opens the help over it.
xdotool key F1
wait_for_window "Bolmarindo Help"
program_running || fail "the program ended after the held Esc"
focus_window "Bolmarindo Help"
xdotool key Return
wait_window_gone "Bolmarindo Help"

# A deal that went on would add pictures between these two looks.
shown=$("$here/palette.py" count "$(screenshot stopped)" 20)
sleep 1
again=$("$here/palette.py" count "$(screenshot later)" 20)
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/
[ "$shown" -gt 0 ] && [ "$shown" -lt 20 ] && [ "$again" = "$shown" ] \
  || fail "expected a stopped deal: $shown, then $again of 20 pictures show"

focus_window Bolmarindo
xdotool key Escape
wait_exit
expect_ini_lines Indice=1 Snap=5
echo "held esc e2e passed"
