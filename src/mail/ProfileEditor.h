#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillmere {

// A set of changes to a profile (INI) file, applied in one pass to the file's text, with the
// results the system's profile functions give when the same calls are made one by one:
//
// - a key that exists (the first of its name in the first section of its name) gets the new value
//   in place, in its own line, which keeps its ending;
// - a new key goes after the last non-blank line of its section;
// - a section that does not exist is added at the end of the text, sections in the order of
//   their first change;
// - erasing a section removes every section of that name with all its lines; keys written after
//   the erasure start the section anew at the end;
// - every other line (other sections and keys, comments, blank lines, lines the format cannot
//   read) is kept byte for byte.
//
// New lines end in CR LF. Applying the changes costs O(size of the text + size of the changes).
class ProfileEditor {
public:
    // Sets `key` in `section` to `value`, written as given except that a CR, LF or zero byte in it
    // becomes a blank: a value must not break its line and so change other keys.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Removes the section and all its keys.
    void EraseSection(std::string_view section);

    bool Empty() const { return m_sections.empty(); }

    // The text of the file with the changes made.
    std::string ApplyTo(std::string_view content) const;

private:
    struct KeyChange {
        std::string key;
        std::string value;
    };
    struct SectionChange {
        std::string name;
        bool erased = false;
        std::vector<KeyChange> keys; // in the order of their first write
        std::unordered_map<std::string, std::size_t> keyIndex; // by folded key name
    };

    class Pass;

    SectionChange& Change(std::string_view section);
    const SectionChange* FindChange(std::string_view section) const;

    std::vector<SectionChange> m_sections; // in the order of their first change
};

} // namespace quillmere
