#!/usr/bin/env bash
# Installs the Debian packages that are missing and builds Vellify.
#   scripts/setup.sh [BUILD_DIR] [extra CMake arguments...]
# Sourced by run.sh and test.sh; usable on its own.
set -euo pipefail

VELLIFY_PACKAGES=(
    g++ cmake make pkg-config
    qtbase5-dev libqt5svg5-dev qttools5-dev qttools5-dev-tools qt5-image-formats-plugins qttranslations5-l10n
    libopencv-dev libexiv2-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libdeflate-dev liblcms2-dev
)

vellify_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vellify_build() {
    local build_dir=$1
    shift
    local source_dir
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    build_dir=${1:-build}
    shift || true
    vellify_install_missing "${VELLIFY_PACKAGES[@]}"
    vellify_build "$build_dir" "$@"
fi
