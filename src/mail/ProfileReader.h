#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillmere {

// Reads values from the text of a profile (INI) file the way the system's profile functions read
// them: section and key names ignore letter case, the first section and the first key of a name
// count, and a value comes back through a buffer of kBufferSize bytes. Lines the format cannot
// read are ignored.
//
// The first read of a section indexes that section in one pass over the text; every later read
// of it is a hash look-up, so reading the n lines of a message costs O(n), not O(n²).
class ProfileReader {
public:
    static constexpr std::size_t kBufferSize = 2048;
    static constexpr std::size_t kMaxValueSize = kBufferSize - 1;

    ProfileReader() = default;
    explicit ProfileReader(std::string content);

    // The value of `key` in `section`: blanks around it removed, then one enclosing pair of double
    // or single quotes removed, then cut at a zero byte and to kMaxValueSize characters.
    // `fallback`, unchanged, when the file has no such key.
    std::string ReadString(
        std::string_view section, std::string_view key, std::string_view fallback) const;

    // The same, or none when the file has no such key.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // A whole number (ParseProfileInteger); `fallback` when the key is missing or not a number.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    // The number of keys the section holds (duplicates included); 0 when it is absent.
    std::size_t KeyCount(std::string_view section) const;

private:
    struct SectionIndex {
        std::unordered_map<std::string, std::string_view> values; // by folded key name
        std::size_t keyCount = 0;
    };

    const SectionIndex& Index(std::string_view section) const;

    std::string m_content;
    mutable std::unordered_map<std::string, SectionIndex> m_sections; // by folded section name
};

// A whole number as the profile values hold it: decimal with an optional sign, or hexadecimal
// after "0x" or "0X"; blanks around it are allowed. `fallback` for anything else, and for a number
// beyond 32 bits (hexadecimal up to FFFFFFFF, taken as the 32-bit pattern it gives).
int ParseProfileInteger(std::string_view text, int fallback);

} // namespace quillmere
