#include "SameAddress.h"

#include <array>

namespace quillmere {

namespace {

// Upper-case letters of Windows-1252 outside ASCII and their lower-case partners.
constexpr std::array<std::array<unsigned char, 2>, 3> kOddPairs { {
    { 0x8A, 0x9A }, // S with caron
    { 0x8C, 0x9C }, // ligature OE
    { 0x8E, 0x9E }, // Z with caron
} };

constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) // the multiplication sign is not a letter
            table[c] = static_cast<unsigned char>(c + 32);
    }
    for (const auto& pair : kOddPairs)
        table[pair[0]] = pair[1];
    table[0x9F] = 0xFF; // Y with diaeresis
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

} // namespace

unsigned char FoldLetterCase(unsigned char c)
{
    return kFold[c];
}

bool SameAddress(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Repeats of an address usually keep its spelling: compare the bytes first.
    if (a == b)
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

std::uint64_t FoldedAddressHash(std::string_view address)
{
    // Eight folded bytes at a time, each word mixed in with a multiplication; the length is mixed
    // in too, so texts that differ only in trailing zero bytes still differ.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = address.size() * kMultiplier;
    const auto* bytes = reinterpret_cast<const unsigned char*>(address.data());
    std::size_t left = address.size();
    while (left > 0) {
        const std::size_t count = left < 8 ? left : 8;
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < count; ++i)
            word |= std::uint64_t { kFold[bytes[i]] } << (8 * i);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
        bytes += count;
        left -= count;
    }
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ULL;
    hash ^= hash >> 32;
    return hash;
}

} // namespace quillmere
