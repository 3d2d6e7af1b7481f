#include "ProfileEditor.h"

#include "ProfileLines.h"

#include <algorithm>

namespace quillmere {

namespace {

std::string OneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return line;
}

void EndOpenLine(std::string& out)
{
    if (!out.empty() && out.back() != '\n' && out.back() != '\r')
        out += "\r\n";
}

} // namespace

// One pass over the text. Blank lines inside a section that gets new keys are held back until a
// non-blank line follows, so the new keys go after the section's last non-blank line and the blank
// lines that part it from the next section stay in front of that section.
class ProfileEditor::Pass {
public:
    Pass(const ProfileEditor& editor, std::string_view content)
        : m_editor(editor)
        , m_content(content)
        , m_placed(editor.m_sections.size(), false)
    {
        m_out.reserve(content.size() + 256);
    }

    std::string Run()
    {
        ProfileLineReader lines(m_content);
        ProfileLine line;
        while (lines.Next(line)) {
            if (line.kind == ProfileLine::Kind::Section)
                StartSection(line);
            else if (m_mode == Mode::Edit)
                EditLine(line);
            else if (m_mode == Mode::Keep)
                Emit(line);
        }
        EndSection();
        AppendNewSections();
        return std::move(m_out);
    }

private:
    enum class Mode { Keep, Skip, Edit };

    void StartSection(const ProfileLine& line)
    {
        EndSection();
        m_mode = Mode::Keep;
        m_change = nullptr;
        for (std::size_t i = 0; i < m_editor.m_sections.size(); ++i) {
            const SectionChange& change = m_editor.m_sections[i];
            if (!SameProfileName(change.name, line.name))
                continue;
            if (change.erased) {
                m_mode = Mode::Skip;
            } else if (!m_placed[i]) {
                m_placed[i] = true;
                m_mode = Mode::Edit;
                m_change = &change;
                m_written.assign(change.keys.size(), false);
            }
            break;
        }
        if (m_mode != Mode::Skip)
            Emit(line);
    }

    void EditLine(const ProfileLine& line)
    {
        if (TrimProfileBlanks(line.text).empty()) {
            Hold(line);
            return;
        }
        ReleaseBlanks();
        if (line.kind == ProfileLine::Kind::Key) {
            const auto found = m_change->keyIndex.find(FoldedProfileName(line.name));
            if (found != m_change->keyIndex.end() && !m_written[found->second]) {
                m_written[found->second] = true;
                // The line keeps what stands before its value, and its ending.
                m_out += line.text.substr(0, line.text.find('=') + 1);
                m_out += m_change->keys[found->second].value;
                m_out += line.ending;
                return;
            }
        }
        Emit(line);
    }

    // The keys of the section that it did not hold yet go after its last non-blank line.
    void EndSection()
    {
        if (m_mode == Mode::Edit) {
            for (std::size_t k = 0; k < m_change->keys.size(); ++k) {
                if (m_written[k])
                    continue;
                EndOpenLine(m_out);
                AppendKey(m_change->keys[k]);
            }
        }
        ReleaseBlanks();
        m_mode = Mode::Keep;
    }

    void AppendNewSections()
    {
        for (std::size_t i = 0; i < m_editor.m_sections.size(); ++i) {
            const SectionChange& change = m_editor.m_sections[i];
            if (m_placed[i] || change.keys.empty())
                continue;
            EndOpenLine(m_out);
            m_out += '[';
            m_out += change.name;
            m_out += "]\r\n";
            for (const KeyChange& key : change.keys)
                AppendKey(key);
        }
    }

    void AppendKey(const KeyChange& key)
    {
        m_out += key.key;
        m_out += '=';
        m_out += key.value;
        m_out += "\r\n";
    }

    // Held lines are one stretch of the text, however many there are.
    void Hold(const ProfileLine& line)
    {
        const char* begin = m_heldBlanks.empty() ? line.text.data() : m_heldBlanks.data();
        const char* end = line.ending.empty() ? line.text.data() + line.text.size()
                                              : line.ending.data() + line.ending.size();
        m_heldBlanks = std::string_view(begin, static_cast<std::size_t>(end - begin));
    }

    void ReleaseBlanks()
    {
        m_out += m_heldBlanks;
        m_heldBlanks = {};
    }

    void Emit(const ProfileLine& line)
    {
        m_out += line.text;
        m_out += line.ending;
    }

    const ProfileEditor& m_editor;
    std::string_view m_content;
    std::string m_out;
    std::vector<bool> m_placed; // per section change: its first section was found in the text
    Mode m_mode = Mode::Keep;
    const SectionChange* m_change = nullptr; // the section being edited
    std::vector<bool> m_written; // per key of m_change: its line was found and rewritten
    std::string_view m_heldBlanks; // blank lines not yet written
};

ProfileEditor::SectionChange& ProfileEditor::Change(std::string_view section)
{
    for (SectionChange& change : m_sections)
        if (SameProfileName(change.name, section))
            return change;
    m_sections.push_back(SectionChange { OneLine(section), false, {}, {} });
    return m_sections.back();
}

void ProfileEditor::WriteString(
    std::string_view section, std::string_view key, std::string_view value)
{
    SectionChange& change = Change(section);
    const auto [found, added]
        = change.keyIndex.try_emplace(FoldedProfileName(key), change.keys.size());
    if (added)
        change.keys.push_back(KeyChange { OneLine(key), OneLine(value) });
    else
        change.keys[found->second].value = OneLine(value);
}

void ProfileEditor::EraseSection(std::string_view section)
{
    SectionChange& change = Change(section);
    change.erased = true;
    change.keys.clear();
    change.keyIndex.clear();
}

std::string ProfileEditor::ApplyTo(std::string_view content) const
{
    return Pass(*this, content).Run();
}

} // namespace quillmere
