#pragma once

#include "Desktop.h"
#include "Throttle.h"

#include <QtGlobal>
#include <functional>

class QDialog;

namespace quillmere {

// The desktop services of the real program, on Qt Widgets. The only state it keeps is the open
// dialog's remembered file name (the first file of its last use) and when it last pumped messages.
class QtDesktop final : public Desktop {
public:
    // Shows a dialog and returns its result code. The program runs each dialog modally with
    // exec(); tests answer the dialog in place instead.
    using DialogRunner = std::function<int(QDialog&)>;

    explicit QtDesktop(DialogRunner runDialog = RunModal);

    static int RunModal(QDialog& dialog);

    MessageAnswer ShowMessage(
        MessageKind kind, const QString& text, MessageButtons buttons) override;
    void ShowApplicationError(const QString& message) override;
    std::optional<QStringList> ChooseFilesToOpen(const OpenFilesRequest& request) override;
    std::optional<QString> ChooseFileToSave(const SaveFileRequest& request) override;
    std::optional<QString> AskText(
        const QString& title, const QString& prompt, const QString& preset) override;
    void OpenLink(const QString& link) override;
    // Commands pump before every match, which can be a million times a second, and each turn of
    // the event loop polls the window system. So events are processed at most once per
    // kMinPumpIntervalMs on the coarse clock (in practice once per tick of it, a few milliseconds):
    // the window still answers at once to the eye, and a long load is not dominated by polling.
    void ProcessMessages() override;
    static constexpr qint64 kMinPumpIntervalMs = 2;

private:
    DialogRunner m_runDialog;
    QString m_openFileName;
    Throttle m_pump { kMinPumpIntervalMs };
};

} // namespace quillmere
