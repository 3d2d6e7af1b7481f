/*
 * Checks ScriptedDesktop, which answers each desktop call from a queue the test fills in advance
 * and records every call in Calls(). A call must match the kind of the next queued answer, and
 * that answer must fit the box's buttons. Otherwise, and for answers still unused when the desktop
 * is destroyed, it reports a nonfatal gtest failure and gives a cautious result instead.
 */
#include "ScriptedDesktop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The scripted desktop is what every command test relies on to notice a box or dialog the command
// should not have shown; these check that it does notice.

namespace quillmere {
namespace {

TEST(ScriptedDesktop, AnswersInTheQueuedOrderAndRecordsEveryCall)
{
    ScriptedDesktop desktop;
    desktop.AnswerFilesToOpen(QStringList { QStringLiteral("/tmp/a") });
    desktop.AnswerMessage(MessageAnswer::No);
    desktop.AnswerText(QStringLiteral("7"));

    EXPECT_EQ(desktop.ChooseFilesToOpen({ QStringLiteral("All Files|*.*"), true }),
        QStringList { QStringLiteral("/tmp/a") });
    EXPECT_EQ(desktop.ShowMessage(
                  MessageKind::Information, QStringLiteral("Sure ?"), MessageButtons::YesNo),
        MessageAnswer::No);
    EXPECT_EQ(desktop.AskText(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("0")),
        QStringLiteral("7"));

    ASSERT_EQ(desktop.Calls().size(), 3u);
    EXPECT_TRUE(desktop.Calls()[0].openRequest.clearFileName);
    // The title comes from the message kind, not from the text.
    EXPECT_EQ(desktop.Calls()[1].title, QStringLiteral("Information"));
    EXPECT_EQ(desktop.Calls()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(desktop.Calls()[2].preset, QStringLiteral("0"));
    // True here because each of the three queued answers was taken.
    EXPECT_TRUE(desktop.AllAnswersUsed());
}

TEST(ScriptedDesktop, UnexpectedBoxFailsWithItsTextAndGetsTheCautiousAnswer)
{
    ScriptedDesktop desktop;
    MessageAnswer answer = MessageAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(
        answer = desktop.ShowMessage(MessageKind::Information,
            QStringLiteral("Do You Really want to Exit ?"), MessageButtons::YesNo),
        "Do You Really want to Exit ?");
    // No is the cautious answer, so an unscripted exit question never confirms.
    EXPECT_EQ(answer, MessageAnswer::No);
}

TEST(ScriptedDesktop, CallOfAnotherKindThanQueuedFails)
{
    ScriptedDesktop desktop;
    desktop.AnswerMessage(MessageAnswer::Ok);
    std::optional<QString> path = QStringLiteral("x");
    // The failure names the kind that was queued, and the save call gets no path.
    EXPECT_NONFATAL_FAILURE(path = desktop.ChooseFileToSave({}), "expected Message");
    EXPECT_FALSE(path.has_value());
    // The mismatched call left the Message answer queued, so this call still receives it.
    EXPECT_EQ(desktop.ShowMessage(MessageKind::Error, QStringLiteral("e"), MessageButtons::Ok),
        MessageAnswer::Ok);
}

TEST(ScriptedDesktop, AnswerThatIsNotAButtonOfTheBoxFails)
{
    ScriptedDesktop desktop;
    desktop.AnswerMessage(MessageAnswer::Yes);
    EXPECT_NONFATAL_FAILURE(
        desktop.ShowMessage(MessageKind::Information, QStringLiteral("Done"), MessageButtons::Ok),
        "not a button");
}

TEST(ScriptedDesktop, UnusedAnswerFailsWhenTheDesktopGoesAway)
{
    // The braces make the desktop's destructor, which reports the unused answer, run inside the
    // macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDesktop desktop;
            desktop.ExpectApplicationError();
        },
        "ApplicationError answer was never asked for");
}

TEST(ScriptedDesktop, ErrorBoxIsRecordedAsShown)
{
    ScriptedDesktop desktop;
    desktop.ExpectApplicationError();
    desktop.ShowApplicationError(QStringLiteral("Disk full"));
    // The error box gets the application's title and the text with a full stop added, as on the
    // real desktop.
    EXPECT_EQ(desktop.Calls().at(0).title, QStringLiteral("Quillmere"));
    EXPECT_EQ(desktop.Calls().at(0).text, QStringLiteral("Disk full."));
}

TEST(ScriptedDesktop, ProcessMessagesRunsTheTestsAction)
{
    ScriptedDesktop desktop;
    int actions = 0;
    desktop.SetOnProcessMessages([&] { ++actions; });
    desktop.ProcessMessages();
    desktop.ProcessMessages();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(desktop.ProcessMessagesCount(), 2);
}

} // namespace
} // namespace quillmere
