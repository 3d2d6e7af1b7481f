/*
 * Drives a hyperlink label with scripted mouse and enter/leave events, then checks its font
 * colour, its underline and the links it asks the scripted desktop to open. The fixture gives the
 * label a fixed 80 by 16 area, a caption and a URL. Each table row holds a string of event
 * characters that Do replays in order. Before replaying, the test calls ExpectOpenLink once for
 * each link the row should open; afterwards it compares the colour, the underline and the recorded
 * calls. Separate tests cover falling back to the caption, clicking with nothing to open, and how
 * the colour setters depend on the visited state.
 */
#include "CaseName.h"
#include "ScriptedDesktop.h"
#include "UrlLabels.h"

#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// What the user does to a hyperlink label, one character each:
//   P/R  left press / left release inside      p/r  right press / right release
//   E    left release on the bottom-right edge O    left release one pixel outside
//   >/<  the mouse enters / leaves
struct UrlLabelCase {
    const char* name;
    // Replayed one character at a time by Do; an unknown character fails the test.
    const char* events;
    // Applied to the label before any event is replayed.
    bool canHover;
    TColor color; // the font colour afterwards
    bool underlined;
    // Both the number of ExpectOpenLink calls queued and the number of desktop calls that must be
    // recorded, each carrying the URL.
    int linksOpened;
};

class UrlLabelEvents : public testing::TestWithParam<UrlLabelCase> {
protected:
    UrlLabelEvents()
    {
        // Auto size is off so the label keeps the 80 by 16 geometry; the edge and outside releases
        // in Do rely on that width and height.
        m_label.SetAutoSize(false);
        m_label.setGeometry(0, 0, 80, 16);
        m_label.SetCaption(QStringLiteral("Dorian Vell"));
        m_label.SetURL(QStringLiteral("mailto:support@tarnwick.example.com"));
    }

    void Do(char event)
    {
        const QPoint inside(10, 8);
        switch (event) {
        case 'P':
            QTest::mousePress(&m_label, Qt::LeftButton, {}, inside);
            break;
        case 'R':
            QTest::mouseRelease(&m_label, Qt::LeftButton, {}, inside);
            break;
        case 'E':
            // rect() of an 80 by 16 widget ends at (79, 15), so this point is one past it in each
            // direction; the ReleaseOnTheEdgeCounts case still expects a release here to open the
            // link.
            QTest::mouseRelease(&m_label, Qt::LeftButton, {}, QPoint(80, 16));
            break;
        case 'O':
            // One pixel right of the edge at mid height; a release here must not open the link.
            QTest::mouseRelease(&m_label, Qt::LeftButton, {}, QPoint(81, 8));
            break;
        case 'p':
            QTest::mousePress(&m_label, Qt::RightButton, {}, inside);
            break;
        case 'r':
            QTest::mouseRelease(&m_label, Qt::RightButton, {}, inside);
            break;
        // Sends the enter event directly with the same local, scene and global position, so no
        // real pointer movement is needed.
        case '>': {
            const QPointF at(inside);
            QEnterEvent enter(at, at, at);
            QCoreApplication::sendEvent(&m_label, &enter);
            break;
        }
        case '<': {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&m_label, &leave);
            break;
        }
        default:
            // FAIL returns only from Do, so the loop in the test goes on replaying the rest of the
            // string.
            FAIL() << "no such event " << event;
        }
    }

    ScriptedDesktop m_desktop;
    // Declared after m_desktop, so the desktop is already constructed when the label is built on
    // it.
    TUrlLabel m_label { m_desktop };
};

TEST_P(UrlLabelEvents, ColourAndLinksFollowTheStateMachine)
{
    const UrlLabelCase& c = GetParam();
    m_label.SetCanHover(c.canHover);
    // One expectation for each link the case should open, all queued before the first event.
    for (int i = 0; i < c.linksOpened; ++i)
        m_desktop.ExpectOpenLink();
    for (const char* event = c.events; *event; ++event)
        Do(*event);
    // On a mismatch the actual colour is printed in hex.
    EXPECT_EQ(m_label.FontColor(), c.color) << std::hex << m_label.FontColor();
    EXPECT_EQ(m_label.font().underline(), c.underlined);
    EXPECT_EQ(static_cast<int>(m_desktop.Calls().size()), c.linksOpened);
    for (const DesktopCall& call : m_desktop.Calls())
        EXPECT_EQ(call.text, QStringLiteral("mailto:support@tarnwick.example.com"));
}

