#!/usr/bin/env bash
# Builds the two C libraries the browser build links and Debian ships no WebAssembly build of,
# libsodium and SQLite, from Debian's own source packages, into DIR/prefix (headers and static
# libraries). The sources come through apt-get with a source list of our own under DIR, so the
# machine's apt configuration is left as it is. Skipped when DIR/prefix already holds this build.
#
# usage: build-web-deps.sh DIR   (with EM_CONFIG set to the build's emscripten configuration, as
#        scripts/web-toolchain.sh sets it)
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$dir/prefix"
stamp="$prefix/.built"
wanted="libsodium-1.0.18 sqlite3-3.40.1 v2"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  exit 0
fi
jobs="${JOBS:-4}"

# Debian's sources of the same versions the desktop build links.
apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$dir/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_opts[@]}" update -qq
(cd "$dir/src" && apt-get "${apt_opts[@]}" source --download-only -qq libsodium=1.0.18-1+deb12u1 sqlite3=3.40.1-2+deb12u2)

rm -rf "$prefix" "$dir/build"
mkdir -p "$prefix/include" "$prefix/lib" "$dir/build"

# libsodium: the portable C code only (no assembly, no SIMD, no threads). Debian's source is the
# project's tree without a generated configure script; the library needs none for this: its one
# generated header is filled in here, and every source file is compiled as it is.
tar -xzf "$dir/src/libsodium_1.0.18.orig.tar.gz" -C "$dir/build"
sodium="$dir/build/libsodium-1.0.18/src/libsodium"
sed -e 's/@VERSION@/1.0.18/' -e 's/@SODIUM_LIBRARY_VERSION_MAJOR@/10/' \
    -e 's/@SODIUM_LIBRARY_VERSION_MINOR@/3/' -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' \
    "$sodium/include/sodium/version.h.in" > "$sodium/include/sodium/version.h"
mkdir -p "$dir/build/sodium-obj"
find "$sodium" -name '*.c' | sort | xargs -P "$jobs" -I{} sh -c \
  'emcc -O2 -DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 -DHAVE_SYS_MMAN_H=0 -I"$1/include/sodium" -I"$1/include" \
        -c "$2" -o "$3/$(echo "$2" | sed "s|$1/||; s|/|_|g").o"' _ "$sodium" {} "$dir/build/sodium-obj"
emar rcs "$prefix/lib/libsodium.a" "$dir/build/sodium-obj"/*.o
cp -r "$sodium/include/sodium.h" "$sodium/include/sodium" "$prefix/include/"
rm -f "$prefix/include/sodium/version.h.in"

# SQLite: the one-file amalgamation made from the source tree (with the host's tclsh), then compiled
# for WebAssembly without threads or loadable extensions.
tar -xJf "$dir/src/sqlite3_3.40.1.orig.tar.xz" -C "$dir/build"
sqlite_src="$(find "$dir/build" -maxdepth 1 -type d -name 'sqlite*' | head -1)"
mkdir -p "$dir/build/sqlite-host"
(cd "$dir/build/sqlite-host" && "$sqlite_src/configure" >/dev/null && make sqlite3.c >/dev/null)
# For size: the game's tables are tiny, and -Os takes 116 kB off the gzipped WebAssembly with no later
# first frame.
emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
  -c "$dir/build/sqlite-host/sqlite3.c" -o "$dir/build/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$dir/build/sqlite3.o"
cp "$dir/build/sqlite-host/sqlite3.h" "$prefix/include/"

echo "$wanted" > "$stamp"
