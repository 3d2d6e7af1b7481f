#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/
# (clang from Debian: `scripts/install-deps.sh --fuzz`): the pattern engine's and the HTML label's
# markup routine's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=all)
clang++ "${flags[@]}" \
    -I "$root/src/pattern" -I "$root/src/base" "$root"/src/pattern/*.cpp "$root"/src/base/*.cpp \
    "$root/fuzz/pattern_fuzz.cpp" \
    -o "$out/pattern_fuzz"
echo "built $out/pattern_fuzz"
clang++ "${flags[@]}" \
    -I "$root/src/about" "$root"/src/about/Markup*.cpp "$root/fuzz/markup_fuzz.cpp" \
    -o "$out/markup_fuzz"
echo "built $out/markup_fuzz"
