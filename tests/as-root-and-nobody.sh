#!/bin/sh
# Runs a test; run as root, runs it once more as `nobody`, with a home and a
# runtime folder of its own, so that what holds for root holds for a plain
# user too.
set -e
"$@"
if [ "$(id -u)" = 0 ] && command -v runuser > /dev/null && id nobody > /dev/null 2>&1; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  chown nobody "$home"
  echo "== again as nobody"
  runuser -u nobody -- env HOME="$home" XDG_RUNTIME_DIR="$home" "$@"
fi
