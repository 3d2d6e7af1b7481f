#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere {

// Quick passes over long stretches that hold no address: finding where the next "@" or the end of
// the text is, and where the line before it begins, at close to memory speed, so that a run
// without "@" costs one look at each byte.

// The position of the first "@" or zero byte in `text`; text.size() when it holds neither.
std::size_t FindAtOrZero(std::string_view text);

// Just after the last line break ("\n" or "\r") in `text`; 0 when it holds none.
std::size_t AfterLastLineBreak(std::string_view text);

} // namespace quillmere
