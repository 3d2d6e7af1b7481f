/*
 * Exercises the address list view built on a TListTree: the row-height rule, the header layout,
 * how clicks and keys reach the list's selection state, paging and scrolling, paint throttling
 * while rows are deleted, double-click reporting, tooltips, and the colours and marks drawn for
 * selected, hot-tracked and focused rows. The ListViewTest fixture gives each palette role its own
 * pure colour and sets a fixed 11-pixel font and a fixed size, so a pixel grabbed from the
 * viewport tells which role painted it. Most tests fill the list, publish the changes, and show
 * and focus the view before sending input. They then read the results back from the list's
 * selection flags or from pictures of the viewport.
 */
#include "AddressListView.h"

#include "QStringPrinter.h"
#include "TListTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// One input to AutoLineHeight and its expected result.
struct LineHeightCase {
    int fontHeight;
    int imageHeight;
    int lineHeight;
};

void PrintTo(const LineHeightCase& c, std::ostream* out)
{
    *out << "font " << c.fontHeight << ", image " << c.imageHeight;
}

class LineHeightRule : public testing::TestWithParam<LineHeightCase> { };

TEST_P(LineHeightRule, TakesTheLargestOfIndentImageAndFont)
{
    // 17 is passed as the indent, so no expected height in the table falls below it.
    EXPECT_EQ(
        AutoLineHeight(GetParam().fontHeight, 17, GetParam().imageHeight), GetParam().lineHeight);
}

// Traced through the table: font -8 gives 17 because the indent is larger; font 16 gives 18, the
// cell height plus 2; font 14 gives 17 because 14 plus 2 is only 16; an image of 24 outweighs the
// font and gives 24.
INSTANTIATE_TEST_SUITE_P(ListView, LineHeightRule,
    testing::Values(LineHeightCase { -11, 0, 17 }, // the 8-point default font
        LineHeightCase { -16, 0, 20 }, LineHeightCase { -8, 0, 17 }, // the indent wins
        LineHeightCase { 16, 0, 18 }, // cell height: plus 2
        LineHeightCase { 14, 0, 17 }, LineHeightCase { -11, 24, 24 }));

// A shown list of rows with distinct colours for each role, so that a pixel tells how it was drawn.
class ListViewTest : public testing::Test {
protected:
    ListViewTest()
    {
        // Pure red for Highlight, yellow for HighlightedText, green for Button and blue for Dark,
        // so a grabbed pixel that equals one of them identifies the role that drew it.
        QPalette colours = view.palette();
        colours.setColor(QPalette::Base, Qt::white);
        colours.setColor(QPalette::Text, Qt::black);
        colours.setColor(QPalette::Highlight, QColor(255, 0, 0));
        colours.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
        colours.setColor(QPalette::Button, QColor(0, 255, 0));
        colours.setColor(QPalette::Dark, QColor(0, 0, 255));
        view.setPalette(colours);
        QFont small = view.font();
        // The tests expect this 11-pixel font to give a row height of 17.
        small.setPixelSize(11);
        view.setFont(small);
        view.resize(348, 324);
    }

    // Each row gets a name from the pattern and an address from its index; the pending changes are
    // published once, after the last row.
    void Fill(int rows, const QString& name = QStringLiteral("name%1"))
    {
        for (int k = 0; k < rows; ++k) {
            const int row = list.AppendRow();
            list.SetRowName(row, name.arg(k));
            list.AddColumnText(row, QStringLiteral("user%1@example.test").arg(k));
        }
        list.PublishPendingChanges();
    }

    void ShowFocused()
    {
        // Key events and the focused selection colours need an exposed, active window that holds
        // the focus.
        view.show();
        QApplication::setActiveWindow(&view);
        view.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(view.hasFocus());
    }

    QPoint CellCentre(int row, int column) const
    {
        return view.visualRect(list.index(row, column)).center();
    }

