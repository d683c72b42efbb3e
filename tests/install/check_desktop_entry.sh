#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate and names the program, its icon and both languages.
# Skipped (77) where desktop-file-utils is not installed.
# Usage: check_desktop_entry.sh DESKTOP_FILE
set -euo pipefail
entry=$1
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not installed"; exit 77; }
out=$(desktop-file-validate "$entry" 2>&1)
[ -z "$out" ] || { echo "FAIL: desktop-file-validate: $out" >&2; exit 1; }
for line in 'Exec=tesvor' 'Icon=tesvor' 'Name=Tesvor' 'Name[zh_CN]=Tesvor 出纳' 'Categories=Office;Finance;'; do
    grep -qxF "$line" "$entry" || { echo "FAIL: no line $line" >&2; exit 1; }
done
grep -q '^Comment\[zh_CN\]=' "$entry" || { echo "FAIL: no Chinese comment" >&2; exit 1; }
echo "desktop entry valid"
