#!/usr/bin/env bash
# A first copy into the user's collection, killed with SIGKILL at several
# points, leaves the game reading either the whole old collection or the whole
# new one, never part of one, its lessons included; the next start (of the program itself, or of the
# game) removes the half staging it left. A shim slows every write, rename and
# removal so that the kills land part-way.
#   copy_kill_test.sh window|tool missing|empty|own-files DRIVER SHIM GAME
set -euo pipefail
program=$1 user_folder=$2 driver=$3 shim=$4 game=$5
source "$(dirname "$0")/lib.sh"

SLOW_WRITES_US=15000
# Long enough for the poll to see every file staged before the rename.
SLOW_RENAMES_US=400000
STAGING_DEPTH=2
NAME_1252=$'CITT\xc0-DE.gif'
LESSON=$'1 Sillabe'
LESSON_1252=$'2 Citt\xe0'
OWN_FILE="$LESSON/MIO.wav"

# An installed program: a bundled collection of real words, part of them in
# lessons, a picture and a lesson under Windows-1252 names, and what must never
# be copied (a link to /dev/zero, a pipe, a link to a folder, a folder within a lesson).
mkdir -p "$BUNDLED/$LESSON/Vecchie" "$BUNDLED/$LESSON_1252" "$PREFIX/bin" "$T/outside"
words=$(content_names '[A-C]*' | head -30)
i=0
for f in $words; do
  # Every third word into the lesson.
  if [ $((i % 3)) = 0 ]; then cp "$(content_file "$f")" "$BUNDLED/$LESSON/"; else cp "$(content_file "$f")" "$BUNDLED/"; fi
  i=$((i + 1))
done
cp "$(content_file COMPLIMENTI.WAV)" "$BUNDLED/"
cp "$(content_file A-PE.gif)" "$BUNDLED/$NAME_1252"
cp "$(content_file A-PE.gif)" "$BUNDLED/$LESSON_1252/$NAME_1252"
cp "$(content_file A-PE.gif)" "$BUNDLED/$LESSON/Vecchie/VEC-CHIA.gif"
cp "$(content_file A-PE.gif)" "$T/outside/FUO-RI.gif"
for folder in "$BUNDLED" "$BUNDLED/$LESSON"; do
  ln -s /dev/zero "$folder/ZE-RO.gif"
  mkfifo "$folder/TU-BO.gif"
  ln -s "$T/outside" "$folder/Fuori"
done
cp -r "$SOURCE_DIR/tools/collection" "$PREFIX/share/bolmarindo/parole"
cp "$game" "$PREFIX/bin/bolmarindo"
cp "$(content_file A-PE.gif)" "$T/picture.gif"
cp "$(content_file APE.wav)" "$T/recording.wav"
# What a whole copy holds: every ordinary file of the folder and of its lessons, by its bytes.
( cd "$BUNDLED" && find . -mindepth 1 -maxdepth 2 -type f -printf '%P\n' | LC_ALL=C sort ) >"$T/bundled.list"
# And every entry it holds: those files and the lessons.
( cd "$BUNDLED" && find . -mindepth 1 -maxdepth 1 -type d -printf '%P\n' && cat "$T/bundled.list" ) |
  LC_ALL=C sort >"$T/entries.list"
files=$(wc -l <"$T/bundled.list")
[ "$(grep -c "$NAME_1252" "$T/bundled.list")" = 2 ] || fail "the fixture lacks its Windows-1252 names"
[ "$(grep -c "^$LESSON/" "$T/bundled.list")" -ge 5 ] || fail "the fixture's lesson holds too few files"

copy_command() {
  if [ "$program" = window ]; then
    echo "$driver" copy "$PREFIX"
  else
    echo /usr/bin/python3 "$PREFIX/share/bolmarindo/parole/raccolta.py" aggiungi "$T/picture.gif" GAT-TO \
      --registrazione "$T/recording.wav"
  fi
}

# The program's own next start, which clears what killed copies left.
own_start() {
  if [ "$program" = window ]; then
    "${run_env[@]}" "$driver" start "$PREFIX"
  else
    "${run_env[@]}" /usr/bin/python3 "$PREFIX/share/bolmarindo/parole/raccolta.py" controlla >/dev/null || true
  fi
}

game_start() { start_game_until "$PREFIX/bin/bolmarindo" staging_folders; }

staging_folders() {
  find "$USER_APP" -mindepth 1 -maxdepth 1 -name '.Parole-*' 2>/dev/null
}

