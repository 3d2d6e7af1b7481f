#pragma once

#include "CoarseClock.h"

#include <cstdint>

namespace quillmere {

// Lets an action (a redraw, a turn of the event loop, a batch of rows for the views) happen at most
// once per interval, so loops that report on each of a million matches spend their time on the
// matches. The first action is always due. Asking costs one read of the coarse clock, a few
// nanoseconds; its ticks of a few milliseconds are well below any interval used with it.
class Throttle {
public:
    using Clock = std::int64_t (*)(); // milliseconds on a monotonic clock

    explicit Throttle(std::int64_t intervalMs, Clock clock = CoarseClockMs)
        : m_intervalMs(intervalMs)
        , m_clock(clock)
    {
    }

    // Whether the interval since the last action is over.
    bool Due() const { return m_clock() - m_lastMs >= m_intervalMs; }

    // Records that the action happened now: the next interval starts.
    void Mark() { m_lastMs = m_clock(); }

    // Forgets the last action: the next one is due at once.
    void Reset() { m_lastMs = kLongAgo; }

    // Due() and, if so, Mark() in one step, for callers that act at once when allowed.
    bool Pass();

    // Milliseconds until the action is due again; 0 when it is due now.
    int RemainingMs() const;

private:
    std::int64_t m_intervalMs;
    Clock m_clock;
    static constexpr std::int64_t kLongAgo = INT64_MIN / 2; // no overflow in the subtraction
    std::int64_t m_lastMs = kLongAgo;
};

} // namespace quillmere
