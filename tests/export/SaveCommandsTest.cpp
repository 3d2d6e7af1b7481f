/*
 * Tests the export commands directly on a CommandContext: the CSV save, the fixed and custom
 * dumps, and the dBase choice. For each one it checks the bytes written, the dialogs and boxes
 * requested, and the progress and final texts. Case rows come from the shared ExportCases table as
 * Windows-1252 bytes and are decoded into the list, so the written bytes can be compared byte for
 * byte with the table's expected output. Each test queues the desktop's answers in the order the
 * command asks for them, runs the command, and then inspects m_desktop.Calls(). Write failures are
 * expected as WriteError exceptions that leave the command, with the save dialog as the last
 * desktop call.
 */
#include "CaseName.h"
#include "CodePage1252.h"
#include "CommandFixture.h"
#include "ExportCases.h"
#include "ExportCommands.h"
#include "WriteError.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Returns "(no file)" when the open fails, so a missing file can be told apart from an empty one.
std::string FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(no file)";
    return file.readAll().toStdString();
}

// The filter list the CSV and dBase dialogs share. The tests expect index 2 to be selected for CSV
// and index 3 for dBase.
const QStringList kCsvFilters = { QStringLiteral("All Files|*.*"), QStringLiteral("CSV File|*.csv"),
    QStringLiteral("DBase Files|*.dbf") };

class SaveCommandTest : public CommandFixture {
protected:
    void AddExportRows(const std::vector<ExportRow>& rows)
    {
        // The table's texts are code-page bytes. Decoding them here and encoding them again on
        // export turns the byte comparison into a round-trip check.
        for (const ExportRow& row : rows)
            m_list.AppendRow(FromWindows1252(row.name), FromWindows1252(row.address));
    }

    QString OutPath() const { return m_files.Path(QStringLiteral("out.csv")); }

    // Checks only the kind, the filter list, the selected filter index and the default extension
    // of the recorded save request.
    void ExpectSaveDialog(const DesktopCall& call, const QStringList& filters, int filterIndex,
        const QString& extension)
    {
        EXPECT_EQ(call.kind, DesktopCall::Kind::SaveFile);
        EXPECT_EQ(call.saveRequest.filters, filters);
        EXPECT_EQ(call.saveRequest.filterIndex, filterIndex);
        EXPECT_EQ(call.saveRequest.defaultExtension, extension);
    }
};

// The export table shared with the writers' and the harvester's tests, through the commands: Save
// to CSV File for the CSV cases, Custom with the case's chunk size for the dumps.
class SaveCommandCases : public SaveCommandTest, public testing::WithParamInterface<ExportCase> { };

