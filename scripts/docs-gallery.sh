#!/usr/bin/env bash
# Makes the README's pictures (docs/gallery/*.png, listed in docs/gallery.txt) from the
# current build, headless; run it when the lecture's picture changes (a test says when).
#   scripts/docs-gallery.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
stage=$(cd "$build/stage" && pwd)
args=(--headless)
while read -r file when _; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  args+=("--screenshot=$when:$root/docs/gallery/$file")
done <docs/gallery.txt
mkdir -p docs/gallery
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$stage"/quintor.win "$stage"/*.CHR "$stage"/*.pcx "$work"/
(cd "$work" && "$stage/quintor" "${args[@]}" 2>/dev/null)
ls -1 docs/gallery
