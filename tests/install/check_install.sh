#!/usr/bin/env bash
# Installs the build into a staging folder and checks what lands where, then runs the installed
# programs from there: their version, the templates found under share/tesvor, the database made in
# the person's data folder, and tesvor.conf naming another one or refused.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$stage" >/dev/null

expected=(
    bin/tesvor bin/tesvor-admin
    share/applications/tesvor.desktop
    share/icons/hicolor/scalable/apps/tesvor.svg
    share/man/man1/tesvor-admin.1.gz
    share/doc/tesvor/README.md share/doc/tesvor/CHANGELOG.md
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/tesvor.png")
done
for template in "$source"/report/*.apt; do
    expected+=("share/tesvor/report/$(basename "$template")")
done
expected+=("share/tesvor/docs/用户手册.md")
for image in "$source"/docs/images/*.png; do
    [ -e "$image" ] && expected+=("share/tesvor/docs/images/$(basename "$image")")
done
for file in "${expected[@]}"; do
    [ -f "$stage/$file" ] || fail "not installed: $file"
done
# Nothing else: no tests, benchmarks or build leftovers.
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ:
$(diff <(echo "$wanted") <(echo "$actual"))"
for program in tesvor tesvor-admin; do
    [ -x "$stage/bin/$program" ] || fail "$program is not executable"
done
for size in 16 48 256; do
    file "$stage/share/icons/hicolor/${size}x${size}/apps/tesvor.png" | grep -q "PNG image data, $size x $size" ||
        fail "icon $size is not a ${size}x$size PNG"
done

# The man page renders, with the build's version.
if command -v man >/dev/null; then
    page=$(MANWIDTH=80 man -l "$stage/share/man/man1/tesvor-admin.1.gz" 2>"$work/man.err")
    [ ! -s "$work/man.err" ] || fail "man complained: $(cat "$work/man.err")"
    grep -q "tesvor-admin - work on a Tesvor database" <<<"$page" || fail "man page: no NAME line"
    grep -q "Tesvor $version" <<<"$page" || fail "man page: no version $version"
fi

# Both programs answer --version without a display.
[ "$(env -u DISPLAY QT_QPA_PLATFORM= "$stage/bin/tesvor" --version)" = "tesvor $version" ] || fail "tesvor --version"
[ "$("$stage/bin/tesvor-admin" --version)" = "tesvor-admin $version" ] || fail "tesvor-admin --version"

# An installed tesvor-admin works on the database in the person's data folder.
export HOME=$work/home
unset XDG_DATA_HOME
admin=$stage/bin/tesvor-admin
user_db=$HOME/.local/share/Tesvor/tolm_cvDB.mdb
"$admin" init >"$work/out" || fail "init: $(cat "$work/out")"
[ -f "$user_db" ] || fail "init did not make $user_db"
grep -qF "$user_db" "$work/out" || fail "init did not say where: $(cat "$work/out")"
"$admin" check >/dev/null || fail "check of the user's database"
export XDG_DATA_HOME=$work/xdg
"$admin" init >/dev/null
[ -f "$XDG_DATA_HOME/Tesvor/tolm_cvDB.mdb" ] || fail "XDG_DATA_HOME not honoured"

# The installed templates are found: the fund report as PDF through share/tesvor/report/accbal.apt.
"$admin" demo --accounts 2 --clients 5 --bills 20 --months 2 --db "$work/demo.mdb" >/dev/null 2>&1 || fail "demo book"
"$admin" fund-report 2026-12 --db "$work/demo.mdb" --to "$work/fund.pdf" >"$work/out" 2>&1 ||
    fail "fund report through the installed template: $(cat "$work/out")"
[ -s "$work/fund.pdf" ] || fail "no PDF"

# tesvor.conf beside the program names the database, or is refused with the line it cannot read.
echo "file=$work/named.mdb" >"$stage/bin/tesvor.conf"
"$admin" init >/dev/null || fail "init through tesvor.conf"
[ -f "$work/named.mdb" ] || fail "tesvor.conf's file= not used"
printf 'file=%s\nsever=db.example\n' "$work/named.mdb" >"$stage/bin/tesvor.conf"
set +e
"$admin" check >"$work/out" 2>&1
code=$?
set -e
[ $code -eq 2 ] || fail "a bad tesvor.conf gave exit code $code"
grep -q "tesvor.conf 第 2 行" "$work/out" || fail "bad tesvor.conf message: $(cat "$work/out")"
echo "installed layout and programs checked"
