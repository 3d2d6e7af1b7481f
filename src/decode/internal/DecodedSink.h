#pragma once

#include <cstddef>

namespace quillmere {

// Where the decoding steps put decoded bytes: the scan itself (ScanningSink), or the hand-off to
// the thread that scans (HandOff).
class DecodedSink {
public:
    virtual ~DecodedSink() = default;

    virtual void Write(const char* bytes, std::size_t count) = 0;
    // Ends the text of one member: the next starts on a line of its own.
    virtual void EndText() = 0;
};

} // namespace quillmere
