#include "QtDesktop.h"

#include "FileDialogs.h"
#include "InputBox.h"
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace quillmere {

MessageAnswer QtDesktop::ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons)
{
    const auto box = MakeMessageBox(kind, text, buttons);
    box->exec();
    return AnswerOf(*box);
}

void QtDesktop::ShowApplicationError(const QString& message)
{
    MakeApplicationErrorBox(message)->exec();
}

std::optional<QStringList> QtDesktop::ChooseFilesToOpen(const OpenFilesRequest& request)
{
    if (request.clearFileName)
        m_openFileName.clear();
    const auto dialog = MakeOpenFilesDialog(request, m_openFileName);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    m_openFileName = files.first();
    return files;
}

std::optional<QString> QtDesktop::ChooseFileToSave(const SaveFileRequest& request)
{
    const auto dialog = MakeSaveFileDialog(request);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<QString> QtDesktop::AskText(
    const QString& title, const QString& prompt, const QString& preset)
{
    InputBox box(title, prompt, preset);
    return box.Ask();
}

void QtDesktop::OpenLink(const QString& link)
{
    // The link goes to the desktop as written; whether a handler opens it is not reported.
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

void QtDesktop::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace quillmere
