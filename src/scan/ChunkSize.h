#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere {

// Reads a chunk size for the text dump as the Custom item's input box takes it: leading spaces,
// an optional "+" or "-", then decimal digits, or hexadecimal digits (either letter case) after
// "$", "x", "X", "0x" or "0X"; nothing may follow the digits. A decimal value must lie in the
// signed 32-bit range; a hexadecimal value has at most 8 digits and is taken as a 32-bit pattern
// (so "$FFFFFFFF" is -1, and "-$10" is -16). None when the text is no such number (empty, a sign
// or prefix without digits, anything after the digits, out of range).
std::optional<std::int32_t> ParseChunkSize(std::string_view text);

} // namespace quillmere
