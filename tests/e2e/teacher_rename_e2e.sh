#!/usr/bin/env bash
# A teacher renames ERBA to PRATO in the collection window with the keyboard
# and gives it the synthetic voice; the game then speaks the new recording when
# the child joins the card, never the old one.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/teacher.sh"
here=$(dirname "$0")
start_xvfb
start_openbox
make_program
cp "$(dirname "$E2E_BINARY")/bolmarindo-raccolta" "$PROGRAM/"
not_first_run
make_picture ER-BA.png 200 40 40
make_picture CA-NE.png 40 200 40
# The old voice: a steady level at the device's rate that no other sound has.
/usr/bin/python3 - "$PROGRAM/Parole/ERBA.wav" <<'PY'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(struct.pack("<hh", 12345, -12345) * 88200)
PY
cp "$PROGRAM/Parole/ERBA.wav" "$E2E_TMP/old.wav"

(cd "$PROGRAM" && SDL_AUDIODRIVER=dummy exec ./bolmarindo-raccolta >"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!
wait_for_window "$TEACHER_WINDOW"
# The list has the keyboard; its last card is ERBA.
focus_window "$TEACHER_WINDOW"
xdotool key End
sleep 0.5
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot selected)" "$E2E_KEEP"/
rename_selected_with_synthetic_voice ERBA prato

parole=$(cd "$PROGRAM/Parole" && ls | tr '\n' ' ')
[ "$parole" = "CA-NE.png PRA-TO.png PRATO.wav " ] || fail "expected the renamed word with its own voice: $parole"
[ "$(head -c 4 "$PROGRAM/Parole/PRATO.wav")" = RIFF ] || fail "PRATO.wav is not a recording"
cmp -s "$PROGRAM/Parole/PRATO.wav" "$E2E_TMP/old.wav" && fail "PRATO.wav is still ERBA's recording"
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot renamed)" "$E2E_KEEP"/
close_teacher_window

# The game: the red card's halves brought below the deal and joined.
E2E_AUDIODRIVER=disk start_program
wait_for_window Bolmarindo
pieces() { "$here/pieces.py" "$@"; }
RED=200,40,40
BAND=350
deal_until_halves_show $RED $BAND
read -r x y <<<"$left";  drag "$x" "$y" "$x" $((y + 310))
read -r x y <<<"$right"; drag "$x" "$y" "$x" $((y + 310))
mapfile -t apart < <(pieces boxes "$(screenshot apart)" $BAND "$E2E_HEIGHT")
[ ${#apart[@]} = 2 ] || fail "expected the two red halves below the band: ${apart[*]}"
read -r lx ly _ _ <<<"${apart[0]}"
read -r rx ry _ _ <<<"${apart[1]}"
# What the device plays from the join on: the word, and nothing else.
joined_at=$(stat -c %s "$E2E_AUDIO")
drag $((rx + 20)) $((ry + 20)) $((lx + 65 + 20)) $((ly + 3 + 20))

# What the game played: the new recording's length of sound, none of the old one's.
heard() {
  /usr/bin/python3 - "$E2E_AUDIO" "$PROGRAM/Parole/PRATO.wav" "$E2E_TMP/old.wav" "$joined_at" <<'PY'
import array, sys, wave
played = open(sys.argv[1], "rb").read()
old = wave.open(sys.argv[3]).readframes(512)
if old in played:
    print("old"); sys.exit()
# 16-bit stereo frames from the join on.
after = played[int(sys.argv[4]) // 4 * 4:]
samples = array.array("h", after[: len(after) // 4 * 4])
left = samples[0::2]
audible = [i for i, s in enumerate(left) if abs(s) > 327]
if not audible:
    print("nothing"); sys.exit()
with wave.open(sys.argv[2]) as w:
    expected = w.getnframes() / w.getframerate()
span = (audible[-1] - audible[0] + 1) / 44100
print("new" if abs(span - expected) < 0.15 * expected else f"other {span:.2f}s, expected {expected:.2f}s")
PY
}
tries=0
until [ "$(heard)" = new ]; do
  tries=$((tries + 1)); [ $tries -gt 50 ] && fail "the game did not speak the new recording: $(heard)"
  sleep 0.2
done
# Long enough for any sound after it to have been played too.
sleep 1
[ "$(heard)" = new ] || fail "after the new recording: $(heard)"
[ -n "${E2E_KEEP:-}" ] && cp "$(screenshot joined)" "$E2E_KEEP"/
focus_window Bolmarindo
xdotool key Escape
wait_exit
echo "teacher rename e2e passed"
