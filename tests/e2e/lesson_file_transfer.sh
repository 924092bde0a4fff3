#!/usr/bin/env bash
# A lesson passed on as one file, with real keys and clicks on the installed
# program: the teacher's window exports the collection (a green word and the
# lesson Rosse, red and orange), the lesson is deleted, and the file is opened
# as the desktop opens it, through xdg-open, the installed MIME type and the
# window's desktop entry. The window shows the lesson; Importa, and No to
# replacing the green word, make it the lesson "Tutte le parole (2)" without
# it; opened again from the command line and cancelled, nothing changes. The
# game then deals the new lesson: red and orange only.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
source "$(dirname "$0")/teacher.sh"
install_program
# What the package's triggers do on installation: the MIME database and the
# desktop entries' index.
chmod -R u+w "$PREFIX/share/mime" "$PREFIX/share/applications"
update-mime-database "$PREFIX/share/mime" >"$E2E_TMP/mime.log" 2>&1 || fail "update-mime-database failed: $(cat "$E2E_TMP/mime.log")"
update-desktop-database "$PREFIX/share/applications" || fail "update-desktop-database failed"
chmod -R a-w "$PREFIX/share/mime" "$PREFIX/share/applications"

start_xvfb
fresh_user
start_openbox
make_disc "$USER_WORDS/PRA-TO.gif" 40 200 40
make_disc "$USER_WORDS/Rosse/RO-SA.gif" 200 40 40
make_disc "$USER_WORDS/Rosse/CI-LIE.gif" 220 120 20
user_owns_home
LESSON_FILE="$USER_HOME/lezione.bolmarindo"
IMPORTED="$USER_WORDS/Tutte le parole (2)"
IMPORT_DIALOG="Importa lezione"

# The desktop's view: GIO answers for xdg-open, and the installed tree is among the data folders.
as_desktop_user() {
  as_user env PATH="$PREFIX/bin:/usr/bin:/bin" XDG_CURRENT_DESKTOP=GNOME \
    XDG_DATA_DIRS="$PREFIX/share:$SYSTEM_DATA" "$@"
}

# The process that shows a window of that title.
window_pid() {
  xdotool getwindowpid "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"
}

# Export with the keyboard: Esporta lezione, the file's path typed into the save dialog.
as_user "$PREFIX/bin/bolmarindo-raccolta" >"$E2E_TMP/program.log" 2>&1 &
E2E_PID=$!
wait_for_window "$TEACHER_WINDOW"
focus_window "$TEACHER_WINDOW"
xdotool key alt+p
wait_for_window "Esporta lezione"
focus_window "Esporta lezione"
xdotool key ctrl+a
xdotool type --delay 20 "$LESSON_FILE"
xdotool key Return
wait_window_gone "Esporta lezione"
tries=0
until [ -s "$LESSON_FILE" ]; do
  tries=$((tries + 1)); [ $tries -gt 100 ] && fail "no lesson file exported: $(cat "$E2E_TMP/program.log")"
  sleep 0.1
done
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot exported)" "$E2E_KEEP"/lesson_exported.png
close_teacher_window
rm -rf "$USER_WORDS/Rosse"

# Opened from the desktop.
type=$(as_desktop_user xdg-mime query filetype "$LESSON_FILE")
[ "$type" = application/x-bolmarindo-lesson ] || fail "the exported file is told $type"
as_desktop_user xdg-open "$LESSON_FILE" >"$E2E_TMP/open.log" 2>&1 || fail "xdg-open failed: $(cat "$E2E_TMP/open.log")"
wait_for_window "$IMPORT_DIALOG"
E2E_PID=$(window_pid "$IMPORT_DIALOG")
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot import)" "$E2E_KEEP"/lesson_import.png
focus_window "$IMPORT_DIALOG"
xdotool key alt+i
# The question about PRATO, which the lesson would replace; No is its default.
sleep 1
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot replace_question)" "$E2E_KEEP"/lesson_replace_question.png
xdotool key Return
tries=0
until window_gone "$IMPORT_DIALOG"; do
  tries=$((tries + 1)); [ $tries -gt 100 ] && fail "the import did not end"
  sleep 0.1
done
[ "$(ls "$IMPORTED" 2>/dev/null)" = "$(printf 'CI-LIE.gif\nRO-SA.gif')" ] ||
  fail "the imported lesson holds: $(ls -A "$IMPORTED" 2>&1)"
[ -f "$USER_WORDS/PRA-TO.gif" ] || fail "the word not replaced is gone"
[ "$(stat -c %u "$IMPORTED/RO-SA.gif")" = "$ORDINARY" ] || fail "the imported lesson is not the user's own"
# A process the desktop started: no status of its own to wait for.
focus_window "$TEACHER_WINDOW"
xdotool key alt+F4
tries=0
while kill -0 "$E2E_PID" 2>/dev/null; do
  tries=$((tries + 1)); [ $tries -gt 100 ] && fail "the window opened from the desktop did not end"
  sleep 0.1
done
E2E_PID=""

# From the command line, cancelled: nothing written.
before=$(find "$USER_HOME" -printf '%p %s\n' | sort)
as_user "$PREFIX/bin/bolmarindo-raccolta" "$LESSON_FILE" >"$E2E_TMP/program.log" 2>&1 &
E2E_PID=$!
wait_for_window "$IMPORT_DIALOG"
focus_window "$IMPORT_DIALOG"
xdotool key Escape
wait_window_gone "$IMPORT_DIALOG"
close_teacher_window
[ "$(find "$USER_HOME" -printf '%p %s\n' | sort)" = "$before" ] || fail "a cancelled import changed the home"

# The game deals the new lesson, chosen as the lesson to play in the user's
# settings, with Avvia.
mkdir -p "$(dirname "$USER_INI")"
printf '[Opzioni]\r\nFirst=0\r\nLezione=Tutte le parole (2)\r\n' >"$USER_INI"
user_owns_home
start_installed
wait_for_window Bolmarindo
deal
shot=$(screenshot dealt_lesson)
[ -n "${E2E_KEEP:-}" ] && cp "$shot" "$E2E_KEEP"/lesson_dealt.png
whole="0 40 $E2E_WIDTH $((E2E_HEIGHT - 40))"
colour_in_box "$shot" "$whole" 200,40,40 || fail "the lesson's red word is not dealt"
colour_in_box "$shot" "$whole" 220,120,20 || fail "the lesson's orange word is not dealt"
colour_in_box "$shot" "$whole" 40,200,40 && fail "a word outside the lesson is dealt"
end_with_escape
echo "lesson file e2e passed"
