/*
 * Checks the main window's mail and link menu items. Each QAction is found by object name and
 * triggered, and the scripted desktop records what reaches it.
 */
#include "MainWindow.h"
#include "QStringPrinter.h"
#include "ScriptedDesktop.h"

#include <QAction>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The mail and link commands as the main window binds them to its menu items.
class MainWindowMailTest : public testing::Test {
protected:
    void Trigger(const char* action)
    {
        auto* item = m_window.findChild<QAction*>(QString::fromLatin1(action));
        // ASSERT only leaves this helper, so the test carries on after a missing action.
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }

    ScriptedDesktop m_desktop;
    TfrmMain m_window { m_desktop };
};

TEST_F(MainWindowMailTest, MenuItemsHandOutTheirLinks)
{
    TListTree& list = m_window.List();
    list.AppendRow(QStringLiteral("ann"), QStringLiteral("ann@x.org"));
    list.AppendRow(QStringLiteral("bob"), QStringLiteral("bob@x.org"));
    // Before any row is clicked, SendEmail hands out nothing. That is why only three OpenLink
    // calls are expected below.
    Trigger("SendEmail1"); // no current row yet: nothing
    list.ClickRow(1, Qt::NoModifier);
    for (int i = 0; i < 3; ++i)
        m_desktop.ExpectOpenLink();
    Trigger("SendEmail1");
    Trigger("RequestSupport1");
    Trigger("OtherTarnwickProducts1");
    // The links arrive in the order the three items are triggered.
    EXPECT_EQ(m_desktop.Texts(),
        (QStringList { QStringLiteral("mailto:bob@x.org"),
            QStringLiteral("http://www.tarnwick.example/support/"),
            QStringLiteral("http://www.tarnwick.example") }));
}

TEST_F(MainWindowMailTest, OpenEmailLeavesTheListAndTheStatusLineAlone)
{
    TListTree& list = m_window.List();
    list.AppendRow(QStringLiteral("ann"), QStringLiteral("ann@x.org"));
    list.ClickRow(0, Qt::NoModifier);
    // A second trigger changes nothing either: one row, still selected, the status line at "None",
    // and no desktop call.
    Trigger("OpenEmail1");
    Trigger("OpenEmail1");
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_TRUE(list.SelectedFlag(0));
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("None"));
    EXPECT_TRUE(m_desktop.Calls().empty());
}

} // namespace
} // namespace quillmere
