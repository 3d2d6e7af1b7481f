/*
 * Splits profile text into lines without copying, sorts each line as a section header, a key or
 * other, and supplies the case folding and blank trimming that the reader and editor share.
 * SameProfileName and FoldedProfileName fold the same letters, so the names they match are the
 * names that share a hash key.
 */
#include "ProfileLines.h"

namespace quillmere {

namespace {

bool IsProfileBlank(char c)
{
    return c == ' ' || c == '\t';
}

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Sorts one line into its kind. A section header is "[" name "]", optionally followed by a comment;
// anything else after the bracket makes the line unreadable rather than a guess.
void Classify(ProfileLine& line)
{
    // Only a leading ';' makes a comment. A line such as "[x" or "[x] y=1" is Other, never a key,
    // even with an '=' in it.
    const std::string_view text = TrimProfileBlanks(line.text);
    if (text.empty() || text.front() == ';')
        return;
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return;
        const std::string_view rest = TrimProfileBlanks(text.substr(close + 1));
        if (!rest.empty() && rest.front() != ';')
            return;
        line.kind = ProfileLine::Kind::Section;
        // The name lies between the first '[' and the first ']', so "[ Mail ] ; note" gives
        // "Mail".
        line.name = TrimProfileBlanks(text.substr(1, close - 1));
        return;
    }
    // The first '=' splits the line: "a = b=c" is key "a" with value "b=c", while "=x" has no name
    // and stays Other.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string_view key = TrimProfileBlanks(text.substr(0, equals));
    if (key.empty())
        return;
    line.kind = ProfileLine::Kind::Key;
    line.name = key;
    line.value = TrimProfileBlanks(text.substr(equals + 1));
}

} // namespace

bool ProfileLineReader::Next(ProfileLine& line)
{
    if (m_position >= m_content.size())
        return false;
    const std::size_t end = m_content.find_first_of("\r\n", m_position);
    // Cleared so that no kind, name or value of the previous line carries over.
    line = ProfileLine {};
    if (end == std::string_view::npos) {
        line.text = m_content.substr(m_position);
        m_position = m_content.size();
    } else {
        // A CR takes a following LF as one ending, so "a\r\r\nb" gives "a" ending "\r", an empty
        // line ending "\r\n", and "b" with no ending. Text that ends in a line end yields no empty
        // last line.
        const bool crLf
            = m_content[end] == '\r' && end + 1 < m_content.size() && m_content[end + 1] == '\n';
        const std::size_t endingSize = crLf ? 2 : 1;
        line.text = m_content.substr(m_position, end - m_position);
        line.ending = m_content.substr(end, endingSize);
        m_position = end + endingSize;
    }
    Classify(line);
    return true;
}

bool SameProfileName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

std::string FoldedProfileName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldCase(c);
    return folded;
}

std::string_view TrimProfileBlanks(std::string_view text)
{
    while (!text.empty() && IsProfileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsProfileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace quillmere
