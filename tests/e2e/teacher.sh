# The teacher's window driven from the keyboard, as a person without a mouse
# would. Source it after lib.sh, with a window manager running.
TEACHER_WINDOW="Bolmarindo – Raccolta"

# add_word_in_window PICTURE WORD: with the collection window open, adds the
# word through the new word's dialog: the picture picked in the file dialog,
# the word typed, the synthetic voice.
add_word_in_window() {
  local picker="Scegli l'immagine della parola"
  focus_window "$TEACHER_WINDOW"
  xdotool key alt+a
  wait_for_window "Nuova parola"
  focus_window "Nuova parola"
  xdotool key alt+s
  wait_for_window "$picker"
  focus_window "$picker"
  [ -n "${E2E_KEEP:-}" ] && cp "$(screenshot picker)" "$E2E_KEEP"/
  xdotool type --delay 20 "$1"
  # The dialog takes Return only once it has found the typed file (its "Apri"
  # turns on); until then Return does nothing, and a person presses it again.
  local presses=0
  until xdotool key Return && window_closes "$picker"; do
    presses=$((presses + 1)); [ $presses -gt 4 ] && fail "the window '$picker' did not close"
  done
  focus_window "Nuova parola"
  xdotool key alt+p
  xdotool type --delay 20 "$2"
  xdotool key alt+n
  # The synthetic voice is made before the next key is taken.
  sleep 2
  [ -n "${E2E_KEEP:-}" ] && cp "$(screenshot new_word)" "$E2E_KEEP"/
  xdotool key alt+a
  wait_window_gone "Nuova parola"
}

close_teacher_window() {
  focus_window "$TEACHER_WINDOW"
  xdotool key alt+F4
  wait_exit
}

# rename_selected_with_synthetic_voice OLD NEW: with the collection window
# open and the card of OLD selected, renames it to NEW through its dialog and
# gives it the synthetic voice.
rename_selected_with_synthetic_voice() {
  local dialog="Rinomina $1"
  focus_window "$TEACHER_WINDOW"
  xdotool key alt+n
  wait_for_window "$dialog"
  focus_window "$dialog"
  xdotool key alt+p ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key alt+n
  # The synthetic voice is made before the next key is taken.
  sleep 2
  [ -n "${E2E_KEEP:-}" ] && cp "$(screenshot rename)" "$E2E_KEEP"/
  xdotool key alt+o
  wait_window_gone "$dialog"
}
