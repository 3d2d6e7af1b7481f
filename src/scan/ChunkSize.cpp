/*
 * Parses a chunk-size text. It skips leading spaces and takes an optional sign, then reads either
 * hexadecimal after a prefix or decimal. Both digit readers reject any byte that is not a digit,
 * which is what forbids trailing text. The sign is applied differently for each: decimal checks
 * range against the sign, while hexadecimal wraps.
 */
#include "ChunkSize.h"

namespace quillmere {

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits)
{
    // At most 8 digits, so the 4-bit shifts never push bits past 32 and no overflow check is
    // needed.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // The magnitude may reach 2^31 for a negative number only.
    const std::int64_t limit = negative ? std::int64_t { 1 } << 31 : (std::int64_t { 1 } << 31) - 1;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the magnitude never grows far past 2^31 inside the 64-bit
        // value. For example, "2147483648" is accepted only when negative.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating in 64 bits keeps -2^31 exact before it is narrowed.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> ParseChunkSize(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view hexDigits;
    // A bare "0" prefix is not matched here, so "0x" is tested separately. Plain "0" falls through
    // to decimal.
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        hexDigits = text.substr(1);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        hexDigits = text.substr(2);
    else
        return ParseDecimal(text, negative);

    const std::optional<std::uint32_t> pattern = ParseHex(hexDigits);
    if (!pattern)
        return std::nullopt;
    // Negating and reading as signed both wrap around in 32 bits, as the pattern rule says.
    const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
    // The conversion is modular in C++20. For example, "-$80000000" gives 0x80000000, the lowest
    // int32.
    return static_cast<std::int32_t>(bits);
}

} // namespace quillmere
