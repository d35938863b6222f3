#!/usr/bin/env bash
# Checks that two builds of vellify-fill write identical photos on every
# real-photo workload: JPEG to JPEG (quality 90) byte for byte, PNG to PNG
# pixel for pixel (ImageMagick's compare counts the differing pixels; how the
# PNG file is filtered and compressed may change between builds).
#   bench/check-exact.sh --old PATH [--new PATH] [--build DIR] [--only SUBSTRING] [--method M]
# --old is the vellify-fill to compare with (a build of an earlier commit);
# --new defaults to the one in the build folder (default: build). Both fill
# with the method M (default classic, the one whose pixels never change; a
# build from before --method fills classic). The photos
# and the workloads' files are made as for process-bench.sh. Exits 1 when any
# output differs or either build fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/benchsupport.sh"

old="" new="" build="$repo_dir/build" only="" method=classic
while [ $# -gt 0 ]; do
    case "$1" in
        --old) old=$2; shift 2 ;;
        --new) new=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --method) method=$2; shift 2 ;;
        *) echo "usage: bench/check-exact.sh --old PATH [--new PATH] [--build DIR] [--only SUBSTRING] [--method M]" >&2; exit 2 ;;
    esac
done
if [ -z "$old" ]; then
    echo "check-exact: --old PATH is required" >&2
    exit 2
fi
[ -n "$new" ] || new=$(bench_find_program "$build" vellify-fill)
oldMethod=$(bench_method_arguments "$old" "$method")
newMethod=$(bench_method_arguments "$new" "$method")
inputs=$(bench_inputs_folder "$build")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! command -v compare >/dev/null; then
    echo "check-exact: ImageMagick's compare is needed for the PNG outputs (apt-get install imagemagick)" >&2
    exit 2
fi

same_photo() {
    cmp -s "$1" "$2" && return 0
    case "$1" in
        *.png) [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ] ;;
        *) return 1 ;;
    esac
}

failures=0
while read -r name photo arguments; do
    case "$name" in *"$only"*) ;; *) continue ;; esac
    for format in png jpg; do
        extra=()
        [ "$format" = jpg ] && extra=(--quality 90)
        verdict=identical
        for side in old new; do
            program=$old methodArguments=$oldMethod
            [ "$side" = new ] && program=$new methodArguments=$newMethod
            # shellcheck disable=SC2086 # the workload's and the method's arguments are words
            if ! "$program" --quiet $methodArguments --mask "$inputs/$name.mask.png" $arguments "${extra[@]}" \
                "$inputs/$photo.$format" "$out/$side.$format"; then
                verdict="FAILED ($side)"
            fi
        done
        if [ "$verdict" = identical ] && ! same_photo "$out/old.$format" "$out/new.$format"; then
            verdict=DIFFERENT
        fi
        [ "$verdict" = identical ] || failures=$((failures + 1))
        printf '%-20s %-4s %s\n' "$name" "$format" "$verdict"
        rm -f "$out/old.$format" "$out/new.$format"
    done
done <"$inputs/workloads.txt"
if [ "$failures" -ne 0 ]; then
    echo "check-exact: $failures outputs differ or failed" >&2
    exit 1
fi
echo "check-exact: every output identical"
