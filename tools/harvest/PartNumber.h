#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// Which of how many parts of the inputs a run harvests (--part K/N): 1 <= index <= count.
struct PartNumber {
    std::uint32_t index = 1;
    std::uint32_t count = 1;
};

// The most parts the inputs may be cut into: far more than any cluster has workers, few enough
// that every part's bounds are cheap to find.
inline constexpr std::uint32_t kMaxPartCount = 100000;

// Reads "K/N". Raises UsageError.
PartNumber ParsePartNumber(const std::string& text);

} // namespace quillmere
