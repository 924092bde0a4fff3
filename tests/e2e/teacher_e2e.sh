#!/usr/bin/env bash
# A teacher adds a word in the collection window with the keyboard and the
# file dialog (a PNG picked from another folder, the word typed, the synthetic
# voice), closes the window, and the game deals the new word.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/teacher.sh"
here=$(dirname "$0")
start_xvfb
start_openbox
make_program
cp "$(dirname "$E2E_BINARY")/bolmarindo-raccolta" "$PROGRAM/"
not_first_run
mkdir -p "$E2E_TMP/foto"
make_image "$E2E_TMP/foto/pesce rosso.png" 100 100 "236,237,237" "200,40,40"

(cd "$PROGRAM" && SDL_AUDIODRIVER=dummy exec ./bolmarindo-raccolta >"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!
wait_for_window "$TEACHER_WINDOW"
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot empty)" "$E2E_KEEP"/
add_word_in_window "$E2E_TMP/foto/pesce rosso.png" pesce

[ -f "$PROGRAM/Parole/PE-SCE.png" ] || fail "no picture stored: $(ls "$PROGRAM/Parole")"
cmp -s "$PROGRAM/Parole/PE-SCE.png" "$E2E_TMP/foto/pesce rosso.png" || fail "the picture was not kept as it was"
[ "$(head -c 4 "$PROGRAM/Parole/PESCE.wav")" = RIFF ] || fail "no voice stored: $(ls "$PROGRAM/Parole")"
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot added)" "$E2E_KEEP"/
close_teacher_window

start_program
wait_for_window Bolmarindo
xdotool mousemove 762 17 click 1
RED=200,40,40
tries=0
while :; do
  shot=$(screenshot dealt)
  left=$("$here/pieces.py" colour "$shot" $RED 0 $((E2E_WIDTH / 2)) 35 350)
  right=$("$here/pieces.py" colour "$shot" $RED $((E2E_WIDTH / 2)) "$E2E_WIDTH" 35 350)
  [ "$left" != none ] && [ "$right" != none ] && break
  tries=$((tries + 1)); [ $tries -gt 40 ] && fail "the new word was not dealt"
  sleep 0.25
done
echo "teacher e2e passed"
