#pragma once

#include "AddressScanner.h"
#include "BlockScanner.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quillmere {

class TPattern;

// Scans bytes [begin, end) of the regular file at `path` with a prepared engine, block by block,
// for a part that holds only a piece of a file. Both ends must be places no address crosses (a
// part's bounds are), so the matches are exactly those one scan of the whole file finds there,
// provided the file's text has not ended before `begin`. Returns true when a zero byte ends the
// text within the range (ZeroByteRule::EndsText): the rest of the file then holds no text, which
// the merge must know. `afterBlock` gets the bytes read so far. Raises FileOpenError.
//
// Cost: O(end - begin); memory: one block (more only for a line longer than a block).
bool ScanFileRange(const std::string& path, std::uint64_t begin, std::uint64_t end,
    ZeroByteRule zeroBytes, TPattern& engine, const MatchHandler& onMatch,
    const std::function<void(std::uint64_t bytesRead)>& afterBlock);

} // namespace quillmere
