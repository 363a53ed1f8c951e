#!/bin/sh
# Starts the program from the menu in a folder of the user's own that holds Img/ with the
# program's pictures, so that the routing snapshots land there.
set -eu
DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
WORK="$DATA_HOME/wavetrace"
HERE=$(dirname "$(readlink -f "$0")")
SHARE="$HERE/@WAVETRACE_SHARE_FROM_BIN@"
mkdir -p "$WORK/Img"
for picture in Logo.bmp Ico.ico Apply.bmp; do
    if [ ! -f "$WORK/Img/$picture" ]; then
        cp "$SHARE/Img/$picture" "$WORK/Img/$picture"
    fi
done
cd "$WORK"
exec "$HERE/@WAVETRACE_PROGRAM_FROM_BIN@" "$@"
