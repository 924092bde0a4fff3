#!/usr/bin/env bash
# How long the teacher's window takes to open on 500 words whose pictures are
# 12-megapixel phone photos (JPEG), beside the same 500 words as small GIFs:
# each collection opened alternately, RUNS times, timed from exec to the X
# server's MapNotify of the window (map_watch), on a private 1920x1080 Xvfb.
# The photo is made once, on the fly (ImageMagick), and linked under every name.
# Then the window on 2,000 GIF words in 20 lessons of 100 beside the same words
# in Parole itself, timed the same way.
# Usage: tests/bench/teacher-window-photos.sh [runs]
#   BUILD=dir     another build folder (default build-bench, a release build)
#   RACCOLTA=path time this bolmarindo-raccolta instead of the build's
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${1:-5}
WORDS=500
BUILD=${BUILD:-build-bench}
if [ -z "${RACCOLTA:-}" ]; then
  cmake -S . -B $BUILD -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOLMARINDO_TESTS=OFF -DBOLMARINDO_BENCH=ON >/dev/null
  cmake --build $BUILD -j "$(nproc)" --target bolmarindo-raccolta map_watch >/dev/null
else
  cmake --build $BUILD --target map_watch >/dev/null
fi
RACCOLTA=$(readlink -f "${RACCOLTA:-$BUILD/Bolmarindo/bolmarindo-raccolta}")
WATCH=$(readlink -f $BUILD/tests/bench/map_watch)

source tests/bench/private-display.sh

# A phone photo: 4000 x 3000 of fine detail, as a camera's JPEG at quality 92
# (about as many bytes a pixel as a real photo).
photo="$TMP/photo.jpg"
convert -size 1000x750 plasma:fractal -seed 1 -resize 4000x3000! -attenuate 0.3 +noise Gaussian \
  -quality 92 "$photo"

# 2,000 words twice: in 20 lessons of 100 words, and all in Parole itself.
LESSONS=20 LESSON_WORDS=100
for kind in lessons flat; do
  mkdir -p "$TMP/$kind/Parole"
  cp "$RACCOLTA" "$TMP/$kind/bolmarindo-raccolta"
  cp content/Parole/COMPLIMENTI.WAV "$TMP/$kind/Parole/"
  printf '[Opzioni]\r\nFirst=0\r\n' >"$TMP/$kind/Bolmarindo.ini"
done
/usr/bin/python3 - "$TMP" "$LESSONS" "$LESSON_WORDS" <<'PY'
import glob, os, shutil, sys
folder, lessons, words = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# The shipped words, beside the lessons or in them.
shipped = sorted(glob.glob("content/Parole/*-*.gif") + glob.glob("content/Parole/*/*-*.gif"), key=os.path.basename)
voices = {os.path.basename(v): v for v in glob.glob("content/Parole/*.wav") + glob.glob("content/Parole/*/*.wav")}
for lesson in range(lessons):
    os.makedirs(f"{folder}/lessons/Parole/{lesson + 1} Lezione", exist_ok=True)
    for i in range(words):
        n = lesson * words + i
        source = shipped[n % len(shipped)]
        word = os.path.basename(source)[:-4].replace("-", "")
        for kind, sub in (("lessons", f"{lesson + 1} Lezione/"), ("flat", "")):
            shutil.copyfile(source, f"{folder}/{kind}/Parole/{sub}P{n}-X.gif")
            shutil.copyfile(voices[f"{word}.wav"], f"{folder}/{kind}/Parole/{sub}P{n}X.wav")
PY

# The same words twice: one collection with the photo under every name, one
# with the shipped GIFs; each word with the shipped recording of its picture.
for kind in photos gifs; do
  mkdir -p "$TMP/$kind/Parole"
  cp "$RACCOLTA" "$TMP/$kind/bolmarindo-raccolta"
  cp content/Parole/COMPLIMENTI.WAV "$TMP/$kind/Parole/"
  printf '[Opzioni]\r\nFirst=0\r\n' >"$TMP/$kind/Bolmarindo.ini"
done
/usr/bin/python3 - "$TMP" "$WORDS" "$photo" <<'PY'
import glob, os, shutil, sys
folder, words, photo = sys.argv[1], int(sys.argv[2]), sys.argv[3]
shipped = sorted(glob.glob("content/Parole/*/*-*.gif"), key=os.path.basename)
for i in range(words):
    source = shipped[i % len(shipped)]
    word = os.path.basename(source)[:-4].replace("-", "")
    os.link(photo, f"{folder}/photos/Parole/P{i}-X.jpg")
    shutil.copyfile(source, f"{folder}/gifs/Parole/P{i}-X.gif")
    for kind in ("photos", "gifs"):
        shutil.copyfile(f"{os.path.dirname(source)}/{word}.wav", f"{folder}/{kind}/Parole/P{i}X.wav")
PY

map_time() { (cd "$TMP/$1" && "$WATCH" --stop ./bolmarindo-raccolta 2>/dev/null | cut -d' ' -f1); }

photos=() gifs=()
for ((i = 0; i < RUNS; i++)); do
  photos+=("$(map_time photos)")
  gifs+=("$(map_time gifs)")
done
p=$(printf '%s\n' "${photos[@]}" | median)
g=$(printf '%s\n' "${gifs[@]}" | median)
printf 'exec to map, %d words, median of %d starts: 12 MP JPEGs %.1f ms, GIFs %.1f ms, ratio %.2f (photo %s bytes)\n' \
  "$WORDS" "$RUNS" "$p" "$g" "$(echo "$p / $g" | bc -l)" "$(stat -c %s "$photo")"

lessons=() flat=()
for ((i = 0; i < RUNS; i++)); do
  lessons+=("$(map_time lessons)")
  flat+=("$(map_time flat)")
done
l=$(printf '%s\n' "${lessons[@]}" | median)
f=$(printf '%s\n' "${flat[@]}" | median)
printf 'exec to map, %d words, median of %d starts: %d lessons of %d %.1f ms, one folder %.1f ms, ratio %.2f\n' \
  $((LESSONS * LESSON_WORDS)) "$RUNS" "$LESSONS" "$LESSON_WORDS" "$l" "$f" "$(echo "$l / $f" | bc -l)"
