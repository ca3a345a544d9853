#!/usr/bin/env bash
# Installs the servers the hosted-services tests start on 127.0.0.1 (the authentication emulator, an
# OAuth 2.0 server, a realtime database simulator) into DIR with `npm ci`, from the pinned
# package-lock.json in scripts/test-servers (or, with SOURCE, the one in that folder: the browser tests'
# driver in scripts/web-tests). Skipped when DIR already holds the install of this very lock.
# Install scripts of the packages do not run (npm's default), so nothing is fetched but the packages.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 DIR [SOURCE]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
dir="$1"
source_dir="$(cd "${2:-$here/test-servers}" && pwd)"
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
echo "installing $(basename "$source_dir") into $dir"
(cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
echo "$wanted" > "$stamp"
