#!/usr/bin/env bash
# A lesson passed on as one file, with real keys and clicks on the installed
# program under a window manager. In the teacher's window the lesson Rosse (a
# red word with its own recording, an orange word, a purple one whose name is
# in Windows-1252) is chosen in the lesson
# list and exported through the save dialog; the lesson is deleted and its
# words, back outside the lessons, are removed. The file is then opened as the
# desktop opens it: once with `bolmarindo-raccolta FILE`, once with xdg-open
# through the installed MIME type and the window's desktop entry. Each time the
# import dialog is confirmed and the lesson's files come back byte for byte.
# The game, at its first start, closes its help on Return and then deals the
# lesson, chosen in its drop-down with the mouse: its three colours only,
# never the green word outside it.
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
LESSON="1 Rosse"
make_disc "$USER_WORDS/PRA-TO.gif" 40 200 40
make_disc "$USER_WORDS/$LESSON/RO-SA.gif" 200 40 40
make_disc "$USER_WORDS/$LESSON/CI-LIE.gif" 220 120 20
# A name as Windows writes it: CAFÈ with its È as the single byte 0xC8.
CAFE=$(printf 'CA-F\310.gif')
make_disc "$USER_WORDS/$LESSON/$CAFE" 140 40 160
/usr/bin/python3 - "$USER_WORDS/$LESSON/ROSA.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(2000 * math.sin(i / 7))) for i in range(11025)))
PY
user_owns_home
ORIGINALS="$E2E_TMP/originals"
cp -a "$USER_WORDS/$LESSON" "$ORIGINALS"
LESSON_FILE="$USER_HOME/rosse.bolmarindo"
IMPORT_DIALOG="Importa lezione"

# The desktop's view: GIO answers for xdg-open, the installed tree is among the
# data folders, and the desktop entry's command is found on the PATH.
as_desktop_user() {
  as_user env PATH="$PREFIX/bin:/usr/bin:/bin" XDG_CURRENT_DESKTOP=GNOME \
    XDG_DATA_HOME="$USER_HOME/.local/share" XDG_DATA_DIRS="$PREFIX/share:$SYSTEM_DATA" "$@"
}

# The process that shows a window of that title.
window_pid() {
  xdotool getwindowpid "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"
}

