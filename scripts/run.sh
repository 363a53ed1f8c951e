#!/usr/bin/env bash
# Builds the program and starts it from the folder that holds Img/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DWAVETRACE_BUILD_TESTS=OFF -DWAVETRACE_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build" --target wavetrace
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display to open the window on: set DISPLAY (or run under xvfb-run)." >&2
    exit 1
fi
cd "$ROOT"
exec "$ROOT/build/src/app/wavetrace"
