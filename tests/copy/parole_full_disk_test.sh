#!/usr/bin/env bash
# bolmarindo-parole on a full disk (a file size limit: a write past it fails as
# on a full disk): a clear message, a non-zero exit, and the user's folder as
# it was, missing, empty or holding the word replaced, with no staging left
# beside it or in it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# In blocks of 1024 bytes: smaller than the recordings, larger than the pictures.
LIMIT_BLOCKS=12

mkdir -p "$BUNDLED"
# Some in a lesson, as the bundled collection holds them.
mkdir -p "$BUNDLED/1 Sillabe"
find "$SOURCE_DIR/content/Parole" -maxdepth 2 -type f -name 'A[-P]*' -exec cp -t "$BUNDLED/1 Sillabe" {} +
find "$SOURCE_DIR/content/Parole" -maxdepth 2 -type f \( -name 'A[^-P]*' -o -name COMPLIMENTI.WAV \) \
  -exec cp -t "$BUNDLED" {} +
cp -r "$SOURCE_DIR/tools/collection" "$PREFIX/share/bolmarindo/parole"
[ -n "$(find "$BUNDLED" -size +${LIMIT_BLOCKS}k)" ] || fail "no bundled file exceeds the limit"
[ -f "$BUNDLED/1 Sillabe/A-PE.gif" ] && [ -f "$BUNDLED/1 Sillabe/APE.wav" ] || fail "the fixture lacks its lesson"

for user_folder in missing empty; do
  rm -rf "$T/home"
  mkdir -p "$T/home"
  [ "$user_folder" = empty ] && mkdir -p "$USER_WORDS"
  set +e
  (ulimit -f $LIMIT_BLOCKS
   exec "${run_env[@]}" /usr/bin/python3 \
     "$PREFIX/share/bolmarindo/parole/raccolta.py" aggiungi "$BUNDLED/1 Sillabe/A-PE.gif" GAT-TO \
     --registrazione "$BUNDLED/1 Sillabe/APE.wav") >"$T/out.log" 2>"$T/err.log"
  status=$?
  set -e
  [ "$status" -ne 0 ] || fail "$user_folder: exit status 0 on a full disk"
  grep -q "il disco è pieno" "$T/err.log" || fail "$user_folder: no clear message: $(cat "$T/err.log")"
  grep -q "La raccolta personale non è cambiata" "$T/err.log" || fail "$user_folder: $(cat "$T/err.log")"
  if [ "$user_folder" = empty ]; then
    [ -d "$USER_WORDS" ] && [ -z "$(ls -A "$USER_WORDS")" ] || fail "empty: the user folder was changed"
  else
    [ ! -e "$USER_WORDS" ] || fail "missing: a user folder was left: $(ls -A "$USER_WORDS")"
  fi
  [ -z "$(ls -A "$USER_APP" | grep -v '^Parole$' || true)" ] || fail "$user_folder: left $(ls -A "$USER_APP")"
  echo "$user_folder: $(cat "$T/err.log")"
done
# The user's own collection holds GATTO: replacing it fails whole, saying why.
rm -rf "$T/home"
mkdir -p "$USER_WORDS"
cp "$BUNDLED/1 Sillabe/A-PE.gif" "$USER_WORDS/GAT-TO.gif"
printf 'RIFF old voice' >"$USER_WORDS/GATTO.wav"
before=$(folder_bytes "$USER_APP")
set +e
(ulimit -f $LIMIT_BLOCKS
 exec "${run_env[@]}" /usr/bin/python3 \
   "$PREFIX/share/bolmarindo/parole/raccolta.py" aggiungi "$BUNDLED/1 Sillabe/A-PE.gif" GAT-TO \
   --registrazione "$BUNDLED/1 Sillabe/APE.wav") >"$T/out.log" 2>"$T/err.log"
status=$?
set -e
[ "$status" -ne 0 ] || fail "replacing: exit status 0 on a full disk ($(cat "$T/out.log"))"
grep -q "non riesco a scrivere la parola in $USER_WORDS (il disco è pieno). La cartella non è cambiata." \
  "$T/err.log" || fail "replacing: no clear message: $(cat "$T/err.log")"
[ "$(folder_bytes "$USER_APP")" = "$before" ] || fail "replacing: the user's folder changed"
echo "replacing: $(cat "$T/err.log")"
echo PASS
