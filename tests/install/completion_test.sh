#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Completes command lines of vorka-quillet-cli with bash-completion, as a user
# pressing Tab would: the commands first, then each command's own options, and
# file names where a file goes.
# Usage: completion_test.sh COMPLETION_FILE
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && touch lettera.vq

# The words offered for the line, the last word being the one completed.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vorka_quillet_cli vorka-quillet-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

failed=0
expect() {
    local want=$1
    shift
    local got
    got=$(complete_line "$@")
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$*' completes to '$got', not '$want'"
        failed=1
    fi
}
expect "--help --version decode encode open save " vorka-quillet-cli ""
expect "save " vorka-quillet-cli sa
expect "--decode --help --password-file " vorka-quillet-cli open -
expect "--help --password --password-file --replace " vorka-quillet-cli save --
expect "--help --replace " vorka-quillet-cli encode -
expect "--help " vorka-quillet-cli decode -
expect "lettera.vq " vorka-quillet-cli open --decode l
expect "lettera.vq " vorka-quillet-cli save --password-file l
exit $failed
