#!/usr/bin/env bash
# Times the whole vellify-fill process on the real-photo workloads, PNG to PNG
# and JPEG to JPEG (quality 90), optionally against an older build.
#   bench/process-bench.sh [--old PATH] [--new PATH] [--build DIR] [--runs N]
#                          [--only SUBSTRING] [--formats "png jpg"] [--method M]
# Each measured command runs once as a warm-up, then N times (default 5),
# alternating old and new so that a drift of the machine's speed hits both
# (which of the two goes first also alternates);
# /usr/bin/time gives each run's wall and CPU seconds and peak memory. Printed
# per workload and format: the medians, and the median of the new/old ratios
# of the pairs. --new defaults to the vellify-fill in the build folder
# (default: build). Both fill with the method M (default classic; a build
# from before --method fills classic). The photos are fetched with
# fetch-photos.sh and the workloads' files are made by bench_inputs on first use.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/benchsupport.sh"

old="" new="" build="$repo_dir/build" runs=5 only="" formats="png jpg" method=classic
while [ $# -gt 0 ]; do
    case "$1" in
        --old) old=$2; shift 2 ;;
        --new) new=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --formats) formats=$2; shift 2 ;;
        --method) method=$2; shift 2 ;;
        *) echo "usage: see the top of bench/process-bench.sh" >&2; exit 2 ;;
    esac
done
[ -n "$new" ] || new=$(bench_find_program "$build" vellify-fill)
# shellcheck disable=SC2207 # the method's arguments are words
newMethod=($(bench_method_arguments "$new" "$method"))
oldMethod=()
# shellcheck disable=SC2207
[ -z "$old" ] || oldMethod=($(bench_method_arguments "$old" "$method"))
inputs=$(bench_inputs_folder "$build")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs one command and appends "wall cpu peakMB" to the file $1.
timed() {
    local log=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$out/time" "$@" >/dev/null 2>&1 || {
        echo "failed: $*" >&2
        exit 1
    }
    awk '{ printf "%s %.2f %.0f\n", $1, $2 + $3, $4 / 1024 }' "$out/time" >>"$log"
}

echo "uptime: $(uptime)"
printf '%-20s %-4s %9s %9s %7s %9s %9s %9s %9s\n' workload fmt "old s" "new s" new/old "old cpu" "new cpu" "old MB" "new MB"
while read -r name photo arguments; do
    case "$name" in *"$only"*) ;; *) continue ;; esac
    for format in $formats; do
        extra=()
        [ "$format" = jpg ] && extra=(--quality 90)
        # shellcheck disable=SC2206 # the workload's arguments are words
        call=(--quiet --mask "$inputs/$name.mask.png" $arguments "${extra[@]}" "$inputs/$photo.$format"
            "$out/result.$format")
        rm -f "$out/old.log" "$out/new.log" "$out/ratios"
        [ -z "$old" ] || "$old" "${oldMethod[@]}" "${call[@]}" >/dev/null 2>&1
        "$new" "${newMethod[@]}" "${call[@]}" >/dev/null 2>&1
        # Every other pair runs the new build first: the second run of a pair
        # is often a few per cent faster, which would otherwise count for one side.
        for ((run = 0; run < runs; run++)); do
            if [ -n "$old" ] && ((run % 2 == 0)); then
                timed "$out/old.log" "$old" "${oldMethod[@]}" "${call[@]}"
                timed "$out/new.log" "$new" "${newMethod[@]}" "${call[@]}"
            else
                timed "$out/new.log" "$new" "${newMethod[@]}" "${call[@]}"
                [ -z "$old" ] || timed "$out/old.log" "$old" "${oldMethod[@]}" "${call[@]}"
            fi
        done
        newWall=$(cut -d' ' -f1 "$out/new.log" | median)
        newCpu=$(cut -d' ' -f2 "$out/new.log" | median)
        newPeak=$(cut -d' ' -f3 "$out/new.log" | median)
        oldWall=- oldCpu=- oldPeak=- ratio=-
        if [ -n "$old" ]; then
            oldWall=$(cut -d' ' -f1 "$out/old.log" | median)
            oldCpu=$(cut -d' ' -f2 "$out/old.log" | median)
            oldPeak=$(cut -d' ' -f3 "$out/old.log" | median)
            ratio=$(paste -d' ' "$out/new.log" "$out/old.log" | awk '{ printf "%.3f\n", $1 / $4 }' | median)
        fi
        printf '%-20s %-4s %9s %9s %7s %9s %9s %9s %9s\n' "$name" "$format" "$oldWall" "$newWall" "$ratio" \
            "$oldCpu" "$newCpu" "$oldPeak" "$newPeak"
    done
done <"$inputs/workloads.txt"
