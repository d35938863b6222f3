#!/usr/bin/env bash
# Regenerates every picture that is derived rather than drawn by hand:
#   - the grey disabled variants of the action icons,
#   - the raster pictures of the resource bundle,
#   - the program icon in the hicolor sizes and as the Windows .ico.
# The hand-drawn sources are resources/img/*.svg (action icons) and
# resources/art/*.svg (gear and program icon). The outputs are committed, so a
# build never runs this script; run it after editing a source.
#   scripts/make-art.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
vellify_install_missing librsvg2-bin imagemagick icoutils

readonly IMG=resources/img
readonly ART=resources/art
readonly APP_ID=com.kestrom.Vellify
readonly ICONS=packaging/icons/hicolor
readonly DISABLED_GREY='#969696'
readonly MENUBAR_ACCENT='#307AD3'

# PNGs carry no creation-time chunks, so an unchanged source gives unchanged bytes.
png_options=(-strip -define png:exclude-chunks=date,time)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_disabled_icons() {
    local name
    for name in save undo redo clear run run-again zoom-in normal-view zoom-out zoom-to-fit view-diff; do
        sed "s/#FFFFFF/${DISABLED_GREY}/g" "$IMG/$name.svg" > "$IMG/$name-disabled.svg"
    done
}

render() {
    local source=$1 size=$2 output=$3
    rsvg-convert --width "$size" --height "$size" --format png "$source" --output "$output"
}

# Fine grain over soft mottling, both from noise blurred with wrapping edges,
# so the tile repeats without a seam; then squeezed into #2A2A2A..#353535.
# make_texture SCALE OUTPUT: the tile at 400 x 400 times SCALE pixels, its
# grain and mottling as large on the screen at every scale.
make_texture() {
    local scale=$1 output=$2 side=$((400 * $1))
    convert -seed 7 -size "${side}x${side}" xc:gray50 +noise Random -colorspace Gray \
        -virtual-pixel tile -blur "0x$(awk "BEGIN { print 0.7 * $scale }")" -auto-level "$work/grain.png"
    convert -seed 11 -size "${side}x${side}" xc:gray50 +noise Random -colorspace Gray \
        -virtual-pixel tile -blur "0x$((12 * scale))" -auto-level "$work/mottle.png"
    convert "$work/grain.png" "$work/mottle.png" -compose blend -define compose:args=55,45 -composite \
        -auto-level +level 16.5%,20.8% -type TrueColor -depth 8 \
        -strip -quality 92 -sampling-factor 1x1 "$output"
}

make_bundle_rasters() {
    # The @2x pictures are taken instead on screens of more than 100 %.
    render "$ART/preferences.svg" 32 "$IMG/preferences.png"
    render "$ART/preferences.svg" 64 "$IMG/preferences@2x.png"
    render "$ART/vellify-icon.svg" 128 "$IMG/vellify-icon.png"
    render "$ART/vellify-icon.svg" 256 "$IMG/vellify-icon@2x.png"
    convert -size 500x375 xc:white -type TrueColor "${png_options[@]}" "PNG24:$IMG/welcome.png"
    # Transparent except the 4-pixel accent strip along the bottom edge.
    convert -size 300x6 xc:none -size 300x4 "xc:$MENUBAR_ACCENT" -append \
        "${png_options[@]}" "PNG32:$IMG/menubar-item.png"
    make_texture 1 "$IMG/texture.jpg"
    make_texture 2 "$IMG/texture@2x.jpg"
}

make_hicolor_icons() {
    local size
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "$ICONS/${size}x${size}/apps"
        render "$ART/vellify-icon.svg" "$size" "$ICONS/${size}x${size}/apps/$APP_ID.png"
    done
    mkdir -p "$ICONS/scalable/apps"
    cp "$ART/vellify-icon.svg" "$ICONS/scalable/apps/$APP_ID.svg"
}

# Seven images: 16, 32 and 48 px with a 256-colour palette and a 1-bit mask
# for old shells, and 16, 32, 48 and 256 px in full colour with alpha.
make_windows_icon() {
    local size
    local args=()
    for size in 16 32 48; do
        render "$ART/vellify-icon.svg" "$size" "$work/icon-$size.png"
        convert "$work/icon-$size.png" -channel A -threshold 50% +channel +dither -colors 255 \
            "${png_options[@]}" "PNG8:$work/icon-$size-8.png"
        args+=(--bit-depth=8 "$work/icon-$size-8.png")
    done
    for size in 16 32 48; do
        args+=(--bit-depth=32 "$work/icon-$size.png")
    done
    render "$ART/vellify-icon.svg" 256 "$work/icon-256.png"
    args+=(--raw="$work/icon-256.png")
    icotool --create --output=packaging/windows/vellify.ico "${args[@]}"
}

make_disabled_icons
make_bundle_rasters
make_hicolor_icons
make_windows_icon
