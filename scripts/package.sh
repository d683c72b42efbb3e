#!/usr/bin/env bash
# Builds Tesvor and its Debian package (CPack) into build/package; prints the package's path.
# Its dependencies come from the libraries the programs link (dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
rm -f build/package/tesvor_*.deb
cpack --config build/CPackConfig.cmake -B build/package >/dev/null
ls build/package/tesvor_*.deb
