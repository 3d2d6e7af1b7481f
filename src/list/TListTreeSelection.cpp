/*
 * Every flag change goes through SetFlag, which keeps m_selectedCount in step and marks the row
 * for repaint. SetFocus marks both the old and the new focused row. Clicks and keys combine
 * SelectRange or SelectOnly, SetFocus and an update of m_currentRow. A plain action selects one
 * row and makes it current. Shift selects from the current row, or from row 0, to the target. Ctrl
 * moves the focus and may invert one flag. Clearing the current row's flag through SetSelectedFlag
 * or InvertFocusedFlag leaves no current row. SetFlag, SetFocus and InvertFocusedFlag do no bounds
 * checks, so their callers pass checked indices.
 */
#include "TListTree.h"

#include <algorithm>

// The selection rules: selected flags, the focused row and the current row, as clicks and keys
// change them.

namespace quillmere {

bool TListTree::SelectedFlag(int row) const
{
    return Item(row).selected;
}

void TListTree::SetSelectedFlag(int row, bool selected)
{
    // Item checks the index here; the private SetFlag does not.
    if (Item(row).selected == selected)
        return;
    SetFlag(row, selected);
    // The current row must be selected, so deselecting it leaves no current row.
    if (!selected && m_currentRow == row)
        m_currentRow = -1;
}

void TListTree::SetFlag(int row, bool selected)
{
    TListTreeItem& item = m_rows[static_cast<std::size_t>(row)];
    if (item.selected == selected)
        return;
    item.selected = selected;
    m_selectedCount += selected ? 1 : -1;
    // MarkDirty skips rows the views have not been told of yet.
    MarkDirty(row);
}

void TListTree::SetFocus(int row)
{
    if (m_focusedRow == row)
        return;
    // The old row repaints to lose its focus frame and the new one to gain it; MarkDirty ignores
    // -1 on either side.
    MarkDirty(m_focusedRow);
    m_focusedRow = row;
    MarkDirty(row);
}

void TListTree::InvertFocusedFlag()
{
    const int row = m_focusedRow;
    // The callers check that a row has the focus (not -1) before calling this.
    const bool selected = !m_rows[static_cast<std::size_t>(row)].selected;
    SetFlag(row, selected);
    if (!selected && m_currentRow == row)
        m_currentRow = -1;
}

void TListTree::SelectOnly(int row)
{
    SelectRange(row, row);
}

void TListTree::SelectRange(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    const int wanted = last - first + 1;
    for (int row = first; row <= last; ++row)
        SetFlag(row, true);
    // When the count equals the range's length, every selected row lies inside it and the full
    // pass is skipped; for example, rows 3..5 with 3 selected.
    if (m_selectedCount == wanted)
        return; // nothing outside the range is selected
    for (int row = 0; row < RowCount(); ++row) {
        // Jumps over the range: with first 3 and last 5, rows 0..2 and rows 6 onward are cleared.
        if (row == first) {
            row = last;
            continue;
        }
        SetFlag(row, false);
    }
}

void TListTree::ClickRow(int row, Qt::KeyboardModifiers modifiers)
{
    if (RowAt(row) < 0) {
        // Below the last row: the selection and the current row stay.
        SetFocus(-1);
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        // With current row 2, a Shift+click on 6 selects rows 2..6 only, and the current row stays
        // 2.
        SelectRange(m_currentRow >= 0 ? m_currentRow : 0, row);
        SetFocus(row);
    } else if (modifiers & Qt::ControlModifier) {
        SetFocus(row);
        // The last selected row cannot be deselected this way.
        if (!(m_selectedCount == 1 && m_rows[static_cast<std::size_t>(row)].selected))
            InvertFocusedFlag();
    } else {
        SelectOnly(row);
        SetFocus(row);
        m_currentRow = row;
    }
}

void TListTree::RightClickRow(int row)
{
    if (RowAt(row) < 0)
        return;
    // A right click on a selected row keeps the selection. On an unselected row it acts as a plain
    // click only when at most one row is selected; otherwise nothing changes.
    if (m_rows[static_cast<std::size_t>(row)].selected)
        SetFocus(row);
    else if (m_selectedCount <= 1)
        ClickRow(row, Qt::NoModifier);
}

void TListTree::MoveFocus(Move move, int pageRows, Qt::KeyboardModifiers modifiers)
{
    if (m_rows.Empty())
        return;
    const int last = RowCount() - 1;
    const int from = m_focusedRow;
    // Page moves go at least one row, even when pageRows is 0 or negative.
    const int page = std::max(1, pageRows);
    int target = 0;
    switch (move) {
    case Move::Up:
        target = from - 1;
        break;
    case Move::Down:
        target = from + 1;
        break;
    case Move::PageUp:
        target = from - page;
        break;
    case Move::PageDown:
        target = from + page;
        break;
    case Move::Home:
        target = 0;
        break;
    case Move::End:
        target = last;
        break;
    }
    if (from < 0)
        target = move == Move::End ? last : 0; // no focus yet: the first key lands on an end
    // With 10 rows, focus on 8 and a PageDown of 5, the target is 13, clamped to 9.
    target = std::clamp(target, 0, last);

    if (modifiers & Qt::ShiftModifier) {
        SelectRange(m_currentRow >= 0 ? m_currentRow : 0, target);
        SetFocus(target);
    } else if (modifiers & Qt::ControlModifier) {
        SetFocus(target); // the focus moves alone; Ctrl+Space then toggles the row
    } else {
        SelectOnly(target);
        SetFocus(target);
        m_currentRow = target;
    }
}

void TListTree::PressSpace(Qt::KeyboardModifiers modifiers)
{
    if (m_focusedRow < 0)
        return;
    if (modifiers & Qt::ControlModifier) {
        InvertFocusedFlag();
    } else {
        // Plain Space selects the focused row alone and makes it current, as a plain click would.
        SelectOnly(m_focusedRow);
        m_currentRow = m_focusedRow;
    }
}

void TListTree::PressLeftOrRight()
{
    if (m_focusedRow < 0)
        return;
    SelectOnly(m_focusedRow);
    m_currentRow = m_focusedRow;
}

} // namespace quillmere
