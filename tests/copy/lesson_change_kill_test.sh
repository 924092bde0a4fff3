#!/usr/bin/env bash
# The teacher's window's lesson changes killed with SIGKILL at several points:
# a reorder of three lessons, two word moves (a voice of its own, a voice
# another lesson's picture shares) and a lesson's deletion. What a kill leaves is read by the game as
# it is: every picture keeps the voice it had, no file is lost or cut short;
# the next start (the program's own, or the game's) brings back every lesson a
# reorder left under a hidden name. A shim slows every rename, link, write and
# removal so that the kills land between the steps.
#   lesson_change_kill_test.sh DRIVER SHIM GAME
set -euo pipefail
driver=$1 shim=$2 game=$3
source "$(dirname "$0")/lib.sh"

PRISTINE=$T/pristine
SLOW_WRITES_US=300000
SLOW_RENAMES_US=$SLOW_WRITES_US
WAIT_STEPS=1000
TITLES=$'Difficili\nDoppie\nSillabe'

# Three lessons of words with their voices; in the words folder itself a word
# whose voice a lesson's picture of the same word speaks by too.
put() { cp "$(content_file "$2")" "$PRISTINE/$1/"; }
mkdir -p "$PRISTINE/1 Sillabe" "$PRISTINE/2 Doppie" "$PRISTINE/3 Difficili"
# The lesson deleted has many words, so that whatever order its folder lists
# them in, some picture comes before its voice.
for f in $(cd "$(dirname "$(content_file CA-SA.gif)")" && ls -- *.gif *.wav); do put "1 Sillabe" "$f"; done
for f in DA-DO.gif DADO.wav FA-TA.gif FATA.wav; do put "2 Doppie" $f; done
for f in FO-CA.gif FOCA.wav LU-PO.gif; do put "3 Difficili" $f; done
for f in LU-PO.gif LUPO.wav GU-FO.gif GUFO.wav; do put . $f; done
(cd "$PRISTINE" && find . -type f -exec md5sum {} + | sed 's|  .*/|  |' | LC_ALL=C sort -u) >"$T/pristine.files"
mkdir -p "$PROGRAM"
cp "$game" "$PROGRAM/bolmarindo"

reset_words() { rm -rf "$WORDS" && cp -r "$PRISTINE" "$WORDS"; }

aside_folders() { find "$WORDS" -mindepth 1 -maxdepth 1 -type d -name '.bolmarindo-aside-*' 2>/dev/null; }
aside_count() { aside_folders | wc -l; }

# Every file by name and bytes, hidden ones left out: each one there before is
# somewhere, and none is new or cut short.
check_files() {
  local when=$1
  (cd "$WORDS" && find . -type f ! -name '.*' -exec md5sum {} + | sed 's|  .*/|  |' | LC_ALL=C sort -u) \
    >"$T/now.files"
  [ -z "$(LC_ALL=C comm -23 "$T/pristine.files" "$T/now.files")" ] ||
    fail "$when: lost $(LC_ALL=C comm -23 "$T/pristine.files" "$T/now.files" | tr '\n' ' ')"
  [ -z "$(LC_ALL=C comm -13 "$T/pristine.files" "$T/now.files")" ] ||
    fail "$when: new or changed $(LC_ALL=C comm -13 "$T/pristine.files" "$T/now.files" | tr '\n' ' ')"
}

