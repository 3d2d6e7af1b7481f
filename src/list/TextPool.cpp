#include "TextPool.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quillmere {

TextRef TextPool::Add(QStringView text)
{
    if (text.isEmpty())
        return {};
    if (static_cast<std::size_t>(text.size()) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Text too long for the address list");
    const auto length = static_cast<std::uint32_t>(text.size());
    if (length > m_lastChunkLength - m_lastChunkFill) {
        // A text longer than a chunk gets a chunk of its own size.
        const std::uint32_t chunkLength = std::max(length, ChunkLength);
        if (m_chunks.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Too many texts for the address list");
        m_chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(chunkLength));
        m_lastChunkLength = chunkLength;
        m_lastChunkFill = 0;
    }
    const TextRef ref { static_cast<std::uint32_t>(m_chunks.size() - 1), m_lastChunkFill, length };
    std::copy_n(text.utf16(), length, m_chunks.back().get() + m_lastChunkFill);
    m_lastChunkFill += length;
    m_usedLength += length;
    return ref;
}

TextRef TextPool::Replace(TextRef ref, QStringView text)
{
    if (text.size() <= static_cast<qsizetype>(ref.length) && ref.length > 0) {
        const auto length = static_cast<std::uint32_t>(text.size());
        std::copy_n(text.utf16(), length, m_chunks[ref.chunk].get() + ref.offset);
        m_garbageLength += ref.length - length;
        ref.length = length;
        return ref;
    }
    const TextRef added = Add(text);
    Release(ref);
    return added;
}

QStringView TextPool::View(TextRef ref) const
{
    if (ref.length == 0)
        return {};
    return QStringView(m_chunks[ref.chunk].get() + ref.offset, static_cast<qsizetype>(ref.length));
}

void TextPool::Clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_lastChunkFill = 0;
    m_lastChunkLength = 0;
    m_usedLength = 0;
    m_garbageLength = 0;
}

} // namespace quillmere
