#!/usr/bin/env bash
# Makes the pictures of the user's guide, docs/images/*.png, from the real program: a small
# demonstration book, a virtual display with a window manager, and tesvor-screenshots opening each
# window the guide shows. Run it again whenever one of those windows changes, look at every
# picture, and commit them with the guide.
# Needs, besides the build's packages: xvfb, openbox and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for tool in Xvfb openbox convert; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "screenshots.sh needs ${missing[*]} (Debian: xvfb openbox imagemagick)" >&2
    exit 1
fi

# Only what the pictures need: the admin command for the book, the driver, the templates and the
# guide (the guide's own window is one of the pictures).
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target tesvor-admin tesvor-screenshots tesvor_report_templates tesvor_user_guide
bin=build/bin
work=$(mktemp -d /tmp/tesvor-screenshots.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own (Xvfb picks a free number), the size of a small office screen.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# Remembered window sizes, column widths and the user name stay out of the person's own settings,
# so every run starts from the program's defaults.
export XDG_CONFIG_HOME=$work/config HOME=$work/home LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$work/shots"
# A seed whose accounts all hold money, as a cashier's books usually do.
"$bin/tesvor-admin" demo --accounts 6 --clients 40 --bills 1500 --months 6 --seed 4 --db "$work/demo.mdb" >/dev/null
timeout 300 "$bin/tesvor-screenshots" "$work/demo.mdb" "$work/shots"

# Stored without metadata (no date, so an unchanged window gives an unchanged file).
mkdir -p docs/images
for shot in "$work"/shots/*.png; do
    convert "$shot" -strip -define png:exclude-chunks=date,time "docs/images/$(basename "$shot")"
done
echo "$(ls "$work"/shots | wc -l) pictures in docs/images ($(du -sh docs/images | cut -f1))"
