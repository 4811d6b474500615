#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCHMARKS=OFF
cmake --build build-run -j"$(nproc)"
if [ ! -x build-run/windows/vorka-quillet ]; then
    echo "Built the cipher; the program has no window yet."
    exit 0
fi
exec build-run/windows/vorka-quillet "$@"
