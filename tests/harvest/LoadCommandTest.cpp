/*
 * Tests the command that loads address list files, run through CommandFixture with scripted dialog
 * and message answers. A parameterised table checks each load's appended rows, per-file progress
 * texts, final status text, found counter and message-pump count across line endings, zero bytes,
 * letter cases and several files. Single tests cover loading twice, a file spanning several scan
 * pieces, dropped files and files that cannot be opened. A second table checks that cancelling the
 * open dialog leaves each command's list, status and counter untouched.
 */
#include "AddressScanner.h"
#include "AddressSet.h"
#include "CaseName.h"
#include "CommandFixture.h"
#include "HarvestCommands.h"
#include "InputFile.h"
#include "PatternEngine.h"
#include "ReadTextFile.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using namespace std::string_literals;

// One table entry: the list before the load, the text of each file to write, the expected list
// after, the progress texts in order, the final status text and the pump count.
struct LoadCase {
    const char* name;
    std::vector<Row> before;
    std::vector<std::string> files;
    std::vector<Row> after;
    std::vector<std::string> progress;
    std::string final;
    int pumps; // one before every match and one after every file
};

// Makes googletest print a case by its name alone in failure output instead of dumping its fields.
void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadCommandCases : public CommandFixture, public testing::WithParamInterface<LoadCase> { };

TEST_P(LoadCommandCases, AppendsNewAddressesAndReports)
{
    const LoadCase& c = GetParam();
    AddRows(c.before);
    // A value no case produces, so the check below shows the counter is overwritten with this
    // load's new rows, not added to.
    m_found = 99;
    const QStringList paths = WriteFiles(c.files);
    m_desktop.AnswerFilesToOpen(paths);
    // The load shows one message before reading, answered Ok here; the dropped-files test shows
    // its text.
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    LoadEmailListFiles(m_context);

    ExpectOpeningCalls(false, paths.size());
    EXPECT_EQ(Rows(), c.after);
    EXPECT_EQ(ProgressTexts(), c.progress);
    EXPECT_EQ(FinalTexts(), std::vector { c.final });
    // Only rows appended by this load count: AlreadyInTheListInAnotherCase ends with 4 rows after
    // 3, giving 1.
    EXPECT_EQ(m_found, static_cast<int>(c.after.size() - c.before.size()));
    EXPECT_EQ(m_desktop.ProcessMessagesCount(), c.pumps);
}

const std::vector<Row> kFourRows
    = { { "a", "a@b.c" }, { "d", "d@e.f" }, { "g", "g@h.i" }, { "j", "j@k.l" } };
const std::vector<std::string> kFourFound
    = { "Working on File-1 ,(Found-1)", "Working on File-1 ,(Found-2)",
          "Working on File-1 ,(Found-3)", "Working on File-1 ,(Found-4)" };

