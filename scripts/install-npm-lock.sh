#!/usr/bin/env bash
# Installs the npm packages pinned by SOURCE/package.json and SOURCE/package-lock.json into DIR with
# `npm ci`. Skipped when DIR already holds the install of this very lock. Install scripts of the
# packages do not run (npm's default), so nothing is fetched but the packages.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SOURCE DIR" >&2
  exit 2
fi
source_dir="$(cd "$1" && pwd)"
dir="$2"
stamp="$dir/.installed-lock"

wanted="$(cat "$source_dir/package.json" "$source_dir/package-lock.json" | sha256sum | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && [ -d "$dir/node_modules" ]; then
  exit 0
fi

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$dir"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$dir/"
rm -f "$stamp"
echo "installing $(basename "$source_dir")'s npm packages into $dir"
(cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
echo "$wanted" > "$stamp"
