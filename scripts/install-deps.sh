#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tesvor need; only the missing ones.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    libsqlcipher-dev libsodium-dev libgsf-1-dev libxlsxwriter-dev zlib1g-dev libpq-dev
    postgresql
    fonts-wqy-microhei xdg-utils desktop-file-utils file
    xvfb xauth
    python3 python3-xlrd python3-openpyxl poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
