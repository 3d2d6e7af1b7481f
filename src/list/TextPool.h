#pragma once

#include <QAnyStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillmere {

// Where one text lives inside a TextPool. Twelve bytes instead of a QString's 24 plus its own heap
// block, which is what lets a million rows fit in a few dozen megabytes.
struct TextRef {
    static constexpr std::uint32_t WideBit = 1u << 31;

    std::uint32_t chunk = 0;
    std::uint32_t offset = 0;
    // The length in characters; the top bit marks a text kept as UTF-16 (else Latin-1). Packed by
    // hand rather than in bit-fields, which the compiler assembles in memory a byte at a time.
    std::uint32_t lengthAndForm = 0;

    std::uint32_t Length() const { return lengthAndForm & ~WideBit; }
    bool Wide() const { return (lengthAndForm & WideBit) != 0; }
};

// Compact storage for many short texts: texts are packed one after another into large chunks, so
// each costs its characters and nothing more. A text whose every character is below U+0100 (every
// harvested address, most names) is kept as Latin-1, one byte a character, and is taken in that
// form without a conversion; other texts are kept as UTF-16. Chunks are never moved, so growing
// the pool never copies what it holds and views stay valid until their text is replaced or the
// pool is cleared. Store is O(length) and reuses the old place when the new text fits there;
// freed places are only counted (GarbageLength) and given back by building a fresh pool.
class TextPool {
public:
    // Puts `text` in place of the text at `ref` (which must come from this pool, or be empty for a
    // new text) and makes `ref` say where it now lives. The place is updated where it is kept:
    // handing small structs back and forth costs more than the copy of a short text.
    void Store(TextRef& ref, QAnyStringView text);
    TextRef Add(QAnyStringView text)
    {
        TextRef ref;
        Store(ref, text);
        return ref;
    }
    // The same for a Latin-1 text, as a load adds a million of them: no look at its form and no
    // other place to reuse, only a copy of its bytes.
    TextRef Add(QLatin1StringView text);
    void Release(TextRef ref) { m_garbageLength += ref.Length(); }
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

        // Room for `length` units at the end of the last chunk, which becomes the place `ref`.
        void Reserve(TextRef& ref, std::uint32_t length, bool wide)
        {
            if (length > lastLength - lastFill)
                AddChunk(length);
            ref.chunk = static_cast<std::uint32_t>(chunks.size() - 1);
            ref.offset = lastFill;
            ref.lengthAndForm = length | (wide ? TextRef::WideBit : 0);
            lastFill += length;
        }
        void AddChunk(std::uint32_t length);
        Unit* At(const TextRef& ref) { return chunks[ref.chunk].get() + ref.offset; }
        const Unit* At(const TextRef& ref) const { return chunks[ref.chunk].get() + ref.offset; }
    };

    static constexpr std::uint32_t ChunkLength = 1u << 17;

    template <typename Text> void StoreAs(TextRef& ref, Text text);
    // Writes `text` at `ref`, which has room for it in its form.
    void Write(const TextRef& ref, QLatin1StringView text);
    void Write(const TextRef& ref, QStringView text);

    Chunks<char> m_narrow;
    Chunks<char16_t> m_wide;
    std::size_t m_usedLength = 0;
    std::size_t m_garbageLength = 0;
};

} // namespace quillmere
