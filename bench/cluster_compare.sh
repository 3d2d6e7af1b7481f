#!/usr/bin/env bash
# What the Dask engine costs: the seeded mail corpus (one large file) and a folder of many small
# files through quillmere-cluster with a local cluster of 1 and 2 workers and with a running
# cluster of 2, against quillmere-harvest alone and against the parts run by xargs.
# Every run's output is checked to be byte for byte the harvester's before anything is timed.
#
#   make bench && bench/cluster_compare.sh [CORPUS_MB] [SMALL_FILES]
#
# RUNS sets hyperfine's runs per command (default 3); PARTS the driver's --parts (default: its
# own choice, twice the workers). The corpora are written once to bench/generated/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."

corpus_mb=${1:-200}
small_files=${2:-10000}
runs=${RUNS:-3}
source bench/common.sh
driver=$(realpath tools/cluster/quillmere-cluster)

need_built "$harvest" "$make_corpus"
harvest=$(realpath "$harvest") # the workers run it from their own folders
need_commands hyperfine
/usr/bin/python3 -c 'import distributed' 2>/dev/null \
    || { echo "missing python3-distributed: run scripts/install-deps.sh" >&2; exit 1; }

big=$generated/mail-${corpus_mb}MB.txt
[ -f "$big" ] || "$make_corpus" mail "$corpus_mb" "$big"

# The small files: a 20 MB mail corpus cut at line ends into SMALL_FILES files of about 2 KB.
folder=$generated/mail-small-$small_files
if [ ! -d "$folder" ]; then
    source=$generated/mail-20MB.txt
    [ -f "$source" ] || "$make_corpus" mail 20 "$source"
    mkdir -p "$folder.tmp"
    split -n "l/$small_files" -a 5 -d "$source" "$folder.tmp/mail-"
    mv "$folder.tmp" "$folder"
fi

parts=()
[ -n "${PARTS:-}" ] && parts=(--parts "$PARTS")
export QUILLMERE_HARVEST=$harvest

check() { # description harvester-arguments...
    local expected actual
    expected=$(mktemp) actual=$(mktemp)
    "$harvest" "${@:2}" >"$expected" || [ $? -eq 1 ]
    for workers in 1 2; do
        "$driver" --workers "$workers" "${parts[@]}" "${@:2}" >"$actual" 2>/dev/null || [ $? -eq 1 ]
        cmp -s "$expected" "$actual" \
            || { echo "$1: the driver with $workers worker(s) differs from one run" >&2; exit 1; }
    done
    echo "$1: the driver's output is byte for byte the harvester's ($(wc -l <"$expected") lines)"
    rm -f "$expected" "$actual"
}

# A running cluster of 2 worker processes (dask-scheduler and dask-worker, as on real machines), so
# that the driver's cost per run shows without the start of a local cluster.
cluster_dir=$(mktemp -d)
cleanup() {
    [ -n "${worker_pid:-}" ] && kill "$worker_pid" 2>/dev/null
    [ -n "${scheduler_pid:-}" ] && kill "$scheduler_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$cluster_dir"
}
trap cleanup EXIT
dask-scheduler --scheduler-file "$cluster_dir/scheduler.json" --port 0 --no-dashboard \
    >"$cluster_dir/scheduler.log" 2>&1 &
scheduler_pid=$!
while [ ! -s "$cluster_dir/scheduler.json" ]; do sleep 0.1; done
dask-worker --scheduler-file "$cluster_dir/scheduler.json" --nworkers 2 --nthreads 1 \
    --no-dashboard >"$cluster_dir/worker.log" 2>&1 &
worker_pid=$!
address=$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["address"])' \
    "$cluster_dir/scheduler.json")
/usr/bin/python3 -c 'import sys; from distributed import Client
Client(sys.argv[1]).wait_for_workers(2, timeout=60)' "$address"

# The parts and the merge alone, two at a time by xargs: what cutting and merging cost without any
# engine.
parts_alone() { # harvester-arguments...
    local quoted
    quoted=$(printf ' %q' "$@")
    echo "lists=\$(mktemp -d) && seq 1 4 | xargs -P 2 -I K sh -c '$harvest --part K/4$quoted > \$lists/K.list' && $harvest --merge \$lists/*.list >/dev/null; rm -rf \$lists"
}

# Harvesters that take -j (threads) are timed with -j 2 too: what one machine's second core gives.
threads=()
if "$harvest" --help | grep -q -- '-j N'; then
    threads=(-n "quillmere-harvest -j 2")
fi

compare() { # description harvester-arguments...
    local quoted
    quoted=$(printf ' %q' "${@:2}")
    local with_threads=()
    [ ${#threads[@]} -gt 0 ] && with_threads=("${threads[@]}" "$harvest -j 2$quoted >/dev/null")
    hyperfine --runs "$runs" --warmup 1 --export-markdown "$generated/cluster-$1.md" \
        -n "quillmere-harvest" "$harvest$quoted >/dev/null" "${with_threads[@]}" \
        -n "4 parts by xargs -P 2, then --merge" "$(parts_alone "${@:2}")" \
        -n "quillmere-cluster, local cluster of 1 worker" \
        "$driver --workers 1 ${parts[*]}$quoted >/dev/null 2>&1" \
        -n "quillmere-cluster, local cluster of 2 workers" \
        "$driver --workers 2 ${parts[*]}$quoted >/dev/null 2>&1" \
        -n "quillmere-cluster, running cluster of 2 workers" \
        "$driver --scheduler $address ${parts[*]}$quoted >/dev/null 2>&1"
}

check "${corpus_mb} MB corpus" "$big"
check "$small_files small files" -r "$folder"
compare "corpus" "$big"
compare "small-files" -r "$folder"
# The engine's fixed cost: a tiny job.
tiny=$generated/tiny.txt
echo "a@b.cc" >"$tiny"
compare "tiny" "$tiny"
echo "tables: $generated/cluster-{corpus,small-files,tiny}.md"
