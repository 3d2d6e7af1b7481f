/*
 * Checks and marks the throttle in one step, and counts down until it passes again.
 */
#include "Throttle.h"

#include <algorithm>

namespace quillmere {

bool Throttle::Pass()
{
    const std::int64_t now = m_clock();
    if (now - m_lastMs < m_intervalMs)
        return false;
    m_lastMs = now;
    return true;
}

int Throttle::RemainingMs() const
{
    const std::int64_t left = m_intervalMs - (m_clock() - m_lastMs);
    // After Reset left is far negative, so clamping gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, m_intervalMs));
}

} // namespace quillmere
