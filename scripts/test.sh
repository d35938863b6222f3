#!/usr/bin/env bash
# Sets up (missing packages, Release build in ./build) and runs the whole test
# suite headless. Exits non-zero when any test fails.
#   scripts/test.sh             Release build in ./build
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in ./build-asan
#   scripts/test.sh --thread    ThreadSanitizer build of the engine, level pictures, fill job, heal, progress and batch scheduler tests in ./build-tsan
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
vellify_install_missing "${VELLIFY_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
case "${1:-}" in
    --sanitize)
        vellify_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIFY_SANITIZE=ON -DVELLIFY_BUILD_BENCH=OFF
        # Full stacks, so leak suppressions can name the library that allocated.
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0
        export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ctest --test-dir build-asan --output-on-failure --timeout 1800
        ;;
    --thread)
        cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIFY_TSAN=ON -DVELLIFY_BUILD_BENCH=OFF
        cmake --build build-tsan --parallel "$(nproc)" --target test_filljob test_heal test_headlessprogress test_batchscheduler test_fillengine test_levelpreview
        export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp
        ctest --test-dir build-tsan --output-on-failure -R '^test_(filljob|heal|headlessprogress|batchscheduler|fillengine_[a-z0-9]+|levelpreview)$'
        ;;
    "")
        vellify_build build
        ctest --test-dir build --output-on-failure
        ;;
    *)
        echo "usage: scripts/test.sh [--sanitize|--thread]" >&2
        exit 2
        ;;
esac
