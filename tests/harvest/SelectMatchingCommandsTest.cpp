/*
 * Runs the two harvest commands on rows and files set up through CommandFixture, with the
 * fixture's desktop answering the open-files dialog and the closing message. It then compares the
 * rows, the progress and final status texts, the found counter and the number of event-loop pumps
 * with each case. Select marks existing rows whose address occurs in a file, ignoring letter case,
 * and the adding command also appends a row for each new distinct address. A second suite gives
 * the dialog one readable file and one missing path and expects FileOpenError with the rows
 * untouched.
 */
#include "CaseName.h"
#include "CommandFixture.h"
#include "HarvestCommands.h"
#include "InputFile.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Picks which of the two command entry points RunCommand calls, so one case table serves both.
enum class Command { Select, SelectAndAdd };

void PrintTo(Command command, std::ostream* out)
{
    *out << (command == Command::Select ? "Select" : "SelectAndAdd");
}

void RunCommand(Command command, CommandContext& context)
{
    if (command == Command::Select)
        SelectMatchingEmails(context);
    else
        SelectMatchingEmailsAndAddNew(context);
}

// One case: the list before, the texts of the files the dialog returns (in that order), and
// everything the run must leave behind.
struct SelectCase {
    const char* name;
    Command command;
    // Rows whose third element is true are the selected ones, as the "Selected n of m" texts of
    // the cases confirm.
    std::vector<Row> before;
    std::vector<std::string> files;
    std::vector<Row> after;
    std::vector<std::string> progress;
    std::string final;
    // Select counts every occurrence, so kFiveTimes gives 5, while adding counts each distinct
    // address once and gives 1.
    int found;
    int pumps; // per file, per match, per row, and (adding) per distinct address found
};

void PrintTo(const SelectCase& c, std::ostream* out)
{
    *out << c.name;
}

class SelectCommandCases : public CommandFixture,
                           public testing::WithParamInterface<SelectCase> { };

TEST_P(SelectCommandCases, SelectsAndAddsAndReports)
{
    const SelectCase& c = GetParam();
    AddRows(c.before);
    const QStringList paths = WriteFiles(c.files);
    // Both answers are queued before the run because the command asks the desktop for them while
    // it runs.
    m_desktop.AnswerFilesToOpen(paths);
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    RunCommand(c.command, m_context);

    ExpectOpeningCalls(true, paths.size());
    EXPECT_EQ(Rows(), c.after);
    EXPECT_EQ(ProgressTexts(), c.progress);
    EXPECT_EQ(FinalTexts(), std::vector { c.final });
    EXPECT_EQ(m_found, c.found);
    EXPECT_EQ(m_desktop.ProcessMessagesCount(), c.pumps);
}

// The same address five times, split by space, newline and comma, so each of those separators is
// exercised.
const std::string kFiveTimes = "x@y.z x@y.z\nx@y.z,x@y.z x@y.z";
const std::string kSevenAddresses = "a@b.c B@c.d a@B.C c@d.e\nd@e.f e@f.g f@g.h g@h.i C@D.E";

