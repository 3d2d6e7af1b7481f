#include "Trim.h"

#include <cstddef>
#include <type_traits>

namespace quillmere {

namespace {

// Units are compared unsigned: with a signed char, every byte from 0x80 up would count as
// "below space" and be trimmed away.
template <typename Unit> bool IsTrimmed(Unit unit)
{
    return static_cast<std::make_unsigned_t<Unit>>(unit) <= 32;
}

template <typename Text> Text KeptPart(Text text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace

std::string_view Trim(std::string_view text)
{
    return KeptPart(text);
}

std::u16string_view Trim(std::u16string_view text)
{
    return KeptPart(text);
}

} // namespace quillmere
