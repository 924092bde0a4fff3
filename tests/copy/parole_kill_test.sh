#!/usr/bin/env bash
# `bolmarindo-parole aggiungi` replacing a word, killed with SIGKILL at several
# points, leaves the word's old picture with its old recording or its new
# picture with its new recording, never one of each, once the tool's next start
# has run; and nothing of the killed run is left. A shim slows every write and
# rename so that the kills land part-way.
#   parole_kill_test.sh SHIM
set -euo pipefail
shim=$1
source "$(dirname "$0")/lib.sh"

SLOW_WRITES_US=100000
# Long enough for the poll to see each file moved into place before the next.
SLOW_RENAMES_US=500000
TOOL=$PREFIX/share/bolmarindo/parole/raccolta.py

# Installed, the user's own collection holding GATTO; the new GATTO is drawn and spoken from APE's files.
mkdir -p "$BUNDLED" "$USER_WORDS"
cp "$(content_file A-PE.gif)" "$BUNDLED/"
cp -r "$SOURCE_DIR/tools/collection" "$PREFIX/share/bolmarindo/parole"
cp "$(content_file GAT-TO.gif)" "$(content_file GATTO.wav)" "$T/"
cp "$T/GAT-TO.gif" "$T/GATTO.wav" "$USER_WORDS/"
add=("${run_env[@]}" /usr/bin/python3 "$TOOL" aggiungi "$(content_file A-PE.gif)" GAT-TO
     --registrazione "$(content_file APE.wav)")

pair_in() { echo "$(md5sum <"$1/GAT-TO.gif" | cut -c1-32) $(md5sum <"$1/GATTO.wav" | cut -c1-32)"; }
leftovers() { find "$USER_WORDS" -mindepth 1 -maxdepth 1 -name '.bolmarindo-aggiunta*'; }
staged() { find "$USER_WORDS" -mindepth 2 -maxdepth 2 -path '*/.bolmarindo-aggiunta*' -name "$1" | grep -q .; }
decided() { find "$USER_WORDS" -mindepth 1 -maxdepth 1 -name '.bolmarindo-aggiunta-pronta-*' | grep -q .; }

old=$(pair_in "$USER_WORDS")
mkdir -p "$T/new"
"${add[@]}" --cartella "$T/new" >"$T/new.log" 2>&1 || fail "the unhindered addition failed: $(cat "$T/new.log")"
new=$(pair_in "$T/new")
new_voice=${new#* }
[ "$old" != "$new" ] || fail "the fixture's new word is the old one"

# WHEN|CONDITION|WORD: the kill points, in the order a run passes them, and the
# word the next start must leave: the old one until the word is decided, then the new.
points=(
  "as the word's folder appears|[ -n \"\$(leftovers)\" ]|old"
  "with the recording staged|staged GATTO.wav|old"
  "with both files staged|staged GAT-TO.gif|old"
  "once decided|decided|new"
  "with the recording in place|decided && [ \"\$(pair_in \"$USER_WORDS\")\" = \"\${old% *} $new_voice\" ]|new"
)
for point in "${points[@]}"; do
  IFS='|' read -r when condition word <<<"$point"
  cp "$T/GAT-TO.gif" "$T/GATTO.wav" "$USER_WORDS/"
  kill_slowed "$when" "$condition" yes addition "${add[@]}"
  [ -n "$(leftovers)" ] || fail "$when: the kill left nothing to finish or remove"
  "${run_env[@]}" /usr/bin/python3 "$TOOL" controlla >"$T/start.log" 2>&1 || true
  [ -z "$(leftovers)" ] || fail "$when: the next start left $(leftovers)"
  found=$(pair_in "$USER_WORDS")
  expected=${!word}
  [ "$found" = "$expected" ] ||
    fail "$when: picture and recording are ($found), not the $word word ($expected); old ($old), new ($new)"
  echo "$when: the $word word"
done

# Unhindered, the replacement leaves the new word and nothing else.
cp "$T/GAT-TO.gif" "$T/GATTO.wav" "$USER_WORDS/"
"${add[@]}" >"$T/add.log" 2>&1 || fail "the addition failed: $(cat "$T/add.log")"
[ "$(pair_in "$USER_WORDS")" = "$new" ] || fail "the unhindered replacement is not the new word"
[ -z "$(leftovers)" ] || fail "a whole addition left $(leftovers)"
echo PASS
