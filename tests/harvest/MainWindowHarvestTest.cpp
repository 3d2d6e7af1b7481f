/*
 * Drives the main window's harvesting commands the way a user reaches them: the three menu
 * handlers, and drag-enter and drop events carrying file URLs. ScriptedDesktop supplies dialog and
 * message answers and records message texts, and TempFiles writes the input files. Rows renders
 * the window's list as "name,address" with " selected" appended for selected rows, so a whole list
 * compares in one check.
 */
#include "MainWindow.h"
#include "QStringPrinter.h"
#include "ScriptedDesktop.h"
#include "TempFiles.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The harvesting commands as the user reaches them in the main window: the menu items and files
// dropped from a file manager.
class MainWindowHarvestTest : public testing::Test {
protected:
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < m_window.List().RowCount(); ++row)
            rows << m_window.List().RowName(row) + QLatin1Char(',')
                    + m_window.List().RowAddress(row)
                    + (m_window.List().SelectedFlag(row) ? QStringLiteral(" selected") : QString());
        return rows;
    }

    TempFiles m_files;
    ScriptedDesktop m_desktop;
    // Constructed from m_desktop; members are built in declaration order and destroyed in reverse,
    // so this line must stay after it.
    TfrmMain m_window { m_desktop };
};

TEST_F(MainWindowHarvestTest, MenuItemsRunTheHarvestingCommands)
{
    const QString first = m_files.Write(QStringLiteral("first.txt"), "ann@x.org bob@x.org");
    const QString second = m_files.Write(QStringLiteral("second.txt"), "BOB@X.ORG cy@x.org");

    m_desktop.AnswerFilesToOpen(QStringList { first });
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    m_window.mnuItemOpenClick();
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Done - Found - 2"));

    m_desktop.AnswerFilesToOpen(QStringList { second });
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    m_window.SelectMatchingEmails1Click();
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Selected 1 of 2 Items"));

    m_desktop.AnswerFilesToOpen(QStringList { second });
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    // The adding variant selects bob again and appends cy, so the list reaches 3 rows with 1
    // added.
    m_window.SelectMachingEmailsandAdd1Click();
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Selected 1 of 3 Items..added-1 Items."));

    EXPECT_EQ(Rows(),
        (QStringList { QStringLiteral("ann,ann@x.org"), QStringLiteral("bob,bob@x.org selected"),
            QStringLiteral("cy,cy@x.org") }));
}

TEST_F(MainWindowHarvestTest, DroppedFilesLoadAsIfChosenInTheDialog)
{
    const QString first = m_files.Write(QStringLiteral("first.txt"), "ann@x.org");
    const QString second = m_files.Write(QStringLiteral("second.txt"), "bob@x.org");
    QMimeData data;
    // The https URL is not a local file and is skipped, so the count message says 2 and only two
    // rows appear.
    data.setUrls({ QUrl::fromLocalFile(first), QUrl(QStringLiteral("https://example.org/x")),
        QUrl::fromLocalFile(second) });
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &enter);
    // The window must accept the drag-enter before the drop is sent.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &drop);
    // Lets anything the drop handler queued run before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(m_desktop.Texts(), QStringList { QStringLiteral("Total Files Selected...2") });
    EXPECT_EQ(
        Rows(), (QStringList { QStringLiteral("ann,ann@x.org"), QStringLiteral("bob,bob@x.org") }));
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Done - Found - 2"));
}

TEST_F(MainWindowHarvestTest, DropsWithoutLocalFilesAreRefused)
{
    QMimeData data;
    data.setUrls({ QUrl(QStringLiteral("https://example.org/list.txt")) });
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first so the check sees only the window's decision, not the event's starting state.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&m_window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(MainWindowHarvestTest, DropsAreRefusedWhileACommandRuns)
{
    // A load pumps messages while it scans; a file dragged onto the window meanwhile is refused at
    // once instead of being accepted and then silently not loaded.
    const QString running = m_files.Write(QStringLiteral("running.txt"), "ann@x.org");
    const QString dropped = m_files.Write(QStringLiteral("dropped.txt"), "bob@x.org");
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(dropped) });
    // Only ever and-ed, so any drag-enter refused during the load makes it false; if the hook
    // never ran it stays true and the check fails.
    bool acceptedDuringLoad = true;
    // Runs at each message pump of the load, while the menu command is still in progress.
    m_desktop.SetOnProcessMessages([&] {
        QDragEnterEvent enter(
            QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&m_window, &enter);
        acceptedDuringLoad = acceptedDuringLoad && enter.isAccepted();
    });
    m_desktop.AnswerFilesToOpen(QStringList { running });
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    m_window.mnuItemOpenClick();

    EXPECT_FALSE(acceptedDuringLoad);
    // The dropped file was never loaded, only the one chosen for the running command.
    EXPECT_EQ(Rows(), QStringList { QStringLiteral("ann,ann@x.org") });
}

} // namespace
} // namespace quillmere
