// libFuzzer target for the decoding stage of quillmere-harvest --decode: the input is a file of
// any kind (archive, compressed stream, UTF-16, mail, PDF or plain bytes). It is decoded and
// scanned twice, once with the usual blocks on a helper thread and once with tiny ones on the
// calling thread, and both runs must find the same matches and report the same problems: neither
// the blocks nor the hand-off between threads may change what is found. Every match must look like
// an address. The decoded total is capped low so a decompression bomb costs a moment, not minutes.
// Crashes, sanitizer reports, hangs, memory past the limit and failed checks are findings.
#include "DecodingScanner.h"
#include "PatternEngine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Outcome {
    std::vector<std::string> matches;
    std::vector<std::string> problems;
};

Outcome Decode(std::string_view bytes, std::size_t blockSize, bool onAHelperThread)
{
    static quillmere::TPattern* const engine = [] {
        auto* prepared = new quillmere::TPattern;
        quillmere::PrepareAddressEngine(*prepared);
        return prepared;
    }();
    quillmere::DecodeOptions options;
    options.decodedLimit = std::uint64_t { 1 } << 20;
    options.blockSize = blockSize;
    options.handOffFrom = onAHelperThread ? 0 : UINT64_MAX;
    Outcome outcome;
    quillmere::DecodingScanner scanner(options);
    scanner.ScanBytes(
        bytes, "input", *engine,
        [&](std::string_view match) {
            Check(match.find('@') != std::string_view::npos);
            outcome.matches.emplace_back(match);
        },
        [&](const std::string& message) { outcome.problems.push_back(message); });
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Outcome usual = Decode(bytes, quillmere::kScanPieceSize, true);
    const Outcome tiny = Decode(bytes, 64, false);
    Check(usual.matches == tiny.matches);
    Check(usual.problems == tiny.problems);
    return 0;
}
