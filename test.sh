#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test headless with ctest:
# the suite, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# a replay of the fuzz corpus under libFuzzer, the Windows layers cross-built
# with MinGW-w64 and run under Wine, and the whole Windows program with its
# installer, tested under Wine (the first run builds Qt for Windows, about half
# an hour on 2 cores, and keeps it outside the clone for every later run).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo "== format"
scripts/check-format.sh

echo "== tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --timeout 900 -j"$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVQ_SANITIZE=ON -DVQ_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure --timeout 900 -j"$jobs"

echo "== fuzz corpus replay"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure --timeout 900 -j"$jobs"

echo "== Windows layers cross-built with MinGW-w64, tests under Wine"
scripts/test-windows.sh

echo "== the Windows program and its installer, tested under Wine"
scripts/test-windows-qt.sh
