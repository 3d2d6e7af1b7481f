#pragma once

#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillmere {

// Where one text lives inside a TextPool. Twelve bytes instead of a QString's 24 plus its own heap
// block, which is what lets a million rows fit in a few dozen megabytes.
struct TextRef {
    std::uint32_t chunk = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// Compact storage for many short UTF-16 texts: texts are packed one after another into large
// chunks, so each costs its characters and nothing more. Chunks are never moved, so growing the
// pool never copies what it holds. Add is O(length); Replace reuses the old place when the new text
// fits; freed places are only counted (GarbageLength) and given back by building a fresh pool.
class TextPool {
public:
    TextRef Add(QStringView text);
    // Replaces the text at `ref` (which must come from this pool) and returns where it now lives.
    TextRef Replace(TextRef ref, QStringView text);
    void Release(TextRef ref) { m_garbageLength += ref.length; }
    QStringView View(TextRef ref) const;

    std::size_t GarbageLength() const { return m_garbageLength; }
    std::size_t UsedLength() const { return m_usedLength; }
    void Clear();

private:
    static constexpr std::uint32_t ChunkLength = 1u << 16;

    std::vector<std::unique_ptr<char16_t[]>> m_chunks;
    std::uint32_t m_lastChunkFill = 0;
    std::uint32_t m_lastChunkLength = 0;
    std::size_t m_usedLength = 0;
    std::size_t m_garbageLength = 0;
};

} // namespace quillmere
