#!/usr/bin/env bash
# Builds the contact-sheet tool and renders every metafile given (default: the
# real-world files in tests/data/metafiles) into one PNG.
# usage: tools/metafile-sheet.sh [OUTPUT.png] [FILE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-sheet
out=${1:-$root/build-sheet/metafile-sheet.png}
shift || true
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=("$root"/tests/data/metafiles/*.[wWeE][mM][fF])
fi
cmake -S "$root/tools/metafile-sheet" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/metafile-sheet" --each "$build/renders" "$out" "${files[@]}"
echo "contact sheet: $out"
