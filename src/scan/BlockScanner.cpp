#include "BlockScanner.h"

#include "ByteSearch.h"
#include "InputFile.h"
#include "ReadAhead.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace quillmere {

namespace {

constexpr std::size_t kSmallestBlock = std::size_t { 64 } << 10;

// Applies the zero-byte rule to freshly read bytes; returns how many of them belong to the
// text (fewer when a zero byte ends it).
std::size_t ApplyZeroByteRule(char* bytes, std::size_t count, ZeroByteRule rule)
{
    char* const end = bytes + count;
    char* zero = static_cast<char*>(std::memchr(bytes, '\0', count));
    if (rule == ZeroByteRule::EndsText)
        return zero ? static_cast<std::size_t>(zero - bytes) : count;
    while (zero) {
        *zero = '\n';
        zero = static_cast<char*>(
            std::memchr(zero + 1, '\0', static_cast<std::size_t>(end - zero - 1)));
    }
    return count;
}

} // namespace

BlockScanner::BlockScanner(const BlockScanOptions& options)
    : m_options(options)
{
    m_options.blockSize = std::clamp<std::size_t>(m_options.blockSize, 1, kMaxEngineText);
}

void BlockScanner::Reserve(std::size_t capacity, std::size_t kept)
{
    // One byte more than a block: the scan writes a NUL after each piece it searches in place.
    ++capacity;
    if (capacity <= m_capacity)
        return;
    // Not zero-filled: every byte is read into before it is looked at.
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (kept > 0)
        std::memcpy(larger.get(), m_buffer.get(), kept);
    m_buffer = std::move(larger);
    m_capacity = capacity;
}

std::uint64_t BlockScanner::ScanMapped(InputFile& input, std::span<char> mapped,
    std::uint64_t start, TPattern& engine, const MatchHandler& onMatch, const Listeners& listeners)
{
    const std::string_view file(mapped.data(), mapped.size());
    // The mapping goes on one byte past the file, so every piece can be searched in place.
    const auto scan = [&](std::size_t from, std::size_t length) {
        ScanWritableText(engine, mapped.data() + from, length, onMatch, listeners.beforeMatch);
    };

    // A text without an "@" holds no address. For files that may stay mapped whole, one quick
    // search for the first "@" or zero byte settles that before any block is cut, so such files
    // cost little more than reading.
    constexpr std::size_t kWholeCheckLimit = std::size_t { 1 } << 30;
    std::optional<std::size_t> firstStop; // the first "@" or zero byte, when looked for
    if (file.size() - start <= kWholeCheckLimit) {
        const std::size_t stop = start + FindAtOrZero(file.substr(start));
        firstStop = stop;
        m_endedAtZeroByte = stop < file.size() && file[stop] == '\0';
        if (stop == file.size() || m_endedAtZeroByte) {
            if (listeners.afterBlock)
                listeners.afterBlock(file.size());
            return file.size();
        }
    }

    // Scanned pages are given back every so often, so memory holds only a window of the file.
    constexpr std::size_t kReleaseEvery = std::size_t { 64 } << 20;
    std::size_t released = 0;
    // [start, checked) is free of zero bytes and not scanned yet; each step checks one more block
    // (bringing it into the cache) and scans up to the last safe cut in what is checked.
    std::size_t checked = start;
    // Bytes from `start` up to `nextStop` hold no "@" and no zero byte. Looked for at most
    // kReleaseEvery ahead, so that memory still holds only a window of the file.
    const auto stopAfter
        = [&](std::size_t from) { return from + FindAtOrZero(file.substr(from, kReleaseEvery)); };
    std::size_t nextStop = firstStop ? *firstStop : stopAfter(start);
    // Whether the stretch up to `nextStop` has been looked at for a line break: once is enough,
    // or a long line would be searched again at every block.
    bool stretchLooked = false;
    for (;;) {
        if (nextStop < start) {
            nextStop = stopAfter(start);
            stretchLooked = false;
        }
        // A long stretch ahead without "@", and none in what is not scanned yet: the lines that
        // end in it hold no address and are passed over at once, so a long run costs one quick
        // look at each byte instead of the search for cuts.
        if (!stretchLooked && nextStop >= checked && nextStop - checked > m_options.blockSize) {
            stretchLooked = true;
            if (const std::size_t lineStart
                = AfterLastLineBreak(file.substr(checked, nextStop - checked));
                lineStart > 0) {
                start = checked = checked + lineStart;
                if (start - released >= kReleaseEvery) {
                    input.ReleaseMappedBefore(start);
                    released = start;
                }
                if (listeners.afterBlock)
                    listeners.afterBlock(checked);
                if (checked == file.size())
                    break;
            }
        }
        const std::size_t before = checked;
        const std::size_t step = std::min(m_options.blockSize, file.size() - checked);
        const void* zero = std::memchr(file.data() + checked, '\0', step);
        bool textEnded;
        if (zero) {
            checked = static_cast<std::size_t>(static_cast<const char*>(zero) - file.data());
            textEnded = true;
            m_endedAtZeroByte = true;
        } else {
            checked += step;
            textEnded = checked == file.size();
        }
        if (textEnded) {
            scan(start, checked - start);
            break;
        }
        // Only the new block needs a look for a cut (the part before it has been looked at): a
        // long line then costs one pass, not one pass per block.
        const std::string_view pending = file.substr(start, checked - start);
        std::size_t cut = AddressSafeCut(file.substr(before, checked - before));
        if (cut > 0) {
            cut += before - start;
        } else {
            if (pending.size() < kMaxEngineText)
                continue; // a line longer than a block: check on until it ends
            cut = pending.size(); // a gigabyte of address characters: no exact cut exists
        }
        scan(start, cut);
        start += cut;
        if (start - released >= kReleaseEvery) {
            input.ReleaseMappedBefore(start);
            released = start;
        }
        if (listeners.afterBlock)
            listeners.afterBlock(checked);
    }
    if (listeners.afterBlock)
        listeners.afterBlock(checked);
    return checked;
}

