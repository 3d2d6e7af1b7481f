#!/usr/bin/env bash
# quillmere-harvest against its peers on every corpus shape, side by side in one run: ripgrep,
# GNU grep (-E and -P) and Python's re, each with and without de-duplication, and the memchr floor.
# Checks that every tool that finishes finds the same set of distinct addresses (letter case
# ignored) and writes the figures to docs/performance.md (or OUT).
#
#   make bench && bench/peers.sh
#
# Sizes in MiB, all configurable for a quick run (MAIL_MB=20 MANY_MB=10 BINARY_MB=10 SHAPE_MB=2
# RUNS=3 bench/peers.sh):
#   MAIL_MB (200), MANY_MB (100: the mail-like text cut into 8 KiB files in one folder),
#   BINARY_MB (100), SHAPE_MB (20: the one-line shapes; run-break-x@y is 23/20 of it, its run
#   20/23 of that), RUNS (7, the median is taken), PEER_LIMIT (seconds a peer may take once before
#   it is left out, 60), JOBS (the -j N figure, default the number of cores), KINDS (the corpora).
# Corpora are written once to bench/generated/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."

mail_mb=${MAIL_MB:-200}
MANY_MB=${MANY_MB:-100}
binary_mb=${BINARY_MB:-100}
shape_mb=${SHAPE_MB:-20}
runs=${RUNS:-7}
limit=${PEER_LIMIT:-60}
jobs=${JOBS:-$(nproc)}
out=${OUT:-docs/performance.md}
source bench/common.sh
floor=$build/bench/quillmere-memchr-floor

need_built "$harvest" "$make_corpus" "$floor"
need_commands hyperfine rg grep python3 timeout

pattern='[_a-zA-Z0-9.-]+@[_a-zA-Z0-9-]+(\.[_a-zA-Z0-9-]+)+'
dedupe="awk '!seen[tolower(\$0)]++'"
python_script=$generated/peers-findall.py
cat >"$python_script" <<'PY'
import os, re, sys
path = sys.argv[2]
paths = [path] if os.path.isfile(path) else sorted(
    os.path.join(folder, name) for folder, _, names in os.walk(path) for name in names)
pattern = re.compile(rb'[_a-zA-Z0-9.-]+@[_a-zA-Z0-9-]+(?:\.[_a-zA-Z0-9-]+)+')
found = [a for p in paths for a in pattern.findall(open(p, 'rb').read())]
if sys.argv[1] == 'dedupe':
    seen = set()
    found = [a for a in found if not (a.lower() in seen or seen.add(a.lower()))]
sys.stdout.buffer.write(b''.join(a + b'\n' for a in found))
PY

corpus() { # kind megabytes -> path
    local path="$generated/$1-$2MB.txt"
    [ -f "$path" ] || "$make_corpus" "$1" "$2" "$path"
    echo "$path"
}

distinct() { tr -d '\r' | tr 'A-Z' 'a-z' | LC_ALL=C sort -u; }

# name|command (FILE stands for the corpus, FLAG for --binary where it applies)
tools=(
    "quillmere-harvest -j 1|$harvest -j 1 FLAG RFLAG FILE"
    "quillmere-harvest -j $jobs|$harvest -j $jobs FLAG RFLAG FILE"
    "rg -o -a --no-unicode|rg -o -a --no-unicode --no-line-number --no-filename '$pattern' FILE"
    "rg -o -a --no-unicode + dedupe|rg -o -a --no-unicode --no-line-number --no-filename '$pattern' FILE | $dedupe"
    "grep -aoE|LC_ALL=C grep -aohE RFLAG '$pattern' FILE | cat"
    "grep -aoE + dedupe|LC_ALL=C grep -aohE RFLAG '$pattern' FILE | $dedupe"
    "grep -aoP|LC_ALL=C grep -aohP RFLAG '$pattern' FILE | cat"
    "grep -aoP + dedupe|LC_ALL=C grep -aohP RFLAG '$pattern' FILE | $dedupe"
    "python re.findall|python3 $python_script all FILE"
    "python re.findall + dedupe|python3 $python_script dedupe FILE"
)

report=$(mktemp)
machine="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo) GB"
load=$(cut -d' ' -f1-3 /proc/loadavg)

