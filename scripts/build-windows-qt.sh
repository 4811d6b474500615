#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the static Qt for 64-bit Windows (MinGW-w64) that the Windows programs
# link against, from Debian's source of the same qt6-base version as the host's
# Qt, whose tools (moc, rcc, uic) it uses. The patches in
# scripts/windows-qt-patches/ are applied on top, each saying why.
#
# The Qt is installed into a cache folder outside the clone, named by the Qt
# version and a hash of the patches and the configure options, so that later
# runs reuse it:  ${VQ_WINDOWS_QT_CACHE:-/var/cache/vorka-quillet}/qt-<version>-<hash>
# It appears there only once it is complete: the build works in a folder beside
# it (which a run after a failed one resumes from) and the installed tree is
# moved into place last.
#
#   scripts/build-windows-qt.sh           builds unless cached; prints the folder last
#   scripts/build-windows-qt.sh --prefix  prints the folder only, building nothing
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/ensure-packages.sh

triplet=x86_64-w64-mingw32
# The smallest Qt that the programs and their tests need: Core, Gui, Widgets
# and Test, the Windows platform plugin, and the offscreen one for the tests
# under Wine. Tablet input needs wintab.h, which Debian's repacked source lacks.
# Direct2D is off because nothing here draws through it (and its plugin would
# double the plugin build).
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_opengl=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_testlib=ON
)

ensure_packages cmake g++-mingw-w64-x86-64-posix "${WINDOWS_PROGRAM_PACKAGES[@]}"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
hash=$({ printf '%s\n' "${configure_options[@]}"; cat scripts/windows-qt-patches/*.patch; } |
       sha256sum | cut -c1-12)
cache_root=${VQ_WINDOWS_QT_CACHE:-/var/cache/vorka-quillet}
prefix=$cache_root/qt-$version-$hash

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "-- Windows Qt $version cached in $prefix"
    echo "$prefix"
    exit 0
fi

work=$prefix.partial
mkdir -p "$work"
started=$(date +%s)

# The source, fetched through a private apt configuration that lists Debian's
# source archives, so that the machine's own apt setup stays as it is.
if [ ! -f "$work/source.ready" ]; then
    rm -rf "$work/apt" "$work/source"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/download"
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    cat >"$work/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
    apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
                 -o Dir::Etc::SourceParts=/nonexistent
                 -o "Dir::State::Lists=$work/apt/lists"
                 -o "Dir::Cache=$work/apt/cache")
    apt-get "${apt_options[@]}" update -qq
    (cd "$work/download" &&
     apt-get "${apt_options[@]}" source --only-source --download-only -qq "qt6-base=$version")
    dpkg-source --no-check -x "$work/download"/qt6-base_*.dsc "$work/source" >/dev/null
    for p in scripts/windows-qt-patches/*.patch; do
        patch -d "$work/source" -p1 --forward --quiet <"$p"
    done
    rm -rf "$work/download" "$work/apt"
    touch "$work/source.ready"
fi

cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

cmake -S "$work/source" -B "$work/build" --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${configure_options[@]}"
configured=$(date +%s)
cmake --build "$work/build" -j"$(nproc)"
built=$(date +%s)

rm -rf "$work/install"
DESTDIR="$work/install" cmake --install "$work/build" >/dev/null
mv "$work/install$prefix" "$prefix"
rm -rf "$work"
echo "-- Windows Qt $version: configure $((configured - started)) s," \
     "build $((built - configured)) s, in $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
