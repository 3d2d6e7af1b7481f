#pragma once

#include "Throttle.h"

#include <QAbstractItemView>
#include <QString>
#include <QTimer>
#include <optional>

class QHeaderView;

namespace quillmere {

class TListTree;

// The row height the list picks for itself: the largest of the item indent, the image height and
// the font height plus 4 pixels for a negative (character-height) font height or plus 2 pixels for
// a positive (cell-height) one. The 8-point default font (height -11) gives 17 pixels.
int AutoLineHeight(int fontHeight, int itemIndent = 17, int imageHeight = 0);

// The address list on the main window (`EmailListBox`): a two-column view ("Name", "Email") over a
// TListTree. The selection, the focused row and the current row live in the model; this view only
// paints them and turns mouse and key presses into the model's selection operations, so commands
// and tests see the same state whether or not a view is attached. All rows have one height, so the
// view finds rows by arithmetic and keeps nothing per row: scrolling, painting and the model's
// insertions and removals cost the same for a million rows as for ten.
class AddressListView final : public QAbstractItemView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressListView)
public:
    explicit AddressListView(TListTree& model, QWidget* parent = nullptr);
    ~AddressListView() override;

    TListTree& List() const { return m_list; }
    QHeaderView* horizontalHeader() const { return m_header; }
    int RowHeight() const { return m_rowHeight; }
    int TopRow() const; // the first row shown

    // The row under the mouse pointer (its name is drawn underlined), -1 when none.
    int HotRow() const { return m_hotRow; }

    // Rows visible in the viewport at once; Page Up and Page Down move the focus by this many.
    int PageRows() const;

    static constexpr int RepaintInterval = 30; // milliseconds, for changes made by the list

    // The row at a point of the viewport, -1 below the last row.
    int RowAtPosition(const QPoint& viewportPos) const;

    // The full text of the cell at a point of the viewport when the cell cuts it off, else empty:
    // what the hint shows when the mouse rests there.
    QString ToolTipAt(const QPoint& viewportPos) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    void reset() override;

Q_SIGNALS:
    // Any double-click in the rows area (the main window runs Edit Selected Email on it).
    void RowsDoubleClicked();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
        const QList<int>& roles = QList<int>()) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void PressRow(QMouseEvent* event);
    void RowsRemoved(const QModelIndex& parent, int first, int last);
    void RepaintSoon(const QRect& area);
    void RepaintPending();
    void SetHotRow(int row);
    QRect RowRect(int row) const;
    void ApplyFontRowHeight();
    void ScrollToFocusedRow();

    TListTree& m_list;
    int m_headerHeight; // the layout's figures at the screen's dots per inch
    int m_textMargin;
    QHeaderView* m_header;
    int m_rowHeight = 17;
    int m_hotRow = -1;
    std::optional<QPoint> m_pointer; // where the mouse last moved over the rows, while it is there
    QRect m_pendingRepaint;
    QTimer m_repaintTimer;
    Throttle m_repaintThrottle { RepaintInterval };
    bool m_geometryPending = false;
};

} // namespace quillmere
