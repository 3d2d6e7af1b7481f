#pragma once

#include "ProfileFile.h"
#include "WindowPlacement.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillmere {

class ProfileEditor;

// Keeps a form's window placement and some of its controls' values in a settings file between
// runs: restored each time the form is shown, saved each time it closes, and saved once more when
// it is destroyed if it was shown and not saved since.
//
// The values live in the form's section (its class name): "FormVersion", "Flags", "ShowCmd",
// "PixelsPerInch", "MinMaxPos" and "NormPos" (each with and without the screen size, e.g.
// "NormPos(1024x768)"), "Visible", and one key per stored text property ("txtSubject_Text"). A
// property that is a list of lines gets a section of its own ("TfrmMailContent.txtMessage_Lines")
// with "Count" and "Item0", "Item1", ... Texts are Windows-1252 in the file.
//
// The form is reached through Window and the StoredProperty accessors, so the storage runs without
// a widget in tests.
class TFormSettings {
public:
    // What the storage needs of its form's window.
    class Window {
    public:
        virtual ~Window() = default;

        virtual WindowPlacement Placement() const = 0;
        // Applies flags, positions and normal rectangle; a window not yet visible stays hidden.
        virtual void SetPlacement(const WindowPlacement& placement) = 0;
        virtual void SetShowState(WindowShowState state) = 0;
        virtual ScreenFacts Screen() const = 0;
        // A window whose size the user cannot change keeps its own size when restored.
        virtual bool Resizable() const = 0;
        // The thickness of the window's frame, by which a maximised window reaches past the
        // screen's edges.
        virtual int FrameThickness() const = 0;
    };

    // One stored property, "component.property": either a text (`text`, `setText`) or a list of
    // lines (`lines`, `setLines`).
    struct StoredProperty {
        QString component;
        QString property;
        std::function<QString()> text;
        std::function<void(const QString&)> setText;
        std::function<QStringList()> lines;
        std::function<void(const QStringList&)> setLines;
    };

    // A message line longer than this is cut to it when saved.
    static constexpr std::size_t kMaxLineLength = 4096;

    TFormSettings(Window& window, QString section, std::string path,
        std::vector<StoredProperty> storedProps, int version = 0);

    // Reads everything back into the window and the controls. A missing file or key leaves the
    // value as it is; an error loading one property is ignored and the others still load. Other
    // errors are thrown for the caller to report.
    void Restore();

    // Writes everything, unless the form was never restored (shown). `destroying` says whether the
    // form is being destroyed ("Visible" 1). Throws ProfileWriteError; the file is then unchanged
    // and the saved mark stays clear.
    void Save(bool destroying);

    bool Restored() const { return m_restored; }
    bool Saved() const { return m_saved; }
    const std::string& Path() const { return m_file.Path(); }

private:
    void RestorePosition(const ProfileReader& reader);
    void RestoreProperty(const ProfileReader& reader, const StoredProperty& property);
    void SavePlacement(ProfileEditor& editor) const;
    void SaveProperty(ProfileEditor& editor, const StoredProperty& property) const;
    std::string LinesSection(const StoredProperty& property) const;

    Window& m_window;
    std::string m_section;
    ProfileFile m_file;
    std::vector<StoredProperty> m_storedProps;
    int m_version;
    bool m_restored = false;
    bool m_saved = false;
};

} // namespace quillmere
