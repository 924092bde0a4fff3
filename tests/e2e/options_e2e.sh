#!/usr/bin/env bash
# The board's options button opens "Opzioni Testo"; the downward arrow puts the
# picture low and the word high, "Ok" commits, and Esc on the board writes the
# new values beside the program.
source "$(dirname "$0")/lib.sh"
start_xvfb
make_program
make_picture GAT-TO.gif 200 40 40
not_first_run
start_program
wait_for_window Bolmarindo

# The options button: 25 x 25, its left edge 134 pixels from the right, top 5.
xdotool mousemove $((E2E_WIDTH - 134 + 12)) 17 click 1
wait_for_window "Opzioni Testo"
dialog=$(xdotool search --name "^Opzioni Testo\$" | head -n 1)

# Centres of the downward arrow (166, 74, 70 x 21) and of "Ok" (166, 105, 70 x 25).
xdotool mousemove --window "$dialog" 201 84 click 1
sleep 0.3
xdotool mousemove --window "$dialog" 201 117 click 1
wait_window_gone "Opzioni Testo"

press_key Escape
wait_exit
expect_ini_lines ImageTop=0 tYpos=15
echo "options e2e passed"
