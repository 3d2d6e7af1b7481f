/*
 * Plays the user for command tests. The Answer and Expect methods queue replies, and each Desktop
 * override builds a DesktopCall showing what the user would see and passes it to Take. Take
 * records the call and hands out the queued answer only when its kind matches. When the answer is
 * missing or mismatched, a test failure is added and the override falls back to a cancelled dialog
 * or the cautious button, so the command under test never blocks. The destructor reports answers
 * that were never taken.
 */
#include "ScriptedDesktop.h"

#include "ApplicationTitle.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace {

// Used only in failure texts; the empty fallback covers a value outside the enum.
QString KindName(DesktopCall::Kind kind)
{
    switch (kind) {
    case DesktopCall::Kind::Message:
        return QStringLiteral("Message");
    case DesktopCall::Kind::ApplicationError:
        return QStringLiteral("ApplicationError");
    case DesktopCall::Kind::OpenFiles:
        return QStringLiteral("OpenFiles");
    case DesktopCall::Kind::SaveFile:
        return QStringLiteral("SaveFile");
    case DesktopCall::Kind::AskText:
        return QStringLiteral("AskText");
    case DesktopCall::Kind::OpenLink:
        return QStringLiteral("OpenLink");
    }
    return {};
}

// The safe reply to a box: No when it asks Yes/No, otherwise OK.
MessageAnswer CautiousAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace

QString Describe(const DesktopCall& call)
{
    QString description
        = QStringLiteral("%1 \"%2\" \"%3\"").arg(KindName(call.kind), call.title, call.text);
    if (call.kind == DesktopCall::Kind::Message)
        description += call.buttons == MessageButtons::YesNo ? QStringLiteral(" Yes/No")
                                                             : QStringLiteral(" OK");
    return description;
}

// Each answer still queued here is one the test expected but the command never asked for.
ScriptedDesktop::~ScriptedDesktop()
{
    for (const Answer& answer : m_answers)
        ADD_FAILURE() << "a queued " << KindName(answer.kind).toStdString()
                      << " answer was never asked for";
}

void ScriptedDesktop::AnswerMessage(MessageAnswer answer)
{
    // Only message answers use the message slot. The kinds below leave it Ok and carry their
    // reply, if any, in files or text, where nullopt stands for a cancelled dialog.
    m_answers.push_back({ DesktopCall::Kind::Message, answer, {}, {} });
}

void ScriptedDesktop::ExpectApplicationError()
{
    m_answers.push_back({ DesktopCall::Kind::ApplicationError, MessageAnswer::Ok, {}, {} });
}

void ScriptedDesktop::AnswerFilesToOpen(std::optional<QStringList> files)
{
    m_answers.push_back({ DesktopCall::Kind::OpenFiles, MessageAnswer::Ok, std::move(files), {} });
}

void ScriptedDesktop::AnswerFileToSave(std::optional<QString> path)
{
    m_answers.push_back({ DesktopCall::Kind::SaveFile, MessageAnswer::Ok, {}, std::move(path) });
}

void ScriptedDesktop::AnswerText(std::optional<QString> text)
{
    m_answers.push_back({ DesktopCall::Kind::AskText, MessageAnswer::Ok, {}, std::move(text) });
}

void ScriptedDesktop::ExpectOpenLink()
{
    m_answers.push_back({ DesktopCall::Kind::OpenLink, MessageAnswer::Ok, {}, {} });
}

QStringList ScriptedDesktop::Texts() const
{
    QStringList texts;
    for (const DesktopCall& call : m_calls)
        texts += call.text;
    return texts;
}

const ScriptedDesktop::Answer* ScriptedDesktop::Take(DesktopCall call)
{
    // Recorded before any check, so Calls() also shows the calls that failed the test.
    m_calls.push_back(call);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected desktop call: " << Describe(call).toStdString();
        return nullptr;
    }
    // A mismatched answer stays at the front, so later calls are checked against it, and if
    // nothing takes it the destructor reports it too.
    if (m_answers.front().kind != call.kind) {
        ADD_FAILURE() << "unexpected desktop call: " << Describe(call).toStdString()
                      << " (the test expected " << KindName(m_answers.front().kind).toStdString()
                      << ")";
        return nullptr;
    }
    // Moved into a member so the returned pointer outlives the pop; the next Take overwrites it.
    m_taken = std::move(m_answers.front());
    m_answers.pop_front();
    return &m_taken;
}

MessageAnswer ScriptedDesktop::ShowMessage(
    MessageKind kind, const QString& text, MessageButtons buttons)
{
    DesktopCall call;
    call.kind = DesktopCall::Kind::Message;
    call.title
        = kind == MessageKind::Error ? QStringLiteral("Error") : QStringLiteral("Information");
    call.text = text;
    call.buttons = buttons;
    const Answer* answer = Take(std::move(call));
    if (!answer)
        return CautiousAnswer(buttons);
    // The answer must be one of the box's buttons: Yes or No for a Yes/No box, Ok otherwise.
    // Queuing Yes for an OK box fails here.
    const bool fits = buttons == MessageButtons::YesNo
        ? answer->message == MessageAnswer::Yes || answer->message == MessageAnswer::No
        : answer->message == MessageAnswer::Ok;
    if (!fits) {
        ADD_FAILURE() << "the queued answer is not a button of the box: "
                      << Describe(m_calls.back()).toStdString();
        return CautiousAnswer(buttons);
    }
    return answer->message;
}

void ScriptedDesktop::ShowApplicationError(const QString& message)
{
    DesktopCall call;
    call.kind = DesktopCall::Kind::ApplicationError;
    call.title = ApplicationTitle();
    // The text is recorded as the error box would show it, not as the raw message.
    call.text = ApplicationErrorText(message);
    call.buttons = MessageButtons::Ok;
    Take(std::move(call));
}

std::optional<QStringList> ScriptedDesktop::ChooseFilesToOpen(const OpenFilesRequest& request)
{
    DesktopCall call;
    call.kind = DesktopCall::Kind::OpenFiles;
    call.text = request.filter;
    call.openRequest = request;
    const Answer* answer = Take(std::move(call));
    // No usable answer reads as a cancelled dialog.
    return answer ? answer->files : std::nullopt;
}

std::optional<QString> ScriptedDesktop::ChooseFileToSave(const SaveFileRequest& request)
{
    DesktopCall call;
    call.kind = DesktopCall::Kind::SaveFile;
    // The filters are joined with '|' so that Texts() and failure messages show them on one line.
    call.text = request.filters.join(u'|');
    call.saveRequest = request;
    const Answer* answer = Take(std::move(call));
    return answer ? answer->text : std::nullopt;
}

std::optional<QString> ScriptedDesktop::AskText(
    const QString& title, const QString& prompt, const QString& preset)
{
    DesktopCall call;
    call.kind = DesktopCall::Kind::AskText;
    call.title = title;
    call.text = prompt;
    call.preset = preset;
    const Answer* answer = Take(std::move(call));
    return answer ? answer->text : std::nullopt;
}

void ScriptedDesktop::OpenLink(const QString& link)
{
    DesktopCall call;
    call.kind = DesktopCall::Kind::OpenLink;
    call.text = link;
    Take(std::move(call));
}

void ScriptedDesktop::ProcessMessages()
{
    // Counted before the action runs, so an action that reads the count sees this pass included.
    ++m_processMessagesCount;
    if (m_onProcessMessages)
        m_onProcessMessages();
}

} // namespace quillmere