measure() { # label file-or-folder flag
    local label=$1 file=$2 flag=${3:-} rflag=
    local bytes
    bytes=$(find "$file" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
    [ -d "$file" ] && rflag=-r
    echo "== $label ($bytes bytes)" >&2
    find "$file" -type f -exec cat {} + >/dev/null # into the page cache
    local ours
    ours=$(mktemp)
    "$harvest" -j 1 $flag $rflag "$file" | tail -n +2 | cut -d, -f2- | distinct >"$ours" || true
    local rows=() fastest_peer=0 ours_rate=0 ours_parallel=0
    for entry in "${tools[@]}"; do
        local name=${entry%%|*} command=${entry#*|}
        command=${command//RFLAG/$rflag}
        command=${command//FLAG/$flag}
        command=${command//FILE/"'$file'"}
        local theirs status=0
        theirs=$(mktemp)
        if [[ $name == quillmere-harvest* ]]; then
            timeout "$limit" bash -c "$command" | tail -n +2 | cut -d, -f2- | distinct >"$theirs" || status=$?
        else
            timeout "$limit" bash -c "$command" | distinct >"$theirs" || status=$?
        fi
        if [ "$status" = 124 ]; then
            rows+=("| $name | over $limit s | |")
            rm -f "$theirs"
            continue
        fi
        if ! cmp -s "$ours" "$theirs"; then
            rows+=("| $name | different addresses ($(wc -l <"$theirs") vs $(wc -l <"$ours")) | |")
            rm -f "$theirs"
            continue
        fi
        rm -f "$theirs"
        local json
        json=$(mktemp)
        hyperfine -i --warmup 1 --runs "$runs" --export-json "$json" --style none \
            "$command >/dev/null" >/dev/null 2>&1
        local rate
        rate=$(python3 -c "import json,sys; r=json.load(open('$json'))['results'][0]; print('%.0f' % ($bytes/1e6/r['median']))")
        rm -f "$json"
        rows+=("| $name | $rate | |")
        case $name in
        "quillmere-harvest -j 1") ours_rate=$rate ;;
        "quillmere-harvest -j $jobs") ours_parallel=$rate ;;
        *) [ "$rate" -gt "$fastest_peer" ] && fastest_peer=$rate ;;
        esac
    done
    local floor_rate=-
    [ -f "$file" ] && floor_rate=$("$floor" "$file" "$runs" 2>/dev/null)
    {
        echo "### $label"
        echo
        echo "$bytes bytes; $(wc -l <"$ours") distinct addresses, found alike by every tool listed with a figure."
        echo
        echo "| Tool | MB/s (median of $runs) | |"
        echo "|---|---:|---|"
        printf '%s\n' "${rows[@]}"
        echo "| memchr for \"@\" (floor, file in memory) | $floor_rate | |"
        echo
        if [ "$fastest_peer" -gt 0 ]; then
            echo "Ratio to the fastest peer: -j 1 $(echo "scale=2; $ours_rate / $fastest_peer" | bc), -j $jobs $(echo "scale=2; $ours_parallel / $fastest_peer" | bc)."
            echo
        fi
    } >>"$report"
    rm -f "$ours"
}

# The mail corpus cut into files of 8 KiB in one folder: many small files.
many_files() { # megabytes -> folder
    local folder="$generated/many-files-$1MB"
    if [ ! -d "$folder" ]; then
        mkdir -p "$folder"
        split -b 8192 -a 5 "$(corpus mail "$1")" "$folder/mail."
    fi
    echo "$folder"
}

for kind in ${KINDS:-mail many-files binary run-break-address run-break-x@y dotted-domain at-repeated letters-then-at-break}; do
    case $kind in
    many-files) measure "a folder of 8 KiB files cut from the mail-like text, $MANY_MB MiB" "$(many_files "$MANY_MB")" ;;
    mail) measure "mail-like text, $mail_mb MiB" "$(corpus mail "$mail_mb")" ;;
    binary) measure "random binary with addresses, $binary_mb MiB (--binary)" "$(corpus binary "$binary_mb")" --binary ;;
    run-break-x@y)
        size=$(echo "$shape_mb * 23 / 20" | bc -l | sed 's/0*$//; s/\.$//')
        measure "$kind, $size MiB" "$(corpus "$kind" "$size")" ;;
    *) measure "$kind, $shape_mb MiB" "$(corpus "$kind" "$shape_mb")" ;;
    esac
done

{
    echo "# Performance: quillmere-harvest and its peers"
    echo
    echo "Written by \`bench/peers.sh\` ($(date -u '+%Y-%m-%d %H:%M UTC')). Machine: $machine."
    echo "Load average when the run started: $load."
    echo "Command: \`MAIL_MB=$mail_mb MANY_MB=$MANY_MB BINARY_MB=$binary_mb SHAPE_MB=$shape_mb RUNS=$runs JOBS=$jobs bench/peers.sh\`."
    echo
    echo "MB/s is 10^6 bytes of the corpus per second of wall time, files in the page cache, output"
    echo "to /dev/null. The peers search with \`$pattern\`; \"+ dedupe\" keeps each address once"
    echo "(letter case ignored) as quillmere-harvest does. A tool whose distinct addresses differ is"
    echo "listed without a figure; one that takes over PEER_LIMIT seconds once is not timed. GNU grep"
    echo 'writes into `| cat`: with its output on /dev/null it stops at the first match.'
    echo
    cat "$report"
} >"$out"
rm -f "$report"
echo "wrote $out" >&2
