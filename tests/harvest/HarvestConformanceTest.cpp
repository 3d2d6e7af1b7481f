// The harvesting commands step by step: where they pump messages and in what order they report,
// read, select and append; the outcomes of edge cases; failures seen in the main window; and the
// letter-case rule over every character of the code page.
#include "AddressSet.h"
#include "CaseName.h"
#include "CodePage1252.h"
#include "CommandFixture.h"
#include "HarvestCommands.h"
#include "InputFile.h"
#include "MainWindow.h"
#include "SameAddress.h"
#include "StatusLine.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>

namespace quillmere {
namespace {

using namespace std::string_literals;

enum class Command { Load, Select, SelectAndAdd };

// Lets the case tables name a command by enum and run it on any CommandContext, including one that
// holds a tracing status line.
void RunCommand(Command command, CommandContext& context)
{
    switch (command) {
    case Command::Load:
        LoadEmailListFiles(context);
        break;
    case Command::Select:
        SelectMatchingEmails(context);
        break;
    case Command::SelectAndAdd:
        SelectMatchingEmailsAndAddNew(context);
        break;
    }
}

// The status line as a trace: every text with the list's row and selected counts at that moment.
class TracingStatusLine final : public StatusLine {
public:
    // Holds references only, so the trace vector and the list must outlive the status line; the
    // test keeps all three on its stack.
    TracingStatusLine(std::vector<std::string>& trace, const TListTree& list)
        : m_trace(trace)
        , m_list(list)
    {
    }

    // Starts at None, the same text the outcome cases expect when nothing was shown.
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override
    {
        m_text = text;
        // Each entry ends with the list's counts, so the trace shows whether a row was appended or
        // selected before or after the text that reports it.
        m_trace.push_back("set: " + text.toStdString() + Counts());
    }
    void ShowProgress(const ProgressText& text) override
    {
        // Progress texts also become the current text, so Text() returns whatever was shown last
        // by either path.
        m_text = text.ToString();
        m_trace.push_back("show: " + m_text.toStdString() + Counts());
    }

