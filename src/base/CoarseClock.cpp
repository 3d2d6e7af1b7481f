/*
 * Reads the coarse monotonic clock where the platform defines it, and falls back to the steady
 * clock when it is absent or fails.
 */
#include "CoarseClock.h"

#include <chrono>
#include <ctime>

namespace quillmere {

std::int64_t CoarseClockMs()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now {};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return std::int64_t { now.tv_sec } * 1000 + now.tv_nsec / 1'000'000;
#endif
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace quillmere
