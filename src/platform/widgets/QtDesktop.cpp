/*
 * Carries out the Desktop services with Qt Widgets. Every dialog goes through the injected runner,
 * so tests can answer dialogs in place, and results are read from the dialog after the runner
 * returns. Dialogs are built by the FileDialogs, MessageBoxes and InputBox helpers.
 */
#include "QtDesktop.h"

#include "FileDialogs.h"
#include "InputBox.h"
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

namespace quillmere {

QtDesktop::QtDesktop(DialogRunner runDialog)
    : m_runDialog(std::move(runDialog))
{
}

// Blocks until the dialog closes and returns QDialog::Accepted or Rejected.
int QtDesktop::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

MessageAnswer QtDesktop::ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons)
{
    const auto box = MakeMessageBox(kind, text, buttons);
    // The answer can be read only after the runner returns, because that is when the clicked
    // button is known.
    m_runDialog(*box);
    return AnswerOf(*box);
}

void QtDesktop::ShowApplicationError(const QString& message)
{
    m_runDialog(*MakeApplicationErrorBox(message));
}

std::optional<QStringList> QtDesktop::ChooseFilesToOpen(const OpenFilesRequest& request)
{
    // Forgetting the name also makes the next use without clearFileName start empty.
    if (request.clearFileName)
        m_openFileName.clear();
    const auto dialog = MakeOpenFilesDialog(request, m_openFileName);
    if (m_runDialog(*dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    // The first file is remembered as the starting name for the next open dialog.
    m_openFileName = files.first();
    return files;
}

std::optional<QString> QtDesktop::ChooseFileToSave(const SaveFileRequest& request)
{
    const auto dialog = MakeSaveFileDialog(request);
    // A cancel and an accept with no file both give no file.
    if (m_runDialog(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<QString> QtDesktop::AskText(
    const QString& title, const QString& prompt, const QString& preset)
{
    // The box has no parent, so it is not tied to any window.
    InputBox box(title, prompt, preset);
    if (m_runDialog(box) != QDialog::Accepted)
        return std::nullopt;
    return box.Entry()->text();
}

void QtDesktop::OpenLink(const QString& link)
{
    // The link goes to the desktop as written; whether a handler opens it is not reported. An
    // empty text is no link at all.
    if (link.isEmpty())
        return;
    // Tolerant mode accepts hand-typed links that a strict parse would reject.
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

void QtDesktop::ProcessMessages()
{
    // While m_pump declines a call, the call returns without running the event loop.
    if (m_pump.Pass())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace quillmere