    // Three pixels above the bottom of the viewport, which lies below the last row only while the
    // rows do not fill the viewport.
    QPoint BelowTheRows() const { return { 40, view.viewport()->height() - 3 }; }

    void Click(
        int row, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        // A negative row clicks the empty area below the rows; any other row is clicked in its
        // Email cell.
        const QPoint where = row >= 0 ? CellCentre(row, 1) : BelowTheRows();
        QTest::mouseClick(view.viewport(), button, modifiers, where);
    }

    // What a double-click delivers: press, release, double-click, release.
    void DoubleClick(const QPoint& where, Qt::KeyboardModifiers modifiers = {},
        Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view.viewport(), button, modifiers, where);
        QTest::mouseDClick(view.viewport(), button, modifiers, where);
        QTest::mouseRelease(view.viewport(), button, modifiers, where);
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&view, static_cast<Qt::Key>(key), modifiers);
    }

    // Reads the selection from the list's own flags, not from the view's selection model, in
    // ascending row order.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.SelectedFlag(row))
                rows.push_back(row);
        return rows;
    }

    QImage Picture()
    {
        // Repaints at once before grabbing, so the picture shows the current state rather than a
        // pending update.
        view.viewport()->repaint();
        return view.viewport()->grab().toImage();
    }

    // A pixel of the row in the Email column, right of any text.
    QColor Background(const QImage& picture, int row) const
    {
        const QRect cell = view.visualRect(list.index(row, 1));
        return picture.pixelColor(cell.right() - 3, cell.center().y());
    }

    TListTree list;
    // Declared after the list, so the list exists when the view is built on it.
    AddressListView view { list };
};

TEST_F(ListViewTest, HeaderShowsNameAndEmailAtTheirWidths)
{
    QHeaderView* header = view.horizontalHeader();
    EXPECT_EQ(header->height(), 19);
    EXPECT_EQ(header->sectionSize(0), 112);
    EXPECT_EQ(header->sectionSize(1), 213);
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Email"));
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header->minimumSectionSize(), 0);
    EXPECT_EQ(header->maximumSectionSize(), 10000);
    EXPECT_FALSE(header->sectionsMovable());
}

TEST_F(ListViewTest, ScrollBarsAre17PixelsWide)
{
    // A hundred rows overflow the viewport and bring up the vertical bar; widening Email to 600
    // brings up the horizontal one once events have let the layout update.
    Fill(100);
    ShowFocused();
    EXPECT_EQ(view.verticalScrollBar()->width(), 17);
    view.horizontalHeader()->resizeSection(1, 600);
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->height(), 17);
}

