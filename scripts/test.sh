#!/usr/bin/env bash
# Builds everything and runs the whole test suite: core, widget and end-to-end tests.
#   scripts/test.sh              the ordinary build, in build-test/
#   scripts/test.sh --sanitize   with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$ROOT/scripts/install-deps.sh"

BUILD="$ROOT/build-test"
OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
    BUILD="$ROOT/build-asan"
    OPTIONS=(-DCMAKE_BUILD_TYPE=Debug -DWAVETRACE_SANITIZE=ON -DWAVETRACE_BUILD_BENCH=OFF)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions="$ROOT/tests/support/lsan.supp"
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja "${OPTIONS[@]}" >/dev/null
cmake --build "$BUILD"
# The widget tests run on the offscreen platform; the end-to-end tests start their own X server.
ctest --test-dir "$BUILD" --output-on-failure -j 2 --timeout 900
