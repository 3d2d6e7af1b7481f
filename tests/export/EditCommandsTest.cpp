/*
 * Tests the commands that edit, delete and clear the list's email rows. Each test fills the
 * fixture's list, makes rows current and selected with simulated clicks, and queues the answer for
 * the message box or the scripted edit dialog. It then runs the command with the fixture's context
 * and checks the rows, the current and selected rows, the progress and final status texts, and the
 * calls made to the desktop.
 */
#include "CommandFixture.h"
#include "ExportCommands.h"
#include "ScriptedEditEmailDialog.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

class EditCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        // Three rows, so the tests can check that the rows next to the edited one stay as they
        // were.
        AddRows({ { "ann", "ann@x.org" }, { "bob", "bob@x.org" }, { "cy", "cy@x.org" } });
    }

    // Answers queued with Answer are used in order, one per showing, and Shown records the entry
    // that each showing received.
    ScriptedEditEmailDialog m_dialog;
};

TEST_F(EditCommandTest, DoesNothingWithoutACurrentRow)
{
    m_list.SetSelectedFlag(1, true); // selected is not current
    EditSelectedEmail(m_context, m_dialog);
    // Without a current row the command returns before showing the dialog or any message.
    EXPECT_TRUE(m_dialog.Shown().empty());
    EXPECT_TRUE(m_desktop.Calls().empty());
}

struct EditCase {
    const char* name;
    std::optional<EmailEntry> answer; // none: Cancel or the close box
    Row expected; // the current row afterwards
};

class EditCases : public EditCommandTest, public testing::WithParamInterface<EditCase> { };

TEST_P(EditCases, WriteTheDialogsTextsBackOnOkOnly)
{
    // A plain click makes row 1, bob, the current row.
    m_list.ClickRow(1, Qt::NoModifier);
    m_dialog.Answer(GetParam().answer);
    EditSelectedEmail(m_context, m_dialog);

    // The dialog is shown once, with the row's texts as they were before the edit.
    ASSERT_EQ(m_dialog.Shown().size(), 1u);
    EXPECT_EQ(
        m_dialog.Shown()[0], (EmailEntry { QStringLiteral("bob"), QStringLiteral("bob@x.org") }));
    // Only the current row changes, and the desktop gets no call, not even on Cancel.
    EXPECT_EQ(Rows()[1], GetParam().expected);
    EXPECT_EQ(Rows()[0], (Row { "ann", "ann@x.org" }));
    EXPECT_EQ(m_status.Text(), QStringLiteral("None")); // the status line is not touched
    EXPECT_TRUE(m_desktop.Calls().empty());
}

// Whatever OK returns is written back unchanged, even empty texts, texts with blanks or texts that
// are not an address. Only a missing answer leaves the row as it was.
const EditCase kEditCases[] = {
    { "Ok", EmailEntry { QStringLiteral("Robert Smith"), QStringLiteral("robert@y.org") },
        { "Robert Smith", "robert@y.org", true } },
    { "UnchangedOk", EmailEntry { QStringLiteral("bob"), QStringLiteral("bob@x.org") },
        { "bob", "bob@x.org", true } },
    { "CancelOrCloseBox", std::nullopt, { "bob", "bob@x.org", true } },
    { "EmptyTextsAccepted", EmailEntry { QString(), QString() }, { "", "", true } },
    { "NoTrimmingNoCheck",
        EmailEntry { QStringLiteral(" Smith, John "), QStringLiteral("not an address ") },
        { " Smith, John ", "not an address ", true } },
    { "AddressOfAnotherRowAccepted",
        EmailEntry { QStringLiteral("bob"), QStringLiteral("ann@x.org") },
        { "bob", "ann@x.org", true } },
    // The edit boxes hold the files' 8-bit text: what has no counterpart there becomes "?".
    { "TextsPassTheCodePage",
        EmailEntry { QStringLiteral("Zo\u00eb \u0141ukasz \u20ac"), QStringLiteral("z@x.org") },
        { "Zo\xC3\xAB ?ukasz \xE2\x82\xAC", "z@x.org", true } },
};

INSTANTIATE_TEST_SUITE_P(Table, EditCases, testing::ValuesIn(kEditCases),
    [](const testing::TestParamInfo<EditCase>& c) { return std::string(c.param.name); });

// Each call builds its entry from the current row as it is then: the second showing gets "Ann",
// which the first OK wrote back.
TEST_F(EditCommandTest, ShowsAFreshDialogWithTheRowsTextsEachTime)
{
    m_list.ClickRow(0, Qt::NoModifier);
    m_dialog.Answer(EmailEntry { QStringLiteral("Ann"), QStringLiteral("ann@x.org") });
    m_dialog.Answer(std::nullopt);
    EditSelectedEmail(m_context, m_dialog);
    EditSelectedEmail(m_context, m_dialog);
    ASSERT_EQ(m_dialog.Shown().size(), 2u);
    EXPECT_EQ(
        m_dialog.Shown()[1], (EmailEntry { QStringLiteral("Ann"), QStringLiteral("ann@x.org") }));
}

class DeleteCommandTest : public CommandFixture {
protected:
    // Ten rows r0 .. r9.
    void SetUp() override
    {
        // Ten rows, so deletions from several places can be told apart by the names that remain.
        for (int k = 0; k < 10; ++k)
            AddRows({ { "r" + std::to_string(k), "r" + std::to_string(k) + "@x.org" } });
    }

