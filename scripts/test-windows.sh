#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the cipher, the platform layer and the save over the Windows file
# calls (files_core) with their tests for 64-bit Windows (MinGW-w64) and runs the
# tests under Wine, in a private Wine prefix that is thrown away afterwards. The
# registry values that the platform tests read are put in place here with Wine's
# own `reg add`. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/ensure-packages.sh

started=$(date +%s)
ensure_packages "${WINDOWS_TEST_PACKAGES[@]}"
installed=$(date +%s)

source scripts/wine-prefix.sh
wine_prefix wine

reg_add() {
    "$wine" reg add "$@" /f >/dev/null
}
# Where the about window looks for the system information tool.
reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH /t REG_SZ \
    /d 'C:\windows\system32\msinfo32.exe'
reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' /v MSINFO /t REG_SZ \
    /d 'C:\windows\system32'
# One value of each kind that the reading of a machine-wide value gives as text
# or refuses (tests/platform/win32/machine_value_test.cpp).
key='HKLM\SOFTWARE\Vorka Quillet Tests'
reg_add "$key" /ve /t REG_SZ /d "the key's own value"
reg_add "$key" /v Text /t REG_SZ /d 'Vorka Quillet'
reg_add "$key" /v 'Empty text' /t REG_SZ /d ''
reg_add "$key" /v Number /t REG_DWORD /d 123456789
reg_add "$key" /v 'Largest number' /t REG_DWORD /d 0xffffffff
reg_add "$key" /v Expandable /t REG_EXPAND_SZ /d '%SystemRoot%\system32'
reg_add "$key" /v Binary /t REG_BINARY /d 0001fe
reg_add "$key" /v 'No bytes' /t REG_BINARY
reg_add "$key" /v 'Fills the buffer' /t REG_SZ /d "$(printf 'f%.0s' $(seq 1023))"
reg_add "$key" /v 'Too long' /t REG_SZ /d "$(printf 't%.0s' $(seq 1024))"
# The values above are written to the prefix's files before any test runs (the
# server is stopped, which saves them, and started again to stay), so that a
# server started later reads them too. A test that fails is not run again: one
# that fails now and then must show.
wine_stop
grep -q 'Vorka Quillet Tests' "$WINEPREFIX/system.reg"
"$wineserver" -p
wine_start_services
prepared=$(date +%s)

jobs=$(nproc)
cmake -S cmake/windows -B build-windows \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-windows -j"$jobs"
built=$(date +%s)

set +e
ctest --test-dir build-windows --output-on-failure -j"$jobs" --timeout 60
status=$?
set -e
finished=$(date +%s)

echo "-- Windows stage: packages $((installed - started)) s, Wine prefix and registry" \
     "$((prepared - installed)) s, build $((built - prepared)) s, tests under Wine" \
     "$((finished - built)) s"
exit "$status"
