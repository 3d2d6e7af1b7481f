#pragma once

#include "Desktop.h"

#include <QMessageBox>
#include <memory>

namespace quillmere {

// The message boxes of the program, built but not shown, so that their kind, buttons and keys can
// be checked without anyone answering them. Parentless boxes are centred on the screen and modal
// for the whole application when run with exec().

// Information or Error box with OK or Yes/No. The default button is OK when present, else Yes;
// Esc answers No when there is one, else OK.
std::unique_ptr<QMessageBox> MakeMessageBox(
    MessageKind kind, const QString& text, MessageButtons buttons);

// The application error box: title "Quillmere", error icon, OK; the text as
// ApplicationErrorText(message) gives it.
std::unique_ptr<QMessageBox> MakeApplicationErrorBox(const QString& message);

// The answer a box gave when it closed.
MessageAnswer AnswerOf(const QMessageBox& box);

} // namespace quillmere