# Files are being written: into a staging folder, or (were the copy not staged) into the user's folder.
copy_started() {
  [ -n "$(staging_folders)" ] || [ -n "$(ls -A "$USER_WORDS" 2>/dev/null)" ]
}

# The user's folder before the copy: missing, empty, or holding a recording of
# the user's own in a lesson (which an exchange of folders then keeps).
fresh_user() {
  rm -rf "$T/home"
  mkdir -p "$T/home"
  case $user_folder in
    empty) mkdir -p "$USER_WORDS" ;;
    own-files) mkdir -p "$USER_WORDS/$LESSON" && echo "my own voice" >"$USER_WORDS/$OWN_FILE" ;;
  esac
  folder_bytes "$USER_WORDS" >"$T/before.state"
}

# In the folder itself or in a lesson, as the game looks.
holds_picture() {
  find "$1" -mindepth 1 -maxdepth 2 -type f -iregex '.*\.\(gif\|bmp\|wmf\|emf\|png\|jpg\|jpeg\|svg\|webp\)' 2>/dev/null | grep -q .
}

# The collection the game would read is the whole old one or the whole new one.
check_whole() {
  local when=$1
  if holds_picture "$USER_WORDS"; then
    while IFS= read -r f; do
      cmp -s "$BUNDLED/$f" "$USER_WORDS/$f" || fail "$when: the user's collection is in use without a whole $f"
    done <"$T/bundled.list"
    if [ "$user_folder" = own-files ]; then
      [ "$(cat "$USER_WORDS/$OWN_FILE")" = "my own voice" ] || fail "$when: the user's own file was lost"
    fi
    local extra
    extra=$( (cd "$USER_WORDS" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort) |
             LC_ALL=C comm -13 "$T/entries.list" - |
             grep -vx -e GAT-TO.gif -e GATTO.wav -e "$OWN_FILE" |
             # The word's addition after the copy, killed, leaves its folder to the tool's next start.
             grep -vxE '\.bolmarindo-aggiunta(-pronta)?-[A-Za-z0-9]{6}(/GAT-TO\.gif|/GATTO\.wav)?' || true)
    [ -z "$extra" ] || fail "$when: the user's collection holds what no copy puts there: $extra"
    echo "$when: the game reads the whole new collection"
  else
    [ "$(folder_bytes "$USER_WORDS")" = "$(cat "$T/before.state")" ] || fail "$when: the user folder without pictures was changed"
    echo "$when: the game reads the whole old collection"
  fi
}

# Starts a slowed copy, waits for a condition, kills it with SIGKILL.
kill_when() {
  fresh_user
  # shellcheck disable=SC2046
  kill_slowed "$1" "$2" "$3" copy $(copy_command)
  check_whole "killed $1"
}

staging_points "$files" copy "holds_picture \"$USER_WORDS\"" copy_started 0.2 0.6 1.2
kill_at_points "${points[@]}"

# A start while the copy runs leaves its staging folder alone: the copy completes whole.
fresh_user
# shellcheck disable=SC2046
during_slowed copy "[ \"\$(staged_files)\" -ge 1 ]" own_start $(copy_command)
holds_picture "$USER_WORDS" || fail "the copy made during a start is not in use"
check_whole "copied during a start"

# Unhindered, the copy completes: every ordinary file, nothing else, no staging left.
fresh_user
"${run_env[@]}" $(copy_command) >"$T/copy.log" 2>&1 || fail "the copy failed: $(cat "$T/copy.log")"
holds_picture "$USER_WORDS" || fail "the whole copy is not in use"
check_whole "unhindered"
[ -z "$(staging_folders)" ] || fail "a whole copy left $(staging_folders)"
for folder in "$USER_WORDS" "$USER_WORDS/$LESSON"; do
  [ ! -e "$folder/ZE-RO.gif" ] && [ ! -e "$folder/TU-BO.gif" ] && [ ! -e "$folder/Fuori" ] ||
    fail "a link or a pipe was copied into $folder"
done
[ ! -e "$USER_WORDS/$LESSON/Vecchie" ] || fail "a folder within a lesson was copied"
cmp -s "$BUNDLED/$LESSON_1252/$NAME_1252" "$USER_WORDS/$LESSON_1252/$NAME_1252" ||
  fail "the Windows-1252 lesson was not copied by its name as bytes"
echo "PASS: $program, the user folder $user_folder, $files files"
