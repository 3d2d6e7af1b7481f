#!/usr/bin/env bash
# Processor time (user + system) of `quillmere-harvest -j 1` against `rg -o -a --no-unicode` on
# each corpus shape: the two run in turn RUNS times and the median of each is shown with the
# ratio rg / quillmere-harvest (above 1: quillmere-harvest needs less). On a machine shared with
# other work, processor time moves far less than wall time, so this is the figure to compare
# single-core speed by; bench/peers.sh gives the wall-time figures.
#
#   make bench && bench/cpu-time.sh
#
# Settings: MAIL_MB (100), SHAPE_MB (20; run-break-x@y is 23/20 of it), BINARY_MB (20),
# RUNS (21), KINDS (the corpora, as bench/peers.sh names them), BUILD_DIR (build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."

mail_mb=${MAIL_MB:-100}
shape_mb=${SHAPE_MB:-20}
binary_mb=${BINARY_MB:-20}
runs=${RUNS:-21}
source bench/common.sh

need_built "$harvest" "$make_corpus"
need_commands perf rg bc

pattern='[_a-zA-Z0-9.-]+@[_a-zA-Z0-9-]+(\.[_a-zA-Z0-9-]+)+'

corpus() { # kind megabytes -> path
    local path="$generated/$1-$2MB.txt"
    [ -f "$path" ] || "$make_corpus" "$1" "$2" "$path"
    echo "$path"
}

cpu_ms() { # command... -> milliseconds of processor time of one run (finding nothing is no error)
    { perf stat -x, -e task-clock "$@" 2>&1 >/dev/null || true; } | awk -F, '/task-clock/ { print $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs runs, milliseconds of CPU time."
printf '%-24s %12s %12s %8s\n' shape harvest-j1 rg ratio
for kind in ${KINDS:-mail binary run-break-address run-break-x@y dotted-domain at-repeated letters-then-at-break}; do
    flag=()
    case $kind in
    mail) file=$(corpus mail "$mail_mb") ;;
    binary) file=$(corpus binary "$binary_mb") flag=(--binary) ;;
    run-break-x@y) file=$(corpus "$kind" "$(echo "$shape_mb * 23 / 20" | bc -l | sed 's/0*$//; s/\.$//')") ;;
    *) file=$(corpus "$kind" "$shape_mb") ;;
    esac
    cat "$file" >/dev/null # into the page cache
    ours=() theirs=()
    for _ in $(seq "$runs"); do
        ours+=("$(cpu_ms "$harvest" -j 1 "${flag[@]}" "$file")")
        theirs+=("$(cpu_ms rg -o -a --no-unicode --no-line-number --no-filename "$pattern" "$file")")
    done
    a=$(printf '%s\n' "${ours[@]}" | median)
    b=$(printf '%s\n' "${theirs[@]}" | median)
    printf '%-24s %12.2f %12.2f %8.2f\n' "$kind" "$a" "$b" "$(echo "$b / $a" | bc -l)"
done
