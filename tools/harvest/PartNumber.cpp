/*
 * Parses the `--part` value "K/N" into a PartNumber, or throws UsageError. The text is split at
 * the first slash, and each side must be a whole unsigned number with nothing else around it. For
 * example, "3/10" passes, while "0/5", "6/5", "3/" and "3/5x" are all refused with the same
 * message.
 */
#include "PartNumber.h"

#include "HarvestOptions.h"

#include <charconv>

namespace quillmere {

namespace {

bool ParseWhole(std::string_view text, std::uint32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

} // namespace

PartNumber ParsePartNumber(const std::string& text)
{
    const std::size_t slash = text.find('/');
    PartNumber part;
    const std::string_view all(text);
    if (slash == std::string::npos || !ParseWhole(all.substr(0, slash), part.index)
        || !ParseWhole(all.substr(slash + 1), part.count) || part.count < 1
        || part.count > kMaxPartCount || part.index < 1 || part.index > part.count)
        throw UsageError("--part needs K/N with 1 <= K <= N <= " + std::to_string(kMaxPartCount)
            + ", not \"" + text + "\"");
    return part;
}

} // namespace quillmere
