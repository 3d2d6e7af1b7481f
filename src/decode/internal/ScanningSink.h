#pragma once

#include "AddressScanner.h"
#include "BlockScanner.h"
#include "DecodedSink.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace quillmere {

class TPattern;

// Takes decoded bytes as they come and scans them block by block, as BlockScanner scans a file:
// each block is cut after its last line break (or another byte no address contains), the rest
// goes on into the next one, and a block without such a place grows until it has one. Small
// members of an archive are gathered into one block, so ten thousand of them cost as little as one
// file of their size. EndText ends the text of one member: a line break there keeps its last
// address from running into the first of the next, and under ZeroByteRule::EndsText the text of
// the next member starts again after a zero byte ended this one.
//
// Cost: O(bytes); memory: one block (more only for a line longer than a block).
class ScanningSink : public DecodedSink {
public:
    ScanningSink(TPattern& engine, const MatchHandler& onMatch, ZeroByteRule zeroBytes,
        const std::function<void()>& beforeMatch, const std::function<void()>& afterBlock,
        std::size_t blockSize = kScanPieceSize);

    void Write(const char* bytes, std::size_t count) override;
    void EndText() override;
    // Scans what is left; the sink can be used again afterwards.
    void Finish();

private:
    void ScanFullBlock();
    void Reserve(std::size_t capacity);

    TPattern& m_engine;
    const MatchHandler& m_onMatch;
    ZeroByteRule m_zeroBytes;
    const std::function<void()>& m_beforeMatch;
    const std::function<void()>& m_afterBlock;
    std::size_t m_blockSize;
    std::size_t m_limit; // the current block size: grows for a line longer than a block
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_filled = 0;
    bool m_textEnded = false; // a zero byte ended the member's text; the rest is dropped
};

} // namespace quillmere
