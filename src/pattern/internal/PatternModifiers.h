#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere {

// The six modifiers: their bits in TPattern::ModifierBits, in the order of their indexes 1..6.
enum ModifierBit : std::uint32_t {
    ModifierI = 1, // case-insensitive
    ModifierR = 2, // Russian (code page 1251) class ranges
    ModifierS = 4, // `.` matches line breaks too
    ModifierG = 8, // quantifiers greedy unless followed by `?`
    ModifierM = 16, // `^` and `$` at line starts and ends
    ModifierX = 32, // blanks and `#` comments in the pattern are ignored
};

// The bit of modifier index 1..6, or 0 for any other index.
std::uint32_t ModifierBitOfIndex(int index);

// Applies modifier letters ("i-g", "-x") to `bits`: letters set their bit until a `-` switches to
// clearing. Returns false at the first other character; bits changed before it stay changed.
bool ParseModifierText(std::string_view text, std::uint32_t& bits);

} // namespace quillmere
