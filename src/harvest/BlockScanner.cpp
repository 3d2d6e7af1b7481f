/*
 * Feeds a file to the pattern engine block by block. Each pass fills the buffer from the file,
 * applying the zero-byte rule to every read. It then scans up to the cut AddressSafeCut allows and
 * moves the rest to the buffer's front for the next pass. When no cut is possible, the buffer
 * doubles, up to the engine's text limit. The returned count includes bytes that followed a zero
 * byte that ended the text.
 */
#include "BlockScanner.h"

#include "InputFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace quillmere {

namespace {

// Applies the zero-byte rule to freshly read bytes; returns how many of them belong to the
// text (fewer when a zero byte ends it).
std::size_t ApplyZeroByteRule(char* bytes, std::size_t count, ZeroByteRule rule)
{
    char* const end = bytes + count;
    char* zero = static_cast<char*>(std::memchr(bytes, '\0', count));
    // With EndsText the first zero ends the text: ten bytes with a zero at index 4 keep 4.
    if (rule == ZeroByteRule::EndsText)
        return zero ? static_cast<std::size_t>(zero - bytes) : count;
    // Otherwise each zero byte becomes a line break and every byte is kept.
    while (zero) {
        *zero = '\n';
        zero = static_cast<char*>(
            std::memchr(zero + 1, '\0', static_cast<std::size_t>(end - zero - 1)));
    }
    return count;
}

} // namespace

std::uint64_t ScanFileInBlocks(InputFile& file, TPattern& engine, const MatchHandler& onMatch,
    const BlockScanOptions& options, const std::function<void(std::uint64_t bytesRead)>& onBlock)
{
    // The clamp keeps a zero block size from making an empty buffer and caps it at what the engine
    // accepts.
    std::size_t capacity = std::clamp<std::size_t>(options.blockSize, 1, kMaxEngineText);
    auto buffer = std::make_unique<char[]>(capacity);
    std::size_t filled = 0;
    std::uint64_t bytesRead = 0;
    bool textEnded = false;
    for (;;) {
        while (!textEnded && filled < capacity) {
            const std::size_t count = file.Read(buffer.get() + filled, capacity - filled);
            if (count == 0) {
                textEnded = true;
                break;
            }
            bytesRead += count;
            const std::size_t kept
                = ApplyZeroByteRule(buffer.get() + filled, count, options.zeroBytes);
            filled += kept;
            // Keeping fewer bytes than were read means a zero byte ended the text, so no more
            // reads follow.
            textEnded = kept < count;
        }
        // filled is zero only once the text has ended, since an unended text refills a non-empty
        // buffer.
        if (filled == 0)
            break;
        const std::string_view block(buffer.get(), filled);
        // Once the text has ended, everything left is scanned; otherwise the bytes past the cut
        // wait for more input.
        std::size_t cut = textEnded ? filled : AddressSafeCut(block);
        if (cut == 0) {
            if (capacity < kMaxEngineText) {
                // A line longer than the block: read on until it ends.
                const std::size_t grown = std::min(capacity * 2, kMaxEngineText);
                auto larger = std::make_unique<char[]>(grown);
                std::memcpy(larger.get(), buffer.get(), filled);
                buffer = std::move(larger);
                capacity = grown;
                continue;
            }
            cut = filled; // a gigabyte of address characters: no exact cut exists
        }
        ScanText(engine, block.substr(0, cut), onMatch);
        // With 100 bytes filled and a cut at 70, the last 30 move to the front and the next reads
        // fill from offset 30.
        std::memmove(buffer.get(), buffer.get() + cut, filled - cut);
        filled -= cut;
        if (onBlock)
            onBlock(bytesRead);
    }
    return bytesRead;
}

} // namespace quillmere
