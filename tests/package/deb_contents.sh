#!/usr/bin/env bash
# Checks a built bolmarindo .deb: its name, its relations, and that its file
# list holds the program, the collection maker, the whole bundled collection (its lessons too),
# the teacher's window, the desktop entries, the icons, the lesson files' MIME type, the metadata and the
# copyright, all under /usr.
# usage: deb_contents.sh PACKAGE.deb SOURCE_DIR APP_ID
set -euo pipefail
deb=$1 source=$2 id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "bolmarindo_${version}_${arch}.deb" ] || fail "package file named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = bolmarindo ] || fail "package name"
# A name and a whole address, user@host.domain, even where nothing was configured.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^[^\<\>@]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\.[^\<\>@\ .]+\>$ ]] || fail "Maintainer is not a name and an address: $maintainer"
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/bolmarindo/changelog.gz | gzip -dc)
grep -qF -- " -- $maintainer  " <<<"$changelog" || fail "the changelog is not signed by the Maintainer $maintainer"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-2.0-0 libstdc++6 qt6-qpa-plugins; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for tool in python3 python3-pil espeak-ng sox qt6-translations-l10n; do
  [[ ", $recommends," == *", $tool,"* ]] || fail "Recommends lacks $tool: $recommends"
done

# The names whole, as lessons' names hold spaces; folders without their closing slash.
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -tf - | sed -e 's#^\./#/#' -e 's#\(.\)/$#\1#')
expect() { grep -qxF "$1" <<<"$files" || fail "the package lacks $1"; }
expect /usr/bin/bolmarindo
expect /usr/bin/bolmarindo-parole
expect /usr/bin/bolmarindo-raccolta
expect /usr/share/bolmarindo/parole/raccolta.py
expect /usr/share/bolmarindo/parole/places.py
expect "/usr/share/applications/$id.desktop"
expect "/usr/share/applications/$id.Raccolta.desktop"
expect "/usr/share/metainfo/$id.metainfo.xml"
expect "/usr/share/icons/hicolor/scalable/apps/$id.svg"
expect "/usr/share/mime/packages/$id.xml"
expect /usr/share/icons/hicolor/scalable/mimetypes/application-x-bolmarindo-lesson.svg
for size in 16 22 24 32 48 64 128 256; do
  expect "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  expect "/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-bolmarindo-lesson.png"
done
expect /usr/share/man/man6/bolmarindo.6.gz
expect /usr/share/man/man1/bolmarindo-parole.1.gz
expect /usr/share/man/man1/bolmarindo-raccolta.1.gz
expect /usr/share/doc/bolmarindo/copyright
expect /usr/share/doc/bolmarindo/changelog.gz
for folder in Parole premi; do
  while IFS= read -r f; do
    expect "/usr/share/bolmarindo/$folder/$f"
  done < <(cd "$source/content/$folder" && find . -mindepth 1 -printf '%P\n')
done
outside=$(grep -v -e '^/usr/' -e '^/usr$' <<<"$files" | grep -vx '/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
grep -q '__pycache__' <<<"$files" && fail "compiled Python in the package"
echo "package contents ok: $(basename "$deb")"
