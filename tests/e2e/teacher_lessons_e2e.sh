#!/usr/bin/env bash
# A teacher makes a lesson in the collection window and moves three words into
# it: one dragged onto the lesson with the mouse, two chosen with a click and
# moved with Ctrl+L. The game then offers the lesson, and dealing it shows
# those three pictures and no other.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/teacher.sh"
start_xvfb
start_openbox
make_program
cp "$(dirname "$E2E_BINARY")/bolmarindo-raccolta" "$PROGRAM/"
not_first_run
RED=200,40,40 ORANGE=220,120,20 PURPLE=140,40,160
make_picture RO-SA.png 200 40 40
make_picture CI-LIE.png 220 120 20
make_picture U-VA.png 140 40 160
make_picture PRA-TO.png 40 200 40
make_picture MA-RE.png 40 40 200

# where SHOT "R,G,B" X0 X1 [Y0]: the middle "x y" of the pixels of that colour between x0 and x1, below y0.
where() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
colour = tuple(int(v) for v in sys.argv[2].split(","))
x0, x1 = int(sys.argv[3]), int(sys.argv[4])
y0 = int(sys.argv[5]) if len(sys.argv) > 5 else 0
xs, ys = [], []
pixels = image.load()
for y in range(y0, image.height):
    for x in range(x0, min(x1, image.width)):
        if pixels[x, y] == colour:
            xs.append(x); ys.append(y)
if len(xs) >= 50:
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
PY
}

# lesson_files: the words folder's lesson's files, on one line.
lesson_files() { (cd "$PROGRAM/Parole/1 Rosse" && ls | tr '\n' ' '); }

(cd "$PROGRAM" && SDL_AUDIODRIVER=dummy exec ./bolmarindo-raccolta >"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!
wait_for_window "$TEACHER_WINDOW"
# The whole screen, so that every card shows without scrolling.
teacher=$(xdotool search --onlyvisible --name "^$TEACHER_WINDOW\$" | head -n 1)
xdotool windowmove --sync "$teacher" 0 0 windowsize --sync "$teacher" "$E2E_WIDTH" "$E2E_HEIGHT"
focus_window "$TEACHER_WINDOW"
sleep 0.5
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot opened)" "$E2E_KEEP"/teacher_lessons_opened.png

# A new lesson, named from the keyboard; it is made numbered and shown.
xdotool key alt+z
wait_for_window "Nuova lezione"
focus_window "Nuova lezione"
xdotool type --delay 20 "Rosse"
xdotool key Return
wait_window_gone "Nuova lezione"
[ -d "$PROGRAM/Parole/1 Rosse" ] || fail "no lesson folder: $(ls "$PROGRAM/Parole")"
# The lesson list takes the keyboard (Alt+L), its chosen entry marked as such.
xdotool key alt+l
sleep 0.5
screenshot made >/dev/null
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP/made.png" "$E2E_KEEP"/teacher_lessons_made.png
# The lesson's entry: the one chosen in the list, below the title bar.
HIGHLIGHT=48,141,200
read -r lesson_x lesson_y <<<"$(where "$E2E_TMP/made.png" $HIGHLIGHT 0 "$E2E_WIDTH" 20)"
[ -n "${lesson_y:-}" ] || fail "the new lesson is not chosen in the list"

# Every word shown again: the list's first entry, from the keyboard.
xdotool key Home
sleep 0.5

# card COLOUR: where that colour's card shows in the list, right of the lessons.
card() {
  local at tries=0
  until at=$(where "$(screenshot cards)" "$1" $((lesson_x + 100)) "$E2E_WIDTH" 20) && [ -n "$at" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 20 ]; then
      [ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP/cards.png" "$E2E_KEEP"/teacher_lessons_nocard.png
      fail "no card of colour $1"
    fi
    sleep 0.25
  done
  echo "$at"
}
# until_moved "FILES": waits until the lesson's folder holds exactly those files.
until_moved() {
  local tries=0
  until [ "$(lesson_files)" = "$1" ]; do
    tries=$((tries + 1)); [ $tries -gt 40 ] && fail "the lesson holds '$(lesson_files)', expected '$1'"
    sleep 0.25
  done
}

# The red card dragged onto the lesson.
read -r x y <<<"$(card $RED)"
drag "$x" "$y" "$lesson_x" "$lesson_y"
until_moved "RO-SA.png "
[ -e "$PROGRAM/Parole/RO-SA.png" ] && fail "RO-SA.png is still outside the lesson"

# The orange and the purple ones: clicked, then Sposta nella lezione from the keyboard.
for colour in $ORANGE $PURPLE; do
  read -r x y <<<"$(card $colour)"
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
  xdotool key ctrl+l
  wait_for_window "Sposta nella lezione"
  focus_window "Sposta nella lezione"
  [ -n "${E2E_KEEP:-}" ] && cp "$(screenshot move)" "$E2E_KEEP"/teacher_lessons_move.png
  xdotool key Return
  wait_window_gone "Sposta nella lezione"
  focus_window "$TEACHER_WINDOW"
done
until_moved "CI-LIE.png RO-SA.png U-VA.png "
parole=$(cd "$PROGRAM/Parole" && ls | tr '\n' ' ')
[ "$parole" = "1 Rosse MA-RE.png PRA-TO.png " ] || fail "outside the lesson: $parole"
sleep 0.5
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot moved)" "$E2E_KEEP"/teacher_lessons_moved.png
close_teacher_window

# The game: the lesson chosen in the drop-down with the mouse, and dealt.
LESSON_X=635 START_X=762 CONTROL_Y=17
start_program
wait_for_window Bolmarindo
xdotool mousemove $LESSON_X $CONTROL_Y click 1
wait_program_windows 2
popup=""
for window in $(xdotool search --onlyvisible --pid "$E2E_PID"); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" != "$E2E_WIDTH" ] && popup="$X $Y $WIDTH $HEIGHT"
done
[ -n "$popup" ] || fail "no lesson drop-down list"
read -r x y w h <<<"$popup"
# Two entries: "Tutte le parole", then the lesson.
xdotool mousemove $((x + w / 2)) $((y + h * 3 / 4)) click 1
wait_program_windows 1
xdotool mousemove $START_X $CONTROL_Y click 1
wait_dealt "orange purple red"
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP/dealt.png" "$E2E_KEEP"/teacher_lessons_dealt.png
focus_window Bolmarindo
xdotool key Escape
wait_exit
expect_ini_lines "Lezione=1 Rosse"
echo "teacher lessons e2e passed"
