#pragma once

#include <QString>
#include <QTableView>

namespace quillmere {

class TListTree;

// The row height the list picks for itself: the largest of the item indent, the image height and
// the font height plus 4 pixels for a negative (character-height) font height or plus 2 pixels for
// a positive (cell-height) one. The 8-point default font (height -11) gives 17 pixels.
int AutoLineHeight(int fontHeight, int itemIndent = 17, int imageHeight = 0);

// The address list on the main window (`EmailListBox`): a two-column view ("Name", "Email") over a
// TListTree. The selection, the focused row and the current row live in the model; this view only
// paints them and turns mouse and key presses into the model's selection operations, so commands
// and tests see the same state whether or not a view is attached. It paints only the visible rows
// and keeps no object per row, so a million rows scroll as smoothly as ten.
class AddressListView final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressListView)
public:
    explicit AddressListView(TListTree& model, QWidget* parent = nullptr);
    ~AddressListView() override;

    TListTree& List() const { return m_list; }

    // The row under the mouse pointer (its name is drawn underlined), -1 when none.
    int HotRow() const { return m_hotRow; }

    // Rows visible in the viewport at once; Page Up and Page Down move the focus by this many.
    int PageRows() const;

    // The row at a point of the viewport, -1 below the last row.
    int RowAtPosition(const QPoint& viewportPos) const;

    // The full text of the cell at a point of the viewport when the cell cuts it off, else empty:
    // what the hint shows when the mouse rests there.
    QString ToolTipAt(const QPoint& viewportPos) const;

Q_SIGNALS:
    // Any double-click in the rows area (the main window runs Edit Selected Email on it).
    void RowsDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void PressRow(QMouseEvent* event);
    void SetHotRow(int row);
    QRect RowRect(int row) const;
    void ApplyFontRowHeight();
    void ScrollToFocusedRow();

    TListTree& m_list;
    int m_hotRow = -1;
};

} // namespace quillmere
