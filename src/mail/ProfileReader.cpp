/*
 * Answers reads from one profile text that is kept unchanged for the reader's lifetime. Index
 * builds a map per section, keyed by folded section name, from folded key names to views into that
 * text, and caches it. Read looks a key up and trims its value as the buffer would. ReadString and
 * ReadInteger give a fallback for a missing key.
 */
#include "ProfileReader.h"

#include "ProfileLines.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace quillmere {

namespace {

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// What a value read through the buffer keeps of the text after "=".
std::string BufferedValue(std::string_view value)
{
    // Quotes are removed only when both ends hold the same mark, so "a' is kept whole. A
    // 3000-character value comes back as its first 2047 characters.
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find('\0'));
    return std::string(value.substr(0, ProfileReader::kMaxValueSize));
}

} // namespace

ProfileReader::ProfileReader(std::string content)
    : m_content(std::move(content))
{
}

const ProfileReader::SectionIndex& ProfileReader::Index(std::string_view section) const
{
    // An absent section is cached as an empty index too, so the text is scanned for it only once.
    std::string folded = FoldedProfileName(section);
    if (const auto found = m_sections.find(folded); found != m_sections.end())
        return found->second;

    SectionIndex index;
    ProfileLineReader lines(m_content);
    ProfileLine line;
    bool inside = false;
    bool seen = false;
    while (lines.Next(line)) {
        if (line.kind == ProfileLine::Kind::Section) {
            if (inside)
                break; // only the first section of the name counts
            inside = !seen && SameProfileName(line.name, section);
            seen = seen || inside;
        } else if (inside && line.kind == ProfileLine::Kind::Key) {
            ++index.keyCount;
            // Keys before any header are never inside a section. A repeated key is counted each
            // time, but try_emplace keeps its first value.
            index.values.try_emplace(FoldedProfileName(line.name), line.value);
        }
    }
    // References to unordered_map elements survive later insertions, so the returned index stays
    // valid as more sections are cached.
    return m_sections.emplace(std::move(folded), std::move(index)).first->second;
}

std::optional<std::string> ProfileReader::Read(std::string_view section, std::string_view key) const
{
    const SectionIndex& index = Index(section);
    const auto found = index.values.find(FoldedProfileName(key));
    if (found == index.values.end())
        return std::nullopt;
    return BufferedValue(found->second);
}

std::string ProfileReader::ReadString(
    std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> value = Read(section, key);
    // A key that is present with an empty value gives "", not the fallback.
    return value ? std::move(*value) : std::string(fallback);
}

int ProfileReader::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    const std::optional<std::string> value = Read(section, key);
    // The value has already lost its quotes, so a quoted 12 reads as 12.
    return value ? ParseProfileInteger(*value, fallback) : fallback;
}

std::size_t ProfileReader::KeyCount(std::string_view section) const
{
    return Index(section).keyCount;
}

int ParseProfileInteger(std::string_view text, int fallback)
{
    text = TrimProfileBlanks(text);
    // "0x" alone is too short to be hexadecimal and then fails as decimal. "0x1F" gives 31,
    // "0xFFFFFFFF" gives -1, and anything above FFFFFFFF gives the fallback.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        std::uint32_t bits = 0;
        const std::string_view digits = text.substr(2);
        const auto [end, error]
            = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
        if (error != std::errc() || end != digits.data() + digits.size())
            return fallback;
        return static_cast<int>(bits);
    }
    // from_chars accepts no '+', so one is stripped unless a '-' follows: "+7" gives 7, while
    // "+-7" and a lone "+" give the fallback.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return fallback;
    return number;
}

} // namespace quillmere
