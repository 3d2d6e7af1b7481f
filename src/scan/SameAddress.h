#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere {

// The rule that decides whether two 8-bit addresses are the same: equal once letter case is
// ignored. ASCII letters fold, which is all a harvested address can hold; texts typed into rows by
// the user may hold other letters, and these fold through the letter pairs of the Windows-1252
// code page (so "JOSÉ@X.Y" and "josé@x.y" are the same, while "ß" has no partner and stays).
unsigned char FoldLetterCase(unsigned char c);

bool SameAddress(std::string_view a, std::string_view b);

// A hash of the folded text: addresses that are the same get the same hash.
std::uint64_t FoldedAddressHash(std::string_view address);

} // namespace quillmere
