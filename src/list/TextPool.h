#pragma once

#include <QAnyStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillmere {

// Where one text lives inside a TextPool. Twelve bytes instead of a QString's 24 plus its own heap
// block, which is what lets a million rows fit in a few dozen megabytes.
struct TextRef {
    std::uint32_t chunk = 0;
    std::uint32_t offset = 0;
    std::uint32_t length : 31 = 0; // in characters
    std::uint32_t wide : 1 = 0; // kept as UTF-16, else as Latin-1
};

// Compact storage for many short texts: texts are packed one after another into large chunks, so
// each costs its characters and nothing more. A text whose every character is below U+0100 (every
// harvested address, most names) is kept as Latin-1, one byte a character, and is taken in that
// form without a conversion; other texts are kept as UTF-16. Chunks are never moved, so growing
// the pool never copies what it holds and views stay valid until their text is replaced or the
// pool is cleared. Add is O(length); Replace reuses the old place when the new text fits there;
// freed places are only counted (GarbageLength) and given back by building a fresh pool.
class TextPool {
public:
    TextRef Add(QAnyStringView text);
    // Replaces the text at `ref` (which must come from this pool) and returns where it now lives.
    TextRef Replace(TextRef ref, QAnyStringView text);
    void Release(TextRef ref) { m_garbageLength += ref.length; }
    // A Latin-1 or a UTF-16 view of the text.
    QAnyStringView View(TextRef ref) const;

    std::size_t GarbageLength() const { return m_garbageLength; }
    std::size_t UsedLength() const { return m_usedLength; }
    void Clear();

private:
    template <typename Unit> struct Chunks {
        std::vector<std::unique_ptr<Unit[]>> chunks;
        std::uint32_t lastFill = 0;
        std::uint32_t lastLength = 0;

        // Room for `length` units at the end of the last chunk; returns the text's place.
        TextRef Reserve(std::uint32_t length);
        Unit* At(TextRef ref) { return chunks[ref.chunk].get() + ref.offset; }
        const Unit* At(TextRef ref) const { return chunks[ref.chunk].get() + ref.offset; }
    };

    static constexpr std::uint32_t ChunkLength = 1u << 17;

    // Stores `text` in place of the text at `ref` (an empty ref for a new text): in the old place
    // when it fits there in the same form, else in a new one.
    template <typename Text> TextRef Store(TextRef ref, Text text);
    // Writes `text` at `ref`, which has room for it in its form.
    void Write(TextRef ref, QLatin1StringView text);
    void Write(TextRef ref, QStringView text);

    Chunks<char> m_narrow;
    Chunks<char16_t> m_wide;
    std::size_t m_usedLength = 0;
    std::size_t m_garbageLength = 0;
};

} // namespace quillmere
