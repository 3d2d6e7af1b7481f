#!/usr/bin/env bash
# Runs a fuzzer for the given number of seconds (default 60) on its corpus in
# build-fuzz/corpus (pattern) or build-fuzz/corpus-markup (markup), seeded with a few inputs on
# first use. Findings land in build-fuzz/findings.
# Nested repetitions such as `(a+)+b` backtrack exponentially by design, so a slow pattern is saved
# as a timeout-* file for inspection and the run goes on; crashes and failed checks stop it. The
# markup routine is linear, so there a timeout is a finding like a crash.
#   fuzz/run.sh 1800            # the pattern engine
#   fuzz/run.sh 600 markup      # the HTML label's markup routine
#   fuzz/run.sh 1800 decode     # the harvester's decoding stage (archives, mail, UTF-16, PDF)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${1:-60}"
target="${2:-pattern}"
[ -x "$out/${target}_fuzz" ] || "$root/fuzz/build.sh"
mkdir -p "$out/findings"
if [ "$target" = markup ]; then
    corpus="$out/corpus-markup"
    mkdir -p "$corpus"
    if [ -z "$(ls -A "$corpus")" ]; then
        seed() { printf '%s' "$1" > "$corpus/seed$2"; }
        seed '((<a href = "http://example.com/p"><b>Title</b></a> - first half<br>second half' 1
        seed '##<al center>mid<al right>right<hr size=3>x<hr><font color=#FF0000 bgcolor=clnone size=4>big</f>' 2
        seed '  &amp;lt;b&amp;gt; &lt;b&gt; <br/>bold <ind=20>in <i>it</i><u>u</u><s>s</s>' 3
        seed '!!<a href=mailto:x@y>m</a><font bgcolor="clRed" color='"'"'clBlue'"'"'>c</font><ind=x><font color=zz>' 4
    fi
    exec "$out/markup_fuzz" -fork=1 -max_total_time="$seconds" -timeout=10 -max_len=65536 \
        -rss_limit_mb=2048 -artifact_prefix="$out/findings/" "$corpus"
fi
if [ "$target" = decode ]; then
    # Seeds: every format the stage opens, a zip of zips, a gzip of many zeros (a bomb in small),
    # UTF-16 of odd length, a mail with encoded parts, a PDF with a Flate stream.
    corpus="$out/corpus-decode"
    mkdir -p "$corpus"
    [ -n "$(ls -A "$corpus")" ] || /usr/bin/python3 "$root/fuzz/decode_seeds.py" "$corpus"
    exec "$out/decode_fuzz" -fork=1 -max_total_time="$seconds" -timeout=20 -max_len=262144 \
        -rss_limit_mb=2048 -artifact_prefix="$out/findings/" "$corpus"
fi
mkdir -p "$out/corpus"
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
