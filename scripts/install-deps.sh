#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: packages already present are not fetched again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libsodium-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  xvfb xauth libx11-dev libxtst-dev
  clang-format
  curl
  # make serve-web and the browser tests' server
  python3
  # the browser build and its tests: the WebAssembly toolchain and a headless browser
  emscripten chromium
)
# The hosted-services tests run their servers on Node (scripts/install-test-servers.sh); a Node that is
# already installed, with its own npm, is kept.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=sudo
else
  sudo_cmd=
fi
echo "installing: ${missing[*]}"
$sudo_cmd apt-get update -qq
# The downloaded packages go to a folder of their own, removed once they are installed: on a machine
# with little disk they would take room the builds need. apt's own cache is left as it was.
debs="$(mktemp -d)"
trap '$sudo_cmd rm -rf "$debs"' EXIT
chmod 755 "$debs"
mkdir "$debs/partial"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends \
  -o Dir::Cache::Archives="$debs" "${missing[@]}"
