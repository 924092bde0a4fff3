#!/usr/bin/env bash
# Lessons chosen on the board with real input. Parole holds a green word of its
# own and two lessons, two red words and two blue ones. The lesson drop-down is
# opened with the mouse; "1 Rosse" is clicked, and Avvia deals only the red
# pictures; "2 Blu" is chosen with the arrow key and Return, and Avvia deals
# only the blue ones. Closed and started again, the board deals blue again.
source "$(dirname "$0")/lib.sh"
start_xvfb
make_program
not_first_run
PAPER=236,237,237
mkdir -p "$PROGRAM/Parole/1 Rosse" "$PROGRAM/Parole/2 Blu"
make_image "$PROGRAM/Parole/PRA-TO.gif" 100 100 $PAPER 40,200,40
make_image "$PROGRAM/Parole/1 Rosse/RO-SA.gif" 100 100 $PAPER 200,40,40
make_image "$PROGRAM/Parole/1 Rosse/CI-LIE.gif" 100 100 $PAPER 220,120,20
make_image "$PROGRAM/Parole/2 Blu/MA-RE.gif" 100 100 $PAPER 40,40,200
make_image "$PROGRAM/Parole/2 Blu/CIE-LO.gif" 100 100 $PAPER 40,160,220

# The drop-downs and Avvia, laid out from the board's right edge.
LESSON_X=635 START_X=762 CONTROL_Y=17

# expect_dealt "COLOURS": Avvia deals, and once the deal has settled those pictures show, no other.
expect_dealt() {
  xdotool mousemove $START_X $CONTROL_Y click 1
  wait_dealt "$1"
}

# The lesson drop-down's list, opened with a click: prints its window's "x y width height".
open_lessons() {
  xdotool mousemove $LESSON_X $CONTROL_Y click 1
  wait_program_windows 2
  local window
  for window in $(xdotool search --onlyvisible --pid "$E2E_PID"); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" != "$E2E_WIDTH" ] && { echo "$X $Y $WIDTH $HEIGHT"; return; }
  done
  fail "no drop-down list"
}

start_program
wait_for_window Bolmarindo
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot board)" "$E2E_KEEP"/lessons_board.png

# With the mouse: the second of the three entries, "1 Rosse".
read -r x y w h <<<"$(open_lessons)"
xdotool mousemove $((x + w / 2)) $((y + h * 3 / 6)) click 1
wait_program_windows 1
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot chosen)" "$E2E_KEEP"/lessons_chosen.png
expect_dealt "orange red"

# With the keyboard: the list open on "1 Rosse", one entry down is "2 Blu".
open_lessons >/dev/null
xdotool key Down
xdotool key Return
wait_program_windows 1
expect_dealt "blue sky"

focus_window Bolmarindo
xdotool key Escape
wait_exit
expect_ini_lines "Lezione=2 Blu"

# Started again, the choice is kept.
start_program
wait_for_window Bolmarindo
expect_dealt "blue sky"
focus_window Bolmarindo
xdotool key Escape
wait_exit
echo "lessons e2e passed"
