#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/
# (clang from Debian: `scripts/install-deps.sh --fuzz`): the pattern engine's, the HTML label's
# markup routine's, the settings-file format's (profile reader and editor) and the harvester's
# decoding stage's (with the scanning core and libarchive). The settings-file target runs as
#   build-fuzz/profile_fuzz -max_total_time=180 CORPUS_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=all)
clang++ "${flags[@]}" \
    -I "$root/src/pattern" -I "$root/src/pattern/internal" -I "$root/src/base" \
    "$root"/src/pattern/*.cpp "$root"/src/base/*.cpp "$root/fuzz/pattern_fuzz.cpp" \
    -o "$out/pattern_fuzz"
echo "built $out/pattern_fuzz"
clang++ "${flags[@]}" \
    -I "$root/src/about" "$root"/src/about/Markup*.cpp "$root/fuzz/markup_fuzz.cpp" \
    -o "$out/markup_fuzz"
echo "built $out/markup_fuzz"
clang++ "${flags[@]}" \
    -I "$root/src/mail" -I "$root/src/mail/internal" \
    "$root"/src/mail/Profile{Lines,Reader,Editor}.cpp "$root/fuzz/profile_fuzz.cpp" \
    -o "$out/profile_fuzz"
echo "built $out/profile_fuzz"
clang++ "${flags[@]}" \
    -I "$root/src/decode" -I "$root/src/decode/internal" -I "$root/src/scan" \
    -I "$root/src/scan/internal" -I "$root/src/pattern" -I "$root/src/pattern/internal" \
    -I "$root/src/base" \
    "$root"/src/decode/*.cpp "$root"/src/scan/*.cpp "$root"/src/pattern/*.cpp "$root"/src/base/*.cpp \
    "$root/fuzz/decode_fuzz.cpp" -larchive -lz -pthread \
    -o "$out/decode_fuzz"
echo "built $out/decode_fuzz"
