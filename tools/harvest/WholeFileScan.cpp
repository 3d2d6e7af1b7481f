/*
 * Opens one input, standard input for "-", and runs it through the raw block scanner or, with
 * decoding on, the decoding scanner, both sharing one prepared engine. Cumulative per-block byte
 * counts become deltas for onBytes. An input that cannot be opened is reported to onProblem
 * instead of thrown.
 */
#include "WholeFileScan.h"

#include "InputFile.h"

namespace quillmere {

WholeFileScan::WholeFileScan(const HarvestOptions& options)
    : m_decode(options.decode)
    , m_scanner(BlockScanOptionsOf(options))
    , m_decoder(DecodeOptionsOf(options))
{
    PrepareAddressEngine(m_engine);
}

void WholeFileScan::Scan(const std::string& path, const MatchHandler& onMatch,
    const ProblemHandler& onProblem, const BytesHandler& onBytes)
{
    try {
        InputFile file = path == "-" ? InputFile::StandardInput() : InputFile::Open(path);
        std::uint64_t before = 0;
        BlockScanner::Listeners listeners;
        // bytesRead is a running total, so each block reports only its growth: totals 4096 then
        // 8192 give 4096 twice.
        listeners.afterBlock = [&](std::uint64_t bytesRead) {
            onBytes(bytesRead - before);
            before = bytesRead;
        };
        // The one place an input's bytes are obtained: as they are, or decoded.
        if (m_decode)
            m_decoder.Scan(file, m_engine, onMatch, onProblem, listeners);
        else
            m_scanner.Scan(file, m_engine, onMatch, listeners);
    } catch (const FileOpenError& error) {
        onProblem(error.what());
    }
}

} // namespace quillmere
