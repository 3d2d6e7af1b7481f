#!/usr/bin/env bash
# The GUI path against the command-line harvester on the same file: Load of ADDRESSES distinct
# addresses into the list (view and status label shown, offscreen) and Select Matching Emails of the
# same file, beside `quillmere-harvest -j 1 FILE`. The harvester runs on one thread here, since the
# Load scans on one thread too and the harvester otherwise uses every core. The two are run in
# turns, ROUNDS times, so that both meet the same load of a shared machine, and the medians are
# compared, by wall time and by CPU time (user + system; the steadier of the two on a loaded
# machine). The goal is a load within 1.2 times the harvester's time and a selection in linear time
# (try 250000, 500000 and 1000000).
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
loads=() loadCpus=() selects=() harvests=() harvestCpus=()
times=$(mktemp)
trap 'rm -f "$times"' EXIT
for ((round = 0; round < rounds; round++)); do
    report=$("$build/bench/quillmere-harvest-gui-bench" "$addresses" "$file" 1 2>/dev/null)
    loads+=("$(awk '/^load:/ { print $5 }' <<<"$report")")
    loadCpus+=("$(awk '/^load:/ { print $8 }' <<<"$report")")
    selects+=("$(awk '/^select:/ { print $5 }' <<<"$report")")
    /usr/bin/time -o "$times" -f '%e %U %S' "$build/tools/quillmere-harvest" -j 1 "$file" >/dev/null
    harvests+=("$(awk '{ print $1 }' "$times")")
    harvestCpus+=("$(awk '{ print $2 + $3 }' "$times")")
done
load=$(printf '%s\n' "${loads[@]}" | median)
loadCpu=$(printf '%s\n' "${loadCpus[@]}" | median)
harvest=$(printf '%s\n' "${harvests[@]}" | median)
harvestCpu=$(printf '%s\n' "${harvestCpus[@]}" | median)
echo "$report" | grep -E '^(load|peak)' | sed 's/median of 1: //'
printf 'medians of %d rounds (load average %s):\n' "$rounds" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '                          wall      CPU\n'
printf '  Load into the list      %.3f s   %.3f s\n' "$load" "$loadCpu"
printf '  Select Matching Emails  %.3f s\n' "$(printf '%s\n' "${selects[@]}" | median)"
printf '  quillmere-harvest -j 1  %.3f s   %.3f s\n' "$harvest" "$harvestCpu"
printf '  Load / harvester        %.2f      %.2f\n' "$(echo "$load / $harvest" | bc -l)" \
    "$(echo "$loadCpu / $harvestCpu" | bc -l)"
