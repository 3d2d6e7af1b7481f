#include "TextPool.h"

#include <QString>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace quillmere {

namespace {

constexpr std::uint32_t MaxTextLength = (1u << 31) - 1;

// True when every character is below U+0100, so the text can be kept as Latin-1.
bool FitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

template <typename Unit> TextRef TextPool::Chunks<Unit>::Reserve(std::uint32_t length)
{
    if (length > lastLength - lastFill) {
        // A text longer than a chunk gets a chunk of its own size.
        const std::uint32_t chunkLength = std::max(length, ChunkLength);
        if (chunks.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Too many texts for the address list");
        chunks.push_back(std::make_unique_for_overwrite<Unit[]>(chunkLength));
        lastLength = chunkLength;
        lastFill = 0;
    }
    TextRef ref { static_cast<std::uint32_t>(chunks.size() - 1), lastFill, length, 0 };
    lastFill += length;
    return ref;
}

void TextPool::Write(TextRef ref, QLatin1StringView text)
{
    std::copy_n(text.data(), ref.length, m_narrow.At(ref));
}

void TextPool::Write(TextRef ref, QStringView text)
{
    if (ref.wide) {
        std::copy_n(text.utf16(), ref.length, m_wide.At(ref));
        return;
    }
    std::transform(text.begin(), text.end(), m_narrow.At(ref),
        [](QChar c) { return static_cast<char>(c.unicode()); });
}

template <typename Text> TextRef TextPool::Store(TextRef ref, Text text)
{
    if (text.isEmpty()) {
        Release(ref);
        return {};
    }
    const auto length = static_cast<std::uint32_t>(text.size());
    bool wide = false;
    if constexpr (std::is_same_v<Text, QStringView>)
        wide = !FitsLatin1(text);
    if (ref.length >= length && static_cast<bool>(ref.wide) == wide) {
        m_garbageLength += ref.length - length; // the old place is reused
        ref.length = length;
    } else {
        Release(ref);
        ref = wide ? m_wide.Reserve(length) : m_narrow.Reserve(length);
        ref.wide = wide;
        m_usedLength += length;
    }
    Write(ref, text);
    return ref;
}

TextRef TextPool::Add(QAnyStringView text)
{
    return Replace(TextRef {}, text);
}

TextRef TextPool::Replace(TextRef ref, QAnyStringView text)
{
    if (static_cast<std::size_t>(text.size()) > MaxTextLength)
        throw std::length_error("Text too long for the address list");
    return text.visit([&](auto view) -> TextRef {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            const QString utf16 = view.toString(); // rare: literals in tests and the like
            return Store(ref, QStringView(utf16));
        } else {
            return Store(ref, view);
        }
    });
}

QAnyStringView TextPool::View(TextRef ref) const
{
    if (ref.length == 0)
        return QLatin1StringView();
    if (ref.wide)
        return QStringView(m_wide.At(ref), static_cast<qsizetype>(ref.length));
    return QLatin1StringView(m_narrow.At(ref), static_cast<qsizetype>(ref.length));
}

void TextPool::Clear()
{
    m_narrow = {};
    m_wide = {};
    m_usedLength = 0;
    m_garbageLength = 0;
}

} // namespace quillmere