# Each picture whose word had a voice finds it, the same bytes, in its folder or the words folder itself.
check_voices() {
  local when=$1 picture folder word voice
  while IFS= read -r picture; do
    folder=$(dirname "$picture")
    word=$(basename "$picture" .gif)
    word=${word//-/}
    voice=$(find "$PRISTINE" -name "$word.wav" | head -1)
    [ -n "$voice" ] || continue
    cmp -s "$voice" "$folder/$word.wav" || cmp -s "$voice" "$WORDS/$word.wav" ||
      fail "$when: ${picture#"$WORDS"/} has lost its voice"
  done < <(find "$WORDS" -name '*.gif' ! -path '*/.bolmarindo-aside-*')
}

# Every lesson by its title, each once, whatever number it has.
check_lessons() {
  local when=$1 titles
  titles=$(find "$WORDS" -mindepth 1 -maxdepth 1 -type d ! -name '.*' -printf '%f\n' |
           sed -E 's/^[0-9]+ //; s/ \([0-9]+\)$//' | LC_ALL=C sort)
  [ "$titles" = "$TITLES" ] || fail "$when: the lessons are $(echo "$titles" | tr '\n' ',')"
  [ -z "$(aside_folders)" ] || fail "$when: left aside $(aside_folders)"
}

own_start() { "${run_env[@]}" "$driver" start "$PROGRAM"; }

game_start() { start_game_until "$PROGRAM/bolmarindo" aside_folders; }

# kill_when WHEN CONDITION MUST_CATCH DRIVER_ARGS...: runs a change, killed once the condition holds.
kill_when() {
  local when=$1 condition=$2 must_catch=$3
  shift 3
  reset_words
  kill_slowed "$when" "$condition" "$must_catch" change "$driver" "$@"
}

REORDER=(rename "$WORDS" "1 Sillabe" "3 Sillabe" "2 Doppie" "1 Doppie" "3 Difficili" "2 Difficili")
OWN_VOICE=(move "$WORDS" "1 Sillabe/CA-SA.gif" "2 Doppie")
SHARED_VOICE=(move "$WORDS" "LU-PO.gif" "2 Doppie")
DELETE=(remove "$WORDS" "1 Sillabe")

declare -A restored=([own_start]=0 [game_start]=0)
points=(
  "reorder: one lesson aside|[ \$(aside_count) -ge 1 ]|yes|own_start"
  "reorder: two lessons aside|[ \$(aside_count) -ge 2 ]|yes|game_start"
  "reorder: three lessons aside|[ \$(aside_count) -ge 3 ]|yes|own_start"
  "reorder: one new name|[ -d \"\$WORDS/3 Sillabe\" ]|yes|game_start"
  "reorder: two new names|[ -d \"\$WORDS/1 Doppie\" ]|yes|own_start"
)
for delay in 0.2 0.7 1.2; do
  points+=("reorder: ${delay}s in|[ -n \"\$(aside_folders)\" ] && sleep $delay|no|game_start")
done
for point in "${points[@]}"; do
  IFS='|' read -r when condition must_catch starter <<<"$point"
  kill_when "$when" "$condition" "$must_catch" "${REORDER[@]}"
  check_files "$when"
  [ -n "$(aside_folders)" ] && restored[$starter]=$((restored[$starter] + 1))
  $starter
  check_lessons "$when, after $starter"
  check_files "$when, after $starter"
  check_voices "$when, after $starter"
  echo "$when: restored by $starter"
done
for starter in own_start game_start; do
  [ "${restored[$starter]}" -gt 0 ] || fail "no kill left a lesson aside for $starter to bring back"
done

# A word move needs no restoring: the state a kill leaves is one the game reads as it is.
moves=(
  "own voice: linked into the lesson|[ -e \"\$WORDS/2 Doppie/CASA.wav\" ]|yes|OWN_VOICE"
  "own voice: picture moved|[ -e \"\$WORDS/2 Doppie/CA-SA.gif\" ]|yes|OWN_VOICE"
  "own voice: old name set aside|[ ! -e \"\$WORDS/1 Sillabe/CASA.wav\" ]|yes|OWN_VOICE"
  "shared voice: copy begun|[ -n \"\$(find \"\$WORDS/2 Doppie\" -name '.bolmarindo-aside-*' -o -name LUPO.wav)\" ]|yes|SHARED_VOICE"
  "shared voice: copy in place|[ -e \"\$WORDS/2 Doppie/LUPO.wav\" ]|yes|SHARED_VOICE"
  "shared voice: picture moved|[ -e \"\$WORDS/2 Doppie/LU-PO.gif\" ]|yes|SHARED_VOICE"
)
own_files() { find "$WORDS" -maxdepth 1 -type f ! -name '.*' | wc -l; }
before=$(find "$PRISTINE" -maxdepth 1 -type f | wc -l)
for out in 1 2 3 5 8 13; do
  moves+=("deletion: $out of its files out|[ \$(own_files) -ge $((before + out)) ]|yes|DELETE")
done
for point in "${moves[@]}"; do
  IFS='|' read -r when condition must_catch change <<<"$point"
  declare -n args=$change
  kill_when "$when" "$condition" "$must_catch" "${args[@]}"
  check_files "$when"
  check_voices "$when"
  own_start
  [ -z "$(aside_folders)" ] || fail "$when: left aside $(aside_folders)"
  echo "$when: every picture with its voice"
done

# Unhindered, each change completes and leaves nothing aside.
reset_words
"${run_env[@]}" "$driver" "${REORDER[@]}" || fail "the reorder failed"
for lesson in "3 Sillabe/CA-SA.gif" "1 Doppie/DA-DO.gif" "2 Difficili/FO-CA.gif"; do
  [ -e "$WORDS/$lesson" ] || fail "the reorder did not give $lesson"
done
reset_words
"${run_env[@]}" "$driver" "${OWN_VOICE[@]}" || fail "the move failed"
"${run_env[@]}" "$driver" "${SHARED_VOICE[@]}" || fail "the shared voice's move failed"
# On a file system without hard links a voice is copied: the same bytes, the old name gone.
# The leak checker cannot run under a tracer: an address-sanitized driver would abort.
"${run_env[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -qq -o /dev/null -e trace=link -e inject=link:error=EPERM \
  "$driver" move "$WORDS" "2 Doppie/DA-DO.gif" "3 Difficili" || fail "the move without hard links failed"
[ ! -e "$WORDS/2 Doppie/DADO.wav" ] && cmp -s "$PRISTINE/2 Doppie/DADO.wav" "$WORDS/3 Difficili/DADO.wav" ||
  fail "without hard links the voice did not move with its word"
"${run_env[@]}" "$driver" "${DELETE[@]}" || fail "the deletion failed"
[ ! -e "$WORDS/1 Sillabe" ] && [ -e "$WORDS/CA-NE.gif" ] && [ -e "$WORDS/CANE.wav" ] ||
  fail "the deleted lesson's words did not go to the words folder"
[ -z "$(find "$WORDS" -name '.bolmarindo-aside-*')" ] || fail "a whole change left $(find "$WORDS" -name '.bolmarindo-aside-*')"
[ ! -e "$WORDS/1 Sillabe/CASA.wav" ] && [ -e "$WORDS/2 Doppie/CASA.wav" ] || fail "the voice did not move with its word"
[ -e "$WORDS/LUPO.wav" ] && cmp -s "$WORDS/LUPO.wav" "$WORDS/2 Doppie/LUPO.wav" || fail "the shared voice was not copied"
check_files "unhindered"
check_voices "unhindered"
echo "PASS: lessons brought back by the next start: ${restored[own_start]} by its own," \
  "${restored[game_start]} by the game's"
