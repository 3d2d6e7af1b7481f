#!/usr/bin/env bash
# Harvests the seeded corpora with quillmere-harvest and with the usual peers side by side
# (GNU grep, ripgrep, Python's re), checks that every tool finds the same set of distinct addresses
# (letter case ignored), and times them with hyperfine.
#
#   make bench && bench/harvest_compare.sh [MAIL_MB] [BINARY_MB] [ADVERSARIAL_MB]
#
# RUNS sets hyperfine's runs per tool (default 5), KINDS the corpora (default all of them, e.g.
# KINDS="at-repeated run-then-bare-at" RUNS=30 for a closer look at the quick ones). The corpora are
# written once to bench/generated/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."

mail_mb=${1:-200}
binary_mb=${2:-100}
adversarial_mb=${3:-20}
source bench/common.sh

need_built "$harvest" "$make_corpus"
need_commands hyperfine rg grep python3

pattern='[_a-zA-Z0-9.-]+@[_a-zA-Z0-9-]+(\.[_a-zA-Z0-9-]+)+'
dedupe="awk '!seen[tolower(\$0)]++'"
python_script=$generated/harvest.py
cat >"$python_script" <<'PY'
import re, sys
seen = set()
data = open(sys.argv[1], 'rb').read()
for address in re.findall(rb'[_a-zA-Z0-9.-]+@[_a-zA-Z0-9-]+(?:\.[_a-zA-Z0-9-]+)+', data):
    key = address.lower()
    if key not in seen:
        seen.add(key)
        sys.stdout.buffer.write(address + b'\n')
PY

corpus() { # kind megabytes -> path
    local path="$generated/$1-$2MB.txt"
    [ -f "$path" ] || "$make_corpus" "$1" "$2" "$path"
    echo "$path"
}

# The distinct addresses of one tool's output, lower-cased and sorted, for the set comparison.
distinct() { tr -d '\r' | tr 'A-Z' 'a-z' | LC_ALL=C sort -u; }

# The command each tool is timed with.
peer_command() { # peer file
    case $1 in
    grep) echo "LC_ALL=C grep -aoE '$pattern' '$2' | $dedupe" ;;
    rg) echo "rg -o -a --no-line-number '$pattern' '$2' | $dedupe" ;;
    python) echo "python3 '$python_script' '$2'" ;;
    esac
}
declare -A peer_name=([grep]="grep -aoE + dedupe" [rg]="rg -o -a + dedupe" [python]="python re.findall")

compare() { # label file [--binary]
    local label=$1 file=$2 flag=${3:-}
    local size_mb
    size_mb=$(du -m "$file" | cut -f1)
    echo "## $label ($size_mb MB)"
    local ours peers_ok=1
    local timed=(-n quillmere-harvest "$harvest $flag '$file' >/dev/null")
    ours=$(mktemp)
    "$harvest" $flag "$file" | tail -n +2 | cut -d, -f2- | distinct >"$ours" || true
    for peer in grep rg python; do
        local theirs status=0
        theirs=$(mktemp)
        # A backtracking peer can take hours on the adversarial files: it gets a time limit and is
        # left out of the timing when it exceeds it.
        timeout "${PEER_LIMIT:-120}" bash -c "$(peer_command $peer "$file")" | distinct >"$theirs" || status=$?
        if [ "$status" = 124 ]; then
            echo "${peer_name[$peer]}: gave up after ${PEER_LIMIT:-120} s (not timed)"
        elif ! cmp -s "$ours" "$theirs"; then
            echo "DIFFERENT address sets: quillmere-harvest vs $peer ($(wc -l <"$ours") vs $(wc -l <"$theirs"))"
            peers_ok=0
        else
            timed+=(-n "${peer_name[$peer]}" "$(peer_command $peer "$file") >/dev/null")
        fi
        rm -f "$theirs"
    done
    [ $peers_ok = 1 ] && echo "Every tool that finished found the same $(wc -l <"$ours") distinct addresses."
    rm -f "$ours"
    # -i: finding nothing (exit status 1) is an answer, not a failure
    hyperfine -i --warmup 1 --runs "${RUNS:-5}" --style basic --export-markdown "$generated/$label.md" \
        "${timed[@]}"
    cat "$generated/$label.md"
    echo
}

for kind in ${KINDS:-mail binary long-run long-run-then-x@y dotted-domain at-repeated run-then-bare-at}; do
    case $kind in
    mail) compare mail "$(corpus mail "$mail_mb")" ;;
    binary) compare binary "$(corpus binary "$binary_mb")" --binary ;;
    *) compare "$kind" "$(corpus "$kind" "$adversarial_mb")" ;;
    esac
done
