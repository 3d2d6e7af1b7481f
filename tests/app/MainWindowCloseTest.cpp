/*
 * Checks that each way of closing the main window asks one Yes/No question and closes the window
 * only on Yes. RequestClose triggers the Exit menu action, sends Ctrl+X to the focused widget, or
 * asks the window's system handle to close. The scripted desktop gives each case's answer to the
 * question. Each case then checks the window's visibility and that the rows, the status text and
 * m_ran are left as they were.
 */
#include "CaseName.h"
#include "MainWindowFixture.h"

#include <QWindow>

namespace quillmere {
namespace {

using quillmere::PrintTo;

enum class ClosePath { MenuExit, CtrlX, WindowManager };

struct CloseCase {
    const char* name;
    ClosePath path;
    MessageAnswer answer;
};

class MainWindowClose : public MainWindowTest, public testing::WithParamInterface<CloseCase> {
protected:
    void RequestClose(ClosePath path)
    {
        switch (path) {
        case ClosePath::MenuExit:
            Action("mnuItemExit")->trigger();
            break;
        case ClosePath::CtrlX:
            QTest::keyClick(m_window.focusWidget(), Qt::Key_X, Qt::ControlModifier);
            break;
        case ClosePath::WindowManager:
            // The title-bar close button, the system menu and Alt+F4 all arrive as this request.
            m_window.windowHandle()->close();
            break;
        }
    }
};

TEST_P(MainWindowClose, AsksFirstAndClosesOnlyOnYes)
{
    ShowActive();
    AddRows(2);
    m_window.Status().SetText(QStringLiteral("Done - Found - 2"));
    // The answer is queued before the close is requested.
    m_desktop.AnswerMessage(GetParam().answer);

    RequestClose(GetParam().path);

    // Exactly one desktop call, the question itself, whatever the answer.
    ASSERT_EQ(m_desktop.Calls().size(), 1u);
    EXPECT_EQ(Describe(m_desktop.Calls()[0]),
        QStringLiteral("Message \"Information\" \"Do You Really want to Exit ?\" Yes/No"));
    const bool yes = GetParam().answer == MessageAnswer::Yes;
    // The window stays visible only when the answer was No.
    EXPECT_EQ(m_window.isVisible(), !yes);
    // No keeps everything as it was.
    EXPECT_EQ(m_window.List().RowCount(), 2);
    EXPECT_EQ(m_window.List().RowAddress(1), QStringLiteral("name1@example.com"));
    EXPECT_EQ(m_window.Status().Text(), QStringLiteral("Done - Found - 2"));
    EXPECT_TRUE(m_ran.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowClose,
    testing::Values(CloseCase { "MenuExitYes", ClosePath::MenuExit, MessageAnswer::Yes },
        CloseCase { "MenuExitNo", ClosePath::MenuExit, MessageAnswer::No },
        CloseCase { "CtrlXYes", ClosePath::CtrlX, MessageAnswer::Yes },
        CloseCase { "CtrlXNo", ClosePath::CtrlX, MessageAnswer::No },
        CloseCase { "WindowManagerYes", ClosePath::WindowManager, MessageAnswer::Yes },
        CloseCase { "WindowManagerNo", ClosePath::WindowManager, MessageAnswer::No }),
    CaseName());

} // namespace
} // namespace quillmere
