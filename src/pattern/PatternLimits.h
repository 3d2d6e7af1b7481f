#pragma once

#include <cstddef>

namespace quillmere {

// The engine's fixed limits, each enforced by TPattern with an error of its own.
// Groups: a pattern holds at most this many parenthesised groups; the next one raises
// TooManyGroups (102) while compiling.
inline constexpr int kPatternMaxGroups = 14;
// Complex loops (a quantified group) nested inside each other while a search runs; one more
// raises LoopStackExceeded (1014) during the search.
inline constexpr int kPatternMaxLoopNesting = 10;
// The longest subject a search takes, in characters: positions across the interface are int,
// and match positions one past the end must fit too. A longer text raises InputTooLong (1010).
inline constexpr std::size_t kPatternMaxTextLength = std::size_t { 1 } << 30;

} // namespace quillmere
