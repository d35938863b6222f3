#!/usr/bin/env bash
# Checks that every C++ source under src/, tests/, bench/ and fuzz/ is formatted
# with the declared .clang-format by Debian 12's clang-format (version 14: other
# versions format some constructs differently). Exits non-zero and lists the
# files that differ.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    reformat in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
vellify_install_missing clang-format-14

mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${sources[@]}"
    exit 0
fi
unformatted=()
for source in "${sources[@]}"; do
    if ! clang-format-14 --dry-run --Werror "$source" >/dev/null 2>&1; then
        unformatted+=("$source")
    fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted with clang-format-14 (run scripts/check-format.sh --fix):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "Formatting: ${#sources[@]} files checked"
