#include "Trim.h"

namespace quillmere {

namespace {

// Bytes are compared unsigned: with a signed char, every byte from 0x80 up would count as
// "below space" and be trimmed away.
bool IsTrimmed(unsigned char byte)
{
    return byte <= 32;
}
bool IsTrimmed(QChar unit)
{
    return unit.unicode() <= 32;
}

template <typename Text, typename Unit> std::pair<qsizetype, qsizetype> KeptRange(const Text& text)
{
    qsizetype first = 0;
    qsizetype last = static_cast<qsizetype>(text.size());
    while (first < last && IsTrimmed(static_cast<Unit>(text[first])))
        ++first;
    while (last > first && IsTrimmed(static_cast<Unit>(text[last - 1])))
        --last;
    return { first, last };
}

} // namespace

std::string_view Trim(std::string_view text)
{
    const auto [first, last] = KeptRange<std::string_view, unsigned char>(text);
    return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

QString Trim(const QString& text)
{
    const auto [first, last] = KeptRange<QString, QChar>(text);
    return text.mid(first, last - first);
}

} // namespace quillmere
