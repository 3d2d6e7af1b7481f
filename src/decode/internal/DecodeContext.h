#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace quillmere {

// A fault in the bytes being decoded (a corrupt or truncated archive, a wrong checksum, an
// encrypted member); what() is the reason, without the file and member, which the catcher adds.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decoded total of a file passed the limit: decoding of the whole file stops there.
class DecodeLimitReached : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What every decoding step of one file shares: where problems go, and the budget of decoded bytes.
struct DecodeContext {
    // Receives the member (" > "-joined path inside the file, empty for the file itself) and the
    // text of each problem.
    std::function<void(const std::string& member, const std::string& text)> report;
    std::uint64_t decodedLimit = UINT64_MAX;
    std::uint64_t decodedTotal = 0;

    void Report(const std::string& member, const std::string& text) const
    {
        if (report)
            report(member, text);
    }
};

// A member is a decompression bomb when its decoded size passes this many times its compressed
// size plus kBombAllowance: far beyond any real text, yet a small file of a few repeated lines
// stays well inside.
inline constexpr std::uint64_t kBombRatio = 1000;
inline constexpr std::uint64_t kBombAllowance = std::uint64_t { 64 } << 20;

inline bool PassesBombLimit(std::uint64_t decoded, std::uint64_t compressed)
{
    return decoded > compressed * kBombRatio + kBombAllowance;
}

// How deep archives inside archives are opened; members of the innermost are scanned as they are.
inline constexpr int kMaxArchiveDepth = 4;

// Member paths in messages: outer member, then the members inside it.
std::string JoinMember(const std::string& outer, const std::string& inner);

} // namespace quillmere
