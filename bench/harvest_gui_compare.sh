#!/usr/bin/env bash
# The GUI path against the command-line harvester on the same file: Load of ADDRESSES distinct
# addresses into the list (view and status label shown, offscreen) and Select Matching Emails of the
# same file, beside `quillmere-harvest FILE`. The goal is a load within twice the harvester's time
# and a selection in linear time (try 250000, 500000 and 1000000).
#
#   make bench && bench/harvest_gui_compare.sh [ADDRESSES]
set -euo pipefail
cd "$(dirname "$0")/.."

addresses=${1:-1000000}
build=${BUILD_DIR:-build-bench}
file=bench/generated/gui-$addresses.txt
mkdir -p bench/generated

"$build/bench/quillmere-harvest-gui-bench" "$addresses" "$file"
start=$(date +%s.%N)
"$build/tools/quillmere-harvest" "$file" >/dev/null
end=$(date +%s.%N)
echo "quillmere-harvest: $(echo "$end - $start" | bc) s"
