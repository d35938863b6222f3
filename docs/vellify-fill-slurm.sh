#!/bin/bash
# A vellify-fill batch list spread over a Slurm array job: task i of n fills
# the photo lines i, i+n, i+2n, ... of the list (comments and blank lines left
# out), up to --cpus-per-task photos at once.
#
#   LIST=/shared/shoot/photos.txt sbatch --array=0-9 docs/vellify-fill-slurm.sh
#
# The list's lines are INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR], relative paths
# taken from the list's folder, which every node must see under the same path.
# A task's exit status is vellify-fill's: 0 when none of its photos failed.
# Submitting the same job again fills only the photos whose output is missing
# (--skip-existing): an output is written complete or not at all, so a task
# that was killed or timed out leaves nothing half-written behind.
#
# VELLIFY_FILL names the command when it is not on the nodes' PATH.
#
#SBATCH --job-name=vellify-fill
#SBATCH --cpus-per-task=2
#SBATCH --mem-per-cpu=2G
#SBATCH --output=vellify-fill-%A_%a.log

set -euo pipefail

list=${LIST:?set LIST to the batch list}
command=${VELLIFY_FILL:-vellify-fill}
tasks=${SLURM_ARRAY_TASK_COUNT:-1}
task=$((${SLURM_ARRAY_TASK_ID:-0} - ${SLURM_ARRAY_TASK_MIN:-0}))

# --batch - takes relative paths from the current folder.
cd "$(dirname "$list")"
grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$(basename "$list")" |
    awk -v tasks="$tasks" -v task="$task" '(NR - 1) % tasks == task' |
    "$command" --batch - --jobs "${SLURM_CPUS_PER_TASK:-1}" --skip-existing --quiet
