#pragma once

#include "Throttle.h"

#include <cstdint>

namespace quillmere {

// The --progress line on standard error: files done, bytes read, addresses found. It is redrawn
// in place at most a few times a second so that it costs nothing on fast runs; when disabled
// every call does nothing.
class ProgressLine {
public:
    explicit ProgressLine(bool enabled)
        : m_enabled(enabled)
    {
    }

    void AddBytes(std::uint64_t bytes);
    void AddressFound();
    void FileDone();

    // Ends the line so that a message can follow on a line of its own.
    void Interrupt();
    // Shows the final figures and ends the line.
    void Finish();

private:
    void Draw(bool force);

    bool m_enabled;
    bool m_shown = false;
    std::uint64_t m_files = 0;
    std::uint64_t m_bytes = 0;
    std::uint64_t m_addresses = 0;
    Throttle m_redraw { 200 }; // milliseconds
};

} // namespace quillmere
