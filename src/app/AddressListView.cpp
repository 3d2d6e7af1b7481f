#include "AddressListView.h"

#include "TListTree.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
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

// The column header keeps its height whatever the font asks for, so the rows start where the
// window's layout expects them.
class AddressListHeader final : public QHeaderView {
public:
    explicit AddressListHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

    QSize sizeHint() const override { return { QHeaderView::sizeHint().width(), HeaderHeight }; }
};

} // namespace

int AutoLineHeight(int fontHeight, int itemIndent, int imageHeight)
{
    const int textHeight = fontHeight < 0 ? -fontHeight + 4 : fontHeight + 2;
    return std::max({ itemIndent, imageHeight, textHeight });
}

AddressListView::AddressListView(TListTree& model, QWidget* parent)
    : QTableView(parent)
    , m_list(model)
{
    auto* header = new AddressListHeader(this);
    setHorizontalHeader(header);
    setModel(&model);

    // The model holds the selection; Qt's own selection, editing, dragging and searching stay off.
    setSelectionMode(NoSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setDragDropMode(NoDragDrop);
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    header->setFixedHeight(HeaderHeight);
    header->setMinimumSectionSize(0);
    header->setMaximumSectionSize(MaximumSectionWidth);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->resizeSection(TListTree::NameColumn, NameSectionWidth);
    header->resizeSection(TListTree::EmailColumn, EmailSectionWidth);

    ApplyFontRowHeight();

    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this] { SetHotRow(-1); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { SetHotRow(-1); });
}

AddressListView::~AddressListView() = default;

int AddressListView::PageRows() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

int AddressListView::RowAtPosition(const QPoint& viewportPos) const
{
    if (viewportPos.y() < 0)
        return -1;
    return rowAt(viewportPos.y());
}

QRect AddressListView::RowRect(int row) const
{
    const int left = columnViewportPosition(TListTree::NameColumn);
    const int right
        = columnViewportPosition(TListTree::EmailColumn) + columnWidth(TListTree::EmailColumn);
    return { left, rowViewportPosition(row), right - left, rowHeight(row) };
}

QString AddressListView::ToolTipAt(const QPoint& viewportPos) const
{
    const int row = RowAtPosition(viewportPos);
    const int column = columnAt(viewportPos.x());
    if (row < 0 || column < 0)
        return {};
    const QString text = m_list.CellText(row, column);
    const int room = columnWidth(column) - 2 * TextMargin;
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
    const int first = rowAt(area.top());
    if (first < 0)
        return;
    int last = rowAt(area.bottom());
    if (last < 0)
        last = rows - 1;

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
            const QRect textRect(columnViewportPosition(column) + TextMargin, rowRect.top(),
                columnWidth(column) - 2 * TextMargin, rowRect.height());
            const QString text = painter.fontMetrics().elidedText(
                m_list.CellText(row, column), Qt::ElideRight, textRect.width());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        if (focused && row == m_list.FocusedRow()) {
            QStyleOptionFocusRect frame;
            frame.initFrom(this);
            frame.rect = rowRect;
            frame.backgroundColor = selected ? selectedBackground : colours.color(QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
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
    SetHotRow(RowAtPosition(event->position().toPoint()));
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
    QTableView::changeEvent(event);
}

void AddressListView::ApplyFontRowHeight()
{
    // Font heights in the list's terms: negative is the character height in pixels.
    const QFont& current = font();
    const int pixels = current.pixelSize() > 0
        ? current.pixelSize()
        : qRound(current.pointSizeF() * logicalDpiY() / 72.0);
    verticalHeader()->setDefaultSectionSize(AutoLineHeight(-pixels));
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
        SetHotRow(-1);
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

} // namespace quillmere
