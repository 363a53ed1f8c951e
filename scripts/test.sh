#!/usr/bin/env bash
# Builds everything and runs the whole test suite: core, widget and end-to-end tests.
#   scripts/test.sh              the ordinary build, in build-test/, then the board file reader's
#                                fuzzer built with clang in build-fuzz/ and its smoke run, and the
#                                Debian package built, installed, started and purged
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

if [[ "${1:-}" != "--sanitize" ]]; then
    # The fuzzer: a configuration of its own, clang with libFuzzer and the sanitizers, only the
    # board file library and its target; a fixed number of inputs.
    FUZZ="$ROOT/build-fuzz"
    cmake -S "$ROOT" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DWAVETRACE_FUZZ=ON -DWAVETRACE_WITH_UI=OFF \
        -DWAVETRACE_BUILD_TESTS=OFF -DWAVETRACE_BUILD_BENCH=OFF >/dev/null
    cmake --build "$FUZZ"
    ctest --test-dir "$FUZZ" --output-on-failure

    # The Debian package: built with scripts/package.sh, installed (as root; else unpacked),
    # started from its menu entry, a board routed, then purged with nothing of it left.
    python3 "$ROOT/tests/packaging/package_install_test.py" "$ROOT"
fi