# window_box TITLE: "x y width height" of the window's inside on the screen
# (xwininfo's; xdotool's position counts the window manager's frame twice).
window_box() {
  window_box_of "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"
}
window_box_of() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# same_as_originals: the lesson's folder holds the original files, byte for byte, and nothing else.
same_as_originals() {
  local imported="$USER_WORDS/$LESSON" name
  [ "$(ls -A "$imported" 2>/dev/null)" = "$(ls -A "$ORIGINALS")" ] ||
    fail "the imported lesson holds: $(ls -A "$imported" 2>&1)"
  for name in "$ORIGINALS"/*; do
    cmp "$name" "$imported/$(basename "$name")" || fail "$(basename "$name") came back changed"
  done
  [ "$(stat -c %u "$imported/RO-SA.gif")" = "$ORDINARY" ] || fail "the imported lesson is not the user's own"
}

# outside_words: the words outside the lessons, on one line.
outside_words() { (cd "$USER_WORDS" && find . -maxdepth 1 -type f -printf '%f ' | tr ' ' '\n' | sort | tr '\n' ' '); }

# The lesson chosen in the list from the keyboard (its second entry, after
# "Tutte le parole"), exported with Esporta lezione, the path typed.
as_user "$PREFIX/bin/bolmarindo-raccolta" >"$E2E_TMP/program.log" 2>&1 &
E2E_PID=$!
wait_for_window "$TEACHER_WINDOW"
focus_window "$TEACHER_WINDOW"
xdotool key alt+l Down
sleep 0.5
xdotool key alt+p
wait_for_window "Esporta lezione"
focus_window "Esporta lezione"
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot export_dialog)" "$E2E_KEEP"/lesson_file_export.png
xdotool key ctrl+a
xdotool type --delay 20 "$LESSON_FILE"
xdotool key Return
wait_window_gone "Esporta lezione"
tries=0
until [ -s "$LESSON_FILE" ]; do
  tries=$((tries + 1)); [ $tries -gt 100 ] && fail "no lesson file exported: $(cat "$E2E_TMP/program.log")"
  sleep 0.1
done
entries=$(/usr/bin/python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$LESSON_FILE")
case "$entries" in *PRA-TO.gif*) fail "the lesson's file holds a word outside it: $entries" ;; esac

# Elimina lezione, confirmed with Sì: its words go back outside the lessons.
focus_window "$TEACHER_WINDOW"
xdotool key alt+m
# The question: a second window of that title.
tries=0
until [ "$(xdotool search --onlyvisible --name "^$TEACHER_WINDOW\$" | wc -l)" = 2 ]; do
  tries=$((tries + 1)); [ $tries -gt 50 ] && fail "no question before deleting the lesson"
  sleep 0.1
done
sleep 0.5
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot delete_question)" "$E2E_KEEP"/lesson_file_delete.png
xdotool key alt+s
tries=0
until [ ! -e "$USER_WORDS/$LESSON" ]; do
  tries=$((tries + 1)); [ $tries -gt 50 ] && fail "the lesson was not deleted: $(ls "$USER_WORDS")"
  sleep 0.1
done
# Its four files and the green word (the move back spells CAFÈ in UTF-8).
[ "$(outside_words | wc -w)" = 5 ] || fail "outside the lessons: $(outside_words)"
close_teacher_window
# The lesson's words leave the collection too, so that only the file can bring them back.
find "$USER_WORDS" -maxdepth 1 -type f ! -name PRA-TO.gif -delete

# Where Importa stands when the window is opened from the GNOME desktop: the
# desktop's button order puts it last, at the dialog's bottom right.
IMPORT_FROM_RIGHT=52 IMPORT_FROM_BOTTOM=28

# confirm_import keys|click: with the import dialog up, confirms it with Alt+I
# or a click on Importa; the lesson comes back whole, and the window opened on
# the file ends with Alt+F4.
confirm_import() {
  wait_for_window "$IMPORT_DIALOG"
  E2E_PID=$(window_pid "$IMPORT_DIALOG")
  focus_window "$IMPORT_DIALOG"
  shot=$(screenshot import_dialog)
  [ -n "${E2E_KEEP:-}" ] && cp "$shot" "$E2E_KEEP/lesson_file_import_$1.png"
  if [ "$1" = keys ]; then
    xdotool key alt+i
  else
    read -r x y w h <<<"$(window_box "$IMPORT_DIALOG")"
    xdotool mousemove $((x + w - IMPORT_FROM_RIGHT)) $((y + h - IMPORT_FROM_BOTTOM)) click 1
  fi
  wait_window_gone "$IMPORT_DIALOG"
  same_as_originals
  [ "$(outside_words)" = "PRA-TO.gif " ] || fail "outside the lessons after the import: $(outside_words)"
  focus_window "$TEACHER_WINDOW"
  xdotool key alt+F4
  tries=0
  while kill -0 "$E2E_PID" 2>/dev/null; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "the window opened on the file did not end"
    sleep 0.1
  done
  E2E_PID=""
}

# From the command line, confirmed from the keyboard.
as_user "$PREFIX/bin/bolmarindo-raccolta" "$LESSON_FILE" >"$E2E_TMP/program.log" 2>&1 &
confirm_import keys

# From the desktop, confirmed with a click, once the lesson is gone again.
rm -r "$USER_WORDS/$LESSON"
type=$(as_desktop_user xdg-mime query filetype "$LESSON_FILE")
[ "$type" = application/x-bolmarindo-lesson ] || fail "the exported file is told $type"
as_desktop_user xdg-open "$LESSON_FILE" >"$E2E_TMP/open.log" 2>&1 || fail "xdg-open failed: $(cat "$E2E_TMP/open.log")"
confirm_import click

# The game's first start: its help closed with Return, then the lesson chosen
# in the drop-down with the mouse, and dealt.
start_installed
close_first_help
wait_for_window Bolmarindo
read -r BOARD_X BOARD_Y _ _ <<<"$(window_box Bolmarindo)"
LESSON_X=$((BOARD_X + 635)) START_X=$((BOARD_X + 762)) CONTROL_Y=$((BOARD_Y + 17))
# The game's own windows: the process under as_user's wrapper shows them.
GAME_PID=$(window_pid Bolmarindo)
game_windows() {
  local tries=0
  until [ "$(xdotool search --onlyvisible --pid "$GAME_PID" | wc -l)" = "$1" ]; do
    tries=$((tries + 1)); [ $tries -gt 50 ] && fail "expected $1 visible windows of the game"
    sleep 0.1
  done
}
xdotool mousemove $LESSON_X $CONTROL_Y click 1
game_windows 2
popup=""
for window in $(xdotool search --onlyvisible --pid "$GAME_PID"); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" != "$E2E_WIDTH" ] && popup=$(window_box_of "$window")
done
[ -n "$popup" ] || fail "no lesson drop-down list"
read -r x y w h <<<"$popup"
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot lessons)" "$E2E_KEEP"/lesson_file_lessons.png
# Two entries: "Tutte le parole", then the lesson.
xdotool mousemove $((x + w / 2)) $((y + h * 3 / 4)) click 1
game_windows 1
xdotool mousemove $START_X $CONTROL_Y click 1
wait_dealt "orange purple red" $((BOARD_Y + 40))
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP/dealt.png" "$E2E_KEEP"/lesson_file_dealt.png
end_with_escape
tr -d '\r' <"$USER_INI" | grep -qx "Lezione=$LESSON" || fail "the lesson chosen is not kept: $(cat "$USER_INI")"
echo "lesson file e2e passed"
