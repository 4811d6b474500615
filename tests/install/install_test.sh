#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and checks that the program, its
# desktop entry, its icons, its software-centre entry and its manual pages are
# where a Linux desktop looks for them, and that the command-line program is
# beside the program and runs; then builds the Debian package and has lintian
# check it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefix/bin/vorka-quillet" ] || fail "no program in bin"
[ -x "$prefix/bin/vorka-quillet-cli" ] || fail "no command-line program in bin"
"$prefix/bin/vorka-quillet-cli" --version | grep -q '^vorka-quillet-cli ' ||
    fail "the installed command-line program does not run"
entry="$prefix/share/applications/org.example.VorkaQuillet.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop entry does not validate"
grep -qx 'Icon=org.example.VorkaQuillet' "$entry" || fail "desktop entry names another icon"
grep -qx 'Exec=vorka-quillet %f' "$entry" || fail "desktop entry starts another program"
[ -f "$prefix/share/mime/packages/org.example.VorkaQuillet.xml" ] || fail "no MIME type"
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.example.VorkaQuillet.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
done

metainfo="$prefix/share/metainfo/org.example.VorkaQuillet.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo"
# The whole tree, so that the metainfo's launchable is checked against the
# desktop entry installed beside it.
appstreamcli validate-tree --no-net "$prefix" || fail "metainfo does not validate"
grep -q '<launchable type="desktop-id">org.example.VorkaQuillet.desktop</launchable>' \
    "$metainfo" || fail "metainfo launches another desktop entry"

for program in "$prefix"/bin/*; do
    page="$prefix/share/man/man1/$(basename "$program").1.gz"
    [ -f "$page" ] || fail "no manual page for $(basename "$program")"
    warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page of $(basename "$program"): $warnings"
done
echo "installed: program, desktop entry, icons, metainfo and manual pages in place"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package"
deb=${debs[0]}
version=$(dpkg-deb --field "$deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "metainfo names no release $version"
changelog_version=$(dpkg-deb --fsys-tarfile "$deb" |
    tar -xO ./usr/share/doc/vorka-quillet/changelog.gz | gzip -dc | sed -n '1s/.*(\(.*\)).*/\1/p')
[ "$changelog_version" = "$version" ] ||
    fail "changelog starts at $changelog_version, the package is $version"
dpkg-deb --field "$deb" Depends Recommends | grep -qw qt6-translations-l10n ||
    fail "package neither depends on nor recommends Qt's translations"
dpkg-deb --field "$deb" Depends Recommends | grep -qw fonts-dejavu-extra ||
    fail "package neither depends on nor recommends the narrower DejaVu face"
dpkg-deb --field "$deb" Recommends | grep -qw xdg-utils ||
    fail "package does not recommend xdg-utils, which starts the mail program and the browser"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian"
echo "packaged: $(basename "$deb") passes lintian"
