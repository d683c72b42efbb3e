#!/usr/bin/env bash
# Unpacks the Debian package into an empty folder and starts it from there, as installed, with
# nothing of the build in reach: `tesvor-admin init`, then the program on a virtual display (its
# first start making the database in the person's data folder, and a start on an existing one).
# Screenshots go to build/package/. Usage: scripts/check-package.sh [PACKAGE.deb] [DISPLAY_NUMBER]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-}
display=:${2:-76}
[ -n "$deb" ] || deb=$(scripts/package.sh | tail -1)
deb=$(realpath "$deb")
shots=$(realpath build/package)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Every dependency the package declares must be satisfiable here (simulated, nothing installed).
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || fail "dependencies: $(tail -5 "$work/apt.log")"

root=$work/root
dpkg -x "$deb" "$root"
unset LD_LIBRARY_PATH XDG_DATA_HOME QT_PLUGIN_PATH
export HOME=$work/home
mkdir -p "$HOME"
cd "$work" # nothing of the source tree or the build around

"$root/usr/bin/tesvor-admin" --version
"$root/usr/bin/tesvor" --version
[ -f "$root/usr/share/applications/tesvor.desktop" ] || fail "no desktop entry"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 2
export DISPLAY=$display
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
fi
user_db=$HOME/.local/share/Tesvor/tolm_cvDB.mdb

start_program() { # name: starts the program, waits, screenshots, ends it
    env -u QT_QPA_PLATFORM "$root/usr/bin/tesvor" >"$work/$1.log" 2>&1 &
    local pid=$!
    sleep 8
    kill -0 "$pid" 2>/dev/null || fail "the program ended at its $1: $(cat "$work/$1.log")"
    import -window root "$shots/$1.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "program started ($1): $shots/$1.png"
}

# First start: the program makes the database in the data folder and says where.
start_program first-start
[ -f "$user_db" ] || fail "the first start made no $user_db"

# tesvor-admin init on a fresh data folder, then the program opens that book.
rm -rf "$HOME/.local/share/Tesvor"
"$root/usr/bin/tesvor-admin" init
[ -f "$user_db" ] || fail "init made no $user_db"
"$root/usr/bin/tesvor-admin" check
start_program second-start
echo "package installed into an empty folder and started from there"
