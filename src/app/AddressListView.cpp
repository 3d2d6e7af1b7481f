#include "AddressListView.h"

#include "Scaling.h"
#include "TListTree.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace quillmere {

namespace {

constexpr int HeaderHeight = 19;
constexpr int NameSectionWidth = 112;
constexpr int EmailSectionWidth = 213;
constexpr int MaximumSectionWidth = 10000;
constexpr int TextMargin = 2;
constexpr int ScrollBarWidth = 17;

// The column header keeps its height whatever the font asks for, so the rows start where the
// window's layout expects them.
class AddressListHeader final : public QHeaderView {
public:
    AddressListHeader(int height, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_height(height)
    {
    }

    QSize sizeHint() const override { return { QHeaderView::sizeHint().width(), m_height }; }

private:
    int m_height;
};

// Scroll bars 17 pixels wide (at 96 dots per inch) with square arrow buttons whatever the desktop
// style prefers, so that the two columns and the vertical bar fit the list's width on the window.
class ScrollBarStyle final : public QProxyStyle {
public:
    explicit ScrollBarStyle(int extent)
        : m_extent(extent)
    {
    }

    int pixelMetric(
        PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return m_extent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_extent;
};

} // namespace

int AutoLineHeight(int fontHeight, int itemIndent, int imageHeight)
{
    const int textHeight = fontHeight < 0 ? -fontHeight + 4 : fontHeight + 2;
    return std::max({ itemIndent, imageHeight, textHeight });
}

AddressListView::AddressListView(TListTree& model, QWidget* parent)
    : QAbstractItemView(parent)
    , m_list(model)
    , m_headerHeight(ScaledPixels(*this, HeaderHeight))
    , m_textMargin(ScaledPixels(*this, TextMargin))
    , m_header(new AddressListHeader(m_headerHeight, this))
{
    setModel(&model);
    m_header->setModel(&model);

    // The model holds the selection; Qt's own selection, editing, dragging and searching stay off.
    setSelectionMode(NoSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setDragDropMode(NoDragDrop);
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    auto* scrollBarStyle = new ScrollBarStyle(ScaledPixels(*this, ScrollBarWidth));
    scrollBarStyle->setParent(this);
    verticalScrollBar()->setStyle(scrollBarStyle);
    horizontalScrollBar()->setStyle(scrollBarStyle);

    setViewportMargins(0, m_headerHeight, 0, 0);
    m_header->setFixedHeight(m_headerHeight);
    m_header->setMinimumSectionSize(0);
    m_header->setMaximumSectionSize(MaximumSectionWidth);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    m_header->setSectionsMovable(false);
    m_header->setSectionsClickable(true);
    m_header->setSortIndicatorShown(false);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->resizeSection(TListTree::NameColumn, ScaledPixels(*this, NameSectionWidth));
    m_header->resizeSection(TListTree::EmailColumn, ScaledPixels(*this, EmailSectionWidth));
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });

    ApplyFontRowHeight();

    connect(&model, &QAbstractItemModel::rowsRemoved, this, &AddressListView::RowsRemoved);
    m_repaintTimer.setSingleShot(true);
    connect(&m_repaintTimer, &QTimer::timeout, this, &AddressListView::RepaintPending);
    m_repaintThrottle.Reset(); // setting up is no repaint: the first change shows at once
}

AddressListView::~AddressListView() = default;

int AddressListView::TopRow() const
{
    return verticalScrollBar()->value();
}

int AddressListView::PageRows() const
{
    return std::max(1, viewport()->height() / m_rowHeight);
}

int AddressListView::RowAtPosition(const QPoint& viewportPos) const
{
    if (viewportPos.y() < 0)
        return -1;
    const int row = TopRow() + viewportPos.y() / m_rowHeight;
    return row < m_list.PublishedRowCount() ? row : -1;
}

QRect AddressListView::RowRect(int row) const
{
    const int left = m_header->sectionViewportPosition(TListTree::NameColumn);
    return { left, (row - TopRow()) * m_rowHeight, m_header->length(), m_rowHeight };
}

QRect AddressListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_list.PublishedRowCount())
        return {};
    return { m_header->sectionViewportPosition(index.column()),
        (index.row() - TopRow()) * m_rowHeight, m_header->sectionSize(index.column()),
        m_rowHeight };
}

QModelIndex AddressListView::indexAt(const QPoint& point) const
{
    const int row = RowAtPosition(point);
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return m_list.index(row, column);
}

void AddressListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    if (m_geometryPending)
        RepaintPending(); // the scroll range must know every row first
    const int row = index.row();
    const int page = PageRows();
    int top = TopRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + page)
            top = row - page + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - page + 1;
        break;
    case PositionAtCenter:
        top = row - page / 2;
        break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex AddressListView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return {}; // the keys are the model's business (keyPressEvent)
}

int AddressListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int AddressListView::verticalOffset() const
{
    return TopRow() * m_rowHeight;
}

bool AddressListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void AddressListView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) { }

QRegion AddressListView::visualRegionForSelection(const QItemSelection&) const
{
    return {};
}

void AddressListView::updateGeometries()
{
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - m_headerHeight, area.width(), m_headerHeight);

    const int rows = m_list.PublishedRowCount();
    const int page = PageRows();
    verticalScrollBar()->setRange(0, std::max(0, rows - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, m_header->length() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(std::max(1, m_rowHeight));
    m_header->setOffset(horizontalScrollBar()->value());
    QAbstractItemView::updateGeometries();
}

void AddressListView::scrollContentsBy(int dx, int /*dy*/)
{
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    // The rows moved under a resting pointer: the underline goes to the row now under it.
    if (m_pointer)
        SetHotRow(RowAtPosition(*m_pointer));
    viewport()->update();
}

// A delete loop removes rows one at a time and lets the window repaint after each; rows removed or
// added below the shown ones change only the scroll bar, so they cost no repaint.
void AddressListView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QAbstractItemView::rowsInserted(parent, first, last);
    RepaintSoon(first <= TopRow() + PageRows() ? viewport()->rect() : QRect());
}

void AddressListView::RowsRemoved(const QModelIndex& /*parent*/, int first, int /*last*/)
{
    if (m_hotRow >= first)
        SetHotRow(-1);
    RepaintSoon(first <= TopRow() + PageRows() ? viewport()->rect() : QRect());
}

void AddressListView::dataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& /*roles*/)
{
    // Only the shown part of the changed range is repainted; the base class would measure every
    // index of the range, which for a whole-list selection is a million of them.
    const int first = std::max(topLeft.row(), TopRow());
    const int last = std::min(bottomRight.row(), TopRow() + PageRows());
    if (first <= last)
        RepaintSoon(QRect(0, (first - TopRow()) * m_rowHeight, viewport()->width(),
            (last - first + 1) * m_rowHeight));
}

void AddressListView::reset()
{
    QAbstractItemView::reset();
    SetHotRow(-1);
    RepaintSoon(viewport()->rect());
}

// Loops that change the list pump the event loop after every row, and a repaint (of the rows and of
// the scroll bar whose range changed) costs far more than the change itself; so what the list
// changes reaches the screen at most once per RepaintInterval. The user's own moves (clicks, keys,
// hot tracking) repaint at once. `area` may be empty when only the scroll range changed.
void AddressListView::RepaintSoon(const QRect& area)
{
    m_pendingRepaint |= area;
    m_geometryPending = true;
    if (m_repaintThrottle.Due())
        RepaintPending();
    else if (!m_repaintTimer.isActive())
        m_repaintTimer.start(m_repaintThrottle.RemainingMs());
}

void AddressListView::RepaintPending()
{
    m_repaintTimer.stop();
    m_repaintThrottle.Mark();
    if (m_geometryPending) {
        m_geometryPending = false;
        const int top = TopRow();
        updateGeometries(); // the scroll range follows the row count, which may move the top row
        if (TopRow() != top)
            m_pendingRepaint = viewport()->rect();
    }
    if (!m_pendingRepaint.isEmpty())
        viewport()->update(m_pendingRepaint);
    m_pendingRepaint = {};
}

QString AddressListView::ToolTipAt(const QPoint& viewportPos) const
{
    const int row = RowAtPosition(viewportPos);
    const int column = m_header->logicalIndexAt(viewportPos.x());
    if (row < 0 || column < 0)
        return {};
    const QString text = m_list.CellText(row, column);
    const int room = m_header->sectionSize(column) - 2 * m_textMargin;
    QFont cellFont = font();
    cellFont.setUnderline(column == TListTree::NameColumn && row == m_hotRow);
    if (QFontMetrics(cellFont).horizontalAdvance(text) <= room)
        return {};
    return text;
}

void AddressListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int rows = m_list.PublishedRowCount();
    if (rows == 0)
        return;
    const QRect area = event->rect();
    const int first = RowAtPosition(area.topLeft());
    if (first < 0)
        return;
    const int last = std::min(rows - 1, TopRow() + area.bottom() / m_rowHeight);

    const QPalette& colours = palette();
    const bool focused = hasFocus();
    const QColor selectedBackground
        = colours.color(focused ? QPalette::Highlight : QPalette::Button);
    const QColor selectedText = colours.color(focused ? QPalette::HighlightedText : QPalette::Dark);
    QFont trackedFont = font();
    trackedFont.setUnderline(true);

    for (int row = first; row <= last; ++row) {
        const QRect rowRect = RowRect(row);
        const bool selected = m_list.SelectedFlag(row);
        if (selected)
            painter.fillRect(rowRect, selectedBackground);
        for (int column = TListTree::NameColumn; column < TListTree::ColumnCount; ++column) {
            const bool tracked = column == TListTree::NameColumn && row == m_hotRow;
            QColor textColour = colours.color(QPalette::Text);
            if (selected)
                textColour = selectedText;
            else if (tracked)
                textColour = colours.color(QPalette::Highlight);
            painter.setPen(textColour);
            painter.setFont(tracked ? trackedFont : font());
            const QRect textRect(m_header->sectionViewportPosition(column) + m_textMargin,
                rowRect.top(), m_header->sectionSize(column) - 2 * m_textMargin, rowRect.height());
            const QString text = painter.fontMetrics().elidedText(
                m_list.CellText(row, column), Qt::ElideRight, textRect.width());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        if (focused && row == m_list.FocusedRow()) {
            // Drawn here rather than by the desktop style, which shows a focus frame only after
            // the Tab key: Ctrl+arrow moves the focus alone, and the user must see where it went.
            painter.setPen(
                QPen(selected ? selectedText : colours.color(QPalette::Text), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rowRect.adjusted(0, 0, -1, -1));
        }
    }
}

void AddressListView::PressRow(QMouseEvent* event)
{
    const int row = RowAtPosition(event->position().toPoint());
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (event->button() == Qt::LeftButton)
        m_list.ClickRow(row, modifiers);
    else if (event->button() == Qt::RightButton)
        m_list.RightClickRow(row);
}

void AddressListView::mousePressEvent(QMouseEvent* event)
{
    PressRow(event);
    event->accept();
}

void AddressListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void AddressListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double-click has already selected; a second press must not toggle a
    // Ctrl+clicked row back.
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT RowsDoubleClicked();
}

void AddressListView::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    SetHotRow(RowAtPosition(*m_pointer));
    event->accept();
}

void AddressListView::SetHotRow(int row)
{
    if (row == m_hotRow)
        return;
    const int rows = m_list.PublishedRowCount();
    if (m_hotRow >= 0 && m_hotRow < rows)
        viewport()->update(RowRect(m_hotRow));
    m_hotRow = row;
    if (row >= 0 && row < rows)
        viewport()->update(RowRect(row));
}

void AddressListView::keyPressEvent(QKeyEvent* event)
{
    static constexpr std::pair<int, TListTree::Move> cursorKeys[] = {
        { Qt::Key_Up, TListTree::Move::Up },
        { Qt::Key_Down, TListTree::Move::Down },
        { Qt::Key_PageUp, TListTree::Move::PageUp },
        { Qt::Key_PageDown, TListTree::Move::PageDown },
        { Qt::Key_Home, TListTree::Move::Home },
        { Qt::Key_End, TListTree::Move::End },
    };
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const int key = event->key();
    const auto* cursorKey = std::find_if(std::begin(cursorKeys), std::end(cursorKeys),
        [key](const auto& entry) { return entry.first == key; });
    if (cursorKey != std::end(cursorKeys)) {
        m_list.MoveFocus(cursorKey->second, PageRows(), modifiers);
        ScrollToFocusedRow();
    } else if (key == Qt::Key_Space) {
        m_list.PressSpace(modifiers);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (modifiers == Qt::NoModifier)
            m_list.PressLeftOrRight();
    } else {
        // Everything else (letters included: there is no incremental search) goes to the window.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void AddressListView::keyboardSearch(const QString& /*search*/) { }

void AddressListView::ScrollToFocusedRow()
{
    m_list.PublishPendingChanges();
    const int row = m_list.FocusedRow();
    if (row >= 0)
        scrollTo(m_list.index(row, TListTree::NameColumn));
}

void AddressListView::focusInEvent(QFocusEvent* event)
{
    // The selection changes colour with the focus; the base class would also move Qt's own cursor.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void AddressListView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void AddressListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        ApplyFontRowHeight();
    QAbstractItemView::changeEvent(event);
}

void AddressListView::ApplyFontRowHeight()
{
    // Font heights in the list's terms: negative is the character height in pixels.
    const QFont& current = font();
    const int pixels = current.pixelSize() > 0
        ? current.pixelSize()
        : qRound(current.pointSizeF() * logicalDpiY() / 72.0);
    m_rowHeight = AutoLineHeight(-pixels, ScaledPixels(*this, 17));
    updateGeometries();
    viewport()->update();
}

bool AddressListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport());
        }
        return true;
    }
    case QEvent::Leave:
        m_pointer.reset();
        SetHotRow(-1);
        break;
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

} // namespace quillmere