    // Row names in list order, for comparing what the deletions left.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Row& row : Rows())
            names.push_back(row.name);
        return names;
    }
};

TEST_F(DeleteCommandTest, DoesNothingWithoutACurrentRow)
{
    // A selected flag without a current row means no question, no deletion and no status text.
    m_list.SetSelectedFlag(3, true);
    DeleteSelectedEmails(m_context);
    EXPECT_TRUE(m_desktop.Calls().empty());
    EXPECT_EQ(m_list.RowCount(), 10);
    EXPECT_EQ(m_status.Text(), QStringLiteral("None"));
}

TEST_F(DeleteCommandTest, YesDeletesTheSelectedRowsFromTheLastDown)
{
    m_list.ClickRow(2, Qt::NoModifier);
    m_list.ClickRow(5, Qt::ControlModifier);
    m_list.ClickRow(9, Qt::ControlModifier);
    m_desktop.AnswerMessage(MessageAnswer::Yes);
    DeleteSelectedEmails(m_context);

    ASSERT_EQ(m_desktop.Calls().size(), 1u);
    EXPECT_EQ(Describe(m_desktop.Calls()[0]),
        QStringLiteral("Message \"Information\" \"Do You Really want to Delete the 3 Selected "
                       "Email(s) ?\" Yes/No"));
    // Rows go from the highest index down, so the indices of rows still to be deleted do not
    // shift. Progress names each index before its row goes.
    EXPECT_EQ(ProgressTexts(),
        (std::vector<std::string> {
            "Deleting...Item 9...", "Deleting...Item 5...", "Deleting...Item 2..." }));
    // 10 rows minus the 3 deleted leaves 7.
    EXPECT_EQ(FinalTexts(), std::vector<std::string> { "Done - Found - 7" });
    EXPECT_EQ(Names(), (std::vector<std::string> { "r0", "r1", "r3", "r4", "r6", "r7", "r8" }));
    // The focus was on r9, the last row: it moved to r8 and inverted its flag, as a Ctrl+click.
    EXPECT_EQ(m_list.SelectedCount(), 1);
    // r8 now sits at index 6, because r2 and r5 before it were deleted.
    EXPECT_TRUE(m_list.SelectedFlag(6));
    // The current row r2 went; the row after it, r3, is current now.
    EXPECT_EQ(m_list.CurrentRow(), 2);
}

TEST_F(DeleteCommandTest, NoDeletesNothingAndStillEndsWithTheRowCount)
{
    m_list.ClickRow(4, Qt::NoModifier);
    m_desktop.AnswerMessage(MessageAnswer::No);
    DeleteSelectedEmails(m_context);
    // The question counts the selected rows, here the single clicked row.
    EXPECT_EQ(m_desktop.Texts(),
        QStringList { QStringLiteral("Do You Really want to Delete the 1 Selected Email(s) ?") });
    EXPECT_EQ(m_list.RowCount(), 10);
    EXPECT_TRUE(ProgressTexts().empty());
    // Even after No, the final text reports the unchanged count of 10.
    EXPECT_EQ(FinalTexts(), std::vector<std::string> { "Done - Found - 10" });
}

TEST_F(DeleteCommandTest, DeletesTheRowsSelectedWhenTheUserAnswers)
{
    // The set is fixed by the answer; rows whose flags the deletions change stay.
    m_list.ClickRow(3, Qt::NoModifier);
    m_list.ClickRow(6, Qt::ShiftModifier); // r3..r6 selected, the focus on r6
    m_desktop.AnswerMessage(MessageAnswer::Yes);
    DeleteSelectedEmails(m_context);
    // The Shift+click selects indices 3 to 6, so four rows go and 10 - 4 = 6 are left.
    EXPECT_EQ(Names(), (std::vector<std::string> { "r0", "r1", "r2", "r7", "r8", "r9" }));
    EXPECT_EQ(FinalTexts(), std::vector<std::string> { "Done - Found - 6" });
}

TEST_F(DeleteCommandTest, ClearAsksEvenForAnEmptyListAndEmptiesOnYes)
{
    m_list.ClickRow(4, Qt::NoModifier);
    m_desktop.AnswerMessage(MessageAnswer::No);
    ClearAllEmails(m_context);
    // No leaves all 10 rows and sets no final text.
    EXPECT_EQ(m_list.RowCount(), 10);
    EXPECT_TRUE(FinalTexts().empty());

    m_desktop.AnswerMessage(MessageAnswer::Yes);
    ClearAllEmails(m_context);
    EXPECT_EQ(m_list.RowCount(), 0);
    // Yes empties the list, and with no rows there is no current row, shown as -1.
    EXPECT_EQ(m_list.CurrentRow(), -1);
    EXPECT_EQ(FinalTexts(), std::vector<std::string> { "No Items." });

    m_desktop.AnswerMessage(MessageAnswer::Yes);
    ClearAllEmails(m_context);
    // The third Clear, on an empty list, still asks, so all three calls show the same question.
    for (const DesktopCall& call : m_desktop.Calls())
        EXPECT_EQ(Describe(call),
            QStringLiteral(
                "Message \"Information\" \"Do You Really want to Clear the Emails ?\" Yes/No"));
    EXPECT_EQ(m_desktop.Calls().size(), 3u);
}

} // namespace
} // namespace quillmere
