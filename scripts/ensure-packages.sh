#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, with apt-get, whichever of the named Debian packages are missing.
# Sourced by run.sh and test.sh; needs root (or sudo) only when something is missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the program needs; the DejaVu faces stand in for MS
# Sans Serif, the semi-condensed one for the about window's contact lines.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n libgl-dev dpkg-dev
                fonts-dejavu-core fonts-dejavu-extra)
# What the tests and benchmarks need besides.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libssl-dev clang libclang-rt-dev clang-format
               desktop-file-utils appstream lintian bash-completion
               shared-mime-info libxml2-utils xvfb libxcb1-dev)
# What the Windows stage needs: the MinGW-w64 cross compiler, Wine to run its
# programs, and GoogleTest's sources to build with that compiler.
WINDOWS_TEST_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix wine64 googletest)
# What the Windows program needs besides: the tools that build its Qt from
# Debian's source (scripts/build-windows-qt.sh), NSIS for its installer, Wine's
# own faces (its MS Sans Serif among them), and a virtual display, a window
# finder and a terminal to drive the programs under Wine.
WINDOWS_PROGRAM_PACKAGES=(ninja-build dpkg-dev patch perl xz-utils qt6-base-dev nsis fonts-wine
                          xvfb xdotool tmux)
