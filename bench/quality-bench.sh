#!/bin/bash
# Fill quality of both methods on real camera photos: the shared set of five
# photos and the textured photos of quality/extra_photos.json, three
# selections each over background. For every case and method it prints the
# detail ratio, the seam measure and the colour shift (the shared
# fillstats.py), the engine's time (median of RUNS runs, each run's pixels
# checked against the first) and the process's peak memory, and writes a
# contact sheet (the shared sheet.py) of the original, the mask and both
# fills at 100 %.
#
#   bench/quality-bench.sh BUILD_DIR OUT_DIR [CASE_PATTERN]
#
# CASE_PATTERN (a shell pattern, default *) picks cases such as 'mountain__*'.
# Photos are fetched from Debian packages into $VELLIFY_QUALITY_CACHE (default
# ~/.cache/vellify-quality) on the first run; RUNS (default 5) sets the runs
# per fill. Needs Debian's python3-opencv and python3-numpy, and the shared
# quality tools in $VELLIFY_QUALITY_TOOLS (default ../shared/quality beside
# the repository).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:?usage: quality-bench.sh BUILD_DIR OUT_DIR [CASE_PATTERN]}" && pwd)
OUT=${2:?usage: quality-bench.sh BUILD_DIR OUT_DIR [CASE_PATTERN]}
PATTERN=${3:-*}
RUNS=${RUNS:-5}
PY=/usr/bin/python3
TOOLS=${VELLIFY_QUALITY_TOOLS:-$HERE/../../shared/quality}
CACHE=${VELLIFY_QUALITY_CACHE:-$HOME/.cache/vellify-quality}
FILL=$BUILD/bench/bench_fillquality
mkdir -p "$OUT" "$CACHE"

if [ ! -f "$CACHE/set1/foliage.png" ]; then
    PYTHON=$PY "$TOOLS/set1/fetch_photos.sh" "$CACHE/set1"
fi
if [ ! -f "$CACHE/extra/beach.png" ]; then
    mkdir -p "$CACHE/extra"
    WORK=$(mktemp -d)
    (cd "$WORK" && apt-get download python3-skimage lomiri-wallpapers-16.04 >/dev/null && for f in *.deb; do dpkg -x "$f" x; done)
    $PY "$HERE/quality/prepare_extra.py" "$TOOLS/set1" "$WORK/x" "$CACHE/extra"
    rm -rf "$WORK"
fi
SET1_MASKS=$TOOLS/set1/masks
if [ ! -d "$SET1_MASKS" ]; then
    SET1_MASKS=$CACHE/set1/masks
    [ -d "$SET1_MASKS" ] || $PY "$TOOLS/set1/gen_masks.py" "$SET1_MASKS"
fi

# One fill: prints "ms peak_MB".
fill() {
    local method=$1 photo=$2 mask=$3 result=$4 ms
    ms=$(/usr/bin/time -f "peak %M" -o "$OUT/time.txt" "$FILL" "$method" "$photo" "$mask" "$result" --runs "$RUNS" |
        awk '/^ms/ {print $2}')
    [ -n "$ms" ] || { echo "fill failed: $method $mask" >&2; exit 1; }
    echo "$ms $(awk '/^peak/ {printf "%.0f", $2 / 1024}' "$OUT/time.txt")"
}

printf '%-18s | %-33s | %-33s\n' case "classic: detail seam tone ms MB" "detailed: detail seam tone ms MB"
for mask in "$SET1_MASKS"/*.png "$CACHE"/extra/masks/*.png; do
    name=$(basename "$mask" .png)
    # shellcheck disable=SC2053
    [[ $name == $PATTERN ]] || continue
    photo_name=${name%%__*}
    photo=$CACHE/set1/$photo_name.png
    [ -f "$photo" ] || photo=$CACHE/extra/$photo_name.png
    declare -A stats=()
    for method in classic detailed; do
        timing=$(fill "$method" "$photo" "$mask" "$OUT/${name}_$method.png")
        quality=$($PY "$TOOLS/fillstats.py" "$photo" "$mask" "$OUT/${name}_$method.png" | awk '{print $2, $3, $4}')
        stats[$method]="$quality $timing"
    done
    $PY "$TOOLS/sheet.py" "$photo" "$mask" "$OUT/${name}_sheet.png" \
        "$OUT/${name}_classic.png=classic" "$OUT/${name}_detailed.png=detailed" >/dev/null
    # shellcheck disable=SC2086
    printf '%-18s | %6s %6s %5s %7s %5s | %6s %6s %5s %7s %5s\n' "$name" ${stats[classic]} ${stats[detailed]}
done
rm -f "$OUT/time.txt"
