#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quillmere {

// The kinds of message box. Information boxes carry the title "Information" and the information
// icon; Error boxes the title "Error" and the error icon. Yes/No questions use Information boxes.
enum class MessageKind { Information, Error };

// The button sets the program uses. The default button is OK when present, else Yes; Esc answers
// Cancel when present, else No, else OK.
enum class MessageButtons { Ok, YesNo };

enum class MessageAnswer { Ok, Yes, No, Cancel };

// The multi-select open dialog (the main window has one). `filter` is in the "Description|pattern"
// form ("All Files|*.*"); the pattern "*.*" means every file. The chosen folder and files must
// exist. The dialog remembers the full path of the first chosen file as its file name for the next
// use; `clearFileName` empties that name before the dialog is shown.
struct OpenFilesRequest {
    QString filter;
    bool clearFileName = false;
};

// The save dialog with overwrite prompt; the chosen folder must exist. `filters` lists
// "Description|pattern" pairs, `filterIndex` is 1-based, and `defaultExtension` (without the dot)
// is added to a name typed without one.
struct SaveFileRequest {
    QStringList filters;
    int filterIndex = 1;
    QString defaultExtension;
    QString fileName;
};

// The services of the desktop that the commands need. Commands reach the user only through this
// interface, so each of them runs headless in a test with a scripted implementation.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box centred on the screen; returns the button the user chose.
    virtual MessageAnswer ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons)
        = 0;

    // The application's error box: title "Quillmere", error icon, OK. `message` is shown as
    // ApplicationErrorText(message) gives it.
    virtual void ShowApplicationError(const QString& message) = 0;

    // The open dialog; none when the user cancels, else the chosen files (full paths) in the order
    // the dialog returns them.
    virtual std::optional<QStringList> ChooseFilesToOpen(const OpenFilesRequest& request) = 0;

    // The save dialog; none when the user cancels, else the full path chosen (with the default
    // extension added to a bare name) after the user confirmed overwriting an existing file.
    virtual std::optional<QString> ChooseFileToSave(const SaveFileRequest& request) = 0;

    // The one-line input box (at most 255 characters, the preset text selected). None on Cancel.
    virtual std::optional<QString> AskText(
        const QString& title, const QString& prompt, const QString& preset)
        = 0;

    // Hands a web address or "mailto:" link to the desktop's default handler; the result is
    // ignored. An empty text is not handed out.
    virtual void OpenLink(const QString& link) = 0;

    // Lets the user interface process every pending event (repaint, input) and returns.
    virtual void ProcessMessages() = 0;
};

// The text of the application error box: the message with "." appended when its last character
// sorts after "." (so "Disk full" shows as "Disk full.").
QString ApplicationErrorText(const QString& message);

} // namespace quillmere
