#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY with the openbox window manager running, so that
# windows get frames as they do on a desktop. Start it under xvfb-run.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
WM=$!
trap 'kill "$WM" 2>/dev/null || true' EXIT
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    sleep 0.05
done
"$@"
