#!/usr/bin/env bash
# The first start of a fresh program folder shows the help; once it is closed
# and the program ended, the next start shows no help.
source "$(dirname "$0")/lib.sh"
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
start_program
wait_for_window "Bolmarindo Help"
help=$(xdotool search --name "^Bolmarindo Help\$" | head -1)
xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus --sync "$help"
# Return to the focused window, as the keyboard sends it (see close_first_help).
xdotool key Return
wait_window_gone "Bolmarindo Help"
press_key Escape
wait_exit
grep -q "^First=0" "$PROGRAM/Bolmarindo.ini" || fail "First=0 missing: $(cat "$PROGRAM/Bolmarindo.ini")"

start_program
wait_for_window Bolmarindo
sleep 1
window_gone "Bolmarindo Help" || fail "the help opened again"
press_key Escape
wait_exit
echo "help e2e passed"
