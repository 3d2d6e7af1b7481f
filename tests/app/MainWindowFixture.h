#pragma once

#include "MainWindow.h"
#include "QStringPrinter.h"
#include "ScriptedDesktop.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace quillmere {

// A main window on a scripted desktop whose commands only note that they ran, so a test sees
// which command a menu item, key or double-click reaches without any real dialog.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
    {
        for (std::size_t i = 0; i < kMainCommandCount; ++i) {
            const auto command = static_cast<MainCommand>(i);
            m_window.ReplaceCommand(
                command, [this, command](CommandContext&) { m_ran.push_back(command); });
        }
    }

    // Shortcut keys act only while the window is the active one.
    void ShowActive()
    {
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void AddRows(int count)
    {
        TListTree& list = m_window.List();
        for (int i = 0; i < count; ++i) {
            const int row = list.AppendRow();
            list.SetRowName(row, QStringLiteral("name%1").arg(i));
            list.AddColumnText(row, QStringLiteral("name%1@example.com").arg(i));
        }
        list.PublishPendingChanges();
    }

    QAction* Action(const char* name) const
    {
        return m_window.findChild<QAction*>(QString::fromLatin1(name));
    }

    ScriptedDesktop m_desktop;
    TfrmMain m_window { m_desktop };
    std::vector<MainCommand> m_ran;
};

} // namespace quillmere