// For example, "PRPO" clicks once (navy, one link), presses again (red) and releases outside,
// which returns to navy rather than blue because the label stays visited. With hover allowed, the
// underline shows only while the pointer is over the label.
INSTANTIATE_TEST_SUITE_P(Table, UrlLabelEvents,
    testing::Values(UrlLabelCase { "Unvisited", "", false, clBlue, true, 0 },
        UrlLabelCase { "PressedIsRed", "P", false, clRed, true, 0 },
        UrlLabelCase { "ClickOpensAndVisits", "PR", false, clNavy, true, 1 },
        UrlLabelCase { "ReleaseOnTheEdgeCounts", "PE", false, clNavy, true, 1 },
        UrlLabelCase { "ReleaseOutsideReverts", "PO", false, clBlue, true, 0 },
        UrlLabelCase { "ReleaseOutsideAfterAVisitRevertsToNavy", "PRPO", false, clNavy, true, 1 },
        UrlLabelCase { "ReleaseWithoutPressOpensNothing", "R", false, clBlue, true, 0 },
        UrlLabelCase { "RightButtonDoesNothing", "pr", false, clBlue, true, 0 },
        UrlLabelCase { "LeavingWhilePressedReverts", "P<", false, clBlue, true, 0 },
        UrlLabelCase { "EnteringWhilePressedIsRedAgain", "P<>", false, clRed, true, 0 },
        UrlLabelCase { "HoverIsWhiteAndUnderlined", ">", true, clWhite, true, 0 },
        UrlLabelCase { "HoverOffWithoutUnderline", "", true, clBlue, false, 0 },
        UrlLabelCase { "HoverLeftIsBlueWithoutUnderline", "><", true, clBlue, false, 0 },
        UrlLabelCase { "HoverClickIsWhite", ">PR", true, clWhite, true, 1 },
        UrlLabelCase { "HoverClickThenLeaveIsNavy", ">PR<", true, clNavy, false, 1 }),
    CaseName());

// With no URL set, a click opens the caption text instead.
TEST(UrlLabel, EmptyUrlOpensTheCaption)
{
    ScriptedDesktop desktop;
    TUrlLabel label(desktop);
    label.SetCaption(QStringLiteral("https://www.tarnwick.example.com"));
    desktop.ExpectOpenLink();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].text, QStringLiteral("https://www.tarnwick.example.com"));
}

TEST(UrlLabel, NeitherUrlNorCaptionOpensNothing)
{
    ScriptedDesktop desktop;
    TUrlLabel label(desktop);
    // Auto size is off and the size is fixed at 20 by 10, so the click point (1, 1) lies inside a
    // label that has no caption.
    label.SetAutoSize(false);
    label.resize(20, 10);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(1, 1));
    // The click marks the label visited even though no desktop call is made.
    EXPECT_TRUE(label.Visited());
    EXPECT_TRUE(desktop.Calls().empty());
}

TEST(UrlLabel, AFontColourSetWhileVisitedBecomesTheVisitedColour)
{
    ScriptedDesktop desktop;
    TUrlLabel label(desktop);
    label.SetCaption(QStringLiteral("x"));
    label.SetFontColor(0x123456); // unvisited: a form's font colour becomes the unvisited colour
    EXPECT_EQ(label.UnvisitedColor(), 0x123456u);
    desktop.ExpectOpenLink();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(1, 1));
    // The click made the label visited, so this setter now changes the visited colour and leaves
    // the unvisited one at 0x123456.
    label.SetFontColor(0x00AA00);
    EXPECT_EQ(label.VisitedColor(), 0x00AA00u);
    EXPECT_EQ(label.UnvisitedColor(), 0x123456u);
}

TEST(UrlLabel, ColourSettersStoreOrShowByTheVisitedState)
{
    ScriptedDesktop desktop;
    TUrlLabel label(desktop);
    label.SetVisitedColor(0x111111); // not visited yet: only stored
    EXPECT_EQ(label.FontColor(), clBlue);
    label.SetUnvisitedColor(0x222222); // shown at once
    EXPECT_EQ(label.FontColor(), 0x222222u);
    EXPECT_EQ(label.UnvisitedColor(), 0x222222u);
}

TEST(UrlLabel, PointingHandCursorAndBlueUnderlinedFont)
{
    ScriptedDesktop desktop;
    TUrlLabel label(desktop);
    // A bitmap cursor with its hot spot at (6, 0) rather than one of Qt's built-in cursor shapes.
    EXPECT_EQ(label.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(label.cursor().hotSpot(), QPoint(6, 0));
    EXPECT_EQ(label.FontColor(), clBlue);
    EXPECT_TRUE(label.font().underline());
}

} // namespace
} // namespace quillmere
