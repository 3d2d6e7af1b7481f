/*
 * Parses modifier letters into a bit mask whose bit positions follow the letter string, so index n
 * from ModifierBitOfIndex equals letter n.
 */
#include "PatternModifiers.h"

namespace quillmere {

std::uint32_t ModifierBitOfIndex(int index)
{
    // Indices 1..6 give bits 0..5, for example 3 gives 4; anything else gives 0.
    return index >= 1 && index <= 6 ? std::uint32_t { 1 } << (index - 1) : 0;
}

bool ParseModifierText(std::string_view text, std::uint32_t& bits)
{
    static constexpr std::string_view kLetters = "irsgmx";
    bool clear = false;
    for (char c : text) {
        // A '-' clears every letter after it, so "i-m" sets the 'i' bit and clears the 'm' bit.
        if (c == '-') {
            clear = true;
            continue;
        }
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        const std::size_t index = kLetters.find(lower);
        // Bits changed before the unknown letter stay changed.
        if (index == std::string_view::npos)
            return false;
        const std::uint32_t bit = std::uint32_t { 1 } << index;
        bits = clear ? (bits & ~bit) : (bits | bit);
    }
    return true;
}

} // namespace quillmere
