#!/usr/bin/env bash
# Makes sure the two real camera photos of the benchmarks are in the photo
# cache, a folder outside the repository, and prints its path.
#   bench/fetch-photos.sh
# The cache is $VELLIFY_BENCH_PHOTOS, by default ~/.cache/vellify-bench. When a
# photo is missing, Debian's package lomiri-wallpapers-16.04 is downloaded with
# apt-get and unpacked there with dpkg -x; nothing is installed. Never in CI.
set -euo pipefail

cache=${VELLIFY_BENCH_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/vellify-bench}
photos=(Dragonfly_by_Bolly.jpg picosdeeuropa_by_Aitzol_Berasategi.jpg)

missing=0
for photo in "${photos[@]}"; do
    [ -f "$cache/$photo" ] || missing=1
done
if [ "$missing" -eq 1 ]; then
    if [ "${CI:-}" = true ]; then
        echo "fetch-photos: the benchmark photos are not fetched in CI" >&2
        exit 1
    fi
    mkdir -p "$cache"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get download lomiri-wallpapers-16.04 >&2)
    dpkg -x "$work"/lomiri-wallpapers-16.04_*.deb "$work/unpacked"
    for photo in "${photos[@]}"; do
        found=$(find "$work/unpacked" -name "$photo" -print -quit)
        if [ -z "$found" ]; then
            echo "fetch-photos: $photo is not in the package" >&2
            exit 1
        fi
        cp "$found" "$cache/$photo"
    done
fi
echo "$cache"
