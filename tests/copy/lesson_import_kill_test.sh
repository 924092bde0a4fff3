#!/usr/bin/env bash
# A lesson file's import, killed with SIGKILL at several points, leaves either
# no new lesson or the whole lesson, never part of one, and the collection's
# own files as they were; the next start (the program's own, or the game's)
# removes the half staging folder it left. A shim slows every write, rename
# and removal so that the kills land part-way.
#   lesson_import_kill_test.sh DRIVER SHIM GAME
set -euo pipefail
driver=$1 shim=$2 game=$3
source "$(dirname "$0")/lib.sh"

LESSON=$WORDS/Ricevuta
SLOW_WRITES_US=15000
# Long enough for the poll to see every file staged before the rename.
SLOW_RENAMES_US=400000
STAGING_DEPTH=1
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

# The collection's own files, by name and bytes, the new lesson left out.
collection_state() {
  folder_bytes "$WORDS" \( -path ./Ricevuta -o -path './.bolmarindo-importazione-*' \) -prune -o
}
collection_state >"$T/before.state"

staging_folders() {
  find "$WORDS" -mindepth 1 -maxdepth 1 -name '.bolmarindo-importazione-*' 2>/dev/null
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

game_start() { start_game_until "$PROGRAM/bolmarindo" staging_folders; }

kill_when() {
  rm -rf "$LESSON"
  kill_slowed "$1" "$2" "$3" import "$driver" import "$PROGRAM" "$T/lesson.bolmarindo" Ricevuta
  check_whole "killed $1"
}

staging_points "$files" import "[ -e \"$LESSON\" ]" "[ -n \"\$(staging_folders)\" ]" 0.1 0.3 0.6
kill_at_points "${points[@]}"

# A start while the import runs leaves its staging folder alone: the import completes whole.
rm -rf "$LESSON"
during_slowed import "[ \"\$(staged_files)\" -ge 1 ]" own_start "$driver" import "$PROGRAM" "$T/lesson.bolmarindo" Ricevuta
[ -e "$LESSON" ] || fail "the import made during a start left no lesson"
check_whole "imported during a start"

# Unhindered, the import completes, byte for byte, and leaves no staging.
rm -rf "$LESSON"
"${run_env[@]}" "$driver" import "$PROGRAM" "$T/lesson.bolmarindo" Ricevuta >"$T/import.log" 2>&1 ||
  fail "the import failed: $(cat "$T/import.log")"
[ -e "$LESSON/$NAME_1252" ] || fail "the Windows-1252 name was not kept"
check_whole "unhindered"
[ -e "$LESSON" ] || fail "the unhindered import left no lesson"
[ -z "$(staging_folders)" ] || fail "a whole import left $(staging_folders)"
echo "PASS: $files files"
