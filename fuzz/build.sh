#!/usr/bin/env bash
# Builds the pattern engine's libFuzzer target with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (clang from Debian: `scripts/install-deps.sh --fuzz`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$root/src/pattern" -I "$root/src/pattern/internal" -I "$root/src/base" "$root"/src/pattern/*.cpp "$root"/src/base/*.cpp \
    "$root/fuzz/pattern_fuzz.cpp" \
    -o "$out/pattern_fuzz"
echo "built $out/pattern_fuzz"
