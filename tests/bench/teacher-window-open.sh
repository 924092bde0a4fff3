#!/usr/bin/env bash
# How long the teacher's window takes to open on a collection of 500 words,
# beside the game's own start on the same folder: each program is started
# alternately, RUNS times, and timed from its exec to the X server's
# MapNotify of its window (map_watch), on a private 1920x1080 Xvfb.
# Usage: tests/bench/teacher-window-open.sh [runs]   (BUILD=dir to use another build folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${1:-10}
WORDS=500
BUILD=${BUILD:-build-bench}
cmake -S . -B $BUILD -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOLMARINDO_TESTS=OFF -DBOLMARINDO_BENCH=ON >/dev/null
cmake --build $BUILD -j "$(nproc)" --target bolmarindo bolmarindo-raccolta map_watch >/dev/null
WATCH=$(readlink -f $BUILD/tests/bench/map_watch)

source tests/bench/private-display.sh

# The shipped pictures repeated under new names up to WORDS, each with the
# shipped recording of its picture under its new word.
folder="$TMP/Bolmarindo"
mkdir -p "$folder/Parole" "$folder/premi"
cp $BUILD/Bolmarindo/bolmarindo $BUILD/Bolmarindo/bolmarindo-raccolta "$folder/"
cp content/premi/* "$folder/premi/"
cp content/Parole/COMPLIMENTI.WAV "$folder/Parole/"
/usr/bin/python3 - "$folder/Parole" "$WORDS" <<'PY'
import glob, os, shutil, sys
shipped = sorted(glob.glob("content/Parole/*/*-*.gif"), key=os.path.basename)
for i in range(int(sys.argv[2])):
    source = shipped[i % len(shipped)]
    word = os.path.basename(source)[:-4].replace("-", "")
    shutil.copyfile(source, f"{sys.argv[1]}/P{i}-X.gif")
    shutil.copyfile(f"{os.path.dirname(source)}/{word}.wav", f"{sys.argv[1]}/P{i}X.wav")
PY
printf '[Opzioni]\r\nFirst=0\r\n' >"$folder/Bolmarindo.ini"

map_time() { (cd "$folder" && "$WATCH" --stop "$1" 2>/dev/null | cut -d' ' -f1); }

window=() game=()
for ((i = 0; i < RUNS; i++)); do
  window+=("$(map_time ./bolmarindo-raccolta)")
  game+=("$(map_time ./bolmarindo)")
done
printf 'exec to map with %d words, median of %d starts: teacher window %.1f ms, game %.1f ms\n' \
  "$WORDS" "$RUNS" "$(printf '%s\n' "${window[@]}" | median)" "$(printf '%s\n' "${game[@]}" | median)"
