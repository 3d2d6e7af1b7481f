/*
 * Keeps a form's window placement and chosen control values in a profile file. Restore reads the
 * file once and applies placement and properties only when the stored FormVersion is at least
 * m_version. It then sets m_restored, and Save does nothing until that is set. Save gathers every
 * value in a ProfileEditor and hands it to the file in one write. Text crosses between QString and
 * the file as Windows-1252.
 */
#include "FormSettings.h"

#include "CodePage1252.h"
#include "ProfileEditor.h"
#include "ProfileReader.h"
#include "Trim.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace quillmere {

namespace {

std::string Bytes(const QString& text)
{
    return ToWindows1252(text);
}

QString Trimmed(const QString& text)
{
    // Trim works on UTF-16 units, so the QString's buffer is viewed without a copy and only the
    // kept part becomes a new QString.
    const std::u16string_view kept = Trim(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return QString::fromUtf16(kept.data(), static_cast<qsizetype>(kept.size()));
}

// Reading removes one enclosing pair of quotes, so a value that has one gets another when written
// and reads back as it was.
std::string Quoted(std::string value)
{
    // For example 'abc', with its single quotes, is written as "'abc'", and reading strips the
    // outer pair to give back 'abc'; a value with only an opening quote is left alone.
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        return '"' + value + '"';
    return value;
}

std::string ScreenSuffix(const ScreenFacts& screen)
{
    return '(' + std::to_string(screen.width) + 'x' + std::to_string(screen.height) + ')';
}

std::string FourNumbers(int a, int b, int c, int d)
{
    return std::to_string(a) + ',' + std::to_string(b) + ',' + std::to_string(c) + ','
        + std::to_string(d);
}

// A position value: the key with the screen size first, then the key without it. None when both
// are missing or empty.
std::optional<std::string> ReadPosition(const ProfileReader& reader, std::string_view section,
    const std::string& key, const std::string& suffix)
{
    std::optional<std::string> value = reader.Read(section, key + suffix);
    if (!value || value->empty())
        value = reader.Read(section, key);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

// "a,b,c,d" into four numbers; a missing or bad one keeps its default.
std::array<int, 4> SplitFour(std::string_view text, std::array<int, 4> numbers)
{
    for (int& number : numbers) {
        // find gives npos when no comma is left and min turns that into the text's end, so the
        // last number takes the rest. Per the comment above, "10,20" with defaults {1,2,3,4} gives
        // {10,20,3,4}: the last two parse an empty text and keep their defaults.
        const std::size_t comma = std::min(text.find(','), text.size());
        number = ParseProfileInteger(text.substr(0, comma), number);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return numbers;
}

WindowShowState ShowStateOf(int showCmd)
{
    // A missing ShowCmd reads as 0 and, like any code not listed, restores the window as Normal.
    switch (showCmd) {
    case 2:
    case 6:
    case 7:
        return WindowShowState::Minimized;
    case 3:
        return WindowShowState::Maximized;
    default: // 1, 5, 9 and anything else
        return WindowShowState::Normal;
    }
}

} // namespace

TFormSettings::TFormSettings(Window& window, QString section, std::string path,
    std::vector<StoredProperty> storedProps, int version)
    : m_window(window)
    , m_section(Bytes(section))
    , m_file(std::move(path))
    , m_storedProps(std::move(storedProps))
    , m_version(version)
{
}

std::string TFormSettings::LinesSection(const StoredProperty& property) const
{
    return m_section + '.' + Bytes(property.component) + '_' + Bytes(property.property);
}

void TFormSettings::Restore()
{
    const ProfileReader reader = m_file.Read();
    m_saved = false;
    // An older version, or none (read as 0), skips placement and properties alike; m_restored is
    // still set so the form can later be saved in the current version.
    if (reader.ReadInteger(m_section, "FormVersion", 0) >= m_version) {
        RestorePosition(reader);
        m_window.SetShowState(ShowStateOf(reader.ReadInteger(m_section, "ShowCmd", 0)));
        for (const StoredProperty& property : m_storedProps) {
            try {
                RestoreProperty(reader, property);
            } catch (...) { // NOLINT(bugprone-empty-catch): one bad value must not stop the rest
            }
        }
    }
    m_restored = true;

    // This runs whether or not anything was read: with a frame of 4 the maximised position becomes
    // (-4,-4), putting the maximised window's frame past the screen's edges.
    WindowPlacement placement = m_window.Placement();
    const int frame = m_window.FrameThickness();
    placement.maxPosition = { -frame, -frame };
    m_window.SetPlacement(placement);
}

void TFormSettings::RestorePosition(const ProfileReader& reader)
{
    const WindowPlacement current = m_window.Placement();
    const ScreenFacts screen = m_window.Screen();
    const std::string suffix = ScreenSuffix(screen);

    WindowPlacement placement = current;
    // Each value starts from the window's current placement, so a missing key keeps what the
    // window has now.
    placement.flags = reader.ReadInteger(m_section, "Flags", current.flags);
    const std::optional<std::string> minMax = ReadPosition(reader, m_section, "MinMaxPos", suffix);
    if (minMax) {
        const auto [minX, minY, maxX, maxY] = SplitFour(*minMax, { 0, 0, 0, 0 });
        placement.minPosition = { minX, minY };
        placement.maxPosition = { maxX, maxY };
    }
    const std::optional<std::string> normal = ReadPosition(reader, m_section, "NormPos", suffix);
    if (normal) {
        const PlacementRect& now = current.normalPosition;
        const auto [left, top, right, bottom]
            = SplitFour(*normal, { now.left, now.top, now.right, now.bottom });
        placement.normalPosition = { left, top, right, bottom };
    }
    const int pixelsPerInch = reader.ReadInteger(m_section, "PixelsPerInch", screen.pixelsPerInch);
    // Positions taken at another pixels per inch would put the window somewhere else in relation
    // to everything around it: they are left alone.
    if ((!minMax && !normal) || pixelsPerInch != screen.pixelsPerInch)
        return;

    PlacementRect& rect = placement.normalPosition;
    if (!m_window.Resizable()) {
        // A fixed-size window keeps its current width and height; only the stored top-left corner
        // is used.
        rect.right = rect.left + current.normalPosition.Width();
        rect.bottom = rect.top + current.normalPosition.Height();
    }
    // A rectangle with no width is not applied. The current show state is put into the placement
    // passed on, so the stored numbers never change it.
    if (rect.left < rect.right) {
        placement.showState = current.showState;
        m_window.SetPlacement(placement);
    }
}

void TFormSettings::RestoreProperty(const ProfileReader& reader, const StoredProperty& property)
{
    if (property.setLines) {
        const std::string section = LinesSection(property);
        const std::string countText(Trim(reader.ReadString(section, "Count", "0")));
        // A count the section cannot hold (each line is a key of it) comes from a damaged file;
        // taken as it stands it could ask for billions of empty lines.
        const auto count = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(ParseProfileInteger(countText, 0), 0)),
            reader.KeyCount(section));
        if (count == 0)
            return;
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(count));
        // A missing item reads as an empty line, so the list still has `count` lines.
        for (std::size_t i = 0; i < count; ++i)
            lines << FromWindows1252(reader.ReadString(section, "Item" + std::to_string(i), ""));
        property.setLines(lines);
        return;
    }
    const std::string key = Bytes(property.component) + '_' + Bytes(property.property);
    const std::optional<std::string> value = reader.Read(m_section, key);
    // With no stored key, the control gets its own text back trimmed.
    property.setText(value ? FromWindows1252(Trim(*value)) : Trimmed(property.text()));
}

