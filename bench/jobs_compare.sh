#!/usr/bin/env bash
# quillmere-harvest -j 1 against -j N on the corpus shapes of bench/peers.sh: wall time AND the
# CPU time of all threads (perf's task-clock), runs of the two interleaved so that a load that
# comes and goes weighs on both alike, and a check that both write the same bytes. On a shared
# machine the wall ratio is only what the other programs left over; the CPU figures show whether
# -j N does more work than -j 1 (it should not: the extra thread only takes work off the first).
#
#   make bench && bench/jobs_compare.sh
#
# RUNS (9, the minimum and the median are shown), JOBS (default the number of cores), KINDS (the
# corpora, as in peers.sh), MAIL_MB (200), MANY_MB (100), SHAPE_MB (20). Corpora are shared with
# peers.sh in bench/generated/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-9}
jobs=${JOBS:-$(nproc)}
mail_mb=${MAIL_MB:-200}
many_mb=${MANY_MB:-100}
shape_mb=${SHAPE_MB:-20}
source bench/common.sh

need_built "$harvest" "$make_corpus"
need_commands perf

corpus() { # kind megabytes -> path
    local path="$generated/$1-$2MB.txt"
    [ -f "$path" ] || "$make_corpus" "$1" "$2" "$path"
    echo "$path"
}

many_files() { # megabytes -> folder (as peers.sh makes it)
    local folder="$generated/many-files-$1MB"
    if [ ! -d "$folder" ]; then
        mkdir -p "$folder.tmp"
        split -b 8192 -a 5 "$(corpus mail "$1")" "$folder.tmp/mail."
        mv "$folder.tmp" "$folder"
    fi
    echo "$folder"
}

# CPU milliseconds and wall milliseconds of one run (a corpus without addresses exits with 1).
measure_once() {
    { perf stat -x, -e task-clock,duration_time "$@" 2>&1 >/dev/null || true; } \
        | awk -F, '/task-clock/ { cpu = $1 } /duration_time/ { wall = $1 / 1e6 } END { print cpu, wall }'
}

min_median() { # column -> "min median"
    sort -n -k"$1" | awk -v c="$1" '{ v[NR] = $c } END { printf "%.1f %.1f", v[1], v[int((NR + 1) / 2)] }'
}

printf '| Corpus | -j | CPU ms (min / median) | wall ms (min / median) |\n|---|---:|---:|---:|\n'
for kind in ${KINDS:-mail many-files dotted-domain at-repeated letters-then-at-break}; do
    case $kind in
    mail) input=$(corpus mail "$mail_mb") flags=() ;;
    many-files) input=$(many_files "$many_mb") flags=(-r) ;;
    *) input=$(corpus "$kind" "$shape_mb") flags=() ;;
    esac
    cmp -s <("$harvest" -j 1 "${flags[@]}" "$input") <("$harvest" -j "$jobs" "${flags[@]}" "$input") \
        || { echo "$kind: -j $jobs writes other bytes than -j 1" >&2; exit 1; }
    one=$(mktemp) many=$(mktemp)
    for _ in $(seq "$runs"); do
        measure_once "$harvest" -j 1 "${flags[@]}" "$input" >>"$one"
        measure_once "$harvest" -j "$jobs" "${flags[@]}" "$input" >>"$many"
    done
    for j in 1 "$jobs"; do
        file=$one
        [ "$j" = 1 ] || file=$many
        read -r cpu_min cpu_median <<<"$(min_median 1 <"$file")"
        read -r wall_min wall_median <<<"$(min_median 2 <"$file")"
        printf '| %s | %s | %s / %s | %s / %s |\n' "$kind" "$j" "$cpu_min" "$cpu_median" "$wall_min" "$wall_median"
    done
    rm -f "$one" "$many"
done
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC')"
