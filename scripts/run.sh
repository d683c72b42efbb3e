#!/usr/bin/env bash
# Installs what is missing, builds, creates the delivered database when there is none, starts Tesvor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=build/bin
[ -f "$bin/tolm_cvDB.mdb" ] || "$bin/tesvor-admin" init
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Tesvor on a virtual display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$bin/tesvor" "$@"
fi
exec "$bin/tesvor" "$@"
