#!/usr/bin/env bash
# The README's install route as a newcomer takes it: a fresh clone of what is
# committed, nothing configured, then scripts/make-deb, which builds the package,
# checks its contents and runs lintian (no error, no warning allowed).
# The clone always goes to the same folder, so that ccache serves later runs.
# usage: tests/package/fresh_clone.sh [REPOSITORY]   (default: this one)
set -euo pipefail
source=$(readlink -f "${1:-$(dirname "$0")/../..}")
clone="${TMPDIR:-/tmp}/bolmarindo-fresh-clone"
rm -rf "$clone"
trap 'rm -rf "$clone"' EXIT
git clone --quiet --no-hardlinks "$source" "$clone"
(cd "$clone" && scripts/make-deb)
