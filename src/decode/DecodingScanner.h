#pragma once

#include "AddressScanner.h"
#include "BlockScanner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quillmere {

class InputFile;
class TPattern;

struct DecodeOptions {
    // Applies to each decoded text on its own: under EndsText a zero byte ends the text of the
    // member it is in, and the next member starts afresh.
    ZeroByteRule zeroBytes = ZeroByteRule::EndsText;
    // The most decoded bytes one file may give; the rest of a file past it is cut off.
    std::uint64_t decodedLimit = std::uint64_t { 16 } << 30;
    std::size_t blockSize = kScanPieceSize;
    // Files of this size or more are decoded on a helper thread while this one scans them (and
    // runs every handler): decompressing and scanning then overlap on two cores.
    std::uint64_t handOffFrom = std::uint64_t { 1 } << 20;
};

// Harvests what files hold rather than their raw bytes: archive and compressed members (zip with
// the office and e-book formats built on it, tar, gzip, bzip2, xz, zstd, 7z; archives inside
// archives), UTF-16 and UTF-8 text converted to the code page, base64 and quoted-printable mail
// parts, compressed PDF streams. The decoded bytes are scanned block by block as they come, never
// held whole, and each member ends on a line break of its own so no address runs from one member
// into the next. Faults of the input (corrupt, truncated or encrypted members, decompression bombs,
// a file past the limit) do not stop the scan: each is handed to the problem handler as a message
// naming the file and the member, and what was decoded before it stays scanned.
//
// Cost: O(decoded bytes); memory: a few blocks per open archive level, a few batches handed from
// the decoding thread to the scanning one, plus what libarchive's decompressors need.
class DecodingScanner {
public:
    explicit DecodingScanner(const DecodeOptions& options = {});
    ~DecodingScanner();

    // A fault of the input, as a whole message: `Decoding "PATH", member "M": REASON`.
    using ProblemHandler = std::function<void(const std::string& message)>;

    // Scans the decoded contents of `file`. Returns the bytes read from the file. Read errors
    // raise FileOpenError, as BlockScanner's do.
    std::uint64_t Scan(InputFile& file, TPattern& engine, const MatchHandler& onMatch,
        const ProblemHandler& onProblem, const BlockScanner::Listeners& listeners = {});

    // The same over bytes in memory, named `label` in messages.
    void ScanBytes(std::string_view bytes, const std::string& label, TPattern& engine,
        const MatchHandler& onMatch, const ProblemHandler& onProblem);

private:
    class Source;
    void Run(Source& source, std::function<std::span<const char>()> wholeFile,
        const std::string& label, TPattern& engine, const MatchHandler& onMatch,
        const ProblemHandler& onProblem, const BlockScanner::Listeners& listeners,
        std::uint64_t size);

    DecodeOptions m_options;
};

} // namespace quillmere
