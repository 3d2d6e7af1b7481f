/*
 * Texts live in two chunked stores, Latin-1 bytes in m_narrow and UTF-16 units in m_wide. A
 * TextRef records where a text lies, its length and, through WideBit, which store holds it. Store
 * reuses a text's old place when the new text fits there in the same form; otherwise it releases
 * the place and reserves new space. m_usedLength counts reserved units and m_garbageLength counts
 * units no longer in use, and the list compares the two to decide when to rebuild the pool. Add
 * only appends Latin-1 text and never reuses space, while Clear drops every chunk.
 */
#include "TextPool.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace quillmere {

namespace {

// The longest text accepted; Store and Add reject anything longer before narrowing the size to 32
// bits.
constexpr std::uint32_t MaxTextLength = (1u << 31) - 1;

// True when every character is below U+0100, so the text can be kept as Latin-1.
bool FitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

template <typename Unit> void TextPool::Chunks<Unit>::AddChunk(std::uint32_t length)
{
    // A text longer than a chunk gets a chunk of its own size.
    const std::uint32_t chunkLength = std::max(length, ChunkLength);
    if (chunks.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Too many texts for the address list");
    // The units are left uninitialised, and Write fills them after a reservation.
    chunks.push_back(std::make_unique_for_overwrite<Unit[]>(chunkLength));
    lastLength = chunkLength;
    lastFill = 0;
}

void TextPool::Write(const TextRef& ref, QLatin1StringView text)
{
    // The ref already holds the text's length, and the caller has reserved room for it.
    std::copy_n(text.data(), ref.Length(), m_narrow.At(ref));
}

void TextPool::Write(const TextRef& ref, QStringView text)
{
    if (ref.Wide()) {
        std::copy_n(text.utf16(), ref.Length(), m_wide.At(ref));
        return;
    }
    // A narrow ref here means every character is below U+0100, so dropping the high byte keeps the
    // text unchanged.
    std::transform(text.begin(), text.end(), m_narrow.At(ref),
        [](QChar c) { return static_cast<char>(c.unicode()); });
}

template <typename Text> void TextPool::StoreAs(TextRef& ref, Text text)
{
    // An empty text takes no space: its old place is released and the ref is reset.
    if (text.isEmpty()) {
        Release(ref);
        ref = {};
        return;
    }
    const auto length = static_cast<std::uint32_t>(text.size());
    bool wide = false;
    // Latin-1 views are always narrow; a UTF-16 view is stored wide only when a character is
    // U+0100 or above, so "café" stays narrow.
    if constexpr (std::is_same_v<Text, QStringView>)
        wide = !FitsLatin1(text);
    if (ref.Length() >= length && ref.Wide() == wide) {
        // A 20-unit narrow text replaced by a 12-unit narrow one keeps its place and counts 8
        // units as garbage; a longer text or a change of form moves it.
        m_garbageLength += ref.Length() - length; // the old place is reused
        ref.lengthAndForm = length | (wide ? TextRef::WideBit : 0);
    } else {
        Release(ref);
        if (wide)
            m_wide.Reserve(ref, length, true);
        else
            m_narrow.Reserve(ref, length, false);
        m_usedLength += length;
    }
    Write(ref, text);
}

void TextPool::Store(TextRef& ref, QAnyStringView text)
{
    if (static_cast<std::size_t>(text.size()) > MaxTextLength)
        throw std::length_error("Text too long for the address list");
    text.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // UTF-8 is first converted to UTF-16, then judged like any other UTF-16 text.
            const QString utf16 = view.toString(); // rare: literals in tests and the like
            StoreAs(ref, QStringView(utf16));
        } else {
            StoreAs(ref, view);
        }
    });
}

TextRef TextPool::Add(QLatin1StringView text)
{
    if (static_cast<std::size_t>(text.size()) > MaxTextLength)
        throw std::length_error("Text too long for the address list");
    TextRef ref;
    // An empty text gets the default ref and no space.
    if (text.isEmpty())
        return ref;
    const auto length = static_cast<std::uint32_t>(text.size());
    m_narrow.Reserve(ref, length, false);
    m_usedLength += length;
    std::memcpy(m_narrow.At(ref), text.data(), length);
    return ref;
}

QAnyStringView TextPool::View(TextRef ref) const
{
    const auto length = static_cast<qsizetype>(ref.Length());
    // An empty ref is answered without touching either store.
    if (length == 0)
        return QLatin1StringView();
    if (ref.Wide())
        return QStringView(m_wide.At(ref), length);
    return QLatin1StringView(m_narrow.At(ref), length);
}

void TextPool::Clear()
{
    m_narrow = {};
    m_wide = {};
    m_usedLength = 0;
    m_garbageLength = 0;
}

} // namespace quillmere
