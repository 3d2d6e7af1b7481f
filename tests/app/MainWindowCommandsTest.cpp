#include "AddressListView.h"
#include "CaseName.h"
#include "ListIndexError.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <gtest/gtest-spi.h>
#include <stdexcept>

namespace quillmere {
namespace {

using quillmere::PrintTo;

using enum MainCommand;

TEST_F(MainWindowTest, DoubleClickOnARowRunsEditSelectedEmail)
{
    ShowActive();
    AddRows(3);
    auto* view = m_window.findChild<AddressListView*>(QStringLiteral("EmailListBox"));
    ASSERT_NE(view, nullptr);
    const QRect second = view->visualRect(m_window.List().index(1, 0));
    // A double-click is a click (which makes the row current) followed by the double-click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(m_ran, std::vector<MainCommand> { EditSelectedEmail });
    EXPECT_EQ(m_window.List().CurrentRow(), 1);
}

TEST_F(MainWindowTest, FormCreateRunsTheAboutCommandBeforeTheWindowShows)
{
    bool visibleDuringAbout = true;
    m_window.ReplaceCommand(
        About, [&](CommandContext&) { visibleDuringAbout = m_window.isVisible(); });
    m_window.FormCreate();
    EXPECT_FALSE(visibleDuringAbout);
}

// The program's own About command runs a new About dialog, owned by the window, with exec(). No
// one answers it here: the test's modal-window guard reports it and closes it.
TEST_F(MainWindowTest, TheProgramsAboutCommandShowsTheAboutDialogModally)
{
    static std::function<void()> runAbout;
    int foundCounter = 0;
    CommandContext context { m_window.List(), m_window.Status(), m_desktop, foundCounter };
    runAbout = [&] { ProgramCommands(m_window)[Index(About)](context); };
    EXPECT_NONFATAL_FAILURE(runAbout(),
        "A test ran a modal window nobody answers: "
        "quillmere::TfrmAbout \"About Quillmere\"");
    runAbout = nullptr;
    EXPECT_TRUE(m_window.findChildren<QDialog*>().isEmpty()); // destroyed once closed
}

struct ErrorCase {
    const char* name;
    std::function<void(CommandContext&)> command;
    QString shown;
};

class MainWindowErrors : public MainWindowTest, public testing::WithParamInterface<ErrorCase> { };

// An error ends the command where it stood: what it did so far stays, and the box shows the
// message by the full-stop rule.
TEST_P(MainWindowErrors, EscapingErrorEndsTheCommandAndShowsTheErrorBox)
{
    m_window.ReplaceCommand(SaveToCsvFile, [&](CommandContext& context) {
        context.list.SetRowName(context.list.AppendRow(), QStringLiteral("kept"));
        context.status.ShowProgress(QStringLiteral("Saving...Item 1..."));
        GetParam().command(context);
        context.status.SetText(QStringLiteral("never reached"));
    });
    m_desktop.ExpectApplicationError();

    Action("mnuItemSaveCSVFile")->trigger();

    ASSERT_EQ(m_desktop.Calls().size(), 1u);
    EXPECT_EQ(m_desktop.Calls()[0].title, QStringLiteral("Quillmere"));
    EXPECT_EQ(m_desktop.Calls()[0].text, GetParam().shown);
    EXPECT_EQ(m_window.List().RowCount(), 1);
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Saving...Item 1..."));
    EXPECT_FALSE(m_window.CommandRunning());
    EXPECT_TRUE(Action("mnuItemClearEmails")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowErrors,
    testing::Values(
        ErrorCase { "DiskFull", [](CommandContext&) { throw std::runtime_error("Disk full"); },
            QStringLiteral("Disk full.") },
        // The list's own error for a row without an address.
        ErrorCase { "RowWithoutAddress",
            [](CommandContext& context) { (void)context.list.RowAddress(0); },
            QStringLiteral("List index out of bounds (0)") },
        // Not an exception of the standard library: still caught at the dispatch point.
        ErrorCase { "OtherThrownValue", [](CommandContext&) { throw 42; },
            QStringLiteral("Unknown error.") },
        ErrorCase { "Utf8Message",
            [](CommandContext&) {
                throw std::runtime_error("Datei \xC3\xBC"
                                         "ber");
            },
            QStringLiteral(u"Datei \u00FCber.") }),
    CaseName());

// While a command runs and pumps messages the user can still reach the menu. A command that would
// change the list must not start then: a Clear in the middle of a delete loop would leave the loop
// deleting rows that are gone.
struct ReentryCase {
    const char* name;
    const char* action; // what the user chooses while the delete loop pumps; empty: double-click
    MainCommand command;
    bool runs;
};

class MainWindowReentry : public MainWindowTest,
                          public testing::WithParamInterface<ReentryCase> { };

TEST_P(MainWindowReentry, ListChangingCommandCannotStartInsideARunningOne)
{
    AddRows(6);
    auto* view = m_window.findChild<AddressListView*>(QStringLiteral("EmailListBox"));
    m_window.show();

    // Stands in for Delete Selected Emails: deletes from the last row down, pumping after each.
    m_window.ReplaceCommand(DeleteSelectedEmails, [&](CommandContext& context) {
        for (int i = context.list.RowCount() - 1; i >= 0; --i) {
            if (context.list.RowAt(i) < 0)
                break;
            context.list.DeleteRow(i);
            context.desktop.ProcessMessages();
        }
    });
    m_window.ReplaceCommand(ClearAllEmails, [&](CommandContext& context) {
        m_ran.push_back(ClearAllEmails);
        context.list.ClearList();
    });

    bool requested = false;
    bool actionEnabledMeanwhile = false;
    m_desktop.SetOnProcessMessages([&] {
        if (requested || m_window.List().RowCount() != 3)
            return;
        requested = true;
        if (GetParam().action[0] == '\0') {
            const QRect first = view->visualRect(m_window.List().index(0, 0));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, first.center());
        } else {
            actionEnabledMeanwhile = Action(GetParam().action)->isEnabled();
            Action(GetParam().action)->trigger();
        }
    });

    Action("mnuItemDeleteSelectedEmails")->trigger();

    ASSERT_TRUE(requested);
    const bool ran = std::find(m_ran.begin(), m_ran.end(), GetParam().command) != m_ran.end();
    EXPECT_EQ(ran, GetParam().runs);
    if (GetParam().action[0] != '\0') {
        EXPECT_EQ(actionEnabledMeanwhile, GetParam().runs);
    }
    EXPECT_EQ(m_window.List().RowCount(), 0);
    EXPECT_EQ(m_window.List().SelectedCount(), 0);
    EXPECT_FALSE(m_window.CommandRunning());
    EXPECT_TRUE(Action(GetParam().action[0] ? GetParam().action : "mnuItemEditEmail")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowReentry,
    testing::Values(ReentryCase { "Clear", "mnuItemClearEmails", ClearAllEmails, false },
        ReentryCase { "Load", "mnuItemOpen", LoadEmailListFiles, false },
        ReentryCase { "SelectMatchingAndAdd", "SelectMachingEmailsandAdd1",
            SelectMatchingEmailsAndAdd, false },
        ReentryCase { "EditByDoubleClick", "", EditSelectedEmail, false },
        // Reading the list is harmless: the loop waits until the export has finished.
        ReentryCase { "SaveToCsv", "mnuItemSaveCSVFile", SaveToCsvFile, true }),
    CaseName());

} // namespace
} // namespace quillmere
