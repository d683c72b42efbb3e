#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: the files of the install under /usr, and the
# dependencies dpkg-shlibdeps found for the libraries the programs link, plus the Chinese font.
# Skipped (77) where dpkg-deb or dpkg-shlibdeps is missing.
# Usage: check_deb.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
for tool in dpkg-deb dpkg-shlibdeps cpack; do
    command -v $tool >/dev/null || { echo "$tool not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/tesvor_"$version"_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package tesvor_${version}_*.deb: $(ls "$work")"

[ "$(dpkg-deb -f "$deb" Package)" = tesvor ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libsqlcipher libsodium libc6 libstdc++6 \
    'fonts-wqy-microhei | fonts-noto-cjk'; do
    grep -qF "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
for file in usr/bin/tesvor usr/bin/tesvor-admin usr/share/applications/tesvor.desktop \
    usr/share/icons/hicolor/48x48/apps/tesvor.png usr/share/icons/hicolor/scalable/apps/tesvor.svg \
    usr/share/man/man1/tesvor-admin.1.gz; do
    grep -qxF "$file" <<<"$contents" || fail "package lacks $file"
done
for template in "$source"/report/*.apt; do
    grep -qxF "usr/share/tesvor/report/$(basename "$template")" <<<"$contents" ||
        fail "package lacks the template $(basename "$template")"
done
dpkg-deb -x "$deb" "$work/root"
# The user's guide where the help menu looks for it (tar may quote its Chinese name in a listing).
[ -f "$work/root/usr/share/tesvor/docs/用户手册.md" ] || fail "package lacks the user's guide"
# Stripped: the package carries no debug sections.
file "$work/root/usr/bin/tesvor" | grep -q ', stripped' || fail "tesvor is not stripped"
echo "package checked: $(basename "$deb")"
