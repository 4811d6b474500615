#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source is not formatted as .clang-format says, or when a
# source file does not open with its licence line.
set -euo pipefail
cd "$(dirname "$0")/.."
# The sources: what git tracks, or, outside a checkout, what lies outside the
# build folders.
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files "$@"
    else
        local args=() pattern
        for pattern in "$@"; do args+=(-o -name "${pattern##*/}"); done
        find . -path './build*' -prune -o -type f \( "${args[@]:1}" \) -print
    fi
}
sources '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
missing=$(sources '*.cpp' '*.h' '*.h.in' '*.sh' '*CMakeLists.txt' '*.cmake' |
    xargs grep -L -m1 'SPDX-License-Identifier: MIT' || true)
if [ -n "$missing" ]; then
    echo "No licence line in:" $missing
    exit 1
fi
echo "Sources formatted, each with its licence line."
