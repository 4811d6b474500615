# SPDX-License-Identifier: MIT
# Sourced by the Windows test stages. Finds Wine and gives each run its own
# prefix, thrown away on exit, with one server for the whole run rather than
# one started and stopped per test.
#
#   wine_prefix NAME [OVERRIDES]  makes the prefix (a folder vq-NAME.XXXXXX under
#                                 TMPDIR), sets the exit trap and boots it;
#                                 OVERRIDES are added to WINEDLLOVERRIDES
#   wine_start_services           boots it again (see below); call it last
#   wine_stop                     stops the server and waits for it
#
# A script that has more to clean up on exit defines wine_prefix_on_exit.

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

wine_stop() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

wine_prefix_cleanup() {
    if declare -F wine_prefix_on_exit >/dev/null; then
        wine_prefix_on_exit || true
    fi
    # The server is gone before its prefix is: a later run's prefix may get the
    # same folder identity, and with it this server's socket.
    wine_stop
    rm -rf "$WINEPREFIX"
}

wine_prefix() {
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vq-$1.XXXXXX")
    export WINEPREFIX
    export WINEDEBUG=-all
    # No Mono and no Gecko: nothing here needs them, and wineboot would offer them.
    export WINEDLLOVERRIDES="mscoree,mshtml=${2:+;$2}"
    trap wine_prefix_cleanup EXIT
    echo "-- Wine prefix in $WINEPREFIX"
    "$wineserver" -p
    "$wine" wineboot --init >/dev/null 2>&1
}

# The boot starts Wine's background services, which keep the output they were
# started with: started by a test, they would hold its output open, and ctest
# would wait for them until the test timed out.
wine_start_services() {
    "$wine" wineboot >/dev/null 2>&1
}
