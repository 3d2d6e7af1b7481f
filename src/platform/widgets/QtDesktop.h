#pragma once

#include "Desktop.h"

namespace quillmere {

// The desktop services of the real program, on Qt Widgets. The only state it keeps is the open
// dialog's remembered file name (the first file of its last use).
class QtDesktop final : public Desktop {
public:
    MessageAnswer ShowMessage(
        MessageKind kind, const QString& text, MessageButtons buttons) override;
    void ShowApplicationError(const QString& message) override;
    std::optional<QStringList> ChooseFilesToOpen(const OpenFilesRequest& request) override;
    std::optional<QString> ChooseFileToSave(const SaveFileRequest& request) override;
    std::optional<QString> AskText(
        const QString& title, const QString& prompt, const QString& preset) override;
    void OpenLink(const QString& link) override;
    void ProcessMessages() override;

private:
    QString m_openFileName;
};

} // namespace quillmere
