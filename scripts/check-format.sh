#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source is not formatted as .clang-format says, or when a
# source file does not open with its licence line.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
missing=$(git ls-files '*.cpp' '*.h' '*.h.in' '*.sh' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' |
    xargs grep -L -m1 'SPDX-License-Identifier: MIT' || true)
if [ -n "$missing" ]; then
    echo "No licence line in:" $missing
    exit 1
fi
echo "Sources formatted, each with its licence line."
