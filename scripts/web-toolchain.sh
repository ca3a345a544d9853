#!/usr/bin/env bash
# Readies Debian's emscripten for the browser build in BUILD: a configuration of its own whose cache of
# compiled system libraries lives in BUILD/emcache (Debian's own cache is read-only and frozen), then the
# WebAssembly libsodium and SQLite (scripts/build-web-deps.sh). Prints the environment the build's
# commands need, for `eval`.
#
# usage: eval "$(scripts/web-toolchain.sh BUILD)"
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
config="$build/emscripten.config"
system_config=/usr/share/emscripten/.emscripten
[ -f "$system_config" ] || { echo "$0: emscripten is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

wanted="$(sed 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' "$system_config"; printf "\nCACHE = '%s'\n" "$build/emcache")"
if [ ! -f "$config" ] || [ "$(cat "$config")" != "$wanted" ]; then
  printf '%s\n' "$wanted" > "$config"
fi
export EM_CONFIG="$config" NODE_PATH=/usr/share/nodejs
bash "$here/build-web-deps.sh" "$build/deps" >&2
# The first compile installs emscripten's system headers into the cache: done here, alone, so that the
# build's parallel compiles never find them half installed.
probe="$(mktemp -d)"
echo 'int solitaire_probe;' > "$probe/probe.c"
emcc -c "$probe/probe.c" -o "$probe/probe.o" >&2
rm -rf "$probe"
echo "export EM_CONFIG='$config' NODE_PATH=/usr/share/nodejs"