std::uint64_t BlockScanner::ScanMappedWhole(InputFile& input, std::span<char> mapped,
    std::uint64_t start, TPattern& engine, const MatchHandler& onMatch, const Listeners& listeners)
{
    const std::uint64_t bytes = ScanMapped(input, mapped, start, engine, onMatch, listeners);
    // Zeros stood in for bytes the file lost meanwhile: the matches before them are the
    // caller's, but the file was not read to its end.
    if (input.MappingCutShort())
        throw FileOpenError(input.FullPath(), kTruncatedWhileRead);
    return bytes;
}

std::uint64_t BlockScanner::Scan(
    InputFile& file, TPattern& engine, const MatchHandler& onMatch, const Listeners& listeners)
{
    m_endedAtZeroByte = false;
    const bool mayMap = m_options.zeroBytes == ZeroByteRule::EndsText
        && file.SizeHint() >= m_options.smallestMappedFile;
    if (mayMap) {
        if (const std::span<char> mapped = file.Map(); !mapped.empty())
            return ScanMappedWhole(file, mapped, 0, engine, onMatch, listeners);
    }
    std::optional<ReadAhead> ahead;
    if (m_options.readAhead && file.SizeHint() >= BlockScanOptions::kReadAheadFrom)
        ahead.emplace(file);
    const auto readSome = [&](char* buffer, std::size_t size) {
        return ahead ? ahead->Read(buffer, size) : file.Read(buffer, size);
    };

    // A file smaller than a block needs a buffer only as large as itself (one byte more, to see
    // its end in the same read).
    const std::uint64_t wanted = file.SizeHint() > 0 ? file.SizeHint() + 1 : m_options.blockSize;
    std::size_t blockSize
        = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, m_options.blockSize));
    blockSize = std::max(blockSize, std::min(kSmallestBlock, m_options.blockSize));
    Reserve(blockSize, 0);

    std::size_t filled = 0;
    // The first bytes of the buffer already searched for a cut in vain: while a line runs on,
    // only what is read after them is searched, so each byte is looked at once.
    std::size_t searched = 0;
    std::uint64_t bytesRead = 0;
    bool textEnded = false;
    for (;;) {
        while (!textEnded && filled < blockSize) {
            const std::size_t count = readSome(m_buffer.get() + filled, blockSize - filled);
            if (count == 0) {
                textEnded = true;
                break;
            }
            bytesRead += count;
            const std::size_t kept
                = ApplyZeroByteRule(m_buffer.get() + filled, count, m_options.zeroBytes);
            filled += kept;
            textEnded = kept < count;
            m_endedAtZeroByte = textEnded;
        }
        if (filled == 0)
            break;
        std::size_t cut = filled;
        if (!textEnded) {
            cut = AddressSafeCut(std::string_view(m_buffer.get() + searched, filled - searched));
            if (cut > 0)
                cut += searched;
        }
        if (cut == 0) {
            searched = filled;
            // A line longer than the block: go on mapped from its start, or read on until it
            // ends.
            if (mayMap) {
                if (const std::span<char> mapped = file.Map(); !mapped.empty()) {
                    ahead.reset(); // the mapping takes over from the helper's reads
                    return ScanMappedWhole(
                        file, mapped, bytesRead - filled, engine, onMatch, listeners);
                }
            }
            if (blockSize < kMaxEngineText) {
                blockSize = std::min(blockSize * 2, kMaxEngineText);
                Reserve(blockSize, filled);
                continue;
            }
            cut = filled; // a gigabyte of address characters: no exact cut exists
        }
        ScanWritableText(engine, m_buffer.get(), cut, onMatch, listeners.beforeMatch);
        std::memmove(m_buffer.get(), m_buffer.get() + cut, filled - cut);
        filled -= cut;
        searched = 0;
        if (listeners.afterBlock)
            listeners.afterBlock(bytesRead);
    }
    return bytesRead;
}

} // namespace quillmere
