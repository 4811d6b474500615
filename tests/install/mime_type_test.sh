#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the file type of saved files as a desktop reads it: the XML is well
# formed, shared-mime-info builds a database from it in which "*.vq" names the
# type, and the desktop entry offers to open that type, passing the file.
# Usage: mime_type_test.sh SOURCE_DIR
set -euo pipefail
resources=$1/resources
mime=$resources/org.example.VorkaQuillet.mime.xml
entry=$resources/org.example.VorkaQuillet.desktop
type=application/x-vorka-quillet
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
xmllint --noout "$mime" || fail "the MIME file is not well-formed XML"
db=$work/mime
mkdir -p "$db/packages"
cp "$mime" "$db/packages/org.example.VorkaQuillet.xml"
# It complains on standard error, and still ends with 0, about a file it reads
# only in part; the folder is on the data path so that it has no other reason.
XDG_DATA_DIRS=$work update-mime-database "$db" 2>"$work/errors" ||
    fail "update-mime-database: $(cat "$work/errors")"
[ ! -s "$work/errors" ] || fail "update-mime-database: $(cat "$work/errors")"
grep -qx "50:$type:\*\.vq" "$db/globs2" || fail "*.vq does not name $type: $(cat "$db/globs2")"
[ -f "$db/$type.xml" ] || fail "no entry for $type"
grep -qx "$type text/plain" "$db/subclasses" || fail "$type is no kind of text/plain"
grep -qx "MimeType=$type;" "$entry" || fail "the desktop entry does not offer to open $type"
grep -qx 'Exec=vorka-quillet %f' "$entry" || fail "the desktop entry does not pass the file"
echo "$type: *.vq, opened by the desktop entry"
