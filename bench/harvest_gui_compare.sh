#!/usr/bin/env bash
# The GUI path against the command-line harvester on the same file: Load of ADDRESSES distinct
# addresses into the list (view and status label shown, offscreen) and Select Matching Emails of the
# same file, beside `quillmere-harvest FILE`. Each is run RUNS times and the medians are compared,
# since single runs on a shared machine vary by a third. The goal is a load within twice the
# harvester's time and a selection in linear time (try 250000, 500000 and 1000000).
#
#   make bench && bench/harvest_gui_compare.sh [ADDRESSES] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

addresses=${1:-1000000}
runs=${2:-7}
build=${BUILD_DIR:-build-bench}
file=bench/generated/gui-$addresses.txt
mkdir -p bench/generated

"$build/bench/quillmere-harvest-gui-bench" "$addresses" "$file" "$runs" 2>/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
walls=() cpus=()
for ((run = 0; run < runs; run++)); do
    read -r wall user system < <({ /usr/bin/time -f "%e %U %S" \
        "$build/tools/quillmere-harvest" "$file" >/dev/null; } 2>&1)
    walls+=("$wall")
    cpus+=("$(echo "$user + $system" | bc)")
done
printf 'quillmere-harvest median of %d: %s s wall, %s s CPU\n' "$runs" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${cpus[@]}" | median)"
