#!/usr/bin/env bash
# The GUI path against the command-line harvester on the same file: Load of ADDRESSES distinct
# addresses into the list (view and status label shown, offscreen) and Select Matching Emails of the
# same file, beside `quillmere-harvest FILE`. The two are run in turns, ROUNDS times, so that both
# meet the same load of a shared machine, and the medians are compared. The goal is a load within
# twice the harvester's time and a selection in linear time (try 250000, 500000 and 1000000).
#
#   make bench && bench/harvest_gui_compare.sh [ADDRESSES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."

addresses=${1:-1000000}
rounds=${2:-9}
build=${BUILD_DIR:-build-bench}
file=bench/generated/gui-$addresses.txt
mkdir -p bench/generated

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
loads=() selects=() harvests=()
for ((round = 0; round < rounds; round++)); do
    report=$("$build/bench/quillmere-harvest-gui-bench" "$addresses" "$file" 1 2>/dev/null)
    loads+=("$(awk '/^load:/ { print $5 }' <<<"$report")")
    selects+=("$(awk '/^select:/ { print $5 }' <<<"$report")")
    start=$(date +%s.%N)
    "$build/tools/quillmere-harvest" "$file" >/dev/null
    harvests+=("$(echo "$(date +%s.%N) - $start" | bc)")
done
load=$(printf '%s\n' "${loads[@]}" | median)
harvest=$(printf '%s\n' "${harvests[@]}" | median)
echo "$report" | grep -E '^(load|peak)' | sed 's/median of 1: //'
printf 'medians of %d rounds (wall):\n' "$rounds"
printf '  Load into the list      %.3f s\n' "$load"
printf '  Select Matching Emails  %.3f s\n' "$(printf '%s\n' "${selects[@]}" | median)"
printf '  quillmere-harvest       %.3f s\n' "$harvest"
printf '  Load / harvester        %.2f\n' "$(echo "$load / $harvest" | bc -l)"
