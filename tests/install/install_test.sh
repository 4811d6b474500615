#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and checks that the programs, the
# desktop entry, the icons, the software-centre entry, the manual pages in
# English and Italian and the command line's bash completion are where a Linux
# system looks for them. Then builds the two Debian packages twice and checks
# that the two builds are the same bytes; checks what each package holds and
# needs; has lintian check them, failing on any hardening tag; and installs,
# runs and removes each package alone on this system.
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
# A placeholder address fails the network checks of a software centre.
! grep -q 'example\.\(org\|com\|net\)/\|://[^<]*example\.' "$metainfo" ||
    fail "metainfo names a placeholder web address"

for program in "$prefix"/bin/*; do
    for folder in man1 it/man1; do
        page="$prefix/share/man/$folder/$(basename "$program").1.gz"
        [ -f "$page" ] || fail "no manual page $folder for $(basename "$program")"
        warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "manual page $folder of $(basename "$program"): $warnings"
    done
done
completion="$prefix/share/bash-completion/completions/vorka-quillet-cli"
[ -f "$completion" ] || fail "no bash completion"
bash -n "$completion" || fail "the bash completion does not parse"
echo "installed: programs, desktop entry, icons, metainfo, manual pages and completion in place"

# Two builds of the packages, which must be the same bytes: the time stamps come
# from the caller's SOURCE_DATE_EPOCH or from the last commit.
for round in 1 2; do
    cpack --config "$build/CPackConfig.cmake" -B "$work/package$round" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack"; }
    [ "$round" = 2 ] || sleep 1.1
done
cli_deb=$(ls "$work"/package1/vorka-quillet-cli_*.deb)
window_deb=$(ls "$work"/package1/vorka-quillet_*.deb)
[ "$(ls "$work"/package1/*.deb | wc -l)" -eq 2 ] || fail "cpack made other than two packages"
for deb in "$cli_deb" "$window_deb"; do
    cmp "$deb" "$work/package2/$(basename "$deb")" ||
        fail "$(basename "$deb") differs between two builds"
done
echo "reproducible: two builds of $(basename "$cli_deb") and $(basename "$window_deb") are identical"

# What each package holds: its own program and pages, never the other's.
dpkg-deb --fsys-tarfile "$cli_deb" | tar -t >"$work/cli.list"
dpkg-deb --fsys-tarfile "$window_deb" | tar -t >"$work/window.list"
holds() { grep -qxF "$2" "$work/$1.list"; }
for file in ./usr/bin/vorka-quillet-cli ./usr/share/man/man1/vorka-quillet-cli.1.gz \
    ./usr/share/man/it/man1/vorka-quillet-cli.1.gz \
    ./usr/share/bash-completion/completions/vorka-quillet-cli \
    ./usr/share/doc/vorka-quillet-cli/copyright ./usr/share/doc/vorka-quillet-cli/changelog.gz; do
    holds cli "$file" || fail "vorka-quillet-cli lacks $file"
    ! holds window "$file" || fail "vorka-quillet holds $file"
done
for file in ./usr/bin/vorka-quillet ./usr/share/man/man1/vorka-quillet.1.gz \
    ./usr/share/man/it/man1/vorka-quillet.1.gz \
    ./usr/share/applications/org.example.VorkaQuillet.desktop \
    ./usr/share/metainfo/org.example.VorkaQuillet.metainfo.xml \
    ./usr/share/mime/packages/org.example.VorkaQuillet.xml \
    ./usr/share/icons/hicolor/48x48/apps/org.example.VorkaQuillet.png \
    ./usr/share/doc/vorka-quillet/copyright ./usr/share/doc/vorka-quillet/changelog.gz; do
    holds window "$file" || fail "vorka-quillet lacks $file"
    ! holds cli "$file" || fail "vorka-quillet-cli holds $file"
done
# The command line runs without any window system.
! dpkg-deb --field "$cli_deb" Depends | grep -q 'libqt6gui\|libqt6widgets\|libgl' ||
    fail "vorka-quillet-cli depends on the window stack"
recommends=$(dpkg-deb --field "$window_deb" Recommends)
for wanted in vorka-quillet-cli qt6-translations-l10n fonts-dejavu-extra xdg-utils; do
    grep -qw -- "$wanted" <<<"$recommends" || fail "vorka-quillet does not recommend $wanted"
done

version=$(dpkg-deb --field "$window_deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "metainfo names no release $version"
for deb in "$cli_deb" "$window_deb"; do
    package=$(dpkg-deb --field "$deb" Package)
    changelog_version=$(dpkg-deb --fsys-tarfile "$deb" |
        tar -xO "./usr/share/doc/$package/changelog.gz" | gzip -dc | sed -n '1s/.*(\(.*\)).*/\1/p')
    [ "$changelog_version" = "$version" ] ||
        fail "changelog of $package starts at $changelog_version, the package is $version"
    [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "$package has another version"
done

# The hardening flags on every source that goes into the programs, since a
# program whose calls have no buffer of known size has no checked call to show
# for them (the window program's lintian override says so).
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
    unhardened=$(grep '"command":' "$build/compile_commands.json" |
        grep -v '/tests/\|/bench/\|/test_support/\|/tools/' |
        grep -v -- '-D_FORTIFY_SOURCE=2.*-fstack-protector-strong\|-fstack-protector-strong.*-D_FORTIFY_SOURCE=2' || true)
    [ -z "$unhardened" ] || fail "built without the hardening flags: $unhardened"
fi

# Every tag shown, information included, so that a hardening tag fails too.
for deb in "$cli_deb" "$window_deb"; do
    lintian --display-info --fail-on error,warning --tag-display-limit 0 "$deb" \
        >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
    cat "$work/lintian.log"
    ! grep -q 'hardening-' "$work/lintian.log" || fail "$(basename "$deb") is not hardened"
    echo "packaged: $(basename "$deb") passes lintian"
done

# Each package installed alone on this system, run and removed again; never over
# an installation that was there before.
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing the packages needs root"; exit 0; }
    sudo="sudo -n"
fi
for package in vorka-quillet-cli vorka-quillet; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        echo "SKIP: $package is installed on this system already"
        exit 0
    fi
done
apt() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -y -qq -o DPkg::Lock::Timeout=600 \
        --no-install-recommends "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; return 1; }
}
apt install "$cli_deb" || fail "vorka-quillet-cli does not install"
[ "$(printf 'riga\n' | /usr/bin/vorka-quillet-cli encode | /usr/bin/vorka-quillet-cli decode)" = riga ] ||
    { apt purge vorka-quillet-cli; fail "the installed vorka-quillet-cli does not run"; }
LANGUAGE= man -L it -w vorka-quillet-cli | grep -q '/man/it/' ||
    { apt purge vorka-quillet-cli; fail "man -L it finds no Italian page"; }
apt purge vorka-quillet-cli || fail "vorka-quillet-cli does not remove"
[ ! -e /usr/bin/vorka-quillet-cli ] || fail "vorka-quillet-cli left its program"

apt install "$window_deb" || fail "vorka-quillet does not install alone"
[ ! -e /usr/bin/vorka-quillet-cli ] || { apt purge vorka-quillet; fail "vorka-quillet brought the command line"; }
# Still running after a few seconds: it found its libraries and opened its window.
status=0
QT_QPA_PLATFORM=offscreen timeout -k 5 3 /usr/bin/vorka-quillet >"$work/run.log" 2>&1 || status=$?
apt purge vorka-quillet || fail "vorka-quillet does not remove"
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "the installed vorka-quillet ended with $status"; }
[ ! -e /usr/bin/vorka-quillet ] || fail "vorka-quillet left its program"
echo "installed, ran and removed each package alone"
