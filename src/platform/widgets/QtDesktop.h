#pragma once

#include "Desktop.h"

#include <QElapsedTimer>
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
    // kMinPumpIntervalNs: the window still answers within a millisecond, and a long load is not
    // dominated by polling.
    void ProcessMessages() override;
    static constexpr qint64 kMinPumpIntervalNs = 1'000'000;

private:
    DialogRunner m_runDialog;
    QString m_openFileName;
    QElapsedTimer m_sincePump;
};

} // namespace quillmere