INSTANTIATE_TEST_SUITE_P(Cases, LoadCommandCases,
    testing::Values(LoadCase { "LoneCr", {}, { "a@b.c\rd@e.f\rg@h.i\rj@k.l" }, kFourRows,
                        kFourFound, "Done - Found - 4", 5 },
        LoadCase { "LoneLf", {}, { "a@b.c\nd@e.f\ng@h.i\nj@k.l\n" }, kFourRows, kFourFound,
            "Done - Found - 4", 5 },
        LoadCase { "CrLf", {}, { "a@b.c\r\nd@e.f\r\ng@h.i\r\nj@k.l" }, kFourRows, kFourFound,
            "Done - Found - 4", 5 },
        LoadCase { "ZeroByteInTheMiddle", {}, { "a@b.c\n\0d@e.f\n"s }, { { "a", "a@b.c" } },
            { "Working on File-1 ,(Found-1)" }, "Done - Found - 1", 2 },
        LoadCase { "ZeroByteFirst", {}, { "\0a@b.c\n"s }, {}, {}, "Done - Found - 0", 1 },
        LoadCase { "EmptyFile", {}, { "" }, {}, {}, "Done - Found - 0", 1 },
        LoadCase { "SpellingOfTheFirstOccurrence", {}, { "Ann@X.org, ann@x.ORG\nANN@X.ORG" },
            { { "Ann", "Ann@X.org" } }, { "Working on File-1 ,(Found-1)" }, "Done - Found - 1", 4 },
        LoadCase { "AlreadyInTheListInAnotherCase",
            { { "bob", "BOB@Example.com", true }, { "x", "x@y.z" }, { "x", "x@y.z" } },
            { "bob@example.com carl@example.com X@Y.Z" },
            { { "bob", "BOB@Example.com", true }, { "x", "x@y.z" }, { "x", "x@y.z" },
                { "carl", "carl@example.com" } },
            { "Working on File-1 ,(Found-1)" }, "Done - Found - 1", 4 },
        LoadCase { "ThreeFilesNumberedFromOne", {}, { "a@b.c", "x@y", "d@e.f a@B.c" },
            { { "a", "a@b.c" }, { "d", "d@e.f" } },
            { "Working on File-1 ,(Found-1)", "Working on File-3 ,(Found-2)" }, "Done - Found - 2",
            6 },
        LoadCase { "ThreeFilesEachWithANewAddress", {}, { "a@b.c", "d@e.f", "A@b.C g@h.i" },
            { { "a", "a@b.c" }, { "d", "d@e.f" }, { "g", "g@h.i" } },
            { "Working on File-1 ,(Found-1)", "Working on File-2 ,(Found-2)",
                "Working on File-3 ,(Found-3)" },
            "Done - Found - 3", 7 }),
    CaseName());

class LoadCommandTest : public CommandFixture { };

TEST_F(LoadCommandTest, LoadingTheSameFileTwiceAddsNothing)
{
    const QStringList paths = WriteFiles({ "a@b.c d@e.f" });
    // Each run needs its own dialog and message answers; the second finds both addresses listed,
    // giving Done - Found - 0 and a counter of 0.
    for (int run = 0; run < 2; ++run) {
        m_desktop.AnswerFilesToOpen(paths);
        m_desktop.AnswerMessage(MessageAnswer::Ok);
        LoadEmailListFiles(m_context);
    }
    EXPECT_EQ(Rows(), (std::vector<Row> { { "a", "a@b.c" }, { "d", "d@e.f" } }));
    EXPECT_EQ(FinalTexts(), (std::vector<std::string> { "Done - Found - 2", "Done - Found - 0" }));
    EXPECT_EQ(m_found, 0);
}

// A file of many blocks, with lines of every ending, a long line of address characters and
// addresses in several letter cases, gives the rows of one scan over the whole text ReadTextFile
// reads.
TEST_F(LoadCommandTest, AFileOfManyBlocksGivesTheRowsOfOneScanOverItsWholeText)
{
    // Grows the text past three scan pieces, cycling five separators so every line ending, a space
    // and a comma all occur; the address appended after the loop ends the file with no separator.
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * kScanPieceSize; ++i) {
        const char* const ends[] = { "\r\n", "\n", "\r", " ", "," };
        bytes += "User" + std::to_string(i % 5000) + "@Host" + std::to_string(i % 7)
            + ".example.org" + ends[i % 5];
        // If the loop gets this far, a run of address characters longer than a scan piece precedes
        // an address, so one match spans a piece boundary.
        if (i == 9000)
            bytes += std::string(kScanPieceSize + 10, 'x') + "@long.example.org\n";
    }
    bytes += "last@example.org";
    const QStringList paths = WriteFiles({ bytes });

    TPattern engine;
    PrepareAddressEngine(engine);
    std::vector<Row> expected;
    AddressSet seen;
    // Expected rows come from one scan of the whole text, each address kept at its first
    // occurrence by AddressSet; the load must give the same rows.
    ScanText(engine, ReadTextFile(paths[0]), [&](std::string_view match) {
        if (seen.Insert(match))
            expected.push_back({ std::string(RowNameFromAddress(match)), std::string(match) });
    });

    m_desktop.AnswerFilesToOpen(paths);
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    LoadEmailListFiles(m_context);
    // Ensures the reference scan found enough for the comparison to mean something.
    ASSERT_GT(expected.size(), 5000u);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(m_found, static_cast<int>(expected.size()));
}

