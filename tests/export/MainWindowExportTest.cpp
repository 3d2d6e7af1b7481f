/*
 * Drives the main window's menu handlers for export, deleting, saving and clearing, and checks the
 * written bytes, the status text and the desktop calls each handler makes. The fixture builds one
 * TfrmMain on a scripted desktop, so each test queues its dialog answers on m_desktop before it
 * calls a handler. AddRows fills the window's list and FileBytes reads files back. Within one test
 * the handlers run in turn on the same window, so each step sees the list and status that the
 * earlier steps left.
 */
#include "CaseName.h"
#include "MainWindow.h"
#include "QStringPrinter.h"
#include "ScriptedDesktop.h"
#include "TempFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The editing and export commands as the main window runs them: its menu items, its dispatch point
// and its error box.
class MainWindowExportTest : public testing::Test {
protected:
    void AddRows(int count)
    {
        for (int k = 1; k <= count; ++k)
            m_window.List().AppendRow(
                QStringLiteral("a%1").arg(k), QStringLiteral("a%1@x.org").arg(k));
    }

    std::string FileBytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened yields the marker "(no file)", so a missing file shows as a
        // mismatch and not as an empty string equal to an empty export.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(no file)";
    }

    TempFiles m_files;
    ScriptedDesktop m_desktop;
    // Members are initialised in declaration order, so m_desktop exists before the window takes
    // its reference.
    TfrmMain m_window { m_desktop };
};

// One fixed-size dump menu item: a pointer to its TfrmMain handler and the number of addresses it
// puts on a line.
struct DumpItemCase {
    const char* name;
    void (TfrmMain::*item)();
    int chunkSize;
};

class DumpItems : public MainWindowExportTest, public testing::WithParamInterface<DumpItemCase> { };

// N + 1 rows fill exactly one line of the item's chunk size N.
TEST_P(DumpItems, WriteLinesOfTheirChunkSize)
{
    const int rows = GetParam().chunkSize + 1;
    AddRows(rows);
    const QString path = m_files.Path(QStringLiteral("dump.txt"));
    m_desktop.AnswerFileToSave(path);
    (m_window.*GetParam().item)();

    std::string expected;
    for (int k = 1; k < rows; ++k)
        expected += "a" + std::to_string(k) + "@x.org,";
    expected += "a" + std::to_string(rows) + "@x.org\r\n\r\n";
    EXPECT_EQ(FileBytes(path), expected);
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Done Writing..."));
}

INSTANTIATE_TEST_SUITE_P(Table, DumpItems,
    testing::Values(DumpItemCase { "TenMails", &TfrmMain::N10Mails1Click, 10 },
        DumpItemCase { "TwentyFiveMails", &TfrmMain::N25Mails1Click, 25 },
        DumpItemCase { "FiftyMails", &TfrmMain::N501Click, 50 },
        DumpItemCase { "HundredMails", &TfrmMain::N1001Click, 100 }),
    CaseName());

TEST_F(MainWindowExportTest, AWriteFailureShowsTheApplicationErrorBoxAndNoSuccess)
{
    AddRows(3);
    // Writes to /dev/full fail with no space left on the device, which must surface as the Disk
    // full box.
    m_desktop.AnswerFileToSave(QStringLiteral("/dev/full"));
    m_desktop.ExpectApplicationError();
    m_window.mnuItemSaveCSVFileClick();
    // A path below a folder that was never created fails at open and must report Invalid filename.
    m_desktop.AnswerFileToSave(m_files.Path(QStringLiteral("missing/dump.txt")));
    m_desktop.ExpectApplicationError();
    m_window.N10Mails1Click();

    // Each handler makes two calls, its save dialog and then its error box, so indices 1 and 3
    // hold the two error boxes.
    ASSERT_EQ(m_desktop.Calls().size(), 4u);
    EXPECT_EQ(Describe(m_desktop.Calls()[1]),
        QStringLiteral("ApplicationError \"Quillmere\" \"Disk full.\""));
    EXPECT_EQ(Describe(m_desktop.Calls()[3]),
        QStringLiteral("ApplicationError \"Quillmere\" \"Invalid filename.\""));
    EXPECT_NE(m_window.Status().Text(), QStringLiteral("Done Writing..."));
}

TEST_F(MainWindowExportTest, DeleteSaveAndClearWorkOnTheWindowsList)
{
    AddRows(4);
    m_window.List().PublishPendingChanges();
    m_window.List().ClickRow(1, Qt::NoModifier);
    // Rows are zero-based: the plain click selects a2 and the control-click adds a4, which is why
    // a1 and a3 are the rows left in the CSV below.
    m_window.List().ClickRow(3, Qt::ControlModifier);
    m_desktop.AnswerMessage(MessageAnswer::Yes);
    m_window.mnuItemDeleteSelectedEmailsClick();
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Done - Found - 2"));

    const QString path = m_files.Path(QStringLiteral("list.csv"));
    m_desktop.AnswerFileToSave(path);
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    m_window.mnuItemSaveCSVFileClick();
    EXPECT_EQ(FileBytes(path), "EmailName,EmailAddress\r\na1,a1@x.org\r\na3,a3@x.org\r\n");
    // The CSV export leaves its last progress text as the status, here Item 1 for the second of
    // the two remaining rows.
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Saving...Item 1..."));

    m_desktop.AnswerMessage(MessageAnswer::Yes);
    // Clearing asks for confirmation too, and the Yes queued above answers it.
    m_window.mnuItemClearEmailsClick();
    EXPECT_EQ(m_window.List().RowCount(), 0);
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("No Items."));
}

} // namespace
} // namespace quillmere