TEST_F(ListViewTest, ClickingAHeaderSectionKeepsTheRowOrder)
{
    Fill(3, QStringLiteral("%1"));
    list.SetRowName(0, QStringLiteral("zebra"));
    ShowFocused();
    QHeaderView* header = view.horizontalHeader();
    // Clicks Name, then Email, then Name again; none of these clicks may sort, so "zebra" stays
    // first both on screen and in the model.
    for (int section : { 0, 1, 0 })
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 20, 9));
    EXPECT_EQ(view.indexAt(CellCentre(0, 0)).data().toString(), QStringLiteral("zebra"));
    EXPECT_EQ(view.indexAt(CellCentre(2, 0)).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(list.RowName(0), QStringLiteral("zebra"));
    EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST_F(ListViewTest, RowHeightFollowsTheFont)
{
    Fill(2);
    ShowFocused();
    EXPECT_EQ(view.RowHeight(), 17);
    QFont larger = view.font();
    larger.setPixelSize(16);
    view.setFont(larger);
    // The new font changes the row height without refilling the list: 16 pixels gives 20.
    EXPECT_EQ(view.RowHeight(), 20);
}

struct ClickCase {
    const char* name;
    // A negative row stands for the empty area below the rows.
    std::vector<std::tuple<int, Qt::KeyboardModifiers, Qt::MouseButton>> clicks;
    std::vector<int> selected;
    // The expected CurrentRow and FocusedRow afterwards.
    int current;
    int focused;
};

void PrintTo(const ClickCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ListViewClicks : public ListViewTest, public testing::WithParamInterface<ClickCase> { };

// The view passes the row under the pointer, the modifiers and the button on to the list's rules.
TEST_P(ListViewClicks, ReachTheListsSelectionRules)
{
    Fill(8);
    ShowFocused();
    for (const auto& [row, modifiers, button] : GetParam().clicks)
        Click(row, modifiers, button);
    EXPECT_EQ(SelectedRows(), GetParam().selected);
    EXPECT_EQ(list.CurrentRow(), GetParam().current);
    EXPECT_EQ(list.FocusedRow(), GetParam().focused);
}

constexpr auto left = Qt::LeftButton;
constexpr auto right = Qt::RightButton;
constexpr Qt::KeyboardModifiers none {};

// Ctrl and Shift clicks keep CurrentRow on row 2, the row clicked first, and move only FocusedRow
// to 5. A click below the rows keeps the selection and the current row but sets FocusedRow to -1.
// A right click selects like a plain left click.
INSTANTIATE_TEST_SUITE_P(ListView, ListViewClicks,
    testing::Values(ClickCase { "Plain", { { 2, none, left }, { 5, none, left } }, { 5 }, 5, 5 },
        ClickCase {
            "Ctrl", { { 2, none, left }, { 5, Qt::ControlModifier, left } }, { 2, 5 }, 2, 5 },
        ClickCase {
            "Shift", { { 2, none, left }, { 5, Qt::ShiftModifier, left } }, { 2, 3, 4, 5 }, 2, 5 },
        ClickCase { "BelowTheLastRow", { { 2, none, left }, { -1, none, left } }, { 2 }, 2, -1 },
        ClickCase { "Right", { { 2, none, left }, { 6, none, right } }, { 6 }, 6, 6 }),
    [](const testing::TestParamInfo<ClickCase>& testCase) { return testCase.param.name; });

TEST_F(ListViewTest, ClicksAfterScrollingReachTheRowShown)
{
    Fill(500);
    ShowFocused();
    // Row 300 is scrolled to the top, so a click near the top of the viewport must reach row 300,
    // not row 0.
    view.scrollTo(list.index(300, 0), QAbstractItemView::PositionAtTop);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(list.CurrentRow(), 300);
}

struct KeyCase {
    const char* name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    std::vector<int> selected;
    int current;
    int focused;
};

void PrintTo(const KeyCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ListViewKeys : public ListViewTest, public testing::WithParamInterface<KeyCase> { };

// Forty rows; the row 10 was clicked first.
TEST_P(ListViewKeys, ReachTheListsSelectionRules)
{
    Fill(40);
    ShowFocused();
    Click(10);
    for (const auto& [key, modifiers] : GetParam().keys)
        Press(key, modifiers);
    EXPECT_EQ(SelectedRows(), GetParam().selected);
    EXPECT_EQ(list.CurrentRow(), GetParam().current);
    EXPECT_EQ(list.FocusedRow(), GetParam().focused);
}

// Two Shift+Up presses from row 10 select rows 8 to 10, keeping CurrentRow at 10 and putting the
// focus on 8. Ctrl+Down moves the focus to 11 without selecting, and Ctrl+Space then adds row 11.
// After Shift+Down, a plain Space or Right collapses the selection to the focused row 11.
INSTANTIATE_TEST_SUITE_P(ListView, ListViewKeys,
    testing::Values(KeyCase { "Down", { { Qt::Key_Down, none } }, { 11 }, 11, 11 },
        KeyCase { "ShiftUp",
            { { Qt::Key_Up, Qt::ShiftModifier }, { Qt::Key_Up, Qt::ShiftModifier } }, { 8, 9, 10 },
            10, 8 },
        KeyCase { "ShiftEnd", { { Qt::Key_End, Qt::ShiftModifier } },
            { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                31, 32, 33, 34, 35, 36, 37, 38, 39 },
            10, 39 },
        KeyCase { "Home", { { Qt::Key_Home, none } }, { 0 }, 0, 0 },
        KeyCase { "CtrlDownCtrlSpace",
            { { Qt::Key_Down, Qt::ControlModifier }, { Qt::Key_Space, Qt::ControlModifier } },
            { 10, 11 }, 10, 11 },
        KeyCase { "ShiftDownThenSpace",
            { { Qt::Key_Down, Qt::ShiftModifier }, { Qt::Key_Space, none } }, { 11 }, 11, 11 },
        KeyCase { "ShiftDownThenRight",
            { { Qt::Key_Down, Qt::ShiftModifier }, { Qt::Key_Right, none } }, { 11 }, 11, 11 },
        // no incremental search: a letter that starts a later row's name moves nothing
        KeyCase { "Letter", { { Qt::Key_N, none } }, { 10 }, 10, 10 }),
    [](const testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

TEST_F(ListViewTest, PageDownMovesByTheRowsThatFitTheViewport)
{
    Fill(100);
    ShowFocused();
    Click(0);
    Press(Qt::Key_PageDown);
    // The page size is measured rather than fixed: row page-1 fits the viewport when the list is
    // at its top and row page does not, so PageDown moved by exactly the rows that fit.
    const int page = list.FocusedRow();
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(list.index(page - 1, 0))));
    view.scrollToTop();
    EXPECT_FALSE(view.viewport()->rect().contains(view.visualRect(list.index(page, 0))));
    Press(Qt::Key_PageDown);
    EXPECT_EQ(list.FocusedRow(), 2 * page);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(list.FocusedRow(), page);
}

TEST_F(ListViewTest, KeyMovesScrollTheFocusedRowIntoView)
{
    Fill(1000);
    ShowFocused();
    Click(0);
    // End from row 0 must scroll row 999 fully into view; on failure its y position is printed.
    Press(Qt::Key_End);
    const QRect focused = view.visualRect(list.index(999, 0));
    EXPECT_TRUE(view.viewport()->rect().contains(focused)) << focused.y();
}

TEST_F(ListViewTest, EndReachesRowsNotYetShown)
{
    Fill(10);
    ShowFocused();
    Click(0);
    list.AppendRow(); // appended after the last batch the view heard of
    Press(Qt::Key_End);
    // End still reaches the new row 10 and scrolls it fully into view.
    EXPECT_EQ(list.FocusedRow(), 10);
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(list.index(10, 0))));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Installs itself as an event filter on the widget and counts every Paint event the widget
    // receives.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_count += event->type() == QEvent::Paint ? 1 : 0;
        // Returns the base result, which is false, so every event still reaches the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

// The delete command removes rows one by one from the end and pumps events after each; the view
// follows the shrinking list without painting once per row.
TEST_F(ListViewTest, FollowsADeleteLoopWithoutPaintingEveryRow)
{
    Fill(2000);
    ShowFocused();
    // The scroll to the bottom settles before counting starts, so only paints caused by the
    // deletions are counted.
    view.scrollToBottom();
    QApplication::processEvents();
    PaintCounter paints(view.viewport());
    QElapsedTimer loop;
    loop.start();
    // Deletes rows 1999 down to 1500, 500 deletions, pumping events after each one.
    for (int row = list.RowCount() - 1; row >= 1500; --row) {
        list.DeleteRow(row);
        QApplication::processEvents();
    }
    const qint64 elapsed = loop.elapsed();
    // At most one paint per RepaintInterval of elapsed time, plus two; for example, 1000 ms
    // elapsed with an interval of 100 ms allows 12 paints.
    EXPECT_LE(paints.Count(), elapsed / AddressListView::RepaintInterval + 2);

    // With 1500 rows left and the view at its last page, the top row must be 1500 minus the rows
    // per page. The view may get there only after the loop, so events are pumped for up to 2
    // seconds, 10 ms at a time.
    const int lastTop = 1500 - view.PageRows();
    QElapsedTimer settle;
    settle.start();
    while (view.TopRow() != lastTop && settle.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(view.TopRow(), lastTop);
    // Row 1499, the last one left, must be drawn with its own name.
    EXPECT_EQ(view.indexAt(CellCentre(1499, 0)).data().toString(), QStringLiteral("name1499"));
}

TEST_F(ListViewTest, DoubleClickAnywhereInTheRowsAreaIsReported)
{
    Fill(3);
    ShowFocused();
    // Left double-clicks on a row and on the empty area each emit RowsDoubleClicked once; a right
    // double-click emits nothing.
    QSignalSpy doubleClicks(&view, &AddressListView::RowsDoubleClicked);
    DoubleClick(CellCentre(1, 0));
    DoubleClick(BelowTheRows());
    EXPECT_EQ(doubleClicks.count(), 2);
    DoubleClick(CellCentre(1, 0), {}, Qt::RightButton);
    EXPECT_EQ(doubleClicks.count(), 2);
}

TEST_F(ListViewTest, CtrlDoubleClickSelectsOnce)
{
    Fill(5);
    ShowFocused();
    Click(1);
    DoubleClick(CellCentre(3, 0), Qt::ControlModifier);
    // The clicks that make up a Ctrl double-click must toggle row 3 once, not on and off again.
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1, 3 }));
}

