#!/usr/bin/env bash
# Checks the packaging files that no Linux build compiles, so that they cannot
# rot unseen: the Windows resource script (compiled with the MinGW resource
# compiler), the Windows icon, the desktop entry and the AppStream metainfo.
# Installs the tools it lacks. Exits non-zero on the first failure.
#   scripts/check-packaging.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
vellify_install_missing binutils-mingw-w64-x86-64 cpp desktop-file-utils appstream python3

readonly APP_ID=com.kestrom.Vellify
readonly WINDOWS=packaging/windows
readonly LINUX=packaging/linux

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# windres preprocesses with the MinGW compiler by default; the host's cpp does
# the same for a script without SDK headers. Compiling from another folder
# with the script's folder as include path is what the Windows build does.
check_windows_resources() {
    echo "Compiling $WINDOWS/vellify.rc"
    local folder=$PWD/$WINDOWS
    (cd "$work" && x86_64-w64-mingw32-windres --preprocessor=cpp --include-dir="$folder" \
        "$folder/vellify.rc" --output-format=coff --output=vellify.res.o)
    x86_64-w64-mingw32-windres --input-format=coff --output-format=rc "$work/vellify.res.o" > "$work/dump.rc"
    grep -q '^"IDI_ICON1" 14 ' "$work/dump.rc" || { echo "no icon group IDI_ICON1" >&2; return 1; }
    grep -q '^1 24 ' "$work/dump.rc" || { echo "no application manifest" >&2; return 1; }
    local icons
    icons=$(grep -c '^[0-9]* 3 ' "$work/dump.rc")
    [ "$icons" -eq 7 ] || { echo "the icon group holds $icons images, not 7" >&2; return 1; }
}

# Reads the .ico directory and the header of every image in it (a bitmap's
# bit count, or a PNG's depth and colour type) and compares them with the
# seven images the icon group must hold.
check_windows_icon() {
    echo "Checking $WINDOWS/vellify.ico"
    python3 - "$WINDOWS/vellify.ico" <<'EOF'
import struct
import sys

data = open(sys.argv[1], "rb").read()
reserved, kind, count = struct.unpack_from("<HHH", data, 0)
if reserved != 0 or kind != 1:
    sys.exit("not an icon file")
found = []
for index in range(count):
    width, height, _, _, _, directory_bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
    width, height = width or 256, height or 256
    image = data[offset:offset + size]
    if image.startswith(b"\x89PNG\r\n\x1a\n"):
        png_width, png_height, depth, colour_type = struct.unpack_from(">IIBB", image, 16)
        if (png_width, png_height) != (width, height) or (depth, colour_type) != (8, 6):
            sys.exit(f"image {index}: PNG does not match its {width} px directory entry or lacks alpha")
        bits = 32
    else:
        bits = struct.unpack_from("<H", image, 14)[0]
    if bits != directory_bits:
        sys.exit(f"image {index}: {bits} bits per pixel, directory says {directory_bits}")
    if width != height:
        sys.exit(f"image {index}: not square")
    found.append((width, bits))
expected = [(16, 8), (32, 8), (48, 8), (16, 32), (32, 32), (48, 32), (256, 32)]
if sorted(found) != sorted(expected):
    sys.exit(f"icon holds {found}, expected {expected}")
print("  " + ", ".join(f"{w} px {b} bpp" for w, b in found))
EOF
}

check_windows_manifest() {
    echo "Checking $WINDOWS/vellify.manifest"
    python3 - "$WINDOWS/vellify.manifest" <<'EOF'
import sys
import xml.etree.ElementTree as tree

root = tree.parse(sys.argv[1]).getroot()
v1, v3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
levels = [e.get("level") for e in root.iter(v3 + "requestedExecutionLevel")]
if levels != ["asInvoker"]:
    sys.exit(f"execution level {levels}, expected asInvoker")
controls = [e.get("version") for e in root.iter(v1 + "assemblyIdentity")
            if e.get("name") == "Microsoft.Windows.Common-Controls"]
if controls != ["6.0.0.0"]:
    sys.exit(f"common controls {controls}, expected 6.0.0.0")
EOF
}

check_desktop_entry() {
    echo "Validating $LINUX/$APP_ID.desktop"
    desktop-file-validate "$LINUX/$APP_ID.desktop"
}

check_metainfo() {
    echo "Validating $LINUX/$APP_ID.metainfo.xml"
    appstreamcli validate --no-net "$LINUX/$APP_ID.metainfo.xml"
}

check_windows_resources
check_windows_icon
check_windows_manifest
check_desktop_entry
check_metainfo
echo "Packaging files are valid."
