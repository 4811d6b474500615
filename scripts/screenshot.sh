#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Retakes docs/frame.png: the frame with a text encoded and verified, drawn on a
# virtual display so that no desktop is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target frame_screenshot
mkdir -p docs
xvfb-run -a -s "-screen 0 1100x760x24" build/tools/frame_screenshot docs/frame.png
echo "docs/frame.png"
