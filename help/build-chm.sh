#!/bin/sh
# Rebuilds zub3help.chm from the pages in zub3help/ after they change; commit both.
# Needs chmcmd (Debian's fp-utils, a large package: install it only where the help is edited).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v chmcmd >/dev/null || { echo "chmcmd not found: apt-get install fp-utils" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/zub3help/* "$work"/
(cd "$work" && chmcmd --verbosity 1 zub3help.hhp)
test -s "$work/zub3help.chm"
mv "$work/zub3help.chm" "$here/zub3help.chm"
echo "wrote $here/zub3help.chm"
