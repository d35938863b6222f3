#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer) in ./build-fuzz
# and runs them over the seed corpus: the test fixtures, the kept bad files and
# fuzz/seeds.
#   fuzz/run.sh MINUTES [TARGET...]   fuzz each target (default: all) for MINUTES,
#                                     one after the other
#   fuzz/run.sh --replay [TARGET...]  run every seed once through each target (CI)
# New inputs go to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
vellify_install_missing "${VELLIFY_PACKAGES[@]}" clang-14 libclang-rt-14-dev

usage() {
    echo "usage: fuzz/run.sh MINUTES|--replay [TARGET...]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
mode=$1
shift
case "$mode" in
    --replay) ;;
    *[!0-9]* | "") usage ;;
esac
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_photo fuzz_mask fuzz_jpegsave fuzz_batch)

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DVELLIFY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}"

seeds=(tests/data/fixtures tests/data/badfiles fuzz/seeds)
# The limits of a finding: a crash, a leak, 5 s for one input, 1 GB for one
# allocation or in all. The decoders' own output is discarded (it goes to the
# error stream, which the targets mute anyway); the fuzzer's reports are kept.
limits=(-timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=1024 -close_fd_mask=2 -dict=fuzz/image.dict)
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0
for target in "${targets[@]}"; do
    if [ "$mode" = --replay ]; then
        echo "== $target: replaying the seeds"
        "build-fuzz/fuzz/$target" "${limits[@]}" -runs=0 "${seeds[@]}"
    else
        mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
        echo "== $target: fuzzing for $mode minutes"
        "build-fuzz/fuzz/$target" "${limits[@]}" -max_total_time=$((mode * 60)) -print_final_stats=1 \
            -artifact_prefix="build-fuzz/findings/$target/" "build-fuzz/corpus/$target" "${seeds[@]}"
    fi
done
