/*
 * Runs the mail commands headlessly. A fixture builds a list of rows with optional addresses, a
 * recording status line and a scripted desktop, and bundles them into a CommandContext that each
 * command receives. The tests check which links the commands pass to the desktop, that a current
 * row without an address throws before any link is made, and how OpenEmail empties a message's
 * content but keeps its log-on settings. Before a command runs, the desktop must be told how many
 * OpenLink calls to expect.
 */
#include "MailCommands.h"

#include "CaseName.h"
#include "CommandContext.h"
#include "MailContentForm.h"
#include "MailMessage.h"
#include "RecordingStatusLine.h"
#include "ScriptedDesktop.h"
#include "TListTree.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace quillmere {
namespace {

// What a mail command works on, headless.
class MailCommandTest : public testing::Test {
protected:
    // Rows with these addresses (none: a row without an address); `current` is clicked.
    void AddRows(const std::vector<std::optional<QString>>& addresses, int current)
    {
        // Each entry gets its own row with the same fixed name. An empty optional leaves the row
        // with no address column, which SendEmail later treats as the list's error.
        for (const std::optional<QString>& address : addresses) {
            const int row = m_list.AppendRow();
            m_list.SetRowName(row, QStringLiteral("name"));
            if (address)
                m_list.AddColumnText(row, *address);
        }
        // A negative `current` leaves the list with no current row, which is the case where the
        // commands do nothing.
        if (current >= 0)
            m_list.ClickRow(current, Qt::NoModifier);
    }

    QStringList Links() const
    {
        QStringList links;
        // Every recorded desktop call must be an OpenLink. Any other kind fails the test here and
        // is described in the message, but its text is still collected so the final comparison
        // shows it.
        for (const DesktopCall& call : m_desktop.Calls()) {
            EXPECT_EQ(call.kind, DesktopCall::Kind::OpenLink) << Describe(call).toStdString();
            links << call.text;
        }
        return links;
    }

    TListTree m_list;
    RecordingStatusLine m_status;
    ScriptedDesktop m_desktop;
    int m_found = 0;
    // Declared after the members it takes, so they are built before the context is.
    CommandContext m_context { m_list, m_status, m_desktop, m_found };
};

struct SendCase {
    const char* name;
    std::vector<std::optional<QString>> addresses;
    int current; // -1: no row was clicked
    // The expected links, in order. Their count is also how many OpenLink calls the desktop is
    // told to expect.
    QStringList links;
};

class SendEmailTest : public MailCommandTest, public testing::WithParamInterface<SendCase> { };

TEST_P(SendEmailTest, HandsOutMailtoAndTheCurrentRowsAddressUnchanged)
{
    const SendCase& c = GetParam();
    AddRows(c.addresses, c.current);
    // One expected OpenLink per expected link. An empty list expects none, so any link handed out
    // would be an unexpected call.
    for (qsizetype i = 0; i < c.links.size(); ++i)
        m_desktop.ExpectOpenLink();
    SendEmail(m_context);
    EXPECT_EQ(Links(), c.links);
    // None of the cases writes to the status line; it stays at "None".
    EXPECT_EQ(m_status.Text(), QStringLiteral("None"));
}

const SendCase kSendCases[] = {
    { "EmptyList", {}, -1, {} },
    { "NoCurrentRow", { QStringLiteral("a@example.com") }, -1, {} },
    { "CurrentRow", { QStringLiteral("a@example.com"), QStringLiteral("b@example.com") }, 1,
        { QStringLiteral("mailto:b@example.com") } },
    // The link is not empty, so it is handed out.
    { "EmptyAddress", { QString() }, 0, { QStringLiteral("mailto:") } },
    { "NothingTrimmedOrEscaped", { QStringLiteral(" a b?c=d&e%20@x.com ") }, 0,
        { QStringLiteral("mailto: a b?c=d&e%20@x.com ") } },
    { "Windows1252Letters", { QStringLiteral(u"j\u00e9r\u00f4me\u20ac@x.fr") }, 0,
        { QStringLiteral(u"mailto:j\u00e9r\u00f4me\u20ac@x.fr") } },
    // The link is made in the program's 8-bit text.
    { "LetterOutside1252", { QStringLiteral(u"\u0142ukasz@x.pl") }, 0,
        { QStringLiteral("mailto:?ukasz@x.pl") } },
};

INSTANTIATE_TEST_SUITE_P(Table, SendEmailTest, testing::ValuesIn(kSendCases), CaseName());

// A current row without an address is the list's error, which ends the command before any link.
TEST_F(MailCommandTest, SendEmailOnARowWithoutAnAddressRaisesTheListError)
{
    AddRows({ std::nullopt }, 0);
    EXPECT_THROW(SendEmail(m_context), std::exception);
    // The throw comes before any link is formed, so the desktop records no call at all.
    EXPECT_TRUE(m_desktop.Calls().empty());
}

TEST_F(MailCommandTest, HelpLinksOpenTheMakersPagesOnOneHost)
{
    // Two links are expected, one per help command, in the order the commands are called.
    m_desktop.ExpectOpenLink();
    m_desktop.ExpectOpenLink();
    RequestSupport(m_context);
    OtherTarnwickProducts(m_context);
    const QStringList links = Links();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0], QStringLiteral("http://www.tarnwick.example/support/"));
    EXPECT_EQ(links[1], QStringLiteral("http://www.tarnwick.example"));
}

