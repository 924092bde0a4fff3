# The body of the Esc tests, with or without a window manager: Esc pressed in
# each of the program's other windows closes that window only, and the board
# goes on. Sourced after lib.sh and, for a window manager, start_openbox.

# Proof that the board still runs and took every key before: F1 on the board
# opens the help, and "Ok" (Return) hides it again.
board_answers() {
  program_running || fail "the program ended after $1"
  focus_window Bolmarindo
  xdotool key F1
  wait_for_window "Bolmarindo Help"
  focus_window "Bolmarindo Help"
  xdotool key Return
  wait_window_gone "Bolmarindo Help"
  program_running || fail "the program ended after $1"
}

# esc_closes TITLE: Esc typed into the focused window of that title closes it.
esc_closes() {
  wait_for_window "$1"
  focus_window "$1"
  xdotool key Escape
  wait_window_gone "$1"
}

# esc_closes_popup: Esc typed into the open popup (menu or drop-down list) closes it.
esc_closes_popup() {
  wait_program_windows 2
  xdotool key Escape
  wait_program_windows 1
}

make_program
make_picture GAT-TO.gif 200 40 40
make_picture CA-NE.gif 40 200 40
start_program

# A new user's first Esc, on the help of the first run.
esc_closes "Bolmarindo Help"
board_answers "Esc on the first-run help"

focus_window Bolmarindo
xdotool key F1
esc_closes "Bolmarindo Help"
board_answers "Esc on the help opened by F1"

# Held down in the help, Esc repeats on the board once the help has closed.
focus_window Bolmarindo
xdotool key F1
wait_for_window "Bolmarindo Help"
focus_window "Bolmarindo Help"
xdotool keydown Escape
sleep 1.3
xdotool keyup Escape
wait_window_gone "Bolmarindo Help"
board_answers "Esc held on the help"

# The options button: 25 x 25, its left edge 134 pixels from the right, top 5.
xdotool mousemove $((E2E_WIDTH - 134 + 12)) 17 click 1
esc_closes "Opzioni Testo"
board_answers "Esc on the options dialog"

# The help button's menu: its left edge 84 pixels from the right.
xdotool mousemove $((E2E_WIDTH - 84 + 12)) 17 click 1
esc_closes_popup
board_answers "Esc on the help button's menu"

# The picture-count drop-down: 50 wide, its left edge 219 pixels from the right.
xdotool mousemove $((E2E_WIDTH - 219 + 25)) 17 click 1
esc_closes_popup
board_answers "Esc on the picture-count list"

# Esc on the board itself ends the program, with the settings written.
focus_window Bolmarindo
xdotool key Escape
wait_exit
expect_ini_lines First=0 Snap=5
