#pragma once

#include "GrowingArray.h"
#include "TListTreeItem.h"

#include <cstddef>
#include <span>

namespace quillmere {

// The list's rows in one array, in list order, with a movable gap where rows were last removed.
// Reading a row by index is O(1). Removing a row moves the gap there, which shifts only the rows
// between the old and the new place: a loop that deletes selected rows from the last index down
// shifts each row at most once in all, where a plain array would shift the whole tail for every
// row. Appending moves the gap to the end once and then writes there, growing the array
// geometrically; a gap larger than the rows kept is given back.
class RowArray {
public:
    std::size_t Size() const { return m_items.size() - m_gapLength; }
    bool Empty() const { return Size() == 0; }

    TListTreeItem& operator[](std::size_t index) { return m_items[Physical(index)]; }
    const TListTreeItem& operator[](std::size_t index) const { return m_items[Physical(index)]; }

    void Append(const TListTreeItem& item);
    void Remove(std::size_t index);
    // Removes the rows at `indices` (ascending, distinct, each below Size()) in one pass over the
    // rows from the first of them to the end.
    void RemoveSorted(std::span<const int> indices);
    void Clear();

private:
    std::size_t Physical(std::size_t index) const
    {
        return index < m_gapStart ? index : index + m_gapLength;
    }
    void MoveGapTo(std::size_t index);
    void GiveBackLargeGap();

    GrowingArray<TListTreeItem> m_items; // the rows, with the gap inside
    std::size_t m_gapStart = 0;
    std::size_t m_gapLength = 0;
};

} // namespace quillmere
