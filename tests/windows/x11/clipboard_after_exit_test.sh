#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a virtual X display with a stand-in clipboard manager: the text that the
# program put on the clipboard is handed to the manager when "Esci dal
# programma" ends the program. The same run, ended on the spot, hands nothing
# over, which shows that the check can fail.
# Usage: clipboard_after_exit_test.sh CLIPBOARD_MANAGER PROGRAM
set -euo pipefail
manager=$1
program=$2
work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
# Xvfb picks a free display and writes its number once it accepts clients.
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

# What the manager kept after one run of the program; $1 ends it on the spot.
kept_after() {
    "$manager" >"$work/manager.out" &
    local pid=$!
    for _ in $(seq 100); do grep -q ready "$work/manager.out" && break; sleep 0.1; done
    grep -q ready "$work/manager.out" || fail "the stand-in manager did not start"
    timeout 60 "$program" "$@" >"$work/program.log" 2>&1 || fail "the program: $(cat "$work/program.log")"
    sleep 0.5
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sed -n 's/^kept: //p' "$work/manager.out"
}

[ "$(kept_after)" = "DB0ròpgrYur&q" ] || fail "the clipboard went with the program"
[ -z "$(kept_after on-the-spot)" ] || fail "ended on the spot, the program still handed the text over"
echo "the clipboard manager kept the copied text after \"Esci dal programma\""