    // Example: two rows with one selected give " [2/1]". This is public so the pump callback can
    // stamp its trace entries the same way.
    std::string Counts() const
    {
        return " [" + std::to_string(m_list.RowCount()) + "/"
            + std::to_string(m_list.SelectedCount()) + "]";
    }

private:
    std::vector<std::string>& m_trace;
    const TListTree& m_list;
    QString m_text = QStringLiteral("None");
};

// ---------------------------------------------------------------------------------------------
// Where each command pumps messages, relative to what it reports, selects and appends.

struct TraceCase {
    const char* name;
    Command command;
    std::vector<Row> before;
    std::vector<std::string> files;
    std::vector<std::string> trace; // "pump [rows/selected]", "show: text [..]", "set: text [..]"
    std::vector<Row> after;
};

// Prints only the case name, so failure messages do not dump the rows and traces.
void PrintTo(const TraceCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandTraceCases : public CommandFixture, public testing::WithParamInterface<TraceCase> { };

TEST_P(CommandTraceCases, PumpsReportsAndChangesRowsInTheOrderOfTheSteps)
{
    const TraceCase& c = GetParam();
    AddRows(c.before);
    std::vector<std::string> trace;
    TracingStatusLine status(trace, m_list);
    // A context of its own that shares the fixture's list, desktop and counter but reports to the
    // tracer. The fixture's m_context would bypass the trace.
    CommandContext context { m_list, status, m_desktop, m_found };
    // Every pump the command asks of the desktop is recorded with the counts of that moment,
    // interleaved with the status texts.
    m_desktop.SetOnProcessMessages([&] { trace.push_back("pump" + status.Counts()); });
    m_desktop.AnswerFilesToOpen(WriteFiles(c.files));
    // Answers the Total Files Selected box.
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    RunCommand(c.command, context);

    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(Rows(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTraceCases,
    testing::Values(
        // Before every match (known ones too) and after every file; a row is appended before
        // the text that counts it.
        TraceCase { "Load", Command::Load, { { "k", "K@x.yz" } },
            { "a@b.c A@B.C k@x.yz d@e.f", "x@y" },
            { "pump [1/0]", "show: Working on File-1 ,(Found-1) [2/0]", "pump [2/0]", "pump [2/0]",
                "pump [2/0]", "show: Working on File-1 ,(Found-2) [3/0]", "pump [3/0]",
                "pump [3/0]", "set: Done - Found - 2 [3/0]" },
            { { "k", "K@x.yz" }, { "a", "a@b.c" }, { "d", "d@e.f" } } },
        // Before every file and every match; per row before its text, selecting after it.
        TraceCase { "Select", Command::Select, { { "a", "a@b.c" }, { "x", "x@y.z", true } },
            { "A@B.C a@b.c", "x@y" },
            { "pump [2/1]", "pump [2/1]", "show: Working on File-0 ,(Found-1) [2/1]", "pump [2/1]",
                "show: Working on File-0 ,(Found-2) [2/1]", "pump [2/1]", "pump [2/1]",
                "show: Working on Item 1 of 2 [2/1]", "pump [2/2]",
                "show: Working on Item 2 of 2 [2/2]", "set: Selected 2 of 2 Items [2/2]" },
            { { "a", "a@b.c", true }, { "x", "x@y.z", true } } },
        // As Select, then per found address: pump, the text with the rows of the moment, and
        // the new row after it.
        TraceCase { "SelectAndAdd", Command::SelectAndAdd, { { "a", "a@b.c" } },
            { "A@B.C n@e.w N@E.W", "q@r.s a@b.c" },
            { "pump [1/0]", "pump [1/0]", "show: Working on File-0 ,(Found-1) [1/0]", "pump [1/0]",
                "show: Working on File-0 ,(Found-2) [1/0]", "pump [1/0]", "pump [1/0]",
                "pump [1/0]", "show: Working on File-1 ,(Found-3) [1/0]", "pump [1/0]",
                "pump [1/0]", "show: Working on Item 1 of 1 [1/0]", "pump [1/1]",
                "show: Working on Item 1 of 1 [1/1]", "pump [1/1]",
                "show: Working on Item 2 of 1 [1/1]", "pump [2/1]",
                "show: Working on Item 3 of 2 [2/1]",
                "set: Selected 1 of 3 Items..added-2 Items. [3/1]" },
            { { "a", "a@b.c", true }, { "n", "n@e.w" }, { "q", "q@r.s" } } }),
    CaseName());

// The per-file pump comes after the file is read and scanned in Load, before it is read in the
// selection commands: a file changed while the first pump runs shows which.
struct PumpOrderCase {
    const char* name;
    Command command;
    std::vector<Row> before;
    std::vector<std::string> files;
    std::vector<Row> after;
};

void PrintTo(const PumpOrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class PumpOrderCases : public CommandFixture, public testing::WithParamInterface<PumpOrderCase> { };

TEST_P(PumpOrderCases, FileChangedDuringTheFirstPump)
{
    const PumpOrderCase& c = GetParam();
    AddRows(c.before);
    const QStringList paths = WriteFiles(c.files);
    m_desktop.SetOnProcessMessages([&] {
        if (m_desktop.ProcessMessagesCount() == 1)
            m_files.Write(QStringLiteral("file1.txt"), "late@x.yz");
    });
    m_desktop.AnswerFilesToOpen(paths);
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    RunCommand(c.command, m_context);

    EXPECT_EQ(Rows(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, PumpOrderCases,
    testing::Values(PumpOrderCase { "LoadHasReadTheFile", Command::Load, {}, { "x@y", "b@c.d" },
                        { { "b", "b@c.d" } } },
        PumpOrderCase { "SelectReadsItAfterwards", Command::Select, { { "late", "late@x.yz" } },
            { "x@y" }, { { "late", "late@x.yz", true } } },
        PumpOrderCase { "AddReadsItAfterwards", Command::SelectAndAdd, {}, { "x@y" },
            { { "late", "late@x.yz" } } }),
    CaseName());

// ---------------------------------------------------------------------------------------------
// Outcomes: rows, the last progress text, the final text and the found counter.

std::string ManyAddresses(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "u" + std::to_string(i) + "@x.org\r\n";
    return text;
}

std::vector<Row> ManyRows(int count)
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({ "u" + std::to_string(i), "u" + std::to_string(i) + "@x.org" });
    return rows;
}

// Takes the rows by value and returns the selected copy, leaving the caller's vector unchanged.
std::vector<Row> AllSelected(std::vector<Row> rows)
{
    for (Row& row : rows)
        row.selected = true;
    return rows;
}

struct OutcomeCase {
    const char* name;
    Command command;
    std::vector<Row> before;
    std::vector<std::string> files;
    std::vector<Row> after;
    std::string lastProgress; // "None" when there was none
    std::string final;
    int found;
};

void PrintTo(const OutcomeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandOutcomeCases : public CommandFixture,
                            public testing::WithParamInterface<OutcomeCase> { };

TEST_P(CommandOutcomeCases, LeavesTheRowsTextsAndCounter)
{
    const OutcomeCase& c = GetParam();
    AddRows(c.before);
    // No case expects 77, so a command that never writes the counter fails the found check.
    m_found = 77;
    const QStringList paths = WriteFiles(c.files);
    m_desktop.AnswerFilesToOpen(paths);
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    RunCommand(c.command, m_context);

    // Load's open dialog must not clear the file name, while both selection commands must.
    ExpectOpeningCalls(c.command != Command::Load, paths.size());
    EXPECT_EQ(Rows(), c.after);
    const std::vector<std::string> progress = ProgressTexts();
    // An empty progress list compares as None, the table's value for cases in which nothing was
    // shown.
    EXPECT_EQ(progress.empty() ? "None"s : progress.back(), c.lastProgress);
    // Exactly one final text is expected from each run.
    EXPECT_EQ(FinalTexts(), std::vector { c.final });
    EXPECT_EQ(m_found, c.found);
}

const std::vector<Row> kPaddedRow = { { "a", " a@b.c " } };
// Two of the three rows hold the same address in different letter case, with an unrelated row
// between them.
const std::vector<Row> kCaseRows = { { "X", "X@Y.Z" }, { "p", "p@q.r" }, { "x", "x@y.z" } };
// Rows typed by a user, in UTF-8: one with a letter outside ASCII, one that differs from a
// harvested address in letter case only.
const std::vector<Row> kTypedRows = { { "ÄBC", "ÄBC@x.de" }, { "bc", "bc@X.DE" } };
// The same two addresses as a file in the code page: the scanner sees "BC@x.de" and "bc@x.de".
const std::string kTypedFile = "\xC4"
                               "BC@x.de \xE4"
                               "bc@x.de";

INSTANTIATE_TEST_SUITE_P(Cases, CommandOutcomeCases,
    testing::Values(
        // A row address is compared as it stands, spaces included.
        OutcomeCase { "LoadPaddedRowAddress", Command::Load, kPaddedRow, { "a@b.c" },
            { { "a", " a@b.c " }, { "a", "a@b.c" } }, "Working on File-1 ,(Found-1)",
            "Done - Found - 1", 1 },
        OutcomeCase { "SelectPaddedRowAddress", Command::Select, kPaddedRow, { "a@b.c" },
            kPaddedRow, "Working on Item 1 of 1", "Selected 0 of 1 Items", 1 },
        OutcomeCase { "AddPaddedRowAddress", Command::SelectAndAdd, kPaddedRow, { "a@b.c" },
            { { "a", " a@b.c " }, { "a", "a@b.c" } }, "Working on Item 1 of 1",
            "Selected 0 of 2 Items..added-1 Items.", 1 },
        // Every row holding the address is selected, whatever its letter case.
        OutcomeCase { "SelectEveryRowOfTheAddress", Command::Select, kCaseRows, { "x@Y.z" },
            { { "X", "X@Y.Z", true }, { "p", "p@q.r" }, { "x", "x@y.z", true } },
            "Working on Item 3 of 3", "Selected 2 of 3 Items", 1 },
        OutcomeCase { "AddEveryRowOfTheAddress", Command::SelectAndAdd, kCaseRows, { "x@Y.z" },
            { { "X", "X@Y.Z", true }, { "p", "p@q.r" }, { "x", "x@y.z", true } },
            "Working on Item 1 of 3", "Selected 2 of 3 Items..added-0 Items.", 1 },
        // Across files: the spelling and the order of the first finding.
        OutcomeCase { "AddFirstSpellingAcrossFiles", Command::SelectAndAdd, {},
            { "b@x.yz", "A@X.YZ B@X.YZ a@x.yz" }, { { "b", "b@x.yz" }, { "A", "A@X.YZ" } },
            "Working on Item 2 of 1", "Selected 0 of 2 Items..added-2 Items.", 2 },
        OutcomeCase { "SelectCountsRepeatsAcrossFiles", Command::Select, { { "b", "b@x.yz" } },
            { "b@x.yz", "B@X.YZ b@x.yz" }, { { "b", "b@x.yz", true } }, "Working on Item 1 of 1",
            "Selected 1 of 1 Items", 3 },
        // Letters outside ASCII never belong to an address; an accented letter is not its
        // plain letter.
        OutcomeCase { "LoadTypedRows", Command::Load, kTypedRows, { kTypedFile }, kTypedRows,
            "None", "Done - Found - 0", 0 },
        OutcomeCase { "SelectTypedRows", Command::Select, kTypedRows, { kTypedFile },
            { { "ÄBC", "ÄBC@x.de" }, { "bc", "bc@X.DE", true } }, "Working on Item 2 of 2",
            "Selected 1 of 2 Items", 2 },
        OutcomeCase { "AddTypedRows", Command::SelectAndAdd, kTypedRows, { kTypedFile },
            { { "ÄBC", "ÄBC@x.de" }, { "bc", "bc@X.DE", true } }, "Working on Item 1 of 2",
            "Selected 1 of 2 Items..added-0 Items.", 1 },
        OutcomeCase { "LoadAccentedRowIsNotThePlainAddress", Command::Load, { { "Àb", "Àb@c.de" } },
            { "Ab@c.de" }, { { "Àb", "Àb@c.de" }, { "Ab", "Ab@c.de" } },
            "Working on File-1 ,(Found-1)", "Done - Found - 1", 1 },
        // A character the code page lacks is not dropped: the row does not become "BC@x.de".
        OutcomeCase { "SelectRowWithACharacterOutsideTheCodePage", Command::Select,
            { { "ĀBC", "ĀBC@x.de" } }, { "BC@x.de" }, { { "ĀBC", "ĀBC@x.de" } },
            "Working on Item 1 of 1", "Selected 0 of 1 Items", 1 },
        // A UTF-8 file: its multi-byte letters are no address characters either.
        OutcomeCase { "LoadUtf8File", Command::Load, {}, { "Grüße an jürgen@mail.de" },
            { { "rgen", "rgen@mail.de" } }, "Working on File-1 ,(Found-1)", "Done - Found - 1", 1 },
        // A 16-bit file yields only what stands before its first zero byte.
        OutcomeCase { "LoadUtf16File", Command::Load, {},
            { "\xFF\xFE"
              "a\0@\0b\0.\0c\0\n\0"s },
            {}, "None", "Done - Found - 0", 0 },
        // The reader's rules hold for the selection commands too.
        OutcomeCase { "SelectStopsAtAZeroByte", Command::Select,
            { { "a", "a@b.c" }, { "d", "d@e.f" } }, { "a@b.c\r\n\0d@e.f\r\n"s },
            { { "a", "a@b.c", true }, { "d", "d@e.f" } }, "Working on Item 2 of 2",
            "Selected 1 of 2 Items", 1 },
        OutcomeCase { "AddStopsAtAZeroByte", Command::SelectAndAdd, {}, { "a@b.c\0d@e.f"s },
            { { "a", "a@b.c" } }, "Working on Item 1 of 0", "Selected 0 of 1 Items..added-1 Items.",
            1 },
        OutcomeCase { "SelectLoneCrLines", Command::Select, { { "a", "a@b.c" }, { "d", "d@e.f" } },
            { "a@b.c\rd@e.f\r" }, { { "a", "a@b.c", true }, { "d", "d@e.f", true } },
            "Working on Item 2 of 2", "Selected 2 of 2 Items", 2 },
        OutcomeCase { "AddLoneLfLines", Command::SelectAndAdd, {}, { "a@b.c\nd@e.f" },
            { { "a", "a@b.c" }, { "d", "d@e.f" } }, "Working on Item 2 of 1",
            "Selected 0 of 2 Items..added-2 Items.", 2 },
        // Numbers without separators.
        OutcomeCase { "LoadFourDigitCounts", Command::Load, {}, { ManyAddresses(1000) },
            ManyRows(1000), "Working on File-1 ,(Found-1000)", "Done - Found - 1000", 1000 },
        OutcomeCase { "SelectFourDigitCounts", Command::Select, ManyRows(1000),
            { ManyAddresses(1000) }, AllSelected(ManyRows(1000)), "Working on Item 1000 of 1000",
            "Selected 1000 of 1000 Items", 1000 },
        OutcomeCase { "AddFourDigitCounts", Command::SelectAndAdd, {}, { ManyAddresses(1000) },
            ManyRows(1000), "Working on Item 1000 of 999",
            "Selected 0 of 1000 Items..added-1000 Items.", 1000 }),
    CaseName());

// ---------------------------------------------------------------------------------------------
// A file that cannot be opened: the command ends with the error, rows appended so far stay (Load)
// or the list stays as it was (selection), and the status line keeps its last text.

enum class Input { Text, Missing, Folder };

struct InputFileSpec {
    Input input;
    // The text is written only for Input::Text; Missing and Folder entries ignore it.
    std::string text;
};

struct FailureCase {
    const char* name;
    Command command;
    std::vector<Row> before;
    std::vector<InputFileSpec> files;
    std::vector<Row> after;
    std::string status;
    int found; // -1: not checked
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandFailureCases : public CommandFixture,
                            public testing::WithParamInterface<FailureCase> { };

TEST_P(CommandFailureCases, EndsWithTheOpenErrorKeepingWhatWasDone)
{
    const FailureCase& c = GetParam();
    AddRows(c.before);
    m_found = 77;
    QStringList paths;
    QString failing;
    QString reason;
    for (const InputFileSpec& file : c.files) {
        // Names follow the position in the list (in0.txt, in1.txt, ...), so a Missing entry gets
        // the path of a file that was never written.
        const QString name = QStringLiteral("in%1.txt").arg(paths.size());
        if (file.input == Input::Text) {
            paths << m_files.Write(name, file.text);
            continue;
        }
        // A Folder entry uses the temporary folder itself, which exists but cannot be opened as a
        // file. Each case has one failing entry, which this variable keeps.
        failing = file.input == Input::Missing ? m_files.Path(name) : m_files.Folder();
        // The expected reasons are the system's error texts for a missing path and for a
        // directory.
        reason = file.input == Input::Missing ? QStringLiteral("No such file or directory")
                                              : QStringLiteral("Is a directory");
        paths << failing;
    }
    m_desktop.AnswerFilesToOpen(paths);
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    try {
        RunCommand(c.command, m_context);
        // Reached only if the command returns; a FileOpenError must leave it.
        ADD_FAILURE() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("Cannot open file \"%1\". %2").arg(failing, reason));
    }

    // The open dialog and the count box both come before the first read, so they appear even when
    // the first file fails.
    ExpectOpeningCalls(c.command != Command::Load, paths.size());
    EXPECT_EQ(Rows(), c.after);
    EXPECT_EQ(m_status.Text().toStdString(), c.status);
    // The failure ends the command before its Done or Selected text.
    EXPECT_TRUE(m_status.FinalTexts().isEmpty());
    // Selection cases give -1 and leave the counter unchecked.
    if (c.found >= 0) {
        EXPECT_EQ(m_found, c.found);
    }
}

// One unselected row and one selected row, so a selection command that selected anything before
// failing would change the rows.
const std::vector<Row> kTwoRows = { { "a", "a@b.c" }, { "p", "p@q.r", true } };

INSTANTIATE_TEST_SUITE_P(Cases, CommandFailureCases,
    testing::Values(FailureCase { "LoadFirstFileMissing", Command::Load, kTwoRows,
                        { { Input::Missing, "" }, { Input::Text, "n@e.w" } }, kTwoRows, "None", 0 },
        FailureCase { "LoadFolderAfterAFileWithoutNewAddresses", Command::Load, kTwoRows,
            { { Input::Text, "A@B.C x@y" }, { Input::Folder, "" } }, kTwoRows, "None", 0 },
        FailureCase { "LoadSecondFileMissing", Command::Load, kTwoRows,
            { { Input::Text, "n@e.w A@B.C" }, { Input::Missing, "" }, { Input::Text, "z@z.z" } },
            { { "a", "a@b.c" }, { "p", "p@q.r", true }, { "n", "n@e.w" } },
            "Working on File-1 ,(Found-1)", 1 },
        FailureCase { "SelectFirstFileMissing", Command::Select, kTwoRows,
            { { Input::Missing, "" }, { Input::Text, "a@b.c" } }, kTwoRows, "None", -1 },
        FailureCase { "SelectFolderSecond", Command::Select, kTwoRows,
            { { Input::Text, "a@b.c x@y.z" }, { Input::Folder, "" } }, kTwoRows,
            "Working on File-0 ,(Found-2)", -1 },
        FailureCase { "AddFirstFileIsAFolder", Command::SelectAndAdd, kTwoRows,
            { { Input::Folder, "" }, { Input::Text, "a@b.c" } }, kTwoRows, "None", -1 },
        FailureCase { "AddThirdFileMissing", Command::SelectAndAdd, kTwoRows,
            { { Input::Text, "n@e.w" }, { Input::Text, "a@b.c N@E.W" }, { Input::Missing, "" } },
            kTwoRows, "Working on File-1 ,(Found-2)", -1 }),
    CaseName());

// ---------------------------------------------------------------------------------------------
// The same failures as the user meets them in the main window: the application's error box
// after the command's own boxes, the status label keeping its text, and the rows that stay
// reaching the view.

enum class Start { LoadMenu, SelectMenu, AddMenu, Drop };

struct WindowFailureCase {
    const char* name;
    Start start;
    Input failing;
    std::vector<std::string> rows; // name,address
    std::string status;
};

void PrintTo(const WindowFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowFailureCases : public testing::TestWithParam<WindowFailureCase> {
protected:
    // Formats each row as name,address, adding " selected" when its flag is set, so the cases
    // state rows as short strings.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < m_window.List().RowCount(); ++row)
            rows.push_back(
                (m_window.List().RowName(row) + QLatin1Char(',') + m_window.List().RowAddress(row)
                    + (m_window.List().SelectedFlag(row) ? QStringLiteral(" selected") : QString()))
                    .toStdString());
        return rows;
    }

    TempFiles m_files;
    ScriptedDesktop m_desktop;
    TfrmMain m_window { m_desktop };
};

TEST_P(WindowFailureCases, ShowsTheErrorBoxAndKeepsTheStatus)
{
    const WindowFailureCase& c = GetParam();
    const int row = m_window.List().AppendRow();
    m_window.List().SetRowName(row, QStringLiteral("p"));
    m_window.List().AddColumnText(row, QStringLiteral("p@q.r"));
    const QString good = m_files.Write(QStringLiteral("good.txt"), "a@b.c P@Q.R d@e.f");
    const QString bad
        = c.failing == Input::Folder ? m_files.Folder() : m_files.Path(QStringLiteral("gone.txt"));
    const QString reason = c.failing == Input::Folder ? QStringLiteral("Is a directory")
                                                      : QStringLiteral("No such file or directory");
    // A drop brings its own file list, so no open dialog is answered or expected.
    if (c.start != Start::Drop)
        m_desktop.AnswerFilesToOpen(QStringList { good, bad, good });
    m_desktop.AnswerMessage(MessageAnswer::Ok);
    // Prepares the desktop for the error box the window shows once the command fails.
    m_desktop.ExpectApplicationError();

    switch (c.start) {
    case Start::LoadMenu:
        m_window.mnuItemOpenClick();
        break;
    case Start::SelectMenu:
        m_window.SelectMatchingEmails1Click();
        break;
    case Start::AddMenu:
        m_window.SelectMachingEmailsandAdd1Click();
        break;
    case Start::Drop: {
        QMimeData data;
        data.setUrls(
            { QUrl::fromLocalFile(good), QUrl::fromLocalFile(bad), QUrl::fromLocalFile(good) });
        // A drag-enter precedes the drop as in a real drag. processEvents afterwards runs whatever
        // work the window queued on the drop.
        QDragEnterEvent enter(
            QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &enter);
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &drop);
        QCoreApplication::processEvents();
        break;
    }
    }

    QStringList calls;
    for (const DesktopCall& call : m_desktop.Calls())
        calls << Describe(call);
    QStringList expected;
    if (c.start != Start::Drop)
        expected << QStringLiteral("OpenFiles \"\" \"All Files|*.*\"");
    expected << QStringLiteral("Message \"Information\" \"Total Files Selected...3\" OK")
             << QStringLiteral("ApplicationError \"Quillmere\" \"Cannot open file \"%1\". %2.\"")
                    .arg(bad, reason);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(m_window.Status().Text().toStdString(), c.status);
    // The rows appended before the failure reach the view.
    TListTree& list = m_window.List();
    // qWaitFor runs the event loop for up to two seconds, until the model's rowCount, which views
    // read, catches up with the list's own RowCount.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == list.RowCount(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowFailureCases,
    testing::Values(WindowFailureCase { "LoadMenuMissingFile", Start::LoadMenu, Input::Missing,
                        { "p,p@q.r", "a,a@b.c", "d,d@e.f" }, "Working on File-1 ,(Found-2)" },
        WindowFailureCase { "DroppedFolder", Start::Drop, Input::Folder,
            { "p,p@q.r", "a,a@b.c", "d,d@e.f" }, "Working on File-1 ,(Found-2)" },
        WindowFailureCase { "SelectMenuFolder", Start::SelectMenu, Input::Folder, { "p,p@q.r" },
            "Working on File-0 ,(Found-3)" },
        WindowFailureCase { "AddMenuMissingFile", Start::AddMenu, Input::Missing, { "p,p@q.r" },
            "Working on File-0 ,(Found-3)" }),
    CaseName());

// ---------------------------------------------------------------------------------------------
// A load of many new addresses with the event loop running at every pump: the view hears of the
// rows in batches, not row by row, and in the end of every one of them.

class LoadBatchTest : public CommandFixture { };

TEST_F(LoadBatchTest, ViewsHearOfNewRowsInBatches)
{
    constexpr int kCount = 20000;
    int notifications = 0;
    // Counts every rowsInserted signal the list emits to its views.
    QObject::connect(&m_list, &QAbstractItemModel::rowsInserted, [&] { ++notifications; });
    // Running the event loop at each pump lets the list publish pending rows while the load goes
    // on.
    m_desktop.SetOnProcessMessages([] { QCoreApplication::processEvents(); });
    m_desktop.AnswerFilesToOpen(WriteFiles({ ManyAddresses(kCount) }));
    m_desktop.AnswerMessage(MessageAnswer::Ok);

    LoadEmailListFiles(m_context);

    ASSERT_EQ(m_list.RowCount(), kCount);
    // After the command returns, the model must catch up to all rows within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_list.rowCount() == kCount; }, 2000));
    // Fewer than 200 notifications for 20000 rows means each batch carries more than 100 rows on
    // average.
    EXPECT_LT(notifications, kCount / 100);
    // The last row's address must be readable through the model's email column, so the final batch
    // was published too.
    EXPECT_EQ(m_list.data(m_list.index(kCount - 1, TListTree::EmailColumn)).toString(),
        QStringLiteral("u%1@x.org").arg(kCount - 1));
}

// ---------------------------------------------------------------------------------------------
// The letter-case rule over the whole code page, against the C library's view of Windows-1252
// and Unicode's letter case.

class CLibraryCodePage {
public:
    // iconv_open returns (iconv_t)-1 when the system lacks a converter; Available and the
    // destructor test for that value.
    CLibraryCodePage()
        : m_decode(iconv_open("UTF-16LE", "WINDOWS-1252"))
        , m_encode(iconv_open("WINDOWS-1252", "UTF-16LE"))
    {
    }
    ~CLibraryCodePage()
    {
        if (m_decode != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_decode);
        if (m_encode != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_encode);
    }
    // Copying would let two objects close the same converters.
    CLibraryCodePage(const CLibraryCodePage&) = delete;
    CLibraryCodePage& operator=(const CLibraryCodePage&) = delete;

    bool Available() const
    {
        return m_decode != reinterpret_cast<iconv_t>(-1)
            && m_encode != reinterpret_cast<iconv_t>(-1);
    }

    // None for the five bytes the code page leaves undefined.
    std::optional<char16_t> Unicode(unsigned char byte) const
    {
        std::array<unsigned char, 4> out {};
        if (!Convert(m_decode, reinterpret_cast<char*>(&byte), 1, out))
            return std::nullopt;
        // Joins the two little-endian bytes into one UTF-16 unit, which holds any Windows-1252
        // character.
        return static_cast<char16_t>(out[0] | (out[1] << 8));
    }

    std::optional<unsigned char> Byte(char16_t unit) const
    {
        // Splits the unit into little-endian bytes to match the converter's UTF-16LE input.
        std::array<unsigned char, 2> in { static_cast<unsigned char>(unit & 0xFF),
            static_cast<unsigned char>(unit >> 8) };
        std::array<unsigned char, 4> out {};
        // Fails for a character the code page cannot represent, so Byte returns none for it.
        if (!Convert(m_encode, reinterpret_cast<char*>(in.data()), 2, out))
            return std::nullopt;
        return out[0];
    }

private:
    static bool Convert(
        iconv_t converter, char* in, std::size_t inSize, std::array<unsigned char, 4>& out)
    {
        // Resets the converter's state before each conversion, so an earlier failed call leaves
        // nothing behind.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        char* outPointer = reinterpret_cast<char*>(out.data());
        std::size_t outLeft = out.size();
        // Success also needs all input consumed, so a partial conversion counts as failure.
        return iconv(converter, &in, &inSize, &outPointer, &outLeft) != static_cast<std::size_t>(-1)
            && inSize == 0;
    }

    iconv_t m_decode;
    iconv_t m_encode;
};

// Each byte's lower-case partner within the code page (itself when it has none).
std::array<unsigned char, 256> LowerCasePartners()
{
    const CLibraryCodePage codePage;
    std::array<unsigned char, 256> lower {};
    // Each byte is decoded, lower-cased by Qt's Unicode rules and encoded again. An undefined
    // byte, or a lower-case form outside the code page, keeps the byte itself.
    for (int byte = 0; byte < 256; ++byte) {
        lower[byte] = static_cast<unsigned char>(byte);
        const std::optional<char16_t> unicode = codePage.Unicode(static_cast<unsigned char>(byte));
        if (!unicode)
            continue;
        if (const std::optional<unsigned char> partner
            = codePage.Byte(QChar(*unicode).toLower().unicode()))
            lower[byte] = *partner;
    }
    return lower;
}

TEST(LetterCaseRule, RowTextsConvertThroughTheCodePage)
{
    const CLibraryCodePage codePage;
    // Without the system's WINDOWS-1252 converter no reference exists, so the test stops.
    ASSERT_TRUE(codePage.Available());
    int defined = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<char16_t> unicode = codePage.Unicode(static_cast<unsigned char>(byte));
        if (!unicode)
            continue;
        ++defined;
        const std::string narrow(1, static_cast<char>(byte));
        // Every defined byte must round-trip in both directions through the code-page functions.
        EXPECT_EQ(FromWindows1252(narrow), QString(QChar(*unicode))) << "byte " << byte;
        EXPECT_EQ(ToWindows1252(QString(QChar(*unicode))), narrow) << "byte " << byte;
    }
    // That is 251 defined of 256, the remaining five being the bytes Unicode reports as none.
    EXPECT_EQ(defined, 251);
}

TEST(LetterCaseRule, EveryPairOfCharactersIsTheSameExactlyWhenTheirLetterCaseIsAll)
{
    ASSERT_TRUE(CLibraryCodePage().Available());
    const std::array<unsigned char, 256> lower = LowerCasePartners();
    ASSERT_EQ(lower[0xC4], 0xE4); // Ä ä
    ASSERT_EQ(lower[0x9F], 0xFF); // Ÿ ÿ
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            // Around the byte, the two texts differ only in letter case, so the byte pair alone
            // decides. It must count as the same address exactly when both bytes share a
            // lower-case partner.
            const bool same = lower[a] == lower[b];
            const std::string first = "r" + std::string(1, static_cast<char>(a)) + "@x.de";
            const std::string second = "R" + std::string(1, static_cast<char>(b)) + "@X.DE";
            // ASSERT stops at the first disagreement instead of reporting up to 65536 failures.
            ASSERT_EQ(SameAddress(first, second), same) << "bytes " << a << " and " << b;
        }
    }
}

// The index of the commands answers as the linear test would, for every character.
TEST(LetterCaseRule, AddressSetAnswersLikeTheLinearTestForEveryCharacter)
{
    ASSERT_TRUE(CLibraryCodePage().Available());
    const std::array<unsigned char, 256> lower = LowerCasePartners();
    // Builds r or R, the byte, then the domain in the same case. The byte itself is never changed.
    const auto address = [](int byte, bool upper) {
        return std::string(upper ? "R" : "r") + static_cast<char>(byte)
            + (upper ? "@X.DE" : "@x.de");
    };
    AddressSet set;
    std::vector<int> firstSpelling;
    // Walking from 255 down makes the higher byte of a letter pair its first spelling. Lookups use
    // upper case by byte parity and inserts by divisibility by 3, so stored and looked-up texts
    // often differ in case.
    for (int byte = 255; byte >= 0; --byte) {
        bool known = false;
        for (const int earlier : firstSpelling)
            known = known || lower[earlier] == lower[byte];
        ASSERT_EQ(set.Contains(address(byte, byte % 2 == 0)), known) << "byte " << byte;
        // Insert must report true only for an address not yet in the set.
        ASSERT_EQ(set.Insert(address(byte, byte % 3 == 0)), !known) << "byte " << byte;
        if (!known)
            firstSpelling.push_back(byte);
    }
    ASSERT_EQ(set.Size(), firstSpelling.size());
    // The set keeps insertion order: At(i) must return the i-th first spelling exactly as it was
    // inserted.
    for (std::size_t i = 0; i < firstSpelling.size(); ++i)
        EXPECT_EQ(set.At(i), address(firstSpelling[i], firstSpelling[i] % 3 == 0));
    // Each byte was either inserted or matched an earlier one, so every upper spelling must be
    // found.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_TRUE(set.Contains(address(byte, true))) << "byte " << byte;
}

struct TypedCase {
    const char* name;
    QString row;
    QString other;
    bool same;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedRowTexts : public testing::TestWithParam<TypedCase> { };

// Texts as a user types them into rows, converted to the code page as the commands compare them.
TEST_P(TypedRowTexts, AreTheSameAddressByTheirLetterPairs)
{
    const TypedCase& c = GetParam();
    // Both texts are converted to the code page first, as the commands compare them. SameAddress
    // and the set must then agree.
    const std::string row = ToWindows1252(c.row);
    const std::string other = ToWindows1252(c.other);
    EXPECT_EQ(SameAddress(row, other), c.same);
    AddressSet set;
    set.Insert(row);
    EXPECT_EQ(set.Contains(other), c.same);
    // A second insert succeeds only when the two texts differ.
    EXPECT_EQ(set.Insert(other), !c.same);
}

// Μ lies outside the code page, so it cannot be a code-page partner of the micro sign. The
// accented Ä is not a letter-case form of plain a, and × and ÷ are signs without letter case.
INSTANTIATE_TEST_SUITE_P(Cases, TypedRowTexts,
    testing::Values(
        TypedCase { "Umlauts", QStringLiteral(u"ÄBC@x.de"), QStringLiteral(u"äbc@x.de"), true },
        TypedCase { "Nordic", QStringLiteral(u"ÆØÅ@x.no"), QStringLiteral(u"æøå@X.NO"), true },
        TypedCase { "Icelandic", QStringLiteral(u"ÐÞ@x.is"), QStringLiteral(u"ðþ@x.is"), true },
        TypedCase {
            "CaronAndLigature", QStringLiteral(u"ŠŒŽŸ@x.fr"), QStringLiteral(u"šœžÿ@x.fr"), true },
        TypedCase { "AccentIsNoLetterCase", QStringLiteral(u"Äbc@x.de"),
            QStringLiteral(u"abc@x.de"), false },
        TypedCase {
            "SignsAreNoLetters", QStringLiteral(u"×@x.de"), QStringLiteral(u"÷@x.de"), false },
        TypedCase { "MicroSignHasNoPartnerInTheCodePage", QStringLiteral(u"µ@x.de"),
            QStringLiteral(u"Μ@x.de"), false }),
    CaseName());

} // namespace
} // namespace quillmere
