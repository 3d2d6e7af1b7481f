#include "CodePageSource.h"

#include "Windows1252.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillmere {

namespace {

std::uint8_t Byte(char c)
{
    return static_cast<std::uint8_t>(c);
}

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that opens none.
std::size_t Utf8Length(std::uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

char FromCodePoint(char32_t point)
{
    return point > 0xFFFF ? '?' : Windows1252FromUnicode(static_cast<char16_t>(point));
}

} // namespace

CodePageSource::CodePageSource(ByteSource& source, UnicodeForm form)
    : m_source(source)
    , m_form(form)
{
}

std::size_t CodePageSource::Convert(char* out, bool atEnd)
{
    std::size_t i = 0;
    std::size_t written = 0;
    const char* in = m_in.data();
    if (m_form == UnicodeForm::Utf8) {
        while (i < m_inCount) {
            const std::uint8_t lead = Byte(in[i]);
            const std::size_t length = lead < 0x80 ? 1 : Utf8Length(lead);
            if (length <= 1) {
                out[written++] = in[i++]; // ASCII, or a byte that is no UTF-8: kept as 1252
                continue;
            }
            if (i + length > m_inCount && !atEnd)
                break; // the rest of the character comes with the next read
            char32_t point = lead & (0x7F >> length);
            std::size_t j = 1;
            for (; j < length && i + j < m_inCount && (Byte(in[i + j]) & 0xC0) == 0x80; ++j)
                point = (point << 6) | (Byte(in[i + j]) & 0x3F);
            if (j < length) {
                out[written++] = in[i++]; // a broken sequence: its lead byte stays as it is
                continue;
            }
            out[written++] = FromCodePoint(point);
            i += length;
        }
    } else {
        const bool little = m_form == UnicodeForm::Utf16LE;
        for (; i + 1 < m_inCount; i += 2) {
            const char16_t unit = little
                ? static_cast<char16_t>(Byte(in[i]) | Byte(in[i + 1]) << 8)
                : static_cast<char16_t>(Byte(in[i]) << 8 | Byte(in[i + 1]));
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                continue; // the second half of a pair: its first half already gave '?'
            out[written++] = unit >= 0xD800 && unit <= 0xDBFF ? '?' : Windows1252FromUnicode(unit);
        }
        if (atEnd)
            i = m_inCount; // an odd last byte is no character
    }
    std::memmove(m_in.data(), m_in.data() + i, m_inCount - i);
    m_inCount -= i;
    return written;
}

std::size_t CodePageSource::Read(char* buffer, std::size_t size)
{
    // Every form gives at most one byte per input byte, so reading `size` input bytes is enough
    // (`size` is a block, never less than the few bytes of one character).
    for (;;) {
        const std::size_t room = std::min(size, m_in.size()) - std::min(size, m_inCount);
        const std::size_t count = room > 0 ? m_source.Read(m_in.data() + m_inCount, room) : 0;
        m_inCount += count;
        const bool atEnd = count == 0;
        if (!m_started && (m_inCount >= 3 || atEnd)) {
            m_started = true;
            const auto startsWith = [this](std::string_view mark) {
                return std::string_view(m_in.data(), m_inCount).starts_with(mark);
            };
            std::size_t bom = 0;
            if (m_form == UnicodeForm::Utf8 && startsWith("\xef\xbb\xbf"))
                bom = 3;
            else if (m_form == UnicodeForm::Utf16LE && startsWith("\xff\xfe"))
                bom = 2;
            else if (m_form == UnicodeForm::Utf16BE && startsWith("\xfe\xff"))
                bom = 2;
            std::memmove(m_in.data(), m_in.data() + bom, m_inCount - bom);
            m_inCount -= bom;
        }
        const std::size_t written = Convert(buffer, atEnd);
        if (written > 0 || atEnd)
            return written;
    }
}

} // namespace quillmere
