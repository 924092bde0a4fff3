#!/usr/bin/env bash
# Packs this build into a .deb in a temporary folder and checks its contents.
# usage: package_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1 source=$2 id=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
bash "$source/tests/package/deb_contents.sh" "$out"/bolmarindo_*.deb "$source" "$id"
