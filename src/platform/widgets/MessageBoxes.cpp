/*
 * Builds the program's message boxes unshown, and reads back which standard button closed one.
 * MakeApplicationErrorBox reuses MakeMessageBox and changes only the title.
 */
#include "MessageBoxes.h"

#include "ApplicationTitle.h"

namespace quillmere {

std::unique_ptr<QMessageBox> MakeMessageBox(
    MessageKind kind, const QString& text, MessageButtons buttons)
{
    const bool isError = kind == MessageKind::Error;
    auto box
        = std::make_unique<QMessageBox>(isError ? QMessageBox::Critical : QMessageBox::Information,
            isError ? QStringLiteral("Error") : QStringLiteral("Information"), text);
    // Yes/No takes the place of OK; Esc maps to No so that dismissing the box never counts as Yes.
    if (buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    return box;
}

std::unique_ptr<QMessageBox> MakeApplicationErrorBox(const QString& message)
{
    auto box
        = MakeMessageBox(MessageKind::Error, ApplicationErrorText(message), MessageButtons::Ok);
    // Replaces the "Error" title that MakeMessageBox gave the box.
    box->setWindowTitle(ApplicationTitle());
    return box;
}

MessageAnswer AnswerOf(const QMessageBox& box)
{
    // Every button other than Yes, No or Cancel maps to Ok, and so does a null clicked button,
    // which standardButton reports as no button.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace quillmere
