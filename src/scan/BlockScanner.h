#pragma once

#include "AddressScanner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace quillmere {

class InputFile;
class TPattern;

// What a zero byte in the input means. The Load command's rule is that it ends the text; binary
// files (documents, mailboxes, PDFs) hold many of them, and there it is taken as a line break so
// that the addresses after it are harvested too.
enum class ZeroByteRule { EndsText, LineBreak };

struct BlockScanOptions {
    ZeroByteRule zeroBytes = ZeroByteRule::EndsText;
    // Bytes read at once. A block is cut after its last line break (or failing that after another
    // byte no address contains) and the rest goes on into the next block; a block that holds no
    // such place grows until it does, up to the engine's limit.
    std::size_t blockSize = kScanPieceSize;
    // A regular file of this size or more is scanned mapped into memory, when the bytes can stay
    // as they are (zero bytes end the text): its pages are searched where the kernel keeps them,
    // with no copy, and a line of many megabytes needs no buffer of its size. kNeverMap reads
    // every file to its end, with no signal handler involved, as the window of harvested rows
    // does.
    std::uint64_t smallestMappedFile = std::uint64_t { 1 } << 20;
    static constexpr std::uint64_t kNeverMap = UINT64_MAX;
    // Regular files of kReadAheadFrom bytes or more that are read, not mapped, are read on a
    // helper thread a few blocks ahead (ReadAhead), so that copying them from the page cache and
    // searching them overlap.
    bool readAhead = false;
    static constexpr std::uint64_t kReadAheadFrom = std::uint64_t { 2 } << 20;
};

// Harvests files of any size with little memory: reads each block by block and runs the prepared
// engine over every block where it lies in the buffer. Since no address contains a line break, a
// zero byte or the other bytes the blocks are cut at, this finds exactly the matches ScanText finds
// in ReadTextFile's text of the same file. One scanner serves many files and keeps its buffer
// between them, sized to the files (a folder of small mails costs no large allocations). A line
// longer than a block is read on into a growing buffer. A large regular file whose bytes can stay
// as they are is scanned mapped into memory instead: touching its pages costs less processor time
// than copying them out of the page cache, which was most of the time a harvest of plain text
// took. When another program truncates such a file meanwhile, the lost bytes read as zeros (a
// zero byte ends the text), the matches before them are delivered, and Scan then raises
// FileOpenError saying the file was truncated while being read.
//
// Cost: O(file size); memory: one block (more only for a line longer than a block).
class BlockScanner {
public:
    explicit BlockScanner(const BlockScanOptions& options = {});

    // What a scan tells its caller besides the matches; each may be left empty.
    struct Listeners {
        // Before each match is handed on, as ScanText's `beforeMatch`.
        std::function<void()> beforeMatch;
        // After each block, with the number of bytes read so far.
        std::function<void(std::uint64_t bytesRead)> afterBlock;
    };

    // Scans what `file` delivers up to its end. Returns the number of bytes read. Read errors,
    // and a mapped file truncated during the scan, raise FileOpenError after the matches found
    // before them.
    std::uint64_t Scan(InputFile& file, TPattern& engine, const MatchHandler& onMatch,
        const Listeners& listeners = {});

    // True when the last Scan stopped at a zero byte that ends the text (ZeroByteRule::EndsText):
    // whatever follows it in the file is not part of the text.
    bool EndedAtZeroByte() const { return m_endedAtZeroByte; }

private:
    // The rest of the scan, from `start` (just after a safe cut), over the file mapped into
    // memory: no copy into the buffer at all.
    std::uint64_t ScanMapped(InputFile& file, std::span<char> mapped, std::uint64_t start,
        TPattern& engine, const MatchHandler& onMatch, const Listeners& listeners);

    // ScanMapped, then raises FileOpenError when the file was truncated meanwhile.
    std::uint64_t ScanMappedWhole(InputFile& file, std::span<char> mapped, std::uint64_t start,
        TPattern& engine, const MatchHandler& onMatch, const Listeners& listeners);

    // Makes room for at least `capacity` bytes, keeping the first `kept` ones.
    void Reserve(std::size_t capacity, std::size_t kept);

    BlockScanOptions m_options;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    bool m_endedAtZeroByte = false;
};

} // namespace quillmere
