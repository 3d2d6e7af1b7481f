#include "SameAddress.h"

#include "CaseFlip1252.h"

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

// Each letter folds to its lower-case partner. The partners are the engine's case flip; in
// Windows-1252 the upper-case letter of a pair always has the smaller code.
std::array<unsigned char, 256> MakeFoldTable()
{
    const unsigned char* flip = CaseFlip1252Table();
    std::array<unsigned char, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = std::max(static_cast<unsigned char>(c), flip[c]);
    return table;
}

const std::array<unsigned char, 256> kFold = MakeFoldTable();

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
