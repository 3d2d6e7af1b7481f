#!/usr/bin/env bash
# Runs the pattern fuzzer for the given number of seconds (default 60) on the corpus in
# build-fuzz/corpus, seeded with a few patterns on first use. Findings land in build-fuzz/findings.
# Nested repetitions such as `(a+)+b` backtrack exponentially by design, so a slow input is saved
# as a timeout-* file for inspection and the run goes on; crashes and failed checks stop it.
#   fuzz/run.sh 1800
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${1:-60}"
[ -x "$out/pattern_fuzz" ] || "$root/fuzz/build.sh"
mkdir -p "$out/corpus" "$out/findings"
if [ -z "$(ls -A "$out/corpus")" ]; then
    seed() { printf "$1" > "$out/corpus/seed$2"; }
    seed '\x0e[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+\x00joe@mail.example.com, x@y' 1
    seed '\x0e(a|b)*c\x00aabac' 2
    seed '\x0e((ab){0,3}){2}\x00ababab' 3
    seed '\x1f(?i)[a-\\x{e9}]+?\\1\x00aA\xe9' 4
    seed '\x16^(a(?x) b # c\n)+$\x00ab\r\nab' 5
    seed '\x0e(a?)(\\1){2,}b\x00aab' 6
fi
exec "$out/pattern_fuzz" -fork=1 -ignore_timeouts=1 -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$out/findings/" "$out/corpus"
