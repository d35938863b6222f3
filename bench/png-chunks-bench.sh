#!/usr/bin/env bash
# A 1-pixel fill of the 24-megapixel Dragonfly PNG as editors write it: the
# same pixels with the ancillary chunks ImageMagick adds (gAMA, cHRM, bKGD,
# tEXt, tIME), PNG to PNG, whole vellify-fill process, optionally against an
# older build.
#   bench/png-chunks-bench.sh [--old PATH] [--new PATH] [--build DIR] [--runs N]
# Each command runs once as a warm-up, then N times (default 5), old and new
# alternating, the new one first in every other pair; /usr/bin/time gives
# each run's wall and CPU seconds and peak memory. Printed: the medians and
# the median of the new/old ratios of the pairs, for the plain file and for
# the one with the chunks. Needs ImageMagick's convert.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/benchsupport.sh"

old="" new="" build="$repo_dir/build" runs=5
while [ $# -gt 0 ]; do
    case "$1" in
        --old) old=$2; shift 2 ;;
        --new) new=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) echo "usage: see the top of bench/png-chunks-bench.sh" >&2; exit 2 ;;
    esac
done
[ -n "$new" ] || new=$(bench_find_program "$build" vellify-fill)
inputs=$(bench_inputs_folder "$build")
plain="$inputs/dragonfly24.png"
chunked="$inputs/dragonfly24-chunks.png"
mask="$inputs/dragonfly24-pixel.mask.png"
[ -s "$chunked" ] || convert "$plain" -set comment "developed" PNG24:"$chunked"
[ -s "$mask" ] || convert -size 6000x4000 xc:none -fill red -draw 'point 3000,2000' PNG32:"$mask"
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
printf '%-12s %9s %9s %7s %9s %9s %9s %9s\n' input "old s" "new s" new/old "old cpu" "new cpu" "old MB" "new MB"
for photo in "$plain" "$chunked"; do
    call=(--quiet --mask "$mask" "$photo" "$out/result.png")
    rm -f "$out/old.log" "$out/new.log"
    [ -z "$old" ] || "$old" "${call[@]}" >/dev/null 2>&1
    "$new" "${call[@]}" >/dev/null 2>&1
    for ((run = 0; run < runs; run++)); do
        if [ -n "$old" ] && ((run % 2 == 0)); then
            timed "$out/old.log" "$old" "${call[@]}"
            timed "$out/new.log" "$new" "${call[@]}"
        else
            timed "$out/new.log" "$new" "${call[@]}"
            [ -z "$old" ] || timed "$out/old.log" "$old" "${call[@]}"
        fi
    done
    oldWall=- oldCpu=- oldPeak=- ratio=-
    if [ -n "$old" ]; then
        oldWall=$(cut -d' ' -f1 "$out/old.log" | median)
        oldCpu=$(cut -d' ' -f2 "$out/old.log" | median)
        oldPeak=$(cut -d' ' -f3 "$out/old.log" | median)
        ratio=$(paste -d' ' "$out/new.log" "$out/old.log" | awk '{ printf "%.3f\n", $1 / $4 }' | median)
    fi
    printf '%-12s %9s %9s %7s %9s %9s %9s %9s\n' "$(basename "$photo" .png)" "$oldWall" \
        "$(cut -d' ' -f1 "$out/new.log" | median)" "$ratio" "$oldCpu" "$(cut -d' ' -f2 "$out/new.log" | median)" \
        "$oldPeak" "$(cut -d' ' -f3 "$out/new.log" | median)"
done
