#pragma once

#include "RowArray.h"
#include "TListTreeItem.h"
#include "TextPool.h"
#include "Throttle.h"

#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <span>
#include <vector>

namespace quillmere {

// The address list: the program's only store of harvested addresses. A flat, unsorted, multi-select
// list of rows, each with a name and column texts (column text 0 is the address), plus the
// selection, the focused row (keyboard focus frame) and the current row (the row the edit, delete
// and mail commands act on; last made current by a plain click or a plain cursor-key move).
//
// Rows are identified by their 0-based index; -1 means "none". Deleting a row moves every later row
// up by one, so loops that delete walk from the last index down.
//
// Cost: row count, row at index, texts, selected flag and selected count are O(1); append row is
// amortised O(1) (one array of rows that grows geometrically, texts packed in a TextPool); delete
// row shifts the rows between it and the previous deletion (RowArray), so deleting rows from the
// last index down is O(n) in all; clear list and the selection operations that touch a range are
// O(n).
//
// The class does three jobs, each in a file of its own: storage (TListTree.cpp), the selection
// rules (TListTreeSelection.cpp) and publishing changes to views (TListTreePublishing.cpp).
//
// Views see the list through the Qt model API (columns "Name" and "Email"). Appended rows reach
// views in batches: AppendRow only changes the storage, and the rows appended since the last batch
// are announced together from the event loop, at most once per PublishInterval while rows keep
// coming (a load pumps messages between matches, and announcing each row on its own would cost the
// views work in proportion to the list for every row). They are also announced before any other
// change that views must hear of, and when PublishPendingChanges is called. Text and flag changes
// are repainted on the next turn of the event loop, as one range. The Qt model API answers for the
// announced rows only; the row operations see every row.
class TListTree : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TListTree)
public:
    enum Column { NameColumn = 0, EmailColumn = 1, ColumnCount = 2 };

    // The focus moves the cursor keys make.
    enum class Move { Up, Down, PageUp, PageDown, Home, End };

    explicit TListTree(QObject* parent = nullptr);
    ~TListTree() override;

    // Row operations the commands use. A row index outside 0..RowCount()-1 raises ListIndexError,
    // except in RowAt, which answers -1.
    int RowCount() const { return static_cast<int>(m_rows.Size()); }
    int RowAt(int index) const { return index >= 0 && index < RowCount() ? index : -1; }
    int AppendRow(); // a new row at the end with an empty name and no column texts
    // A new row at the end with its name and its address (column text 0) in one step: the same as
    // AppendRow, SetRowName and AddColumnText, for loads that append a million rows.
    int AppendRow(QAnyStringView name, QAnyStringView address);
    // The same for Latin-1 texts, the form of every harvested address, without a look at their
    // form.
    int AppendRow(QLatin1StringView name, QLatin1StringView address);
    QString RowName(int row) const;
    // The same without a copy (Latin-1 or UTF-16), for loops over every row; valid until the
    // list next changes.
    QAnyStringView RowNameView(int row) const;
    void SetRowName(int row, QAnyStringView name);
    int AddColumnText(int row, QAnyStringView text); // returns the new entry's index
    int ColumnTextCount(int row) const;
    QString ColumnText(int row, int index) const;
    // Column text 0. Both raise ListIndexError "List index out of bounds (0)" when the row has no
    // column texts.
    QString RowAddress(int row) const;
    // The same without a copy (Latin-1 or UTF-16), for loops over every row; valid until the
    // list next changes.
    QAnyStringView RowAddressView(int row) const;
    void SetRowAddress(int row, QAnyStringView address);
    void DeleteRow(int row);
    // Deletes the rows at `rows` (ascending, no row twice) with the end state of DeleteRow called
    // for each of them from the last down: the same rows, flags, focused row and current row. It
    // works that end state out in one pass over `rows` and moves the remaining rows up once, where
    // a row at a time would tell the views of each row and shift the later rows each time. Views
    // are reset, as after ClearList. Raises ListIndexError for a row outside the list, and
    // std::invalid_argument when `rows` is not ascending, before anything changes.
    void DeleteRows(std::span<const int> rows);
    void ClearList();
    bool SelectedFlag(int row) const;
    void SetSelectedFlag(int row, bool selected);
    int SelectedCount() const { return m_selectedCount; }
    int CurrentRow() const { return m_currentRow; }
    int FocusedRow() const { return m_focusedRow; }

    // Mouse selection. `row` -1 is a click below the last row. Shift wins over Ctrl.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers);
    void RightClickRow(int row);

    // Keyboard selection. `pageRows` is how many rows Page Up and Page Down move.
    void MoveFocus(Move move, int pageRows, Qt::KeyboardModifiers modifiers);
    void PressSpace(Qt::KeyboardModifiers modifiers);
    void PressLeftOrRight(); // reduces the selection to the focused row, which becomes current

    // Announces pending appended rows and repaints to views now instead of from the event loop.
    void PublishPendingChanges();
    bool HasPendingChanges() const { return m_publishedRows < RowCount() || m_dirtyFirst >= 0; }
    int PublishedRowCount() const { return m_publishedRows; }
    static constexpr int PublishInterval = 100; // milliseconds

    // Qt model API.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text a cell shows: the name in column 0, column text 0 (or nothing) in column 1.
    QString CellText(int row, int column) const;

private:
    // Storage (TListTree.cpp).
    void CheckRoomForARow() const;
    int AppendItem(const TListTreeItem& item);
    TListTreeItem& Item(int row);
    const TListTreeItem& Item(int row) const;
    void CheckRow(int row) const;
    void ReleaseTexts(const TListTreeItem& item);
    void CompactTextsIfWasteful();

    // Selection rules (TListTreeSelection.cpp).
    void SetFlag(int row, bool selected);
    void SetFocus(int row);
    void InvertFocusedFlag();
    void SelectOnly(int row);
    void SelectRange(int first, int last);

    // Publishing to views (TListTreePublishing.cpp).
    void MarkDirty(int row);
    void MarkDirtyRange(int first, int last);
    void SchedulePublish();
    void PublishOnEventLoop();
    void PublishAppendedRows();
    void PublishRepaints();

    RowArray m_rows;
    TextPool m_texts;
    std::vector<QStringList> m_extraTexts; // column texts 1.. of the few rows that have them
    std::vector<std::uint32_t> m_freeExtraSlots;

    int m_selectedCount = 0;
    int m_focusedRow = -1;
    int m_currentRow = -1;

    int m_publishedRows = 0; // rows the views have been told about
    int m_dirtyFirst = -1; // published rows whose repaint is pending, -1 when none
    int m_dirtyLast = -1;
    bool m_turnScheduled = false; // a PublishOnEventLoop call is queued
    bool m_publishing = false;
    QTimer m_publishTimer; // the next batch of rows when the last one was too recent
    Throttle m_batchThrottle { PublishInterval };
};

} // namespace quillmere