INSTANTIATE_TEST_SUITE_P(Cases, SelectCommandCases,
    testing::Values(SelectCase { "SelectCountsEveryOccurrence", Command::Select,
                        { { "x", "x@y.z" } }, { kFiveTimes }, { { "x", "x@y.z", true } },
                        { "Working on File-0 ,(Found-1)", "Working on File-0 ,(Found-2)",
                            "Working on File-0 ,(Found-3)", "Working on File-0 ,(Found-4)",
                            "Working on File-0 ,(Found-5)", "Working on Item 1 of 1" },
                        "Selected 1 of 1 Items", 5, 1 + 5 + 1 },
        SelectCase { "AddCountsEachAddressOnce", Command::SelectAndAdd, { { "x", "x@y.z" } },
            { kFiveTimes }, { { "x", "x@y.z", true } },
            { "Working on File-0 ,(Found-1)", "Working on Item 1 of 1", "Working on Item 1 of 1" },
            "Selected 1 of 1 Items..added-0 Items.", 1, 1 + 5 + 1 + 1 },
        SelectCase { "LetterCaseIsIgnored", Command::Select,
            { { "Ann", "Ann@Example.com" }, { "bo", "bo@example.com" } }, { "ann@EXAMPLE.COM" },
            { { "Ann", "Ann@Example.com", true }, { "bo", "bo@example.com" } },
            { "Working on File-0 ,(Found-1)", "Working on Item 1 of 2", "Working on Item 2 of 2" },
            "Selected 1 of 2 Items", 1, 1 + 1 + 2 },
        SelectCase { "EarlierSelectionStays", Command::Select,
            { { "x", "x@y.z", true }, { "p", "p@q.r" } }, { "p@q.r" },
            { { "x", "x@y.z", true }, { "p", "p@q.r", true } },
            { "Working on File-0 ,(Found-1)", "Working on Item 1 of 2", "Working on Item 2 of 2" },
            "Selected 2 of 2 Items", 1, 1 + 1 + 2 },
        SelectCase { "EarlierSelectionStaysWhenAdding", Command::SelectAndAdd,
            { { "x", "x@y.z", true } }, { "p@q.r" }, { { "x", "x@y.z", true }, { "p", "p@q.r" } },
            { "Working on File-0 ,(Found-1)", "Working on Item 1 of 1", "Working on Item 1 of 1" },
            "Selected 1 of 2 Items..added-1 Items.", 1, 1 + 1 + 1 + 1 },
        SelectCase { "SelectOnAnEmptyList", Command::Select, {}, { kSevenAddresses }, {},
            { "Working on File-0 ,(Found-1)", "Working on File-0 ,(Found-2)",
                "Working on File-0 ,(Found-3)", "Working on File-0 ,(Found-4)",
                "Working on File-0 ,(Found-5)", "Working on File-0 ,(Found-6)",
                "Working on File-0 ,(Found-7)", "Working on File-0 ,(Found-8)",
                "Working on File-0 ,(Found-9)" },
            "Selected 0 of 0 Items", 9, 1 + 9 },
        // The total shown while adding is the row count of the moment, which grows.
        SelectCase { "AddOnAnEmptyList", Command::SelectAndAdd, {}, { kSevenAddresses },
            { { "a", "a@b.c" }, { "B", "B@c.d" }, { "c", "c@d.e" }, { "d", "d@e.f" },
                { "e", "e@f.g" }, { "f", "f@g.h" }, { "g", "g@h.i" } },
            { "Working on File-0 ,(Found-1)", "Working on File-0 ,(Found-2)",
                "Working on File-0 ,(Found-3)", "Working on File-0 ,(Found-4)",
                "Working on File-0 ,(Found-5)", "Working on File-0 ,(Found-6)",
                "Working on File-0 ,(Found-7)", "Working on Item 1 of 0", "Working on Item 2 of 1",
                "Working on Item 3 of 2", "Working on Item 4 of 3", "Working on Item 5 of 4",
                "Working on Item 6 of 5", "Working on Item 7 of 6" },
            "Selected 0 of 7 Items..added-7 Items.", 7, 1 + 9 + 7 },
        SelectCase { "AddSkipsRowsThatExistInAnyCase", Command::SelectAndAdd, { { "A", "A@B.CC" } },
            { "a@b.cc d@e.ff D@E.FF" }, { { "A", "A@B.CC", true }, { "d", "d@e.ff" } },
            { "Working on File-0 ,(Found-1)", "Working on File-0 ,(Found-2)",
                "Working on Item 1 of 1", "Working on Item 1 of 1", "Working on Item 2 of 1" },
            "Selected 1 of 2 Items..added-1 Items.", 2, 1 + 3 + 1 + 2 },
        SelectCase { "FilesNumberedFromZero", Command::Select, {}, { "a@b.c", "x@y", "d@e.f" }, {},
            { "Working on File-0 ,(Found-1)", "Working on File-2 ,(Found-2)" },
            "Selected 0 of 0 Items", 2, 3 + 2 }),
    CaseName());

class SelectFailureCases : public CommandFixture, public testing::WithParamInterface<Command> { };

// Every file is read before the list changes, so an unreadable one leaves the list as it was;
// the status line keeps its last progress text.
TEST_P(SelectFailureCases, UnreadableFileLeavesTheListUnchanged)
{
    // Row "a" has an address that also occurs in the readable file, so any change made before the
    // failure would show as a newly selected "a".
    const std::vector<Row> rows = { { "a", "a@b.c" }, { "p", "p@q.r", true } };
    AddRows(rows);
    const QStringList good = WriteFiles({ "a@b.c x@y.z" });
    // This path is never written, so opening it fails.
    const QString gone = m_files.Path(QStringLiteral("gone.txt"));
    // The readable file comes first, so its matches are counted before the missing one is reached.
    m_desktop.AnswerFilesToOpen(QStringList { good[0], gone });
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    try {
        RunCommand(GetParam(), m_context);
        ADD_FAILURE() << "no error";
    } catch (const FileOpenError& error) {
        // The message quotes the full missing path, followed by the system's reason.
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(gone));
    }
    EXPECT_EQ(Rows(), rows);
    // The readable file holds two addresses, so the last progress text counts to 2.
    EXPECT_EQ(m_status.Text(), QStringLiteral("Working on File-0 ,(Found-2)"));
    // No final text is shown, because the command never reached its report.
    EXPECT_TRUE(m_status.FinalTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SelectFailureCases, testing::Values(Command::Select, Command::SelectAndAdd));

} // namespace
} // namespace quillmere