// Files dropped on the window load exactly as if chosen in the dialog, without showing it.
TEST_F(LoadCommandTest, DroppedFilesLoadWithoutTheDialog)
{
    const QStringList paths = WriteFiles({ "a@b.c", "d@e.f" });
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    // The paths are passed directly, so no files-to-open answer is scripted and the only message
    // text is the file count.
    LoadFiles(m_context, paths);
    EXPECT_EQ(m_desktop.Texts(), QStringList { QStringLiteral("Total Files Selected...2") });
    EXPECT_EQ(Rows(), (std::vector<Row> { { "a", "a@b.c" }, { "d", "d@e.f" } }));
    EXPECT_EQ(m_status.Text(), QStringLiteral("Done - Found - 2"));
}

// A file that cannot be read ends the load: rows from the files before it stay, the status line
// keeps its last progress text and the files after it are not read.
TEST_F(LoadCommandTest, UnreadableFileEndsTheLoadKeepingWhatWasDone)
{
    const QStringList good = WriteFiles({ "a@b.c d@e.f", "g@h.i" });
    // A missing file and a folder, each placed between two readable files; the list is cleared so
    // each pass starts empty.
    for (const QString& bad : { m_files.Path(QStringLiteral("gone.txt")), m_files.Folder() }) {
        m_list.ClearList();
        m_desktop.AnswerFilesToOpen(QStringList { good[0], bad, good[1] });
        m_desktop.AnswerMessage(MessageAnswer::Ok);
        const QString reason = bad == m_files.Folder()
            ? QStringLiteral("Is a directory")
            : QStringLiteral("No such file or directory");
        try {
            LoadEmailListFiles(m_context);
            // Reached only if no FileOpenError was thrown.
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const FileOpenError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                QStringLiteral("Cannot open file \"%1\". %2").arg(bad, reason));
        }
        EXPECT_EQ(Rows(), (std::vector<Row> { { "a", "a@b.c" }, { "d", "d@e.f" } }));
        EXPECT_EQ(m_status.Text(), QStringLiteral("Working on File-1 ,(Found-2)"));
        EXPECT_TRUE(m_status.FinalTexts().isEmpty());
    }
}

using CommandFunction = void (*)(CommandContext&);

// Pairs each command that opens the file dialog with the clearFileName flag its open request must
// carry.
struct CancelCase {
    const char* name;
    CommandFunction command;
    bool clearsFileName;
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << c.name;
}

class CancelCases : public CommandFixture, public testing::WithParamInterface<CancelCase> { };

TEST_P(CancelCases, CancellingTheDialogChangesNothing)
{
    AddRows({ { "x", "x@y.z", true }, { "p", "p@q.r" } });
    m_found = 42;
    // No answer stands for the user cancelling the dialog.
    m_desktop.AnswerFilesToOpen(std::nullopt);

    GetParam().command(m_context);

    // The dialog is the only desktop call, so no message follows a cancel.
    ASSERT_EQ(m_desktop.Calls().size(), 1u);
    EXPECT_EQ(m_desktop.Calls()[0].openRequest.clearFileName, GetParam().clearsFileName);
    EXPECT_EQ(Rows(), (std::vector<Row> { { "x", "x@y.z", true }, { "p", "p@q.r" } }));
    EXPECT_EQ(m_status.Text(), QStringLiteral("None"));
    EXPECT_EQ(m_found, 42);
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelCases,
    testing::Values(CancelCase { "Load", &LoadEmailListFiles, false },
        CancelCase { "SelectMatching", &SelectMatchingEmails, true },
        CancelCase { "SelectMatchingAndAdd", &SelectMatchingEmailsAndAddNew, true }),
    CaseName());

} // namespace
} // namespace quillmere
