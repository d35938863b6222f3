#!/usr/bin/env bash
# Sets up (missing packages, Release build in ./build) and starts Vellify.
#   scripts/run.sh [PHOTO]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
vellify_install_missing "${VELLIFY_PACKAGES[@]}"
vellify_build build
exec build/src/app/vellify "$@"
