#pragma once

// PUBLIC INTERFACE ONLY (draft): the list helper implements it and may refine it.

#include <QAbstractTableModel>
#include <QString>

namespace quillmere {

// The address list: a flat, unsorted, multi-select list of rows with a name and column texts
// (column text 0 is the address), plus the selection, the focused row and the current row.
// Rows are identified by their 0-based index; -1 means "none".
class TListTree : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TListTree(QObject* parent = nullptr);
    ~TListTree() override;

    // Row operations the commands use.
    int RowCount() const;                         // O(1)
    int RowAt(int index) const;                   // index, or -1 when outside 0..RowCount()-1
    int AppendRow();                              // new empty row at the end; returns its index
    QString RowName(int row) const;
    void SetRowName(int row, const QString& name);
    int AddColumnText(int row, const QString& text); // returns the new entry's index
    QString RowAddress(int row) const;            // column text 0; throws ListIndexError "List index out of bounds (0)" when the row has none
    void SetRowAddress(int row, const QString& address); // same error rule
    void DeleteRow(int row);
    void ClearList();
    bool SelectedFlag(int row) const;
    void SetSelectedFlag(int row, bool selected);
    int SelectedCount() const;                    // O(1)
    int CurrentRow() const;                       // -1 when none
    int FocusedRow() const;                       // -1 when none
};

} // namespace quillmere
