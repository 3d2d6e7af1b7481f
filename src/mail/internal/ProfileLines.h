#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// The lines of a profile (INI) file as the reader and the editor see them. A line ends at CR LF,
// LF or a lone CR; its ending is kept apart so that lines the program does not change are written
// back byte for byte, whatever their ending.
struct ProfileLine {
    enum class Kind {
        Other, // blank, a comment, or anything the format cannot read: kept and ignored
        Section, // "[name]"
        Key, // "key=value"
    };

    std::string_view text; // without the ending
    std::string_view ending; // "\r\n", "\n", "\r", or empty for a last line without one
    Kind kind = Kind::Other;
    std::string_view name; // the section's or the key's name, blanks around it removed
    std::string_view value; // a key's value, blanks around it removed
};

// Walks the lines of `content` one at a time; nothing is copied.
class ProfileLineReader {
public:
    explicit ProfileLineReader(std::string_view content)
        : m_content(content)
    {
    }

    // The next line, or false at the end of the content.
    bool Next(ProfileLine& line);

private:
    std::string_view m_content;
    std::size_t m_position = 0;
};

// Whether two section or key names are the same; letter case of A to Z is ignored, as the profile
// functions of the system do.
bool SameProfileName(std::string_view a, std::string_view b);

// The name with A to Z made lower case, as a key for looking names up.
std::string FoldedProfileName(std::string_view name);

// The text without the spaces and tabs around it.
std::string_view TrimProfileBlanks(std::string_view text);

} // namespace quillmere
