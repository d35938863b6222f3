#!/usr/bin/env bash
# A shoot with one dust spot: COUNT copies of a real camera photo filled with
# the same square mask of 0.5 % of the photo, once by a shell loop of single
# vellify-fill calls and once by one batch call with --jobs JOBS.
#   bench/batch-bench.sh [--build DIR] [--count N] [--jobs N] [--photo FILE] [--runs N]
# Printed for each run: wall seconds, CPU seconds and peak memory (the largest
# process of the loop, the whole batch process), then whether both wrote the
# same files byte for byte. Defaults: build, 40 photos, 2 jobs, the 12
# megapixel Dragonfly photo of fetch-photos.sh, 1 run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/benchsupport.sh"

build="$repo_dir/build" count=40 jobs=2 photo="" runs=1
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --count) count=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --photo) photo=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) echo "usage: see the top of bench/batch-bench.sh" >&2; exit 2 ;;
    esac
done
command=$(bench_find_program "$build" vellify-fill)
[ -n "$photo" ] || photo="$("$bench_dir/fetch-photos.sh")/Dragonfly_by_Bolly.jpg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/shoot"
extension=${photo##*.}
for i in $(seq -w 1 "$count"); do
    cp "$photo" "$work/shoot/photo-$i.$extension"
done
# A white square of 0.5 % of the photo's pixels in its middle, as a grey PNG
# of the size a JPEG's frame header or a PNG's header gives (a photo without
# an Exif rotation).
python3 - "$photo" "$work/spot.png" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
if data.startswith(b"\x89PNG"):
    width, height = struct.unpack(">II", data[16:24])
else:
    at = 2
    while data[at + 1] not in (0xC0, 0xC1, 0xC2):
        at += 2 + struct.unpack(">H", data[at + 2:at + 4])[0]
    height, width = struct.unpack(">HH", data[at + 5:at + 9])
side = int((width * height * 0.005) ** 0.5)
left, top = (width - side) // 2, (height - side) // 2
blank = b"\0" * (width + 1)
row = b"\0" + b"\0" * left + b"\xff" * side + b"\0" * (width - left - side)
pixels = b"".join(row if top <= y < top + side else blank for y in range(height))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(sys.argv[2], "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(pixels, 6)) + chunk(b"IEND", b""))
print(f"photo {width} x {height}, spot {side} x {side}", file=sys.stderr)
EOF

# Runs one command under /usr/bin/time and prints "label wall cpu peakMB".
timed() {
    local label=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null
    awk -v label="$label" '{ printf "%-10s %8.1f %8.1f %8.0f\n", label, $1, $2 + $3, $4 / 1024 }' "$work/time"
}

loop() {
    for input in "$work"/shoot/*; do
        "$command" --quiet --mask "$work/spot.png" "$input" "$work/loop/$(basename "$input")"
    done
}
export -f loop
export command work

echo "uptime: $(uptime)"
printf '%-10s %8s %8s %8s\n' run "wall s" "cpu s" "peak MB"
for _ in $(seq "$runs"); do
    rm -rf "$work/loop" "$work/batch"
    mkdir "$work/loop" "$work/batch"
    timed "loop" bash -c loop
    timed "jobs $jobs" "$command" --quiet --jobs "$jobs" --mask "$work/spot.png" --output-dir "$work/batch" "$work/shoot"
done
if diff -r "$work/loop" "$work/batch" >/dev/null; then
    echo "same files: yes ($(find "$work/batch" -type f | wc -l) outputs)"
else
    echo "same files: NO"
    exit 1
fi