TEST_F(MailCommandTest, OpenLinkHandsOutNothingForAnEmptyText)
{
    // An empty text is dropped before the desktop is reached. SendEmail's links are never empty
    // because they always start with "mailto:".
    OpenLink(m_desktop, "");
    EXPECT_TRUE(m_desktop.Calls().empty());
}

TEST_F(MailCommandTest, EditMailContentShowsTheFormModally)
{
    // Counts ShowModal calls instead of opening a window, so EditMailContent can be checked
    // without a display.
    struct CountingForm final : MailContentForm {
        void ShowModal() override { ++shown; }
        int shown = 0;
    } form;
    EditMailContent(form);
    EXPECT_EQ(form.shown, 1);
}

// A message with everything filled in, and its log-on settings changed from the defaults.
TMailMessage FilledMessage()
{
    TMailMessage mail;
    mail.Recipient.Add("to@example.com", "To");
    mail.CarbonCopy.Add("cc@example.com", "");
    mail.BlindCopy.Add("bcc@example.com", "Hidden");
    mail.Subject = "subject";
    mail.Body = { "line 1", "line 2" };
    mail.Attachment = { "/tmp/a.txt" };
    mail.Received.originatorAddress = "from@example.com";
    mail.ProfileName = "profile";
    mail.Password = "secret";
    // The log-on and read options differ from a new message's defaults, so the test can see that
    // they survive OpenEmail.
    mail.LogonOptions = static_cast<std::uint8_t>(LogonOption::DownloadMail);
    mail.ReadOptions = static_cast<std::uint8_t>(ReadOption::UnreadOnly);
    // A new message has LongMsgId true, so false here shows the flag is kept.
    mail.LongMsgId = false;
    return mail;
}

TEST_F(MailCommandTest, OpenEmailWithASelectedRowEmptiesTheMessageAndKeepsTheLogOn)
{
    AddRows({ QStringLiteral("a@x.com"), QStringLiteral("b@x.com"), QStringLiteral("c@x.com") }, 1);
    // Row 2 is selected as well as the clicked row 1, so the snapshot holds more than one selected
    // row.
    m_list.SetSelectedFlag(2, true);
    std::vector<bool> selection;
    for (int row = 0; row < m_list.RowCount(); ++row)
        selection.push_back(m_list.SelectedFlag(row));
    TMailMessage mail = FilledMessage();

    OpenEmail(m_context, mail);

    EXPECT_EQ(mail.Recipient.Count(), 0);
    EXPECT_EQ(mail.CarbonCopy.Count(), 0);
    EXPECT_EQ(mail.BlindCopy.Count(), 0);
    EXPECT_EQ(mail.Subject, "");
    EXPECT_TRUE(mail.Body.empty());
    EXPECT_TRUE(mail.Attachment.empty());
    // The received fields go back to a value-initialised ReceivedFields, which clears the
    // originator address.
    EXPECT_EQ(mail.Received, TMailMessage::ReceivedFields {});
    // The profile name, the password and both option sets come through OpenEmail unchanged.
    EXPECT_EQ(mail.ProfileName, "profile");
    EXPECT_EQ(mail.Password, "secret");
    EXPECT_EQ(mail.LogonOptions, static_cast<std::uint8_t>(LogonOption::DownloadMail));
    EXPECT_EQ(mail.ReadOptions, static_cast<std::uint8_t>(ReadOption::UnreadOnly));
    EXPECT_FALSE(mail.LongMsgId);
    for (int row = 0; row < m_list.RowCount(); ++row)
        EXPECT_EQ(m_list.SelectedFlag(row), selection[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(m_list.CurrentRow(), 1);
    EXPECT_EQ(m_status.Text(), QStringLiteral("None"));
    EXPECT_TRUE(m_desktop.Calls().empty());
}

TEST_F(MailCommandTest, OpenEmailEmptiesTheRecipientTheWindowStartsWith)
{
    AddRows({ QStringLiteral("a@x.com") }, 0);
    TMailMessage mail;
    // A new message already holds one empty recipient, so OpenEmail has something to clear even on
    // a fresh message.
    ASSERT_EQ(mail.Recipient.Count(), 1);
    OpenEmail(m_context, mail);
    EXPECT_EQ(mail.Recipient.Count(), 0);
    // A second call on an emptied message keeps the count at zero and does not fail.
    OpenEmail(m_context, mail); // again: nothing left to change
    EXPECT_EQ(mail.Recipient.Count(), 0);
}

TEST_F(MailCommandTest, OpenEmailWithoutASelectedRowChangesNothing)
{
    // No row is clicked, so there is no selected row. Recipient.Count() stays at 2: the default
    // empty recipient plus the one FilledMessage adds.
    AddRows({ QStringLiteral("a@x.com"), QStringLiteral("b@x.com") }, -1);
    TMailMessage mail = FilledMessage();
    OpenEmail(m_context, mail);
    EXPECT_EQ(mail.Recipient.Count(), 2);
    EXPECT_EQ(mail.Subject, "subject");
    EXPECT_EQ(mail.Attachment.size(), 1u);

    // A list with no rows is a second way to have no selection. It shares the fixture's status
    // line and desktop.
    TListTree empty;
    CommandContext noRows { empty, m_status, m_desktop, m_found };
    OpenEmail(noRows, mail);
    EXPECT_EQ(mail.Body.size(), 2u);
}

} // namespace
} // namespace quillmere
