#include "CodePage1252.h"

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

// Bytes 0x80 to 0x9F; the rest of 1252 is Latin-1, where the byte and the code point agree.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

} // namespace

char16_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

char Windows1252FromUnicode(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QString FromWindows1252(std::string_view text)
{
    QString wide(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = wide.data();
    for (const char byte : text)
        *out++ = QChar(Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return wide;
}

QAnyStringView FromWindows1252(std::string_view text, std::u16string& buffer)
{
    const auto differsFromLatin1 = [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code >= 0x80 && code <= 0x9F;
    };
    if (std::none_of(text.begin(), text.end(), differsFromLatin1))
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
    buffer.clear();
    text.visit([&buffer](auto view) { AppendWindows1252(view, buffer); });
    return buffer;
}

std::string ToWindows1252(QAnyStringView text)
{
    std::string narrow;
    narrow.reserve(static_cast<std::size_t>(text.size()));
    ToWindows1252(text, narrow);
    return narrow;
}

} // namespace quillmere
