#pragma once

#include "DecodedSink.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere {

// Carries decoded bytes from the thread that decodes a file to the one that scans it, in batches,
// with the ends of member texts and the problems met at their places among the bytes, so that
// decompressing and decoding (on one core) and scanning (on the other) overlap, and every handler
// of the harvester still runs on the calling thread. At most kMaxReady batches wait: memory stays
// bounded when the scan is the slower side.
//
// Memory: (kMaxReady + 2) batches of about kBatchSize bytes.
class HandOff : public DecodedSink {
public:
    static constexpr std::size_t kBatchSize = std::size_t { 256 } << 10;
    static constexpr std::size_t kMaxReady = 4;

    // Raised in the decoding thread once the scanning side has given up.
    struct Cancelled { };

    // A batch: bytes, and marks at positions in them: an end of a member's text (no message) or a
    // problem to report.
    struct Batch {
        std::string bytes;
        std::vector<std::pair<std::size_t, std::optional<std::string>>> marks;
    };

    // The decoding side.
    void Write(const char* bytes, std::size_t count) override;
    void EndText() override;
    void Report(std::string message);
    // No more batches; `error` (if any) is raised by Take after the last one.
    void Close(std::exception_ptr error);

    // The scanning side: the next batch, false at the end (raising the decoding side's error).
    bool Take(Batch& batch);
    // Stops the decoding side at its next write (it raises Cancelled there).
    void Cancel();

private:
    void Ship();

    Batch m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    bool m_closed = false;
    bool m_cancelled = false;
    std::exception_ptr m_error;
};

} // namespace quillmere
