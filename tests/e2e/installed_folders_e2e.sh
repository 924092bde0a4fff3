#!/usr/bin/env bash
# Where the installed program takes its words and settings from: the user's
# collection when it holds a picture, else a system data folder, else the
# bundled words; a system INI gives the keys the user's INI lacks and is never
# written. What is no collection, or a configuration folder that cannot be
# made, falls back without harm, and nothing under the prefix changes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
install_program
start_xvfb
before=$(prefix_listing)
MAGENTA=255,0,255
GREEN=40,160,40

# A school's settings: no first-run help, a wider snap.
system_ini() {
  mkdir -p "$SYSTEM_CONFIG/bolmarindo"
  printf '[Opzioni]\r\nFirst=0\r\nSnap=9\r\n' >"$SYSTEM_CONFIG/bolmarindo/Bolmarindo.ini"
}

# play CASE [MIN_WIDTH]: starts the program, deals until the left halves span
# MIN_WIDTH, keeps the screenshot, ends with Esc.
play() {
  start_installed
  wait_for_window Bolmarindo
  window_gone "Bolmarindo Help" || fail "$1: the help opened though the system INI says First=0"
  deal "${2:-}"
  cp "$E2E_TMP/dealt.png" "$E2E_TMP/$1.png"
  [ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP/$1.png" "$E2E_KEEP"/
  end_with_escape
  [ "$(prefix_listing)" = "$before" ] || fail "$1: something changed under the prefix"
}

# one_word CASE COLOUR: the deal holds one pair, the picture of that colour.
one_word() {
  read -r _ _ w h <<<"$DEALT"
  [ "$w $h" = "$HALF_WIDTH 150" ] || fail "$1: expected one left half, found a box of $w x $h"
  colour_in_box "$E2E_TMP/$1.png" "$DEALT" "$2" || fail "$1: the left half does not show the expected picture"
}

# bundled CASE: the deal holds the bundled words, several pairs and none of ours.
# Played with SEVERAL: a slow machine shows the first half before the others.
SEVERAL=$((HALF_WIDTH + 1))
bundled() {
  read -r _ _ w _ <<<"$DEALT"
  [ "$w" -ge "$SEVERAL" ] || fail "$1: expected the bundled words, found one half-card"
  ! colour_in_box "$E2E_TMP/$1.png" "$DEALT" "$MAGENTA" || fail "$1: the user's picture was dealt"
}

# The user's own collection of one picture: only that word.
fresh_user
system_ini
system_sum=$(sha256sum "$SYSTEM_CONFIG/bolmarindo/Bolmarindo.ini")
make_disc "$USER_WORDS/GAT-TO.gif" 255 0 255
user_owns_home
play user_collection
one_word user_collection "$MAGENTA"
grep -q "^Snap=9" "$USER_INI" || fail "the system INI's Snap was not used: $(cat "$USER_INI")"
[ "$(sha256sum "$SYSTEM_CONFIG/bolmarindo/Bolmarindo.ini")" = "$system_sum" ] || fail "the system INI was written"
[ "$(ls "$SYSTEM_CONFIG/bolmarindo")" = Bolmarindo.ini ] || fail "a file appeared beside the system INI"

# An empty user folder: the system data folder's collection.
fresh_user
system_ini
mkdir -p "$USER_WORDS"
make_disc "$SYSTEM_DATA/bolmarindo/Parole/CA-NE.gif" 40 160 40
user_owns_home
play system_collection
one_word system_collection "$GREEN"

# A file where the user's folder should be, and a file where the configuration
# folder should be: the bundled words, and the settings are not kept.
fresh_user
system_ini
mkdir -p "$(dirname "$USER_WORDS")"
echo "not a folder" >"$USER_WORDS"
echo "not a folder" >"$USER_HOME/.config"
user_owns_home
play files_for_folders "$SEVERAL"
bundled files_for_folders
[ "$(cat "$USER_HOME/.config")" = "not a folder" ] || fail "the file standing for the configuration folder changed"

# A user collection the user cannot read, in a home the user cannot write.
fresh_user
system_ini
make_disc "$USER_WORDS/GAT-TO.gif" 255 0 255
user_owns_home
chmod 000 "$USER_WORDS"
chmod 555 "$USER_HOME"
play unreadable_collection "$SEVERAL"
bundled unreadable_collection
[ ! -e "$USER_HOME/.config" ] || fail "a configuration folder appeared in a read-only home"
chmod 755 "$USER_HOME" "$USER_WORDS"
echo "installed folders e2e passed"
