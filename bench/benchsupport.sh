# Shared by check-exact.sh and process-bench.sh (sourced, not run): finds the
# build's programs, makes the input files of the real-photo workloads and
# names the fill method to a program.

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$bench_dir")

# The newest executable called $2 below the build folder $1 (an older one may
# be left where an earlier layout of the build put it).
bench_find_program() {
    local found
    found=$(find "$1" -type f -name "$2" -perm -u+x -printf '%T@ %p\n' 2>/dev/null | sort -rn | head -n 1 | cut -d' ' -f2-)
    if [ -z "$found" ]; then
        echo "no $2 below $1: build the project first" >&2
        return 1
    fi
    echo "$found"
}

# Fetches the photos when missing, writes the workloads' files into
# PHOTOS/inputs unless they are there, and prints that folder.
bench_inputs_folder() {
    local build=$1 photos inputs
    photos=$("$bench_dir/fetch-photos.sh")
    inputs="$photos/inputs"
    if [ ! -s "$inputs/workloads.txt" ]; then
        "$(bench_find_program "$build" bench_inputs)" "$photos" "$inputs" >&2
    fi
    echo "$inputs"
}

# Prints the arguments that make the vellify-fill $1 fill with the method $2
# (detailed or classic): none for a build from before --method, which fills
# classic only; for such a build and detailed it fails.
bench_method_arguments() {
    if "$1" --help | grep -q -- '--method'; then
        echo "--method $2"
    elif [ "$2" != classic ]; then
        echo "$1 has no --method: it fills classic only" >&2
        return 1
    fi
}
