#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each fuzz harness for the given number of seconds (default 60) on a
# working copy of its corpus, then prints its executions, coverage and crashes.
# Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-dev

seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(cipher_decode decode_pass file_reader round_trip)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

for h in "${harnesses[@]}"; do
    work="build-fuzz/work/$h"
    crashes="build-fuzz/crashes/$h"
    mkdir -p "$work" "$crashes"
    cp -n fuzz/corpus/"$h"/* "$work"/ 2>/dev/null || true
    log="build-fuzz/$h.log"
    build-fuzz/fuzz/fuzz_"$h" "$work" -dict=fuzz/cipher.dict -max_total_time="$seconds" \
        -artifact_prefix="$crashes/" -print_final_stats=1 >"$log" 2>&1 || true
    execs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    cov=$(grep -E '#[0-9]+.*cov:' "$log" | tail -1 | sed -E 's/.*cov: ([0-9]+).*/\1/')
    found=$(find "$crashes" -type f | wc -l)
    echo "$h: ${seconds}s, ${execs:-0} executions, coverage ${cov:-?} edges, ${found} crashes"
done
