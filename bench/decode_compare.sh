#!/usr/bin/env bash
# Times quillmere-harvest --decode against its plain twins, and checks that both write the same
# CSV byte for byte:
#   1. a gzip of the seeded mail corpus: `quillmere-harvest -z corpus.gz` against
#      `zcat corpus.gz | quillmere-harvest -`;
#   2. a zip of many small text members: `quillmere-harvest -z small.zip` against
#      `quillmere-harvest -r` over the same files unpacked, with its default threads (one per
#      core) and with one (`-j 1`); the decoding run uses two threads at most.
#
#   make bench && bench/decode_compare.sh [MAIL_MB] [MEMBERS]
#
# RUNS sets hyperfine's runs (default 5). The inputs are written once to bench/generated/ and
# reused. Figures: docs/decoding.md.
set -euo pipefail
cd "$(dirname "$0")/.."

mail_mb=${1:-200}
members=${2:-10000}
source bench/common.sh
need_built "$harvest" "$make_corpus"
need_commands hyperfine gzip zcat /usr/bin/python3

same_output() { # label command-a command-b
    if cmp -s <(bash -c "$2") <(bash -c "$3"); then
        echo "$1: the same CSV"
    else
        echo "$1: THE CSVs DIFFER" >&2
        exit 1
    fi
}

# 1. The mail corpus, gzip-compressed.
corpus=$generated/mail-${mail_mb}MB.txt
[ -f "$corpus" ] || "$make_corpus" mail "$mail_mb" "$corpus"
gz=$corpus.gz
[ -f "$gz" ] || gzip -6 -k -c "$corpus" >"$gz"
echo "## gzip of the mail corpus ($(du -m "$corpus" | cut -f1) MB, $(du -m "$gz" | cut -f1) MB compressed)"
same_output "gzip" "$harvest -z '$gz'" "zcat '$gz' | $harvest -"
hyperfine --warmup 1 --runs "${RUNS:-5}" \
    -n "quillmere-harvest -z corpus.gz" "$harvest -z '$gz' >/dev/null" \
    -n "zcat corpus.gz | quillmere-harvest -" "zcat '$gz' | $harvest - >/dev/null" \
    -n "quillmere-harvest corpus (uncompressed)" "$harvest '$corpus' >/dev/null"

# 2. Many small members: the corpus cut into pieces at line ends, zipped in path order.
folder=$generated/small-$members
zip=$generated/small-$members.zip
if [ ! -f "$zip" ]; then
    /usr/bin/python3 - "$corpus" "$folder" "$zip" "$members" <<'PY'
import os, sys, zipfile
corpus, folder, zip_path, members = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
os.makedirs(folder, exist_ok=True)
with open(corpus, "rb") as source:
    data = source.read(members * 2048 + 65536)
names = []
start = 0
for i in range(members):
    end = data.index(b"\n", start + 1500) + 1
    name = "m%05d.txt" % i
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data[start:end])
    names.append(name)
    start = end
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as archive:
    for name in sorted(names):
        archive.write(os.path.join(folder, name), name)
PY
fi
echo "## zip of $members small members ($(du -m "$zip" | cut -f1) MB; unpacked $(du -sm "$folder" | cut -f1) MB)"
same_output "zip" "$harvest -z '$zip'" "$harvest -r '$folder'"
hyperfine --warmup 1 --runs "${RUNS:-5}" \
    -n "quillmere-harvest -z small.zip" "$harvest -z '$zip' >/dev/null" \
    -n "quillmere-harvest -r unpacked/" "$harvest -r '$folder' >/dev/null" \
    -n "quillmere-harvest -j 1 -r unpacked/" "$harvest -j 1 -r '$folder' >/dev/null"
