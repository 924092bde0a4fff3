#!/usr/bin/env bash
# The per-user install without a package (`cmake --install BUILD --prefix
# PREFIX`) leaves the desktop knowing the lesson file type and the program that
# opens it: with the prefix as the user's data folder, GIO and xdg-mime name the
# teacher's window as the default for lesson files, and GIO tells a lesson file
# by its name. Staged into DESTDIR, as a package is made, no cache is written.
#   per_user_install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
type=application/x-bolmarindo-lesson
teacher="$id.Raccolta.desktop"
fail() { echo "FAIL: $*" >&2; exit 1; }

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
prefix="$T/home/.local"
mkdir -p "$T/home" "$T/config" "$T/empty"
cmake --install "$build" --prefix "$prefix" >"$T/install.log" 2>&1 || fail "install failed: $(cat "$T/install.log")"
[ -f "$prefix/share/mime/mime.cache" ] || fail "no MIME cache under the prefix: $(tail -3 "$T/install.log")"
[ -f "$prefix/share/applications/mimeinfo.cache" ] || fail "no desktop entries' cache under the prefix"

# A desktop session of that user: its data folder the prefix, no other program's
# entries, the prefix's programs on the path (as Debian's ~/.profile puts ~/.local/bin).
as_user() {
  env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$T/home" XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$T/empty:/usr/share" \
    XDG_CONFIG_HOME="$T/config" XDG_CONFIG_DIRS="$T/empty" LC_ALL=C.UTF-8 "$@"
}
gio_answer=$(as_user gio mime "$type" 2>&1) || fail "gio mime failed: $gio_answer"
gio_default=${gio_answer%%$'\n'*}
[[ "$gio_default" == *": $teacher" ]] || fail "GIO's default for $type: $gio_default"
xdg_default=$(as_user xdg-mime query default "$type" 2>&1)
[ "$xdg_default" = "$teacher" ] || fail "xdg-mime's default for $type: $xdg_default"
# An empty zip archive: what a lesson file is made of.
printf 'PK\005\006%018d' 0 | tr 0 '\000' >"$T/Animali della fattoria.bolmarindo"
info=$(as_user gio info -a standard::content-type "$T/Animali della fattoria.bolmarindo") || fail "gio info failed"
told=$(sed -n 's/^ *standard::content-type: //p' <<<"$info")
[ "$told" = "$type" ] || fail "a lesson file is told as $told"

# Staged for a package: the files only, the caches left to the package's triggers.
DESTDIR="$T/stage" cmake --install "$build" --prefix /usr >"$T/stage.log" 2>&1 || fail "staged install failed: $(cat "$T/stage.log")"
[ -f "$T/stage/usr/share/mime/packages/$id.xml" ] || fail "the staged install lacks the MIME type"
[ ! -e "$T/stage/usr/share/mime/mime.cache" ] || fail "a MIME cache was staged"
[ ! -e "$T/stage/usr/share/applications/mimeinfo.cache" ] || fail "a desktop entries' cache was staged"
echo PASS
