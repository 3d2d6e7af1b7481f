#pragma once

#include "Desktop.h"
#include "QStringPrinter.h"

#include <deque>
#include <functional>
#include <vector>

namespace quillmere {

// One thing a command asked of the desktop, as the user would have seen it.
struct DesktopCall {
    enum class Kind { Message, ApplicationError, OpenFiles, SaveFile, AskText, OpenLink };

    Kind kind = Kind::Message;
    QString title; // "Information"/"Error" for boxes, "Quillmere" for the error box, the input
                   // box's title
    QString text; // the box's text (the error box's as shown), the input prompt, or the link
    MessageButtons buttons = MessageButtons::Ok; // boxes only
    QString preset; // input box only
    OpenFilesRequest openRequest; // open dialog only
    SaveFileRequest saveRequest; // save dialog only
};

// A one-line description for failure messages, e.g. `Message "Information" "Clear list?" Yes/No`.
QString Describe(const DesktopCall& call);

// The Desktop of command tests. The test queues the user's answers in the order the command will
// ask; each call takes the next answer. A call that does not match the next queued answer (or
// comes when none is left) fails the test with the call's description and gets the cautious answer
// (No, OK, or a cancelled dialog), so a test never blocks. An answer left unused when the desktop
// is destroyed fails the test too. Every call is recorded for later checks.
//
//     ScriptedDesktop desktop;
//     desktop.AnswerFilesToOpen(QStringList{path});
//     desktop.AnswerMessage(MessageAnswer::Ok);      // "Total Files Selected..."
//     RunLoadCommand(context);
//     EXPECT_EQ(desktop.Calls().at(1).text, ...);
class ScriptedDesktop final : public Desktop {
public:
    ScriptedDesktop() = default;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;
    ~ScriptedDesktop() override;

    // Queue the user's next answers.
    void AnswerMessage(MessageAnswer answer);
    void ExpectApplicationError();
    void AnswerFilesToOpen(std::optional<QStringList> files);
    void AnswerFileToSave(std::optional<QString> path);
    void AnswerText(std::optional<QString> text);
    void ExpectOpenLink();

    // Runs inside every ProcessMessages(), e.g. to act like a user clicking while a loop pumps.
    void SetOnProcessMessages(std::function<void()> action)
    {
        m_onProcessMessages = std::move(action);
    }

    const std::vector<DesktopCall>& Calls() const { return m_calls; }
    QStringList Texts() const; // the text of every call, in order
    int ProcessMessagesCount() const { return m_processMessagesCount; }
    bool AllAnswersUsed() const { return m_answers.empty(); }

    // Desktop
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
    struct Answer {
        DesktopCall::Kind kind;
        MessageAnswer message = MessageAnswer::Ok;
        std::optional<QStringList> files;
        std::optional<QString> text;
    };

    // Records the call and hands out the next answer when it is of the call's kind, else null.
    // The answer stays valid until the next call.
    const Answer* Take(DesktopCall call);

    std::deque<Answer> m_answers;
    Answer m_taken { DesktopCall::Kind::Message, MessageAnswer::Ok, {}, {} };
    std::vector<DesktopCall> m_calls;
    std::function<void()> m_onProcessMessages;
    int m_processMessagesCount = 0;
};

} // namespace quillmere
