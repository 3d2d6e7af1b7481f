#pragma once

#include <cstddef>
#include <cstdint>

namespace quillmere {

// A stream of bytes read from start to end: a file, an archive member, or the output of a decoding
// step over another source. The decoding steps are stacked on one another this way, so each pulls
// only a block at a time and nothing is ever held whole in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies up to `size` of the next bytes into `buffer`; 0 at the end. A fault raises
    // DecodeError (or lets the fault of the source below through).
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Fills `buffer` as far as the source allows: fewer than `size` bytes only at its end.
std::size_t ReadFully(ByteSource& source, char* buffer, std::size_t size);

} // namespace quillmere