TEST_F(ListViewTest, OffersNoEditingDraggingOrContextMenu)
{
    EXPECT_EQ(view.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view.dragDropMode(), QAbstractItemView::NoDragDrop);
}

TEST_F(ListViewTest, SelectedRowsTakeTheFocusedOrUnfocusedColours)
{
    Fill(4);
    ShowFocused();
    Click(1);
    list.PublishPendingChanges();
    QImage picture = Picture();
    // Selected row 1 is drawn in Highlight red while the view has the focus and in Button green
    // after it loses it; unselected row 2 stays white in both pictures.
    EXPECT_EQ(Background(picture, 1), QColor(255, 0, 0)); // highlight
    EXPECT_EQ(Background(picture, 2), QColor(Qt::white));

    view.clearFocus();
    ASSERT_FALSE(view.hasFocus());
    picture = Picture();
    EXPECT_EQ(Background(picture, 1), QColor(0, 255, 0)); // button face
    EXPECT_EQ(Background(picture, 2), QColor(Qt::white));
}

// How many pixels of `colour` the cell holds, and the longest horizontal run of them (an underline
// is a long run; the letters "i" and "l" make none).
std::pair<int, int> ColourInCell(const QImage& picture, const QRect& cell, const QColor& colour)
{
    int count = 0;
    int longestRun = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        int run = 0;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const bool match = picture.pixelColor(x, y) == colour;
            count += match ? 1 : 0;
            // A pixel that does not match resets the run, and a run never carries over from one
            // pixel row to the next.
            run = match ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    return { count, longestRun };
}

