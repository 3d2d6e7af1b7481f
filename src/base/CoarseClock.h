#pragma once

#include <cstdint>

namespace quillmere {

// Milliseconds on a monotonic clock that ticks only every few milliseconds (4 ms on common Linux
// kernels) and in exchange costs a few nanoseconds to read. Loops that pump messages or redraw
// progress for each of a million matches ask it whether their interval is over; the precise
// clock would cost them more than finding the matches.
std::int64_t CoarseClockMs();

} // namespace quillmere
