#include "CodePage1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace quillmere {

QString FromWindows1252(std::string_view text)
{
    QString wide(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = wide.data();
    for (const char byte : text)
        *out++ = QChar(Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return wide;
}

bool AllSameInLatin1(std::string_view text)
{
    // Eight bytes at a time while they are ASCII, as every harvested address is: a load asks this
    // of a million addresses, and a byte at a time cost more than storing them in the list.
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & 0x8080808080808080u) != 0)
            break;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
        [](char byte) { return SameInLatin1(static_cast<unsigned char>(byte)); });
}

QAnyStringView FromWindows1252(std::string_view text, std::u16string& buffer)
{
    if (AllSameInLatin1(text))
        return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
    buffer.resize(text.size());
    std::transform(text.begin(), text.end(), buffer.begin(),
        [](char byte) { return Windows1252ToUnicode(static_cast<unsigned char>(byte)); });
    return QStringView(buffer.data(), static_cast<qsizetype>(buffer.size()));
}

namespace {

void AppendWindows1252(QLatin1StringView text, std::string& out)
{
    for (const char byte : text)
        out += Windows1252FromUnicode(static_cast<unsigned char>(byte));
}

void AppendWindows1252(QStringView text, std::string& out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the 16-bit range, one "?"
        out += Windows1252FromUnicode(unit.unicode());
    }
}

void AppendWindows1252(QUtf8StringView text, std::string& out)
{
    AppendWindows1252(QStringView(text.toString()), out);
}

} // namespace

std::string_view ToWindows1252(QAnyStringView text, std::string& buffer)
{
    // A Latin-1 text whose bytes mean the same in 1252 (every harvested address, most names) is
    // its own 8-bit form: the exports of a million rows take it as it lies.
    std::optional<std::string_view> sameBytes;
    text.visit([&sameBytes](auto view) {
        if constexpr (std::is_same_v<decltype(view), QLatin1StringView>) {
            const auto sameIn1252
                = [](char byte) { return SameInLatin1(static_cast<unsigned char>(byte)); };
            if (std::all_of(view.begin(), view.end(), sameIn1252))
                sameBytes = std::string_view(view.data(), static_cast<std::size_t>(view.size()));
        }
    });
    if (sameBytes)
        return *sameBytes;
    buffer.clear();
    text.visit([&buffer](auto view) { AppendWindows1252(view, buffer); });
    return buffer;
}

std::string ToWindows1252(QAnyStringView text)
{
    std::string buffer;
    buffer.reserve(static_cast<std::size_t>(text.size()));
    return std::string(ToWindows1252(text, buffer));
}

} // namespace quillmere