TEST_F(ListViewTest, HotTrackedNameIsUnderlinedInTheHighlightColour)
{
    // Names and the row-1 address are made of thin letters, so text alone gives no horizontal run
    // of 10 pixels; such a run can only be the underline.
    Fill(3, QStringLiteral("illil%1"));
    list.SetRowAddress(1, QStringLiteral("illillil"));
    ShowFocused();
    QTest::mouseMove(view.viewport(), CellCentre(1, 0));
    ASSERT_EQ(view.HotRow(), 1);
    const QImage picture = Picture();
    const QColor highlight(255, 0, 0);
    const auto [nameCount, nameRun]
        = ColourInCell(picture, view.visualRect(list.index(1, 0)), highlight);
    const auto [emailCount, emailRun]
        = ColourInCell(picture, view.visualRect(list.index(1, 1)), highlight);
    const auto [otherCount, otherRun]
        = ColourInCell(picture, view.visualRect(list.index(2, 0)), highlight);
    EXPECT_GT(nameCount, 0);
    EXPECT_GE(nameRun, 10) << "no underline";
    // The Email cell of the hot row shows no highlight pixels, although its text is made of the
    // same thin letters.
    EXPECT_EQ(emailCount, 0) << "only the name is tracked";
    EXPECT_EQ(otherCount, 0);

    QTest::mouseMove(view.viewport(), CellCentre(2, 0));
    EXPECT_EQ(view.HotRow(), 2);
    list.ClearList();
    // Clearing the list resets the hot row to -1.
    EXPECT_EQ(view.HotRow(), -1);
}

