#!/usr/bin/env bash
# Installs the servers the hosted-services tests start on 127.0.0.1 (the authentication emulator, an
# OAuth 2.0 server, a realtime database simulator) into DIR, from the pinned package-lock.json in
# test-servers/ beside this script (see install-npm-lock.sh).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
exec bash "$here/install-npm-lock.sh" "$here/test-servers" "$1"
