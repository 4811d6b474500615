#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program, its
# desktop entry and its icons are where a Linux desktop looks for them, and that
# the command-line program is beside the program and runs.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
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
grep -qx 'Exec=vorka-quillet' "$entry" || fail "desktop entry starts another program"
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.example.VorkaQuillet.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
done
echo "installed: program, desktop entry and icons in place"
