#!/usr/bin/env bash
# Builds the libFuzzer targets (the pattern engine, the settings-file format) with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ (clang from Debian:
# `scripts/install-deps.sh --fuzz`). The settings-file target runs as
#   build-fuzz/profile_fuzz -max_total_time=180 CORPUS_FOLDER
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

# The settings-file format (profile reader and editor): standard library only.
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$root/src/mail" -I "$root/src/mail/internal" \
    "$root"/src/mail/Profile{Lines,Reader,Editor}.cpp "$root/fuzz/profile_fuzz.cpp" \
    -o "$out/profile_fuzz"
echo "built $out/profile_fuzz"