void TFormSettings::Save(bool destroying)
{
    // Nothing is written before Restore ran, so a form never shown leaves the stored values as
    // they are.
    if (!m_restored)
        return;
    ProfileEditor editor;
    editor.WriteString(m_section, "FormVersion", std::to_string(m_version));
    SavePlacement(editor);
    editor.WriteString(m_section, "Visible", destroying ? "1" : "0");
    for (const StoredProperty& property : m_storedProps)
        SaveProperty(editor, property);
    m_file.Write(editor);
    m_saved = true;
}

void TFormSettings::SavePlacement(ProfileEditor& editor) const
{
    const WindowPlacement placement = m_window.Placement();
    const ScreenFacts screen = m_window.Screen();
    const std::string suffix = ScreenSuffix(screen);
    const PlacementPoint& min = placement.minPosition;
    const PlacementPoint& max = placement.maxPosition;
    const PlacementRect& normal = placement.normalPosition;
    const std::string minMax = FourNumbers(min.x, min.y, max.x, max.y);
    const std::string normPos = FourNumbers(normal.left, normal.top, normal.right, normal.bottom);

    editor.WriteString(m_section, "Flags", std::to_string(placement.flags));
    editor.WriteString(m_section, "ShowCmd", std::to_string(static_cast<int>(placement.showState)));
    editor.WriteString(m_section, "PixelsPerInch", std::to_string(screen.pixelsPerInch));
    // Both keys get the same numbers; the plain one is what Restore falls back on for a screen of
    // another size.
    editor.WriteString(m_section, "MinMaxPos" + suffix, minMax);
    editor.WriteString(m_section, "MinMaxPos", minMax);
    editor.WriteString(m_section, "NormPos" + suffix, normPos);
    editor.WriteString(m_section, "NormPos", normPos);
}

void TFormSettings::SaveProperty(ProfileEditor& editor, const StoredProperty& property) const
{
    if (property.lines) {
        const std::string section = LinesSection(property);
        // Erasing first drops items beyond the new count; an empty list leaves no Count, which
        // reads back as 0 lines.
        editor.EraseSection(section);
        const QStringList lines = property.lines();
        if (lines.isEmpty())
            return;
        editor.WriteString(section, "Count", std::to_string(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            editor.WriteString(section, "Item" + std::to_string(i),
                Quoted(Bytes(lines[i]).substr(0, kMaxLineLength)));
        return;
    }
    const std::string key = Bytes(property.component) + '_' + Bytes(property.property);
    editor.WriteString(m_section, key, Quoted(std::string(Trim(Bytes(property.text())))));
}

} // namespace quillmere
