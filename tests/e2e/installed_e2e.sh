#!/usr/bin/env bash
# The build installed into a temporary prefix: the file list, the desktop entry
# and metadata pass their validators, and an ordinary user with an empty home
# plays a deal from the bundled collection; Esc writes the settings into the
# user's configuration folder and nothing under the prefix changes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
source "$(dirname "$0")/teacher.sh"
install_program
root=$(cd "$(dirname "$0")/../.." && pwd)
BUNDLED_WORDS="$PREFIX/share/bolmarindo/Parole"

# Every file of a words folder, its lessons' included, as paths inside it.
word_files() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }

# The user's collection holds every bundled file, each in its lesson.
user_has_bundled_words() {
  while IFS= read -r f; do
    [ -f "$USER_WORDS/$f" ] || fail "the user's collection lacks the bundled $f"
  done < <(word_files "$BUNDLED_WORDS")
}

for f in bin/bolmarindo bin/bolmarindo-parole bin/bolmarindo-raccolta share/bolmarindo/parole/raccolta.py share/bolmarindo/parole/places.py \
         share/bolmarindo/premi share/bolmarindo/Parole/COMPLIMENTI.WAV \
         "share/applications/$APP_ID.desktop" "share/applications/$APP_ID.Raccolta.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$APP_ID.svg"; do
  [ -e "$PREFIX/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
done
[ "$(word_files "$BUNDLED_WORDS")" = "$(word_files "$root/content/Parole")" ] || fail "bundled words differ"
[ "$(ls "$PREFIX/share/bolmarindo/premi")" = "$(ls "$root/content/premi")" ] || fail "bundled balloons differ"
for entry in "$APP_ID" "$APP_ID.Raccolta"; do
  desktop-file-validate "$PREFIX/share/applications/$entry.desktop" || fail "desktop entry $entry invalid"
done
appstreamcli validate --no-net "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" || fail "metainfo invalid"

# Lesson files: the teacher's window opens them, and the installed MIME type
# (its database made as the package's trigger makes it) names a zip archive
# called *.bolmarindo, with an icon of every size.
raccolta_entry="$PREFIX/share/applications/$APP_ID.Raccolta.desktop"
grep -qx 'MimeType=application/x-bolmarindo-lesson;' "$raccolta_entry" || fail "the teacher's window names no lesson files"
grep -qx 'Exec=bolmarindo-raccolta %f' "$raccolta_entry" || fail "the teacher's window is not given the file opened"
[ -f "$PREFIX/share/mime/packages/$APP_ID.xml" ] || fail "no MIME type installed"
lesson_icon=application-x-bolmarindo-lesson
grep -q "<icon name=\"$lesson_icon\"/>" "$PREFIX/share/mime/packages/$APP_ID.xml" || fail "the MIME type names another icon"
[ -f "$PREFIX/share/icons/hicolor/scalable/mimetypes/$lesson_icon.svg" ] || fail "no scalable lesson icon"
for size in 16 22 24 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/mimetypes/$lesson_icon.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "lesson icon $icon is not ${size}x${size}"
done
chmod -R u+w "$PREFIX/share/mime"
update-mime-database "$PREFIX/share/mime" >"$E2E_TMP/mime.log" 2>&1 || fail "update-mime-database failed: $(cat "$E2E_TMP/mime.log")"
chmod -R a-w "$PREFIX/share/mime"
/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("manifest.json", "{}")' \
  "$E2E_TMP/Animali.bolmarindo"
# The GNOME route asks GIO, which reads the shared MIME database the XDG folders name.
lesson_type=$(env -i PATH=/usr/bin:/bin HOME="$E2E_TMP" XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$E2E_TMP/no-data" \
  XDG_DATA_DIRS="$PREFIX/share" xdg-mime query filetype "$E2E_TMP/Animali.bolmarindo")
[ "$lesson_type" = application/x-bolmarindo-lesson ] || fail "a lesson file is told $lesson_type"

start_xvfb
fresh_user
before=$(prefix_listing)
start_installed
close_first_help
wait_for_window Bolmarindo
deal
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP/dealt.png" "$E2E_KEEP"/
end_with_escape

[ -f "$USER_INI" ] || fail "no settings in the user's configuration folder"
for key in First=0 fName=Arial Snap=5 Indice=0; do
  grep -q "^$key" "$USER_INI" || fail "missing $key in $(cat "$USER_INI")"
done
[ "$(stat -c %u "$USER_INI")" = "$ORDINARY" ] || fail "the settings are not the user's own"
[ "$(prefix_listing)" = "$before" ] || fail "something changed under the prefix: $(diff <(echo "$before") <(prefix_listing))"

# The installed collection maker adds a word to the user's collection, which
# first receives the bundled words.
make_disc "$E2E_TMP/gatto.png" 200 40 40
chmod 644 "$E2E_TMP/gatto.png"
cp "$(ls "$BUNDLED_WORDS"/*/*.wav | head -1)" "$E2E_TMP/gatto.wav"
as_user "$PREFIX/bin/bolmarindo-parole" aggiungi "$E2E_TMP/gatto.png" GAT-TO --registrazione "$E2E_TMP/gatto.wav" \
  >"$E2E_TMP/parole.log" 2>&1 || fail "bolmarindo-parole failed: $(cat "$E2E_TMP/parole.log")"
[ -f "$USER_WORDS/GAT-TO.gif" ] && [ -f "$USER_WORDS/GATTO.wav" ] || fail "the new word is not in $USER_WORDS"
user_has_bundled_words
[ "$(prefix_listing)" = "$before" ] || fail "the collection maker changed the prefix"

# The installed teacher's window: a new user's first word goes into a copy of
# the bundled collection in the home, and the prefix stays as it was.
fresh_user
start_openbox
make_disc "$E2E_TMP/zuppa.png" 40 40 200
chmod 644 "$E2E_TMP/zuppa.png"
as_user "$PREFIX/bin/bolmarindo-raccolta" >"$E2E_TMP/program.log" 2>&1 &
E2E_PID=$!
wait_for_window "$TEACHER_WINDOW"
add_word_in_window "$E2E_TMP/zuppa.png" zuppa
[ -f "$USER_WORDS/ZUP-PA.png" ] && [ -f "$USER_WORDS/ZUPPA.wav" ] || fail "the window's word is not in $USER_WORDS"
user_has_bundled_words
close_teacher_window
[ "$(prefix_listing)" = "$before" ] || fail "the teacher's window changed the prefix"
echo "installed e2e passed"
