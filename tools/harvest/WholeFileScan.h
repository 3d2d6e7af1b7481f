#pragma once

#include "BlockScanner.h"
#include "DecodingScanner.h"
#include "HarvestOptions.h"
#include "PatternEngine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quillmere {

// Harvests whole input files as the command line asks: their bytes as they are, or decoded with
// --decode. One engine and one pair of scanners serve every file of a run.
class WholeFileScan {
public:
    explicit WholeFileScan(const HarvestOptions& options);

    using ProblemHandler = std::function<void(const std::string& message)>;
    using BytesHandler = std::function<void(std::uint64_t newBytes)>;

    // Scans the file at `path` ("-": standard input) to its end. Problems of the file (it cannot
    // be read, a member cannot be decoded) go to `onProblem`, the bytes read to `onBytes` as
    // each block is done.
    void Scan(const std::string& path, const MatchHandler& onMatch, const ProblemHandler& onProblem,
        const BytesHandler& onBytes);

    // The prepared engine, for scans of other kinds (a byte range of a file).
    TPattern& Engine() { return m_engine; }

private:
    bool m_decode;
    TPattern m_engine;
    BlockScanner m_scanner;
    DecodingScanner m_decoder;
};

} // namespace quillmere