// Ctrl+arrow moves the focus without selecting: the frame is all that shows where it went.
TEST_F(ListViewTest, TheFocusedRowCarriesADottedFrameWhileTheListHasTheFocus)
{
    Fill(5);
    ShowFocused();
    Click(1);
    Press(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(list.FocusedRow(), 2);
    ASSERT_EQ(SelectedRows(), std::vector<int> { 1 });

    // Dark pixels along the top edge of a row, right of the texts.
    const auto framePixels = [&](const QImage& picture, int row) {
        const QRect cell = view.visualRect(list.index(row, 1));
        int dark = 0;
        // Starts 30 pixels right of the Email cell's centre to keep clear of the text; pixels with
        // a lightness under 100 count as dark.
        for (int x = cell.center().x() + 30; x < cell.right(); ++x)
            dark += picture.pixelColor(x, cell.top()).lightness() < 100 ? 1 : 0;
        return dark;
    };
    const QImage focused = Picture();
    // The focused, unselected row 2 shows more than ten dark pixels on its top edge, row 3 shows
    // none, and row 2 shows none once the view has lost the focus.
    EXPECT_GT(framePixels(focused, 2), 10);
    EXPECT_EQ(framePixels(focused, 3), 0);

    view.clearFocus();
    EXPECT_EQ(framePixels(Picture(), 2), 0);
}

TEST_F(ListViewTest, HotTrackingFollowsTheRowsTheWheelMovesUnderTheRestingPointer)
{
    Fill(100);
    ShowFocused();
    QTest::mouseMove(view.viewport(), CellCentre(1, 0));
    ASSERT_EQ(view.HotRow(), 1);
    const QPoint at = CellCentre(1, 0);
    // An angle delta of -120 is one notch toward the end of the list.
    QWheelEvent wheel(QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), QPoint(),
        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    ASSERT_GT(view.TopRow(), 0);
    // The pointer rested over row 1 with row 0 at the top, so after the scroll it is over
    // TopRow()+1, and the hot row must follow.
    EXPECT_EQ(view.HotRow(), view.TopRow() + 1);
}

TEST_F(ListViewTest, HintShowsTheFullTextOfACutOffCellOnly)
{
    Fill(2);
    const QString longAddress
        = QStringLiteral("a.rather.long.mailbox.name.for.testing@very-long-domain.example.test");
    list.SetRowAddress(1, longAddress);
    ShowFocused();
    // Only the cut-off long address gets a hint; short addresses, the Name cell and the empty area
    // get none.
    EXPECT_EQ(view.ToolTipAt(CellCentre(1, 1)), longAddress);
    EXPECT_EQ(view.ToolTipAt(CellCentre(0, 1)), QString());
    EXPECT_EQ(view.ToolTipAt(CellCentre(0, 0)), QString());
    EXPECT_EQ(view.ToolTipAt(BelowTheRows()), QString());

    QHelpEvent help(
        QEvent::ToolTip, CellCentre(1, 1), view.viewport()->mapToGlobal(CellCentre(1, 1)));
    QApplication::sendEvent(view.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), longAddress);

    view.horizontalHeader()->resizeSection(1, 2000);
    // Once Email is widened to 2000 pixels the same address fits, so its hint is empty.
    EXPECT_EQ(view.ToolTipAt(CellCentre(1, 1)), QString());
}

} // namespace
} // namespace quillmere
