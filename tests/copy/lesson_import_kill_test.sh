#!/usr/bin/env bash
# A lesson file's import, killed with SIGKILL at several points, leaves either
# no new lesson or the whole lesson, never part of one, and the collection's
# own files as they were; the next start (the program's own, or the game's)
# removes the half staging folder it left. A shim slows every write, rename
# and removal so that the kills land part-way.
#   lesson_import_kill_test.sh DRIVER SHIM GAME
set -euo pipefail
driver=$1 shim=$2 game=$3
source "$(dirname "$0")/bundled.sh"

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

PROGRAM=$T/program
WORDS=$PROGRAM/Parole
LESSON=$WORDS/Ricevuta
DELAY_US=15000
# Long enough for the poll to see every file staged before the rename.
RENAME_DELAY_US=400000
WAIT_STEP=0.01
WAIT_STEPS=2000
NAME_1252=$'CITT\xc0-DE.gif'

# A lesson of real words, one under a Windows-1252 name, and a collection of its own.
mkdir -p "$T/source" "$WORDS/Frutta"
for f in $(content_names '[B-C]*' | head -30); do
  cp "$(content_file "$f")" "$T/source/"
done
cp "$(content_file A-PE.gif)" "$T/source/$NAME_1252"
cp "$(content_file A-PE.gif)" "$(content_file APE.wav)" "$WORDS/"
cp "$(content_file A-GO.gif)" "$WORDS/Frutta/"
cp "$game" "$PROGRAM/bolmarindo"
files=$(find "$T/source" -type f | wc -l)
"$driver" export "$T/source" Ricevuta "$T/lesson.bolmarindo" || fail "the export failed"

run_env=(env HOME="$T/home" XDG_RUNTIME_DIR="$T/runtime" XDG_CONFIG_HOME="$T/config" LC_ALL=C.UTF-8
         QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy)
mkdir -p "$T/home" "$T/runtime" "$T/config"
chmod 700 "$T/runtime"

# The collection's own files, by name and bytes, the new lesson left out.
collection_state() {
  (cd "$WORDS" && find . -path ./Ricevuta -prune -o -path './.bolmarindo-importazione-*' -prune -o -print |
     LC_ALL=C sort && find . -path ./Ricevuta -prune -o -path './.bolmarindo-importazione-*' -prune -o -type f \
     -exec md5sum {} + | LC_ALL=C sort)
}
collection_state >"$T/before.state"

staging_folders() {
  find "$WORDS" -mindepth 1 -maxdepth 1 -name '.bolmarindo-importazione-*' 2>/dev/null
}

staged_files() {
  local dir
  dir=$(staging_folders | head -1)
  [ -n "$dir" ] && find "$dir" -maxdepth 1 -type f | wc -l || echo -1
}

# No lesson, or the whole lesson; the collection's own files untouched.
check_whole() {
  local when=$1
  [ "$(collection_state)" = "$(cat "$T/before.state")" ] || fail "$when: the collection's own files changed"
  if [ -e "$LESSON" ]; then
    diff -r "$T/source" "$LESSON" >/dev/null || fail "$when: a lesson is in place without all its files"
    echo "$when: the whole lesson"
  else
    echo "$when: no lesson"
  fi
}

own_start() { "${run_env[@]}" "$driver" start "$PROGRAM"; }

# The game's start clears them too, early; it is stopped once they are gone.
game_start() {
  "${run_env[@]}" "$PROGRAM/bolmarindo" >"$T/game.log" 2>&1 &
  local pid=$! i
  for ((i = 0; i < WAIT_STEPS; i++)); do
    [ -z "$(staging_folders)" ] && break
    sleep "$WAIT_STEP"
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

kill_when() {
  local when=$1 condition=$2 must_catch=$3
  rm -rf "$LESSON"
  "${run_env[@]}" LD_PRELOAD="$shim" SLOW_WRITES_US=$DELAY_US SLOW_RENAMES_US=$RENAME_DELAY_US \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$driver" import "$PROGRAM" "$T/lesson.bolmarindo" Ricevuta >"$T/import.log" 2>&1 &
  local pid=$! i caught=0
  for ((i = 0; i < WAIT_STEPS; i++)); do
    if eval "$condition"; then caught=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep "$WAIT_STEP"
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$caught" = 1 ] || [ "$must_catch" = no ] || fail "$when: the import ended before the kill ($(cat "$T/import.log"))"
  check_whole "killed $when"
}

declare -A cleared=([own_start]=0 [game_start]=0)
after_start() {
  local when=$1 starter=$2
  [ -n "$(staging_folders)" ] && cleared[$starter]=$((cleared[$starter] + 1))
  $starter
  [ -z "$(staging_folders)" ] || fail "$when: $starter left $(staging_folders)"
  check_whole "$when, after $starter"
}

half=$((files / 2))
points=(
  "as the staging folder appears|[ -n \"\$(staging_folders)\" ]|yes|own_start"
  "after the first file|[ \"\$(staged_files)\" -ge 1 ]|yes|game_start"
  "half-way|[ \"\$(staged_files)\" -ge $half ]|yes|own_start"
  "with every file staged|[ \"\$(staged_files)\" -ge $files ]|yes|game_start"
  "once the lesson is in place|[ -e \"$LESSON\" ]|no|own_start"
)
for delay in 0.1 0.3 0.6; do
  points+=("${delay}s into the import|[ -n \"\$(staging_folders)\" ] && sleep $delay|no|own_start")
done
for point in "${points[@]}"; do
  IFS='|' read -r when condition must_catch starter <<<"$point"
  kill_when "$when" "$condition" "$must_catch"
  after_start "$when" "$starter"
done
for starter in own_start game_start; do
  [ "${cleared[$starter]}" -gt 0 ] || fail "no kill left a half staging for $starter to remove"
done

# Unhindered, the import completes, byte for byte, and leaves no staging.
rm -rf "$LESSON"
"${run_env[@]}" "$driver" import "$PROGRAM" "$T/lesson.bolmarindo" Ricevuta >"$T/import.log" 2>&1 ||
  fail "the import failed: $(cat "$T/import.log")"
[ -e "$LESSON/$NAME_1252" ] || fail "the Windows-1252 name was not kept"
check_whole "unhindered"
[ -e "$LESSON" ] || fail "the unhindered import left no lesson"
[ -z "$(staging_folders)" ] || fail "a whole import left $(staging_folders)"
echo "PASS: $files files; half stagings removed by the next start: ${cleared[own_start]} by its own," \
  "${cleared[game_start]} by the game's"