TEST_P(SaveCommandCases, WriteTheExpectedBytesAndReportAsTheyGo)
{
    const ExportCase& c = GetParam();
    AddExportRows(c.rows);
    std::vector<std::string> progress;
    // An empty chunkSize marks a CSV case. Any other value is typed into Custom's number prompt.
    if (c.chunkSize.empty()) {
        m_desktop.AnswerFileToSave(OutPath());
        m_desktop.AnswerMessage(MessageAnswer::Ok);
        SaveToCsvFile(m_context);
        ASSERT_EQ(m_desktop.Calls().size(), 2u);
        ExpectSaveDialog(m_desktop.Calls()[0], kCsvFilters, 2, QStringLiteral("csv"));
        // The success box names the file by its absolute path, so OutPath is passed through
        // QFileInfo to match.
        EXPECT_EQ(Describe(m_desktop.Calls()[1]),
            QStringLiteral("Message \"Information\" \"File Sucessfully Saved to %1\" OK")
                .arg(QFileInfo(OutPath()).absoluteFilePath()));
        // CSV progress counts rows from zero: three rows give Saving...Item 0... up to
        // Saving...Item 2....
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            progress.push_back("Saving...Item " + std::to_string(row) + "...");
        EXPECT_TRUE(FinalTexts().empty()); // the last "Saving...Item" text stays
    } else {
        m_desktop.AnswerText(QString::fromStdString(c.chunkSize));
        m_desktop.AnswerFileToSave(OutPath());
        DumpCustom(m_context);
        ASSERT_EQ(m_desktop.Calls().size(), 2u);
        EXPECT_EQ(Describe(m_desktop.Calls()[0]),
            QStringLiteral(
                "AskText \"Custom Email Count\" \"Please Enter the Number of Emails :\""));
        // The number prompt opens with 0 as its preset text.
        EXPECT_EQ(m_desktop.Calls()[0].preset, QStringLiteral("0"));
        ExpectSaveDialog(
            m_desktop.Calls()[1], { QStringLiteral("All Files|*.*") }, 2, QStringLiteral("csv"));
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            progress.push_back("Writing... Item " + std::to_string(row) + "...");
        EXPECT_EQ(FinalTexts(), std::vector<std::string> { "Done Writing..." });
    }
    EXPECT_EQ(FileBytes(OutPath()), c.bytes);
    EXPECT_EQ(ProgressTexts(), progress);
    // Messages are pumped before every row.
    EXPECT_GE(m_desktop.ProcessMessagesCount(), static_cast<int>(c.rows.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveCommandCases, testing::ValuesIn(ExportCases()), CaseName());

TEST_F(SaveCommandTest, TextsOutsideTheCodePageBecomeQuestionMarks)
{
    // Ł has no place in Windows-1252 and is written as a question mark. The euro sign does exist
    // in the code page and is written as its single byte.
    m_list.AppendRow(QStringLiteral("\u0141ukasz \u20ac"), QStringLiteral("l@x.org"));
    m_desktop.AnswerFileToSave(OutPath());
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    SaveToCsvFile(m_context);
    EXPECT_EQ(FileBytes(OutPath()), "EmailName,EmailAddress\r\n?ukasz \x80,l@x.org\r\n");
}

TEST_F(SaveCommandTest, AnEmptyListIsReportedAndNoDialogShown)
{
    // With no rows each command shows this box instead of its file dialog. Custom still asks for
    // its number first, which gives four calls in all.
    const QString noAddresses = QStringLiteral("Message \"Error\" \"No Addresses to save.\" OK");
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    SaveToCsvFile(m_context);
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    DumpToTextFile(m_context, 10);
    // Custom asks for the number first.
    m_desktop.AnswerText(QStringLiteral("5"));
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    DumpCustom(m_context);

    ASSERT_EQ(m_desktop.Calls().size(), 4u);
    EXPECT_EQ(Describe(m_desktop.Calls()[0]), noAddresses);
    EXPECT_EQ(Describe(m_desktop.Calls()[1]), noAddresses);
    EXPECT_EQ(m_desktop.Calls()[2].kind, DesktopCall::Kind::AskText);
    EXPECT_EQ(Describe(m_desktop.Calls()[3]), noAddresses);
    // When nothing is written, neither progress nor final texts appear.
    EXPECT_TRUE(m_status.ProgressTexts().isEmpty());
    EXPECT_TRUE(m_status.FinalTexts().isEmpty());
}

TEST_F(SaveCommandTest, CancellingADialogWritesNothing)
{
    AddExportRows({ { "a", "a@x.org" } });
    // An answer of nullopt is the user cancelling the dialog.
    m_desktop.AnswerFileToSave(std::nullopt);
    SaveToCsvFile(m_context);
    m_desktop.AnswerFileToSave(std::nullopt);
    DumpToTextFile(m_context, 25);
    m_desktop.AnswerText(std::nullopt);
    DumpCustom(m_context);

    // Three calls: the two save dialogs and Custom's number prompt. Cancelling the prompt ends
    // Custom before it shows its save dialog.
    EXPECT_EQ(m_desktop.Calls().size(), 3u);
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
    EXPECT_TRUE(m_status.ProgressTexts().isEmpty());
    EXPECT_TRUE(m_status.FinalTexts().isEmpty());
}

TEST_F(SaveCommandTest, DBaseShowsItsDialogAndWritesNothing)
{
    AddExportRows({ { "a", "a@x.org" } });
    m_desktop.AnswerFileToSave(OutPath());
    // Even with a path chosen, ChooseDBaseFile writes no file and leaves the status at None.
    ChooseDBaseFile(m_context);
    m_desktop.AnswerFileToSave(std::nullopt);
    ChooseDBaseFile(m_context);

    ASSERT_EQ(m_desktop.Calls().size(), 2u);
    ExpectSaveDialog(m_desktop.Calls()[0], kCsvFilters, 3, QStringLiteral("dbf"));
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
    EXPECT_EQ(m_status.Text(), QStringLiteral("None"));

    // The next CSV export sets its own filter and extension again.
    m_desktop.AnswerFileToSave(std::nullopt);
    SaveToCsvFile(m_context);
    // Index 2 is the third call. After the dBase dialog used 3 and dbf, it must be back at 2 and
    // csv.
    ExpectSaveDialog(m_desktop.Calls()[2], kCsvFilters, 2, QStringLiteral("csv"));
}

TEST_F(SaveCommandTest, CustomRefusesWhatIsNoNumberBeforeAnyDialog)
{
    AddExportRows({ { "a", "a@x.org" } });
    // Trailing letters, an empty text and a full-width digit all fail as numbers. Each gets the
    // error box straight after the prompt, with no save dialog.
    for (const QString& entry : { QStringLiteral("12abc"), QString(), QStringLiteral("\uff11") }) {
        m_desktop.AnswerText(entry);
        m_desktop.AnswerMessage(MessageAnswer::Ok);
        DumpCustom(m_context);
        EXPECT_EQ(Describe(m_desktop.Calls().back()),
            QStringLiteral("Message \"Error\" \"Please try with a Numberic Value...\" OK"))
            << entry.toStdString();
    }
    // Two calls per entry (the prompt and the error box) for three entries.
    EXPECT_EQ(m_desktop.Calls().size(), 6u);
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
}

// Tests run as root, where permission bits stop nothing; these paths fail for everyone.
struct FailureCase {
    const char* name;
    const char* path; // below the test's folder, or absolute
    const char* message;
};

class WriteFailures : public SaveCommandTest, public testing::WithParamInterface<FailureCase> {
protected:
    QString FailingPath()
    {
        // Creates plain.txt, so that the BelowARegularFile path has a regular file where a folder
        // would have to be.
        m_files.Write(QStringLiteral("plain.txt"), "x");
        const QString path = QString::fromLatin1(GetParam().path);
        // Absolute paths such as /dev/full are used as they stand, and all other paths go below
        // the test's folder.
        return path.startsWith(u'/') ? path : m_files.Path(path);
    }

    // Enough rows that the buffer fills and a full disk fails a write, not only the close.
    void AddManyRows()
    {
        for (int k = 0; k < 20000; ++k)
            m_list.AppendRow(
                QStringLiteral("name%1").arg(k), QStringLiteral("name%1@example.org").arg(k));
    }
};

TEST_P(WriteFailures, EndTheCsvExportWithTheErrorAndNoSuccessBox)
{
    // Each case runs twice on a cleared list, once with one row and once with many, and both runs
    // must throw the same message.
    for (const bool many : { false, true }) {
        m_list.ClearList();
        many ? AddManyRows() : AddExportRows({ { "a", "a@x.org" } });
        m_desktop.AnswerFileToSave(FailingPath());
        try {
            SaveToCsvFile(m_context);
            // Reached only if the command returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const WriteError& error) {
            EXPECT_STREQ(error.what(), GetParam().message);
        }
        // The save dialog stays the last call, because no success box may follow a failed write.
        EXPECT_EQ(m_desktop.Calls().back().kind, DesktopCall::Kind::SaveFile);
    }
}

TEST_P(WriteFailures, EndTheDumpWithTheErrorAndNoDoneText)
{
    for (const bool many : { false, true }) {
        m_list.ClearList();
        many ? AddManyRows() : AddExportRows({ { "a", "a@x.org" } });
        m_desktop.AnswerFileToSave(FailingPath());
        try {
            // A chunk size of 0 is passed; only the failure and its message are checked.
            DumpToTextFile(m_context, 0);
            ADD_FAILURE() << "no error";
        } catch (const WriteError& error) {
            EXPECT_STREQ(error.what(), GetParam().message);
        }
        EXPECT_EQ(m_desktop.Calls().back().kind, DesktopCall::Kind::SaveFile);
        // A failed dump must not reach its Done Writing text.
        EXPECT_TRUE(m_status.FinalTexts().isEmpty());
    }
}

// The missing folder and the regular file used as a folder both fail at open with Invalid
// filename. /dev/full opens, then fails on write with Disk full.
INSTANTIATE_TEST_SUITE_P(Table, WriteFailures,
    testing::Values(FailureCase { "MissingFolder", "missing/out.csv", "Invalid filename" },
        FailureCase { "BelowARegularFile", "plain.txt/out.csv", "Invalid filename" },
        FailureCase { "FullDisk", "/dev/full", "Disk full" }),
    CaseName());

} // namespace
} // namespace quillmere
