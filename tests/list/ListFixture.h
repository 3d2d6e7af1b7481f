#pragma once

#include "TListTree.h"

#include <QString>
#include <ostream>
#include <vector>

namespace quillmere {

// Fills a list the way the harvesting commands do: append row, set row name, add column text.
// Row k is named "rk" with the address "rk@example.test", so a row's name shows where it came from.
inline void AppendNamedRows(TListTree& list, int count)
{
    for (int k = 0; k < count; ++k) {
        const int row = list.AppendRow();
        list.SetRowName(row, QStringLiteral("r%1").arg(k));
        list.AddColumnText(row, QStringLiteral("r%1@example.test").arg(k));
    }
}

// Everything the selection rules decide, read back through the row operations. Rows are named by
// their original number, so a test can tell a row from the one that moved into its index.
struct ListState {
    std::vector<QString> names;
    std::vector<QString> selected; // names of the rows whose flag is set, in list order
    int selectedCount = 0; // the list's own count, to be compared with `selected`
    QString current; // name of the current row, empty when none
    QString focused;

    bool operator==(const ListState&) const = default;
};

inline ListState StateOf(const TListTree& list)
{
    ListState state;
    for (int row = 0; row < list.RowCount(); ++row) {
        state.names.push_back(list.RowName(row));
        if (list.SelectedFlag(row))
            state.selected.push_back(list.RowName(row));
    }
    state.selectedCount = list.SelectedCount();
    if (list.CurrentRow() >= 0)
        state.current = list.RowName(list.CurrentRow());
    if (list.FocusedRow() >= 0)
        state.focused = list.RowName(list.FocusedRow());
    return state;
}

inline void PrintTo(const ListState& state, std::ostream* out)
{
    const auto names = [out](const std::vector<QString>& list) {
        *out << '{';
        for (const QString& name : list)
            *out << ' ' << name.toStdString();
        *out << " }";
    };
    *out << "rows ";
    names(state.names);
    *out << " selected ";
    names(state.selected);
    *out << " count " << state.selectedCount << " current '" << state.current.toStdString()
         << "' focused '" << state.focused.toStdString() << "'";
}

} // namespace quillmere
