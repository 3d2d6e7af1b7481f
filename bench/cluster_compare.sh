#!/usr/bin/env bash
# What the Dask engine costs: the seeded mail corpus (one large file) and a folder of many small
# files through quillmere-cluster with 1 and 2 local workers, against quillmere-harvest alone.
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
build=${BUILD_DIR:-build-bench}
harvest=$(realpath "$build/tools/quillmere-harvest")
make_corpus=$build/bench/quillmere-make-corpus
driver=$(realpath tools/cluster/quillmere-cluster)
generated=bench/generated
mkdir -p "$generated"

for tool in "$harvest" "$make_corpus"; do
    [ -x "$tool" ] || { echo "missing $tool: run 'make bench' first" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "missing hyperfine: run 'make bench' first" >&2; exit 1; }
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

compare() { # description harvester-arguments...
    local quoted
    quoted=$(printf ' %q' "${@:2}")
    hyperfine --runs "$runs" --warmup 1 --export-markdown "$generated/cluster-$1.md" \
        -n "quillmere-harvest" "$harvest$quoted >/dev/null" \
        -n "quillmere-cluster, 1 worker" \
        "$driver --workers 1 ${parts[*]}$quoted >/dev/null 2>&1" \
        -n "quillmere-cluster, 2 workers" \
        "$driver --workers 2 ${parts[*]}$quoted >/dev/null 2>&1"
}

check "${corpus_mb} MB corpus" "$big"
check "$small_files small files" -r "$folder"
compare "corpus" "$big"
compare "small-files" -r "$folder"
# The engine's fixed cost: a local cluster started and stopped around a tiny job.
tiny=$generated/tiny.txt
echo "a@b.cc" >"$tiny"
compare "tiny" "$tiny"
echo "tables: $generated/cluster-{corpus,small-files,tiny}.md"
