#!/usr/bin/env bash
# How long the board takes to appear beside an empty frameless window with a
# gradient (floor_window): each program is started alternately, RUNS times,
# and timed from its exec to the X server's MapNotify of its window and to its
# first paint (map_watch), on a private 1920x1080 Xvfb; once with 10 pictures
# and once with 2,000 in Parole, and once with 2,000 in 20 lessons of 100. Then the resident memory after a deal of 10 pairs.
# With SESSION_BUS=1 both programs find a session bus of their own, as on a
# desktop. Without one, the empty window's accessibility forks to run
# dbus-launch just after its map; the game does not where dbus-launch is not
# installed.
# Usage: tests/bench/startup-vs-floor.sh [runs]   (BUILD=dir to use another build folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${1:-10}
BUILD=${BUILD:-build-bench}
cmake -S . -B $BUILD -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOLMARINDO_TESTS=OFF -DBOLMARINDO_BENCH=ON >/dev/null
cmake --build $BUILD -j "$(nproc)" --target bolmarindo floor_window map_watch >/dev/null
GAME=$(readlink -f $BUILD/Bolmarindo/bolmarindo)
FLOOR=$(readlink -f $BUILD/tests/bench/floor_window)
WATCH=$(readlink -f $BUILD/tests/bench/map_watch)

source tests/bench/private-display.sh
if [ "${SESSION_BUS:-0}" = 1 ]; then
  mkfifo "$TMP/bus"
  dbus-daemon --session --nofork --print-address=3 3>"$TMP/bus" &
  read -r DBUS_SESSION_BUS_ADDRESS <"$TMP/bus"
  BUS=$!
  export DBUS_SESSION_BUS_ADDRESS
else
  unset DBUS_SESSION_BUS_ADDRESS
fi

# program_folder NAME PICTURES: the game in a folder of its own, with that many
# of the shipped pictures in Parole (repeated under new names beyond those
# shipped), the shipped recordings and prizes, and the first-run help already seen.
program_folder() {
  local folder="$TMP/$1"
  mkdir -p "$folder/Parole" "$folder/premi"
  cp "$GAME" "$folder/"
  cp content/Parole/*/*.wav "$folder/Parole/"
  cp content/premi/* "$folder/premi/"
  /usr/bin/python3 - "$folder/Parole" "$2" <<'PY'
import glob, os, shutil, sys
shipped = sorted(glob.glob("content/Parole/*/*.gif"), key=os.path.basename)
for i in range(int(sys.argv[2])):
    shutil.copyfile(shipped[i % len(shipped)], f"{sys.argv[1]}/P{i}-X.gif")
PY
  printf '[Opzioni]\r\nFirst=0\r\n' >"$folder/Bolmarindo.ini"
  echo "$folder"
}

# lessons_folder NAME LESSONS WORDS: the game with that many lessons of that many
# shipped pictures each (repeated under new names), and the shipped recordings in Parole itself.
lessons_folder() {
  local folder="$TMP/$1"
  mkdir -p "$folder/Parole" "$folder/premi"
  cp "$GAME" "$folder/"
  # The shipped words, beside the lessons or in them.
  find content/Parole -maxdepth 2 -name '*.wav' -exec cp {} "$folder/Parole/" \;
  cp content/premi/* "$folder/premi/"
  /usr/bin/python3 - "$folder/Parole" "$2" "$3" <<'PY'
import glob, os, shutil, sys
shipped = sorted(glob.glob("content/Parole/*.gif") + glob.glob("content/Parole/*/*.gif"), key=os.path.basename)
for lesson in range(int(sys.argv[2])):
    os.makedirs(f"{sys.argv[1]}/{lesson + 1} Lezione")
    for i in range(int(sys.argv[3])):
        n = lesson * int(sys.argv[3]) + i
        shutil.copyfile(shipped[n % len(shipped)], f"{sys.argv[1]}/{lesson + 1} Lezione/P{n}-X.gif")
PY
  printf '[Opzioni]\r\nFirst=0\r\n' >"$folder/Bolmarindo.ini"
  echo "$folder"
}

# start_times PROGRAM: "map paint", the milliseconds from exec to the map of its
# window and to its first paint; the program is ended.
start_times() { "$WATCH" --stop "$1" 2>/dev/null | awk '{print $1, $3}'; }

# ratio_line LABEL WHAT FLOOR_TIMES BOARD_TIMES: both medians and their ratio.
ratio_line() {
  local f g
  f=$(median <<<"$3")
  g=$(median <<<"$4")
  printf '%-14s %-6s floor %7.1f ms   board %7.1f ms   ratio %.2f\n' "$1" "$2" "$f" "$g" "$(echo "$g / $f" | bc -l)"
}

start_medians() {
  local folder=$1 label=$2 floor="" game="" i
  for ((i = 0; i < RUNS; i++)); do
    floor+="$(start_times "$FLOOR")"$'\n'
    game+="$(cd "$folder" && start_times ./bolmarindo)"$'\n'
  done
  ratio_line "$label" map "$(cut -d' ' -f1 <<<"${floor%$'\n'}")" "$(cut -d' ' -f1 <<<"${game%$'\n'}")"
  ratio_line "$label" paint "$(cut -d' ' -f2 <<<"${floor%$'\n'}")" "$(cut -d' ' -f2 <<<"${game%$'\n'}")"
}

# button_shot FILE: the start button as it is on the screen now.
START_BUTTON=75x25+1621+5
button_shot() { import -window root -crop $START_BUTTON "$1"; }
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# rss_after_deal FOLDER: deals the 10 pairs the count choice offers first and
# reports the resident memory once the start button reads "Avvia" again.
rss_after_deal() {
  local pid tries=0
  pid=$(cd "$1" && "$WATCH" ./bolmarindo 2>/dev/null | cut -d' ' -f2)
  # The map comes before the first paint: the button is taken once it shows its caption.
  until button_shot "$TMP/avvia.png"; [ "$(convert "$TMP/avvia.png" -format %k info:)" -gt 2 ]; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && { echo "the board was not painted" >&2; kill "$pid"; return 1; }
    sleep 0.1
  done
  xdotool mousemove 1658 17 click 1
  until button_shot "$TMP/now.png"; ! same_picture "$TMP/avvia.png" "$TMP/now.png"; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && { echo "the deal did not start" >&2; kill "$pid"; return 1; }
    sleep 0.1
  done
  until button_shot "$TMP/now.png"; same_picture "$TMP/avvia.png" "$TMP/now.png"; do
    tries=$((tries + 1)); [ $tries -gt 600 ] && { echo "the deal did not end" >&2; kill "$pid"; return 1; }
    sleep 0.1
  done
  awk '/VmRSS/ {printf "%.1f MB\n", $2 / 1024}' "/proc/$pid/status"
  kill "$pid"
}

small=$(program_folder small 10)
large=$(program_folder large 2000)
lessons=$(lessons_folder lessons 20 100)
echo "exec to map and to first paint, median of $RUNS starts each$([ -n "$BUS" ] && echo ", with a session bus")"
start_medians "$small" "10 pictures"
start_medians "$large" "2000 pictures"
start_medians "$lessons" "20x100 lessons"
echo "resident memory after a deal of 10 pairs: $(rss_after_deal "$small") (10 pictures), $(rss_after_deal "$large") (2000 pictures)"
